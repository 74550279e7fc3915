/*
 * Carries out the game flow's requests on the application: it swaps the main frame's view, tells
 * whether a movie plays, sets the message list's mode and clears the progress log.
 */
#include "app/flow_front_end.h"

#include "Library/VeskMPEG/VeskMPEG.h"
#include "app/app_shared.h"
#include "app/ending_view.h"
#include "app/main_frame.h"
#include "app/movie_view.h"
#include "framework/game_app.h"
#include "map/mainmap_view.h"
#include "platform/diagnostics.h"
#include "ui/message_api.h"
#include "ui/progress_log.h"

void CFlowFrontEnd::SwitchView(FlowView view) {
    // Without a CMainFrame the request is dropped without a warning; a switch that fails on an
    // existing frame is logged.
    auto* frame = dynamic_cast<CMainFrame*>(GetMainFrame());
    if (frame == nullptr) {
        return;
    }
    bool switched = false;
    switch (view) {
        case FlowView::Movie:
            switched = frame->SwitchView<CMovieView>();
            break;
        case FlowView::Ending:
            switched = frame->SwitchView<CEndingView>();
            break;
        case FlowView::MainMap:
            switched = frame->SwitchView<CMainmapView>();
            break;
    }
    if (!switched) {
        platform::ReportWarning(kCategory,
                                "the flow's view could not be made: the shown view stays");
    }
}

bool CFlowFrontEnd::IsMoviePlaying() {
    return MPEGMovieIsPlaying() != 0;
}

int CFlowFrontEnd::SetMessageListMode(int mode) {
    // The leading :: picks the free function; without it the method would call itself.
    return ::SetMessageListMode(mode);
}

void CFlowFrontEnd::ClearProgressLog() {
    ProgressLog().ClearProgressLog();
}
