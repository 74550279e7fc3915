/*
 * Pins down the map geometry helpers with small literal points and rectangles whose exact results
 * are spelled out. Three scales meet here: map squares, sub-grid cells at five to a square side,
 * and screen pixels. The conversions between them run first, then rectangle alignment and
 * clipping, then steps, directions and travel times. The map size is global state, so the tests
 * that set it run under a fixture that puts the old size back.
 */
#include "game/world/records/geometry.h"

#include <gtest/gtest.h>

namespace {

// A test that takes this fixture may call SetMapSize freely. The size found at its start is
// restored at its end, so tests that run later in the same process don't inherit a 10 by 5 map.
class MapSizeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        oldW_ = GetMapWidth();
        oldH_ = GetMapHeight();
    }
    // The restore belongs in TearDown because googletest runs it even when an assertion has ended
    // the test body early.
    void TearDown() override { SetMapSize(oldW_, oldH_); }

private:
    int oldW_ = 0;
    int oldH_ = 0;
};

// Cells to squares divides by 5 and drops the remainder, so (14, 9) gives (2, 1). The way back
// lands on the middle cell of the square, 2 * 5 + 2 = 12 and 1 * 5 + 2 = 7, so a round trip
// doesn't return the starting cell.
TEST(Geometry, GridConversions) {
    CIntPoint p(14, 9);
    SubGridToSquare(p);
    EXPECT_EQ(p, CIntPoint(2, 1));
    SquareToSubGrid(p);
    EXPECT_EQ(p, CIntPoint(12, 7));
    CIntPoint q(2, 1);
    // Plain scaling adds no centre offset: it yields the square's first cell, where
    // SquareToSubGrid yields its middle one.
    ScalePointBy5(q);
    EXPECT_EQ(q, CIntPoint(10, 5));

    // Right and bottom edges are exclusive and round up, while left and top round down, so a
    // partly covered square counts as covered. A right edge of 15 gives 3, but 16 gives 4.
    struct Case {
        CIntRect in;
        CIntRect out;
    } cases[] = {
        {{10, 10, 11, 11}, {2, 2, 3, 3}},
        {{10, 5, 15, 10}, {2, 1, 3, 2}},
        {{10, 5, 16, 10}, {2, 1, 4, 2}},
    };
    for (const Case& c : cases) {
        CIntRect r = c.in;
        SubGridRectToSquares(r);
        EXPECT_EQ(r, c.out);
    }
    CIntRect r(1, 2, 3, 4);
    ScaleRectBy5(r);
    EXPECT_EQ(r, CIntRect(5, 10, 15, 20));
}

// Flags 1 | 4 put left and top on the point, 2 | 8 put right and bottom there, and 15 centres.
// Centring subtracts half the size, rounded down: for width 5 at x = 12, left is 12 - 2 = 10 and
// right is 15.
TEST(Geometry, AlignToPoint) {
    struct Case {
        CIntRect in;
        CIntPoint point;
        int flags;
        CIntRect out;
    } cases[] = {
        {{0, 0, 5, 5}, {12, 7}, 15, {10, 5, 15, 10}},     // odd size keeps the point inside
        {{0, 0, 4, 4}, {12, 7}, 15, {10, 5, 14, 9}},      // even size straddles it
        {{3, 3, 7, 9}, {12, 7}, 1 | 4, {12, 7, 16, 13}},  // left and top onto the point
        {{3, 3, 7, 9}, {12, 7}, 2 | 8, {8, 1, 12, 7}},    // right and bottom onto the point
        {{3, 3, 7, 8}, {12, 7}, 2 | 8, {8, 3, 12, 8}},    // odd height: bottom on point + 1
        {{3, 3, 7, 9}, {12, 7}, 0, {3, 3, 7, 9}},         // no flags: unchanged
        {{-10, -10, -5, -5}, {-3, -3}, 15, {-5, -5, 0, 0}},
    };
    for (const Case& c : cases) {
        CIntRect r = c.in;
        r.AlignToPoint(c.point, c.flags);
        EXPECT_EQ(r, c.out) << c.flags;
        // Alignment may only move the rectangle, so its size has to survive each combination of
        // flags.
        EXPECT_EQ(r.Width(), c.in.Width());
        EXPECT_EQ(r.Height(), c.in.Height());
    }
}

// The arguments are the centre and then the size. Half of 3 is 1, so height 3 around y = 7 spans 6
// to 9.
TEST(Geometry, RectAround) {
    EXPECT_EQ(MakeRectAround(12, 7, 5, 5), CIntRect(10, 5, 15, 10));
    EXPECT_EQ(MakeRectAroundPoint({12, 7}, {4, 3}), CIntRect(10, 6, 14, 9));
    EXPECT_EQ(RectCenter(CIntRect(-3, -3, 0, 0)), CIntPoint(-1, -1));  // toward zero
}

TEST_F(MapSizeFixture, AreaUnionAndClipping) {
    // Area: an empty or inverted rectangle covers nothing.
    EXPECT_EQ(CIntRect(2, 3, 6, 5).Area(), 8);
    // Multiplying the sides blindly would give -4 * 2 = -8 here, so an inverted side has to be
    // caught before the product is used.
    EXPECT_EQ(CIntRect(6, 3, 2, 5).Area(), 0);
    EXPECT_EQ(CIntRect(2, 5, 6, 3).Area(), 0);
    // The union is the bounding box, so it also takes in row 4, which neither rectangle covers.
    EXPECT_EQ(CIntRect(2, 3, 6, 4).United(CIntRect(-1, 5, 3, 9)), CIntRect(-1, 3, 6, 9));
    SetMapSize(30, 20);
    EXPECT_EQ(MapSquareRect(), CIntRect(0, 0, 30, 20));
    EXPECT_EQ(MapCellRect(), CIntRect(0, 0, 150, 100));
    struct Case {
        CIntRect rect;
        CIntRect clipped;
    };
    const Case cases[] = {
        {{-3, -2, 5, 4}, {0, 0, 5, 4}},        // over the top-left corner
        {{25, 15, 40, 30}, {25, 15, 30, 20}},  // over the bottom-right corner
        {{4, 4, 8, 8}, {4, 4, 8, 8}},          // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.ClippedTo(MapSquareRect()), c.clipped);
    }
    // Wholly off the map: nothing is left.
    EXPECT_TRUE(CIntRect(-9, 2, -1, 6).ClippedTo(MapSquareRect()).IsEmpty());
    // Plain clipping would leave left at 0 and right at -1, which is a width of -1. The area must
    // still come out as 0, not as -4.
    EXPECT_EQ(CIntRect(-9, 2, -1, 6).ClippedTo(MapSquareRect()).Area(), 0);
}

TEST_F(MapSizeFixture, ScreenConversions) {
    // The size is set before converting, so the expected pixel doesn't depend on whatever map was
    // current.
    SetMapSize(100, 80);
    CIntPoint p(0, 0);
    SquareCenterToScreen(p);
    EXPECT_EQ(p, CIntPoint(3200, 16));
    // Going straight from square to screen must match going through the square's middle cell; (3,
    // 7) passes through cell (17, 37). The last two squares lie on the final column and the final
    // row of the 100 by 80 map.
    for (CIntPoint sq : {CIntPoint(0, 0), CIntPoint(3, 7), CIntPoint(99, 0), CIntPoint(5, 79)}) {
        CIntPoint a = sq;
        SquareCenterToScreen(a);
        CIntPoint b = sq;
        SquareToSubGrid(b);
        SubGridToScreen(b);
        EXPECT_EQ(a, b) << sq.x << "," << sq.y;
    }
}

TEST_F(MapSizeFixture, OnMapAndSteps) {
    EXPECT_EQ(SetMapSize(10, 5), 10);
    EXPECT_TRUE(CIntPoint(9, 4).IsOnMap());
    EXPECT_FALSE(CIntPoint(10, 4).IsOnMap());
    EXPECT_FALSE(CIntPoint(0, -1).IsOnMap());

    // Directions run clockwise from 0 at -y, with y growing downwards. A diagonal step moves the
    // full distance on both axes.
    const CIntPoint steps[8] = {{0, -2}, {2, -2}, {2, 0},  {2, 2},
                                {0, 2},  {-2, 2}, {-2, 0}, {-2, -2}};
    for (int d = 0; d < 8; ++d) {
        CIntPoint p(5, 2);
        EXPECT_EQ(StepInDirection(p, d, 2), 1);
        EXPECT_EQ(p, CIntPoint(5 + steps[d].x, 2 + steps[d].y)) << d;
        // The step goes the way DirectionBetween names.
        EXPECT_EQ(DirectionBetween(CIntPoint(5, 2), p), d);
    }
    // A direction outside 0 to 7 returns 0 and leaves the point where it was.
    for (int bad : {8, -1}) {
        CIntPoint p(5, 2);
        EXPECT_EQ(StepInDirection(p, bad, 1), 0);
        EXPECT_EQ(p, CIntPoint(5, 2));
    }
    CIntPoint edge(9, 0);
    // From x = 9 a step along +x reaches 10, which equals the width and is already off the map.
    // From 8 it reaches 9, the last column.
    EXPECT_EQ(StepInDirectionOnMap(edge, 2, 1), 0);
    CIntPoint inside(8, 0);
    EXPECT_EQ(StepInDirectionOnMap(inside, 2, 1), 1);
}

// Sixteen sectors run clockwise from 0 at -y, with +x at 4, +y at 8 and -x at 12. A zero offset
// counts as sector 0. The borders aren't mirror images: (-1, 3) still belongs to 8, while (-1, -3)
// is already 15 and not 0.
TEST(Geometry, SectorBorders) {
    struct Case {
        CIntPoint to;
        int sector;
    } cases[] = {
        {{0, 0}, 0},    {{0, -5}, 0},   {{1, -5}, 0},   {{1, -2}, 1},   {{2, -2}, 2},
        {{4, -2}, 3},   {{5, 0}, 4},    {{3, 1}, 4},    {{2, 1}, 5},    {{2, 2}, 6},
        {{1, 2}, 7},    {{0, 5}, 8},    {{-1, 2}, 9},   {{-1, 3}, 8},   {{-2, 2}, 10},
        {{-4, 2}, 11},  {{-5, 0}, 12},  {{-3, -1}, 12}, {{-2, -1}, 13}, {{-2, -2}, 14},
        {{-1, -2}, 15}, {{-1, -3}, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectorBetween(CIntPoint(0, 0), c.to), c.sector) << c.to.x << "," << c.to.y;
    }
    // Sector 4 maps to direction 2 and sector 5 to direction 3, so these two offsets sit on either
    // side of a direction border.
    EXPECT_EQ(DirectionBetween({0, 0}, {3, 1}), 2);
    EXPECT_EQ(DirectionBetween({0, 0}, {2, 1}), 3);
    // An odd sector joins the direction after it, and sector 15 wraps round to direction 0.
    const int directions[16] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 0};
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(SectorToDirection(s), directions[s]) << s;
    }
    // The result 8 lies just past the valid directions 0 to 7 and marks a sector that is out of
    // range.
    EXPECT_EQ(SectorToDirection(16), 8);
    EXPECT_EQ(SectorToDirection(-1), 8);
}

TEST(Geometry, DirectionCone) {
    EXPECT_TRUE(IsInDirectionCone({0, 0}, {0, 0}, 0, 8));
    // Widths 0 and 9 are refused even though the target is dead ahead in sector 0.
    EXPECT_FALSE(IsInDirectionCone({0, 0}, {0, -5}, 0, 0));
    EXPECT_FALSE(IsInDirectionCone({0, 0}, {0, -5}, 0, 9));
    // Facing +x (direction 2, sector 4): a width of 1 takes sectors 3..5.
    EXPECT_TRUE(IsInDirectionCone({0, 0}, {4, -2}, 2, 1));
    EXPECT_TRUE(IsInDirectionCone({0, 0}, {2, 1}, 2, 1));
    // (2, 1) is sector 5, the last one inside this cone, and (2, 2) is sector 6, the first one
    // outside.
    EXPECT_FALSE(IsInDirectionCone({0, 0}, {2, 2}, 2, 1));
    // Facing -y: the cone wraps across sector 0.
    EXPECT_TRUE(IsInDirectionCone({0, 0}, {-1, -2}, 0, 1));
    // Width 1 about sector 0 takes 15, 0 and 1, and this offset falls in 14.
    EXPECT_FALSE(IsInDirectionCone({0, 0}, {-2, -2}, 0, 1));
}

// These codes are a separate numbering and can't be mixed with DirectionBetween: +x is 1 here but
// 2 there. A zero vector shares code 1 with +x.
TEST(Geometry, ScreenDirections) {
    struct Case {
        CIntPoint v;
        int code;
    } cases[] = {
        {{1, -1}, 0}, {{1, 0}, 1},   {{1, 1}, 2},  {{0, 1}, 3}, {{-1, 1}, 4},
        {{-1, 0}, 5}, {{-1, -1}, 6}, {{0, -1}, 7}, {{0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionOfVector(c.v), c.code) << c.v.x << "," << c.v.y;
        EXPECT_EQ(DirectionCode(CIntPoint(3, 3), CIntPoint(3 + c.v.x, 3 + c.v.y)), c.code);
    }
}

// Travel covers 30 units a day and a started day counts in full, so 31 units take 2 days. The
// rounded form then goes up to a multiple of ten, with 10 as the least: 301 units take 11 days and
// become 20.
TEST(Geometry, DistancesAndDays) {
    EXPECT_EQ(Distance({0, 0}, {3, 4}), 5);
    struct Case {
        int distance;
        int days;
        int rounded;
    } cases[] = {{0, 0, 10}, {1, 1, 10}, {30, 1, 10}, {31, 2, 10}, {301, 11, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(TravelDays({0, 0}, {c.distance, 0}), c.days) << c.distance;
        EXPECT_EQ(TravelDaysRounded({0, 0}, {0, c.distance}), c.rounded) << c.distance;
    }
    EXPECT_EQ(RoundUpToTenDays(-5), 10);
    EXPECT_EQ(RoundUpToTenDays(21), 30);
    // (3 + 5 + 4) / 2 = 6 units.
    EXPECT_EQ(MarchDays({0, 0}, {3, 4}, 1), 6);
    // A speed of 0 or below counts as 1. At speed 4 the 6 units take 1.5 days, which rounds up to
    // 2.
    EXPECT_EQ(MarchDays({0, 0}, {3, 4}, 0), 6);
    EXPECT_EQ(MarchDays({0, 0}, {3, 4}, -3), 6);
    EXPECT_EQ(MarchDays({0, 0}, {3, 4}, 4), 2);
    EXPECT_EQ(MarchDaysBetween(nullptr, nullptr, 1), 0);
}

}  // namespace
