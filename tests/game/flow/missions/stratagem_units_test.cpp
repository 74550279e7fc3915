/*
 * Follows stratagems sent by a party of officers, from the order to its effect on the target. The
 * tests prepare a small world of two realms, call Issue to get the party, and often change the
 * target while that party is under way. Arrive then settles the order with a given roll, where 0
 * favours success and 99 failure. The outcome is read back from the unit, officer and city records
 * and from the recorded messages, reports, sounds and animations. Whether a change comes before or
 * after Issue matters, because the target is judged again on arrival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/missions/stratagem_values.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/geometry.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/game/flow/stratagem_scene.h"

namespace {

using Ids = std::vector<uint32_t>;
using flowtest::Contains;
using Records = std::vector<const CGameData*>;

using fixtures::kIntelligence;
using fixtures::kLeadership;

// Leaves no free unit record, since giving each one an index and the normal state puts it in use.
// Issue then has nothing to build a party from.
void UseEveryUnitRecord() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        unit->SetIndex(i);
        unit->SetState(kUnitNormal);
    }
}

// GoogleTest builds a new fixture for each test, so the inherited world is fresh too. Loops that
// need a clean world per case build their own StratagemWorld and change that one instead.
class UnitStratagems : public ::testing::Test, public flowtest::StratagemWorld {};

// --- Issue -----------------------------------------------------------------------------------

TEST_F(UnitStratagems, IssuingSendsAPartyWithTheRollDrawnOnTheKey) {
    // A computer's realm issues without a message, so the spoken line checked below needs a
    // player's realm.
    a->SetPlayerControlled(true);
    CGihouProcess advice(nullptr, officers, enemy);
    // The key is built from the two records, so it can be computed before the order exists. The
    // process must hold the same key, or the stored roll could not be foretold.
    const int key = RandomKeyOfRecords(1, enemy, officer);
    ASSERT_EQ(advice.GetThreshold(), key);
    const int days = TravelDays(city->CenterPoint(), enemy->CenterPoint());

    CUnitData* party = Issue<CGihouProcess>(enemy);

    ASSERT_NE(party, nullptr);
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(party->GetOrderType(), kFalseReportCode);
    EXPECT_EQ(party->GetOrderTargetId(), enemy->GetTypedId());
    // A keyed draw gives the same number for the same key, so repeating it here yields the roll
    // that the order stored at issue.
    EXPECT_EQ(party->GetOrder().GetValue(), rnd(100, RANDOM_KEYED, key));
    EXPECT_EQ(party->GetDaysToArrival(), days);
    EXPECT_EQ(party->GetHome(), city);
    EXPECT_EQ(officer->GetLocation(), party);
    EXPECT_NE(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    // With the officer gone to the party, the ruler is left to lead the garrison.
    EXPECT_EQ(city->Garrison().GetLeader(), scene.rulerA);
    EXPECT_EQ(sounds.Effects(), (std::vector<int>{16}));
    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5611u);
    EXPECT_EQ(spoken[0].records, (Records{officer, scene.rulerA, enemy->GetLeader()}));
}

TEST_F(UnitStratagems, TheStrategistReadsTheSameRollOnTheDayOfIssue) {
    // v = 30, w = 60: he foresees success when the roll is below both or
    // above both. Each day has its own key.
    const int v = 30;
    const int w = 60;
    int agreed = 0;
    int disagreed = 0;
    for (int day = 0; day < 12; ++day) {
        flowtest::StratagemWorld s;
        // The day must stay the same from the advice to the order, as a change between them would
        // change the key.
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1) + 7 * day;
        CPersonData* adviser = s.AddOfficer(12);
        adviser->SetStatus(kStatusStrategist);
        adviser->SetAbility(kIntelligence, 50);
        s.a->SetStrategist(adviser);
        s.officer->SetAbility(kIntelligence, 80);
        s.enemy->GetLeader()->SetAbility(kIntelligence, 50);
        // (80 - 50 + 10) * 3 / 4 = 30. These asserts tie v and w to the formulas; if either
        // drifted, the comparison below would use the wrong bounds.
        ASSERT_EQ(FalseReportValue(s.officer, s.enemy, 1), v);
        ASSERT_EQ(CGihouProcess(nullptr, s.officers, s.enemy).GetStrategistThreshold(), w);
        // Asked before the order, because issuing moves the officer out of the city and marks him
        // as having acted.
        const int advice = CGihouProcess(nullptr, s.officers, s.enemy).GetAdvice();

        CUnitData* party = s.Issue<CGihouProcess>(s.enemy);
        ASSERT_NE(party, nullptr);
        const int r = party->GetOrder().GetValue();
        // A roll of 20 is below both bounds and gives 1, 70 is below neither and also gives 1, and
        // 45 lies between them and gives 3.
        EXPECT_EQ(advice, (r < v) == (r < w) ? 1 : 3) << "day " << day << " roll " << r;
        ++(advice == 1 ? agreed : disagreed);
    }
    // Both readings came up.
    EXPECT_GT(agreed, 0);
    // Without a roll from 30 to 59 among the twelve days, the answer 3 would go untested.
    EXPECT_GT(disagreed, 0);
}

TEST_F(UnitStratagems, AComputersStratagemIsIssuedInSilence) {
    ASSERT_NE(Issue<CGekireiProcess>(own), nullptr);
    EXPECT_TRUE(messages.CallsOf("ShowPersonMessage").empty());
}

TEST_F(UnitStratagems, EachStoredStratagemMakesItsOwnProcess) {
    struct Case {
        int code;
        // A plain function pointer is enough, since lambdas without a capture convert to one. The
        // dynamic_cast checks the class itself, which the command kind alone would not prove.
        bool (*is)(CCommandProcess*);
    };
    const Case cases[] = {
        {25, [](CCommandProcess* p) { return dynamic_cast<CGihouProcess*>(p) != nullptr; }},
        {26, [](CCommandProcess* p) { return dynamic_cast<CKakuranProcess*>(p) != nullptr; }},
        {27, [](CCommandProcess* p) { return dynamic_cast<CGekireiProcess*>(p) != nullptr; }},
        {28, [](CCommandProcess* p) { return dynamic_cast<CKyuuenProcess*>(p) != nullptr; }},
        {29, [](CCommandProcess* p) { return dynamic_cast<CRikanProcess*>(p) != nullptr; }},
        {30, [](CCommandProcess* p) { return dynamic_cast<CYakiuchiProcess*>(p) != nullptr; }},
        {31, [](CCommandProcess* p) { return dynamic_cast<CDasshuProcess*>(p) != nullptr; }},
        {32, [](CCommandProcess* p) { return dynamic_cast<CRyuugenProcess*>(p) != nullptr; }},
    };
    // Gives the executor a Step that does nothing, so that only its creation method is exercised.
    struct Executor : CUnitOrderExecutor {
        using CUnitOrderExecutor::CUnitOrderExecutor;
        void Step() override {}
    };
    flowtest::Host root([](CProcess*) -> CProcess* { return nullptr; });
    Executor executor(&root, kCommandModeDaily);
    for (const Case& c : cases) {
        // One unit serves every case: only its order code changes, and the class must follow from
        // that.
        own->SetOrderType(c.code, true);
        CCommandProcess* process = executor.CreateCommandProcess(own);
        // A null result ends the test here, before the casts. The later checks do not stop it when
        // they fail, so the delete is still reached.
        ASSERT_NE(process, nullptr) << c.code;
        EXPECT_TRUE(c.is(process)) << c.code;
        EXPECT_EQ(process->GetCommandKind(), c.code);
        EXPECT_EQ(process->GetMode(), kCommandModeDaily);
        EXPECT_EQ(process->GetActor(), own);
        delete process;
    }
}

TEST_F(UnitStratagems, ThePartyWalksTowardItsTargetEachDay) {
    CUnitData* party = Issue<CKakuranProcess>(enemy);
    ASSERT_NE(party, nullptr);
    const CIntPoint start = party->CenterPoint();
    // One run in daily mode stands for one day of travel. RunProcess supplies the parent, so the
    // process is made inside the lambda.
    RunProcess([party](CProcess* parent) {
        return new CKakuranProcess(parent, party, kCommandModeDaily);
    });
    const CIntPoint after = party->CenterPoint();
    // Strictly greater proves that the party moved, the upper bound that it did not pass its
    // target, and the unchanged y that it did not stray sideways.
    EXPECT_GT(after.x, start.x);
    EXPECT_LE(after.x, enemy->CenterPoint().x);
    EXPECT_EQ(after.y, start.y);
}

TEST_F(UnitStratagems, WhoMayBeTargeted) {
    struct Case {
        const char* name;
        void (*change)(flowtest::StratagemWorld&);
        bool falseReport;
        bool encourage;
    };
    // Friendly relations between the realms bar only the false report, since encouragement goes to
    // the realm's own unit. Full morale bars only encouragement, and an undeployed unit can be the
    // target of neither.
    const Case cases[] = {
        {"as placed", [](flowtest::StratagemWorld&) {}, true, true},
        {"allied realms", [](flowtest::StratagemWorld& s) { s.a->SetAlly(s.scene.b); }, false,
         true},
        {"both in coalitions",
         [](flowtest::StratagemWorld& s) {
             s.a->SetCoalitionMember(true);
             s.scene.b->SetCoalitionLeader(true);
         },
         false, true},
        {"units inside their buildings",
         [](flowtest::StratagemWorld& s) {
             s.enemy->SetFlags(CUnitData::kFlagDeployed, false);
             s.own->SetFlags(CUnitData::kFlagDeployed, false);
         },
         false, false},
        {"own unit in full spirits", [](flowtest::StratagemWorld& s) { s.own->SetMorale(100); },
         true, false},
    };
    for (const Case& c : cases) {
        flowtest::StratagemWorld s;
        c.change(s);
        // IsAvailable returns a number in which nonzero means yes, so it is compared with 0 before
        // it meets the bool of the table.
        EXPECT_EQ(CGihouProcess(nullptr, s.officers, s.enemy).IsAvailable() != 0, c.falseReport)
            << c.name;
        EXPECT_EQ(CGekireiProcess(nullptr, s.officers, s.own).IsAvailable() != 0, c.encourage)
            << c.name;
        // Neither works on a unit of the wrong side.
        EXPECT_EQ(CGihouProcess(nullptr, s.officers, s.own).IsAvailable(), 0) << c.name;
        EXPECT_EQ(CGekireiProcess(nullptr, s.officers, s.enemy).IsAvailable(), 0) << c.name;
    }
}

// --- False report and disturb -------------------------------------------------------------------

TEST_F(UnitStratagems, AFalseReportTurnsTheUnitAwayAndGivesExperience) {
    // The two-face exchange read through Pairs appears only when a player's realm takes part.
    a->SetPlayerControlled(true);
    CUnitData* party = Issue<CGihouProcess>(enemy);
    ASSERT_NE(party, nullptr);
    // Read after the issue, so the 2 points checked below come from the arrival alone.
    const int exp = officer->GetCategoryExp(7);

    Arrive<CGihouProcess>(party, 0);

    EXPECT_EQ(enemy->GetState(), kUnitDeceived);
    EXPECT_GE(enemy->GetStateDays(), 5);
    EXPECT_LE(enemy->GetStateDays(), 7);
    EXPECT_EQ(Pairs(), (Ids{10271, 10280}));
    EXPECT_EQ(officer->GetCategoryExp(7), exp + 2);
    EXPECT_TRUE(IsGoingHome(party));
}

TEST_F(UnitStratagems, AFalseReportOnAUnitWithTheCounteringTacticAlwaysFailsAndSaysWhy) {
    a->SetPlayerControlled(true);
    // Intelligence 100 leaves the tactic as the cause of failure. The tactic brings the value to
    // 0, and even a roll of 0 is not below 0.
    officer->SetAbility(kIntelligence, 100);
    enemy->GetLeader()->SetOwnTacticIndex(22);
    CUnitData* party = Issue<CGihouProcess>(enemy);
    ASSERT_NE(party, nullptr);

    Arrive<CGihouProcess>(party, 0);

    EXPECT_EQ(enemy->GetState(), kUnitNormal);
    // 10271 also opens the successful exchange. The second number tells the outcomes apart: 10280
    // there, 10479 here.
    EXPECT_EQ(Pairs(), (Ids{10271, 10479}));
    EXPECT_TRUE(Contains(Reports(), 9655));
    const int relation = a->GetRelationWith(scene.b);
    EXPECT_GE(relation, 7);
    EXPECT_LE(relation, 9);
    EXPECT_TRUE(IsGoingHome(party));
}

TEST_F(UnitStratagems, AFailedDeceptionNamesItsReason) {
    struct Case {
        const char* name;
        void (*change)(CUnitData*);
        uint32_t falseReport;
        uint32_t disturb;
    };
    const Case cases[] = {
        {"not believed", [](CUnitData*) {}, 10289, 10325},
        {"the shielding formation", [](CUnitData* u) { u->SetFormationIndex(7); }, 10298, 10461},
    };
    for (const Case& c : cases) {
        // Both stratagems go through each case, because each has its own line for the same cause.
        for (const bool disturb : {false, true}) {
            flowtest::StratagemWorld s;
            // Here the target's realm is the player's and the sender's is not, so one line is
            // expected, without the opening 10271.
            s.scene.b->SetPlayerControlled(true);
            c.change(s.enemy);
            CUnitData* party =
                disturb ? s.Issue<CKakuranProcess>(s.enemy) : s.Issue<CGihouProcess>(s.enemy);
            ASSERT_NE(party, nullptr);
            // 99 lies above the caps of both values, 35 for the false report and 30 for the
            // disturbance, so the failure does not hang on the abilities.
            if (disturb) {
                Arrive<CKakuranProcess>(party, 99);
            } else {
                Arrive<CGihouProcess>(party, 99);
            }
            // The target's side hears of it, then of the realms' relation.
            EXPECT_EQ(s.Pairs(), (Ids{disturb ? c.disturb : c.falseReport})) << c.name;
            EXPECT_EQ(s.Reports(), (Ids{disturb ? 9847u : 9656u, 7347})) << c.name;
        }
    }
}

TEST_F(UnitStratagems, ADisturbedUnitLosesItsFormationAndSomeMorale) {
    officer->SetAbility(kIntelligence, 90);
    CUnitData* party = Issue<CKakuranProcess>(enemy);
    ASSERT_NE(party, nullptr);
    // Changed after the issue, so the length of the state must follow the leader's intelligence on
    // arrival. The chance is untouched, because a disturbance is measured against his leadership.
    enemy->GetLeader()->SetAbility(kIntelligence, 80);

    Arrive<CKakuranProcess>(party, 0);

    EXPECT_EQ(enemy->GetState(), kUnitBroken);
    EXPECT_EQ(enemy->GetStateDays(), 20 - sqr(AbilityCurve80(80)));
    EXPECT_GE(enemy->GetMorale(), 97);
    EXPECT_LE(enemy->GetMorale(), 99);
    // Neither side is the player's: the news is for everyone, the two-face
    // exchange for nobody.
    EXPECT_EQ(Reports(), (Ids{9694}));
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(UnitStratagems, ADisturbanceOnArrivalNeedsAUnitInItsNormalState) {
    CUnitData* party = Issue<CKakuranProcess>(enemy);
    ASSERT_NE(party, nullptr);
    // Inflicted after the issue, so it is the check on arrival that has to stop the order, in
    // spite of the favourable roll.
    enemy->InflictState(nullptr, kUnitBroken, 4);

    Arrive<CKakuranProcess>(party, 0);

    // Given up, not carried out: the state is not renewed and nobody gains.
    EXPECT_EQ(enemy->GetStateDays(), 4);
    EXPECT_EQ(officer->GetCategoryExp(7), 0);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
}

// --- Encourage --------------------------------------------------------------------------------

TEST_F(UnitStratagems, EncouragementElatesTheUnitAndClearsItsOfficersCountdowns) {
    // Morale must be below 100, or the unit could not be targeted. Starting at 50 also leaves room
    // for the whole gain of 20.
    own->SetMorale(50);
    own->GetLeader()->SetAbility(kLeadership, 64);
    own->GetLeader()->SetCountdown(3);
    CUnitData* party = Issue<CGekireiProcess>(own);
    ASSERT_NE(party, nullptr);

    Arrive<CGekireiProcess>(party, 0);

    EXPECT_EQ(own->GetState(), kUnitElated);
    // Integer division drops the 4 of 64, so this is 6 + 3 = 9 days.
    EXPECT_EQ(own->GetStateDays(), 64 / 10 + 3);
    EXPECT_EQ(own->GetMorale(), 70);
    EXPECT_EQ(own->GetLeader()->GetCountdown(), 0);
    EXPECT_EQ(Reports(), (Ids{9683}));
}

TEST_F(UnitStratagems, AnEncouragementAtIntelligence30WithoutTheTacticAlwaysFails) {
    a->SetPlayerControlled(true);
    // The value is 0 at this intelligence, so even a roll of 0 fails. Knowing the tactic would
    // raise it to 20.
    officer->SetAbility(kIntelligence, 30);
    own->SetMorale(50);
    CUnitData* party = Issue<CGekireiProcess>(own);
    ASSERT_NE(party, nullptr);

    Arrive<CGekireiProcess>(party, 0);

    EXPECT_EQ(own->GetState(), kUnitNormal);
    // Failure costs the unit 1 to 5 of its 50 points instead of leaving its morale as it was.
    EXPECT_GE(own->GetMorale(), 45);
    EXPECT_LE(own->GetMorale(), 49);
    EXPECT_EQ(Pairs(), (Ids{10334, 10346}));
    EXPECT_EQ(Reports(), (Ids{9685}));
}

// --- Relief -----------------------------------------------------------------------------------

class Relief : public UnitStratagems {
protected:
    // The garrison covers the 3,000 men that a relief takes. A morale of 40 lies below the 60 they
    // bring, so mixing the two shows as a rise.
    Relief() {
        city->SetGarrisonSoldiers(5000, 0);
        own->SetMorale(40);
    }
};

TEST_F(Relief, TheSoldiersLeaveTheHomeWithTheParty) {
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);
    // 5,000 - 3,000 = 2,000: the men are taken at the issue, not on arrival.
    EXPECT_EQ(city->GetSoldiers(), 2000);
    EXPECT_EQ(party->GetMorale(), 60);
    // The load is noted in the order's second id. The party's own soldier count stays 0, so code
    // that asks only for soldiers does not see the men it carries.
    EXPECT_EQ(party->GetOrderSecondId(), kReliefGoodsCode);
    EXPECT_EQ(party->GetSoldiers(), 0);
}

TEST_F(Relief, WithoutAFreeUnitRecordNothingIsTakenOrMarked) {
    // Filled before the issue, so the order has to be refused before it takes soldiers or marks
    // the officer.
    UseEveryUnitRecord();
    EXPECT_EQ(Issue<CKyuuenProcess>(own), nullptr);
    EXPECT_EQ(city->GetSoldiers(), 5000);
    EXPECT_EQ(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

TEST_F(Relief, ATableThatFillsAfterTheCheckStillTakesNothing) {
    a->SetPlayerControlled(true);
    // The process outlives the change: it is available when asked, and the table fills only then.
    // Execute must notice by itself that no party can be made, before it touches the garrison.
    CKyuuenProcess process(nullptr, officers, own);
    ASSERT_NE(process.IsAvailable(), 0);
    UseEveryUnitRecord();

    process.Execute();

    EXPECT_EQ(city->GetSoldiers(), 5000);
    EXPECT_EQ(officer->GetFlags() & CPersonData::kFlagActed, 0u);
    // A player's order normally speaks and plays a sound, so silence here shows that this one
    // broke off early.
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_TRUE(sounds.calls.empty());
}

TEST_F(Relief, ASuccessfulReliefJoinsAndMixesTheMorale) {
    a->SetPlayerControlled(true);
    // Being out of formation does not bar a relief, and its success restores the normal state.
    own->InflictState(enemy, kUnitBroken, 5);
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);

    Arrive<CKyuuenProcess>(party, 0);

    // 5,000 + 3,000 = 8,000. The exact mean of the morale is (200,000 + 180,000) / 8,000 = 47.5,
    // so kajuu itself supplies the expected whole number.
    EXPECT_EQ(own->GetSoldiers(), 8000);
    // The soldiers' morale weighted 5,000 : 3,000.
    EXPECT_EQ(own->GetMorale(), kajuu(40, 5000, 60, 3000));
    EXPECT_EQ(own->GetState(), kUnitNormal);
    EXPECT_EQ(Pairs(), (Ids{10347, 10356}));
    EXPECT_EQ(Reports(), (Ids{9687, 9689, 9731}));
    EXPECT_EQ(screen.CallsStartingWith("unit animation"),
              (std::vector<std::string>{"unit animation " + screen.Id(party) + " " +
                                        screen.Id(own) + " 13"}));
    // Nothing travels back.
    EXPECT_TRUE(IsGoingHome(party));
    // With the goods code still in place, the recall would hand the men back to the garrison
    // although they have joined the unit.
    EXPECT_EQ(party->GetOrderSecondId(), kNoTypedId);
}

TEST_F(Relief, ARelievedUnitInFlightStopsFleeing) {
    own->InflictState(enemy, kUnitDeceived, 5);
    ASSERT_EQ(own->GetState(), kUnitDeceived);
    // Set by hand, so that the -1 checked below must come from the relief.
    own->SetTargetSquareIndex(12);
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);

    Arrive<CKyuuenProcess>(party, 0);

    EXPECT_EQ(own->GetState(), kUnitNormal);
    EXPECT_EQ(own->GetStateDays(), 0);
    EXPECT_EQ(own->GetTargetSquareIndex(), -1);
}

TEST_F(Relief, AReliefFillsTheUnitOnlyUpToItsLimit) {
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);
    // Raised only after the issue. 9,000 + 3,000 would make 12,000, but the unit's leader may
    // command 10,000.
    own->SetSoldiers(9000, kMaxUnitSoldiers);
    Arrive<CKyuuenProcess>(party, 0);
    EXPECT_EQ(own->GetSoldiers(), 10000);
}

TEST_F(Relief, AFailedReliefBringsAShareByTheLeadersLeadership) {
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);
    // The 3,000 men are scaled by the curve's value over 200, multiplied first so that the integer
    // division comes last.
    const int share = AbilityCurve80(70) * 3000 / 200;

    Arrive<CKyuuenProcess>(party, 99);

    EXPECT_EQ(own->GetSoldiers(), 5000 + share);
    // The new men weigh in with the share that arrived, not with the 3,000 that set out.
    EXPECT_EQ(own->GetMorale(), kajuu(40, 5000, 60, share));
    // The men who did not get through are lost, as the cleared id leaves nothing for the recall to
    // return.
    EXPECT_EQ(party->GetOrderSecondId(), kNoTypedId);
}

TEST_F(Relief, AReliefWhoseUnitFilledUpIsGivenUpAndTheSoldiersGoHome) {
    CUnitData* party = Issue<CKyuuenProcess>(own);
    ASSERT_NE(party, nullptr);
    // The unit reaches its limit while the party is under way, so even a roll of 0 cannot carry
    // the order out.
    own->SetSoldiers(10000, kMaxUnitSoldiers);

    Arrive<CKyuuenProcess>(party, 0);

    EXPECT_EQ(own->GetSoldiers(), 10000);
    EXPECT_EQ(officer->GetCategoryExp(7), 0);
    // An assert, because the recall process started below relies on this order.
    ASSERT_EQ(party->GetOrderType(), kRecallCode);
    EXPECT_EQ(party->GetOrderSecondId(), kReliefGoodsCode);

    // Home again, the soldiers rejoin the garrison.
    party->SetDaysToArrival(0);
    // With no days left to travel, a staged run carries out the homecoming at once.
    RunProcess([party](CProcess* parent) {
        return new CRecallProcess(parent, party, kCommandModeStaged);
    });
    // 2,000 left at home and 3,000 returned make 5,000 again.
    EXPECT_EQ(city->GetSoldiers(), 5000);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
}

}  // namespace
