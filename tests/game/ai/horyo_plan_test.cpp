/*
 * Puts captives of differing worth and origin in one city and checks what the captives plan
 * decides about them. Start sorts them into an execute list and a release list, or leaves them in
 * neither; MakeProcess then draws by chance whether a listed captive's verdict becomes a command.
 * Tests of the sorting stop after Start, while tests of the draw count outcomes over many fresh
 * plans. Relations, status and day have to be set before Start, since that call does the sorting.
 */
#include "game/ai/horyo_plan.h"

#include <gtest/gtest.h>

#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/demolish_exile.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/units/recruit_value.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

using fixtures::kWar;

// kKept is not a list of its own: it means that the captive stands in neither the execute nor the
// release list.
enum Verdict { kKept, kExecuted, kReleased };

// Realm A's ruler (affinity 0) judges the captives held in city A; the
// captives plan is due on day 180.
class CaptivePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        aitest::SetDays(0, 180);
        scene->rulerA->SetAffinity(0);
        // A fixed seed makes the counts in the drawing loops below repeat from run to run.
        game_srand(11);
    }

    // A captive of the former realm held in city A: willing (loyalty 100
    // toward A) or not (0), with the affinity and his war ability.
    CPersonData* Captive(int n, CForceData* former, bool willing, int affinity = 45, int war = 50) {
        CPersonData* p = scene->world.AddPerson(n, kStatusOfficer);
        p->SetHomeForce(former);
        p->SetStatusAt(scene->cityA, kStatusCaptive);
        scene->cityA->Garrison().AddCaptive(p);
        p->SetAffinity(affinity);
        p->SetAbility(kWar, war);
        p->SetLoyaltyTo(willing ? 100 : 0, scene->a);
        p->SetHonour(0);
        return p;
    }
    // Stops after Start, so it reads how the captive was sorted and not whether a later draw would
    // carry the verdict out.
    Verdict VerdictOn(const CPersonData* captive) {
        CAIHoryoPlan plan(nullptr, scene->a);
        plan.Start();
        if (plan.GetExecuteList().Contains(captive) != 0) {
            return kExecuted;
        }
        return plan.GetReleaseList().Contains(captive) != 0 ? kReleased : kKept;
    }

    // A fresh world.
    void Reset() {
        // The old world is destroyed before the next is built. Assigning directly would construct
        // the second while the first was still alive. SetUp then restores the day, the ruler's
        // affinity and the seed.
        scene.reset();
        scene = std::make_unique<fixtures::TwoRealms>();
        SetUp();
    }

    std::unique_ptr<fixtures::TwoRealms> scene = std::make_unique<fixtures::TwoRealms>();
};

TEST_F(CaptivePlanTest, VerdictsByRecruitChanceRelationAbilityAndAffinity) {
    // Rows sit in pairs around a limit: relation 9 against 10 for a willing man, 59 against 60 for
    // release, 39 against 40 for execution, war 89 against 90. Affinity runs in a circle of 150,
    // so 106 lies 150 - 106 = 44 from the ruler's 0, not 106.
    struct Case {
        const char* what;
        bool willing;
        int relation;
        int affinity;
        int war;
        Verdict verdict;
    } cases[] = {
        {"recruitable, bitter enemy", true, 9, 45, 50, kExecuted},
        {"recruitable, relation 10", true, 10, 45, 50, kKept},
        {"recruitable, friend", true, 80, 45, 50, kKept},
        {"relation 60", false, 60, 45, 50, kReleased},
        {"relation 59", false, 59, 45, 50, kKept},
        {"relation 40", false, 40, 45, 50, kKept},
        {"enemy, disliked", false, 39, 45, 50, kExecuted},
        {"enemy, affinity distance 40", false, 39, 40, 50, kKept},
        {"enemy, circular distance 44", false, 0, 106, 50, kExecuted},
        {"enemy, war 90", false, 0, 45, 90, kKept},
        {"enemy, war 89", false, 0, 45, 89, kExecuted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        fixtures::SmallWorld::SetRelation(scene->a, scene->b, c.relation);
        CPersonData* captive = Captive(30, scene->b, c.willing, c.affinity, c.war);
        // Confirms that the loyalty given really yields the recruit chance the row is about;
        // otherwise a row could pass through the wrong branch.
        ASSERT_EQ(RecruitSuccessValue(scene->rulerA, captive) > 0, c.willing);
        EXPECT_EQ(VerdictOn(captive), c.verdict);
    }
}

TEST_F(CaptivePlanTest, ACaptiveOfAVanishedRealmCountsAsAFriendAndGoesHalfTheTime) {
    CForceData* gone = scene->world.AddForce(5, scene->world.AddPerson(5, kStatusRuler));
    CPersonData* captive = Captive(30, gone, false);
    // Cleared only after the captive has been tied to it, so he is left with a home realm that no
    // longer exists.
    gone->Clear();
    EXPECT_EQ(AICaptiveRelation(scene->a, captive), 100);
    int released = 0;
    for (int i = 0; i < 1000; ++i) {
        // The process made is destroyed without being run, so the captive is still held for the
        // next round, which starts with a new plan.
        CAIHoryoPlan plan(nullptr, scene->a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_EQ(plan.GetReleaseList().GetCount(), 1);
        std::unique_ptr<CProcess> made(plan.MakeProcess());
        EXPECT_FALSE(plan.HasMore()) << "a captive whose draw failed is dropped";
        if (auto* exile = dynamic_cast<CTsuihouProcess*>(made.get())) {
            EXPECT_EQ(exile->GetPersons().GetHead(), captive);
            ++released;
        } else {
            EXPECT_EQ(made, nullptr);
        }
    }
    // Half of 1000 draws is 500 with a standard deviation of about 16, so the limits lie nearly
    // four deviations out.
    EXPECT_GT(released, 440);
    EXPECT_LT(released, 560);
}

TEST_F(CaptivePlanTest, ExecutionAtRelationZeroIsFourInAHundredAndFortyForAPlayersMan) {
    fixtures::SmallWorld::SetRelation(scene->a, scene->b, 0);
    Captive(30, scene->b, false);
    for (bool player : {false, true}) {
        SCOPED_TRACE(player);
        scene->b->SetPlayerControlled(player);
        int executed = 0;
        for (int i = 0; i < 2000; ++i) {
            CAIHoryoPlan plan(nullptr, scene->a);
            ASSERT_EQ(plan.Start(), 1);
            std::unique_ptr<CProcess> made(plan.MakeProcess());
            executed += dynamic_cast<CShodanProcess*>(made.get()) != nullptr ? 1 : 0;
        }
        // At 40 in 100, 2000 draws give about 800 executions; at 4 in 100 they give about 80. The
        // limits leave more than three standard deviations on either side.
        if (player) {
            EXPECT_GT(executed, 720);
            EXPECT_LT(executed, 880);
        } else {
            EXPECT_GT(executed, 50);
            EXPECT_LT(executed, 110);
        }
    }
}

TEST_F(CaptivePlanTest, ListsRunFromTheWeakestAndReleaseFollowsTheExecutions) {
    CForceData* friendly = scene->world.AddForce(5, scene->world.AddPerson(5, kStatusRuler));
    fixtures::SmallWorld::SetRelation(scene->a, scene->b, 0);
    fixtures::SmallWorld::SetRelation(scene->a, friendly, 80);
    scene->b->SetPlayerControlled(true);
    CPersonData* strong = Captive(30, scene->b, false, 45, 80);
    CPersonData* weak = Captive(31, scene->b, false, 45, 20);
    CPersonData* guest = Captive(32, friendly, false);
    CAIHoryoPlan plan(nullptr, scene->a);
    plan.SetBudget(5);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetExecuteList().GetHead(), weak);
    EXPECT_EQ(plan.GetExecuteList().GetTail(), strong);
    EXPECT_EQ(plan.GetReleaseList().GetHead(), guest);
    // Drawn until the release list is reached: each attempt empties the
    // execute list by at least one.
    int attempts = 0;
    while (!plan.GetExecuteList().IsEmpty()) {
        std::unique_ptr<CProcess> made(plan.MakeProcess());
        ++attempts;
    }
    EXPECT_LE(attempts, 2);
    // The guest must still be waiting here: the call that empties the execute list may not go on
    // to use up his draw as well.
    ASSERT_TRUE(plan.HasMore());
    std::unique_ptr<CProcess> made;
    while (made == nullptr && plan.HasMore()) {
        made.reset(plan.MakeProcess());
    }
    // The guest's own draw may fail, which drops him and leaves no process, so both outcomes are
    // accepted. Either way the plan has nothing left.
    if (made != nullptr) {
        auto* exile = dynamic_cast<CTsuihouProcess*>(made.get());
        ASSERT_NE(exile, nullptr);
        EXPECT_EQ(exile->GetPersons().GetHead(), guest);
    }
    EXPECT_FALSE(plan.HasMore());
}

TEST_F(CaptivePlanTest, RunsUnderItsThinkerUntilTheVerdictIsCarriedOut) {
    // Both verdicts through the commands themselves: a player's bitter
    // enemy is executed, a vanished realm's man goes free.
    fixtures::SmallWorld::SetRelation(scene->a, scene->b, 0);
    scene->b->SetPlayerControlled(true);
    CForceData* gone = scene->world.AddForce(5, scene->world.AddPerson(5, kStatusRuler));
    CPersonData* enemy = Captive(30, scene->b, false);
    CPersonData* stray = Captive(31, gone, false);
    gone->Clear();
    // A single run may fail its draws, hence the repeats. At 40 in 100 per run the enemy would
    // outlast 40 runs with a chance of 0.6^40, about one in a billion.
    for (int run = 0;
         run < 40 && (enemy->GetStatus() == kStatusCaptive || stray->GetStatus() == kStatusCaptive);
         ++run) {
        flowtest::Host host(
            [this](CProcess* parent) { return new CAIHoryoPlan(parent, scene->a); });
        host.RunUntilBack();
        ASSERT_EQ(host.returns, 1);
    }
    EXPECT_EQ(enemy->GetStatus(), kStatusDead);
    EXPECT_NE(stray->GetStatus(), kStatusCaptive);
    EXPECT_FALSE(scene->cityA->Garrison().HasCaptives());
}

TEST_F(CaptivePlanTest, NoCaptivesNoRun) {
    CAIHoryoPlan plan(nullptr, scene->a);
    EXPECT_EQ(plan.Start(), 0);
    fixtures::SmallWorld::SetRelation(scene->a, scene->b, 0);
    // This captive would be listed for execution on day 180, so the date alone accounts for the
    // second 0.
    Captive(30, scene->b, false);
    aitest::SetDays(0, 149);
    EXPECT_EQ(plan.Start(), 0) << "not due before day 150";
}

}  // namespace
