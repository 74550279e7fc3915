/*
 * Steps command issuers and plans below a root process and checks how control passes between them.
 * The root links an issuer or plan on its first step, the plan tries candidates until one yields a
 * process or its budget is spent, and the root's second step shows that control has come back with
 * a result. Scripted callbacks stand in for the candidates, so a test can count attempts, runs and
 * live processes. The last two tests leave the process tree aside and call the ranking picks on a
 * plan directly.
 */
#include "game/ai/command_issuer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/ai_plan.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "tests/fixtures/code_page_932.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

using aitest::NotingProcess;
using aitest::ScriptedPlan;
using flowtest::Probe;

class IssuerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetGameState().difficulty = 1;
        force = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        aitest::SetDays(0, 100);
    }
    void TearDown() override {
        // The game state is global and outlives the fixture, so the difficulty is put back for the
        // tests that follow.
        GetGameState().difficulty = 0;
        // The root is a member and is destroyed only after TearDown, which accounts for the 1.
        // Probes and plans local to a test body are gone by now.
        EXPECT_EQ(flowtest::g_live, 1) << "every process made was released; the root lives";
    }

    // A root whose first step links the process `make` gives; then Run is
    // called until the root steps again (control is back) or `runs` runs.
    template <typename Make>
    void RunUnderRoot(Make make, int runs = 50) {
        // The callback is replaced on each call, but it makes a process only on the root's first
        // step. A second call in the same test therefore just lets the chain that is already
        // linked run on.
        root.onStep = [&make](Probe& p) {
            if (p.steps == 1) {
                p.SetNextProcess(make(&p), 1);
            }
        };
        for (int i = 0; i < runs && root.steps < 2; ++i) {
            root.Run();
            // The count adds up over several calls in one test. Together with root.steps it tells
            // how many runs went to processes below the root.
            ++rootRuns;
        }
    }

    fixtures::SmallWorld world;
    CForceData* force = nullptr;
    std::vector<std::string> log;
    Probe root{nullptr, "root"};
    int rootRuns = 0;
};

TEST_F(IssuerTest, InvalidActorRefusesWithItsText) {
    // Realm 9 was not added to the world, so its record exists but is invalid.
    CCommandIssuer issuer(nullptr, 5, GetForceData(9));
    EXPECT_EQ(issuer.CheckAvailable(), 0);
    std::string text;
    EXPECT_EQ(issuer.GetReasonText(text), 1);
    // The text comes in code page 932 and is converted so that it can be compared with the UTF-8
    // literal.
    EXPECT_EQ(fixtures::Cp932ToUtf8(text), "※勢力データが無効");
    CCommandIssuer valid(nullptr, 5, force);
    EXPECT_EQ(valid.CheckAvailable(), 1);
    EXPECT_EQ(valid.GetReasonText(text), 0);
    EXPECT_EQ(valid.GetActorNumber(), 0);
    EXPECT_EQ(issuer.GetActorNumber(), -1);
    EXPECT_EQ(issuer.GetActorRuler(), nullptr);
    EXPECT_EQ(valid.GetActorRuler(), GetPersonData(0));
}

TEST_F(IssuerTest, AnIssuerWhoseActorIsGoneIsDroppedWithoutAStep) {
    auto* made = static_cast<CCommandIssuer*>(nullptr);
    // The issuer has been released by the time RunUnderRoot returns, so the pointer may be
    // compared with null but not followed.
    RunUnderRoot(
        [&](CProcess* parent) { return made = new CCommandIssuer(parent, 5, GetForceData(9)); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(root.steps, 2) << "control came back in the same run";
    // The first run links the issuer. The second drops it and steps the root as well, where an
    // issuer that takes a step needs a third run.
    EXPECT_EQ(rootRuns, 2);
}

TEST_F(IssuerTest, BudgetOneWithNoProcessFinishesAtOnceWithResultZero) {
    RunUnderRoot([&](CProcess* parent) { return new CCommandIssuer(parent, 5, force); });
    ASSERT_EQ(root.steps, 2);
    EXPECT_EQ(rootRuns, 3) << "the issuer's one step finished it";
    EXPECT_EQ(root.resultsSeen.back(), 0);
}

TEST_F(IssuerTest, RefusedProcessIsDeletedAndTheNextCandidateTriedInTheSameStep) {
    ScriptedPlan* plan = nullptr;
    int livePlans = 0;
    RunUnderRoot(
        [&](CProcess* parent) {
            plan = new ScriptedPlan(parent, 0, force);
            // The attempt is counted before the callback is called, so made is 1 on the first
            // attempt.
            plan->make = [this, &livePlans](ScriptedPlan& p) -> CProcess* {
                // Each attempt overwrites the number, so the check below sees the second one. A
                // refused process that was still alive would make it 3.
                livePlans = flowtest::g_live;
                if (p.made == 1) {
                    return new NotingProcess(&p, log, "refuses", 0);
                }
                return new NotingProcess(&p, log, "runs");
            };
            plan->hasMore = [](ScriptedPlan& p) { return p.made < 2; };
            return plan;
        },
        2);
    // The plan's first step: both attempts, the refused process gone before
    // the second was made.
    ASSERT_NE(plan, nullptr);
    // Two runs are one step of the root and one of the plan, so the plan is still linked and may
    // be read. After the next RunUnderRoot it has been released.
    EXPECT_EQ(plan->made, 2);
    EXPECT_EQ(livePlans, 2) << "root and plan only";
    EXPECT_TRUE(log.empty()) << "the linked process steps at the next run";
    RunUnderRoot([&](CProcess*) { return nullptr; });
    EXPECT_EQ(log, (std::vector<std::string>{"runs"}));
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(root.resultsSeen.back(), 1) << "the last attempt linked a process";
}

TEST_F(IssuerTest, PlanYieldsToEachProcessAndResumesItsCandidates) {
    std::vector<int> budgets;
    RunUnderRoot([&](CProcess* parent) {
        auto* plan = new ScriptedPlan(parent, 23, force);
        plan->make = [this, &budgets](ScriptedPlan& p) -> CProcess* {
            // The budget read during an attempt still includes that attempt, hence 3, 2, 1 and not
            // 2, 1, 0. No hasMore is scripted, so it is the budget that ends the plan.
            budgets.push_back(p.GetBudget());
            return new NotingProcess(&p, log, "p" + std::to_string(p.made));
        };
        return plan;
    });
    // Type 23 has budget base 3: all three attempts, one per process.
    EXPECT_EQ(log, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(budgets, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(root.resultsSeen.back(), 1);
}

TEST_F(IssuerTest, PlanWithNoCandidateNeverStepsAndEmptyAttemptsSpendTheBudget) {
    ScriptedPlan* plan = nullptr;
    RunUnderRoot([&](CProcess* parent) {
        plan = new ScriptedPlan(parent, 0, force);
        // A start that answers 0 has the plan dropped like an issuer with an invalid actor: the
        // root steps again in the second run.
        plan->start = [](ScriptedPlan&) { return 0; };
        return plan;
    });
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(rootRuns, 2);

    // Budget 255, no process ever: all attempts in one step, result 0.
    Probe other{nullptr, "other"};
    int made = 0;
    other.onStep = [&made, this](Probe& p) {
        if (p.steps == 1) {
            auto* empty = new ScriptedPlan(&p, 0, force);
            empty->make = [&made](ScriptedPlan&) -> CProcess* {
                ++made;
                return nullptr;
            };
            p.SetNextProcess(empty, 1);
        }
    };
    // The first run links the plan, the second spends its 255 attempts, and only the third returns
    // control to the probe.
    other.Run();
    other.Run();
    EXPECT_EQ(made, 255) << "every attempt in the plan's one step";
    other.Run();
    EXPECT_EQ(other.steps, 2);
    EXPECT_EQ(other.resultsSeen.back(), 0);
}

// Notes what it is given.
class RecordingSink : public CAICandidateSink {
public:
    // The sink keeps the pointers in the order given and owns none of them. Closes are kept in a
    // list as well, so that a missing or repeated close shows in its size.
    void Add(CGameData* record) override { added.push_back(record); }
    void Close(CGameData* reference) override { closedWith.push_back(reference); }
    std::vector<CGameData*> added;
    std::vector<CGameData*> closedWith;
};

TEST_F(IssuerTest, PickBestCandidatesGivesTheRankedRecordsUpToTheCountAndCloses) {
    CPersonData* a = world.AddPerson(1, kStatusOfficer);
    CPersonData* b = world.AddPerson(2, kStatusOfficer);
    CPersonData* c = world.AddPerson(3, kStatusOfficer);
    CKeldDataList source;
    source.AddTail(a);
    source.AddTail(b);
    source.AddTail(c);
    ScriptedPlan plan(nullptr, 0, force);
    // Ranks two of the three, best first.
    plan.rank = [&](CKeldDataList& out, const CKeldDataList&, CGameData*, int) {
        out.AddTail(c);
        out.AddTail(a);
        return 1;
    };
    struct Case {
        int count;
        CGameData* reference;
        bool emptySource;
        int answer;
        std::vector<CGameData*> added;
    } cases[] = {
        {3, force, false, 1, {c, a}},       {1, force, false, 1, {c}}, {0, force, false, 0, {}},
        {3, GetForceData(9), false, 0, {}}, {3, force, true, 0, {}},
    };
    // A count of 3 gives the two ranked records, a count of 1 only the better one, and a count of
    // 0 is a failed pick.
    for (const Case& k : cases) {
        RecordingSink sink;
        CKeldDataList none;
        EXPECT_EQ(
            plan.AIPickBestCandidates(sink, k.emptySource ? none : source, k.reference, 0, k.count),
            k.answer)
            << k.count;
        EXPECT_EQ(sink.added, k.added) << k.count;
        // A successful pick closes the sink once and a failed one not at all, so the answer
        // doubles as the expected number of closes.
        EXPECT_EQ(sink.closedWith.size(), static_cast<size_t>(k.answer)) << k.count;
        if (k.answer == 1) {
            EXPECT_EQ(sink.closedWith[0], force);
        }
    }
    // Nothing ranked: no pick and no close.
    plan.rank = [](CKeldDataList&, const CKeldDataList&, CGameData*, int) { return 0; };
    RecordingSink sink;
    EXPECT_EQ(plan.AIPickBestCandidates(sink, source, force, 0, 3), 0);
    EXPECT_TRUE(sink.closedWith.empty());
}

TEST_F(IssuerTest, PickBestForEachStopsAtTheFirstReferenceThatRanks) {
    CForceData* second = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    CPersonData* officer = world.AddPerson(2, kStatusOfficer);
    CKeldDataList source;
    source.AddTail(officer);
    CKeldDataList references;
    references.AddTail(force);
    references.AddTail(second);
    // The first realm is listed again after the one that ranks, so a search that went on too long
    // would show up as a third entry in asked.
    references.AddTail(force);
    std::vector<CGameData*> asked;
    ScriptedPlan plan(nullptr, 0, force);
    plan.rank = [&](CKeldDataList& out, const CKeldDataList& from, CGameData* reference, int) {
        asked.push_back(reference);
        if (reference != second) {
            return 0;
        }
        out.AddTail(from.GetHead());
        return 1;
    };
    RecordingSink sink;
    EXPECT_EQ(plan.AIPickBestForEach(sink, source, references, 0, 2), 1);
    EXPECT_EQ(asked, (std::vector<CGameData*>{force, second}));
    EXPECT_EQ(sink.closedWith, (std::vector<CGameData*>{second}));
    asked.clear();
    CKeldDataList onlyFirst;
    onlyFirst.AddTail(force);
    // When no reference ranks, the whole list is tried and the answer is 0.
    EXPECT_EQ(plan.AIPickBestForEach(sink, source, onlyFirst, 0, 2), 0);
}

}  // namespace
