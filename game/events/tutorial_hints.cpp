/*
 * Picks the narration that fits a tutorial and its step counter, and shows it when there is one.
 * For tutorial 0 it also moves the counter on.
 */
#include "game/events/tutorial_hints.h"

#include <array>

#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_messages.h"

namespace {

constexpr int kTutorialCount = 6;
constexpr int kHintColumns = 5;
constexpr int kEveryCounterTutorial = 5;
constexpr uint32_t kEveryCounterHint = 9434;

constexpr std::array<std::array<uint32_t, kHintColumns>, kTutorialCount> kHints{{
    {0, 9291, 9306, 9324, 0},
    {9159, 9168, 9180, 9207, 0},
    {9195, 9218, 9529, 9388, 0},
    {9227, 9227, 9246, 9255, 9267},
    {9397, 9407, 9416, 9416, 0},
    {9434, 9434, 9434, 9434, 9434},
}};

}  // namespace

uint32_t TutorialHintText(int tutorial, int counter) {
    // Tested before the range check, because this tutorial's counter runs past the table's five
    // columns.
    if (tutorial == kEveryCounterTutorial) {
        return kEveryCounterHint;
    }
    if (tutorial < 0 || tutorial >= kTutorialCount || counter < 0 || counter >= kHintColumns) {
        return 0;
    }
    // A 0 entry means no hint: tutorial 1 at counter 2 gives 9180, at counter 4 nothing.
    return kHints[static_cast<size_t>(tutorial)][static_cast<size_t>(counter)];
}

void ShowTutorialPhaseHint() {
    const CScenarioInfo& scenario = GetScenarioInfo();
    if (scenario.scenarioKind != CScenarioInfo::kKindTutorial) {
        return;
    }
    CGameState& state = GetGameState();
    const uint32_t hint = TutorialHintText(scenario.scenarioNumber, state.eventCounter);
    if (hint != 0) {
        WorldMessages().ShowNarration({hint}, kMessagePosition, kDefaultStyle);
    }
    // Runs even when no hint was shown, so counter 0 still becomes 1. Unlike ClearFlags, this
    // clears kTutorialExtended as well.
    if (scenario.scenarioNumber == 0) {
        state.CountEvent();
        state.flagWordB = 0;
    }
}
