/*
 * Runs the game as a chain of modes, each carried by a child process. The root's step picks a
 * mode, a pending request going before the stored one, links that mode's process and stores the
 * mode to follow. The movie process plays the opening one state per step, then hands control back
 * to the root, whose next step uses the stored mode.
 */
#include "game/flow/turns/root_process.h"

#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/flow/process/mode_processes.h"
#include "game/flow/turns/play_process.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"

namespace {

// The movies of the opening, by number.
constexpr int32_t kMovieMakerLogo = 0;
constexpr int32_t kMovieTheme = 1;    // "MOVIE\THEME.MPG"
constexpr int32_t kMovieOpening = 2;  // "MOVIE\OPENING.MPG"

}  // namespace

void CModeSwitchProcess::Step() {
    if (HasPendingGameMode()) {
        currentMode_ = TakeRequestedGameMode();
    }
    // currentMode_ now names the mode after the linked child: while a new game plays it holds
    // kGameModeNone, not kGameModeNewGame.
    currentMode_ = CreateForMode(currentMode_);
}

int32_t CGameRootProcess::CreateForMode(int32_t mode) {
    IModeProcesses& modes = platform::Service<IModeProcesses>::Get();
    CProcess* process = nullptr;
    // Play, ending and logo keep this value, so unless a mode is requested meanwhile the root's
    // next step reaches the default case and the opening movies.
    int32_t next = kGameModeNone;
    switch (mode) {
        case kGameModeNoMovies:
            // Starts in kStateDone, so its first step returns to the root, which goes on to the
            // startup scene.
            process = new CMovieProcess(this, true);
            next = kGameModeStartup;
            break;
        case kGameModeStartup:
        case kGameModeStartupReentered:
            process = modes.NewStartupScene(this, mode == kGameModeStartupReentered);
            next = kGameModeNewGame;
            break;
        case kGameModeNewGame:
        case kGameModeLoadedGame:
            process = new CPlayProcess(this, mode == kGameModeLoadedGame);
            break;
        case kGameModeEnding:
            process = modes.NewEndingProcess(this);
            break;
        case kGameModeLogo:
            process = modes.NewLogoProcess(this);
            break;
        default:
            // No mode (-1), the opening (1) and anything unknown: the opening movies.
            process = new CMovieProcess(this);
            next = kGameModeStartup;
            break;
    }
    if (process) {
        SetNextProcess(process, 1);
    }
    return next;
}

void CMovieProcess::Step() {
    IFlowFrontEnd& frontEnd = platform::Service<IFlowFrontEnd>::Get();
    IMediaManager& media = platform::Service<IMediaManager>::Get();
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
        case kStateDone:
            SetNextProcess(GetParent(), 0);
            return;
        case kStateRunning:
            media.PlayMovie(kMovieMakerLogo, 0, 0);
            state_ = 1002;
            return;
        case 1002: {
            IGameOptions& options = platform::Service<IGameOptions>::Get();
            // Read before the bit is set below: the first run passes 0 to PlayMovie, later runs 1.
            const bool seen = (options.Get(GameOption::kFlagData) & kThemeSeenFlag) != 0;
            media.PlayMovie(kMovieTheme, seen ? 1 : 0, 0);
            options.SetFlagBits(kThemeSeenFlag, true);
        }
            state_ = 1003;
            return;
        case 1003:
            media.PlayMovie(kMovieOpening, 1, 0);
            state_ = 1004;
            return;
        case 1004:
            // Polled once per step; the state stays at 1004 while a movie plays.
            if (!frontEnd.IsMoviePlaying()) {
                state_ = kStateDone;
            }
            return;
        default:
            // 1000 and any unknown state: show the movie view.
            frontEnd.SwitchView(FlowView::Movie);
            state_ = kStateRunning;
            return;
    }
}
