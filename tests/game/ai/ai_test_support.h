#pragma once
// Helpers of the computer player's tests: plans whose candidates and
// processes the test scripts, execution processes that note their steps, and
// the day setting that the per-type rows are tested against.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ai/ai_plan.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_tables.h"
#include "tests/game/flow/probe.h"

namespace aitest {

// Fixed-building type `type` (its number is also its class) of one square,
// with room for maxDurability points of durability.
inline void LoadBuildingType(int type, int maxDurability) {
    std::vector<uint8_t> bytes(28, 0);
    bytes[0] = static_cast<uint8_t>(type & 0xFF);
    bytes[1] = static_cast<uint8_t>((type >> 8) & 0xFF);
    bytes[8] = static_cast<uint8_t>(maxDurability & 0xFF);
    bytes[9] = static_cast<uint8_t>((maxDurability >> 8) & 0xFF);
    bytes[12] = 1;
    bytes[14] = 1;
    CByteCursor cursor(bytes.data(), bytes.size());
    GetFixedBuildingData(type)->LoadScenario(cursor, type);
}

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
