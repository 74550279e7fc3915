/*
 * Checks how CAISenryouPlan sends armies from a realm's border buildings to occupy unowned ones.
 * Start decides whether to look at all and collects targets and sources, CanContinue picks the
 * next target with the sources it needs, and MakeProcess returns a sortie whose order the tests
 * read. The scene is set up by the fixture base, and the tests change its soldiers, owners and
 * ruler before they start a plan.
 */
#include "game/ai/senryou_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/ai/sortie_values.h"
#include "game/world/records/jinkei_data.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

using armytest::RatePercent;

// A's building 53 (x 6) borders its own 54 and the unowned 52 (x 5). The
// ruler's ambition of 17 always lets the plan look.
class OccupationTest : public ::testing::Test, public armytest::SortieScene {
protected:
    OccupationTest() {
        rulerA->SetAmbition(17);
        // Soldiers and officers are set in the constructor, after the base has built the scene.
        // Six officers are stationed, one more than an army takes, so the limit of five is the
        // plan's own.
        SetSoldiers(b53, 20000);
        for (int n = 10; n < 16; ++n) {
            Station(b53, n);
        }
    }
    // Start, then the next target, then one army.
    std::unique_ptr<CProcess> OneArmy(CAISenryouPlan& plan) {
        // Null can mean that the plan did not start, that no target was found or that no army was
        // made. A test using this must know which one it expects.
        if (plan.Start() == 0 || !plan.CanContinue()) {
            return nullptr;
        }
        return std::unique_ptr<CProcess>(plan.MakeProcess());
    }
};

TEST_F(OccupationTest, ExactlyTenThousandGoFromTwentyThousandWithOneToFiveOfficers) {
    std::set<int> officerCounts;
    // The number of officers is drawn at random, so many runs are made to let each number from one
    // to five turn up.
    for (int run = 0; run < 60; ++run) {
        CAISenryouPlan plan(nullptr, a);
        std::unique_ptr<CProcess> process = OneArmy(plan);
        auto* sortie = dynamic_cast<CShutsujinProcess*>(process.get());
        ASSERT_NE(sortie, nullptr);
        const CUnitDispatchOrder& order = sortie->GetOrder();
        EXPECT_EQ(order.soldiers, 10000);
        EXPECT_EQ(order.target, b52);
        ASSERT_NE(order.landFormation, nullptr);
        EXPECT_EQ(order.landFormation->GetIndex(), 6);
        officerCounts.insert(order.officers.GetCount());
    }
    EXPECT_EQ(officerCounts, (std::set<int>{1, 2, 3, 4, 5}));

    // Sending 10,000 from 19,999 would leave 9,999, one fewer than stay behind when 20,000 are
    // present.
    SetSoldiers(b53, 19999);
    CAISenryouPlan plan(nullptr, a);
    EXPECT_EQ(OneArmy(plan), nullptr) << "19,999 keep their reserve";
}

TEST_F(OccupationTest, NeverWithAHostileTargetAndOnlyAsOftenAsTheRulersAmbition) {
    struct Case {
        const char* name;
        int ambition;
        bool upperGroup;
        bool hostilePolicy;
        int percent;
    } cases[] = {
        {"ambition 7", 7, false, false, 0},
        {"ambition 12", 12, false, false, 25},
        {"ambition 12, upper group", 12, true, false, 45},
        {"ambition 17", 17, false, false, 100},
        {"a hostile policy target", 17, false, true, 0},
    };
    for (const Case& c : cases) {
        rulerA->SetAmbition(c.ambition);
        // A new word is built and stored for each case, so the group flag or the hostile target of
        // one row cannot reach the next.
        CParamWord word;
        word.SetFlag7(c.upperGroup);
        if (c.hostilePolicy) {
            word.SetForceRef(b);
        }
        AIStoreWord(a, word);
        // Whether the plan starts is a matter of chance, so the rate over many new plans is
        // compared within 4 points. The 45 percent row passes from 41 to 49.
        const int rate = RatePercent(3, 1000, [&] {
            CAISenryouPlan plan(nullptr, a);
            return plan.Start() != 0;
        });
        EXPECT_NEAR(rate, c.percent, 4) << c.name;
    }
}

TEST_F(OccupationTest, TargetsAreUnownedFrontierBuildingsSourcesReadyBorderBuildings) {
    CAISenryouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetTargets().GetCount(), 1);
    EXPECT_EQ(plan.GetTargets().GetHead(), b52);
    EXPECT_EQ(plan.GetSources().GetCount(), 1);
    EXPECT_EQ(plan.GetSources().GetHead(), b53);

    SetSoldiers(b53, 9999);
    CAISenryouPlan notReady(nullptr, a);
    EXPECT_EQ(notReady.Start(), 0) << "no ready source";

    // The soldiers are restored first, so the last refusal has a single cause: B now holds the
    // only target.
    SetSoldiers(b53, 20000);
    b52->ChangeGarrisonForce(b, false);
    CAISenryouPlan taken(nullptr, a);
    EXPECT_EQ(taken.Start(), 0) << "no unowned building";
}

TEST_F(OccupationTest, EachAttemptTakesANewTargetFromTheOldestPickedSource) {
    // Building 51 loses its realm: a strong unowned target beside A's 50,
    // which borders A's city 0. Both 50 and 53 are needed to match half
    // of 51's power; 52 needs only one.
    b51->ChangeGarrisonForce(nullptr, false);
    Station(b51, 30, 30, kStatusCommander);
    SetSoldiers(b51, 30000);
    SetSoldiers(b50, 30000);
    Station(b50, 20);
    // Building 51 has changed hands, so neighbours and frontiers must be worked out again before
    // the plan looks at them.
    InvalidateAllAdjacency();
    // These two checks guard the scene itself. If the power formula changes so that one source
    // suffices or both fall short, the test stops here and not at a puzzling later line.
    ASSERT_GT(AICombatPower(b51) / 2, AICombatPower(b50));
    ASSERT_LE(AICombatPower(b51) / 2, AICombatPower(b50) + AICombatPower(b53));

    CAISenryouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_EQ(plan.GetTargets().GetCount(), 2);
    ASSERT_TRUE(plan.CanContinue());
    EXPECT_EQ(plan.GetCandidate().target, b51);
    ASSERT_EQ(plan.GetCandidate().sources.GetCount(), 2);
    std::unique_ptr<CProcess> first(plan.MakeProcess());
    auto* sortie = dynamic_cast<CShutsujinProcess*>(first.get());
    ASSERT_NE(sortie, nullptr);
    EXPECT_EQ(sortie->GetOrder().target, b51);

    // The plan moves on to the next target after one army, although building 53 was picked against
    // 51 and has not marched.
    ASSERT_TRUE(plan.CanContinue());
    EXPECT_EQ(plan.GetCandidate().target, b52);
    std::unique_ptr<CProcess> second(plan.MakeProcess());
    sortie = dynamic_cast<CShutsujinProcess*>(second.get());
    ASSERT_NE(sortie, nullptr);
    EXPECT_EQ(sortie->GetOrder().target, b52);
    const CPersonData* leader = static_cast<CPersonData*>(sortie->GetOrder().officers.GetHead());
    // Sources picked for one target stay queued and serve the next one, oldest first. Building 50
    // went against 51, so 53 marches on 52.
    EXPECT_EQ(leader->GetLocationHome(), b53) << "the second source of the first pick";
    EXPECT_FALSE(plan.CanContinue()) << "no target left";
}

}  // namespace
