#pragma once
// Plays whole turn cycles of the play process on the world in memory, under
// a host root, with the stand-ins of the neighbouring subsystems installed
// by the caller.

#include "game/flow/turns/play_process.h"
#include "tests/game/flow/flow_host.h"

namespace flowtest {

// Runs a new game's play process until `cycles` turn cycles (calendar,
// tutorial events, force turns and the days of the turn master) have been
// played or the play process unwound; the number of cycles played.
inline int PlayTurnCycles(int cycles, int stepLimit = 1000000) {
    CPlayProcess* play = nullptr;
    Host host([&play](CProcess* parent) { return play = new CPlayProcess(parent, false); });
    int played = 0;
    int32_t state = CPlayProcess::kStateCalendar;
    for (int steps = 0; played < cycles && steps < stepLimit; ++steps) {
        if (host.Run() == 0 || host.returns != 0) {
            break;
        }
        // A cycle has been played when the play process, back from the turn
        // master (1001), links the next calendar.
        const int32_t now = play->GetState();
        if (state == kStateRunning && now != kStateRunning) {
            ++played;
        }
        state = now;
    }
    return played;
}

}  // namespace flowtest
