/*
 * Reads the date from the one game state on every call, and tests recurring work against that
 * state's day counter and the scenario's start day.
 */
#include "game/flow/process/flow_calendar.h"

#include <cstdint>

#include "game/world/records/game_state.h"
#include "game/world/records/scenario_info.h"

int GetCurrentYear() {
    return GetGameState().GetYear();
}

int GetCurrentMonth() {
    return GetGameState().GetMonth();
}

int GetCurrentDay() {
    return GetGameState().GetDay();
}

bool IsPeriodDue(int delay, int period, int offset) {
    // Sums are taken in 64 bits: a large delay or offset must not wrap.
    const int64_t today = GetGameState().currentDay;
    if (static_cast<int64_t>(GetScenarioInfo().startDay) + delay > today) {
        return false;
    }
    // This return also keeps a period of 0 away from the remainder below, where it would divide by
    // zero.
    if (period <= 10) {
        return true;
    }
    int64_t phase = (today + offset) % period;
    // C++ remainders keep the dividend's sign: a sum of -3 with period 30 gives -3, which becomes
    // 27 and so is not due.
    if (phase < 0) {
        phase += period;
    }
    return phase < 10;
}
