// Reach and route maps over squares and regional buildings: what a reach
// map lists, which way a route takes through ties and around closed places,
// and a city's territory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/world/lists/game_data_around.h"
#include "game/world/reach/chiiki_building_mapping.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/square_mapping.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

constexpr uint16_t kClosed = CSquareData::kFlagSides;
using fixtures::kCityType;

// Every square costs 1 to enter except those with a closed side.
class OpenSquareMapping : public CSquareMapping {
public:
    OpenSquareMapping(CGameData* source, CGameData* target) : CSquareMapping(source, target, 10) {}

protected:
    void StepCostOfSquare(MappingNode& node, const CSquareData* square) override {
        if (square == nullptr || square->HasClosedSide()) {
            node.cost = kMappingImpassable;
            node.step = kImpassableStep;
        } else {
            node.step = 1;
        }
    }
};

struct Point {
    int x;
    int y;
    friend bool operator<(const Point& a, const Point& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
};

// The squares within 8 four-neighbour steps of a square of the rectangle
// (in squares).
std::set<Point> Diamond(const CIntRect& from) {
    std::set<Point> diamond;
    for (int y = from.top - 8; y < from.bottom + 8; ++y) {
        for (int x = from.left - 8; x < from.right + 8; ++x) {
            const int dx = std::max({from.left - x, x - (from.right - 1), 0});
            const int dy = std::max({from.top - y, y - (from.bottom - 1), 0});
            if (dx + dy <= 8) {
                diamond.insert({x, y});
            }
        }
    }
    return diamond;
}

std::set<Point> Diamond(int cx, int cy) {
    return Diamond(CIntRect(cx, cy, cx + 1, cy + 1));
}

std::vector<Point> PointsOf(const CKeldDataList& list) {
    std::vector<Point> points;
    for (const CGameData* record : list) {
        const CIntPoint p = static_cast<const CSquareData*>(record)->GetPoint();
        points.push_back({p.x, p.y});
    }
    return points;
}

class RouteMapTest : public ::testing::Test {
protected:
    void CloseSquare(int x, int y) {
        world.SetSquare(x, y, fixtures::kGrassTerrain, 0, -1, kClosed);
    }
    // An unowned city over the squares of the rectangle, centred on its
    // middle square.
    CChiikiBuildingData* AddCity(int number, const CIntRect& squares) {
        const CIntPoint centre = squares.CenterPoint();
        CChiikiBuildingData* city =
            world.AddBuilding(number, nullptr, kCityType, centre.x, centre.y, 100);
        for (int y = squares.top; y < squares.bottom; ++y) {
            for (int x = squares.left; x < squares.right; ++x) {
                world.SetSquare(x, y, fixtures::kGrassTerrain, 0, number);
            }
        }
        city->SetRect(
            CIntRect(5 * squares.left, 5 * squares.top, 5 * squares.right, 5 * squares.bottom));
        return city;
    }

    SmallWorld world{30, 30};
};

TEST_F(RouteMapTest, ReachInsideAnEnclosureListsOnlyTheEnclosedSquaresWithinTheLimit) {
    // A corridor one square high, x 1..14 on row 7, walled in all round.
    for (int x = 0; x <= 15; ++x) {
        CloseSquare(x, 6);
        CloseSquare(x, 8);
    }
    CloseSquare(0, 7);
    CloseSquare(15, 7);
    CChiikiBuildingData* city = world.AddBuilding(3, nullptr, kCityType, 1, 7, 100);
    CKeldDataList reached;
    CNekketsuRangeMapping map(city);
    map.GetResultList(reached);
    std::vector<Point> expected;
    for (int x = 1; x <= 9; ++x) {
        expected.push_back({x, 7});
    }
    EXPECT_EQ(PointsOf(reached), expected);
}

TEST_F(RouteMapTest, RangeOnOpenGroundIsTheDiamondOfEightStepsWithTheSourceSquares) {
    struct Case {
        CIntRect city;  // in squares
        CIntRect window;
        int count;
        Point first;
        Point last;
    };
    const Case cases[] = {
        {{15, 15, 16, 16}, {7, 7, 24, 24}, 145, {15, 7}, {15, 23}},
        // Every square of a larger city is a source square, of step 0.
        {{14, 14, 17, 17}, {6, 6, 25, 25}, 217, {14, 6}, {16, 24}},
    };
    for (const Case& c : cases) {
        CChiikiBuildingData* city = AddCity(3, c.city);
        CKeldDataList reached;
        CNekketsuRangeMapping map(city);
        EXPECT_EQ(map.GetWindow(), c.window);
        map.GetResultList(reached);
        std::set<Point> got;
        for (const Point& p : PointsOf(reached)) {
            got.insert(p);
        }
        EXPECT_EQ(reached.GetCount(), c.count);
        EXPECT_EQ(got, Diamond(c.city));
        // In node order: row by row from the top.
        EXPECT_EQ(PointsOf(reached).front(), c.first);
        EXPECT_EQ(PointsOf(reached).back(), c.last);
    }
}

TEST_F(RouteMapTest, ACityOnNoSquareOfTheMapHoldsNoTerritory) {
    struct Case {
        const char* what;
        CIntRect rect;  // in sub-grid cells
    };
    const Case cases[] = {
        {"not placed", CIntRect()},
        {"left of the map", CIntRect(-5, 25, 0, 30)},
        {"above the map", CIntRect(10, -10, 15, -5)},
    };
    for (const Case& c : cases) {
        world = SmallWorld(30, 30);
        CChiikiBuildingData* city = world.AddBuilding(3, nullptr, kCityType, 15, 15, 100);
        city->SetRect(c.rect);
        if (c.rect.IsAllZero()) {
            EXPECT_EQ(CNekketsuRangeMapping(city).GetWindow(), kNoMappingWindow);
        }
        city->BuildTerritory();
        EXPECT_TRUE(city->TerritorySquares().empty()) << c.what;
        for (int i = 0; i < 30 * 30; ++i) {
            ASSERT_EQ(GetSquareData(i)->GetFlags() & CSquareData::kFlagTerritory, 0)
                << c.what << " square " << i;
        }
    }
}

TEST_F(RouteMapTest, TerritoryIsTheRangeDiamondEachSquareMarked) {
    CChiikiBuildingData* city = world.AddBuilding(3, nullptr, kCityType, 15, 15, 100);
    city->BuildTerritory();
    std::set<Point> territory;
    for (const CSquareData* square : city->TerritorySquares()) {
        EXPECT_NE(square->GetFlags() & CSquareData::kFlagTerritory, 0);
        EXPECT_TRUE(square->IsInCityTerritory(static_cast<CCityData*>(city)));
        const CIntPoint p = square->GetPoint();
        territory.insert({p.x, p.y});
    }
    EXPECT_EQ(territory, Diamond(15, 15));
    EXPECT_EQ(world.Square(15, 24)->GetFlags() & CSquareData::kFlagTerritory, 0);
    EXPECT_TRUE(city->IsTerritorySquare(world.Square(15, 23)));
    EXPECT_FALSE(city->IsTerritorySquare(world.Square(15, 24)));
    EXPECT_FALSE(city->IsTerritorySquare(nullptr));

    // A standing building blocks the range; the squares straight behind it
    // are now more than 8 steps away. Building again starts afresh.
    world.AddBuilding(60, nullptr, -1, 15, 17, 100);
    city->BuildTerritory();
    std::set<Point> blocked = Diamond(15, 15);
    for (const Point p : {Point{15, 17}, Point{15, 22}, Point{15, 23}}) {
        blocked.erase(p);
    }
    territory.clear();
    for (const CSquareData* square : city->TerritorySquares()) {
        const CIntPoint p = square->GetPoint();
        territory.insert({p.x, p.y});
    }
    EXPECT_EQ(territory, blocked);

    // Another building holds no territory.
    CChiikiBuildingData* fort = GetChiikiBuildingByIndex(60);
    fort->BuildTerritory();
    EXPECT_TRUE(fort->TerritorySquares().empty());
    EXPECT_FALSE(fort->IsTerritorySquare(world.Square(15, 15)));
}

TEST_F(RouteMapTest, TiesGoRightThenDownThenLeftThenUp) {
    struct Case {
        Point from;
        Point to;
        std::vector<Point> route;
    };
    const Case cases[] = {
        {{2, 2}, {4, 4}, {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}},  // right before down
        {{2, 2}, {1, 4}, {{2, 2}, {2, 3}, {2, 4}, {1, 4}}},          // down before left
        {{2, 2}, {0, 0}, {{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}},  // left before up
        {{3, 3}, {3, 3}, {{3, 3}}},                                  // source is target
    };
    for (const Case& c : cases) {
        CKeldDataList route;
        OpenSquareMapping map(world.Square(c.from.x, c.from.y), world.Square(c.to.x, c.to.y));
        map.GetResultList(route);
        EXPECT_EQ(PointsOf(route), c.route) << c.to.x << "," << c.to.y;
    }
}

TEST_F(RouteMapTest, RouteAroundAWallAndShortOfAnUnreachableTarget) {
    for (int y = 0; y <= 6; ++y) {
        CloseSquare(5, y);
    }
    CKeldDataList route;
    OpenSquareMapping around(world.Square(3, 3), world.Square(7, 3));
    around.GetResultList(route);
    EXPECT_EQ(route.GetTail(), world.Square(7, 3));
    EXPECT_EQ(route.GetCount(), 13);  // down to row 7 and back up
    EXPECT_EQ(route.Contains(world.Square(5, 7)), 1);

    // Walled in on all sides: the route starts at the source and ends short.
    CloseSquare(6, 3);
    CloseSquare(8, 3);
    CloseSquare(7, 2);
    CloseSquare(7, 4);
    OpenSquareMapping walled(world.Square(3, 3), world.Square(7, 3));
    walled.GetResultList(route);
    ASSERT_FALSE(route.IsEmpty());
    EXPECT_EQ(route.GetHead(), world.Square(3, 3));
    EXPECT_NE(route.GetTail(), world.Square(7, 3));
}

TEST_F(RouteMapTest, ASourceOrTargetWithoutNodesGivesAnEmptyRoute) {
    CKeldDataList route;
    OpenSquareMapping noSource(nullptr, world.Square(7, 3));
    EXPECT_EQ(noSource.GetNodeCount(), 0);
    EXPECT_EQ(noSource.GetResultList(route), 0);

    // A target outside the window has no node in it.
    OpenSquareMapping farTarget(world.Square(2, 2), world.Square(25, 25));
    EXPECT_EQ(farTarget.GetResultList(route), 0);
    EXPECT_TRUE(route.IsEmpty());

    CChiikiBuildingMapping noBuilding(world.Square(2, 2), nullptr);
    EXPECT_EQ(noBuilding.GetResultList(route), 0);
    // Nothing was written anywhere a later map would see.
    OpenSquareMapping next(world.Square(2, 2), world.Square(4, 2));
    EXPECT_EQ(next.GetResultList(route), 3);
}

// Buildings laid out one square each; a building's area is its squares.
class BuildingRouteTest : public ::testing::Test {
protected:
    void SetUp() override { InvalidateAllAdjacency(); }
    void TearDown() override { InvalidateAllAdjacency(); }

    CChiikiBuildingData* Place(int number, int x, int y) {
        return world.AddBuilding(number, nullptr, -1, x, y, 100);
    }
    // Extends a building's area onto another square.
    void Area(int number, int x, int y) {
        world.SetSquare(x, y, fixtures::kGrassTerrain, 0, number);
    }
    // A square in no building's area.
    void NoArea(int x, int y) { world.SetSquare(x, y, fixtures::kGrassTerrain, 0, -1); }

    std::vector<int> Route(CChiikiBuildingData* from, CChiikiBuildingData* to) {
        CChiikiBuildingList route;
        CChiikiBuildingMapping map(from, to);
        map.GetResultList(route);
        std::vector<int> numbers;
        for (const CGameData* record : route) {
            numbers.push_back(record->GetNumber());
        }
        return numbers;
    }

    SmallWorld world{3, 2};
};

TEST_F(BuildingRouteTest, NeverPassesTheClosedBuildings) {
    for (int closed : {176, 177, 178}) {
        world = SmallWorld(3, 2);
        InvalidateAllAdjacency();
        // Row 0: source, closed, target; row 1: one costly building under all three.
        CChiikiBuildingData* source = Place(60, 0, 0);
        Place(closed, 1, 0);
        CChiikiBuildingData* target = Place(70, 2, 0);
        Place(54, 1, 1);
        Area(54, 0, 1);
        Area(54, 2, 1);
        EXPECT_EQ(Route(source, target), (std::vector<int>{60, 54, 70})) << closed;
    }
    // Without the way round there is no route: it ends at the source.
    world = SmallWorld(3, 1);
    InvalidateAllAdjacency();
    CChiikiBuildingData* source = Place(60, 0, 0);
    Place(177, 1, 0);
    CChiikiBuildingData* target = Place(70, 2, 0);
    EXPECT_EQ(Route(source, target), (std::vector<int>{60}));
}

TEST_F(BuildingRouteTest, UpToNineOrdinaryBuildingsArePreferredToOneCostly) {
    struct Case {
        int height;  // the detour passes 2 x height - 1 buildings
        bool detour;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        world = SmallWorld(3, c.height);
        InvalidateAllAdjacency();
        // Row 0: source, costly, target. Below, a chain of ordinary
        // buildings runs down column 0, along the bottom row and up column
        // 2; column 1 between them lies in no area.
        CChiikiBuildingData* source = Place(60, 0, 0);
        Place(54, 1, 0);
        CChiikiBuildingData* target = Place(70, 2, 0);
        std::vector<int> chain;
        int number = 90;
        for (int y = 1; y < c.height; ++y) {
            chain.push_back(number);
            Place(number++, 0, y);
        }
        chain.push_back(number);
        Place(number++, 1, c.height - 1);
        for (int y = c.height - 1; y >= 1; --y) {
            chain.push_back(number);
            Place(number++, 2, y);
        }
        for (int y = 1; y < c.height - 1; ++y) {
            NoArea(1, y);
        }
        std::vector<int> expected = {60};
        if (c.detour) {
            expected.insert(expected.end(), chain.begin(), chain.end());
        } else {
            expected.push_back(54);
        }
        expected.push_back(70);
        EXPECT_EQ(Route(source, target), expected) << c.height;
    }
}

}  // namespace
