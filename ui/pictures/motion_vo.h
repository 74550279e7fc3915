#pragma once
// CMotionVO: a visual object that changes its pattern, position or layer by
// itself as time passes, stepped by the millisecond clock however often it
// is ticked; CMotionVOList: a window's object list that ticks its motion
// objects and drops those that finished. Motion objects are allocated from
// the motion-object pool (a full pool makes `new` answer null, and the
// caller then shows nothing).

#include <climits>
#include <cstddef>
#include <cstdint>
#include <list>

#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "ui/pictures/motion_vo_pool.h"

// Every class the motion-object pool serves checks that it fits one block:
//   static_assert(kFitsMotionVOBlock<CMyMotionVO>);
template <class T>
inline constexpr bool kFitsMotionVOBlock = sizeof(T) <= kMotionVOBlockSize &&
                                           alignof(T) <= alignof(std::max_align_t);
template <class T>
inline constexpr bool kFitsMapUnitBlock = sizeof(T) <= kMapUnitBlockSize &&
                                          alignof(T) <= alignof(std::max_align_t);

// The start offset of a motion object as one word: bit 16 set delays the
// first step by the low 16 bits (0 to 65,535 ms; more is cut to 65,535),
// bit 16 clear brings it forward by them (-1 to -65,535 ms, less is cut).
std::uint32_t PackStartOffset(int offsetMs);

class CMotionVO : public CVisualObject {
public:
    static constexpr int kDefaultInterval = 1000;
    static constexpr int kMinInterval = 10;
    // An interval that never passes.
    static constexpr int kFrozen = INT_MAX;

    // Cycles: complete pattern cycles to play, negative for endless.
    explicit CMotionVO(int startOffsetMs = 0, int cycles = -1);

    static void* operator new(std::size_t size) noexcept { return MotionVOAlloc(size); }
    static void operator delete(void* block) noexcept { MotionVOFree(block); }

    // Stores max(ms, 10), kFrozen as it is; the stored value.
    int SetInterval(int ms);
    // The previous flag. A running object is ticked even with fewer than
    // two patterns (it moves or fades rather than animates).
    int SetRunning(int flag);
    void SetPatternGrid(int columns, int rows);
    // Patterns to play instead of 0, 1, 2, ...; the caller keeps the array
    // alive for the object's life.
    void SetPatternSequence(const int* sequence, int length);
    // Shows |sprite| (taking over the caller's reference) cut into a grid
    // at (x, y); 0 for a null sprite.
    int InitSprite(CDIB* sprite, int columns, int rows, int x, int y);
    // Counts |completed| cycles off; 0 when the object has finished.
    int ConsumeCycles(int completed);
    // The next step comes one interval from now.
    void ResetClock();
    // One timed step; 0 when the object has finished.
    int Tick();
    // Moves the object on by |steps| steps, changing only the values given;
    // 0 when it has finished. Here: the next pattern of the grid or the
    // sequence, a cycle used up at each wrap.
    virtual int Advance(int* pattern, int* x, int* y, int* z, int steps);

    int GetInterval() const { return interval_; }
    int GetCyclesLeft() const { return cyclesLeft_; }
    int GetPatternCount() const { return patternCount_; }

private:
    // Turns the packed start offset into the time of the last step.
    void ApplyStartOffset(std::uint32_t now);

    std::int32_t interval_ = kDefaultInterval;
    std::uint32_t lastStep_;
    std::int32_t started_ = 0;
    std::int32_t patternColumns_ = 0;
    std::int32_t patternRows_ = 0;
    std::int32_t patternCount_ = 0;
    std::int32_t running_ = 0;
    std::int32_t cyclesLeft_;
    const int* sequence_ = nullptr;
    std::int32_t sequenceLength_ = 0;
    std::int32_t sequencePosition_ = 0;
};
static_assert(kFitsMotionVOBlock<CMotionVO>);

class CMotionVOList : public CVisualObjectList {
public:
    ~CMotionVOList() override = default;

    void RemoveAll(bool destroy) override;
    int Add(CVisualObject* object) override;
    CVisualObject* Remove(CVisualObject* object, bool destroy) override;
    // A new layer moves the object in the drawing order only: it keeps its
    // place among the motion objects, so that a change of layer while the
    // list animates neither ticks an object twice nor drops the entry the
    // walk goes on from.
    bool Resort(CVisualObject* object) override;

    // Ticks every motion object in the order they were added; those that
    // finished are removed and deleted. A tick may add objects (they are
    // ticked in the same pass), change another's layer or remove another.
    // The number removed.
    int Animate();

    const std::list<CMotionVO*>& GetMotionObjects() const { return motion_; }

private:
    std::list<CMotionVO*> motion_;
    // The object the running pass ticks next (end between passes).
    std::list<CMotionVO*>::iterator next_ = motion_.end();
};
