/*
 * Plays four stratagems against another realm from order to outcome: sowing discord, fire, seizing
 * and rumour. A test issues a process, which yields a travelling party, and then lets it arrive
 * with a chosen roll; low rolls succeed and high ones fail. It then compares the records, the
 * messages and what was shown on screen. Further chances and amounts come from the global random
 * stream, so tests that predict them seed it after issuing and just before the arrival, and repeat
 * the draws in the order the arrival makes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/missions/stratagem_values.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/scenario_info.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/stratagem_scene.h"

namespace {

using Ids = std::vector<uint32_t>;
using flowtest::Contains;
using Records = std::vector<const CGameData*>;

using fixtures::kIntelligence;
using fixtures::kLeadership;
using fixtures::kWar;

// Joins the test framework's base with the shared world, so the fixtures below can use the scene,
// the acting realm a, its officer and the helpers for issuing and arriving without setting them up
// again.
class TargetStratagems : public ::testing::Test, public flowtest::StratagemWorld {};

// --- Sow discord ---------------------------------------------------------------------------------

class Discord : public TargetStratagems {
protected:
    Discord() {
        target = scene.world.AddPerson(30, kStatusOfficer);
        scene.cityB->Garrison().AddOfficer(target);
        target->SetLoyalty(80);
        target->SetHonour(10);
    }

    // Realm C (force 3) beside A and B.
    CForceData* AddRealmC(int relationToB) {
        // The new realm gets person 3 as its ruler. Its relation to B is left to the caller, since
        // that decides whether it is the one B likes least.
        CForceData* c = scene.world.AddForce(3, scene.world.AddPerson(3, kStatusRuler));
        fixtures::SmallWorld::SetRelation(c, scene.b, relationToB);
        return c;
    }

    CPersonData* target = nullptr;
};

TEST_F(Discord, TheTargetLosesLoyaltyAndHisRealmFallsOutWithTheRealmItLikesLeast) {
    CForceData* c = AddRealmC(20);
    CForceData* d = scene.world.AddForce(4, scene.world.AddPerson(4, kStatusRuler));
    // C stands at 20 and D at 30, so the quarrel has to pick C. D keeping exactly 30 shows that
    // only one realm is affected.
    fixtures::SmallWorld::SetRelation(d, scene.b, 30);
    scene.b->SetPlayerControlled(true);
    CUnitData* party = Issue<CRikanProcess>(target);
    ASSERT_NE(party, nullptr);
    // The party carries the target as a typed id in its order, so the arrival finds the officer
    // through the order and not through the process that issued it.
    EXPECT_EQ(party->GetOrderTargetId(), target->GetTypedId());
    EXPECT_EQ(party->GetDaysToArrival(),
              TravelDays(city->CenterPoint(), scene.cityB->CenterPoint()));

    Arrive<CRikanProcess>(party, 0);

    // honour / 5 - (2..4) - 4 = -2..-4
    EXPECT_GE(target->GetLoyalty(), 76);
    EXPECT_LE(target->GetLoyalty(), 78);
    EXPECT_GE(scene.b->GetRelationWith(c), 17);
    EXPECT_LE(scene.b->GetRelationWith(c), 19);
    EXPECT_EQ(scene.b->GetRelationWith(d), 30);
    // The player's realm hears who was set against whom.
    const std::vector<fixtures::WorldCall> queued = messages.CallsOf("QueueMapMessageInListMode");
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].id, 9646u);
    EXPECT_EQ(queued[0].records, (Records{target, c}));
    EXPECT_TRUE(IsGoingHome(party));
}

TEST_F(Discord, WithoutAThirdRealmTheTargetsRealmFallsOutWithTheActingOne) {
    // No other realm is added here, so the quarrel falls back on the realm that sent the party,
    // even though the stratagem succeeds.
    CUnitData* party = Issue<CRikanProcess>(target);
    ASSERT_NE(party, nullptr);
    Arrive<CRikanProcess>(party, 0);
    EXPECT_GE(scene.b->GetRelationWith(a), 7);
    EXPECT_LE(scene.b->GetRelationWith(a), 9);
}

TEST_F(Discord, AFailureCostsTheActingRealmItsRelation) {
    a->SetPlayerControlled(true);
    CUnitData* party = Issue<CRikanProcess>(target);
    ASSERT_NE(party, nullptr);
    // A roll of 99 fails. The officer's loyalty stays at 80, and the price is paid in the relation
    // between the two realms.
    Arrive<CRikanProcess>(party, 99);
    EXPECT_EQ(target->GetLoyalty(), 80);
    EXPECT_TRUE(Contains(Reports(), 9680));
    EXPECT_LE(a->GetRelationWith(scene.b), 9);
}

TEST_F(Discord, OnlyALoyalOfficerOfAForeignRealmIsATarget) {
    EXPECT_NE(CRikanProcess(nullptr, officers, target).IsAvailable(), 0);
    EXPECT_EQ(CRikanProcess(nullptr, officers, scene.rulerB).IsAvailable(), 0);
    EXPECT_EQ(CRikanProcess(nullptr, officers, own->GetLeader()).IsAvailable(), 0);
    // The alliance comes last because it stays in force. The same officer was a valid target at
    // the top, so the change of answer is due to the alliance.
    a->SetAlly(scene.b);
    EXPECT_EQ(CRikanProcess(nullptr, officers, target).IsAvailable(), 0);
}

// --- Fire attack ---------------------------------------------------------------------------------

class Fire : public TargetStratagems {
protected:
    // The city starts well above the durability of 100 at which nothing burns. Garrison and
    // reserve are both filled because the food loss is reckoned from their sum.
    Fire() {
        scene.cityB->SetDurability(500);
        scene.cityB->SetGarrisonSoldiers(4000, 0);
        scene.cityB->SetGarrisonReserveSoldiers(1000, 0);
        scene.b->SetFood(10000);
        officer->SetAbility(kWar, 90);
        scene.rulerB->SetAbility(kLeadership, 50);
    }

    // A raid of the war that succeeds (a low war only with a roll under its
    // negative success value) on durability 120 with a damage draw of 0:
    // `damage` by the formula, and the building keeps its durability.
    void ExpectUnburntAfterASuccessfulRaid(int war, int damage) {
        a->SetPlayerControlled(true);
        officer->SetAbility(kWar, war);
        scene.cityB->SetDurability(120);
        // Guards the worked numbers against a change in the curve. For war 0 the sum is 0 + 2 - 3
        // = -1; for war 12 the curve gives 1 after the division by 7, so 1 + 2 - 3 = 0. A failed
        // assertion here leaves only this helper, which is enough because its callers do nothing
        // afterwards.
        ASSERT_EQ(AbilityCurve80(war) / 7 + 120 / 50 + 0 - 3, damage);
        CUnitData* party = Issue<CYakiuchiProcess>(scene.cityB);
        ASSERT_NE(party, nullptr);
        // Seeding follows Issue so that the draw of 0 is still the next one in the stream when the
        // arrival asks for its damage.
        flowtest::SeedWhere([] { return rnd(5, RANDOM_GLOBAL, 1) == 0; });

        Arrive<CYakiuchiProcess>(party, -100);

        // An unchanged durability would also fit a failed raid. The fire shown on screen proves
        // that the raid succeeded and that the damage itself was what left the building alone.
        EXPECT_EQ(screen.CallsStartingWith("order demo").size(), 1u) << "the raid succeeded";
        EXPECT_EQ(scene.cityB->GetDurability(), 120);
        EXPECT_FALSE(Contains(Reports(), 9746));
    }
};

TEST_F(Fire, ABurningBuildingLosesDurabilityAndSometimesFood) {
    a->SetPlayerControlled(true);
    CUnitData* party = Issue<CYakiuchiProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    const int curve = AbilityCurve80(90);
    // The arrival's draws: the damage, then the food.
    flowtest::SeedWhere([] {
        // The damage draw is thrown away here, because the food chance being tested is the second
        // draw of the arrival.
        rnd(5, RANDOM_GLOBAL, 1);
        return kakuritsu(3, RANDOM_GLOBAL, 1) != 0;
    });
    // Takes the seed, repeats the arrival's draws to predict its results, and puts the seed back
    // before the arrival. A new draw in the game code ahead of these would shift the numbers and
    // break the prediction.
    const int seed = game_grand();
    const int damage = curve / 7 + 500 / 50 + rnd(5, RANDOM_GLOBAL, 1) - 3;
    // The outcome is already known to be a success, but the draw must still be made so that the
    // next one is the food amount.
    kakuritsu(3, RANDOM_GLOBAL, 1);
    // The reserve burns with the garrison's stores.
    const int food = (4000 + 1000) * curve / 2000 + rnd(100, RANDOM_GLOBAL, 1);
    game_srand(seed);

    Arrive<CYakiuchiProcess>(party, 0);

    EXPECT_EQ(scene.cityB->GetDurability(), 500 - damage);
    EXPECT_EQ(scene.b->GetFood(), 10000 - food);
    EXPECT_EQ(screen.CallsStartingWith("order demo"),
              (std::vector<std::string>{"order demo " + screen.Id(scene.cityB) + " 30"}));
    EXPECT_EQ(Pairs(), (Ids{10358, 10367}));
    const Ids reports = Reports();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0], 9673u);
    EXPECT_EQ(reports[1], 9746u);
    // The second narration is the damage report, and it gives the durability left first and the
    // loss second.
    EXPECT_EQ(messages.CallsOf("ShowNarrationOrQueue")[1].numbers,
              (std::vector<int>{500 - damage, damage}));
}

TEST_F(Fire, NegativeDamageLeavesTheBuildingAsItWas) {
    ExpectUnburntAfterASuccessfulRaid(0, -1);
}

TEST_F(Fire, DamageOf0LeavesTheBuildingAsItWasAndIsNotReported) {
    ExpectUnburntAfterASuccessfulRaid(12, 0);
}

TEST_F(Fire, ABuildingOfDurability100OrLessCannotBurn) {
    // At exactly 100 the raid fails, while 120 was enough in the cases above.
    scene.cityB->SetDurability(100);
    CUnitData* party = Issue<CYakiuchiProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    officer->SetInjury(1);

    Arrive<CYakiuchiProcess>(party, 45);

    EXPECT_EQ(scene.cityB->GetDurability(), 100);
    EXPECT_TRUE(screen.CallsStartingWith("order demo").empty());
    // Wounded by how far the roll missed: 1 + 45 / 10, at most 7.
    EXPECT_EQ(officer->GetInjury(), 5);
    EXPECT_LE(a->GetRelationWith(scene.b), 9);
}

TEST_F(Fire, AFailedRaidWoundsAtMostToLevel7) {
    scene.cityB->SetDurability(100);
    CUnitData* party = Issue<CYakiuchiProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    // 99 / 10 would add 9 levels, so this roll reaches the cap of 7.
    Arrive<CYakiuchiProcess>(party, 99);
    EXPECT_EQ(officer->GetInjury(), 7);
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(Fire, TheTutorialWatchesItsBuilding27) {
    // The scenario kind is global and outlives the test, so it is set before the order is issued
    // and put back to 0 at the end. Otherwise later tests would run as a tutorial.
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    // The building has to be number 27, as the name of the test says; both flag bits are expected
    // once the raid on it is over.
    CChiikiBuildingData* target = scene.world.AddBuilding(27, scene.b, 0, 2, 0, 1000);
    target->SetCity(scene.cityB);
    target->SetDurability(500);
    CUnitData* party = Issue<CYakiuchiProcess>(target);
    ASSERT_NE(party, nullptr);

    Arrive<CYakiuchiProcess>(party, 0);

    EXPECT_TRUE((GetGameState().flagWordB & 0x4000) != 0);
    EXPECT_TRUE((GetGameState().flagWordB & 0x8000) != 0);
    GetScenarioInfo().scenarioKind = 0;
}

TEST_F(Fire, OnlyANearbyShownBuildingOfAnotherRealmBurns) {
    EXPECT_NE(CYakiuchiProcess(nullptr, officers, scene.cityB).IsAvailable(), 0);
    EXPECT_EQ(CYakiuchiProcess(nullptr, officers, scene.corpsCity).IsAvailable(), 0);
    // Hiding B's information comes last, since the first check needs the same city to be a valid
    // target.
    scene.b->SetInfoHidden(true);
    EXPECT_EQ(CYakiuchiProcess(nullptr, officers, scene.cityB).IsAvailable(), 0);
}

// --- Seize ---------------------------------------------------------------------------------------

class Seize : public TargetStratagems {
protected:
    Seize() {
        officer->SetAbility(kWar, 90);
        scene.b->SetFunds(5000);
        scene.cityB->SetGarrisonSoldiers(4000, 0);
        scene.cityB->SetGarrisonReserveSoldiers(1000, 0);
        scene.rulerB->SetAbility(kLeadership, 60);
    }

    // Makes an officer of A and has him captured in B's city, which gives the raid someone to
    // free.
    CPersonData* CaptiveOfA(int n) {
        CPersonData* person = AddOfficer(n);
        person->Capture(scene.cityB, true);
        return person;
    }

    // Seeds the stream so that the arrival's item chance comes out as asked.
    static void ItemChance(bool succeeds) {
        flowtest::SeedWhere(
            [succeeds] { return (kakuritsu(50, RANDOM_GLOBAL, 1) != 0) == succeeds; });
    }
};

TEST_F(Seize, AnItemGoesToTheLeaderAndHomeWithTheParty) {
    a->SetPlayerControlled(true);
    CItemData* item = GetItemData(6);
    item->SetIndex(6);
    item->SetValues(1, 5, 0, -1);
    // B's ruler has to hold the item, since that is where the raid takes it from. B's funds
    // staying at 5000 shows that an item is taken instead of gold, not along with it.
    item->GiveTo(scene.rulerB);
    scene.rulerB->SetAbility(kIntelligence, 60);
    CUnitData* party = Issue<CDasshuProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    ItemChance(true);

    Arrive<CDasshuProcess>(party, 0);

    EXPECT_EQ(item->GetHolder(), officer);
    EXPECT_EQ(scene.b->GetFunds(), 5000);
    EXPECT_TRUE(IsGoingHome(party));
    EXPECT_TRUE(party->GetOrder().IsItemGoods());
    // The leader is already the holder, yet the item is also entered in the order, as the goods
    // the party carries home.
    EXPECT_EQ(party->GetOrder().GetSecondItem(), item);
    EXPECT_EQ(Pairs(), (Ids{10385, 10394}));
    EXPECT_TRUE(Contains(Reports(), 9658));
}

TEST_F(Seize, ACaptiveIsFreedEvenWhenTheFundsValueIsHigher) {
    a->SetPlayerControlled(true);
    CPersonData* captive = CaptiveOfA(40);
    // Captive value 1 + 90 / 20 = 5; funds value 25.
    ASSERT_EQ(SeizeFundsValue(officer, scene.cityB), 25);
    CUnitData* party = Issue<CDasshuProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    ItemChance(false);

    // A roll of 3 is under both the captive value of 5 and the funds value of 25, so either could
    // succeed. Freeing the captive comes first, and the funds stay whole.
    Arrive<CDasshuProcess>(party, 3);

    EXPECT_NE(captive->GetStatus(), kStatusCaptive);
    EXPECT_EQ(scene.b->GetFunds(), 5000);
    EXPECT_EQ(Pairs(), (Ids{10409, 10418}));
    EXPECT_TRUE(Contains(Reports(), 9661));
}

TEST_F(Seize, FundsAreTakenWhenNothingElseCanBe) {
    CUnitData* party = Issue<CDasshuProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    // Set after the order has gone out, so that the final sum depends on nothing but the loot.
    a->SetFunds(1000);
    ItemChance(false);
    const int seed = game_grand();
    // The arrival draws the item chance before the amount, so it is drawn here too and its result
    // is dropped.
    kakuritsu(50, RANDOM_GLOBAL, 1);
    // Soldiers and reserve alike guard the treasury.
    const int amount = rnd(50, RANDOM_GLOBAL, 1) + (4000 + 1000) / 80 + 10;
    game_srand(seed);

    Arrive<CDasshuProcess>(party, 20);

    EXPECT_EQ(scene.b->GetFunds(), 5000 - amount);
    EXPECT_EQ(a->GetFunds(), 1000 + amount);
    const std::vector<fixtures::WorldCall> told = messages.CallsOf("ShowNarrationOrQueue");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].id, 9665u);
    EXPECT_EQ(told[0].numbers, (std::vector<int>{amount}));
    // Between two computer realms nobody sees the exchange.
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(Seize, AFailedRaidWoundsTheLeaderAndCostsRelation) {
    scene.b->SetPlayerControlled(true);
    CUnitData* party = Issue<CDasshuProcess>(scene.cityB);
    ASSERT_NE(party, nullptr);
    ItemChance(false);

    // Missed the funds value 25 by 40.
    Arrive<CDasshuProcess>(party, 65);

    // The wound follows from the miss: 40 / 10 = 4.
    EXPECT_EQ(officer->GetInjury(), 4);
    EXPECT_EQ(scene.b->GetFunds(), 5000);
    EXPECT_TRUE(Contains(Reports(), 9667));
    EXPECT_LE(a->GetRelationWith(scene.b), 9);
}

// --- Rumour
// ---------------------------------------------------------------------------------------

class Rumour : public TargetStratagems {
protected:
    Rumour() {
        c = scene.world.AddForce(3, scene.world.AddPerson(3, kStatusRuler));
        cityC = scene.world.AddBuilding(3, c, 0, 11, 2, 1000);
        // C's ruler is the only person in its city. The rumour needs an officer to hear it, and
        // the last availability check relies on C having none.
        cityC->Garrison().AddOfficer(c->GetRuler());
        fixtures::SmallWorld::SetRelation(scene.b, c, 60);
        // B's ruler and two officers: the least loyal hears the rumour.
        loyal = scene.world.AddPerson(31, kStatusOfficer);
        doubter = scene.world.AddPerson(32, kStatusOfficer);
        for (CPersonData* person : {loyal, doubter}) {
            scene.cityB->Garrison().AddOfficer(person);
        }
        loyal->SetLoyalty(90);
        doubter->SetLoyalty(40);
        doubter->SetAbility(kIntelligence, 0);
        // The sender's 90 stands against 40 for B's ruler and 0 for the doubter.
        officer->SetAbility(kIntelligence, 90);
        scene.rulerB->SetAbility(kIntelligence, 40);
    }

    CForceData* c = nullptr;
    CChiikiBuildingData* cityC = nullptr;
    CPersonData* loyal = nullptr;
    CPersonData* doubter = nullptr;
};

TEST_F(Rumour, ARumourSetsATheRealmAgainstBAndShakesItsLeastLoyalOfficer) {
    scene.b->SetPlayerControlled(true);
    // The first realm given is the one stirred up and the second the one it turns against. The A
    // in the test names is therefore scene.b here, not the acting realm held in a.
    CUnitData* party = Issue<CRyuugenProcess>(scene.b, c);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrderTargetId(), scene.b->GetTypedId());
    EXPECT_EQ(party->GetOrderSecondId(), c->GetTypedId());
    // The threshold comes from the two realms and the officer, so a second process built on the
    // same records can be asked for it without touching the one that sent the party.
    CRyuugenProcess probe(nullptr, officers, scene.b, c);
    EXPECT_EQ(probe.GetThreshold(), RandomKeyOfRecords(1, scene.b, c, officer));

    Arrive<CRyuugenProcess>(party, 0);

    // 60 falls by min(20, 100 - 60).
    EXPECT_EQ(scene.b->GetRelationWith(c), 40);
    // Intelligence 0: the loyalty always falls, by 3 or 4.
    EXPECT_GE(doubter->GetLoyalty(), 36);
    EXPECT_LE(doubter->GetLoyalty(), 37);
    EXPECT_EQ(loyal->GetLoyalty(), 90);
    const std::vector<fixtures::WorldCall> queued = messages.CallsOf("QueueMapMessageInListMode");
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].id, 9646u);
    EXPECT_EQ(queued[0].records, (Records{doubter, c}));
}

TEST_F(Rumour, AFailureCostsTheActingRealmItsRelationWithA) {
    CUnitData* party = Issue<CRyuugenProcess>(scene.b, c);
    ASSERT_NE(party, nullptr);
    Arrive<CRyuugenProcess>(party, 99);
    EXPECT_EQ(scene.b->GetRelationWith(c), 60);
    EXPECT_LE(a->GetRelationWith(scene.b), 9);
}

TEST_F(Rumour, ARumourBetweenTwoPlayerRealmsCannotWork) {
    scene.b->SetPlayerControlled(true);
    c->SetPlayerControlled(true);
    CUnitData* party = Issue<CRyuugenProcess>(scene.b, c);
    ASSERT_NE(party, nullptr);
    // Even the best roll changes nothing here. The order can still be issued, so the bar between
    // two player realms takes effect on arrival.
    Arrive<CRyuugenProcess>(party, 0);
    EXPECT_EQ(scene.b->GetRelationWith(c), 60);
}

TEST_F(Rumour, Availability) {
    auto available = [this](CForceData* forceA, CForceData* forceB) {
        return CRyuugenProcess(nullptr, officers, forceA, forceB).IsAvailable() != 0;
    };
    EXPECT_TRUE(available(scene.b, c));
    EXPECT_FALSE(available(a, c)) << "A is the acting realm";
    EXPECT_FALSE(available(scene.b, scene.b)) << "A and B have one ruler";
    EXPECT_FALSE(available(scene.corps, c)) << "A is no realm";
    // From here on the changes build on each other: the alliance closes the stratagem, and the
    // coalitions set next open it again while the alliance still stands. Changing the order would
    // change what each check proves.
    a->SetAlly(scene.b);
    EXPECT_FALSE(available(scene.b, c)) << "A is allied with the acting realm";
    a->SetCoalitionMember(true);
    scene.b->SetCoalitionLeader(true);
    EXPECT_TRUE(available(scene.b, c)) << "both in coalitions";
    // A realm of its ruler alone has nobody to hear the rumour.
    EXPECT_FALSE(available(c, scene.b));
}

}  // namespace
