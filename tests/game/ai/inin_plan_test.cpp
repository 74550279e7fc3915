/*
 * Builds small realms of cities in a row and checks how CAIIninPlan shares them out among corps.
 * BuildRow places the cities and their governors, and AddCorps then moves some of them to a
 * subordinate force, so it has to come second. Some tests call Start and read the plan's survey,
 * city table and budget directly. Others run the plan in a flow host until it returns and check
 * the owners and stores afterwards. The records are reached through global lookups, so each test
 * or case begins with SetUp renewing the world.
 */
#include "game/ai/inin_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/world/reference_messages.h"

namespace {

// Realm A's cities 0..n-1 stand in a row from x 0, each led by its own
// governor (persons 100 + city); realm B's building 50 follows at x n, so
// only the last city lies on A's frontier. The ruler (person 0) sits in
// city 0. The delegation is due on day 180 for force 0.
class DelegationTest : public ::testing::Test {
protected:
    // Also called by hand inside the looped tests, where each case needs a new world without the
    // corps and statuses of the case before.
    void SetUp() override {
        world = std::make_unique<fixtures::SmallWorld>(60, 1);
        // Area records are emptied and given their numbers again, because the tests point cities
        // at them by index and count what each area holds.
        for (int i = 0; i < kAreaCount; ++i) {
            GetAreaData(i)->Clear();
            GetAreaData(i)->SetIndex(i);
        }
        ruler = world->AddPerson(0, kStatusRuler);
        a = world->AddForce(0, ruler);
        b = world->AddForce(1, world->AddPerson(1, kStatusRuler));
        aitest::SetDays(0, 180);
        // A fixed seed makes the random draws of each run repeatable.
        game_srand(11);
    }

    // Cities 0..n-1 of A, in the areas given city by city (area 0 when the
    // list runs out), then B's building.
    void BuildRow(int n, const std::vector<int>& areas = {}) {
        // City number, x position and governor number all follow from i, so city 8 stands at x 8
        // under person 108. Tests rely on this to name a governor from his city.
        for (int i = 0; i < n; ++i) {
            auto* city = static_cast<CCityData*>(world->AddBuilding(i, a, -1, i, 0, 1000));
            city->SetCity(city);
            city->SetAreaIndex(i < static_cast<int>(areas.size()) ? areas[i] : 0);
            a->AddCity(city);
            city->Garrison().AddOfficer(world->AddPerson(100 + i, kStatusOfficer), true);
        }
        GetCityData(0)->Garrison().AddOfficer(ruler, true);
        world->AddBuilding(50, b, -1, n, 0, 1000);
        // Adjacency is dropped after the last building is placed. Otherwise the frontier could be
        // judged by neighbours computed before B's building stood at x n.
        InvalidateAllAdjacency();
    }
    // Corps i of A led by a commander, holding the cities.
    CForceData* AddCorps(int i, std::initializer_list<int> cities) {
        // The force number i also gives the commander's person number, 200 + i. It must not be 0
        // or 1, which are the two realms, and BuildRow must have made the cities already.
        CPersonData* commander = world->AddPerson(200 + i, kStatusCommander);
        CForceData* corps = world->AddForce(i, commander);
        corps->SetTopForce(a);
        for (int number : cities) {
            CCityData* city = GetCityData(number);
            // The city leaves A's list before it joins the corps, so no city is listed under two
            // forces at once.
            a->RemoveCity(city);
            corps->AddCity(city);
            city->SetGarrisonForce(corps);
            city->Garrison().AddOfficer(commander, true);
        }
        return corps;
    }
    // Counts the forces that share the ruler of the given top force without being a top force
    // themselves. Validity is tested first, so empty slots are not asked for a ruler.
    static int CorpsOf(const CForceData* top) {
        int count = 0;
        for (int i = 0; i < kForceCount; ++i) {
            const CForceData* force = GetForceData(i);
            count += IsValidData(force) && !force->IsTopForce() && force->HasSameRuler(top);
        }
        return count;
    }

    std::unique_ptr<fixtures::SmallWorld> world;
    CPersonData* ruler = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
};

TEST_F(DelegationTest, CorpsWantedByTheNumberOfCities) {
    // The field starts is the expected result of Start, and budget that of GetBudget. The budget
    // is 1 even in rows where Start returns 0, so a budget alone does not show that there is work.
    // In the last row one dissolution and two new corps make 3.
    struct Case {
        const char* name;
        int cities;
        int corps;
        int starts;
        int budget;
    } cases[] = {
        {"6 cities and two corps dissolve both", 6, 2, 1, 2},
        {"6 cities without corps do nothing", 6, 0, 0, 1},
        {"13 cities want 2 corps: 2 are enough", 13, 2, 0, 1},
        {"13 cities without corps plan one", 13, 0, 1, 1},
        // Its cities form a group again under its commander.
        {"13 cities with one corps: it goes, two come", 13, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Cities 0..3 in area 0 with the ruler, the rest in area 1 with the
        // frontier.
        BuildRow(c.cities, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        for (int i = 0; i < c.corps; ++i) {
            // Corps 2 gets city 1 and corps 3 gets city 2. Both lie in area 0, and city 0 with the
            // ruler is left alone.
            AddCorps(2 + i, {1 + i});
        }
        CAIIninPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), c.starts);
        EXPECT_EQ(plan.GetBudget(), c.budget);
    }
}

TEST_F(DelegationTest, ASmallRealmDissolvesItsCorpsAndCreatesNone) {
    BuildRow(6);
    AddCorps(2, {1, 2});
    AddCorps(3, {3});
    // Confirms that the two corps exist first, since the final count of 0 would otherwise prove
    // nothing.
    ASSERT_EQ(CorpsOf(a), 2);
    flowtest::Host host([this](CProcess* parent) { return new CAIIninPlan(parent, a); });
    host.RunUntilBack();
    ASSERT_EQ(host.returns, 1);
    EXPECT_EQ(CorpsOf(a), 0);
    // Dissolving has to hand the cities back as well as remove the corps, so each city's owner is
    // checked, including cities 1 to 3 that the corps held.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GetCityData(i)->GetForce(), a) << i;
    }
}

TEST_F(DelegationTest, TheFrontAreaGoesToItsBestGovernorAndTheRearStaysWithTheRuler) {
    // Area 0: cities 0..3 with the ruler; area 1: cities 4..7, quiet;
    // area 2: cities 8..12 on the frontier.
    BuildRow(13, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    CAIIninPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    std::array<AIAreaSurvey, kAreaCount> areas;
    // The survey fills an array supplied by the caller, one entry per area, and can be read apart
    // from the city table.
    plan.SurveyAreas(areas);
    EXPECT_EQ(areas[0].rulersAndCommanders, 1);
    EXPECT_EQ(areas[1].frontierOfficers, 0);
    EXPECT_EQ(areas[2].ownCities, 5);
    // Of the five cities only city 12 at x 12 touches B's building at x 13, so one governor counts
    // as a frontier officer while all five count as governors.
    EXPECT_EQ(areas[2].frontierOfficers, 1);
    EXPECT_EQ(areas[2].governors, 5);
    const AICityTable& table = plan.GetCityTable();
    // Cities 0 to 3 stay with the ruler because he is there, cities 4 to 7 because their area has
    // no frontier. The table shows the same leader for both reasons.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i].leader, ruler) << i;
    }
    for (int i = 8; i < 13; ++i) {
        EXPECT_EQ(table[i].leader, GetPersonData(108)) << "equal ranks: the lower number";
    }
    // A noble rank outranks the lower number.
    records_test::LoadNobleRank(5, 100, 0);
    GetPersonData(110)->SetShakuiIndex(5);
    // A second plan is started after the rank is given, so its table is worked out with the new
    // rank.
    CAIIninPlan ranked(nullptr, a);
    ASSERT_EQ(ranked.Start(), 1);
    EXPECT_EQ(ranked.GetCityTable()[8].leader, GetPersonData(110));
    // Rank records are global, so the loaded one is emptied before other tests run.
    GetShakuiData(5)->Clear();
}

TEST_F(DelegationTest, AGroupTakesItsCitiesAndItsShareOfTheStores) {
    BuildRow(13, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    // A field army of the ruler, smaller than the group's garrisons.
    world->AddUnit(0, a, nullptr, 1000, 0, 0);
    a->SetFunds(26000);
    a->SetFood(130000);
    flowtest::Host host([this](CProcess* parent) { return new CAIIninPlan(parent, a); });
    host.RunUntilBack();
    ASSERT_EQ(CorpsOf(a), 1);
    const CForceData* corps = DowncastIfValid<CForceData>(GetCityData(12)->GetForce());
    ASSERT_NE(corps, nullptr);
    EXPECT_FALSE(corps->IsTopForce());
    for (int i = 8; i < 13; ++i) {
        EXPECT_EQ(GetCityData(i)->GetForce(), corps) << i;
    }
    // City 7 is the last one outside the frontier area, so it shows that the group ends at the
    // area's border.
    EXPECT_EQ(GetCityData(7)->GetForce(), a);
    // Five of the realm's 14 serving persons and 5,000 of its 14,000
    // soldiers, garrisons and the army together, go with the group.
    EXPECT_EQ(corps->GetFunds(), 26000 * 5 / 14);
    // Funds follow persons and food follows soldiers, both rounded down: 26,000 * 5 / 14 gives
    // 9,285 and 130,000 * 5,000 / 14,000 gives 46,428. The army adds soldiers to the total but no
    // person, as it has no leader.
    EXPECT_EQ(corps->GetFood(), 130000 * 5000 / 14000);
}

TEST_F(DelegationTest, WithoutSoldiersTheFoodIsSharedByCities) {
    BuildRow(13, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    for (int i = 0; i < 13; ++i) {
        // With every garrison at zero the realm has no soldiers to divide by, which forces the
        // share by cities.
        GetCityData(i)->SetGarrisonSoldiers(0, 0);
    }
    a->SetFood(130000);
    CAIIninPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    CIninOrder order;
    CPersonData* leader = nullptr;
    // A false result does not mean that nothing was taken: the list still receives the five
    // cities. Callers have to look at the list itself.
    EXPECT_FALSE(plan.TakeCityGroup(order.cities, leader));
    EXPECT_EQ(order.cities.GetCount(), 5);
    // The order's cities must be filled before the stores are shared. Five of 13 cities give
    // 130,000 * 5 / 13 = 50,000 food.
    plan.ShareStores(order);
    EXPECT_EQ(order.food, 130000 * 5 / 13);
}

TEST_F(DelegationTest, AGroupSkipsCitiesOfTheRulerAndOfAForceWhoseLeaderIsGone) {
    BuildRow(13, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    AddCorps(2, {2});
    // The corps stays in place while its commander's record is emptied, so city 2 belongs to a
    // force without a valid leader.
    GetPersonData(202)->Clear();
    CAIIninPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetCityTable()[2].flags, AICityAssignment::kAssigned);
    EXPECT_FALSE(IsValidData(plan.GetCityTable()[2].leader));
    CCityList cities;
    CPersonData* leader = nullptr;
    EXPECT_FALSE(plan.TakeCityGroup(cities, leader));
    EXPECT_EQ(leader, GetPersonData(108));
    EXPECT_EQ(cities.GetCount(), 5);
    // The second call finds only the ruler's cities and city 2, which is marked as assigned but
    // has no leader. Neither makes a group, and the list from the first call is emptied.
    EXPECT_FALSE(plan.TakeCityGroup(cities, leader));
    EXPECT_TRUE(cities.IsEmpty()) << "every group is taken";
}

TEST_F(DelegationTest, OneAreaOfFiftyOwnCitiesIsSurveyedWhole) {
    BuildRow(kCityCount);
    CAIIninPlan plan(nullptr, a);
    std::array<AIAreaSurvey, kAreaCount> areas;
    plan.SurveyAreas(areas);
    EXPECT_EQ(areas[0].ownCities, kCityCount);
    EXPECT_EQ(areas[0].governors, kCityCount);
    // The last entry being the last city shows that the list of numbers has room for the whole
    // table.
    EXPECT_EQ(areas[0].cityNumbers.back(), kCityCount - 1);
    EXPECT_EQ(plan.Start(), 0) << "the ruler's area is never delegated";
}

TEST_F(DelegationTest, AnAreaBecomesACorpsOnlyWithTwoCitiesAGovernorAndNoCommander) {
    // Area 1: cities 0..6 with the ruler; area 2: cities 7..12 on the
    // frontier, spoiled one way at a time.
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"one own city",
         [] {
             for (int i = 7; i < 12; ++i) {
                 // Cities 7 to 11 move to area 3, which has no frontier, and leave city 12 alone
                 // in area 2.
                 GetCityData(i)->SetAreaIndex(3);
             }
         }},
        {"no city governor",
         [] {
             for (int i = 7; i < 13; ++i) {
                 // A governor is recognised by this flag on the person, so clearing it leaves the
                 // cities garrisoned but without governors.
                 GetPersonData(100 + i)->SetFlagMask(CPersonData::kFlagUnitLeader, false);
             }
         }},
        {"a commander present", [] { GetPersonData(109)->SetStatus(kStatusCommander); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BuildRow(13, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
        {
            // Each case first shows that the same row does start a plan, so the later 0 can come
            // only from the spoiled condition.
            CAIIninPlan plan(nullptr, a);
            ASSERT_EQ(plan.Start(), 1) << "unspoilt";
        }
        c.spoil();
        CAIIninPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), 0);
    }
}

}  // namespace
