/*
 * Runs the ending as a state machine in which each Step does one stage and returns: the epilogue
 * dialog, the movie's start, the wait for its end, and the change to the logo.
 */
#include "game/events/ending_process.h"

#include "game/events/pre_ending_dlg.h"
#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"

namespace {

constexpr int32_t kStatePlayMovie = 1001;
constexpr int32_t kStateWatchMovie = 1002;
constexpr int32_t kStateLogo = 1003;

}  // namespace

void CEndingProcess::Step() {
    IFlowFrontEnd& frontEnd = platform::Service<IFlowFrontEnd>::Get();
    switch (state_) {
        case kStateStart: {
            frontEnd.SwitchView(FlowView::Ending);
            CPreEndingDlg dialog;
            // Modal, so the ending flag is set and the view changes to the movie only after the
            // dialog has closed.
            dialog.DoModal();
            SetEndingFlag(true);
            frontEnd.SwitchView(FlowView::Movie);
            state_ = kStatePlayMovie;
            return;
        }
        case kStatePlayMovie:
            PlayMovieSkippableWhenSeen(kEndingMovie, true);
            state_ = kStateWatchMovie;
            return;
        case kStateWatchMovie:
            // The state stays put while the movie plays, so this test repeats with each Step.
            if (!frontEnd.IsMoviePlaying()) {
                state_ = kStateLogo;
            }
            return;
        case kStateLogo:
            SetGameMode(kGameModeLogo);
            SetNextProcess(GetRoot(), 0);
            state_ = kStateFinish1;
            return;
        default:
            // kStateFinish1 has no case of its own, so a further Step after the logo stage lands
            // here and hands control to the parent.
            SetNextProcess(GetParent(), 0);
            return;
    }
}

CProcess* CreateEndingProcess(CProcess* parent) {
    return new CEndingProcess(parent);
}
