// What the strategic map's overlays show, apart from the view: meshes,
// marker looks and places, preview kinds, force-border marks, the squares a
// border walk visits, areas and which objects a pick includes.

#include "map/land/mainmap_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "map/objects/map_geometry.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace {

TEST(MainmapOverlayTables, MeshesByKindAndCorners) {
    struct Case {
        int kind;
        int corners;
        int picture;
        int blend;
    };
    const Case cases[] = {
        {0, 0, 10972, 128}, {1, 0, 11004, 64}, {2, 3, 11039, 51},
        {3, 15, 11035, 56}, {4, 0, 10988, 51}, {5, 9, 11061, 51},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeshPicture(c.kind, c.corners), c.picture) << c.kind;
        EXPECT_EQ(MeshBlendLevel(c.kind), c.blend) << c.kind;
    }
    EXPECT_EQ(MeshPicture(6, 0), -1);
    EXPECT_EQ(MeshPicture(-1, 0), -1);
    EXPECT_EQ(MeshBlendLevel(6), 0);
}

TEST(MainmapOverlayTables, MarkerLooksOfUnitsAndBuildings) {
    MarkerLook look;
    ASSERT_TRUE(UnitMarkerLook(kMarkerListOwn, &look));
    EXPECT_EQ(look.picture, 1221);
    EXPECT_EQ(look.offset, CIntPoint(-28, -36));
    ASSERT_TRUE(UnitMarkerLook(kMarkerListOther, &look));
    EXPECT_EQ(look.picture, 1220);
    EXPECT_EQ(look.offset, CIntPoint(-28, -36));
    ASSERT_TRUE(UnitMarkerLook(kMarkerListOtherPlain, &look));
    EXPECT_EQ(look.picture, 1238);
    EXPECT_EQ(look.offset, CIntPoint(-16, -48));
    EXPECT_FALSE(UnitMarkerLook(kMarkerListOwnPlain, &look));

    struct Case {
        int list;
        int type;
        int picture;
        CIntPoint offset;
    };
    const Case cases[] = {
        {kMarkerListOwn, 0, 1220, {-28, -65}},      {kMarkerListOther, 16, 1220, {-26, -41}},
        {kMarkerListOtherPlain, 4, 1238, {2, -52}}, {kMarkerListOwnPlain, 5, 1252, {-33, -52}},
        {kMarkerListOwn, 12, 1220, {-25, -30}},     {kMarkerListOwnPlain, 15, 1252, {-13, -32}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(BuildingMarkerLook(c.list, c.type, &look)) << c.list << " " << c.type;
        EXPECT_EQ(look.picture, c.picture);
        EXPECT_EQ(look.offset, c.offset);
    }
    EXPECT_FALSE(BuildingMarkerLook(kMarkerListOwn, 17, &look));
    EXPECT_FALSE(BuildingMarkerLook(kMarkerListOwn, -1, &look));
    EXPECT_FALSE(BuildingMarkerLook(4, 0, &look));
}

TEST(MainmapOverlayTables, PreviewKindsAndPickRules) {
    EXPECT_EQ(PreviewBuildingKind(0), 42);
    EXPECT_EQ(PreviewBuildingKind(4), 61);
    EXPECT_EQ(PreviewBuildingKind(10), 90);
    EXPECT_EQ(PreviewBuildingKind(11), -1);
    EXPECT_EQ(PreviewBuildingKind(-1), -1);

    struct Case {
        bool unit;
        bool top;
        bool own;
        int include;
        bool picked;
    };
    const Case cases[] = {
        {false, false, false, kPickOtherBuildings, true},
        {false, false, false, kPickOwnBuildings | kPickSubordinateBuildings | kPickOtherUnits,
         false},
        {false, true, true, kPickOwnBuildings, true},
        {false, true, true, kPickSubordinateBuildings, false},
        {false, true, false, kPickSubordinateBuildings, true},
        {false, true, false, kPickOwnBuildings, false},
        {true, false, false, kPickOtherUnits, true},
        {true, false, false, kPickOtherBuildings, false},
        {true, true, true, kPickOwnUnits, true},
        {true, true, false, kPickSubordinateUnits, true},
        {true, true, false, kPickOwnUnits | kPickOwnBuildings, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickIncludes(c.unit, c.top, c.own, c.include), c.picked)
            << c.unit << c.top << c.own << " " << c.include;
    }
}

// A 10 x 10 map at ground level; squares get corner flags and border bytes
// through their scenario record.
class MainmapBorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<fixtures::SmallWorld>(10, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, 1);
            }
        }
    }

    CSquareData* Rewrite(int x, int y, int corners, int borders) {
        CSquareData* square = world_->Square(x, y);
        std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
        bytes[6] = static_cast<uint8_t>(corners);
        bytes[13] = static_cast<uint8_t>(borders);
        CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        square->LoadScenario(reader, square->GetIndex());
        return square;
    }

    std::vector<BorderMark> Marks(const CSquareData& square, bool everyEdge) {
        std::vector<BorderMark> marks;
        BorderMarksOfSquare(square, everyEdge, &marks);
        return marks;
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
};

TEST_F(MainmapBorderTest, EdgesOfTheSquaresSideOfTheDiagonalWithKindSlantAndRaise) {
    // (2, 1): x + y = 3 <= 10, the upper edges 0 and 3 only.
    const CIntPoint box = SquareToScreen(CIntPoint(2, 1));
    struct Case {
        int corners;
        int borders;
        std::vector<BorderMark> marks;
    };
    const Case cases[] = {
        // Edge 0 first kind, falling, flat: 10797 at the box + (32, 0).
        {0, 0x01, {{10797, {box.x + 32, box.y}}}},
        // Edge 0 second kind wins over the first.
        {0, 0x11, {{10803, {box.x + 32, box.y}}}},
        // Edge 3 first kind, rising, at the box.
        {0, 0x08, {{10794, {box.x, box.y}}}},
        // Lower edges are not this square's: nothing.
        {0, 0x66, {}},
        // Top raised: edge 0's upper end up (variant 1, 10 higher); edge 3's
        // upper end is the top as well.
        {1, 0x09, {{10798, {box.x + 32, box.y - 10}}, {10795, {box.x, box.y - 10}}}},
        // Right raised: edge 0's lower end (variant 2, not lifted).
        {8, 0x01, {{10799, {box.x + 32, box.y}}}},
        // Top and right raised: both ends, variant 0, lifted.
        {9, 0x01, {{10797, {box.x + 32, box.y - 10}}}},
        // Left raised, edge 3 second kind: lower end, variant 2.
        {4, 0x80, {{10802, {box.x, box.y}}}},
    };
    for (const Case& c : cases) {
        const CSquareData* square = Rewrite(2, 1, c.corners, c.borders);
        const std::vector<BorderMark> marks = Marks(*square, true);
        ASSERT_EQ(marks.size(), c.marks.size()) << c.corners << " " << c.borders;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].picture, c.marks[i].picture) << c.corners << " " << c.borders;
            EXPECT_EQ(marks[i].position, c.marks[i].position) << c.corners << " " << c.borders;
        }
    }
}

TEST_F(MainmapBorderTest, LowerSideDiagonalAndHeightLevels) {
    // (7, 8): x + y = 15 >= 10, edges 1 and 2; level 3 lifts by 20.
    world_->SetSquare(7, 8, fixtures::kGrassTerrain, 3);
    const CIntPoint box = SquareToScreen(CIntPoint(7, 8));
    const CSquareData* lower = Rewrite(7, 8, 0, 0xFF);
    std::vector<BorderMark> marks = Marks(*lower, true);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].picture, 10800);  // edge 1, second kind, rising
    EXPECT_EQ(marks[0].position, CIntPoint(box.x + 32, box.y + 16 - 20));
    EXPECT_EQ(marks[1].picture, 10803);  // edge 2, second kind, falling
    EXPECT_EQ(marks[1].position, CIntPoint(box.x, box.y + 16 - 20));
    // On the diagonal (x + y = 10) all four edges count.
    const CSquareData* middle = Rewrite(4, 6, 0, 0x0F);
    EXPECT_EQ(Marks(*middle, true).size(), 4u);
}

TEST_F(MainmapBorderTest, WithoutCity45OnlyEdgesBetweenCityRegionsCount) {
    // City 0's region is square (0, 2) and (1, 2); (0, 1) is in none.
    world_->AddBuilding(0, nullptr, 0, 1, 2, 100);
    world_->SetSquare(0, 2, fixtures::kGrassTerrain, 1, 0);
    world_->SetSquare(1, 2, fixtures::kGrassTerrain, 1, 0);
    // (0, 2): edge 0 toward (0, 1) (no region), edge 3 toward (-1, 2) (off
    // the map).
    const CSquareData* square = Rewrite(0, 2, 0, 0x09);
    std::vector<BorderMark> marks = Marks(*square, false);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].picture, 10794);  // edge 3 only
    EXPECT_EQ(Marks(*square, true).size(), 2u);
    // Neither edge counts for a square in no city's region.
    const CSquareData* outside = Rewrite(0, 1, 0, 0x09);
    EXPECT_TRUE(Marks(*outside, false).empty());
    // (1, 2) edge 3 toward (0, 2), a city region: counts.
    const CSquareData* inner = Rewrite(1, 2, 0, 0x08);
    EXPECT_EQ(Marks(*inner, false).size(), 1u);
}

TEST_F(MainmapBorderTest, RectangleWalkCoversEverySquareWhoseCentreIsInsideOnce) {
    const CIntRect rect(100, 40, 400, 250);
    std::vector<CIntPoint> squares;
    SquaresUnderRect(rect, &squares);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const CIntPoint centre = SquareXYToScreenCenter(x, y);
            const bool inside = centre.x >= rect.left && centre.x < rect.right &&
                                centre.y >= rect.top && centre.y < rect.bottom;
            const auto seen = std::count(squares.begin(), squares.end(), CIntPoint(x, y));
            if (inside) {
                EXPECT_EQ(seen, 1) << x << "," << y;
            } else {
                EXPECT_LE(seen, 1) << x << "," << y;
            }
        }
    }
    // A rectangle off the map visits nothing.
    squares.clear();
    SquaresUnderRect(CIntRect(-3000, -3000, -2000, -2000), &squares);
    EXPECT_TRUE(squares.empty());
}

TEST_F(MainmapBorderTest, AreasHoldTheirSquaresAndSkipExcludedOnes) {
    world_->SetSquare(3, 3, fixtures::kGrassTerrain, 1, 7);
    world_->SetSquare(4, 3, fixtures::kGrassTerrain, 1, 7);
    world_->SetSquare(5, 3, fixtures::kGrassTerrain, 1, 7, CSquareData::kFlagExcluded);
    world_->SetSquare(6, 3, fixtures::kGrassTerrain, 1, 249);
    const auto areas = BuildAreaSquares();
    ASSERT_EQ(areas.size(), 250u);
    ASSERT_EQ(areas[7].size(), 2u);
    EXPECT_EQ(areas[7][0], world_->Square(3, 3));
    EXPECT_EQ(areas[7][1], world_->Square(4, 3));
    ASSERT_EQ(areas[249].size(), 1u);  // beyond the first 187 buildings too
    EXPECT_EQ(AreaIndexOfSquare(world_->Square(5, 3)), kNoAreaIndex);
    EXPECT_EQ(AreaIndexOfSquare(world_->Square(0, 0)), kNoAreaIndex);
    EXPECT_EQ(AreaIndexOfSquare(nullptr), kNoAreaIndex);
    EXPECT_EQ(AreaIndexOfSquare(world_->Square(4, 3)), 7);
}

}  // namespace
