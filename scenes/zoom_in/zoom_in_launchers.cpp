/*
 * Each shot becomes an independent object. The two launchers pick start, end and speed, Shoot
 * builds the arrow and gives it to the visual object list, and the launcher then fills in the
 * target. From there the arrow works alone: Advance drops copies of it while trail_ is set, and
 * OnArrive hands the target to OnArrowHit, which switches that figure to its hit action. The
 * target is a plain pointer, so the figure has to outlive an arrow flying at it.
 */
#include "scenes/zoom_in/zoom_in_launchers.h"

#include <Library/KelCalc/KelCalc.h>

#include <array>
#include <utility>

#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

namespace {

// Arrow and after-image must pass the same count, because CopyZoomInSprite uses it only on the
// call that fills the empty cache slot.
constexpr int kArrowPatterns = 16;
constexpr int kArrowLayer = 408;
constexpr int kArrowAlpha = 205;

// An arrow of the scene's arrow sprite between two centres, or null (and
// nothing added) when it cannot be made.
CZoomInArrowMotionVO* Shoot(CVisualObjectList* list, int x0, int y0, int x1, int y1, int speed) {
    if (list == nullptr) {
        return nullptr;
    }
    auto* arrow = new CZoomInArrowMotionVO;
    if (arrow == nullptr) {
        return nullptr;
    }
    CPhasedSprite* sprite = CopyZoomInSprite(kZoomInArrowSlot, kArrowPatterns);
    // A missing sprite is folded into the same zero that a failed set-up gives, so one branch
    // below handles both. The arrow is not in the list yet and can simply be deleted there.
    const int placed =
        sprite != nullptr ? arrow->SetUpWithSprite(sprite, x0, y0, kArrowLayer, x1, y1) : 0;
    if (sprite != nullptr) {
        // The arrow holds its own reference now.
        sprite->Release();
    }
    if (placed == 0) {
        delete arrow;
        return nullptr;
    }
    arrow->SetSpeed(IsZoomInHeld() ? 3 * speed : speed);
    arrow->SetDrawFlags(ZoomInAlpha(kArrowAlpha));
    list->Add(arrow);
    return arrow;
}

// The result is a snapshot: the arrow gets plain numbers, so later movement of the target does not
// change them.
void TargetCentre(const CZoomInUnitMotionVO& target, int* x, int* y) {
    int cx = 0;
    int cy = 0;
    GetZoomInCentreOffset(target.GetFigureKind(), &cx, &cy);
    *x = target.x_ + cx;
    *y = target.y_ + cy;
}

}  // namespace

int CZoomInArrowMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (trail_ != 0) {
        // After-image of the arrow where it is now, one layer below.
        auto* image = new CZoomInZanzouMotionVO;
        CPhasedSprite* sprite =
            image != nullptr ? CopyZoomInSprite(kZoomInArrowSlot, kArrowPatterns) : nullptr;
        // The image needs both a sprite and a list to join. If either is missing, the else branch
        // gives back the reference that CopyZoomInSprite took and deletes the image.
        if (sprite != nullptr && GetOwnerList() != nullptr) {
            image->InitSprite(sprite, 1, kArrowPatterns, x_, y_);
            image->SetFrame(GetFrame());
            image->layer_ = layer_ - 1;
            image->SetInterval(GetInterval());
            image->SetRunning(1);
            image->fadeStep_ = 12;
            image->floor_ = 71;
            image->SetDrawFlags(ZoomInAlpha(192));
            GetOwnerList()->Add(image);
        } else {
            if (sprite != nullptr) {
                sprite->Release();
            }
            delete image;
        }
    }
    // The base step comes last, so the image above keeps the position the arrow is about to leave.
    return CArrowMotionVO::Advance(pattern, x, y, z, steps);
}

void CZoomInArrowMotionVO::OnArrive() {
    if (target_ != nullptr) {
        OnArrowHit(*target_);
    }
}

void OnArrowHit(CZoomInUnitMotionVO& target) {
    // Figures of kind 18 or below restart their reel with each further arrow; higher kinds finish
    // the one they are in.
    const int action = target.GetAction();
    if (action == CZoomInUnitMotionVO::kFall ||
        (target.GetFigureKind() > 18 && action == CZoomInUnitMotionVO::kHit)) {
        return;
    }
    target.SetAction(CZoomInUnitMotionVO::kHit);
    target.SetFrame(0);
    // The same pair of values as in ZoomInStandAfterCycle.
    target.standAfter_ = 1;
    target.attackOnArrival_ = 0;
}

void LaunchArrow(CVisualObjectList* list, const CZoomInUnitMotionVO& shooter,
                 CZoomInUnitMotionVO& target, int sceneKind) {
    int w = 0;
    int h = 0;
    GetZoomInCentreOffset(shooter.GetFigureKind(), &w, &h);
    // Shifts the start around the shooter's centre by up to a quarter of the offset: with w = 40
    // this is rnd(20) - 10, so -10 to 9.
    const int scatterX = rnd(w / 2) - w / 4;
    const int scatterY = rnd(h / 2) - h / 4;
    int x1 = 0;
    int y1 = 0;
    TargetCentre(target, &x1, &y1);
    // Gives 30, 50 or 70, before Shoot triples it while the scene is held.
    const int speed = 20 * rnd(3) + 30;
    CZoomInArrowMotionVO* arrow =
        Shoot(list, shooter.x_ + w + scatterX, shooter.y_ + h + scatterY, x1, y1, speed);
    if (arrow == nullptr) {
        return;
    }
    arrow->target_ = &target;
    if (sceneKind == 11) {
        arrow->SetFlat(true);
        arrow->trail_ = 1;
        arrow->SetInterval(32);
    } else if (sceneKind == 13) {
        arrow->trail_ = 1;
    }
}

void LaunchRiderVolley(const CZoomInUnitMotionVO& rider, CVisualObjectList* list, int pattern,
                       int sceneKind) {
    static constexpr std::array<std::pair<int, int>, 4> kOffsets{
        {{43, 19}, {65, 47}, {79, 13}, {24, 50}}};
    const int count = sceneKind == 8 ? 6 : 4;
    for (int i = 0; i < count; ++i) {
        // The first half of the volley uses one offset and the second half the next, while the
        // pattern picks the pair. With 6 arrows, i = 4 and pattern 3 this is 4 / 3 + 2 * 1 = 3,
        // the offset (24, 50).
        const int entry = i / (count / 2) + 2 * ((pattern / 2) % 2);
        CZoomInUnitMotionVO* target = rider.GetTarget(rnd(CZoomInUnitMotionVO::kTargetCount));
        // An empty target entry costs the volley that arrow; no other target is drawn for it.
        if (target == nullptr) {
            continue;
        }
        int x1 = 0;
        int y1 = 0;
        TargetCentre(*target, &x1, &y1);
        // Scene kind 8 gives 45, 75 or 105, the others 30, 50 or 70.
        const int speed = sceneKind == 8 ? (60 * rnd(3) + 90) / 2 : 20 * rnd(3) + 30;
        const auto [dx, dy] = kOffsets[static_cast<std::size_t>(entry)];
        CZoomInArrowMotionVO* arrow = Shoot(list, rider.x_ + dx, rider.y_ + dy, x1, y1, speed);
        if (arrow != nullptr) {
            arrow->target_ = target;
        }
    }
}
