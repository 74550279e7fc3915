#pragma once
// The soldier figures of a unit on the strategic map. A unit shows up to
// five parts, each a small crowd of one figure kind; every figure is a
// motion object of its own (CMapUnitMotionVO, from the map-unit pool) that
// stands and sways, turns its head, marches behind its leader along its
// trail, plays short idle actions, and falls and fades when the unit loses
// men. The figures read their unit's display record and never change it;
// the map's object controller makes them, pushes pose and direction
// changes into them and follows them while a move plays.

#include <array>
#include <cstdint>

#include "scenes/figures/figure_trail.h"
#include "scenes/figures/map_motion_vo.h"

class CUnitSprite;
class IMapVOController;

inline constexpr int kFigureKindCount = 20;
inline constexpr int kFigurePoseCount = 8;
inline constexpr int kFigureDirectionCount = 8;
// Patterns of every figure picture: one row of eight.
inline constexpr int kFigurePatterns = 8;
// The fallen pose: once shown, the figure's look never changes again.
inline constexpr int kFallenPose = 2;

// The first picture of a figure kind's pose (the direction 0-7 is added);
// -1 when the kind has no picture for the pose or either is out of range.
std::int32_t FigurePicture(int kind, int pose);
// A figure sprite of (kind, pose, direction), one row of eight patterns,
// holding one reference for the object that takes it; null when there is
// no such picture or the bank does not have it.
CUnitSprite* CreateFigureSprite(int kind, int pose, int direction);

// A figure of the map: its figure kind, pose and direction.
class CUnitMotionVO : public CMapMotionVO {
public:
    static constexpr int kInterval = 100;

    CUnitMotionVO() : CMapMotionVO(0, -1) { SetInterval(kInterval); }

    int GetKind() const { return kind_; }
    int GetPose() const { return pose_; }
    int GetDirection() const { return direction_; }

protected:
    std::int32_t kind_ = 0;
    std::int32_t pose_ = 0;
    std::int32_t direction_ = 0;
};
static_assert(kFitsMotionVOBlock<CUnitMotionVO>);

class CMapUnitMotionVO : public CUnitMotionVO {
public:
    // Flag word bits the figure keeps itself.
    static constexpr std::uint32_t kTrailInUse = 0x100000;
    static constexpr std::uint32_t kIdleRunning = 0x800000;
    static constexpr std::uint32_t kPose7Shown = 0x1000000;
    // Set by the controller at the start of a move, cleared after each step.
    static constexpr std::uint32_t kMarching = 0x4000000;
    // The whole flag word of a fallen figure.
    static constexpr std::uint32_t kFallenFlags = 0x20000000;
    static constexpr int kLayerBase = 30000;
    static constexpr int kFadeSteps = 10;
    static constexpr int kFallSound = 92;

    static void* operator new(std::size_t size) noexcept { return MapUnitMotionVOAlloc(size); }
    static void operator delete(void* block) noexcept { MapUnitMotionVOFree(block); }

    // Figure |index| of part |part| of the unit shown by |record|, on the
    // map of |map|. No sprite until SetUp.
    CMapUnitMotionVO(IMapVOController& map, const IMapObjectDisplay* record, int part, int index);

    // Takes kind, pose and direction from the record, stands at its place
    // in the formation and shows its sprite. 0 when the sprite cannot be
    // made (the controller then deletes the figure).
    int SetUp();
    // Once a frame while a move plays; 0 when the unit has lost this figure
    // (the controller removes it).
    int FollowUnit();
    int FollowAnchor(int rebuild) override;
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    // Each 0 when nothing changed, else 1.
    int SetPose(int pose);
    // Taken round into 0-7.
    int SetDirection(int direction);
    int ApplyPartLook(int kind, int pose, int direction);

    // Plays |repeats| steps of |pose| with |sound| (-1 none), waiting
    // min + random(max - min) steps between them; the first at once.
    void StartIdleAction(int repeats, int pose, int sound, int min, int max);
    // The map object the figure acts on (null for none); the controller
    // lets go of it when that object's look is rebuilt.
    void SetTarget(const IMapObjectDisplay* target) { target_ = target; }
    const IMapObjectDisplay* GetTarget() const { return target_; }
    // Ends the idle action: no steps left to play and no target.
    void DropMode();
    // The figure falls (|kind| non-zero): it shows the fallen pose once,
    // then fades out. Kind 2 turns it to its place direction first. It
    // leaves its unit: no record, tag 0, flag word kFallenFlags.
    void Fall(int kind);
    // Empties the trail and fills it with |count| copies of the place
    // point, so that the figure starts that many frames late.
    void PrefillTrail(int count);

    bool IsLeader() const { return part_ == 0 && index_ == 0; }
    int GetPart() const { return part_; }
    int GetIndex() const { return index_; }
    bool IsFalling() const { return state_ != 0; }
    // 0-4, -1 when the unit does none.
    int GetMotionRow() const;
    // 0-100: how far the figure sways.
    int GetSwayFactor() const;
    int GetMaxTurns() const;
    int GetPlaceDirection() const;
    int GetUnitDirection() const;
    bool IsStillInUnit() const;
    // Outlines the figure in the overlay pass while a building hides it.
    void UpdateCovered();

    int GetIdleRepeats() const { return idleRepeats_; }
    platform::Point GetPlaceOffset() const { return place_; }
    platform::Point GetBasePoint() const { return base_; }
    platform::Point GetSwayOffset() const { return sway_; }
    // Where the figure's feet are drawn.
    platform::Point GetFootPoint() const { return {x_ + anchor_.x, y_ + anchor_.y}; }

private:
    // Changes the sprite to the look; nothing while fading or fallen, or
    // when there is no picture for the look (the figure keeps its own).
    bool ChangeSprite(int kind, int pose, int direction);
    void SetIdlePattern();
    // The point the sprite is drawn at for a map point.
    platform::Point DrawPoint(platform::Point point);
    void MoveTo(platform::Point point);
    void Sway();
    // True when a motion row applies.
    bool FacingJitter();
    void RandomTurn();
    void ResetTurn();
    // 1 when it played a step.
    int IdleStep();
    void PlayIdleStep();
    platform::Point PlacePoint() const;

    IMapVOController* map_;
    const IMapObjectDisplay* target_ = nullptr;
    std::int32_t part_;
    std::int32_t index_;
    std::int32_t state_ = 0;
    platform::Point place_{};
    platform::Point base_{};
    platform::Point anchor_{};
    std::int32_t fade_ = 0;
    std::int32_t idleRepeats_ = 0;
    std::int32_t idleCountdown_ = 0;
    std::int32_t idlePose_ = 0;
    std::int32_t idleMin_ = 0;
    std::int32_t idleMax_ = 0;
    std::int32_t idleSound_ = -1;
    FigureTrail trail_;
    std::int32_t turnCount_ = 0;
    std::int32_t turnTarget_ = 0;
    std::int32_t turnCountdown_ = 0;
    platform::Point sway_{};
    std::uint8_t swayPhase_ = 0;
    std::int32_t jitterCountdown_ = 0;
};
static_assert(kFitsMapUnitBlock<CMapUnitMotionVO>);
