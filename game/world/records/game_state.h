#pragma once
// The changing state of the running game as a whole: the day counter and the
// 360-day calendar, 128 game flags, the market rate, the turn list of forces,
// the new-game options, the version of the loaded data and the square the map
// went to at the only player's first turn. One global record, reset by
// ResetWorld before every load.

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/records/geometry.h"

class CForceData;
class CKeldDataList;

class CGameState {
public:
    static constexpr uint32_t kDataVersion = 0x39030131;

    CGameState() { Reset(); }
    virtual ~CGameState() = default;

    // --- Calendar: d is a count of days since year 130, month 1, day 1 ----
    static constexpr int YearOfDays(int d) { return d / 360 + 130; }
    static int MonthOfDays(int d) { return (d / 30) % 12 + 1; }
    static int DayOfMonthOfDays(int d) { return d % 30 + 1; }
    // 0 spring, 1 summer, 2 autumn, 3 winter.
    static int SeasonOfMonth(int month) { return (month - 1) / 3; }
    static int SeasonOfDays(int d) { return SeasonOfMonth(MonthOfDays(d)); }
    // The day counter of a date.
    static int DayOf(int year, int month, int day) { return year * 360 + month * 30 + day - 46831; }
    // The game ends at the first turn of this year: no turn is played in it.
    static constexpr int kYearLimit = 350;

    int GetYear() const { return YearOfDays(currentDay); }
    int GetMonth() const { return MonthOfDays(currentDay); }
    int GetDay() const { return DayOfMonthOfDays(currentDay); }
    int GetSeason() const { return SeasonOfDays(currentDay); }
    // Each moves the date forward only for n > 0.
    int AddYears(int n);
    int AddMonths(int n);
    int AddDays(int n);
    // AddYears, then AddMonths, then AddDays; returns the day of month.
    int AdvanceDate(int days, int months, int years);
    // The name of a season (4: the current one); empty outside 0..4.
    std::string SeasonName(int season) const;
    // Days left in this quarter after today, and until the end of the next
    // (or current) summer.
    int DaysToQuarterEnd() const;
    int DaysToSummerEnd() const;

    // --- Flags ------------------------------------------------------------
    // Flag n (0..127) is bit n % 32 of word n / 32.
    bool TestGameFlag(int n) const;
    int SetGameFlagBit(int n);
    int ClearGameFlagBit(int n);
    uint32_t GetFlagWord(int i) const;
    void SetFlagWord(int i, uint32_t value);
    void SetFlagsA(uint16_t mask, bool on);
    void SetFlagsB(uint16_t mask, bool on);

    // --- Events -----------------------------------------------------------
    void StampEventDay() { eventDayStamp = currentDay; }
    bool IsWithinYearOfStamp() const;
    void CountEvent() { ++eventCounter; }

    // --- The turn list ----------------------------------------------------
    // The head of the turn list when it is a valid force, else null.
    CForceData* GetPlayerForce() const;
    // A valid force goes to the head of the list.
    void PushPlayerForce(CForceData* force);
    // The turn list becomes the forces of the list, in order.
    void SetPlayerForces(const CKeldDataList& list);
    // Removes the head, marks its turn as ended (force flag bit 1) and
    // returns the new GetPlayerForce.
    CForceData* EndPlayerTurn();
    // Removes the head and returns it unchecked; null for an empty list.
    CForceData* PopPlayerForce();
    const std::vector<CForceData*>& GetPlayerForces() const { return playerForces_; }

    void Reset();

    uint32_t flags[4] = {};
    int32_t currentDay = 0;
    int32_t eventDayStamp = -1;
    int32_t marketRate = 1;
    int32_t carriedByte = 0;
    int32_t difficulty = 0;    // 0 beginner, 1 advanced
    int32_t scenarioMode = 0;  // 0 historical, 1 fictional
    int32_t carriedWord = 0;
    int32_t cityCount = 0;
    uint16_t flagWordA = 0;
    uint32_t dataVersion = kDataVersion;
    int32_t eventCounter = 0;
    uint16_t flagWordB = 0;
    CForceData* tutorialForce = nullptr;
    // The square of the ruler's home at the first turn start of a game of
    // one player; (-1, -1) until then. Not saved: a game loaded, or another
    // begun in the same process, starts at its own ruler's home.
    CIntPoint firstTurnMarker{-1, -1};

private:
    std::vector<CForceData*> playerForces_;
};

// The one game state of the program.
CGameState& GetGameState();

void SetGameFlag(int n, bool on);
int AdvanceGameDate(int days, int months, int years);

// Date comparisons against the current day and the scenario's start day.
bool IsCurrentDateOnOrBefore(int year, int month, int day);
bool IsCurrentDateOnOrAfter(int year, int month, int day);
bool IsStartDateOnOrBefore(int year, int month, int day);
bool IsStartDateOnOrAfter(int year, int month, int day);
// Days since the scenario's start, never below 0.
int GetDaysElapsed();
