/*
 * Adds dust puffs to a list of visual objects. The public functions pick the sprite slot, strength
 * and places, and SpawnDust builds each puff and gives it to the list; with a null list nothing
 * happens.
 */
#include <Library/KelCalc/KelCalc.h>

#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "scenes/effects/dust_motion_vo.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_launchers.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

namespace {

constexpr int kDustPatterns = 4;

void SpawnDust(CVisualObjectList* list, int slot, int x, int y, int layer, int level,
               int fadeStep) {
    if (list == nullptr) {
        return;
    }
    auto* dust = new CFadeoutDustMotionVO;
    if (dust == nullptr) {
        return;
    }
    // Until Add, the puff belongs to this function, so a failed set-up has to delete it.
    if (dust->SetUpDust(CopyZoomInSprite(slot, kDustPatterns), x, y, layer) == 0) {
        delete dust;
        return;
    }
    dust->SetDrawFlags(ZoomInAlpha(level));
    dust->SetFadeStep(fadeStep);
    list->Add(dust);
}

}  // namespace

void SpawnBigDust(CVisualObjectList* list, int x, int y, int layer) {
    SpawnDust(list, kZoomInDustSlot, x, y, layer, 255, 12);
}

void SpawnSmallDust(CVisualObjectList* list, int x, int y, int layer) {
    // The two looks keep nearly the same ratio of level to fade step, 255 / 12 and 128 / 6, both
    // about 21.
    if (rnd(2) != 0) {
        SpawnDust(list, kZoomInSmallDustSlot, x, y, layer, 128, 6);
    } else {
        SpawnDust(list, kZoomInSmallDustSlot, x, y, layer, 255, 12);
    }
}

void SpawnMovingBigDust(CVisualObjectList* list, const CZoomInUnitMotionVO& figure) {
    const int kind = figure.GetFigureKind();
    const int x = figure.x_;
    const int y = figure.y_;
    const int layer = figure.layer_ - 1;
    // Kind 9 while riding must be tested first, since the range 7 to 9 below would also catch it
    // and give one puff in place of four. Kinds outside the ranges, such as 1 or 13, raise none.
    if (kind == 9 && figure.GetAction() == CZoomInUnitMotionVO::kRide) {
        SpawnBigDust(list, x + 4, y + 62, layer);
        SpawnBigDust(list, x + 42, y + 62, layer);
        SpawnBigDust(list, x + 22, y + 29, layer);
        SpawnBigDust(list, x + 61, y + 29, layer);
    } else if (kind >= 7 && kind <= 9) {
        SpawnBigDust(list, x + 27, y + 28, layer);
    } else if ((kind >= 2 && kind <= 6) || (kind >= 10 && kind <= 12)) {
        SpawnBigDust(list, x + 10, y + 24, layer);
    }
}
