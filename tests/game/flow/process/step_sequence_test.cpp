/*
 * Drives step processes and sequences of them under a Probe root, then compares the logged hook
 * calls with the exact expected order. A root's onStep hands over the process under test at its
 * first step, and RunUntilChildFinishes runs the root until that process is gone. The processes
 * write to the fixture's log through a pointer, so the order of creation, hooks and endings lands
 * in one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/process/process.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::LiveCount;
using flowtest::Probe;

// A step process that logs its hooks and runs `steps` OnStep calls.
class Hooked : public CStepProcess {
public:
    Hooked(CProcess* parent, int32_t id, std::vector<std::string>* log, int steps = 1,
           int available = 1)
        : CStepProcess(parent, id), log_(log), steps_(steps), available_(available) {}

    int IsAvailable() override { return available_; }
    void OnInit() override { log_->push_back("init " + std::to_string(GetStepId())); }
    int OnStep() override {
        log_->push_back("step " + std::to_string(GetStepId()));
        // Counts down before comparing: steps = 3 returns true, true, false, which gives three
        // step entries and then the end.
        return --steps_ > 0;
    }
    void OnEnd() override { log_->push_back("end " + std::to_string(GetStepId())); }

private:
    std::vector<std::string>* log_;
    int steps_;
    int available_;
    LiveCount live_;
};

// A sequence over event-like ids: ids below 0 are refused; `refusing` ids make
// children that refuse to start; `partial` ids make plain children that finish
// with result 1 (not a run to the end).
class Sequence : public CSequenceProcess {
public:
    // The base gets a raw pointer and a count, so the tests declare the vector before the root and
    // keep it alive longer.
    Sequence(CProcess* parent, const std::vector<int32_t>& ids, std::vector<std::string>* log)
        : CSequenceProcess(parent, ids.data(), static_cast<int32_t>(ids.size())), log_(log) {}

    int AcceptId(int32_t id) override { return id >= 0; }
    CProcess* CreateById(int32_t id) override {
        // Logged before the id is examined, so an id that yields null or a refusing child still
        // leaves its create entry.
        log_->push_back("create " + std::to_string(id));
        if (id == partial) {
            auto* p = new Probe(this, "partial");
            p->onStep = flowtest::FinishToParent;
            return p;
        }
        if (id == none) {
            return nullptr;
        }
        return new Hooked(this, id, log_, 1, id == refusing ? 0 : 1);
    }

    // AcceptId turns down negative ids, so -100 matches nothing here and each special case stays
    // off until a test sets it.
    int32_t refusing = -100;
    int32_t partial = -100;
    int32_t none = -100;

private:
    std::vector<std::string>* log_;
    LiveCount live_;
};

class StepAndSequence : public ::testing::Test {
protected:
    // The roots are locals of the test bodies and already destroyed here, so a count other than
    // zero means a process was left over.
    void TearDown() override { EXPECT_EQ(g_live, 0); }

    // Runs the root until the sequence (its child) is gone; returns the runs.
    int RunUntilChildFinishes(Probe& root) {
        int runs = 0;
        // After the first run the child is only requested, not yet active. Without the
        // pending-transition check the loop would stop right there.
        do {
            root.Run();
            ++runs;
        } while (root.GetActiveChild() || root.GetDeepest()->HasPendingTransition());
        return runs;
    }

    // Each test gets a new fixture and so an empty log; loops within one test share it.
    std::vector<std::string> log;
};

TEST_F(StepAndSequence, StepProcessRunsItsHooksInOrderAndHandsBackResult3) {
    Probe root;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            p.SetNextProcess(new Hooked(&p, 63, &log, 3), 1);
        }
    };
    RunUntilChildFinishes(root);
    EXPECT_EQ(log,
              (std::vector<std::string>{"init 63", "step 63", "step 63", "step 63", "end 63"}));
    EXPECT_EQ(root.resultsSeen.back(), CStepProcess::kResultRanToEnd);
}

TEST_F(StepAndSequence, UnconditionalStepProcessStartsDespiteAvailabilityAndSkipsOnEnd) {
    Probe root;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            auto* forced = new Hooked(&p, 5, &log, 1, 0);
            // Both children have availability 0; this flag alone lets id 5 start, while id 6 is
            // turned away before OnInit.
            forced->SetUnconditional(true);
            p.SetNextProcess(forced, 1);
        } else if (p.steps == 2) {
            p.SetNextProcess(new Hooked(&p, 6, &log, 1, 0), 1);  // refuses
        }
    };
    RunUntilChildFinishes(root);
    root.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"init 5", "step 5"}));
}

TEST_F(StepAndSequence, StepProcessInAFinishStateFinishesWithoutHooks) {
    // The log is not cleared between rounds because each must leave it empty, and the last part
    // counts on that too.
    for (int32_t state : {0, 1, 2}) {
        Probe root;
        Hooked* h = nullptr;
        root.onStep = [&](Probe& p) {
            if (p.steps == 1) {
                h = new Hooked(&p, 1, &log);
                h->SetState(state);
                p.SetNextProcess(h, 1);
            }
        };
        RunUntilChildFinishes(root);
        EXPECT_TRUE(log.empty()) << state;
    }
    // Any other state starts over at 1000.
    Probe root;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            auto* h = new Hooked(&p, 1, &log);
            h->SetState(77);
            p.SetNextProcess(h, 1);
        }
    };
    RunUntilChildFinishes(root);
    EXPECT_EQ(log, (std::vector<std::string>{"init 1", "step 1", "end 1"}));
}

TEST_F(StepAndSequence, SequenceSkipsARefusingChildAndEndsWhenOneRunsToItsEnd) {
    const std::vector<int32_t> ids = {24, 25, 26};
    Probe root;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            auto* s = new Sequence(&p, ids, &log);
            s->refusing = 24;
            p.SetNextProcess(s, 1);
        }
    };
    RunUntilChildFinishes(root);
    // Id 24 is made but never initialised, 25 runs to its end, and that closes the sequence before
    // 26 is made.
    EXPECT_EQ(log,
              (std::vector<std::string>{"create 24", "create 25", "init 25", "step 25", "end 25"}));
    // The sequence itself hands back the base result.
    EXPECT_EQ(root.resultsSeen.back(), 1);
}

TEST_F(StepAndSequence, SequenceStopsAtARefusedIdOrWhenNothingIsMade) {
    struct Case {
        std::vector<int32_t> ids;
        int32_t partial;
        int32_t none;
        std::vector<std::string> expected;
    };
    // A child that finishes with result 1 lets the sequence move on: {30, -1, 31} then stops at -1
    // and never reaches 31, while {30, 31} goes on to run 31, or ends there when 31 yields null.
    const Case cases[] = {
        {{-1, 24}, -100, -100, {}},
        {{}, -100, -100, {}},
        {{30, -1, 31}, 30, -100, {"create 30"}},
        {{30, 31}, 30, -100, {"create 30", "create 31", "init 31", "step 31", "end 31"}},
        {{30, 31}, 30, 31, {"create 30", "create 31"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Probe root;
        root.onStep = [&](Probe& p) {
            if (p.steps == 1) {
                auto* s = new Sequence(&p, c.ids, &log);
                s->partial = c.partial;
                s->none = c.none;
                p.SetNextProcess(s, 1);
            }
        };
        RunUntilChildFinishes(root);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(StepAndSequence, SequenceWithAnEmptyListFinishesAtItsFirstStep) {
    // The single id is negative, so AcceptId refuses it and no child is made.
    const std::vector<int32_t> ids = {-1};
    Probe root;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            p.SetNextProcess(new Sequence(&p, ids, &log), 1);
        }
    };
    // Start and link, then the sequence steps once and finishes, then the root.
    EXPECT_EQ(RunUntilChildFinishes(root), 3);
    EXPECT_TRUE(log.empty());
}

}  // namespace
