// What a realm does with a captive it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/order_dialogs.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/two_realms.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Two realms and one captive whose home force is set. The computer's choice is drawn by chance, so
// tests count the outcomes of many draws, while a player's choice comes from answers fed to a
// recorder.
class ForceCaptives : public ::testing::Test {
protected:
    void SetUp() override {
        captor_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        home_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        captive_ = world_.AddPerson(2, kStatusCaptive);
        captive_->SetHomeForce(home_);
    }

    // Executions among the draws.
    int Executions(int draws) {
        // Seeding on each call gives every case the same sequence of draws, so a result does not
        // depend on the cases run before it and repeats from run to run.
        game_srand(7);
        int executed = 0;
        for (int i = 0; i < draws; ++i) {
            // The decision itself is added up. This counts executions only because the computer
            // answers 0 or 1; the other values a dialog can return would spoil the sum.
            executed += captor_->DecideExecution(captive_, home_);
        }
        return executed;
    }

    fixtures::SmallWorld world_;
    CForceData* captor_ = nullptr;
    CForceData* home_ = nullptr;
    CPersonData* captive_ = nullptr;
};

TEST_F(ForceCaptives, ComputerSparesOnceTheCaptivesWeightReaches70) {
    // Relation + best ability / 2 + standing base / 10, each division
    // truncating; the chance is 70 less that weight.
    struct Case {
        int relation;
        int best;
        int standingBase;
        bool everExecuted;
    } cases[] = {
        {40, 41, 100, false},  // 40 + 20 + 10 = 70
        {40, 41, 99, true},    // 40 + 20 + 9 = 69: 1 %
        {39, 41, 109, true},   // 39 + 20 + 10 = 69
        {100, 100, 1000, false}, {0, 1, 0, true},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure text: 40, 41 and 100 give 404200.
        SCOPED_TRACE(c.relation * 10000 + c.best * 100 + c.standingBase);
        fixtures::SmallWorld::SetRelation(captor_, home_, c.relation);
        captive_->SetAbility(0, c.best);
        captor_->SetBaseStanding(c.standingBase);
        // Even at 1 % a run of 1000 draws without an execution is very unlikely, about 0.99 to the
        // power of 1000, and the fixed seed makes the outcome repeatable.
        EXPECT_EQ(Executions(1000) > 0, c.everExecuted);
    }
    // At weight 0 the chance is 70 %.
    fixtures::SmallWorld::SetRelation(captor_, home_, 0);
    captive_->SetAbility(0, 1);
    captor_->SetBaseStanding(0);
    const int executed = Executions(2000);
    // 2000 draws at 70 % give 1400 on average with a spread of about 20, so 100 either way is
    // generous but would still show a chance a few per cent off.
    EXPECT_GT(executed, 1300);
    EXPECT_LT(executed, 1500);
}

TEST_F(ForceCaptives, CoalitionExecutesTheTargetsCaptive) {
    // Relation 100 and standing 1000 alone give a weight of 200, well past 70. An execution can
    // therefore come only from the coalition rule.
    fixtures::SmallWorld::SetRelation(captor_, home_, 100);
    captor_->SetBaseStanding(1000);
    captor_->SetCoalitionMember(true);
    home_->SetCoalitionTarget(true);
    EXPECT_EQ(captor_->DecideExecution(captive_, home_), 1);
    // Out of the coalition the captive's weight spares him, and so it does
    // for the coalition's leader, who is not one of its members.
    captor_->SetCoalitionMember(false);
    EXPECT_EQ(Executions(50), 0);
    captor_->SetCoalitionLeader(true);
    EXPECT_EQ(Executions(50), 0);
}

TEST_F(ForceCaptives, InvalidRecordsChangeNothing) {
    CPersonData* nobody = world_.AddPerson(3, kStatusOfficer);
    nobody->Clear();
    // The weight would be 0 here, a 70 % chance of execution. Twenty releases in a row therefore
    // show that the cleared record is rejected before the draw.
    fixtures::SmallWorld::SetRelation(captor_, home_, 0);
    captor_->SetBaseStanding(0);
    game_srand(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(captor_->DecideExecution(nobody, home_), kCaptiveReleased);
    }

    // An invalid executor must not be read as the comrade's own realm.
    CPersonData* comrade = world_.AddPerson(4, kStatusOfficer);
    // The comrade has to serve in a unit of the victim's realm, since that is where an execution
    // is felt.
    world_.AddUnit(0, home_, nullptr, 1000, 1, 1)->AddOfficer(comrade);
    comrade->SetLoyaltyTo(80, home_);
    CForceData* gone = world_.AddForce(5, world_.AddPerson(5, kStatusRuler));
    gone->Clear();
    home_->LoyaltyAfterExecution(gone, captive_);
    // Had the loss been applied to his own realm, 80 would have been cut to 50 and then to 45.
    EXPECT_EQ(comrade->GetLoyaltyTo(home_), 80);
}

TEST_F(ForceCaptives, PlayerDecidesInTheDialog) {
    captor_->SetPlayerControlled(true);
    struct Case {
        int answer;
        bool flagged;
    } cases[] = {{1, true}, {0, false}, {3, false}, {kDialogNotRun, false}};
    // Every answer is passed back unchanged, even 3 and kDialogNotRun, but only 1 sets the 0x800
    // bit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The bit lives in the global game state and would otherwise carry over from the case
        // before.
        GetGameState().SetFlagsB(0x800, false);
        fixtures::WorldRecorder recorder;
        recorder.captiveAnswers = {c.answer};
        EXPECT_EQ(captor_->DecideExecution(captive_, home_), c.answer);
        // First the message that presents the captive to the ruler, then the question itself,
        // which is recorded with id 0.
        EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{7113, 0}));
        EXPECT_EQ(recorder.calls[0].records,
                  (std::vector<const CGameData*>{captor_->GetRuler(), captive_}));
        EXPECT_EQ(recorder.calls[1].subjects, std::vector<const CGameData*>{captive_});
        EXPECT_EQ((GetGameState().flagWordB & 0x800) != 0, c.flagged);
    }
}

TEST_F(ForceCaptives, ExecutionShakesTheVictimsRealm) {
    // Loyalty toward the executor: at most 50, less 5, 5 more for kin and
    // 5 more for the bond group, never below 0.
    struct Case {
        int loyalty;
        bool kin;
        bool bond;
        int after;
    } cases[] = {
        {80, false, false, 45}, {30, false, false, 25}, {80, true, false, 40},
        {80, false, true, 40},  {80, true, true, 35},   {12, true, true, 0},
    };
    // Group 9 marks the victim's bond; the others get 3, so that sharing no group is not mistaken
    // for sharing one.
    captive_->SetBondGroup(9);
    CUnitData* unit = world_.AddUnit(0, home_, nullptr, 1000, 1, 1);
    int n = 10;
    std::vector<CPersonData*> persons;
    for (const Case& c : cases) {
        CPersonData* p = world_.AddPerson(n++, kStatusOfficer);
        unit->AddOfficer(p);
        p->SetLoyaltyTo(c.loyalty, captor_);
        p->SetBondGroup(c.bond ? 9 : 3);
        // Kinship is made by naming the captive as parent; -1 stands for no parent.
        p->SetParentNumber(c.kin ? captive_->GetIndex() : -1);
        persons.push_back(p);
    }
    // One call must reach all six officers, each by his own ties. The persons are kept in the
    // order of the cases, so index i belongs to both.
    home_->LoyaltyAfterExecution(captor_, captive_);
    for (size_t i = 0; i < persons.size(); ++i) {
        EXPECT_EQ(persons[i]->GetLoyaltyTo(captor_), cases[i].after) << i;
    }
}

}  // namespace

namespace {

// The player's realm A holds B's officer in its city's garrison.
struct CaptiveScene {
    // A plain struct and not a fixture, so a loop can build a new one for each case. The captive
    // lies in A's garrison and is B's man, as JudgeCaptive needs to move him and to choose whose
    // loyalty suffers.
    CaptiveScene() {
        scene.a->SetPlayerControlled(true);
        captive = scene.world.AddPerson(30, kStatusCaptive);
        captive->SetHomeForce(scene.b);
        captive->SetHonour(50);
        scene.cityA->Garrison().AddCaptive(captive);
    }

    bool HeldByA() const {
        const auto& captives = scene.cityA->Garrison().Captives();
        return std::find(captives.begin(), captives.end(), captive) != captives.end();
    }

    fixtures::TwoRealms scene;
    fixtures::WorldRecorder recorder;
    CPersonData* captive = nullptr;
};

TEST(CaptiveJudgement, ThePlayersAnswerReleasesExecutesOrIsHandedBack) {
    struct Case {
        int answer;
        int result;
        int status;
        bool held;
        uint32_t spoken;
    };
    // The result is not the answer: 0 means the matter is settled either way, while 2 hands it
    // back with the captive still held and nothing said.
    const Case cases[] = {
        {kCaptiveReleased, 0, kStatusOfficer, false, 7115},
        {kCaptiveExecuted, 0, kStatusDead, false, 7128},
        {3, 2, kStatusCaptive, true, 0},
    };
    for (const Case& c : cases) {
        CaptiveScene s;
        s.recorder.captiveAnswers.push_back(c.answer);
        EXPECT_EQ(s.scene.a->JudgeCaptive(s.captive, s.scene.b), c.result) << c.answer;
        EXPECT_EQ(s.captive->GetStatus(), c.status) << c.answer;
        EXPECT_EQ(s.HeldByA(), c.held) << c.answer;
        const auto spoken = s.recorder.CallsOf("ShowPersonMessage");
        // A spoken id of 0 stands for silence, so an unexpected message fails here as much as a
        // missing one.
        EXPECT_EQ(spoken.empty(), c.spoken == 0) << c.answer;
        if (!spoken.empty()) {
            EXPECT_EQ(spoken.front().id, c.spoken) << c.answer;
        }
    }
}

TEST(CaptiveJudgement, AReleasedCaptiveThanksTheRealmByHisHonour) {
    CaptiveScene s;
    s.recorder.captiveAnswers.push_back(kCaptiveReleased);
    // Read beforehand, because the test fixes only the gain: 10 for an honour of 50.
    const int loyalty = s.captive->GetLoyaltyTo(s.scene.a);
    s.scene.a->JudgeCaptive(s.captive, s.scene.b);
    EXPECT_EQ(s.captive->GetLoyaltyTo(s.scene.a), loyalty + 10);
}

TEST(CaptiveJudgement, AnExecutionShakesTheVictimsRealm) {
    CaptiveScene s;
    s.recorder.captiveAnswers.push_back(kCaptiveExecuted);
    // The same sum as for an officer without ties: 80 is capped at 50 and loses 5. The realm's own
    // ruler is not exempt.
    s.scene.rulerB->SetLoyaltyTo(80, s.scene.a);
    s.scene.a->JudgeCaptive(s.captive, s.scene.b);
    EXPECT_EQ(s.scene.rulerB->GetLoyaltyTo(s.scene.a), 45);
}

TEST(CaptiveJudgement, TheExecutionerTakesTheItemsAndACoalitionTargetsRulerEndsTheLeague) {
    CaptiveScene s;
    s.recorder.captiveAnswers.push_back(kCaptiveExecuted);
    CItemData* item = GetItemData(40);
    // Cleared first so that nothing from the item table lingers, then given its index and state
    // before the captive takes it.
    item->Clear();
    item->SetIndex(40);
    item->SetState(CItemData::kStateAtPlace);
    item->SetValues(1, 1, 5, -1);
    s.captive->TakeItem(item, true);
    s.scene.a->SetCoalitionLeader(true);
    s.scene.b->SetCoalitionTarget(true);
    // Starts at 1, so the 0 below shows that the league was really ended.
    GetScenarioInfo().coalitionCounter = 1;

    EXPECT_EQ(s.scene.a->JudgeCaptive(s.captive, s.scene.b), 0);

    // The item goes to A's ruler in person, not to the city where the captive was held.
    EXPECT_EQ(item->GetHolder(), s.scene.rulerA);
    const auto spoken = s.recorder.CallsOf("ShowPersonMessage");
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.front().id, 7128u);
    // Position, the style of the execution, and the force's name shown.
    EXPECT_EQ(spoken.front().values, (std::vector<int>{kMessagePosition, 4, 1}));
    EXPECT_FALSE(s.scene.b->IsCoalitionTarget());
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 0);
}

}  // namespace
