#pragma once
// The figures of the duel scene: the two duelists and the troops behind
// them, each playing numbered actions from its type's picture set (one
// picture slot an action, 8 patterns in a row), with a queued action that
// follows the current one, a glide to a point, and a timed fade. The marks
// that flash over cheering or despairing troops play their patterns once.
// Every object comes from the motion-object pool; one that cannot be made
// or given its sprite is left out.

#include <cstdint>

#include "ui/pictures/motion_vo.h"

class CPhasedSprite;
class CVisualObjectList;

// Figure types: the duelist of side 0 or 1, then troop types 0 to 5.
inline constexpr int kIkkiDuelistType0 = 0;
inline constexpr int kIkkiDuelistType1 = 1;
inline constexpr int kIkkiFirstTroopType = 2;
inline constexpr int kIkkiTypeCount = 8;
inline constexpr int kIkkiPatterns = 8;

// Duelist actions.
enum IkkiDuelistAction : int {
    kIkkiStand = 0,
    kIkkiSalute = 1,
    kIkkiWalk = 2,
    kIkkiTriumph = 3,
    kIkkiSwing = 4,
    kIkkiSecondSwing = 5,
    kIkkiSpecial = 6,
    kIkkiParry = 7,
    kIkkiReel = 8,
    kIkkiFall = 9,
};
// Troop actions.
enum IkkiTroopAction : int { kIkkiIdle = 0, kIkkiCheer = 1, kIkkiDespair = 2 };

inline constexpr int kIkkiTroopGroups = 6;
inline constexpr int kIkkiTroopCount = 34;
// Troop figures 0 to 16 stand on side 0, 17 to 33 on side 1.
inline constexpr int kIkkiTroopsPerSide = 17;

struct IkkiPoint {
    int x;
    int y;
    bool operator==(const IkkiPoint&) const = default;
};

struct IkkiFigureType {
    std::int32_t firstSlot;
    std::int32_t actions;
};
// Null outside the types.
const IkkiFigureType* GetIkkiFigureType(int type);

// Where the duelists stand and meet, by side (another side reads side 0).
IkkiPoint IkkiHome(int side);
IkkiPoint IkkiMeetingPoint(int side);
// Group 0 to 5's troop count and its i-th place; (0, 0) outside them.
int IkkiTroopGroupSize(int group);
IkkiPoint IkkiTroopPlace(int group, int index);
// Mark 0 to 20's place; (0, 0) outside them.
IkkiPoint IkkiMarkPlace(int mark);

// A motion object that plays a pattern sequence a number of times, or
// endlessly, each entry with its own interval when it has them.
class CIkkiMotionVO : public CMotionVO {
public:
    static constexpr int kInterval = 100;

    CIkkiMotionVO();

    // Pattern entries and intervals stay the caller's (static tables);
    // without entries the sequence is 0 to length - 1; |backward| plays the
    // entries from the last to the first. Loops below -1 are -1 (endless).
    void PlaySequence(const std::int32_t* sequence, int length, const std::int32_t* intervals,
                      int loops, bool backward = false);
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetLoops() const { return loops_; }
    int GetPosition() const { return position_; }
    int GetLength() const { return length_; }
    // The pattern at position p of the sequence.
    int EntryAt(int p) const {
        const int i = backward_ != 0 ? length_ - 1 - p : p;
        return sequence_ != nullptr ? sequence_[i] : i;
    }

protected:
    // The loops left of the sequence that plays.
    void SetLoops(int loops) { loops_ = loops; }
    // Moves the sequence on; true when the last loop ended at this step.
    bool AdvanceSequence(int* pattern, int steps);

private:
    std::int32_t loops_ = 0;
    const std::int32_t* sequence_ = nullptr;
    std::int32_t length_ = 0;
    std::int32_t position_ = 0;
    const std::int32_t* intervals_ = nullptr;
    std::int32_t backward_ = 0;
    // Replays the entries before the position.
    friend class CIkkiUnitVO;
};

class CIkkiUnitVO : public CIkkiMotionVO {
public:
    static constexpr int kGlideStepMs = 100;

    // Type, base layer (the layer is base + y), standing endlessly at
    // (x, y). False for an unknown type or a missing picture.
    bool InitFigure(int type, IkkiPoint position, int baseLayer);
    // Ignored outside the type's actions. The action's patterns once
    // through (backwards when reversed), |loops| times (-1 endless); the
    // queued action is dropped.
    void SetAction(int action, int loops, bool reversed = false);
    // The action with its own entries and per-entry intervals, once.
    void SetSpecial(int action, int length, const std::int32_t* sequence,
                    const std::int32_t* intervals);
    // The current action plays to the end of its cycle, then |action|
    // |loops| times; nothing when that action is queued already.
    void QueueAction(int action, int loops);
    // At the start of its sequence the action at once; else the patterns
    // before the current one backwards, then the action.
    void ReverseThenQueue(int action, int loops);
    void GlideTo(IkkiPoint point, int durationMs);
    // From the current level (255 opaque, 0 hidden) to |level|.
    void FadeTo(int level, int durationMs);
    // Only while gliding.
    void SetDoubleSpeed(bool on);

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetType() const { return type_; }
    int GetAction() const { return action_; }
    int GetQueuedAction() const { return queued_; }
    int GetQueuedLoops() const { return queuedLoops_; }
    bool IsGliding() const { return glide_ != 0; }
    bool IsFading() const { return fade_ != 0; }
    bool IsDoubleSpeed() const { return doubleSpeed_ != 0; }
    // 255 opaque, 0 hidden, else the alpha level.
    int GetLevel() const;

private:
    void ShowAction(int action);
    void SetLevel(int level);

    std::int32_t type_ = -1;
    std::int32_t baseLayer_ = 0;
    CPhasedSprite* sprite_ = nullptr;  // held by the object
    std::int32_t action_ = 0;
    std::int32_t queued_ = -1;
    std::int32_t queuedLoops_ = 0;
    std::int32_t glide_ = 0;
    IkkiPoint glideStart_{0, 0};
    IkkiPoint glideEnd_{0, 0};
    std::int32_t glideSteps_ = 0;
    std::int32_t glideStep_ = 0;
    std::int32_t doubleSpeed_ = 0;
    std::int32_t fade_ = 0;
    std::uint32_t fadeStart_ = 0;
    std::int32_t fadeFrom_ = 0;
    std::int32_t fadeTo_ = 0;
    std::int32_t fadeDuration_ = 0;
};
static_assert(kFitsMotionVOBlock<CIkkiUnitVO>);

// A reaction mark: the patterns of its type's picture once, drawn
// additively.
class CIkkiUnitEffectVO : public CMotionVO {
public:
    static constexpr int kInterval = 100;
    static constexpr std::int32_t kFirstSlot = 30034;
    static constexpr int kAdditiveLevel = 165;
    static constexpr int kLayer = 2000;

    CIkkiUnitEffectVO() : CMotionVO(0, 0) {}
    // Type 0 flash, 1 cheer, 2 despair; false without its picture.
    bool Init(int type, IkkiPoint place);
    int GetMarkType() const { return type_; }

private:
    std::int32_t type_ = 0;
};
static_assert(kFitsMotionVOBlock<CIkkiUnitEffectVO>);

// Null when the pool is full or the picture is missing.
CIkkiUnitVO* MakeDuelist(int side, int baseLayer);
CIkkiUnitVO* MakeTroop(int group, int index, int baseLayer);

// The walk takes |meeting x - x| x 1000 / 60 ms.
void WalkToMeetingPoint(CIkkiUnitVO* figure, int side);
bool IsAtMeetingPoint(const CIkkiUnitVO* figure, int side);
void MoveHome(CIkkiUnitVO* figure, int side);

// Marks of type 1 (cheer: marks 1-6 of side 0, 7-12 of side 1), type 2
// (despair: 13-16, 17-20) or any other (the flash, mark 0) into |list|.
void SpawnMarks(CVisualObjectList* list, int side, int type);
// The side's troops (of the 34, null ones skipped) take |action|: endless,
// but despair plays once. An idle one at once, one in despair stands up
// first, others after their cycle; one with a queued action queues the new
// one. With |marks| the cheer or despair marks spawn.
void TroopsReact(CIkkiUnitVO* const* troops, CVisualObjectList* list, int side, int action,
                 bool marks);
