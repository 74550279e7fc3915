#pragma once
// Arrows and thrown stones: CArrowMotionVO flies from a start point to an
// end point in a ballistic arc, showing the one of its 16 direction cells
// that matches its slope (a plain picture keeps its one look), and ends on
// arrival without drawing the end point. CMapArrowMotionVO is the map's
// kind: it waits out a start delay first, and a stone throws up dust where
// it lands. The launchers aim them at map objects.

#include <cstdint>

#include "platform/window/messages.h"
#include "scenes/figures/map_motion_vo.h"
#include "ui/pictures/motion_vo.h"

class IMapVOController;

class CArrowMotionVO : public CMotionVO {
public:
    static constexpr int kDefaultSpeed = 32;
    static constexpr int kDirections = 16;
    static constexpr int kInterval = 64;

    explicit CArrowMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMotionVO(startOffsetMs, cycles) {}

    // From centre (x0, y0) to centre (x1, y1) in layer z, placed at the
    // start: a phased sprite of the picture in 16 direction cells, the
    // caller's sprite (shared, one reference more when it counts them) cut
    // the same way, or the plain picture. 0 when there is no picture.
    int SetUpPhased(std::int32_t pictureId, int x0, int y0, int z, int x1, int y1);
    int SetUpWithSprite(CDIB* sprite, int x0, int y0, int z, int x1, int y1);
    int SetUpPlain(std::int32_t pictureId, int x0, int y0, int z, int x1, int y1);
    // Pixels per step; the step count follows. 0 changes nothing.
    void SetSpeed(int pixelsPerStep);
    // A flat shot has (almost) no arc.
    void SetFlat(bool flat) { flat_ = flat ? 1 : 0; }
    int GetStepCount() const { return stepCount_; }
    int GetStep() const { return step_; }

    // One step of the flight; at the step count: OnArrive and 0.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // Where the flight ends; nothing here.
    virtual void OnArrive() {}

    // The place and direction cell of step n of the flight (each call
    // draws the arc's flicker from the game's random stream); false when
    // the arc cannot be computed.
    bool ArcPoint(int n, int* x, int* y, int* direction) const;

protected:
    bool IsPlain() const { return plain_ != 0; }

private:
    int Place(CDIB* sprite, int columns, int x0, int y0, int z, int x1, int y1);
    void ComputeStepCount();

    std::int32_t speed_ = kDefaultSpeed;
    std::int32_t stepCount_ = 0;
    std::int32_t step_ = 0;
    std::int32_t flat_ = 0;
    platform::Point start_{};
    platform::Point end_{};
    std::int32_t plain_ = 0;
};
static_assert(kFitsMotionVOBlock<CArrowMotionVO>);

// The direction cell (0-15, clockwise: 3 right, 7 down, 11 left, 15 up)
// of a flight with horizontal distance dx at slope value s.
int ArrowDirection(int dx, int s);

class CMapArrowMotionVO : public CArrowMotionVO {
public:
    static constexpr std::int32_t kArrowPicture = 5610;
    static constexpr std::int32_t kStonePicture = 5608;
    static constexpr int kLayer = 50000;

    explicit CMapArrowMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CArrowMotionVO(startOffsetMs, cycles) {}

    // Nothing while the start delay runs.
    void Draw(int x, int y, const DibRect& clip, const DibRect& origin) override;
    // While the start delay runs: 1 and no step.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // A stone: its sound and two puffs of dust where it lands.
    void OnArrive() override;
    void SetStartDelay(int ms) { delay_.Start(ms, userFlags_); }
    bool IsWaiting() { return delay_.IsWaiting(userFlags_); }

private:
    MapStartDelay delay_;
};
static_assert(kFitsMotionVOBlock<CMapArrowMotionVO>);

// An arrow from |start| at the target's point (scattered by up to 32 pixels
// each way) after |delayMs|; a stone from 36 pixels above the unit's point;
// an arrow from the side of the building that faces the target (|slot| 0-2
// picks the side before, facing, or after it, and counts on). 1 when it was
// added; 0 with a full pool, no picture, or off the visible map.
int LaunchArrowAt(IMapVOController& map, platform::Point start, const IMapObjectDisplay& target,
                  int delayMs);
int LaunchStoneAt(IMapVOController& map, const IMapObjectDisplay& unit,
                  const IMapObjectDisplay& target, int delayMs);
int LaunchBuildingArrow(IMapVOController& map, const IMapObjectDisplay& building,
                        const IMapObjectDisplay& target, int slot, int delayMs);
// Where a building's arrow of |slot| starts from the building's point, for
// the direction 0-7 from the building to the target (grid directions: 0
// up-right on the screen, then clockwise).
platform::Point BuildingArrowOffset(int buildingKind, int direction, int slot);

// One one-cycle puff of the picture (4 patterns, alpha 96) at |point| plus
// each offset, in layer z, added straight to |list|; the number added.
int SpawnImpactPuffs(const platform::Point* offsets, int count, CMotionVOList& list,
                     platform::Point point, int z, std::int32_t pictureId);
