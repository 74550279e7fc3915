// Unit routes over the whole map and a unit's move of one day: what each
// square costs a unit, how far it moves, where it stops, and the route
// questions of units, buildings and squares.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/square_list.h"
#include "game/world/reach/unit_block_mapping.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::FormationValues;
using fixtures::SmallWorld;

constexpr uint16_t kClosedSides = CSquareData::kFlagSides;
using fixtures::kCityType;
using fixtures::kFortressType;
constexpr int kObstacleType = 10;

class UnitRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        blue = world.AddForce(0, world.AddPerson(0, kStatusRuler, 70));
        red = world.AddForce(1, world.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue, red, 10);
    }

    CUnitData* AddUnit(int i, CForceData* force, int x, int y) {
        return world.AddUnit(i, force, world.AddPerson(10 + i, kStatusOfficer, 60), 5000, x, y);
    }
    // The step a searched map gives square (x, y).
    int Step(const CGameDataMapping& map, int x, int y) const {
        return map.GetNode(y * world_width + x)->step;
    }

    int world_width = 30;
    SmallWorld world{30, 30};
    CForceData* blue = nullptr;
    CForceData* red = nullptr;
};

TEST_F(UnitRouteTest, SquaresNearTheStraightLineAreCheaper) {
    CKeldDataList route;
    CUnitSquareMapping map(world.Square(5, 10), world.Square(20, 10));
    EXPECT_EQ(map.GetResultList(route), 16);
    EXPECT_EQ(route.GetTail(), world.Square(20, 10));
    struct Case {
        int off;
        int step;
    };
    for (const Case c :
         {Case{0, 5}, Case{1, 6}, Case{2, 7}, Case{3, 8}, Case{4, 9}, Case{5, 10}, Case{8, 10}}) {
        EXPECT_EQ(Step(map, 12, 10 - c.off), c.step) << c.off;
        EXPECT_EQ(Step(map, 12, 10 + c.off), c.step) << c.off;
    }
    // Beyond the band's rectangle the line gives nothing.
    EXPECT_EQ(Step(map, 26, 10), 10);
}

TEST_F(UnitRouteTest, EqualCostsFollowTheLineAndTheFirstCandidateComesLast) {
    CKeldDataList route;
    CUnitSquareMapping map(world.Square(2, 2), world.Square(8, 8));
    ASSERT_EQ(map.GetResultList(route), 13);
    // Right and down cost the same and lie equally near the line: the
    // first candidate (right) counts as far away, so down wins.
    EXPECT_EQ(route.GetAtIndex(1), world.Square(2, 3));
    for (const CGameData* record : route) {
        const CIntPoint p = static_cast<const CSquareData*>(record)->GetPoint();
        EXPECT_LE(std::abs(p.x - p.y), 1) << p.x << "," << p.y;
    }
}

TEST_F(UnitRouteTest, StartOnTheGoalMeasuresFromThatSquare) {
    CKeldDataList route;
    CUnitSquareMapping map(world.Square(10, 10), world.Square(10, 10));
    EXPECT_EQ(map.GetResultList(route), 1);
    struct Case {
        int dx;
        int dy;
        int step;
    };
    for (const Case c : {Case{0, 1, 6}, Case{1, 1, 7}, Case{0, 2, 7}, Case{3, 3, 10}, Case{0, 4, 9},
                         Case{0, 5, 10}}) {
        EXPECT_EQ(Step(map, 10 + c.dx, 10 + c.dy), c.step) << c.dx << "," << c.dy;
    }
}

TEST_F(UnitRouteTest, UnitsAndHostileBuildingsMakeSquaresDearer) {
    CUnitData* mover = AddUnit(0, blue, 2, 2);
    AddUnit(1, red, 10, 10);
    AddUnit(2, blue, 12, 12);
    world.AddBuilding(3, red, kCityType, 15, 15, 100);
    world.AddBuilding(60, nullptr, kObstacleType, 18, 18, 100);
    world.AddBuilding(4, blue, kCityType, 22, 22, 100);
    world.AddBuilding(5, nullptr, kCityType, 25, 15, 100);
    world.SetSquare(20, 20, fixtures::kWaterTerrain, 0);
    struct Case {
        int x;
        int y;
        int forForce;
        int forNone;
    };
    const Case cases[] = {
        {10, 10, 50, 50},  // an enemy unit
        {12, 12, 15, 50},  // a friendly one; every unit is foreign without a force
        {15, 15, 60, 10},  // an enemy city
        {18, 18, 60, 60},  // an obstacle, whoever asks
        {22, 22, 10, 10},  // an own city
        {25, 15, 60, 10},  // a city that nobody holds stands in a force's way
        {20, 20, 12, 12},  // water
        {25, 25, 10, 10},
    };
    CKeldDataList route;
    // The goal lies straight below the start: the line stays far from the
    // squares asked about.
    CUnitSquareMapping forForce(mover, world.Square(2, 5));
    forForce.GetResultList(route);
    CUnitSquareMapping forNone(world.Square(2, 2), world.Square(2, 5));
    forNone.GetResultList(route);
    for (const Case& c : cases) {
        EXPECT_EQ(Step(forForce, c.x, c.y), c.forForce) << c.x;
        EXPECT_EQ(Step(forNone, c.x, c.y), c.forNone) << c.x;
    }
}

TEST_F(UnitRouteTest, RoutesGoAroundEnemiesWhenTheDetourIsCheaper) {
    CUnitData* mover = AddUnit(0, blue, 2, 10);
    CUnitData* enemy = AddUnit(1, red, 6, 10);
    CKeldDataList route;
    EXPECT_GT(mover->SquareRouteTo(route, world.Square(10, 10)), 9);
    EXPECT_EQ(route.GetHead(), world.Square(2, 10));
    EXPECT_EQ(route.GetTail(), world.Square(10, 10));
    EXPECT_EQ(route.Contains(enemy->GetSquare()), 0);
    // A friend is passed straight through.
    enemy->Clear();
    CUnitData* friendUnit = AddUnit(2, blue, 6, 10);
    EXPECT_EQ(mover->SquareRouteTo(route, world.Square(10, 10)), 9);
    EXPECT_EQ(route.Contains(friendUnit->GetSquare()), 1);
}

TEST_F(UnitRouteTest, RouteCodesCountSquaresAndFineDistance) {
    CUnitData* mover = AddUnit(0, blue, 5, 5);
    CSquareData* goal = world.Square(9, 5);
    EXPECT_EQ(mover->RouteCodeTo(goal), (5 << 12) | 20);
    mover->StoreRouteCodeTo(goal);
    EXPECT_EQ(mover->GetLinkWord(), (5 << 12) | 20);
    CChiikiBuildingData* city = world.AddBuilding(3, blue, kCityType, 5, 8, 100);
    EXPECT_EQ(city->RouteCodeTo(world.Square(5, 12)), (5 << 12) | 20);
    // No target: neither a route nor a distance.
    EXPECT_EQ(mover->RouteCodeTo(nullptr), 0);
}

TEST_F(UnitRouteTest, AUnitThatIsNotPlacedHasNoRoute) {
    CUnitData* unit = GetUnitData(3);
    unit->Clear();
    unit->SetIndex(3);
    unit->SetState(kUnitNormal);
    ASSERT_TRUE(IsValidData(unit));
    ASSERT_TRUE(unit->GetRect().IsAllZero());
    ASSERT_EQ(unit->GetSquare(), nullptr);
    CKeldDataList route;
    EXPECT_EQ(unit->SquareRouteTo(route, world.Square(3, 0)), 0);
    EXPECT_TRUE(route.IsEmpty());
    // No squares of route and no square to measure from: not a -1 that
    // would fill the whole code.
    EXPECT_EQ(unit->RouteCodeTo(world.Square(3, 0)), 0);
    unit->StoreRouteCodeTo(world.Square(3, 0));
    EXPECT_EQ(unit->GetLinkWord(), 0);

    // A unit reaching onto the map from the left with its centre off it has
    // no centre square either, not the square at the far edge that the
    // centre's number would name.
    CUnitData* offside = AddUnit(4, blue, 0, 5);
    offside->SetRect(CIntRect(-12, 25, 2, 29));
    EXPECT_EQ(offside->SquareRouteTo(route, world.Square(3, 5)), 0);

    // Handed a route, its day's move goes nowhere.
    route.RemoveAll();
    for (int x = 0; x < 3; ++x) {
        route.AddTail(world.Square(x, 0));
    }
    CUnitBlockMapping map(unit, route);
    CIntRect out(1, 2, 3, 4);
    EXPECT_EQ(map.MoveStep(out), nullptr);
    EXPECT_EQ(out, unit->GetRect());
}

TEST_F(UnitRouteTest, AKeyAboveSixteenBitsStillNamesItsSquare) {
    SmallWorld big(200, 200);
    CKeldDataList route;
    CUnitSquareMapping map(big.Square(0, 199), big.Square(10, 199));
    ASSERT_EQ(map.GetResultList(route), 11);
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(route.GetAtIndex(x), big.Square(x, 199)) << x;
    }
}

TEST_F(UnitRouteTest, ANewWorldNeverReusesTheOldTerrain) {
    CKeldDataList route;
    CUnitSquareMapping first(world.Square(2, 10), world.Square(10, 10));
    EXPECT_EQ(first.GetResultList(route), 9);
    // The same size again, now with a wall across row 10.
    SmallWorld next(30, 30);
    for (int y = 5; y <= 15; ++y) {
        next.SetSquare(6, y, fixtures::kGrassTerrain, 0, -1, kClosedSides);
    }
    CUnitSquareMapping second(next.Square(2, 10), next.Square(10, 10));
    second.GetResultList(route);
    EXPECT_EQ(route.Contains(next.Square(6, 10)), 0);
    EXPECT_EQ(route.GetTail(), next.Square(10, 10));
    // A map resized without a reset does not take the old cache either.
    SetMapSize(40, 30);
    for (int x = 30; x < 40; ++x) {
        next.SetSquare(x, 0, fixtures::kGrassTerrain, 0);
    }
    CUnitSquareMapping wider(GetSquareAtXY(30, 0), GetSquareAtXY(39, 0));
    EXPECT_EQ(wider.GetNodeCount(), 1200);
    EXPECT_EQ(wider.GetResultList(route), 10);
}

TEST_F(UnitRouteTest, RouteDaysLeaveOutTheEndSquares) {
    world.SetSquare(4, 2, fixtures::kWaterTerrain, 0);
    const CIntPoint from(12, 12);  // the centre of square (2, 2)
    const CIntPoint to(37, 12);    // square (7, 2)
    struct Case {
        int waterSpeed;
        int days;
    };
    for (const Case c : {Case{10, 4}, Case{5, 5}, Case{1, 13}}) {
        EXPECT_EQ(RouteDaysBetweenPoints(from, to, 10, c.waterSpeed), c.days) << c.waterSpeed;
    }
    EXPECT_EQ(RouteDaysBetweenPoints(from, CIntPoint(1000, 12), 10, 10), 0);

    CUnitData* mover = AddUnit(0, blue, 2, 2);
    CChiikiBuildingData* city = world.AddBuilding(3, blue, kCityType, 7, 2, 100);
    EXPECT_EQ(RouteDaysBetweenObjects(mover, city, 10, 10), 4);
    EXPECT_EQ(RouteDaysBetweenObjects(mover, city, 10, 5), 5);

    CSquareList squares;
    ListQueryPoint near(from, 0, 4);
    EXPECT_EQ(squares.TestRecordWithQuery(&CSquareList::RouteDaysInRange, near, world.Square(7, 2)),
              1);
    ListQueryPoint far(from, 5, 10);
    EXPECT_EQ(squares.TestRecordWithQuery(&CSquareList::RouteDaysInRange, far, world.Square(7, 2)),
              0);
}

TEST_F(UnitRouteTest, RouteDaysIntoACityLeaveOutTheSquaresInsideItAtTheHead) {
    // A city over the 3 x 3 squares (7..9, 1..3).
    CChiikiBuildingData* city = world.AddBuilding(3, blue, kCityType, 8, 2, 100);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 7; x <= 9; ++x) {
            world.SetSquare(x, y, fixtures::kGrassTerrain, 0, 3);
        }
    }
    city->SetRect(CIntRect(35, 5, 50, 20));
    struct Case {
        int x;
        int days;
    };
    // From (6, 2) the route is (6, 2) (7, 2) (8, 2): the ends go, and (7, 2)
    // lies inside the city. From (4, 2) the head (5, 2) lies outside, so the
    // walk stops there and (7, 2) counts.
    for (const Case c : {Case{6, 0}, Case{4, 3}}) {
        CUnitData* mover = AddUnit(0, blue, c.x, 2);
        EXPECT_EQ(RouteDaysBetweenObjects(mover, city, 10, 10), c.days) << c.x;
    }
}

TEST_F(UnitRouteTest, RocksRollOnlyToRockSquaresAndNotThroughUnits) {
    for (int x = 6; x <= 11; ++x) {
        world.SetSquare(x, 5, fixtures::kGrassTerrain, x - 6);
    }
    CChiikiBuildingData* fortress = world.AddBuilding(60, red, kFortressType, 12, 5, 1000);
    world.SetSquare(12, 5, fixtures::kGrassTerrain, 9, 60);
    fortress->BuildRockSquares();
    ASSERT_TRUE(fortress->IsRockSquare(world.Square(8, 5)));
    CKeldDataList route;
    EXPECT_EQ(fortress->RockRouteTo(route, world.Square(8, 5)), 4);
    std::vector<CGameData*> expected = {world.Square(11, 5), world.Square(10, 5),
                                        world.Square(9, 5), world.Square(8, 5)};
    EXPECT_EQ(std::vector<CGameData*>(route.begin(), route.end()), expected);
    // A square the rocks never reach.
    EXPECT_EQ(fortress->RockRouteTo(route, world.Square(2, 2)), 0);
    EXPECT_TRUE(route.IsEmpty());
    // A unit on the target square is what they roll onto; one on the way
    // stops them.
    AddUnit(0, blue, 8, 5);
    EXPECT_EQ(fortress->RockRouteTo(route, world.Square(8, 5)), 4);
    EXPECT_EQ(std::vector<CGameData*>(route.begin(), route.end()), expected);
    AddUnit(1, blue, 10, 5);
    EXPECT_EQ(fortress->RockRouteTo(route, world.Square(8, 5)), 0);
    EXPECT_TRUE(route.IsEmpty());
}

// One day's move along a row of open land.
class UnitMoveTest : public UnitRouteTest {
protected:
    // The mover in a formation whose value E is e, on square (5, 5), with
    // its route toward (15, 5).
    CUnitData* Mover(int e) {
        FormationValues values;
        values.mobility = e;
        world.SetFormation(0, values);
        CUnitData* unit = AddUnit(0, blue, 5, 5);
        unit->SetFormationIndex(0);
        return unit;
    }
    CMapObjectData* Move(CUnitData* unit, const CSquareData* goal, CIntRect& out) {
        CKeldDataList route;
        unit->SquareRouteTo(route, const_cast<CSquareData*>(goal));
        CUnitBlockMapping map(unit, route);
        return map.MoveStep(out);
    }
};

TEST_F(UnitMoveTest, TheBudgetFollowsFormationValueAndEngagement) {
    struct Case {
        int e;
        bool engaged;
        int budget;
    };
    for (const Case c : {Case{4, false, 20}, Case{4, true, 10}, Case{5, false, 30},
                         Case{5, true, 20}, Case{0, false, 0}}) {
        CUnitData* unit = Mover(c.e);
        unit->SetEngaged(c.engaged ? 1 : 0);
        for (int seed : {1, 2, 3, 4, 5, 6}) {
            game_srand(seed);
            EXPECT_EQ(CUnitBlockMapping::MoveBudget(unit, c.e), c.budget)
                << c.e << " " << c.engaged << " seed " << seed;
        }
    }
    // The draw is made for an odd value only.
    game_srand(7);
    CUnitBlockMapping::MoveBudget(nullptr, 4);
    EXPECT_EQ(game_grand(), 7);
    CUnitBlockMapping::MoveBudget(nullptr, 3);
    EXPECT_NE(game_grand(), 7);
}

TEST_F(UnitMoveTest, AUnitAdvancesItsBudgetInCells) {
    struct Case {
        int e;
        bool engaged;
        int cells;
    };
    for (const Case c :
         {Case{4, false, 2}, Case{4, true, 1}, Case{5, false, 3}, Case{5, true, 2}}) {
        CUnitData* unit = Mover(c.e);
        unit->SetEngaged(c.engaged ? 1 : 0);
        const CIntRect start = unit->GetRect();
        CIntRect out;
        EXPECT_EQ(Move(unit, world.Square(15, 5), out), nullptr);
        EXPECT_EQ(out,
                  CIntRect(start.left + c.cells, start.top, start.right + c.cells, start.bottom))
            << c.e << " " << c.engaged;
    }
}

TEST_F(UnitMoveTest, AUnitStopsOnTheCellBeforeItsTarget) {
    CUnitData* unit = Mover(30);
    unit->SetEngageEnemies(true);
    CUnitData* enemy = AddUnit(1, red, 8, 5);
    ASSERT_EQ(enemy->GetRect(), CIntRect(40, 25, 44, 29));
    CIntRect out;
    EXPECT_EQ(Move(unit, world.Square(8, 5), out), enemy);
    // One cell short of the first cell where the two would meet.
    EXPECT_FALSE(out.Intersects(enemy->GetRect()));
    EXPECT_TRUE(out.Inflated(1).Intersects(enemy->GetRect()));
    EXPECT_NE(out, unit->GetRect());
    // Not engaging enemies in sight, it meets nothing.
    unit->SetEngageEnemies(false);
    EXPECT_EQ(Move(unit, world.Square(8, 5), out), nullptr);
}

TEST_F(UnitMoveTest, AUnitSteersAroundFriendsAndWalls) {
    // The route runs straight along row 5 through square (8, 5); the mover,
    // 4 cells wide on cell (27, 27), advances 15 cells.
    CKeldDataList route;
    for (int x = 5; x <= 11; ++x) {
        route.AddTail(world.Square(x, 5));
    }
    CUnitData* unit = Mover(30);
    const CIntRect start = unit->GetRect();
    ASSERT_EQ(start.CenterPoint(), CIntPoint(27, 27));
    CIntRect out;

    // A friend just below the way, on (8, 6), is ringed about from row 27
    // down: the mover's centre steps up one row to pass clear of the rings
    // and is on (41, 26) after 15 cells.
    CUnitData* friendUnit = AddUnit(1, blue, 8, 6);
    CUnitBlockMapping aroundFriend(unit, route);
    EXPECT_EQ(aroundFriend.MoveStep(out), nullptr);
    EXPECT_EQ(out.CenterPoint(), CIntPoint(41, 26));

    // The cells of a square with a closed side can never be entered: the
    // mover's centre goes round the square's cells (40..44, 25..29) and is
    // at their corner after 15 cells.
    friendUnit->Clear();
    world.SetSquare(8, 5, fixtures::kGrassTerrain, 0, -1, kClosedSides);
    CUnitBlockMapping aroundWall(unit, route);
    EXPECT_EQ(aroundWall.MoveStep(out), nullptr);
    EXPECT_EQ(out.CenterPoint().x, 39);
    EXPECT_EQ(std::abs(out.CenterPoint().y - 27), 3);
}

TEST_F(UnitMoveTest, RingsAroundATargetNeverBecomeImpassable) {
    CUnitData* unit = Mover(200);
    unit->SetEngageEnemies(true);
    CUnitData* enemy = AddUnit(1, red, 7, 5);
    CKeldDataList route;
    unit->SquareRouteTo(route, world.Square(9, 5));
    CUnitBlockMapping map(unit, route);
    CIntRect out;
    EXPECT_EQ(map.MoveStep(out), enemy);
    ASSERT_EQ(map.GetTargets().GetCount(), 1);
    const CIntRect window = map.GetWindow();
    auto step = [&](int x, int y) {
        return map.GetNode((x - window.left) + (y - window.top) * window.Width())->step;
    };
    // The first ring would start at 200 + 75.
    const CIntRect& rect = enemy->GetRect();
    for (int x = rect.left; x < rect.right; ++x) {
        EXPECT_EQ(step(x, rect.top), 250) << x;
    }
    for (int i = 0; i < map.GetNodeCount(); ++i) {
        EXPECT_NE(map.GetNode(i)->step, kImpassableStep) << i;
    }
}

TEST_F(UnitMoveTest, WhatAUnitAttacksWhenItMeetsIt) {
    CUnitData* unit = Mover(4);
    CUnitData* own = AddUnit(1, blue, 7, 5);
    CUnitData* enemy = AddUnit(2, red, 7, 7);
    CChiikiBuildingData* ownCity = world.AddBuilding(3, blue, kCityType, 20, 20, 100);
    CChiikiBuildingData* enemyCity = world.AddBuilding(4, red, kCityType, 24, 20, 100);
    CChiikiBuildingData* ownPalisade = world.AddBuilding(61, blue, kObstacleType, 22, 24, 100);
    struct Case {
        const CMapObjectData* object;
        bool engage;
        bool attacks;
    };
    const Case cases[] = {
        {own, true, false},     {enemy, false, false},    {enemy, true, true},
        {ownCity, true, false}, {enemyCity, false, true}, {ownPalisade, false, true},
        {nullptr, true, false},
    };
    for (const Case& c : cases) {
        unit->SetEngageEnemies(c.engage);
        EXPECT_EQ(CUnitBlockMapping::IsAttackTarget(unit, c.object), c.attacks)
            << (c.object != nullptr ? c.object->GetNumber() : -1) << " " << c.engage;
    }
}

TEST_F(UnitRouteTest, AMarchEstimateCountsTheSquaresBetweenTheObjectsAtTheirMobilities) {
    // A city over the 3 x 3 squares (7..9, 1..3) and water on (4, 2): the
    // route from (2, 2) to the city's square (8, 2) keeps (3..7, 2), and the
    // squares inside the city count like any other.
    world.SetSquare(4, 2, fixtures::kWaterTerrain, 0);
    CChiikiBuildingData* city = world.AddBuilding(3, blue, kCityType, 8, 2, 100);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 7; x <= 9; ++x) {
            world.SetSquare(x, y, fixtures::kGrassTerrain, 0, 3);
        }
    }
    city->SetRect(CIntRect(35, 5, 50, 20));
    CUnitData* mover = AddUnit(0, blue, 2, 2);
    struct Case {
        int land;
        int water;
        int days;
    };
    for (const Case c : {Case{10, 10, 5}, Case{5, 10, 9}, Case{10, 1, 14}, Case{0, 0, 50}}) {
        EXPECT_EQ(MarchDaysEstimate(mover, city, c.land, c.water), c.days)
            << c.land << " " << c.water;
    }
    EXPECT_EQ(MarchDaysEstimate(nullptr, city, 10, 10), 0);
    EXPECT_EQ(MarchDaysEstimate(mover, nullptr, 10, 10), 0);
}

}  // namespace
