/*
 * Runs the computer player's thinker and checks which plan types it asks for, in which order and
 * when it stops. Think drives a NotingThinker under a host; its CreateById records each code and
 * returns a scripted plan, and the tests compare the recorded codes with the expected lists. The
 * run counter is static state shared by Think, which resets and advances it, and CreateById, which
 * copies it. The last tests check the policy lists by themselves and the installed service.
 */
#include "game/ai/ai_thinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_preparation.h"
#include "game/ai/ai_word.h"
#include "game/ai/computer_player_install.h"
#include "game/ai/think_orders.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

using aitest::NotingProcess;
using aitest::ScriptedPlan;
using Log = std::vector<std::string>;

// A thinker whose plan factory notes each type it is asked for and makes
// what the test scripts; by default a plan that finds nothing to do.
class NotingThinker : public CAIThinker {
public:
    using Make = std::function<CProcess*(NotingThinker&, int32_t)>;

    NotingThinker(CProcess* parent, CForceData* force, std::vector<int>& types, Make make)
        : CAIThinker(parent, force), types_(types), make_(std::move(make)) {}

    // Both vectors grow together, so entry k of runOfType belongs to entry k of the types. A null
    // from the script falls through to the default plan, whose Start answers 0; a test can
    // therefore script one code and ignore the rest.
    CProcess* CreateById(int32_t code) override {
        types_.push_back(code);
        runOfType.push_back(run);
        if (make_) {
            if (CProcess* made = make_(*this, code)) {
                return made;
            }
        }
        auto* plan = new ScriptedPlan(this, 63, GetForce());
        plan->start = [](ScriptedPlan&) { return 0; };
        return plan;
    }

    // The run of the tree (one per idle call) in which each type was asked
    // for, counted by the test.
    static inline std::vector<int> runOfType;
    // Static, so the values can still be read after Think has destroyed its host.
    static inline int run = 0;

private:
    std::vector<int>& types_;
    Make make_;
};

class ThinkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        realm = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        corps = world.AddForce(1, world.AddPerson(1, kStatusCommander));
        corps->SetTopForce(realm);
        aitest::SetDays(0, 400);
        game_srand(7);
    }
    // ScriptedPlan carries a LiveCount, so a plan left undeleted at the end of a test shows up
    // here.
    void TearDown() override { EXPECT_EQ(flowtest::g_live, 0); }

    // Runs a thinker for the force to its end; the types its factory was
    // asked for.
    std::vector<int> Think(CForceData* force, NotingThinker::Make make = nullptr) {
        // Declared before the host because the thinker keeps a reference to it and must not
        // outlive it.
        std::vector<int> types;
        NotingThinker::runOfType.clear();
        NotingThinker::run = 0;
        flowtest::Host host(
            [&](CProcess* parent) { return new NotingThinker(parent, force, types, make); });
        // Ends when control is back at the parent or a run answers 0. The cap of 1000 turns a
        // thinker that never finishes into a failed check below instead of a hang.
        while (host.returns == 0 && NotingThinker::run < 1000 && host.Run() != 0) {
            ++NotingThinker::run;
        }
        EXPECT_EQ(host.returns, 1);
        return types;
    }

    fixtures::SmallWorld world;
    CForceData* realm = nullptr;
    CForceData* corps = nullptr;
};

TEST_F(ThinkerTest, CorpsWithPolicyOneWalksItsFirstListThePolicyListAndTheIdleList) {
    corps->SetCorpsPolicy(1);
    // Five codes come from the first list, ten from PolicyOrder(1), and 63 from the idle list. In
    // the runs checked next, the gaps at 6 and 17 are the ends of the first two lists.
    EXPECT_EQ(Think(corps),
              (std::vector<int>{57, 58, 61, 24, 22, 1, 2, 23, 0, 3, 31, 28, 27, 51, 5, 63}));
    // A plan that finds nothing is dropped in the run that starts it, and
    // the thinker asks for the next type in that same run; the end of a
    // list takes one run of its own.
    EXPECT_EQ(NotingThinker::runOfType,
              (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}));
    EXPECT_EQ(AIPolicyCodeOf(corps), kPolicyDevelopCities) << "the policy plan ran first";
}

TEST_F(ThinkerTest, StationingIsWrittenEvenWhenNoListedPlanRuns) {
    CChiikiBuildingData* city = world.AddBuilding(0, realm, -1, 0, 0, 100);
    city->Garrison().AddOfficer(realm->GetRuler());
    // The default plans do nothing, so the code found in the city's word was written by the
    // thinker itself.
    Think(realm);
    EXPECT_EQ(AIWordOf(city).GetCode(), 1) << "the one officer is wanted in the one city";
}

TEST_F(ThinkerTest, HiddenRealmRunsNoPolicyList) {
    realm->SetInfoHidden(true);
    // Eight codes and then the idle 63. Code 12, which opens the walk of a realm that is not
    // hidden, is not asked for.
    EXPECT_EQ(Think(realm), (std::vector<int>{57, 58, 9, 59, 5, 4, 3, 33, 63}));
}

TEST_F(ThinkerTest, TopForceWithoutFrontierTakesPolicyFiveAndItsList) {
    // No building is added to this world, so the realm has no frontier to find.
    const std::vector<int> types = Think(realm);
    EXPECT_EQ(AIPolicyCodeOf(realm), kPolicyNoFrontier);
    std::vector<int> expected = {12, 57, 58, 33, 36, 61, 24, 35, 22, 13, 14, 17, 55, 16, 15, 34};
    // Sixteen codes come first, then the policy's own list, read from the table so that the
    // expectation follows it.
    for (int code : PolicyOrder(kPolicyNoFrontier)) {
        expected.push_back(code);
    }
    expected.push_back(63);
    EXPECT_EQ(types, expected);
}

TEST_F(ThinkerTest, PolicyCodeOutsideTheListsEndsTheThinkerWithoutTheIdleList) {
    CParamWord word;
    // PolicyOrder has lists for codes 0 to 6 only, so 9 yields an empty one. The walk then stops
    // after the first sixteen codes, without the 63 that follows a policy list that was walked to
    // its end.
    word.SetObjectRef(9, -1);
    AIStoreWord(realm, word);
    const std::vector<int> types = Think(realm);
    // The policy plan keeps an unknown code unless its 8 % roll comes up;
    // the seeded stream keeps it.
    ASSERT_EQ(AIPolicyCodeOf(realm), 9);
    EXPECT_EQ(types,
              (std::vector<int>{12, 57, 58, 33, 36, 61, 24, 35, 22, 13, 14, 17, 55, 16, 15, 34}));
}

TEST_F(ThinkerTest, PlanIssuingThreeProcessesHoldsTheThinkerOnItsEntry) {
    Log log;
    std::vector<int32_t> states;
    const std::vector<int> types =
        Think(realm, [&](NotingThinker& thinker, int32_t code) -> CProcess* {
            log.push_back("plan " + std::to_string(code));
            if (code != 57) {
                return nullptr;
            }
            auto* plan = new ScriptedPlan(&thinker, 63, thinker.GetForce());
            // MakeProcess raises made before it calls make, so the names run from "process 1" to
            // "process 3"; at 3 the plan has no more and "plan 58" follows.
            plan->hasMore = [](ScriptedPlan& p) { return p.made < 3; };
            plan->make = [&](ScriptedPlan& p) -> CProcess* {
                auto* process = new NotingProcess(&p, log, "process " + std::to_string(p.made));
                // Replaces the step that NotingProcess installed, so it must log and finish by
                // itself. It also notes the thinker's state while the process is running.
                process->onStep = [&log, &states, &thinker](flowtest::Probe& self) {
                    log.push_back(self.name);
                    states.push_back(thinker.GetState());
                    flowtest::FinishToParent(self);
                };
                return process;
            };
            return plan;
        });
    // Stops the test here if the log is short; the next check would otherwise read past its end.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 6),
              (Log{"plan 12", "plan 57", "process 1", "process 2", "process 3", "plan 58"}));
    EXPECT_EQ(states, (std::vector<int32_t>{CAIThinker::kStateWalkList, CAIThinker::kStateWalkList,
                                            CAIThinker::kStateWalkList}));
    EXPECT_EQ(types.back(), 63);
}

TEST_F(ThinkerTest, ForceTakenOverByAPlayerEndsTheThinkerBeforeItsNextPlan) {
    const std::vector<int> types = Think(realm, [](NotingThinker& thinker, int32_t) -> CProcess* {
        auto* plan = new ScriptedPlan(&thinker, 63, thinker.GetForce());
        // The plan has no more from the outset, yet make must run once for the takeover to happen:
        // a process is asked for before HasMore can end the plan.
        plan->hasMore = [](ScriptedPlan&) { return false; };
        plan->make = [](ScriptedPlan& p) -> CProcess* {
            static_cast<CForceData*>(p.GetActor())->SetPlayerControlled(true);
            return nullptr;
        };
        return plan;
    });
    EXPECT_EQ(types, (std::vector<int>{12}));
}

TEST_F(ThinkerTest, ThinkerIsNotStartedForAPlayersForceNorAnEmptySlot) {
    CAIThinker computer(nullptr, realm);
    EXPECT_EQ(computer.Start(), 1);
    realm->SetPlayerControlled(true);
    CAIThinker player(nullptr, realm);
    EXPECT_EQ(player.Start(), 0);
    // The fixture fills slots 0 and 1 only, so slot 30 holds no force.
    CAIThinker empty(nullptr, GetForceData(30));
    EXPECT_EQ(empty.Start(), 0);
}

TEST(ThinkOrders, PolicyListsShareAndDifferAsTheyShould) {
    // std::span has no equality operator, so the lists are copied into vectors to compare them.
    const auto asVector = [](std::span<const int32_t> list) {
        return std::vector<int32_t>(list.begin(), list.end());
    };
    EXPECT_EQ(asVector(PolicyOrder(4)), asVector(PolicyOrder(2)));
    // List 3 is list 2 without code 60, in the same order. The lengths 20 and 19 below mean that
    // 60 occurs there once.
    std::vector<int32_t> withoutOccupation = asVector(PolicyOrder(2));
    std::erase(withoutOccupation, 60);
    EXPECT_EQ(asVector(PolicyOrder(3)), withoutOccupation);
    const size_t lengths[] = {20, 10, 20, 19, 20, 13, 11};
    for (int code = 0; code < 7; ++code) {
        EXPECT_EQ(PolicyOrder(code).size(), lengths[code]) << code;
    }
    for (int code : {-1, 7, 15}) {
        EXPECT_TRUE(PolicyOrder(code).empty()) << code;
    }
}

TEST_F(ThinkerTest, InstalledComputerPlayerMakesThePreparationAndTheThinkers) {
    // Refers to the Get function, not to its result, so each service() call looks up the player
    // installed at that moment.
    auto& service = platform::Service<IComputerPlayer>::Get;
    EXPECT_EQ(service().NewThinker(nullptr, realm), nullptr) << "the null player";
    {
        // The installation lasts as long as this object; after the block the null player answers
        // again.
        CComputerPlayerInstall install;
        CThinkProcess* preparation = service().NewPreparation(nullptr);
        CForceActorProcess* thinker = service().NewThinker(nullptr, corps);
        EXPECT_NE(dynamic_cast<CAIPreparation*>(preparation), nullptr);
        ASSERT_NE(dynamic_cast<CAIThinker*>(thinker), nullptr);
        EXPECT_EQ(thinker->GetForce(), corps);
        // Both were made without a parent, so the test deletes them itself.
        delete preparation;
        delete thinker;
    }
    EXPECT_EQ(service().NewPreparation(nullptr), nullptr);
}

}  // namespace
