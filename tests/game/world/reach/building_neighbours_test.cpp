/*
 * Tests what follows from where places lie: which cities and forces are neighbours, which
 * buildings are near enemies, how a site is built on and cleared, which place is nearest, and what
 * a city's totals take in. The worlds are one row high, so distances and shared sides can be read
 * off the x positions. The neighbour tests share one row of five cities, and the others build
 * their own. Several answers are also read through GetParam codes, which must agree with the
 * direct methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/reference_messages.h"

namespace {

using fixtures::SmallWorld;

using fixtures::kCampType;
using fixtures::kFortType;

// A row of five cities 0..4, one square each, held by forces 0, 0, 1, 2 and
// nobody; force 2 has its own ruler.
class NeighbourTest : public ::testing::Test {
protected:
    NeighbourTest() : world_(5, 1) {
        for (int f = 0; f < 3; ++f) {
            forces_.push_back(world_.AddForce(f, world_.AddPerson(f, kStatusRuler)));
        }
        const int owners[] = {0, 0, 1, 2, -1};
        for (int x = 0; x < 5; ++x) {
            // Owner -1 stands for nobody and becomes a null force, so it must not be used as an
            // index.
            CForceData* owner = owners[x] < 0 ? nullptr : forces_[static_cast<size_t>(owners[x])];
            cities_.push_back(static_cast<CCityData*>(world_.AddBuilding(x, owner, 0, x, 0, 10)));
        }
        // Neighbour relations worked out for an earlier world must not be used for this row, so
        // they are dropped once the five cities stand.
        InvalidateAllAdjacency();
    }

    SmallWorld world_;
    std::vector<CForceData*> forces_;
    std::vector<CCityData*> cities_;
    CForceFrontier frontier_;
};

TEST_F(NeighbourTest, NeighbourCitiesFollowTheSharedSides) {
    CCityList list;
    // City 0 is at the end of the row and touches one city; city 2 in the middle touches two.
    EXPECT_EQ(cities_[0]->CollectNeighbourCities(list), 1);
    EXPECT_EQ(list.GetHead(), cities_[1]);
    EXPECT_EQ(cities_[2]->CountNeighbourCities(), 2);
    EXPECT_EQ(cities_[2]->GetParam(99), 2);
    EXPECT_EQ(cities_[2]->GetNeighbourCity(1), cities_[1]);
    EXPECT_EQ(cities_[2]->GetNeighbourCityIndex(2), -1);
    EXPECT_TRUE(cities_[2]->IsNeighbourCity(cities_[3]));
    EXPECT_FALSE(cities_[0]->IsNeighbourCity(cities_[2]));
    EXPECT_EQ(cities_[1]->CountNearbyBuildings(), 2);
    EXPECT_EQ(cities_[1]->GetParam(126), 2);
}

TEST_F(NeighbourTest, NeighbourForcesAreOtherRulersWithTouchingRealms) {
    struct Case {
        int force;
        int other;
        bool neighbours;
    };
    // Forces 0 and 1 meet between cities 1 and 2, forces 1 and 2 between cities 2 and 3. Force 1's
    // city keeps 0 and 2 apart. Force 0 holds two touching cities but is no neighbour of itself.
    const Case cases[] = {{0, 1, true}, {1, 0, true}, {1, 2, true}, {0, 2, false}, {0, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(forces_[static_cast<size_t>(c.force)]->IsNeighbourForce(
                      forces_[static_cast<size_t>(c.other)]),
                  c.neighbours)
            << c.force << " " << c.other;
    }
}

TEST_F(NeighbourTest, FrontierParametersOfCitiesAndBuildings) {
    // City 0 lies inside force 0's realm, city 1 on its border.
    EXPECT_EQ(cities_[0]->GetParam(127), 0);
    // City 1 touches city 2 of force 1, while city 0 has just its own force's city beside it.
    EXPECT_EQ(cities_[1]->GetParam(127), 1);
    EXPECT_EQ(cities_[1]->GetParam(123), 1);
    EXPECT_EQ(cities_[0]->GetParam(123), 0);
    std::string text;
    cities_[1]->GetParamText(text, 127);
    EXPECT_EQ(text, FixedTextOf(FixedTextId::kMarkYes));
    // An unowned city has no frontier.
    EXPECT_EQ(cities_[4]->GetParam(123), 0);
}

TEST_F(NeighbourTest, AnEnemyNearbyIsAShownBuildingOfAnotherRulerInReach) {
    ListQueryRef query;
    // The query keeps city 1 as the point of reference; the cases below change just the item that
    // is judged against it.
    query.InitUnbounded(cities_[1]);
    struct Case {
        int city;
        bool enemy;
    };
    // City 2 borders city 1 and is another ruler's; city 3 does not border
    // it; city 0 is the same ruler's.
    for (const Case c : {Case{2, true}, Case{3, false}, Case{0, false}}) {
        query.item = cities_[static_cast<size_t>(c.city)];
        EXPECT_EQ(CChiikiBuildingList::IsEnemyNearby(&query) > 0, c.enemy) << c.city;
    }
    SmallWorld::SetRelation(forces_[0], forces_[1], 50);
    // The relation and the places stay the same for both calls, so the change from 0 to 100 funds
    // alone turns the answer.
    forces_[1]->SetFunds(0);
    query.item = cities_[2];
    EXPECT_EQ(CChiikiBuildingList::IsFundedEnemyNearby(&query), 0);
    forces_[1]->SetFunds(100);
    EXPECT_EQ(CChiikiBuildingList::IsFundedEnemyNearby(&query), 1);
}

TEST(BuildingSites, ConstructionStartsAtTheOrdersSquareAndDemolishingEmptiesTheSite) {
    SmallWorld world(6, 1);
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    for (int i = 0; i < kFixedBuildingCount; ++i) {
        records_test::LoadRecord(
            *GetFixedBuildingData(i), &CFixedBuildingData::LoadScenario,
            records_test::Words({static_cast<uint16_t>(i), 0, 1, 10, 3, 4, 1, 1, 5, 6, 41},
                                {0, 0, 0, 0, 0, 0}),
            i);
    }
    CChiikiBuildingData* site = world.AddBuilding(60, nullptr, -1, 4, 0, 0);
    // With no force, type -1 and no durability, this is an empty site ready to be built on.
    site->SetDurabilityWord(0);
    CUnitData* unit = world.AddUnit(1, force, nullptr, 100, 0, 0);

    // Order type 30 does not start a building: the call returns 0, and the same unit can then try
    // again with 41.
    unit->SetOrderType(30, true);
    EXPECT_EQ(site->StartConstruction(unit), 0);
    unit->SetOrderType(41, true);
    // The unit stands on square 0 and its order points to square 4, so the building must follow
    // the order's target and not the unit's place.
    unit->SetOrderTargetId(world.Square(4, 0)->GetTypedId());
    ASSERT_EQ(site->StartConstruction(unit), 1);
    EXPECT_EQ(site->GetTypeIndex(), 7);
    EXPECT_TRUE(site->IsUnderConstruction());
    // A new building starts with no durability, and the unit that belongs to the site takes the
    // builder's force.
    EXPECT_EQ(site->GetDurability(), 0);
    EXPECT_EQ(site->GetUnit()->GetForce(), force);
    EXPECT_EQ(site->CenterSquare(), CIntPoint(4, 0));

    // Gives the building some durability first, so that Demolish has a partly built place to
    // clear. Afterwards type and force are back to those of an empty site.
    site->SetDurabilityWord(50);
    site->Demolish();
    EXPECT_TRUE(site->IsVacant());
    EXPECT_EQ(site->GetTypeIndex(), -1);
    EXPECT_EQ(site->GetUnit()->GetForce(), nullptr);
    EXPECT_EQ(site->GetSoldiers(), 0);
}

TEST(NearestPlaces, NearestOfTakesTheClosestAndTheEarlierOfEqualOnes) {
    SmallWorld world(9, 1);
    CForceData* force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CChiikiBuildingData* west = world.AddBuilding(60, force, kCampType, 2, 0, 1);
    CChiikiBuildingData* east = world.AddBuilding(61, force, kCampType, 6, 0, 1);
    CChiikiBuildingData* far = world.AddBuilding(62, force, kFortType, 8, 0, 1);
    CChiikiBuildingList list;
    // The list order differs from the number order. From square 4 both camps are 2 away, and east
    // wins because it comes before west in the list, although its number is higher.
    for (CChiikiBuildingData* b : {far, east, west}) {
        list.AddTail(b);
    }
    EXPECT_EQ(CForceData::NearestOf(world.Square(4, 0), list), east);
    EXPECT_EQ(CForceData::NearestOf(world.Square(8, 0), list), far);
    EXPECT_EQ(CForceData::NearestOf(world.Square(1, 0), list), west);
    EXPECT_EQ(CForceData::NearestOf(nullptr, list), nullptr);

    // The own places without the home of the garrison that asks.
    EXPECT_EQ(force->NearestOwnPlace(world.Square(5, 0), nullptr), east);
    // Passing a building's garrison leaves that building out. From square 6 east would be 0 away;
    // without it far at 2 beats west at 4.
    EXPECT_EQ(force->NearestOwnPlace(world.Square(6, 0), &east->Garrison()), far);
    // Equally far places: the earlier in number order.
    EXPECT_EQ(force->NearestOwnPlace(world.Square(5, 0), &east->Garrison()), west);
    // A field unit is no garrison: nothing is left out for it.
    CUnitData* unit = world.AddUnit(1, force, nullptr, 10, 5, 0);
    EXPECT_EQ(force->NearestOwnPlace(world.Square(5, 0), unit), east);
    EXPECT_EQ(force->NearestRulerPlace(world.Square(5, 0), nullptr, true), nullptr);
}

}  // namespace

namespace {

// Troops come to 100 in the city, 50 in the camp and 30 in the field unit based at the camp, 180
// in all. The rival's 70, the 90 in the place still being built and the 40 of the unit whose home
// is the rival's camp are left out.
TEST(CityTotals, CountTheRulersStandingBuildingsAndTheUnitsBasedThere) {
    SmallWorld world(8, 1);
    CForceData* own = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* rival = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    auto* city = static_cast<CCityData*>(world.AddBuilding(0, own, 0, 0, 0, 100));
    CChiikiBuildingData* camp = world.AddBuilding(60, own, kCampType, 1, 0, 50);
    CChiikiBuildingData* rivals = world.AddBuilding(61, rival, kCampType, 2, 0, 70);
    CChiikiBuildingData* building = world.AddBuilding(62, own, kCampType, 3, 0, 90);
    building->SetUnderConstruction(true);
    for (CChiikiBuildingData* b : {camp, rivals, building}) {
        b->SetCity(city);
    }
    CUnitData* based = world.AddUnit(1, own, world.AddPerson(5, kStatusOfficer), 30, 5, 0);
    // The unit's home leads to the city by way of the camp, not directly, and its own square plays
    // no part.
    based->SetHome(camp);
    CUnitData* elsewhere = world.AddUnit(2, own, nullptr, 40, 6, 0);
    elsewhere->SetHome(rivals);

    int officers = -1;
    int troops = -1;
    int funds = -1;
    int food = -1;
    city->SumCityTotals(officers, troops, funds, food);
    EXPECT_EQ(officers, 1);
    EXPECT_EQ(troops, 180);
    EXPECT_EQ(funds, city->GetIncome(90) - based->OfficerUpkeep(90));
    // The eaters are the same three that make up the troops: the city's garrison, the camp's and
    // the unit based there.
    EXPECT_EQ(food, city->GetHarvest(360) - city->GetUnit()->FoodConsumption(360) -
                        camp->GetUnit()->FoodConsumption(360) - based->FoodConsumption(360));

    CCityList cities;
    cities.AddTail(city);
    // The same city twice on purpose: the list does not drop duplicates, and each entry adds its
    // totals, so the sums are double those of one city.
    cities.AddTail(city);
    int sumOfficers = 0;
    int sumTroops = 0;
    int sumFunds = 0;
    int sumFood = 0;
    cities.SumCityTotals(sumOfficers, sumTroops, sumFunds, sumFood);
    EXPECT_EQ(sumTroops, 2 * troops);
    EXPECT_EQ(sumFood, 2 * food);
}

}  // namespace
