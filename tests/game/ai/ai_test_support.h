#pragma once
// Helpers of the computer player's tests: plans whose candidates and
// processes the test scripts, execution processes that note their steps, and
// the day setting that the per-type rows are tested against.

#include <functional>
#include <string>
#include <vector>

#include "game/ai/ai_plan.h"
#include "game/world/game_state.h"
#include "game/world/scenario_info.h"
#include "tests/game/flow/probe.h"

namespace aitest {

// The scenario starts on day `start`; today is start + elapsed.
inline void SetDays(int start, int elapsed) {
    GetScenarioInfo().startDay = start;
    GetGameState().currentDay = start + elapsed;
}

// An execution process that notes its step on the log and finishes; with
// `available` 0 it refuses its availability test.
class NotingProcess : public flowtest::Probe {
public:
    NotingProcess(CProcess* parent, std::vector<std::string>& log, std::string name,
                  int available = 1)
        : Probe(parent, name), available_(available) {
        onStep = [&log](Probe& p) {
            log.push_back(p.name);
            flowtest::FinishToParent(p);
        };
    }
    int IsAvailable() override { return available_; }

private:
    int available_;
};

// A plan of the kind whose Start answer, MakeProcess and HasMore the test
// sets; by default it starts when it may run, makes nothing and has more
// while budget is left.
class ScriptedPlan : public CAIPlan {
public:
    ScriptedPlan(CProcess* parent, int kind, CGameData* actor) : CAIPlan(parent, kind, actor) {}

    int Start() override { return start ? start(*this) : CAIPlan::Start(); }
    CProcess* MakeProcess() override {
        ++made;
        return make ? make(*this) : nullptr;
    }
    bool HasMore() override { return hasMore ? hasMore(*this) : CAIPlan::HasMore(); }
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override {
        return rank ? rank(out, source, reference, parameter) : 0;
    }

    std::function<int(ScriptedPlan&)> start;
    std::function<CProcess*(ScriptedPlan&)> make;
    std::function<bool(ScriptedPlan&)> hasMore;
    std::function<int(CKeldDataList&, const CKeldDataList&, CGameData*, int)> rank;
    int made = 0;

private:
    flowtest::LiveCount live_;
};

}  // namespace aitest
