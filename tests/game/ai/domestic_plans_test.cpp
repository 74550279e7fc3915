/*
 * Checks which places the domestic plans pick, in what order, which officers they draw and when
 * funds or food stop them. The fixture builds a one-row world where each place of A has work left;
 * a test then changes a few values. Most tests drive a plan by hand: Start rebuilds the targets
 * from the current records, so it can be called again after a change, and CanContinue then draws
 * the officers. Two tests let a host process run the plan to its end instead. The day, the random
 * sequence and the building types are shared outside the fixture, so SetUp sets them anew.
 */
#include "game/ai/domestic_plans.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/plan_factory.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

// A port-class type with room for 2,000 points of durability.
constexpr int kStrongType = 1;

// A row of squares, one place each, left to right: x 0 building 52 (A),
// x 1 city 0 (A), x 2 city 1 (A), x 3 building 50 (A), x 4 building 51
// (realm B). Only building 50 lies on A's frontier, and city 2 (A) stands
// alone at x 6. Every place of A needs every command until a test says
// otherwise; nobody is stationed anywhere yet.
class DomesticTest : public ::testing::Test {
protected:
    void SetUp() override {
        aitest::LoadBuildingType(kStrongType, 2000);
        // Both forces must exist before any place is added: AddCity reads the member a, and
        // AddStrong takes its owner as an argument.
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        inner = AddStrong(52, a, 0);
        city0 = AddCity(0, 1);
        city1 = AddCity(1, 2);
        front = AddStrong(50, a, 3);
        AddStrong(51, b, 4);
        city2 = AddCity(2, 6);
        // Funds and food start far above the limits tested below, so a refusal comes from the
        // value a test has changed and not from a poor treasury.
        a->SetFunds(100000);
        a->SetFood(1000000);
        // The frontier depends on which places are neighbours, so adjacency is worked out afresh
        // once the whole row stands.
        InvalidateAllAdjacency();
        aitest::SetDays(0, 100);
        // A fixed seed makes the officer rolls repeat from run to run; tests that measure chances
        // reseed for each try.
        game_srand(7);
    }
    // The type's row sits in a table that outlives the fixture, so it is emptied here to keep it
    // out of later tests.
    void TearDown() override { GetFixedBuildingData(kStrongType)->Clear(); }

    // A city of A that is equal to the others in all the values the plans rank by. Commerce,
    // farming and public order stand at 500 of 1,000, so each has 500 points of room and one
    // changed value decides the order.
    CCityData* AddCity(int number, int x) {
        auto* city = static_cast<CCityData*>(world.AddBuilding(number, a, -1, x, 0, 1000));
        city->SetCivilPopulation(10000);
        city->SetConscriptable(1000);
        city->SetMaxCommerce(1000);
        city->SetMaxFarming(1000);
        city->SetCommerce(500);
        city->SetFarming(500);
        city->SetPublicOrder(500);
        return city;
    }
    // A building with work for both repair and training: durability 1,000 of the type's 2,000, and
    // morale 50 where 100 is full.
    CChiikiBuildingData* AddStrong(int number, CForceData* owner, int x) {
        CChiikiBuildingData* building = world.AddBuilding(number, owner, kStrongType, x, 0, 1000);
        building->SetDurabilityWord(1000);
        building->Garrison().SetMorale(50);
        return building;
    }
    // An officer of A in the place with the four abilities (leadership,
    // war, intelligence, politics).
    CPersonData* Station(CChiikiBuildingData* place, int leadership, int war, int intelligence,
                         int politics) {
        // Leadership goes in through AddPerson; the other three abilities are set by index. The
        // running number keeps each officer's record apart.
        CPersonData* person = world.AddPerson(nextPerson++, kStatusOfficer, leadership);
        person->SetAbility(1, war);
        person->SetAbility(2, intelligence);
        person->SetAbility(3, politics);
        place->Garrison().AddOfficer(person);
        return person;
    }
    void StationAble(CChiikiBuildingData* place, int count) {
        for (int i = 0; i < count; ++i) {
            Station(place, 100, 100, 100, 100);
        }
    }
    // Keeps the order of the list, so one comparison checks both which records were chosen and how
    // they were ranked.
    static std::vector<int> Numbers(const CKeldDataList& list) {
        std::vector<int> numbers;
        for (CGameData* record : list) {
            numbers.push_back(record->GetNumber());
        }
        return numbers;
    }
    // Moves the calendar to the first day from 100 on that falls in the month. The month must be
    // from 1 to 12, since the search ends only on a match.
    static void SetMonth(int month) {
        int day = 100;
        while (CGameState::MonthOfDays(day) != month) {
            ++day;
        }
        aitest::SetDays(0, day);
    }

    fixtures::SmallWorld world{8, 1};
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CChiikiBuildingData* inner = nullptr;
    CChiikiBuildingData* front = nullptr;
    CCityData* city0 = nullptr;
    CCityData* city1 = nullptr;
    CCityData* city2 = nullptr;
    // Starts above 0 and 1, the person numbers that SetUp gives to the two rulers.
    int nextPerson = 10;
};

// City 1 leads with 50,000 people although only 100 points of public order are left to gain.
// Cities 0 and 2 tie at 49,000, so the room decides: 1,000 against 990.
TEST_F(DomesticTest, ThePopulationDominatesTheCityOrderAndTheRoomLeftBreaksTies) {
    StationAble(city0, 1);
    StationAble(city1, 1);
    StationAble(city2, 1);
    city0->SetCivilPopulation(49000);
    city0->SetPublicOrder(0);
    city1->SetCivilPopulation(50000);
    city1->SetPublicOrder(900);
    city2->SetCivilPopulation(49000);
    city2->SetPublicOrder(10);
    CAIJunsatsuPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Numbers(plan.GetTargets()), (std::vector<int>{1, 0, 2}));
}

TEST_F(DomesticTest, AtEqualPopulationEachPlanServesTheCityWithMostRoomInItsOwnValue) {
    StationAble(city0, 1);
    StationAble(city1, 1);
    // City 0 lacks patrol, city 1 commerce and farmland: each plan reads
    // only its own value.
    city0->SetPublicOrder(100);
    // Patrol has 900 points of room in city 0 and 100 in city 1; commerce and farming have the
    // reverse. A plan reading another's value would put the wrong city first.
    city1->SetPublicOrder(900);
    city0->SetCommerce(900);
    city1->SetCommerce(100);
    city0->SetFarming(900);
    city1->SetFarming(100);
    const struct {
        int code;
        int first;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(c.code, nullptr, a));
        ASSERT_EQ(plan->Start(), 1) << c.code;
        EXPECT_EQ(dynamic_cast<CAIDomesticPlan&>(*plan).GetTargets().GetHead()->GetNumber(),
                  c.first)
            << c.code;
    }
    // Conscription: the most conscriptable first, a frontier city before any.
    city0->SetConscriptable(900);
    city1->SetConscriptable(100);
    CAIChouheiPlan conscription(nullptr, a);
    ASSERT_EQ(conscription.Start(), 1);
    EXPECT_EQ(Numbers(conscription.GetTargets()), (std::vector<int>{0, 1}));
    // Attaching the frontier building 50 to city 1 makes it a frontier city. Its 100 conscriptable
    // people now go before the 900 of city 0, and the second Start has to rebuild the list to show
    // it.
    front->SetCity(city1);
    ASSERT_EQ(conscription.Start(), 1);
    EXPECT_EQ(Numbers(conscription.GetTargets()), (std::vector<int>{1, 0}));
}

TEST_F(DomesticTest, EachPlanSkipsTargetsItsCommandHasWorkedOrFilled) {
    // For every plan: its places when nothing blocks (city 2, where nobody
    // is stationed, never counts), then with the first of them done this
    // turn, or full.
    struct Case {
        int code;
        CChiikiBuildingData* place;
        std::function<void(CChiikiBuildingData*)> done;
        std::function<void(CChiikiBuildingData*)> full;
    };
    // The flag is captured by value because the returned function is called long after this one
    // has ended. The cast needs a city, which holds for the rows that use it: codes 0, 1, 2 and 4.
    auto cityFlag = [](uint32_t flag) {
        return [flag](CChiikiBuildingData* p) {
            static_cast<CCityData*>(p)->SetCityFlags(flag, true);
        };
    };
    auto periodFlag = [](int flag) {
        return [flag](CChiikiBuildingData* p) { p->SetPeriodFlags(flag); };
    };
    const Case cases[] = {
        {0, city0, cityFlag(CCityData::kFlagPatrolled),
         [](CChiikiBuildingData* p) { static_cast<CCityData*>(p)->SetPublicOrder(1000); }},
        {1, city0, cityFlag(CCityData::kFlagCommerceDone),
         [](CChiikiBuildingData* p) { static_cast<CCityData*>(p)->SetCommerce(1000); }},
        {2, city0, cityFlag(CCityData::kFlagCultivated),
         [](CChiikiBuildingData* p) { static_cast<CCityData*>(p)->SetFarming(1000); }},
        {3, front, periodFlag(kPeriodRepaired),
         [](CChiikiBuildingData* p) { p->SetDurabilityWord(2000); }},
        {4, city0, cityFlag(CCityData::kFlagConscripted),
         [](CChiikiBuildingData* p) { static_cast<CCityData*>(p)->SetConscriptable(0); }},
        {5, front, periodFlag(kPeriodTrained),
         [](CChiikiBuildingData* p) { p->Garrison().SetMorale(100); }},
    };
    // One officer in each of the four places is enough for it to count as a target; none has to be
    // drawn, because only Start is called.
    StationAble(city0, 1);
    StationAble(city1, 1);
    StationAble(front, 1);
    StationAble(inner, 1);
    for (const Case& c : cases) {
        const bool cities = c.place == city0;
        CChiikiBuildingData* other = cities ? static_cast<CChiikiBuildingData*>(city1) : inner;
        // Builds a new plan at each call, so the list reflects the records as they are at that
        // moment.
        auto targets = [&] {
            std::unique_ptr<CAIPlan> plan(CreateAIPlan(c.code, nullptr, a));
            plan->Start();
            return Numbers(dynamic_cast<CAIDomesticPlan&>(*plan).GetTargets());
        };
        const std::vector<int> both = cities ? std::vector<int>{0, 1} : std::vector<int>{50, 52};
        EXPECT_EQ(targets(), both) << c.code;
        c.done(c.place);
        EXPECT_EQ(targets(), std::vector<int>{other->GetNumber()}) << c.code << " done";
        // Only a city has these flags, so the cast must stay behind this check. The period flags
        // below are cleared for both kinds of place.
        if (cities) {
            static_cast<CCityData*>(c.place)->SetRawCityFlags(0);
        }
        c.place->SetPeriodFlags(0);
        // Proves that the done mark is gone, so that the shorter list after the next step can only
        // come from the full value.
        ASSERT_EQ(targets(), both) << c.code;
        // The full value is not put back. Later rows still find both places, since each plan looks
        // only at its own value.
        c.full(c.place);
        EXPECT_EQ(targets(), std::vector<int>{other->GetNumber()}) << c.code << " full";
    }
}

TEST_F(DomesticTest, RepairAndTrainingPutTheFrontierFirst) {
    StationAble(front, 1);
    StationAble(inner, 1);
    front->SetDurabilityWord(1999);
    inner->SetDurabilityWord(1001);
    CAIKaishuuPlan repair(nullptr, a);
    ASSERT_EQ(repair.Start(), 1);
    EXPECT_EQ(Numbers(repair.GetTargets()), (std::vector<int>{50, 52}))
        << "1 point of damage on the frontier before 999 inside";
    // Morale 99 lacks one point and morale 0 lacks a hundred, yet the frontier building stays
    // first.
    front->Garrison().SetMorale(99);
    inner->Garrison().SetMorale(0);
    CAIKunrenPlan training(nullptr, a);
    ASSERT_EQ(training.Start(), 1);
    EXPECT_EQ(Numbers(training.GetTargets()), (std::vector<int>{50, 52}));
    inner->SetGarrisonSoldiers(0, 0);
    ASSERT_EQ(training.Start(), 1);
    EXPECT_EQ(Numbers(training.GetTargets()), std::vector<int>{50}) << "no soldiers to train";
}

// Of two free officers one is tried, and with 100 in each ability the roll cannot fail, whichever
// ability training uses.
TEST_F(DomesticTest, TrainingTrainsACityGarrison) {
    // Only city 1 has officers: its garrison is the one place to train.
    StationAble(city1, 2);
    city1->Garrison().SetMorale(40);
    flowtest::Host host([this](CProcess* parent) { return new CAIKunrenPlan(parent, a); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    EXPECT_GT(city1->GetMorale(), 40);
    EXPECT_NE(city1->GetPeriodFlags() & kPeriodTrained, 0);
}

TEST_F(DomesticTest, OnlyTheFirstHalfOfTheFreeOfficersIsTriedEachByItsAbility) {
    // Ten officers of intelligence 60 and 59: the key puts the 60s first,
    // and only those five are tried, each with a chance of 60 percent.
    std::vector<CPersonData*> best;
    // The two kinds are added in turn, a 59 before each 60, so taking the first five in order of
    // arrival would give a different set.
    for (int i = 0; i < 5; ++i) {
        Station(city0, 0, 0, 59, 0);
        best.push_back(Station(city0, 0, 0, 60, 0));
    }
    std::map<const CGameData*, int> chosen;
    constexpr int kRuns = 400;
    for (int seed = 0; seed < kRuns; ++seed) {
        game_srand(seed);
        CAIJunsatsuPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        const bool any = plan.CanContinue();
        EXPECT_EQ(any, !plan.GetOfficers().IsEmpty());
        EXPECT_LE(plan.GetOfficers().GetCount(), 5);
        for (CGameData* person : plan.GetOfficers()) {
            ++chosen[person];
        }
    }
    // Five different people over all the runs means that no officer of 59 was ever drawn.
    ASSERT_EQ(chosen.size(), 5u);
    for (CPersonData* person : best) {
        // 60 percent of 400 runs is 240, and 40 either way is allowed. That is about four standard
        // deviations, wide enough for chance but too narrow for a different rate.
        EXPECT_NEAR(chosen[person], kRuns * 60 / 100, kRuns / 10);
    }
}

TEST_F(DomesticTest, AnOfficerBelowThirtyFiveInTheAbilityIsNeverChosen) {
    // Two free officers: one is tried; intelligence 34 never goes, however
    // able otherwise, and an officer who acted this turn is not free.
    CPersonData* weak = Station(city0, 100, 100, 34, 100);
    CPersonData* able = Station(city0, 0, 0, 100, 0);
    for (int seed = 0; seed < 50; ++seed) {
        game_srand(seed);
        CAIJunsatsuPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_TRUE(plan.CanContinue());
        EXPECT_EQ(plan.GetOfficers().Contains(weak), 0);
        EXPECT_EQ(plan.GetOfficers().Contains(able), 1);
    }
    // With the able officer used up, one free officer remains and half of one rounds down to 0.
    // Start still succeeds because the city remains a target; the draw is what fails.
    able->SetFlagMask(CPersonData::kFlagActed, true);
    CAIJunsatsuPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_FALSE(plan.CanContinue()) << "one free officer: half of one is nobody";
}

TEST_F(DomesticTest, ThePatrolRunEndsAtTheFirstCityWhereNobodyIsDrawn) {
    // City 1 (largest) and city 2 (smallest) have able officers; city 0
    // between them only weak ones: city 1 is patrolled, then the run ends.
    city1->SetCivilPopulation(30000);
    city0->SetCivilPopulation(20000);
    StationAble(city1, 2);
    Station(city0, 100, 100, 20, 100);
    Station(city0, 100, 100, 20, 100);
    // City 2 keeps the fixture's 10,000 people and so comes last. Its able officers matter:
    // without them, its missing patrol would not show that the run had stopped earlier.
    StationAble(city2, 2);
    flowtest::Host host([this](CProcess* parent) { return new CAIJunsatsuPlan(parent, a); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    EXPECT_NE(city1->GetCityFlags() & CCityData::kFlagPatrolled, 0u);
    EXPECT_GT(city1->GetPublicOrder(), 500);
    EXPECT_EQ(city0->GetCityFlags() & CCityData::kFlagPatrolled, 0u);
    EXPECT_EQ(city2->GetCityFlags() & CCityData::kFlagPatrolled, 0u)
        << "a later city is not served";
    EXPECT_LT(a->GetFunds(), 100000) << "the patrol was paid";
}

// The limit is strict: 500 refuses and 501 starts. HasMore reads the funds again at each call, so
// a plan that has started also stops once spending brings them down to 500.
TEST_F(DomesticTest, PayingPlansNeedFundsOfFiveHundredAndOne) {
    StationAble(city0, 2);
    StationAble(front, 2);
    for (int code : {0, 1, 2, 3}) {
        a->SetFunds(500);
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(code, nullptr, a));
        EXPECT_EQ(plan->Start(), 0) << code;
        a->SetFunds(501);
        EXPECT_EQ(plan->Start(), 1) << code;
        EXPECT_TRUE(plan->HasMore()) << code;
        a->SetFunds(500);
        EXPECT_FALSE(plan->HasMore()) << code;
    }
    a->SetFunds(0);
    CAIKunrenPlan training(nullptr, a);
    EXPECT_EQ(training.Start(), 1) << "training costs nothing";
}

// The entries run from January. January wants 7 - 1 + 1 = 7 months and June 2; July already looks
// to the next year and wants 13, from where the count falls to 8 in December.
TEST(ConscriptionFood, FoodMustLastUntilTheNextSeventhMonthPlusOne) {
    const int wanted[] = {7, 6, 5, 4, 3, 2, 13, 12, 11, 10, 9, 8};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(AIFoodMonthsWanted(month), wanted[month - 1]) << month;
    }
}

TEST_F(DomesticTest, ConscriptionStopsWhenTheFundsAfterTheCostWouldBe999) {
    // Two officers of leadership 100 raise all 1,000 conscriptable people
    // of city 0 for 100 funds.
    StationAble(city0, 2);
    struct Case {
        int funds;
        bool goesOn;
    } cases[] = {{1099, false}, {1100, true}};
    for (const Case& c : cases) {
        CAIChouheiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        // The funds drop only after Start, which has a limit of its own. Of 1,099 the cost of 100
        // leaves 999 and the plan stops; of 1,100 it leaves 1,000 and the plan goes on. The number
        // of soldiers is the same in both cases.
        a->SetFunds(c.funds);
        EXPECT_EQ(plan.CanContinue(), c.goesOn) << c.funds;
        EXPECT_EQ(plan.GetSoldiers(), 1000) << c.funds;
        a->SetFunds(100000);
    }
    CAIChouheiPlan held(nullptr, a);
    // The word is read, changed and stored back as a whole, so its other fields keep their values.
    // The bit is cleared again before the funds are lowered, so each refusal has a single cause.
    CParamWord word = AIWordOf(a);
    word.SetFlag11(true);
    AIStoreWord(a, word);
    EXPECT_EQ(held.Start(), 0) << "held back by the preparation's bit";
    word.SetFlag11(false);
    AIStoreWord(a, word);
    a->SetFunds(1000);
    EXPECT_EQ(held.Start(), 0) << "funds of 1,000 are not enough";
}

TEST_F(DomesticTest, ConscriptionWantsFoodForThreeMonthsInMayAndThirteenInJuly) {
    StationAble(city0, 2);
    // Soldiers in the garrisons make a food need; the store is set to give
    // just the months wanted, then one food less.
    struct Case {
        int month;
        int months;
    } cases[] = {{5, 3}, {7, 13}};
    for (const Case& c : cases) {
        SetMonth(c.month);
        // With an empty store the call gives the need and a total that owes nothing to stored
        // food, which the next step uses to work out the exact limit.
        a->SetFood(0);
        int months = 0;
        int total = 0;
        int need = 0;
        AIFoodMonths(months, total, need, a);
        ASSERT_GT(need, 0);
        // Store and total together make months + 1 times the need: four needs in May, fourteen in
        // July. One food less falls short of the last full month.
        a->SetFood(need * (c.months + 1) - total);
        CAIChouheiPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), 1) << c.month;
        a->SetFood(a->GetFood() - 1);
        EXPECT_EQ(plan.Start(), 0) << c.month;
    }
}

}  // namespace
