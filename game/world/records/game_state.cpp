/*
 * Keeps the game's date as one day counter and its switches as bits, and answers questions about
 * both. Year, month, day and season are derived from currentDay on demand, so moving the date
 * means adding days to it and nothing else has to be kept in step. The free functions at the end
 * work on the single shared state and compare dates as day numbers, partly against the scenario's
 * start day.
 */
#include "game/world/records/game_state.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/scenario_info.h"

int CGameState::AddYears(int n) {
    if (n > 0) {
        currentDay += 360 * n;
    }
    return GetYear();
}

int CGameState::AddMonths(int n) {
    if (n > 0) {
        currentDay += 30 * n;
    }
    return GetMonth();
}

int CGameState::AddDays(int n) {
    if (n > 0) {
        currentDay += n;
    }
    return GetDay();
}

int CGameState::AdvanceDate(int days, int months, int years) {
    // Months are 30 days and years 360, so the order does not affect the date reached; AddDays
    // comes last because its day of month is the return value.
    AddYears(years);
    AddMonths(months);
    return AddDays(days);
}

std::string CGameState::SeasonName(int season) const {
    if (season == 4) {
        season = GetSeason();
    }
    return SeasonNameText(season);
}

int CGameState::DaysToQuarterEnd() const {
    const int monthsLeft = max(3 - (max(GetMonth() - 1, 0) % 3 + 1), 0);
    // Counts the rest of the month in whole tens: month 2, day 15 gives 20 for this month plus 30
    // for month 3, so 50.
    return max(3 - GetDay() / 10, 0) * 10 + monthsLeft * 30;
}

int CGameState::DaysToSummerEnd() const {
    const int s = GetSeason();
    if (s > 1) {
        // Autumn has three full quarters to go after its own, 450 - 180 = 270 days, and winter
        // two, 450 - 270 = 180.
        return DaysToQuarterEnd() - 90 * s + 450;
    }
    return DaysToQuarterEnd() + max(1 - s, 0) * 90;
}

bool CGameState::TestGameFlag(int n) const {
    if (n < 0 || n > 127) {
        return false;
    }
    return (flags[n / 32] >> (n % 32)) & 1u;
}

int CGameState::SetGameFlagBit(int n) {
    if (n < 0 || n > 127) {
        return 0;
    }
    // Flag 37 is bit 5 of word 1. The unsigned 1 matters for bit 31, as in flag 127.
    flags[n / 32] |= 1u << (n % 32);
    return 1;
}

int CGameState::ClearGameFlagBit(int n) {
    if (n < 0 || n > 127) {
        return 0;
    }
    flags[n / 32] &= ~(1u << (n % 32));
    return 1;
}

uint32_t CGameState::GetFlagWord(int i) const {
    return i >= 0 && i < 4 ? flags[i] : 0;
}

void CGameState::SetFlagWord(int i, uint32_t value) {
    if (i >= 0 && i < 4) {
        flags[i] = value;
    }
}

void CGameState::SetFlagsA(uint16_t mask, bool on) {
    flagWordA =
        on ? static_cast<uint16_t>(flagWordA | mask) : static_cast<uint16_t>(flagWordA & ~mask);
}

void CGameState::SetFlagsB(uint16_t mask, bool on) {
    flagWordB =
        on ? static_cast<uint16_t>(flagWordB | mask) : static_cast<uint16_t>(flagWordB & ~mask);
}

bool CGameState::IsWithinYearOfStamp() const {
    // A stamp of -1 means no event yet. The day 359 after the stamp still counts, day 360 does
    // not.
    return eventDayStamp >= 0 && currentDay - eventDayStamp < 360;
}

// Also run by the constructor, so a new field needs its starting value here as well. Clearing the
// turn list drops the pointers without deleting the forces.
void CGameState::Reset() {
    for (uint32_t& word : flags) {
        word = 0;
    }
    currentDay = 0;
    eventDayStamp = -1;
    marketRate = 1;
    carriedByte = 0;
    difficulty = 0;
    scenarioMode = 0;
    carriedWord = 0;
    cityCount = 0;
    flagWordA = 0;
    playerForces_.clear();
    eventCounter = 0;
    flagWordB = 0;
    tutorialForce = nullptr;
    firstTurnMarker = CIntPoint(-1, -1);
    dataVersion = kDataVersion;
}

CGameState& GetGameState() {
    // Built on the first call, so it is ready whenever other code first asks for it.
    static CGameState state;
    return state;
}

void SetGameFlag(int n, bool on) {
    if (on) {
        GetGameState().SetGameFlagBit(n);
    } else {
        GetGameState().ClearGameFlagBit(n);
    }
}

int AdvanceGameDate(int days, int months, int years) {
    return GetGameState().AdvanceDate(days, months, years);
}

bool IsCurrentDateOnOrBefore(int year, int month, int day) {
    // DayOf gives 0 for year 130, month 1, day 1, the same origin as currentDay, so one integer
    // comparison orders two dates. On the day itself both this test and the on-or-after one hold.
    return GetGameState().currentDay <= CGameState::DayOf(year, month, day);
}

bool IsCurrentDateOnOrAfter(int year, int month, int day) {
    return GetGameState().currentDay >= CGameState::DayOf(year, month, day);
}

bool IsStartDateOnOrBefore(int year, int month, int day) {
    return GetScenarioInfo().startDay <= CGameState::DayOf(year, month, day);
}

bool IsStartDateOnOrAfter(int year, int month, int day) {
    return GetScenarioInfo().startDay >= CGameState::DayOf(year, month, day);
}

int GetDaysElapsed() {
    return limsub(GetGameState().currentDay, GetScenarioInfo().startDay);
}
