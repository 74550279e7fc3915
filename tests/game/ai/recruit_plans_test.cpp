/*
 * Tests the AI plans that win people over: recruiting captives and free persons, luring a rival's
 * officers away, and searching for undiscovered persons. Starting a plan collects its agents and
 * targets, RankCandidates orders or drops agents for one target, and MakeProcess pairs a target
 * with an agent in a mission process. The fixture sets up two rival realms, and the tests place
 * persons with chosen status, politics and loyalty around them. Expected rankings are mostly
 * worked out with the game's own value and advice functions, so they follow those functions when
 * their formulas change.
 */
#include "game/ai/recruit_plans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/horyo_plan.h"
#include "game/ai/plan_factory.h"
#include "game/flow/execution/missions.h"
#include "game/world/records/chiiki_building_data.h"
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

using fixtures::kIntelligence;
using fixtures::kPolitics;

std::vector<CGameData*> Items(const CKeldDataList& list) {
    return {list.begin(), list.end()};
}

// Realm A (force 0) holds city 0 at (1, 1) with its ruler, realm B city 1
// at (10, 1); A's corps city 2. Every plan type is due on day 180.
class RecruitPlansTest : public ::testing::Test {
protected:
    // Force 0 adds nothing to the day counter, and 180 is a multiple of the periods 20, 30, 45 and
    // 90 in the plan table, so timing does not hold a plan back. The fixed seed makes the random
    // draws repeatable.
    void SetUp() override {
        aitest::SetDays(0, 180);
        game_srand(5);
    }

    // Person n, an officer of A in city A's garrison with the politics.
    CPersonData* Agent(int n, int politics) {
        // The person has to be in the garrison as well as in the person table, since agents are
        // officers stationed in a building.
        CPersonData* p = scene.world.AddPerson(n, kStatusOfficer);
        p->SetAbility(kPolitics, politics);
        p->SetHomeForce(scene.a);
        scene.cityA->Garrison().AddOfficer(p);
        return p;
    }
    // Person n of the status placed in the building, his home force the
    // force, with the ability as his best.
    CPersonData* Placed(int n, int status, CChiikiBuildingData* building, CForceData* force,
                        int ability = 50) {
        // The person starts as an officer and then gets his real status and place, after the home
        // force is set. Captives, free persons and undiscovered persons each go into their own
        // garrison list. Another status joins no list here, so an officer placed this way is known
        // only through his own record.
        CPersonData* p = scene.world.AddPerson(n, kStatusOfficer, ability);
        p->SetHomeForce(force);
        p->SetStatusAt(building, status);
        CUnitData& garrison = building->Garrison();
        if (status == kStatusCaptive) {
            garrison.AddCaptive(p);
        } else if (status == kStatusFree) {
            garrison.AddFreePerson(p);
        } else if (status == kStatusUndiscovered) {
            garrison.AddUnknownPerson(p);
        }
        return p;
    }
    void SetPolicyWarOn(CForceData* target) {
        // Starts from the stored word, so the other settings in it survive when the force
        // reference is replaced.
        CParamWord word = AIWordOf(scene.a);
        word.SetForceRef(target);
        AIStoreWord(scene.a, word);
    }

    fixtures::TwoRealms scene;
};

// Both bounds are inclusive: 35 and 115 are taken, 34 and 116 are not. The officer with politics
// 90 would rank second but has already acted, so he is left out.
TEST_F(RecruitPlansTest, RecruitAgentsArePoliticsThirtyFiveToOneFifteenBestFirst) {
    CPersonData* p34 = Agent(10, 34);
    CPersonData* p35 = Agent(11, 35);
    CPersonData* p115 = Agent(12, 115);
    Agent(13, 116);
    CPersonData* p80 = Agent(14, 80);
    CPersonData* acted = Agent(15, 90);
    acted->SetFlags(acted->GetFlags() | CPersonData::kFlagActed);
    // Gives the plan somebody to recruit, so that Start succeeds and the agent list can be
    // examined.
    Placed(30, kStatusFree, scene.cityA, nullptr);
    CAITouyouPlan plan(nullptr, scene.a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetAgents()), (std::vector<CGameData*>{p115, p80, p35}));
    EXPECT_EQ(plan.GetAgents().Contains(p34), 0) << "politics 34 never recruits";
}

TEST_F(RecruitPlansTest, RecruitTargetsAreTheRealmsCaptivesAndTheFreePersonsItMayApproach) {
    Agent(10, 80);
    // A building without owner or city stands for open country, where a free person may be
    // approached.
    CChiikiBuildingData* wild = scene.world.AddBuilding(60, nullptr, -1, 15, 5, 0);
    ASSERT_EQ(wild->GetCity(), nullptr);
    // His home force is B but A holds him, and it is the holder that makes him a target; person 31
    // is the reverse case and is left out.
    CPersonData* heldHere = Placed(30, kStatusCaptive, scene.cityA, scene.b, 60);
    Placed(31, kStatusCaptive, scene.cityB, scene.a);  // held by B
    CPersonData* freeHere = Placed(32, kStatusFree, scene.cityA, nullptr, 90);
    Placed(33, kStatusFree, scene.cityB, nullptr);  // in a third force's city
    CPersonData* freeWild = Placed(34, kStatusFree, wild, nullptr, 70);
    // With 95 he would head the list if being free were enough; he has no location, so he must not
    // appear.
    scene.world.AddPerson(35, kStatusFree, 95);  // free, but nowhere
    CAITouyouPlan plan(nullptr, scene.a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetTargets()), (std::vector<CGameData*>{freeHere, freeWild, heldHere}))
        << "the ablest first";
}

// Without a strategist the agents are ranked by their computed chance, and those below 20 fall
// out. With one, his forecast alone decides who stays.
TEST_F(RecruitPlansTest, RecruitRankKeepsChancesOfTwentyByValueAndTheStrategistOverrules) {
    CPersonData* target = Placed(30, kStatusFree, scene.cityA, nullptr);
    target->SetLoyaltyTo(60, scene.a);
    std::vector<CPersonData*> agents;
    for (int politics : {40, 95, 60, 85}) {
        agents.push_back(Agent(10 + static_cast<int>(agents.size()), politics));
    }
    CPersonList source;
    std::vector<CGameData*> expected;
    std::vector<std::pair<int, CPersonData*>> values;
    for (CPersonData* agent : agents) {
        source.AddTail(agent);
        values.emplace_back(RecruitSuccessValue(agent, target), agent);
    }
    // A stable sort leaves agents of equal value in source order, which is the order expected from
    // the plan as well.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    int dropped = 0;
    for (const auto& [value, agent] : values) {
        if (value >= 20) {
            expected.push_back(agent);
        } else {
            ++dropped;
        }
    }
    // These two checks guard the scene itself: without a dropped agent the limit of 20 would go
    // untested, and with fewer than two survivors the order would.
    ASSERT_GT(dropped, 0) << "the scene must leave one agent below 20";
    ASSERT_GT(expected.size(), 1u);
    CAITouyouPlan plan(nullptr, scene.a);
    CPersonList out;
    EXPECT_EQ(plan.RankCandidates(out, source, target, 0), 1);
    EXPECT_EQ(Items(out), expected);

    // With a strategist every agent's chance is his foresight: 100 or 0,
    // whatever the value; the order stays the value's.
    CPersonData* strategist = Agent(20, 50);
    strategist->SetStatus(kStatusStrategist, nullptr);
    strategist->SetAbility(kIntelligence, 60);
    scene.a->SetStrategist(strategist);
    size_t foreseenSome = 0;
    size_t dismissedSome = 0;
    // The forecast can change with the day, so forty days are tried to meet both right and wrong
    // forecasts.
    for (int day = 0; day < 40; ++day) {
        aitest::SetDays(0, 180 + day);
        std::vector<CGameData*> foreseen;
        for (const auto& [value, agent] : values) {
            // A party of one gives the forecast for this agent alone, the same question the plan
            // has to answer for each candidate.
            CPersonList party;
            party.AddTail(agent);
            if (CTouyouProcess(nullptr, party, target).GetAdvice() == kAdviceSuccess) {
                foreseen.push_back(agent);
            }
        }
        CPersonList ranked;
        plan.RankCandidates(ranked, source, target, 0);
        EXPECT_EQ(Items(ranked), foreseen) << day;
        for (const auto& [value, agent] : values) {
            const bool sent = std::find(foreseen.begin(), foreseen.end(), agent) != foreseen.end();
            // Counts the cases where forecast and value disagree. Without them, a ranking that
            // ignored the strategist could pass the loop.
            foreseenSome += sent && value < 20 ? 1 : 0;
            dismissedSome += !sent && value >= 20 ? 1 : 0;
        }
    }
    EXPECT_GT(foreseenSome, 0u) << "a value below 20 sent on the strategist's word";
    EXPECT_GT(dismissedSome, 0u) << "a value of 20 or more held back on the strategist's word";
}

// The plan has to pass over a target that no agent can win and go on to the next one. The pair it
// sends is used up, while the target passed over stays in the list.
TEST_F(RecruitPlansTest, RecruitPairsTheFirstTargetWithAnAgentAndUsesBothUp) {
    CPersonData* agent = Agent(10, 90);
    // The ablest target would never come: no loyalty to A at all.
    CPersonData* stubborn = Placed(30, kStatusFree, scene.cityA, nullptr, 99);
    stubborn->SetLoyaltyTo(0, scene.a);
    CPersonData* willing = Placed(31, kStatusFree, scene.cityA, nullptr, 60);
    willing->SetLoyaltyTo(90, scene.a);
    ASSERT_LE(RecruitSuccessValue(agent, stubborn), 0);
    ASSERT_GE(RecruitSuccessValue(agent, willing), 20);
    flowtest::Probe root(nullptr, "root");
    CAITouyouPlan plan(&root, scene.a);
    // A budget of 3 leaves room for more missions, so the plan ends below because it has run out
    // of agents, not of budget.
    plan.SetBudget(3);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_TRUE(plan.HasMore());
    // The made process has the plan as its parent; being declared after the plan, it is destroyed
    // before it.
    std::unique_ptr<CProcess> made(plan.MakeProcess());
    auto* offer = dynamic_cast<CTouyouProcess*>(made.get());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetTarget(), willing);
    EXPECT_EQ(offer->GetLeader(), agent);
    EXPECT_EQ(offer->GetParent(), &plan);
    EXPECT_EQ(Items(plan.GetTargets()), (std::vector<CGameData*>{stubborn}));
    EXPECT_TRUE(plan.GetAgents().IsEmpty());
    EXPECT_FALSE(plan.HasMore());
}

// Loyalty 90 is still a target and 91 is not. Commanders and strategists can be lured like
// officers, but free persons and the rival's ruler cannot. The expected order is loyalty 0, 40, 60
// and 90.
TEST_F(RecruitPlansTest, HeadhuntTargetsTheRivalsLessLoyalOfficersLeastLoyalFirst) {
    Agent(10, 45);
    Agent(11, 44);
    struct Case {
        int status, loyalty;
        bool target;
    } cases[] = {{kStatusOfficer, 90, true},  {kStatusOfficer, 91, false},
                 {kStatusCommander, 0, true}, {kStatusStrategist, 40, true},
                 {kStatusFree, 10, false},    {kStatusOfficer, 60, true}};
    std::vector<std::pair<int, CPersonData*>> expected;
    int n = 40;
    for (const Case& c : cases) {
        // Created as an officer in B's service first, then given the status and loyalty of the
        // case, so the cases differ in those two values alone.
        CPersonData* p = Placed(n++, kStatusOfficer, scene.cityB, scene.b);
        p->SetStatus(c.status, c.status == kStatusFree ? nullptr : scene.b);
        p->SetLoyaltyTo(c.loyalty, scene.b);
        if (c.target) {
            expected.emplace_back(c.loyalty, p);
        }
    }
    // A ruler with loyalty 0 would come near the top of the list if rulers were not left out.
    scene.rulerB->SetLoyaltyTo(0, scene.b);
    // Pairs compare by loyalty first; the target loyalties all differ, so the person pointers
    // never decide the order.
    std::stable_sort(expected.begin(), expected.end());
    std::vector<CGameData*> order;
    for (const auto& [loyalty, person] : expected) {
        order.push_back(person);
    }

    // Without a policy target there is no rival to take officers from, so Start refuses although
    // an able agent is ready.
    CAIEnranPlan none(nullptr, scene.a);
    EXPECT_EQ(none.Start(), 0) << "no policy target";
    SetPolicyWarOn(scene.b);
    CAIEnranPlan plan(nullptr, scene.a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetTargets()), order);
    EXPECT_EQ(plan.GetAgents().GetCount(), 1) << "politics 44 is no headhunter";
}

TEST_F(RecruitPlansTest, UpperGroupRivalIsSparedThreeTimesInFour) {
    Agent(10, 80);
    CPersonData* officer = Placed(40, kStatusOfficer, scene.cityB, scene.b);
    officer->SetStatus(kStatusOfficer, scene.b);
    officer->SetLoyaltyTo(50, scene.b);
    SetPolicyWarOn(scene.b);
    CParamWord rank = AIWordOf(scene.b);
    // Flag 7 of B's word puts it in the upper group; the assertion below confirms this before the
    // odds are measured.
    rank.SetFlag7(true);
    AIStoreWord(scene.b, rank);
    ASSERT_TRUE(AIIsUpperGroup(scene.b));
    int started = 0;
    // Each round needs a new plan, because the chance is drawn anew for each one.
    for (int i = 0; i < 400; ++i) {
        CAIEnranPlan plan(nullptr, scene.a);
        started += plan.Start();
    }
    // One start in four gives about 100 of 400. The band from 71 to 129 leaves room for chance,
    // yet would reveal odds of one in two, about 200, or of one in eight, about 50.
    EXPECT_GT(started, 70);
    EXPECT_LT(started, 130);
}

// The building must belong to the actor and hide somebody: building 61 hides nobody, and city 1
// hides a person but belongs to B. Agents need politics of at least 45, and 120 is still accepted
// here, although the recruit plan stops at 115.
TEST_F(RecruitPlansTest, SearchTargetsOwnBuildingsHidingAPersonAndSendsTheBestPolitician) {
    CChiikiBuildingData* post = scene.world.AddBuilding(60, scene.a, -1, 3, 1, 0);
    CChiikiBuildingData* emptyPost = scene.world.AddBuilding(61, scene.a, -1, 4, 1, 0);
    Placed(30, kStatusUndiscovered, post, nullptr);
    Placed(31, kStatusUndiscovered, scene.cityB, nullptr);
    CPersonData* low = Agent(10, 45);
    Agent(11, 44);
    CPersonData* high = Agent(12, 120);
    CAITansakuPlan plan(nullptr, scene.a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(Items(plan.GetTargets()), (std::vector<CGameData*>{post}));
    EXPECT_EQ(Items(plan.GetAgents()), (std::vector<CGameData*>{high, low}));
    (void)emptyPost;

    // Without a strategist nothing is foreseen: the best goes.
    std::unique_ptr<CProcess> made(plan.MakeProcess());
    auto* search = dynamic_cast<CTansakuProcess*>(made.get());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetLeader(), high);
    EXPECT_EQ(search->GetRegion(), post);
    // Making the process takes the building out of the list, so two parties are not sent to the
    // same place.
    EXPECT_TRUE(plan.GetTargets().IsEmpty());
}

// Here a forecast of failure is what drops an agent, and other advice lets him go. Recruiting is
// stricter, as it demands a forecast of success.
TEST_F(RecruitPlansTest, SearchDropsOnlyTheAgentsWhoseStrategistForeseesFailure) {
    CChiikiBuildingData* post = scene.world.AddBuilding(60, scene.a, -1, 3, 1, 0);
    Placed(30, kStatusUndiscovered, post, nullptr);
    CPersonList source;
    for (int n = 10; n < 14; ++n) {
        // The agents go to RankCandidates directly and not through Start, so the politics limit
        // for agents plays no part.
        source.AddTail(Agent(n, 120 - 10 * n));
    }
    CPersonData* strategist = Agent(20, 50);
    strategist->SetStatus(kStatusStrategist, nullptr);
    strategist->SetAbility(kIntelligence, 80);
    scene.a->SetStrategist(strategist);
    CAITansakuPlan plan(nullptr, scene.a);
    int keptSome = 0;
    int droppedSome = 0;
    // Each day can bring another forecast, so the loop meets days that keep agents and days that
    // drop them.
    for (int day = 0; day < 30; ++day) {
        aitest::SetDays(0, 180 + day);
        std::vector<CGameData*> expected;
        for (CGameData* agent : source) {
            CPersonList party;
            party.AddTail(agent);
            if (CTansakuProcess(nullptr, party, post).GetAdvice() != kAdviceFailure) {
                expected.push_back(agent);
            }
        }
        // Counts days with at least one agent kept, and the next line counts days with at least
        // one dropped. Both must occur, or the comparison would show little.
        keptSome += expected.empty() ? 0 : 1;
        droppedSome += expected.size() < 4 ? 1 : 0;
        CPersonList out;
        // The result tells whether anybody is left, so a day on which all four are dropped must
        // return 0 with an empty list.
        EXPECT_EQ(plan.RankCandidates(out, source, post, 0), expected.empty() ? 0 : 1);
        EXPECT_EQ(Items(out), expected) << day;
    }
    EXPECT_GT(keptSome, 0);
    EXPECT_GT(droppedSome, 0);
}

// Runs the two plans one after the other through a host process, from start to return. The officer
// sent out by the search must not be sent again, so recruiting has to fall to the other one.
TEST_F(RecruitPlansTest, SearchAndRecruitRunUnderTheThinkerAndSendTheirParties) {
    CChiikiBuildingData* post = scene.world.AddBuilding(60, scene.a, -1, 3, 1, 0);
    Placed(30, kStatusUndiscovered, post, nullptr);
    CPersonData* searcher = Agent(10, 90);
    CPersonData* recruiter = Agent(11, 90);
    CPersonData* willing = Placed(31, kStatusFree, scene.cityA, nullptr, 60);
    willing->SetLoyaltyTo(90, scene.a);
    // An officer on a mission is located in a unit carrying the mission flag; a person with no
    // location counts as not sent.
    const auto onMission = [](const CPersonData* p) {
        const CUnitData* unit = p->GetLocation();
        return unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0;
    };
    flowtest::Host search([this](CProcess* parent) { return new CAITansakuPlan(parent, scene.a); });
    search.RunUntilBack();
    EXPECT_EQ(search.returns, 1);
    // Both officers have politics 90, so either may be chosen. Exactly one must be away, and the
    // next line finds the one who stayed.
    ASSERT_TRUE(onMission(searcher) != onMission(recruiter)) << "one search party";
    CPersonData* left = onMission(searcher) ? recruiter : searcher;
    flowtest::Host recruit([this](CProcess* parent) { return new CAITouyouPlan(parent, scene.a); });
    recruit.RunUntilBack();
    EXPECT_EQ(recruit.returns, 1);
    EXPECT_TRUE(onMission(left)) << "the other officer goes to recruit";
}

TEST(MissionPlanFactory, MakesTheSearchRecruitHeadhuntAndCaptivePlans) {
    fixtures::TwoRealms scene;
    struct Row {
        int type;
        // Lambdas that capture nothing convert to plain function pointers, so the rows need no
        // std::function.
        bool (*is)(const CAIPlan&);
    } rows[] = {
        {23, [](const CAIPlan& p) { return dynamic_cast<const CAITansakuPlan*>(&p) != nullptr; }},
        {24, [](const CAIPlan& p) { return dynamic_cast<const CAITouyouPlan*>(&p) != nullptr; }},
        {55, [](const CAIPlan& p) { return dynamic_cast<const CAIHoryoPlan*>(&p) != nullptr; }},
        {56, [](const CAIPlan& p) { return dynamic_cast<const CAIEnranPlan*>(&p) != nullptr; }},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(row.type, nullptr, scene.a));
        ASSERT_NE(plan, nullptr) << row.type;
        EXPECT_TRUE(row.is(*plan)) << row.type;
        EXPECT_EQ(plan->GetKind(), row.type);
    }
}

}  // namespace
