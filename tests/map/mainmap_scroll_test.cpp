// Scrolling the strategic map apart from the view: its limits, the edge
// band and its cursors, the edge step and where a target off the map goes,
// and the pause after the first edge step.

#include "map/mainmap_scroll.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/square_data.h"
#include "map/map_geometry.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace {

// A flat 10 x 10 map at ground level: 640 x 320 map pixels.
class MainmapScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<fixtures::SmallWorld>(10, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, 1);
            }
        }
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
};

TEST_F(MainmapScrollTest, LimitsReachBeyondTheMapAndFollowTheCornerSquaresHeights) {
    MapScrollLimits flat = ComputeScrollLimits();
    EXPECT_EQ(flat.width, 640);
    EXPECT_EQ(flat.height, 320);
    EXPECT_EQ(flat.left, -480);
    EXPECT_EQ(flat.right, 1120);
    EXPECT_EQ(flat.top, -368);
    EXPECT_EQ(flat.bottom, 320 - 10 + 378);

    world_->SetSquare(0, 0, fixtures::kGrassTerrain, 3);
    world_->SetSquare(9, 9, fixtures::kGrassTerrain, 2);
    MapScrollLimits raised = ComputeScrollLimits();
    EXPECT_EQ(raised.top, -358 - 30);
    EXPECT_EQ(raised.bottom, 320 - 20 + 378);
    EXPECT_EQ(raised.left, flat.left);
    EXPECT_EQ(raised.right, flat.right);
}

TEST_F(MainmapScrollTest, EdgeBandGivesTheDirectionOnlyWhereTheViewMayStillMove) {
    const MapScrollLimits limits = ComputeScrollLimits();
    const CIntRect middle = ViewRectCenteredOn(CIntPoint(320, 160));
    const CIntRect atRight(limits.right - 1024, middle.top, limits.right, middle.bottom);
    const CIntRect atTop(middle.left, limits.top, middle.right, limits.top + 768);
    struct Case {
        CIntPoint client;
        CIntRect view;
        int margin;
        int direction;
    };
    const Case cases[] = {
        {{1023, 400}, middle, 32, kEdgeRight},
        {{992, 400}, middle, 32, kEdgeRight},  // 1024 - 992 = 32 is still in
        {{991, 400}, middle, 32, kEdgeNone},
        {{1000, 400}, middle, 4, kEdgeNone},  // the full-screen band
        {{1020, 400}, middle, 4, kEdgeRight},
        {{31, 400}, middle, 32, kEdgeLeft},
        {{32, 400}, middle, 32, kEdgeNone},
        {{500, 0}, middle, 32, kEdgeUp},
        {{500, 767}, middle, 32, kEdgeDown},
        {{0, 0}, middle, 32, kEdgeUpLeft},
        {{1023, 0}, middle, 32, kEdgeUpRight},
        {{1023, 767}, middle, 32, kEdgeDownRight},
        {{0, 767}, middle, 32, kEdgeDownLeft},
        {{512, 384}, middle, 32, kEdgeNone},
        {{1023, 400}, atRight, 32, kEdgeNone},
        {{1023, 0}, atRight, 32, kEdgeUp},
        {{1023, 0}, atTop, 32, kEdgeRight},
        {{500, 0}, atTop, 32, kEdgeNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeDirectionAt(c.client, c.view, limits, c.margin), c.direction)
            << c.client.x << "," << c.client.y << " margin " << c.margin << " view " << c.view.left
            << "," << c.view.top;
    }
    EXPECT_EQ(EdgeScrollMargin(true, 0), 4);
    EXPECT_EQ(EdgeScrollMargin(true, 1), 32);
    EXPECT_EQ(EdgeScrollMargin(false, 0), 32);
}

TEST_F(MainmapScrollTest, CursorIdsOfTheTwoSets) {
    EXPECT_EQ(EdgeCursorId(kEdgeUp, true), 12008);
    EXPECT_EQ(EdgeCursorId(kEdgeRight, true), 12009);
    EXPECT_EQ(EdgeCursorId(kEdgeUpLeft, true), 12015);
    EXPECT_EQ(EdgeCursorId(kEdgeUp, false), 12000);
    EXPECT_EQ(EdgeCursorId(kEdgeUpLeft, false), 12007);
    EXPECT_EQ(EdgeCursorId(kEdgeNone, true), 0);
    EXPECT_EQ(EdgeCursorId(8, false), 0);
}

TEST_F(MainmapScrollTest, EdgeStepMovesTheCentre160OnEachAxisThatMayMove) {
    const MapScrollLimits limits = ComputeScrollLimits();
    // Centred on the map's middle square: every step stays on the map.
    const CIntPoint centre = SquareXYToScreenCenter(5, 5);
    const CIntRect view = ViewRectCenteredOn(CIntPoint(centre.x, centre.y));
    struct Case {
        int direction;
        CIntPoint step;
    };
    const Case cases[] = {
        {kEdgeRight, {160, 0}},
        {kEdgeLeft, {-160, 0}},
        {kEdgeUp, {0, -160}},
        {kEdgeDown, {0, 160}},
    };
    for (const Case& c : cases) {
        CIntPoint target;
        ASSERT_TRUE(EdgeScrollTarget(c.direction, view, limits, &target)) << c.direction;
        const CIntPoint expected(centre.x + c.step.x, centre.y + c.step.y);
        if (PickSquare(expected).IsOnMap()) {
            EXPECT_EQ(target, expected) << c.direction;
        }
        EXPECT_TRUE(PickSquare(target).IsOnMap()) << c.direction;
    }
    // At the right limit a right step is impossible; up-right steps only up.
    const CIntRect atRight(limits.right - 1024, view.top, limits.right, view.bottom);
    CIntPoint target(-7, -7);
    EXPECT_FALSE(EdgeScrollTarget(kEdgeRight, atRight, limits, &target));
    EXPECT_EQ(target, CIntPoint(-7, -7));
    const CIntRect cornered(limits.right - 1024, limits.top, limits.right, limits.top + 768);
    EXPECT_FALSE(EdgeScrollTarget(kEdgeUpRight, cornered, limits, &target));
    EXPECT_FALSE(EdgeScrollTarget(kEdgeNone, view, limits, &target));
}

TEST_F(MainmapScrollTest, TargetOffOneSideSlidesBackOntoThatSide) {
    const MapScrollLimits limits = ComputeScrollLimits();
    // Centred on square (5, 0) on the upper-right side; a step up leaves the
    // map past that side only.
    const CIntPoint centre = SquareXYToScreenCenter(5, 0);
    const CIntRect view = ViewRectCenteredOn(centre);
    CIntPoint target;
    ASSERT_TRUE(EdgeScrollTarget(kEdgeUp, view, limits, &target));
    const CIntPoint square = PickSquare(target);
    EXPECT_TRUE(square.IsOnMap());
    EXPECT_EQ(square.y, 0);
    EXPECT_LT(target.x, centre.x);
    EXPECT_LT(target.y, centre.y + 1);
}

// The pointer rests at an edge of the view while the map stands at one of
// its corners: the steps toward that edge come to an end (and with them
// the scrolling), every one of them carrying the view that way, rather
// than hopping back and forth between two places for good.
TEST_F(MainmapScrollTest, EdgeStepsOutOfACornerComeToAnEnd) {
    const MapScrollLimits limits = ComputeScrollLimits();
    struct Case {
        CIntPoint corner;
        int direction;
        CIntPoint way;
    };
    const Case cases[] = {
        {{9, 9}, kEdgeDownLeft, {-1, 1}}, {{9, 9}, kEdgeDown, {0, 1}},
        {{9, 9}, kEdgeDownRight, {1, 1}}, {{0, 9}, kEdgeLeft, {-1, 0}},
        {{0, 9}, kEdgeUpLeft, {-1, -1}},  {{0, 9}, kEdgeDownLeft, {-1, 1}},
        {{9, 0}, kEdgeRight, {1, 0}},     {{9, 0}, kEdgeDownRight, {1, 1}},
        {{0, 0}, kEdgeUp, {0, -1}},       {{0, 0}, kEdgeUpLeft, {-1, -1}},
    };
    for (const Case& c : cases) {
        CIntPoint centre = SquareToScreenCenter(c.corner);
        int steps = 0;
        CIntPoint target;
        while (EdgeScrollTarget(c.direction, ViewRectCenteredOn(centre), limits, &target)) {
            const CIntPoint next = ScrollPointOnMap(target);
            EXPECT_GE((next.x - centre.x) * c.way.x + (next.y - centre.y) * c.way.y, 0)
                << "direction " << c.direction << " from (" << centre.x << ", " << centre.y
                << ") to (" << next.x << ", " << next.y << ")";
            centre = next;
            if (++steps > 20) {
                break;
            }
        }
        EXPECT_LE(steps, 20) << "direction " << c.direction << " from corner " << c.corner.x << ", "
                             << c.corner.y << " never ends";
    }
}

TEST_F(MainmapScrollTest, FarPointsCentreOnTheNearestEdgeSquare) {
    struct Case {
        CIntPoint point;
        CIntPoint square;
    };
    const Case cases[] = {
        {{-5000, 160}, {0, 9}},  // far left: the left corner
        {{5000, 160}, {9, 0}},   // far right: the right corner
        {{320, -5000}, {0, 0}},  // far up: the top corner
        {{320, 5000}, {9, 9}},   // far down: the bottom corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollPointOnMap(c.point), SquareToScreenCenter(c.square))
            << c.point.x << "," << c.point.y;
    }
    // A point on the map stays as it is.
    EXPECT_EQ(ScrollPointOnMap(CIntPoint(320, 100)), CIntPoint(320, 100));
    // A raised edge square is centred on its lifted centre.
    world_->SetSquare(0, 9, fixtures::kGrassTerrain, 3);
    const CIntPoint left = SquareToScreenCenter(CIntPoint(0, 9));
    EXPECT_EQ(ScrollPointOnMap(CIntPoint(-5000, 160)), CIntPoint(left.x, left.y - 20));
    EXPECT_EQ(ViewRectCenteredOn(CIntPoint(100, 50)), CIntRect(-412, -334, 612, 434));
}

TEST(EdgeScrollPacing, FirstStepIsFollowedBy300MsPause) {
    struct Case {
        int count;
        std::uint32_t first;
        std::uint32_t now;
        bool due;
    };
    const Case cases[] = {
        {0, 0, 0, true},
        {1, 1000, 1100, false},
        {1, 1000, 1300, false},
        {1, 1000, 1301, true},
        {2, 1000, 1001, true},
        {1, 0xFFFFFF00u, 0x2Bu, false},  // 299 ms across the clock's wrap
        {1, 0xFFFFFF00u, 0x2Du, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsEdgeStepDue(c.count, c.first, c.now), c.due)
            << c.count << " " << c.first << " " << c.now;
    }
}

}  // namespace
