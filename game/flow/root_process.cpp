/*
 * Runs the top level of the game as a chain of processes chosen by mode. The switch process picks
 * a mode on each step, starts its process and keeps the mode that is to follow, so the chain goes
 * on by itself until a pending request overrides it. The opening is a process of its own: it asks
 * the front end for one movie per step, waits at the end, then hands control back to its parent.
 */
#include "game/flow/root_process.h"

#include "game/flow/front_end.h"
#include "game/flow/game_mode.h"
#include "game/flow/mode_processes.h"

namespace {

// The movies of the opening, by number.
constexpr int32_t kMovieMakerLogo = 0;
constexpr int32_t kMovieTheme = 1;    // "MOVIE\THEME.MPG"
constexpr int32_t kMovieOpening = 2;  // "MOVIE\OPENING.MPG"

}  // namespace

void CModeSwitchProcess::Step() {
    if (HasPendingGameMode()) {
        // A request replaces the follow-up mode kept from the last step; without one the chain
        // runs on, as from the startup scene to a new game.
        currentMode_ = TakeRequestedGameMode();
    }
    currentMode_ = CreateForMode(currentMode_);
}

int32_t CGameRootProcess::CreateForMode(int32_t mode) {
    IModeProcesses* modes = CurrentModeProcesses();
    CProcess* process = nullptr;
    // Modes that set no follow-up return this, and the next step then falls into the default
    // branch, the opening movies, unless a request arrives.
    int32_t next = kGameModeNone;
    switch (mode) {
        case kGameModeNoMovies:
            process = new CMovieProcess(this, true);
            next = kGameModeStartup;
            break;
        case kGameModeStartup:
        case kGameModeStartupReentered:
            process =
                modes ? modes->NewStartupScene(this, mode == kGameModeStartupReentered) : nullptr;
            next = kGameModeNewGame;
            break;
        case kGameModeNewGame:
        case kGameModeLoadedGame:
            process = modes ? modes->NewPlayProcess(this, mode == kGameModeLoadedGame) : nullptr;
            break;
        case kGameModeEnding:
            process = modes ? modes->NewEndingProcess(this) : nullptr;
            break;
        case kGameModeLogo:
            process = modes ? modes->NewLogoProcess(this) : nullptr;
            break;
        default:
            // No mode (-1), the opening (1) and anything unknown: the opening movies.
            process = new CMovieProcess(this);
            next = kGameModeStartup;
            break;
    }
    // When CurrentModeProcesses gives null there may be nothing to start; the follow-up mode is
    // returned all the same.
    if (process) {
        SetNextProcess(process, 1);
    }
    return next;
}

void CMovieProcess::Step() {
    IFlowFrontEnd* frontEnd = CurrentFlowFrontEnd();
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
        case kStateDone:
            SetNextProcess(GetParent(), 0);
            return;
        case kStateRunning:
            if (frontEnd) {
                frontEnd->PlayMovie(kMovieMakerLogo, false);
            }
            state_ = 1002;
            return;
        case 1002:
            if (frontEnd) {
                // Read before SetFlag below, so the first showing passes false and later ones
                // true.
                const bool seen = (frontEnd->GetFlagData() & kThemeSeenFlag) != 0;
                frontEnd->PlayMovie(kMovieTheme, seen);
                frontEnd->SetFlag(kThemeSeenFlag, true);
            }
            state_ = 1003;
            return;
        case 1003:
            if (frontEnd) {
                frontEnd->PlayMovie(kMovieOpening, true);
            }
            state_ = 1004;
            return;
        case 1004:
            // Holds here until the front end reports no movie playing; without a front end there
            // is nothing to wait for.
            if (!frontEnd || !frontEnd->IsMoviePlaying()) {
                state_ = kStateDone;
            }
            return;
        default:
            // 1000 and any unknown state: show the movie view.
            if (frontEnd) {
                frontEnd->SwitchView(FlowView::Movie);
            }
            state_ = kStateRunning;
            return;
    }
}
