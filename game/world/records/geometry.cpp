/*
 * Keeps the map size in squares and converts positions between squares, sub-grid cells and
 * isometric screen pixels. SetMapSize has to run before IsOnMap, the map rectangles and the screen
 * conversions, because they read the two shared sizes, which start at 0. Directions come in two
 * separate schemes: DirectionOfVector works in the screen one, while SectorBetween is the base of
 * the grid one. Distance underlies the day counts between two points, whereas a route is counted
 * by its squares.
 */
#include "game/world/records/geometry.h"

#include <climits>
#include <cstdlib>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/data_list.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"

namespace {
int g_mapWidth = 0;
int g_mapHeight = 0;
}  // namespace

bool CIntPoint::IsOnMap() const {
    return x >= 0 && x < g_mapWidth && y >= 0 && y < g_mapHeight;
}

void CIntRect::AlignToPoint(const CIntPoint& point, int flags) {
    // The reference is one cell wide for an odd size and has no width for an even one, so the sum
    // in the centred case halves exactly. Left 0, right 3 and point 10 give (10 + 11 - 0 - 3) / 2
    // = 9, hence 9..12 with cell 10 in the middle.
    const CIntRect ref(point.x, point.y, point.x + (Width() & 1), point.y + (Height() & 1));
    int32_t dx = 0;
    switch (flags & 3) {
        case 1:
            dx = ref.left - left;
            break;
        case 2:
            dx = ref.right - right;
            break;
        case 3:
            dx = (ref.left + ref.right - left - right) / 2;
            break;
        default:
            break;
    }
    int32_t dy = 0;
    switch (flags & 12) {
        case 4:
            dy = ref.top - top;
            break;
        case 8:
            dy = ref.bottom - bottom;
            break;
        case 12:
            dy = (ref.top + ref.bottom - top - bottom) / 2;
            break;
        default:
            break;
    }
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

namespace {

// One axis of KeepInside: [lo, hi) moved into [min, max).
void KeepAxisInside(int32_t& lo, int32_t& hi, int32_t min, int32_t max) {
    if (hi - lo > max - min) {
        lo = min;
        hi = max;
    } else if (lo < min) {
        hi += min - lo;
        lo = min;
    } else if (hi > max) {
        lo -= hi - max;
        hi = max;
    }
}

}  // namespace

void CIntRect::KeepInside(const CIntRect& bounds) {
    KeepAxisInside(left, right, bounds.left, bounds.right);
    KeepAxisInside(top, bottom, bounds.top, bounds.bottom);
}

bool CIntRect::ContainsRect(const CIntRect& inner) const {
    return !inner.IsEmpty() && inner.left >= left && inner.right <= right && inner.top >= top &&
           inner.bottom <= bottom;
}

bool CIntRect::Intersects(const CIntRect& other) const {
    // An empty rectangle must be refused first: one with left and right both 3 could pass the edge
    // tests against 0..10.
    if (IsEmpty() || other.IsEmpty()) {
        return false;
    }
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

CIntRect MakeRectAround(int32_t cx, int32_t cy, int32_t w, int32_t h) {
    CIntRect r;
    r.left = cx - w / 2;
    r.right = r.left + w;
    r.top = cy - h / 2;
    r.bottom = r.top + h;
    return r;
}

CIntRect MakeRectAroundPoint(const CIntPoint& centre, const CIntPoint& size) {
    return MakeRectAround(centre.x, centre.y, size.x, size.y);
}

int SetMapSize(int width, int height) {
    g_mapWidth = width;
    g_mapHeight = height;
    return g_mapWidth;
}

int GetMapWidth() {
    return g_mapWidth;
}
int GetMapHeight() {
    return g_mapHeight;
}

CIntRect MapSquareRect() {
    return CIntRect(0, 0, g_mapWidth, g_mapHeight);
}

CIntRect MapCellRect() {
    return CIntRect(0, 0, 5 * g_mapWidth, 5 * g_mapHeight);
}

void SquareToSubGrid(CIntPoint& point) {
    point.x = 5 * point.x + 2;
    point.y = 5 * point.y + 2;
}

void ScalePointBy5(CIntPoint& point) {
    point.x *= 5;
    point.y *= 5;
}

void ScaleRectBy5(CIntRect& rect) {
    rect.left *= 5;
    rect.top *= 5;
    rect.right *= 5;
    rect.bottom *= 5;
}

void SubGridToSquare(CIntPoint& point) {
    point.x /= 5;
    point.y /= 5;
}

void SubGridRectToSquares(CIntRect& rect) {
    rect.left /= 5;
    rect.top /= 5;
    // Right and bottom are exclusive and round up, so a partly covered square counts: cells [7,
    // 11) become squares [1, 3).
    rect.right = (rect.right + 4) / 5;
    rect.bottom = (rect.bottom + 4) / 5;
}

void SquareCenterToScreen(CIntPoint& point) {
    // Both coordinates are copied first because point.x is overwritten before the second formula
    // needs it. One square along x goes 32 pixels right and 16 down, one along y 32 left and 16
    // down.
    const int32_t x = point.x;
    const int32_t y = point.y;
    point.x = 32 * (g_mapWidth + x - y);
    point.y = 16 * (x + y + 1);
}

void SubGridToScreen(CIntPoint& point) {
    const int32_t x = point.x;
    const int32_t y = point.y;
    // Multiplying before dividing keeps the fifths. A centre cell gives the same pixel as
    // SquareCenterToScreen: at map width 10, square (3, 1) is cell (17, 7), and both give (384,
    // 80).
    point.x = 32 * g_mapWidth + (32 * (x - y)) / 5;
    point.y = (16 * (x + y + 1)) / 5;
}

int DirectionOfVector(const CIntPoint& v) {
    const int x = v.x;
    const int y = v.y;
    if (3 * x - 2 * y >= 0) {
        if (x - 6 * y < 0) {
            return 2;
        }
        if (x + 6 * y >= 0) {
            return 1;
        }
        if (3 * x + 2 * y >= 0) {
            return 0;
        }
        return 7;
    }
    if (3 * x + 2 * y > 0) {
        return 3;
    }
    if (x + 6 * y > 0) {
        return 4;
    }
    if (x - 6 * y > 0) {
        return 6;
    }
    return 5;
}

int DirectionCode(const CIntPoint& from, const CIntPoint& to) {
    return DirectionOfVector(CIntPoint(to.x - from.x, to.y - from.y));
}

// Each quadrant is cut at the slopes 2, 1 and 1/2 without any division. A vector exactly on a cut
// belongs to the next sector clockwise, which is why the comparisons mix > and >=: (2, 1) gives 5
// and (1, 1) gives 6.
int SectorBetween(const CIntPoint& from, const CIntPoint& to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == 0) {
        return 0;
    }
    if (dy > 0 && dx > 0) {
        if (dx > 2 * dy) {
            return 4;
        }
        if (dx > dy) {
            return 5;
        }
        if (2 * dx <= dy) {
            return 7;
        }
        return 6;
    }
    if (dy > 0) {
        const int a = -dx;
        if (a >= 2 * dy) {
            return 11;
        }
        if (a >= dy) {
            return 10;
        }
        if (2 * a >= dy) {
            return 9;
        }
        return 8;
    }
    if (dx >= 0) {
        const int s = -dy;
        if (s == 0) {
            return 4;
        }
        if (dx >= 2 * s) {
            return 3;
        }
        if (dx >= s) {
            return 2;
        }
        if (2 * dx >= s) {
            return 1;
        }
        return 0;
    }
    const int a = -dx;
    const int s = -dy;
    if (a > 2 * s) {
        return 12;
    }
    if (a > s) {
        return 13;
    }
    if (2 * a <= s) {
        return 15;
    }
    return 14;
}

int SectorToDirection(int sector) {
    // Sectors 2d - 1 and 2d form direction d, so 3 and 4 give 2; 15 pairs with 0 across the wrap,
    // where the formula would give 8.
    if (sector == 15 || sector == 0) {
        return 0;
    }
    if (sector >= 1 && sector <= 14) {
        return (sector + 1) / 2;
    }
    return 8;
}

int DirectionBetween(const CIntPoint& from, const CIntPoint& to) {
    return SectorToDirection(SectorBetween(from, to));
}

bool IsInDirectionCone(const CIntPoint& from, const CIntPoint& to, int direction, int width) {
    if (width == 8) {
        return true;
    }
    if (width < 1 || width > 7) {
        return false;
    }
    // The direction is taken modulo 8 so that any code gives a remainder
    // inside 0..15.
    const int r = ((SectorBetween(from, to) + 16 - 2 * direction) % 16 + 16) % 16;
    // r is the clockwise offset from the direction's own sector, so the width counts sectors on
    // either side. Direction 2 and sector 3 give r = 15, which a width of 1 accepts; a width of 7
    // leaves out only r = 8.
    return r <= width || r >= 16 - width;
}

int StepInDirection(CIntPoint& point, int direction, int n) {
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (direction < 0 || direction > 7) {
        return 0;
    }
    point.x += kDx[direction] * n;
    point.y += kDy[direction] * n;
    return 1;
}

int StepInDirectionOnMap(CIntPoint& point, int direction, int n) {
    // The point stays moved even when it ends off the map, so a 0 here does not mean it is
    // unchanged.
    if (StepInDirection(point, direction, n) == 0) {
        return 0;
    }
    return point.IsOnMap() ? 1 : 0;
}

int Distance(const CIntPoint& p, const CIntPoint& q) {
    const int64_t dx = static_cast<int64_t>(q.x) - p.x;
    const int64_t dy = static_cast<int64_t>(q.y) - p.y;
    const int64_t sq = dx * dx + dy * dy;
    return sqr(sq > INT_MAX ? INT_MAX : static_cast<int>(sq));
}

int TravelDays(const CIntPoint& p, const CIntPoint& q) {
    return (Distance(p, q) + 29) / 30;
}

int RoundUpToTenDays(int days) {
    return max(10, ((days + 9) / 10) * 10);
}

int TravelDaysRounded(const CIntPoint& p, const CIntPoint& q) {
    return RoundUpToTenDays(TravelDays(p, q));
}

int MarchDays(const CIntPoint& p, const CIntPoint& q, int speed) {
    const int s = max(1, speed);
    const int dx = std::abs(q.x - p.x);
    const int dy = std::abs(q.y - p.y);
    // Averages the straight distance and the way along both axes, then divides by the speed,
    // rounding up. With dx 3, dy 4 and a Distance of 5 that is 12 / 2 = 6, and at speed 4 (6 + 3)
    // / 4 = 2 days.
    return ((dx + Distance(p, q) + dy) / 2 + s - 1) / s;
}

int MarchDaysBetween(const CMapObjectData* a, const CMapObjectData* b, int speed) {
    if (a == nullptr || b == nullptr) {
        return 0;
    }
    return MarchDays(a->CenterPoint(), b->CenterPoint(), speed);
}

int RouteDaysOfSquares(const CKeldDataList& squares, int landSpeed, int waterSpeed) {
    int land = 0;
    int water = 0;
    for (CGameData* record : squares) {
        const CSquareData* square = dynamic_cast<const CSquareData*>(record);
        if (square == nullptr) {
            continue;
        }
        if (square->IsWater()) {
            ++water;
        } else {
            ++land;
        }
    }
    // A speed of 0 would divide by zero; it counts as the slowest speed.
    const int ls = max(1, landSpeed);
    const int ws = max(1, waterSpeed);
    // Land and water round up separately: three land squares and one water square at speed 4 need
    // 8 + 3 = 11 days, not 10.
    return (ls + 10 * land - 1) / ls + (ws + 10 * water - 1) / ws;
}
