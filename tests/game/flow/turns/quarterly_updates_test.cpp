/*
 * Checks the quarterly changes of the world step by step: deaths, the drift of relations and
 * loyalties, population, taxes and harvest, and officers sent away to learn a tactic. A test sets
 * up realms, cities and persons with the scene's helpers, calls one step directly and compares the
 * records with figures worked out by hand. Where the order of the steps or their holding back
 * matters, RunQuarterlyUpdates is called instead. The training tests queue the answers to the
 * dialogs beforehand; OfferTraining then leaves a party unit whose remaining days decide what
 * FinishTraining does with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/turns/world_updates.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/world_update_scene.h"

namespace {

using flowtest::WorldUpdateScene;

class QuarterlyUpdates : public WorldUpdateScene {};

TEST_F(QuarterlyUpdates, DeathChanceGrowsWithAgeAndFallsWithGrade) {
    struct Case {
        int age;
        int grade;
        int chance;
    };
    // The person's age reads one more than the years since his birth. At 100
    // the highest grade would give 69; only the age rule makes it 100.
    for (const Case c : {Case{50, 0, 45}, Case{50, 2, 9}, Case{40, 1, 0}, Case{100, 7, 100},
                         Case{99, 7, 66}, Case{99, 0, 100}, Case{70, 0, 100}}) {
        CPersonData* person = Person(10, kStatusOfficer, c.age - 1);
        person->SetGrade(c.grade);
        // Below 100 years the expected figures fit 3 * age - 105 - 18 * grade, held to 0..100. Age
        // 50 at grade 2 gives 150 - 105 - 36 = 9; age 40 at grade 1 gives -3 and so 0; age 70 at
        // grade 0 gives 105 and so 100.
        EXPECT_EQ(DeathChance(person), c.chance) << "age " << c.age << " grade " << c.grade;
    }
}

TEST_F(QuarterlyUpdates, RelationsDriftTowardTheMiddleBandAndFasterWithAHiddenSide) {
    CForceData* a = Realm(0, 0);
    CForceData* b = Realm(1, 1);
    CForceData* hidden = Realm(2, 2);
    hidden->SetInfoHidden(true);
    CForceData* d = Realm(3, 3);
    fixtures::SmallWorld::SetRelation(a, b, 37);
    // The same 37 that rises between two shown realms stays put when one side is hidden, so the
    // band at rest reaches lower there.
    fixtures::SmallWorld::SetRelation(a, hidden, 37);
    // Above the band a hidden side costs 4 points a quarter: 60, 56, 52, 48.
    fixtures::SmallWorld::SetRelation(b, hidden, 60);
    fixtures::SmallWorld::SetRelation(a, d, 45);
    std::vector<int> ab;
    for (int quarter = 0; quarter < 3; ++quarter) {
        DriftRelations();
        ab.push_back(a->GetRelationWith(b));
    }
    // Between shown realms the step is one point, and it stops at 39, the lower edge of the band,
    // so the third quarter changes nothing.
    EXPECT_EQ(ab, (std::vector<int>{38, 39, 39}));
    EXPECT_EQ(a->GetRelationWith(hidden), 37);
    EXPECT_EQ(hidden->GetRelationWith(a), 37);
    EXPECT_EQ(b->GetRelationWith(hidden), 60 - 3 * 4);
    EXPECT_EQ(a->GetRelationWith(d), 45);
}

TEST_F(QuarterlyUpdates, LoyaltiesTowardForeignRealmsDriftToFiftyButNotTowardTheOwn) {
    CForceData* own = Realm(0, 0);
    CForceData* above = Realm(1, 1);
    CForceData* below = Realm(2, 2);
    CForceData* even = Realm(3, 3);
    CPersonData* officer = Person(10, kStatusOfficer);
    City(0, own);
    // Standing in a city of `own` ties the officer to that realm, whose 90 must then stay as it
    // is.
    Station(officer, GetCityData(0));
    officer->SetLoyaltyTo(90, own);
    // 52 and 48 lie on either side of 50 and each move one point toward it; 50 itself is at rest.
    officer->SetLoyaltyTo(52, above);
    officer->SetLoyaltyTo(48, below);
    officer->SetLoyaltyTo(50, even);
    DriftLoyalties();
    EXPECT_EQ(officer->GetLoyaltyTo(own), 90);
    EXPECT_EQ(officer->GetLoyaltyTo(above), 51);
    EXPECT_EQ(officer->GetLoyaltyTo(below), 49);
    EXPECT_EQ(officer->GetLoyaltyTo(even), 50);
}

TEST_F(QuarterlyUpdates, DriftsWaitForTheFirstMonthToPass) {
    CForceData* a = Realm(0, 0);
    CForceData* b = Realm(1, 1);
    // 37 is a value the drift would raise to 38, so finding it unchanged shows that the step did
    // not run.
    fixtures::SmallWorld::SetRelation(a, b, 37);
    CPersonData* officer = Person(10, kStatusOfficer);
    officer->SetLoyaltyTo(52, b);
    City(0, a, 100000, 0, 100);
    // 29 days is the last count that still holds the updates back; the calendar's late events
    // likewise begin at 30.
    GetScenarioInfo().startDay = GetGameState().currentDay - 29;
    RunQuarterlyUpdates();
    EXPECT_EQ(a->GetRelationWith(b), 37);
    EXPECT_EQ(officer->GetLoyaltyTo(b), 52);
    EXPECT_EQ(GetCityData(0)->GetCivilPopulation(), 100000);
    EXPECT_EQ(a->GetFunds(), 1000);
}

// Populations: each case lists the cities (people, conscripts, order) and
// the soldiers of one field unit, with the expected conscripts and people
// of each city after the step, computed by hand.
struct City3 {
    int people;
    int conscripts;
    int order;
};
struct GrowthCase {
    const char* name;
    std::vector<City3> cities;
    int unitSoldiers;
    int unitReserve;
    std::vector<City3> expected;  // order unused
};

// In the sums below P is all people, S all conscripts, soldiers and reserves, O all public order.
// Growth is (P - S + 99999) / 100000 * (P / 100) / 10 and the quota P / 20. A city's conscripts
// gain order * growth / O and never fall below 0; its people change by d, the larger of 30000 -
// people and order * quota / O - people / 20. Divisions are of integers and cut toward zero, so
// -251001 / 100000 is -2 and not -3.
TEST_F(QuarterlyUpdates, PopulationGrowsByPublicOrderShares) {
    const std::vector<GrowthCase> cases = {
        // P = 400000, S = 20000: growth = (479999 / 100000) * 4000 / 10 =
        // 4 * 4000 / 10 = 1600; quota 20000; O = 400.
        {"two cities",
         {{300000, 10000, 300}, {100000, 10000, 100}},
         0,
         0,
         // 300 * 1600 / 400 = 1200; d = max(-270000, 15000 - 15000) = 0.
         // 100 * 1600 / 400 = 400; d = max(-70000, 5000 - 5000) = 0.
         {{300000, 11200, 0}, {100000, 10400, 0}}},
        // A small city is raised to 30000 whatever its share.
        {"small city raised",
         {{20000, 0, 10}, {980000, 0, 990}},
         0,
         0,
         // P = 1000000: growth = 10 * 10000 / 10 = 10000 (P - S + 99999 =
         // 1099999, / 100000 = 10); quota 50000; O = 1000.
         // City 0: 10 * 10000 / 1000 = 100; d = max(10000, 500 - 1000) = 10000.
         // City 1: 990 * 10000 / 1000 = 9900; d = max(-950000, 49500 - 49000) = 500.
         {{30000, 100, 0}, {980500, 9900, 0}}},
        // Soldiers far beyond the people make the growth negative; the
        // conscripts never go below 0.
        {"negative growth",
         {{100000, 1000, 100}, {100000, 50000, 100}},
         500000,
         0,
         // P = 200000, S = 551000: (200000 - 551000 + 99999) / 100000 =
         // -251001 / 100000 = -2; * 2000 / 10 = -400; O = 200; each share
         // -200. quota 10000: d = max(-70000, 5000 - 5000) = 0.
         {{100000, 800, 0}, {100000, 49800, 0}}},
        {"floor at zero",
         {{100000, 100, 100}, {100000, 0, 100}},
         300000,
         400000,
         // S = 700100: (200000 - 700100 + 99999) / 100000 = -4; growth
         // -4 * 2000 / 10 = -800; shares -400.
         {{100000, 0, 0}, {100000, 0, 0}}},
        // No public order anywhere: both shares are 0, the floor still holds.
        {"no public order",
         {{20000, 500, 0}, {100000, 500, 0}},
         0,
         0,
         // d = max(10000, -1000) and max(-70000, -5000).
         {{30000, 500, 0}, {95000, 500, 0}}},
    };
    for (const GrowthCase& c : cases) {
        // The totals run over the whole world, so each case needs a new one; a city or unit left
        // by the case before would shift P, S and O.
        fixtures::SmallWorld fresh(20, 3);
        StartCalendar();
        for (size_t i = 0; i < c.cities.size(); ++i) {
            City(static_cast<int>(i), nullptr, c.cities[i].people, c.cities[i].conscripts,
                 c.cities[i].order);
        }
        if (c.unitSoldiers > 0 || c.unitReserve > 0) {
            // The unit belongs to no force, yet its men count in S. In the case of the floor
            // 300000 soldiers, 400000 reserves and 100 conscripts make 700100.
            CUnitData* unit = fresh.AddUnit(0, nullptr, nullptr, 0, 10, 1);
            unit->SetSoldiers(c.unitSoldiers, c.unitSoldiers);
            unit->SetReserveSoldiers(c.unitReserve, c.unitReserve);
        }
        GrowPopulation();
        for (size_t i = 0; i < c.expected.size(); ++i) {
            CCityData* city = GetCityData(static_cast<int>(i));
            EXPECT_EQ(city->GetCivilPopulation(), c.expected[i].people) << c.name << " city " << i;
            EXPECT_EQ(city->GetConscriptable(), c.expected[i].conscripts)
                << c.name << " city " << i;
        }
    }
}

TEST_F(QuarterlyUpdates, PopulationSharesOfACrowdedWorldDoNotWrap) {
    // Fifteen cities of 1,000,000 people and full public order: o * growth
    // is 1000 * 2,250,000, beyond 32 bits.
    for (int i = 0; i < 15; ++i) {
        City(i, nullptr, 1000000, 0, 1000);
    }
    // 1000 * 2,250,000 is 2,250,000,000, more than the 2,147,483,647 a signed 32-bit integer
    // holds, so the product needs a wider type before it is divided by O.
    GrowPopulation();
    // growth = (15,099,999 / 100,000) * 150,000 / 10 = 150 * 15,000 =
    // 2,250,000; each share is 1000 * 2,250,000 / 15,000 = 150,000.
    // quota 750,000: 1000 * 750,000 / 15,000 - 50,000 = 0.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(GetCityData(i)->GetConscriptable(), 150000) << i;
        EXPECT_EQ(GetCityData(i)->GetCivilPopulation(), 1000000) << i;
    }
}

TEST_F(QuarterlyUpdates, FundsComeEveryQuarterAndTheHarvestOnlyInMonthSeven) {
    CForceData* realm = Realm(0, 0);
    CForceData* hidden = Realm(1, 1);
    hidden->SetInfoHidden(true);
    CCityData* city = City(0, realm, 100000, 0, 100);
    City(1, hidden, 100000, 0, 100);
    city->SetCommerce(500);
    city->SetFarming(500);
    // Both amounts come from the city's own methods, so the test fixes when and to whom they are
    // paid, not how large they are.
    const int income = city->GetIncome(90);
    const int harvest = city->GetHarvest(360);
    // With an amount of zero the checks below would pass even if nothing were ever paid.
    ASSERT_GT(income, 0);
    ASSERT_GT(harvest, 0);
    for (int month : {1, 4, 10}) {
        // The steps add to what the realm has, so each month starts again from 1000.
        realm->SetFunds(1000);
        realm->SetFood(1000);
        SetDate(kStartYear + 1, month, 1);
        CollectTaxes();
        // Called in each of these months as well: the step itself has to notice that it is not
        // month seven.
        CollectHarvest();
        EXPECT_EQ(realm->GetFunds(), 1000 + income) << month;
        EXPECT_EQ(realm->GetFood(), 1000) << month;
        // These funds are not reset in the loop and still read 30000 each month, so a hidden realm
        // is set to a level instead of being paid an income.
        EXPECT_EQ(hidden->GetFunds(), 30000) << month;
    }
    SetDate(kStartYear + 1, 7, 1);
    CollectHarvest();
    EXPECT_EQ(realm->GetFood(), 1000 + harvest);
    EXPECT_EQ(hidden->GetFood(), 100000);
}

// A realm that hides its information gets food for every soldier and
// reserve soldier it has, wherever they stand, and never less than 100,000.
TEST_F(QuarterlyUpdates, AHiddenRealmsHarvestFeedsTheSoldiersHoldingItsCities) {
    struct Case {
        int soldiers;  // holding the realm's city
        int reserve;   // reserve soldiers there
        int food;
    };
    CForceData* hidden = Realm(1, 1);
    hidden->SetInfoHidden(true);
    CCityData* city = City(1, hidden);
    SetDate(kStartYear + 1, 7, 1);
    // 80000 + 20000 meets the floor exactly, and one more reserve soldier gives 100001: one unit
    // of food a head, soldiers and reserves alike.
    for (const Case c : {Case{1000, 0, 100000}, Case{80000, 20000, 100000},
                         Case{80000, 20001, 100001}, Case{200000, 50000, 250000}}) {
        SCOPED_TRACE(testing::Message() << c.soldiers << " " << c.reserve);
        city->SetGarrisonSoldiers(c.soldiers, 0);
        city->SetGarrisonReserveSoldiers(c.reserve, 0);
        // Emptied first, so the expected amount cannot be left over from the case before.
        hidden->SetFood(0);
        CollectHarvest();
        EXPECT_EQ(hidden->GetFood(), c.food);
    }
}

TEST_F(QuarterlyUpdates, AGameEndedByADeathSkipsTheLaterSteps) {
    // The one realm's ruler is 120 and dies for sure; with no one to
    // succeed him the last realm ends and with it the game.
    GetScenarioInfo().startDay = GetGameState().currentDay - 400;
    CForceData* realm = Realm(0, 0);
    GetPersonData(0)->SetBirthYear(GetGameState().GetYear() - 120);
    CCityData* city = City(0, realm, 100000, 0, 100);
    Station(GetPersonData(0), city);
    CForceData* other = Realm(1, 1);
    // Being hidden, this realm does not keep the game going, but its funds and the wanderer's
    // loyalty show whether later steps ran.
    other->SetInfoHidden(true);
    CCityData* otherCity = City(1, other, 100000, 0, 100);
    CPersonData* wanderer = Person(20, kStatusFree);
    StayFree(wanderer, otherCity);
    wanderer->SetLoyaltyTo(52, other);
    RunQuarterlyUpdates();
    ASSERT_EQ(GetPersonData(0)->GetStatus(), kStatusDead);
    // Bits 0 and 1 are the ones the calendar reads as the end of the game.
    ASSERT_NE(GetGameState().flagWordA & 0x3, 0);
    EXPECT_EQ(wanderer->GetLoyaltyTo(other), 52);
    // The taxes would have set a hidden realm's funds to 30000, so 1000 shows that they were not
    // collected.
    EXPECT_EQ(other->GetFunds(), 1000);
}

// Sets a player's realm on one training place, with its ruler, person 0, and one officer, person
// 10, in the city there. The setup runs in the constructor, so the scene it derives from must have
// its world ready by the end of its own constructor. The realm comes before the city it owns, and
// the city before those stationed in it.
class TrainingUpdates : public WorldUpdateScene {
protected:
    static constexpr int kPlace = 2;  // city 0, tactic 6

    TrainingUpdates() {
        realm_ = Realm(0, 0);
        realm_->SetPlayerControlled(true);
        city_ = City(kTrainingPlaces[kPlace].city, realm_);
        Station(GetPersonData(0), city_);
        trainee_ = Person(10, kStatusOfficer);
        Station(trainee_, city_);
        tactic_ = flowtest::LoadTactic(kTrainingPlaces[kPlace].tactic);
    }

    CForceData* realm_ = nullptr;
    CCityData* city_ = nullptr;
    CPersonData* trainee_ = nullptr;
    CHeihouData* tactic_ = nullptr;
};

TEST_F(TrainingUpdates, APartySentForNinetyOneDaysComesBackWithTheTactic) {
    messages_.yesNo = {true};
    // The 1 is a position in the offered list, not a person's id: the ruler stands at 0 and the
    // trainee after him.
    messages_.personLists.push_back({kDialogConfirmed, {1}});
    OfferTraining();
    ASSERT_TRUE(HasTraineeUnderWay(city_));
    // A person's location is the unit he is in, the garrison while he is at home and the party's
    // unit while he is away.
    CUnitData* party = trainee_->GetLocation();
    ASSERT_NE(party, &city_->Garrison());
    EXPECT_EQ(party->GetDaysToArrival(), kTrainingDays);
    // The party carries its order to return from the day it leaves, so its days to arrival are the
    // length of the whole training.
    EXPECT_EQ(party->GetOrderType(), CUnitData::kCommandRecall);
    EXPECT_EQ(party->GetOrderTargetId(), city_->GetTypedId());
    EXPECT_NE(trainee_->GetFlags() & CPersonData::kFlagInTraining, 0u);
    EXPECT_NE(trainee_->GetFlags() & CPersonData::kFlagActed, 0u);
    const auto shown = messages_.CallsOf("RunPersonListDlg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 7937u);

    // While the party is away the city offers nothing more.
    messages_.calls.clear();
    // A "yes" is waiting, so a missing question means that no offer was made, not that an answer
    // was lacking.
    messages_.yesNo = {true};
    OfferTraining();
    EXPECT_TRUE(messages_.CallsOf("AskYesNo").empty());

    // Quarters that find more than one day left leave it on its way.
    party->SetDaysToArrival(2);
    FinishTraining();
    EXPECT_TRUE(HasTraineeUnderWay(city_));

    // One day left already counts as back, while the two days tried before did not.
    party->SetDaysToArrival(1);
    FinishTraining();
    EXPECT_TRUE(trainee_->KnowsTacticOf(tactic_));
    EXPECT_EQ(trainee_->GetFlags() & CPersonData::kFlagInTraining, 0u);
    EXPECT_EQ(trainee_->GetLocation(), &city_->Garrison());
    EXPECT_FALSE(HasTraineeUnderWay(city_));
    const auto speeches = messages_.CallsOf("ShowPersonMessage");
    ASSERT_FALSE(speeches.empty());
    EXPECT_EQ(speeches.back().id, 6163u);
}

TEST_F(TrainingUpdates, AComputerPartyComesHomeWithoutTheTactic) {
    realm_->SetPlayerControlled(false);
    // Puts together by hand the state FinishTraining looks for: a party unit with a recall order,
    // one day left, and the flag on its member.
    CUnitData* party = GetUnitData(5);
    party->SetUpPartyUnit(realm_, city_, {trainee_}, city_->GetSquare(), 0);
    party->SetOrderType(CUnitData::kCommandRecall, true);
    party->SetDaysToArrival(1);
    trainee_->SetFlagMask(CPersonData::kFlagInTraining, true);
    FinishTraining();
    EXPECT_FALSE(trainee_->KnowsTacticOf(tactic_));
    EXPECT_EQ(trainee_->GetFlags() & CPersonData::kFlagInTraining, 0u);
    EXPECT_EQ(trainee_->GetLocation(), &city_->Garrison());
    EXPECT_TRUE(messages_.calls.empty());
}

TEST_F(TrainingUpdates, TheOfferEndsWithoutAPartyWhenNoUnitRecordIsFree) {
    // With every unit record taken there is none left to hold a party, so the confirmed choice
    // below leads to nothing.
    for (int i = 0; i < kUnitCount; ++i) {
        world_.AddUnit(i, nullptr, nullptr, 0, 15, 1);
    }
    messages_.yesNo = {true};
    messages_.personLists.push_back({kDialogConfirmed, {0}});
    OfferTraining();
    EXPECT_TRUE(city_->Garrison().IsOfficer(trainee_));
    EXPECT_EQ(trainee_->GetFlags() & CPersonData::kFlagInTraining, 0u);
    // A single showing: failing to form the party ends the offer and does not bring the list back.
    EXPECT_EQ(messages_.CallsOf("RunPersonListDlg").size(), 1u);
    // Nobody is seen setting out.
    EXPECT_TRUE(messages_.CallsOf("ShowPersonMessage").empty());
}

TEST_F(TrainingUpdates, LeavingTheListAsksWhetherToGiveUp) {
    // Cancel, then "no" (show again), an empty confirmation (show again),
    // then cancel and "yes".
    messages_.yesNo = {true, false, true};
    messages_.personLists = {{0, {}}, {kDialogConfirmed, {}}, {0, {}}};
    OfferTraining();
    EXPECT_EQ(messages_.CallsOf("RunPersonListDlg").size(), 3u);
    // 6154 is the offer, 7937 the list and 6156 the question about giving up. The two 7937 in a
    // row come from the empty confirmation, which shows the list again without asking.
    const std::vector<uint32_t> expected = {6154, 7937, 6156, 7937, 7937, 6156};
    EXPECT_EQ(messages_.Ids(), expected);
    EXPECT_FALSE(HasTraineeUnderWay(city_));
}

TEST_F(TrainingUpdates, AListThatCannotBeShownEndsTheOfferInsteadOfAskingAgain) {
    // No answer for the list is queued, which stands for a list that cannot be shown. The two "no"
    // must stay unused: a "no" to 6156 would call for the list again, without end.
    messages_.yesNo = {true, false, false};
    OfferTraining();
    EXPECT_EQ(messages_.Ids(), (std::vector<uint32_t>{6154, 7937}));
    EXPECT_FALSE(HasTraineeUnderWay(city_));
}

TEST_F(TrainingUpdates, OnlyOfficersWhoMayLearnTheTacticAreOffered) {
    // Loads the tactic again, now with a demand of 100 in category 2. Half of it is enough to be
    // offered: 50 gets the trainee on the list and 49 keeps the other officer off.
    tactic_ = flowtest::LoadTactic(kTrainingPlaces[kPlace].tactic, {2, 100});
    trainee_->SetCategoryExp(2, 50);
    CPersonData* green = Person(11, kStatusOfficer);
    Station(green, city_);
    green->SetCategoryExp(2, 49);
    CPersonData* knows = Person(12, kStatusOfficer);
    Station(knows, city_);
    knows->SetCategoryExp(2, 100);
    // His 100 meets the demand in full, so only knowing the tactic already can keep him off the
    // list.
    knows->SetTacticKnownByRecord(tactic_, true);
    // The ruler stands in the city too and would be offered like any officer if he had the
    // experience.
    GetPersonData(0)->SetCategoryExp(2, 0);
    messages_.yesNo = {true};
    OfferTraining();
    const auto shown = messages_.CallsOf("RunPersonListDlg");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].records, (std::vector<const CGameData*>{trainee_}));
}

}  // namespace
