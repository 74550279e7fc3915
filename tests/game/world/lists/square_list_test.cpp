// The square list's shapes and selections over small maps in memory.

#include "game/world/lists/square_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

// A null entry becomes -1, so it shows up as a mismatch in the comparison instead of crashing the
// test.
std::vector<int> Indexes(const CKeldDataList& list) {
    std::vector<int> out;
    for (const CGameData* record : list) {
        out.push_back(record != nullptr ? record->GetIndex() : -1);
    }
    return out;
}

TEST(SquareListTest, ShapesAroundASquare) {
    SmallWorld world(10, 10);
    const CSquareData* centre = world.Square(5, 5);
    struct Case {
        int shape;
        std::vector<int> squares;
    };
    // The map is 10 wide, so a square's index is 10 * y + x and (5, 5) is 55. The centre comes
    // first, then its neighbours in a fixed order that the comparison also checks. Shape 4 is the
    // block of nine plus three squares two rows above and below; shape 5 does the same with
    // columns, which makes 15 each.
    const std::vector<Case> cases = {
        {10, {55, 45, 65}},
        {11, {55, 56, 54}},
        {12, {55, 45, 65}},
        {13, {55, 56, 54}},
        {6, {55, 56, 54, 45, 65, 46, 66, 64, 44}},
        {16, {55, 56, 54, 45, 65, 46, 66, 64, 44}},
        {4, {55, 56, 54, 45, 65, 46, 66, 64, 44, 34, 35, 36, 76, 75, 74}},
        {5, {55, 56, 54, 45, 65, 46, 66, 64, 44, 47, 57, 67, 63, 53, 43}},
    };
    CSquareList list;
    for (const Case& c : cases) {
        EXPECT_EQ(list.AddShapeAround(c.shape, centre, false), static_cast<int>(c.squares.size()))
            << c.shape;
        EXPECT_EQ(Indexes(list), c.squares) << c.shape;
    }
    // The list still holds the 15 squares of shape 5. Appending adds 3 more, although they are in
    // it already: duplicates are kept.
    EXPECT_EQ(list.AddShapeAround(10, centre, true), 18);
}

TEST(SquareListTest, ShapesAtTheMapsEdgeLeaveOutPointsOffTheMap) {
    SmallWorld world(10, 10);
    CSquareList list;
    // At the left edge (0, 5) a point at x = -1 would be the last square of
    // the row above.
    EXPECT_EQ(list.AddShapeAround(6, world.Square(0, 5), false), 6);
    EXPECT_EQ(Indexes(list), (std::vector<int>{50, 51, 40, 60, 41, 61}));
    // Square (9, 0) has index 9, and one step right would be 10, the first square of the next row.
    // It is dropped, which leaves 9 and 8.
    EXPECT_EQ(list.AddShapeAround(11, world.Square(9, 0), false), 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{9, 8}));
}

TEST(SquareListTest, ComplementIsInIndexOrderAndSortsTheGivenList) {
    SmallWorld world(3, 3);
    CSquareList given;
    // Given out of order, so that the sorting of the caller's own list, checked below, can be
    // seen. Whoever needs the old order must copy it first.
    for (int i : {5, 1, 7}) {
        given.AddTail(GetSquareData(i));
    }
    CSquareList rest;
    EXPECT_EQ(rest.SelectComplementOf(given), 6);
    EXPECT_EQ(Indexes(rest), (std::vector<int>{0, 2, 3, 4, 6, 8}));
    EXPECT_EQ(Indexes(given), (std::vector<int>{1, 5, 7}));
    CSquareList none;
    // The complement of an empty list is the whole map of 9 squares, and the 6 from before are
    // replaced, not added to.
    EXPECT_EQ(rest.SelectComplementOf(none), 9);
}

TEST(SquareListTest, SquaresUnderObjectsRowByRow) {
    SmallWorld world(10, 10);
    CChiikiBuildingData* fort = world.AddBuilding(60, nullptr, 7, 4, 4, 100);
    CChiikiBuildingData* tower = world.AddBuilding(61, nullptr, 8, 7, 2, 100);
    CSquareList list;
    EXPECT_EQ(list.AddSquaresOf(fort, false), 1);
    EXPECT_EQ(Indexes(list), (std::vector<int>{44}));
    CKeldDataList both;
    both.AddTail(tower);
    both.AddTail(fort);
    // The fort's square from the call before is gone. The tower at (7, 2) gives 27 and the fort at
    // (4, 4) gives 44.
    EXPECT_EQ(list.AddSquaresOfAll(both, false), 2);
    EXPECT_EQ(Indexes(list), (std::vector<int>{27, 44}));
}

TEST(SquareListTest, SiteFlagsOnlyBarTheSquaresOfVacantSites) {
    SmallWorld world(10, 10);
    CChiikiBuildingData* site = world.AddBuilding(60, nullptr, 7, 4, 4, 100);
    // The square names building 60 and carries one site flag, so at most one of the two predicates
    // can turn to 0.
    CSquareData* square =
        world.SetSquare(4, 4, fixtures::kGrassTerrain, 0, 60, CSquareData::kFlagEastWestSite);
    CSquareList list;
    struct Case {
        uint16_t durability;
        int flag0;
        int flag12;
    };
    // The flag alone bars nothing: at durability 100 both predicates pass. At 0 the site is
    // vacant, and the predicate for the flag the square carries fails.
    for (const Case c : {Case{100, 1, 1}, Case{0, 1, 0}}) {
        site->SetDurabilityWord(c.durability);
        EXPECT_EQ(list.TestRecord(&CSquareList::IsNotVacantSiteOfFlag0, square), c.flag0);
        EXPECT_EQ(list.TestRecord(&CSquareList::IsNotVacantSiteOfFlag12, square), c.flag12);
    }
}

}  // namespace
