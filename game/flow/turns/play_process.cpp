/*
 * Runs the game one ten-day cycle at a time with two state machines. A step does the work of its
 * current state, may link a child process, and stores the state to go on from when control comes
 * back. CPlayProcess chains a fresh CCalendarProcess, the tutorial events, the force turns and the
 * turn master, then starts over. The calendar first works out which periods the turn opens, then
 * tests for an end of the game, and after that alternates event lists with the matching world
 * updates. An ended game leaves through a requested game mode and the root process, not through
 * the parent.
 */
#include "game/flow/turns/play_process.h"

#include <iterator>

#include "game/flow/process/event_sources.h"
#include "game/flow/process/flow_messages.h"
#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/map_screen.h"
#include "game/flow/turns/force_turn.h"
#include "game/flow/turns/turn_master.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// Play-cycle states between the calendar and the force turns.
constexpr int32_t kPlayTutorialEvents = 1002;
// 1003, between these two, is CPlayProcess::kStateForceTurns; it sits in the header because the
// constructor starts a loaded game there.
constexpr int32_t kPlayTurnMaster = 1004;

// Calendar states.
enum CalendarState : int32_t {
    kCheckEnd = 1001,
    kTurnEvents = 1002,
    kPerTurnUpdates = 1003,
    kMonthEvents = 1004,
    kMonthlyUpdates = 1005,
    kQuarterEvents = 1006,
    kQuarterSecondEvents = 1007,
    kQuarterlyUpdates = 1008,
    kYearlyUpdates = 1009,
    // Also the target of the short ways through: a turn that opens no month, or a month but no
    // quarter, jumps here.
    kTurnEnd = 1010,
    // Entered only when the victor is a player force; the other endings take kEndAndRestart.
    kEnding = 1012,
    kEndAndRestart = 1013,
};

// The historical events of the calendar's fixed lists, in the order they run.
constexpr int32_t kTurnEventIds[] = {0, 1, 14, 15, 16, 18, 5, -1};
// std::size counts the -1 too, so the event source is given a count of 1 here.
constexpr int32_t kMonthEventIds[] = {-1};
constexpr int32_t kQuarterEventIds[] = {24, 25};
constexpr int32_t kQuarterSecondEventIds[] = {26, 12, 13, 8, 11, 10, -1};
constexpr int32_t kLateQuarterEventIds[] = {20, 21, 22, 23};

// Bits of flag word A: the game has ended (either of two), the year limit
// was reached.
constexpr uint16_t kGameEndedMask = 0x3;
// Lies outside kGameEndedMask, so GameHasEnded() does not react to it; kCheckEnd has to choose
// kEndAndRestart itself after setting it.
constexpr uint16_t kYearLimitReached = 0x4;

// The quarter's late events wait until a month of play has passed.
constexpr int kDaysBeforeLateQuarterEvents = 30;

constexpr uint32_t kYearLimitMessage = 7142;

// Only cities 0..44 count towards a victory by conquest.
constexpr int kConquestCityCount = 45;

// Asked twice in a calendar run: before anything else happens, and again after the quarterly
// updates, whose deaths can end the game.
bool GameHasEnded() {
    return (GetGameState().flagWordA & kGameEndedMask) != 0;
}

bool OpensQuarterInMonth(int month) {
    return month == 1 || month == 4 || month == 7 || month == 10;
}

}  // namespace

// Returns 0 before touching the view, the adjacency tables or the log when the process is not
// available.
int CPlayProcess::Start() {
    if (IsAvailable() == 0) {
        return 0;
    }
    IFlowFrontEnd& frontEnd = platform::Service<IFlowFrontEnd>::Get();
    frontEnd.SwitchView(FlowView::MainMap);
    InvalidateAllAdjacency();
    frontEnd.ClearProgressLog();
    return 1;
}

void CPlayProcess::Step() {
    // Tested before the state, so that a game mode requested by a child, as
    // CCalendarProcess::EndGame does, unwinds to the root instead of starting the next part of the
    // cycle.
    if (HasPendingGameMode()) {
        SetNextProcess(GetRoot(), 0);
        return;
    }
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        case kPlayTutorialEvents:
            // There may be no source; the state advances all the same, and the next step goes on
            // to the force turns.
            if (CProcess* events =
                    platform::Service<IGameEvents>::Get().NewTutorialEventSource(this)) {
                SetNextProcess(events, 1);
            }
            state_ = kStateForceTurns;
            return;
        case kStateForceTurns:
            SetNextProcess(new CForceTurnProcess(this), 1);
            state_ = kPlayTurnMaster;
            return;
        case kPlayTurnMaster:
            SetNextProcess(new CTurnMasterProcess(this), 1);
            // Has no case of its own in this switch, so the next step falls to the default branch
            // and links a new calendar: this closes the cycle.
            state_ = kStateRunning;
            return;
        default:
            // 1000, 1001 and any unknown state: a new cycle.
            SetNextProcess(new CCalendarProcess(this), 1);
            state_ = kPlayTutorialEvents;
            return;
    }
}

// A null source links nothing, and the calendar simply moves on at its next step. The source gets
// a pointer, not a copy, so ids must outlive this call; the fixed lists have static storage.
void CCalendarProcess::LinkEvents(const int32_t* ids, int32_t count) {
    if (CProcess* events =
            platform::Service<IGameEvents>::Get().NewHistoricalEventSource(this, ids, count)) {
        SetNextProcess(events, 1);
    }
}

void CCalendarProcess::EndGame(int32_t mode) {
    SetGameMode(mode);
    SetNextProcess(GetRoot(), 0);
}

void CCalendarProcess::Step() {
    CGameState& game = GetGameState();
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        case kCheckEnd: {
            // The first hit wins: ended flags, then a victor, then the year limit. A victory in
            // the limit year therefore shows no year-limit message.
            if (GameHasEnded()) {
                state_ = kEndAndRestart;
                return;
            }
            if (const CForceData* victor = FindVictorForce()) {
                state_ = victor->IsPlayerForce() != 0 ? kEnding : kEndAndRestart;
                return;
            }
            if (CheckYearLimit() != 0) {
                game.flagWordA |= kYearLimitReached;
                state_ = kEndAndRestart;
                return;
            }
            state_ = kTurnEvents;
            return;
        }
        case kTurnEvents:
            LinkEvents(kTurnEventIds, std::size(kTurnEventIds));
            state_ = kPerTurnUpdates;
            return;
        case kPerTurnUpdates:
            RunPerTurnUpdates();
            state_ = kMonthEvents;
            return;
        case kMonthEvents:
            // The flags are nested: a year implies a quarter, a quarter implies a month. A turn on
            // 1 February runs the monthly part and stops at kQuarterEvents; one on 1 April goes on
            // through the quarter; one on 1 January runs the yearly updates too.
            if (monthFlag_ != 0) {
                LinkEvents(kMonthEventIds, std::size(kMonthEventIds));
                state_ = kMonthlyUpdates;
            } else {
                state_ = kTurnEnd;
            }
            return;
        case kMonthlyUpdates:
            RunMonthlyUpdates();
            state_ = kQuarterEvents;
            return;
        case kQuarterEvents:
            if (quarterFlag_ != 0) {
                LinkEvents(kQuarterEventIds, std::size(kQuarterEventIds));
                state_ = kQuarterSecondEvents;
            } else {
                state_ = kTurnEnd;
            }
            return;
        case kQuarterSecondEvents:
            LinkEvents(kQuarterSecondEventIds, std::size(kQuarterSecondEventIds));
            state_ = kQuarterlyUpdates;
            return;
        case kQuarterlyUpdates:
            RunQuarterlyUpdates();
            // An ending here skips the yearly and the turn-end updates.
            state_ = GameHasEnded() ? kEndAndRestart : kYearlyUpdates;
            return;
        case kYearlyUpdates:
            if (yearFlag_ != 0) {
                RunYearlyUpdates();
            }
            state_ = kTurnEnd;
            return;
        case kTurnEnd:
            RunTurnEndUpdates();
            // A quarter that opens 20 days into the game has run its other events and updates by
            // now, but not this list.
            if (quarterFlag_ != 0 && GetDaysElapsed() >= kDaysBeforeLateQuarterEvents) {
                LinkEvents(kLateQuarterEventIds, std::size(kLateQuarterEventIds));
            }
            if (platform::Service<IFlowMessages>::Get().HasMainMapView()) {
                MapScreen().RefreshAll();
            }
            // The next step returns to the parent, after any late events linked above.
            state_ = kStateFinish2;
            return;
        case kEnding:
            EndGame(kGameModeEnding);
            return;
        case kEndAndRestart:
            EndGame(kGameModeLogo);
            return;
        default:
            // 1000 and any unknown state: which periods this turn opens. The
            // first turn of a scenario opens none.
            if (game.currentDay != 0 && game.GetDay() == 1) {
                monthFlag_ = 1;
                if (OpensQuarterInMonth(game.GetMonth())) {
                    quarterFlag_ = 1;
                }
                if (game.GetMonth() == 1) {
                    yearFlag_ = 1;
                }
            }
            state_ = kCheckEnd;
            return;
    }
}

CForceData* FindVictorForce() {
    CForceList shown;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        // Hidden top forces do not stand in the way: one shown top force beside three hidden ones
        // has won.
        if (IsValidData(force) && force->IsTopForce() && force->IsInfoHidden() == 0) {
            shown.AddTail(force);
        }
    }
    if (shown.GetCount() == 1) {
        return static_cast<CForceData*>(shown.GetHead());
    }
    // Reached with no shown top force or with two or more. Here forces that are hidden or not top
    // forces can win as well, but 44 of the 45 cities are not enough.
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force)) {
            continue;
        }
        int held = 0;
        for (int c = 0; c < kConquestCityCount; ++c) {
            if (GetCityData(c)->IsOfForceRuler(force)) {
                ++held;
            }
        }
        if (held == kConquestCityCount) {
            return force;
        }
    }
    return nullptr;
}

int CheckYearLimit() {
    const int year = GetGameState().GetYear();
    if (year < CGameState::kYearLimit) {
        return 0;
    }
    // Shown again on each call past the limit, so call this once per ending; kCheckEnd leaves its
    // state right after it.
    WorldMessages().ShowNarration({kYearLimitMessage, {}, {year}}, kMessagePosition, kDefaultStyle);
    return 1;
}
