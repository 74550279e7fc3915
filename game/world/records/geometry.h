#pragma once
// Points, rectangles and the geometry of the map: the current map size,
// conversions between squares, the sub-grid (fifths of a square) and screen
// pixels, the screen and grid direction schemes, and the distance and
// travel-time formulas that movement, orders and the computer player share.

#include <algorithm>
#include <cstdint>

class CMapObjectData;
class CKeldDataList;

// Two ints, x then y: a square, a sub-grid cell, a screen position or a
// size (x the width, y the height).
struct CIntPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr CIntPoint() = default;
    constexpr CIntPoint(int32_t px, int32_t py) : x(px), y(py) {}

    CIntPoint& SetZero() {
        x = 0;
        y = 0;
        return *this;
    }
    constexpr CIntPoint Subtract(const CIntPoint& size) const {
        return CIntPoint(x - size.x, y - size.y);
    }
    // 0 <= x < map width and 0 <= y < map height.
    bool IsOnMap() const;

    friend constexpr bool operator==(const CIntPoint&, const CIntPoint&) = default;
};

// left, top, right, bottom; right and bottom exclusive.
struct CIntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CIntRect() = default;
    constexpr CIntRect(int32_t l, int32_t t, int32_t r, int32_t b)
        : left(l), top(t), right(r), bottom(b) {}

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsAllZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Width x height; 0 for an empty rectangle.
    constexpr int32_t Area() const { return IsEmpty() ? 0 : Width() * Height(); }
    // ((left + right) / 2, (top + bottom) / 2), halves truncated toward zero.
    constexpr CIntPoint CenterPoint() const {
        return CIntPoint((left + right) / 2, (top + bottom) / 2);
    }
    // Moves the rectangle onto the point without changing its size. Bits
    // 0-1 of flags: 1 left side, 2 right side, 3 centred on the point; bits
    // 2-3: 4 top, 8 bottom, 12 centred. 15 centres both ways, so that an
    // odd-sized rectangle keeps the point in its middle cell.
    void AlignToPoint(const CIntPoint& point, int flags);
    // Moves the rectangle inside the bounds, per axis: one larger than the
    // bounds takes their extent, one sticking out on one side is aligned to
    // that edge, one inside stays.
    void KeepInside(const CIntRect& bounds);
    // Grown by n on every side.
    constexpr CIntRect Inflated(int32_t n) const {
        return CIntRect(left - n, top - n, right + n, bottom + n);
    }
    // The smallest rectangle that holds both (non-empty) rectangles.
    constexpr CIntRect United(const CIntRect& other) const {
        return CIntRect(std::min(left, other.left), std::min(top, other.top),
                        std::max(right, other.right), std::max(bottom, other.bottom));
    }
    // The part inside the bounds; empty when the two do not meet.
    constexpr CIntRect ClippedTo(const CIntRect& bounds) const {
        return CIntRect(std::max(left, bounds.left), std::max(top, bounds.top),
                        std::min(right, bounds.right), std::min(bottom, bounds.bottom));
    }
    // Whether `inner` lies wholly inside (a non-empty inner rectangle).
    bool ContainsRect(const CIntRect& inner) const;
    // Whether the two rectangles share at least one cell.
    bool Intersects(const CIntRect& other) const;
    constexpr bool ContainsPoint(const CIntPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    friend constexpr bool operator==(const CIntRect&, const CIntRect&) = default;
};

// The rectangle of size (w, h) around (cx, cy): left = cx - w / 2,
// top = cy - h / 2.
CIntRect MakeRectAround(int32_t cx, int32_t cy, int32_t w, int32_t h);
CIntRect MakeRectAroundPoint(const CIntPoint& centre, const CIntPoint& size);
inline CIntPoint RectCenter(const CIntRect& rect) {
    return rect.CenterPoint();
}

// --- Map size (squares). 0 x 0 at start; ResetWorld makes it 1 x 1. -----
int SetMapSize(int width, int height);
int GetMapWidth();
int GetMapHeight();
// The map in squares: (0, 0, width, height).
CIntRect MapSquareRect();
// The map in sub-grid cells: (0, 0, 5 x width, 5 x height).
CIntRect MapCellRect();

// --- Grid conversions (in place) ----------------------------------------
// The square's centre cell (5x + 2, 5y + 2).
void SquareToSubGrid(CIntPoint& point);
// The square's top-left cell (5x, 5y).
void ScalePointBy5(CIntPoint& point);
void ScaleRectBy5(CIntRect& rect);
// The square of a sub-grid cell (x / 5, y / 5).
void SubGridToSquare(CIntPoint& point);
// The squares that a sub-grid rectangle touches.
void SubGridRectToSquares(CIntRect& rect);
// The pixel anchor of a square's centre on the isometric map.
void SquareCenterToScreen(CIntPoint& point);
void SubGridToScreen(CIntPoint& point);

// --- Directions ---------------------------------------------------------
// Screen scheme: 0 right, then clockwise on the screen; a zero vector is 1.
int DirectionOfVector(const CIntPoint& v);
int DirectionCode(const CIntPoint& from, const CIntPoint& to);
// 16-sector code of to - from: 0 toward -y, 4 toward +x, 8 toward +y, 12
// toward -x.
int SectorBetween(const CIntPoint& from, const CIntPoint& to);
// The grid-scheme direction of a sector; 8 for a code outside 0..15.
int SectorToDirection(int sector);
// Grid scheme: 0 toward -y, then clockwise (2 +x, 4 +y, 6 -x).
int DirectionBetween(const CIntPoint& from, const CIntPoint& to);
bool IsInDirectionCone(const CIntPoint& from, const CIntPoint& to, int direction, int width);
// Moves the point n steps in a grid-scheme direction; 0 (point unchanged)
// for a code outside 0..7.
int StepInDirection(CIntPoint& point, int direction, int n);
// StepInDirection, then 1 only when the result lies on the map.
int StepInDirectionOnMap(CIntPoint& point, int direction, int n);

// --- Distances and travel times -----------------------------------------
int Distance(const CIntPoint& p, const CIntPoint& q);
// 30 distance units per day; any started day counts.
int TravelDays(const CIntPoint& p, const CIntPoint& q);
// Whole turns of ten days, at least one.
int RoundUpToTenDays(int days);
int TravelDaysRounded(const CIntPoint& p, const CIntPoint& q);
int MarchDays(const CIntPoint& p, const CIntPoint& q, int speed);
int MarchDaysBetween(const CMapObjectData* a, const CMapObjectData* b, int speed);
// Days over a route held in a square list: ten per square, land squares at
// landSpeed, water squares at waterSpeed. A speed below 1 counts as 1.
int RouteDaysOfSquares(const CKeldDataList& squares, int landSpeed, int waterSpeed);
// Days along the unit route (for no force) between the squares of two
// sub-grid points, the two end squares left out.
int RouteDaysBetweenPoints(const CIntPoint& p1, const CIntPoint& p2, int landSpeed, int waterSpeed);
// Days along object1's route to object2's square, the two end squares left
// out; toward a city or building also the squares at the head of the route
// that lie wholly inside it.
int RouteDaysBetweenObjects(CMapObjectData* object1, CMapObjectData* object2, int landSpeed,
                            int waterSpeed);
// The days a unit with those mobilities needs along the unit route from
// the first object to the second one's square, the two end squares left
// out; 0 when either object is not valid.
int MarchDaysEstimate(CMapObjectData* from, CMapObjectData* to, int landMobility,
                      int waterMobility);
