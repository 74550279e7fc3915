/*
 * Works out where a fixed-size view may go over the diamond map, keeping no state between calls.
 * The limits from ComputeScrollLimits and the present view rectangle go into EdgeDirectionAt,
 * whose direction code then feeds both EdgeCursorId and EdgeScrollTarget. The target that comes
 * back is a view centre, not a corner, and ViewRectCenteredOn turns such a point into a rectangle.
 * PickSquare decides throughout whether a pixel lies on the map.
 */
#include "map/mainmap_scroll.h"

#include <algorithm>

#include "game/world/square_data.h"
#include "game/world/world_tables.h"
#include "map/map_geometry.h"
#include "platform/window/cursors.h"

namespace {

constexpr int kEdgeStep = 160;
constexpr int kMaxSlideSteps = 999;
// The margins are a little less than half the view (512 by 384), so at a limit the view centre
// still lies within the map's extent: at the left limit it is at x = -480 + 512 = 32.
constexpr int kLimitMarginX = 480;
constexpr int kLimitMarginTop = 358;
constexpr int kLimitMarginBottom = 378;

int HeightLevelAt(int x, int y) {
    const CSquareData* square = GetSquareAtXY(x, y);
    // A square without valid data counts as level 0, which leaves the limit unlifted.
    return IsValidData(square) ? square->GetHeight() : 0;
}

bool IsOnMapSquare(const CIntPoint& pixel) {
    return PickSquare(pixel).IsOnMap();
}

// The lifted diamond centre of the square pulled into the map.
CIntPoint ClampedSquareCentre(CIntPoint square) {
    // The inner max keeps the upper bound at 0 or more on an empty map, since std::clamp is
    // undefined when the upper bound is below the lower. Each axis is clamped by itself: (-3, 5)
    // becomes (0, 5).
    square.x = std::clamp(square.x, 0, std::max(GetMapWidth() - 1, 0));
    square.y = std::clamp(square.y, 0, std::max(GetMapHeight() - 1, 0));
    return LiftByLandHeight(SquareToScreenCenter(square));
}

}  // namespace

MapScrollLimits ComputeScrollLimits() {
    MapScrollLimits limits;
    const int w = GetMapWidth();
    const int h = GetMapHeight();
    limits.width = 32 * (w + h);
    limits.height = 16 * (w + h);
    limits.left = -kLimitMarginX;
    limits.right = limits.width + kLimitMarginX;
    // Each height level lifts a square 10 pixels up the screen. A top corner at level 3 gives -358
    // - 30 = -388.
    limits.top = -kLimitMarginTop - 10 * HeightLevelAt(0, 0);
    limits.bottom = limits.height - 10 * HeightLevelAt(w - 1, h - 1) + kLimitMarginBottom;
    return limits;
}

int EdgeScrollMargin(bool fullScreen, int edgeMode) {
    return fullScreen && edgeMode == 0 ? 4 : 32;
}

int EdgeDirectionAt(const CIntPoint& client, const CIntRect& view, const MapScrollLimits& limits,
                    int margin) {
    // The near edges test with < and the far ones with <=, which makes the bands equally wide:
    // with margin 4 and width 1024, x from 0 to 3 is left and from 1020 to 1023 is right.
    const bool left = client.x < margin && view.left > limits.left;
    const bool right = view.Width() - client.x <= margin && view.right < limits.right;
    const bool up = client.y < margin && view.top > limits.top;
    const bool down = view.Height() - client.y <= margin && view.bottom < limits.bottom;
    if (up) {
        return left ? kEdgeUpLeft : (right ? kEdgeUpRight : kEdgeUp);
    }
    if (down) {
        return left ? kEdgeDownLeft : (right ? kEdgeDownRight : kEdgeDown);
    }
    if (left) {
        return kEdgeLeft;
    }
    return right ? kEdgeRight : kEdgeNone;
}

int EdgeCursorId(int direction, bool scrolling) {
    if (direction < 0 || direction >= kEdgeDirectionCount) {
        return 0;
    }
    // Relies on the EdgeDirection values running in the same order as the cursor resources:
    // direction 5 gives 12013 while scrolling and 12005 while waiting.
    return (scrolling ? platform::kEdgeCursorScrollingFirst : platform::kEdgeCursorWaitingFirst) +
           direction;
}

bool EdgeScrollTarget(int direction, const CIntRect& view, const MapScrollLimits& limits,
                      CIntPoint* target) {
    int dx = 0;
    int dy = 0;
    switch (direction) {
        case kEdgeUp:
            dy = -1;
            break;
        case kEdgeRight:
            dx = 1;
            break;
        case kEdgeDown:
            dy = 1;
            break;
        case kEdgeLeft:
            dx = -1;
            break;
        case kEdgeUpRight:
            dx = 1;
            dy = -1;
            break;
        case kEdgeDownRight:
            dx = 1;
            dy = 1;
            break;
        case kEdgeDownLeft:
            dx = -1;
            dy = 1;
            break;
        case kEdgeUpLeft:
            dx = -1;
            dy = -1;
            break;
        default:
            return false;
    }
    // The way the pointer asks for, whatever the limits leave of it.
    const CIntPoint way(dx, dy);
    // A diagonal with one axis at its limit carries on as a straight step along the other.
    if ((dx < 0 && view.left <= limits.left) || (dx > 0 && view.right >= limits.right)) {
        dx = 0;
    }
    if ((dy < 0 && view.top <= limits.top) || (dy > 0 && view.bottom >= limits.bottom)) {
        dy = 0;
    }
    if (dx == 0 && dy == 0) {
        return false;
    }
    const CIntPoint centre(view.left + kMapViewWidth / 2, view.top + kMapViewHeight / 2);
    CIntPoint point(centre.x + dx * kEdgeStep, centre.y + dy * kEdgeStep);
    const CIntPoint square = PickSquare(point);
    if (!square.IsOnMap()) {
        const bool offX = square.x < 0 || square.x >= GetMapWidth();
        const bool offY = square.y < 0 || square.y >= GetMapHeight();
        if (offX && offY) {
            // Past a corner: that corner square.
            point = ClampedSquareCentre(square);
        } else {
            // Off one side: slide along the neighbouring side's slant (two
            // pixels across per pixel down), which moves only the square
            // coordinate that is off, toward the map.
            CIntPoint slide;
            // Just one coordinate is off here, so the order of these tests does not matter, and
            // the last branch means x is past the map's width.
            if (square.y < 0) {
                slide = CIntPoint(-2, 1);
            } else if (square.y >= GetMapHeight()) {
                slide = CIntPoint(2, -1);
            } else if (square.x < 0) {
                slide = CIntPoint(2, 1);
            } else {
                slide = CIntPoint(-2, -1);
            }
            int steps = 0;
            while (!IsOnMapSquare(point)) {
                // Bounds the walk to 1998 pixels across and 999 down; on giving up, *target is
                // left as it was.
                if (++steps > kMaxSlideSteps) {
                    return false;
                }
                point.x += slide.x;
                point.y += slide.y;
            }
        }
    }
    // Brought back onto the map near a corner, a target may lie behind the
    // view, against the way asked for: that is no step. Taken, it would
    // carry the view back and forth between two places for as long as the
    // pointer rests at the edge.
    if ((point.x - centre.x) * way.x + (point.y - centre.y) * way.y < 0) {
        // With up-left asked for and the top limit reached, a target 40 left of and 60 below the
        // centre gives 40 - 60 = -20 and is refused. Tested against the reduced dx and dy it would
        // give 40 and pass.
        return false;
    }
    *target = point;
    return true;
}

CIntPoint ScrollPointOnMap(const CIntPoint& point) {
    const CIntPoint square = PickSquare(point);
    // Unlike the edge step this does not slide and cannot fail: a point off the map snaps to the
    // middle of a border square.
    return square.IsOnMap() ? point : ClampedSquareCentre(square);
}

CIntRect ViewRectCenteredOn(const CIntPoint& point) {
    return CIntRect(point.x - kMapViewWidth / 2, point.y - kMapViewHeight / 2,
                    point.x + kMapViewWidth / 2, point.y + kMapViewHeight / 2);
}

bool IsEdgeStepDue(int count, std::uint32_t firstStepTime, std::uint32_t now) {
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x120 is 304 ms, so the step is due. At exactly 300 ms it is not yet due, and a count of 0
    // never waits.
    return !(count == 1 && now - firstStepTime <= kEdgeScrollFirstPauseMs);
}
