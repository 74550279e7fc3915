/*
 * Per-figure steps of the battle: each takes one figure and answers a bool. The advance functions
 * look up the scene kind's push and let Start apply it. In scene kinds 0, 2, 3 and 5 the advance
 * has two stages: ZoomInAdvanceFirstStep sends rank 0 and holds the others, and
 * ZoomInAdvanceFollowUp sends those once they stand. The remaining functions set a flag, an
 * interval or an action, or just report the figure's state.
 */
#include "scenes/zoom_in/zoom_in_step_callbacks.h"

#include <Library/KelCalc/KelCalc.h>

#include "framework/draw_flags.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

namespace {

// base + rnd(range), both tripled while held.
int Speed(int base, int range) {
    const int factor = IsZoomInHeld() ? 3 : 1;
    // One draw is scaled as a whole: base 8 with range 5 gives 8 to 12, or 24 to 36 in steps of 3
    // while held. A range of 0 skips the draw and gives a fixed speed.
    return factor * (range > 0 ? rnd(range) : 0) + factor * base;
}

// The pushes below fill this by position, so the field order matters. Each of them moves two
// pixels right for one up, as in 168 and -84; keep that ratio to stay on the scene's slant.
struct Push {
    int interval;  // 0: unchanged
    bool trail;
    int dx;
    int dy;
    int base;
    int range;
    bool attack;
};

// Trail and attack are only switched on here. A push with false leaves the figure's present flag
// alone and does not clear it.
void Start(CZoomInUnitMotionVO& figure, const Push& advance) {
    if (advance.interval != 0) {
        figure.SetInterval(advance.interval);
    }
    if (advance.trail) {
        figure.trail_ = 1;
    }
    figure.MoveBy(CZoomInUnitMotionVO::kAdvance, advance.dx, advance.dy,
                  Speed(advance.base, advance.range));
    if (advance.attack) {
        figure.attackOnArrival_ = 1;
    }
}

}  // namespace

bool ZoomInAdvanceFirstStep(int sceneKind, CZoomInUnitMotionVO& figure) {
    const bool front = figure.GetRank() == 0;
    // Scene kinds missing from this list, such as 1, 4, 14 and 15, send every rank at once.
    switch (sceneKind) {
        case 0:
        case 2:
        case 3:
        case 5:
            if (!front) {
                // The only path that answers false: the figure has been held and has not been
                // pushed.
                figure.Hold();
                return false;
            }
            break;
        default:
            break;
    }
    switch (sceneKind) {
        case 0:
            Start(figure, {0, false, 168, -84, 8, 5, true});
            break;
        case 1:
            Start(figure, {64, false, 168, -84, 10, 3, true});
            break;
        case 2:
            Start(figure, {32, true, 168, -84, 12, 0, true});
            break;
        case 3:
            Start(figure, {0, false, 146, -73, 11, 5, true});
            break;
        case 4:
            Start(figure, {64, false, 78, -39, 13, 3, true});
            break;
        case 5:
            Start(figure, {32, true, 78, -39, 15, 0, true});
            break;
        case 14:
            Start(figure, {0, false, 272, -136, 12, 7, true});
            break;
        case 15:
            Start(figure, {64, false, 272, -136, 12, 7, true});
            break;
        // Scene kinds without a push leave the figure as it is and still answer true.
        default:
            break;
    }
    return true;
}

bool ZoomInAdvanceFollowUp(int sceneKind, CZoomInUnitMotionVO& figure) {
    // Rank 0 had its push in the first step, and a figure busy with another action must not be
    // pushed out of it. Both still answer true.
    if (figure.GetRank() == 0 || !IsZoomInStanding(figure)) {
        return true;
    }
    switch (sceneKind) {
        case 0:
            Start(figure, {0, false, 168, -84, 8, 5, true});
            break;
        case 2:
            // The one follow-up that differs from its first step: speed 6 to 12 instead of a fixed
            // 12, so the rear ranks spread out.
            Start(figure, {32, true, 168, -84, 6, 7, true});
            break;
        case 3:
            Start(figure, {0, false, 146, -73, 11, 5, true});
            break;
        case 5:
            Start(figure, {32, true, 78, -39, 15, 0, true});
            break;
        default:
            break;
    }
    return true;
}

bool ZoomInSecondPush(int sceneKind, CZoomInUnitMotionVO& figure) {
    // Adds to the first push: scene kind 5 totals 78 + 98 = 176 across and scene kind 15 totals
    // 272 + 128 = 400. No attack is requested on arrival.
    if (sceneKind == 5) {
        Start(figure, {32, true, 98, -49, 15, 0, false});
    } else if (sceneKind == 15) {
        Start(figure, {32, false, 128, -64, 18, 0, false});
    }
    return true;
}

bool ZoomInResetInterval(CZoomInUnitMotionVO& figure) {
    // Replaces the shorter 32 or 64 that some pushes set.
    figure.SetInterval(125);
    return true;
}

bool ZoomInStandAfterCycle(CZoomInUnitMotionVO& figure) {
    figure.standAfter_ = 1;
    figure.attackOnArrival_ = 0;
    return true;
}

bool ZoomInFall(CZoomInUnitMotionVO& figure) {
    figure.SetAction(CZoomInUnitMotionVO::kFall);
    return true;
}

bool ZoomInHide(CZoomInUnitMotionVO& figure) {
    figure.SetDrawFlags(kDrawHidden);
    // The companion is a separate object which the figure's draw flags do not reach, so it needs a
    // step of its own.
    if (figure.GetCompanion() != nullptr) {
        figure.GetCompanion()->SetLayer(-1);
    }
    return true;
}

// Weaker than IsZoomInStanding: it looks at movement alone, whatever action the figure is in.
bool IsZoomInNotMoving(CZoomInUnitMotionVO& figure) {
    return !figure.IsMoving();
}

bool IsZoomInStanding(CZoomInUnitMotionVO& figure) {
    return figure.GetAction() == CZoomInUnitMotionVO::kStand;
}
