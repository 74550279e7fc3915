#pragma once
// The play cycle: while a game is played, one CPlayProcess runs under the
// root and repeats one cycle per turn of ten days: the calendar, the
// tutorial events, the turns of all forces and the turn master that plays
// the days. The calendar opens each cycle: it decides whether the game has
// ended, links the historical events that are due and runs the world updates
// of the turn, the month, the quarter and the year.

#include <cstdint>

#include "game/flow/process/process.h"

class CForceData;

// The play process never finishes by itself: it ends by unwinding to the
// root when a game mode is requested.
class CPlayProcess : public CProcessNode {
public:
    static constexpr int32_t kStateCalendar = 1000;
    static constexpr int32_t kStateForceTurns = 1003;

    // `resume`: a loaded game starts with the force turns, a new one with
    // the calendar.
    CPlayProcess(CProcess* parent, bool resume)
        : CProcessNode(parent), state_(resume ? kStateForceTurns : kStateCalendar) {}

    // Shows the main map, marks every adjacency table and frontier row for
    // rebuilding and clears the progress log.
    int Start() override;
    void Step() override;

    int32_t GetState() const { return state_; }

private:
    int32_t state_;
};

// One calendar step per turn cycle; a new one is made for every cycle, so
// its flags describe the current turn only.
class CCalendarProcess : public CProcessNode {
public:
    explicit CCalendarProcess(CProcess* parent) : CProcessNode(parent) {}

    void Step() override;

    // The periods this turn opens, known from the calendar's first step on.
    bool OpensMonth() const { return monthFlag_ != 0; }
    bool OpensQuarter() const { return quarterFlag_ != 0; }
    bool OpensYear() const { return yearFlag_ != 0; }

private:
    // Links a historical event source over one of the fixed lists.
    void LinkEvents(const int32_t* ids, int32_t count);
    void EndGame(int32_t mode);

    int32_t yearFlag_ = 0;
    int32_t quarterFlag_ = 0;
    int32_t monthFlag_ = 0;
    int32_t state_ = kStateStart;
};

// The force that has won: the only top force whose information is shown,
// else the first valid force (table order) whose ruler holds every one of
// cities 0..44; null when there is none.
CForceData* FindVictorForce();

// From the year 350 on the game ends: message 7142 says so (1); before it,
// nothing is shown (0).
int CheckYearLimit();
