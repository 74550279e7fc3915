/*
 * Wraps the random library, the scenario record and the map screen for the world updates. Both
 * draw helpers pass the same stream and key, so a draw added in one step can shift the results of
 * later ones.
 */
#include "game/flow/turns/world_update_support.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/process/map_screen.h"
#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"

namespace {

constexpr int kUpdateChanceKey = 1;
constexpr int kFirstMonthDays = 30;

}  // namespace

bool UpdateChance(int percent) {
    return kakuritsu(percent, RANDOM_GLOBAL, kUpdateChanceKey) != 0;
}

int UpdateDraw(int range) {
    return rnd(range, RANDOM_GLOBAL, kUpdateChanceKey);
}

bool IsTutorialScenario() {
    return GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial;
}

bool IsPastFirstMonth() {
    return GetDaysElapsed() >= kFirstMonthDays;
}

void ShowObjectOnMap(CGameData* object) {
    MapScreen().BlinkObjectOnSmallMap(object);
    MapScreen().ScrollMapToObject(object, false);
}
