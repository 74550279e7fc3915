#pragma once
// Arrows and dust of the zoom-in battle scene: arrows shot from a figure at
// a target figure (with an after-image trail in some scenes), the mounted
// archers' volleys, and the dust clouds figures raise as they move and
// strike. Each spawner adds nothing when its object or sprite cannot be
// made.

#include <cstdint>

#include "scenes/effects/arrow_motion_vo.h"
#include "ui/pictures/motion_vo.h"

class CVisualObjectList;
class CZoomInUnitMotionVO;

class CZoomInArrowMotionVO : public CArrowMotionVO {
public:
    CZoomInArrowMotionVO() : CArrowMotionVO(0, -1) {}

    // Leaves an after-image each step while the trail flag is set.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // The target reels, unless it is falling or a ship already reeling.
    void OnArrive() override;

    CZoomInUnitMotionVO* target_ = nullptr;
    std::int32_t trail_ = 0;
};
static_assert(kFitsMotionVOBlock<CZoomInArrowMotionVO>);

// The target's reaction to an arrow that reached it.
void OnArrowHit(CZoomInUnitMotionVO& target);

void LaunchArrow(CVisualObjectList* list, const CZoomInUnitMotionVO& shooter,
                 CZoomInUnitMotionVO& target, int sceneKind);
void LaunchRiderVolley(const CZoomInUnitMotionVO& rider, CVisualObjectList* list, int pattern,
                       int sceneKind);

void SpawnBigDust(CVisualObjectList* list, int x, int y, int layer);
void SpawnSmallDust(CVisualObjectList* list, int x, int y, int layer);
// The dust a moving figure raises behind it, by its kind, one layer below it.
void SpawnMovingBigDust(CVisualObjectList* list, const CZoomInUnitMotionVO& figure);
