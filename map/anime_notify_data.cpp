#include "map/anime_notify_data.h"

#include "game/world/media_manager.h"
#include "map/mainmap_view.h"
#include "platform/service.h"
#include "scenes/slide_list.h"
#include "scenes/slide_show_dlg.h"

namespace {

IMediaManager& Media() {
    return platform::Service<IMediaManager>::Get();
}

}  // namespace

// The value of a scroll notify: y above, x in the low 16 bits unsigned.
CIntPoint UnpackScrollPoint(int value) {
    return {value & 0xFFFF, value >> 16};
}

int CAnimeNotifyData::Execute(MapDisplayTable*, MapVOController* controller) {
    auto* mainMap = dynamic_cast<CMainmapView*>(controller);
    switch (code_) {
        case kNotifyPanelRefresh:
            // The banner of the commands' execution. The main panel's report
            // panel should open after it; there is no main panel yet.
            RunSlideShow(GetBannerB());
            return kAnimeDone;
        case kNotifyStep:
            return kAnimeHold;
        case kNotifyPause:
            return kAnimePause;
        case kNotifyScrollTo:
            if (mainMap != nullptr) {
                mainMap->ScrollToPixel(UnpackScrollPoint(value_), 1, 1);
            }
            return kAnimeDone;
        case kNotifyPanelRedraw:
            if (mainMap != nullptr) {
                mainMap->RefreshMainDlg(0);
            }
            return kAnimeDone;
        case kNotifyMovie:
            Media().SaveMediaState(true);
            PlayMovieSkippableWhenSeen(value_, false);
            Media().RestoreMediaState();
            return kAnimeDone;
        case kNotifyMusic:
            Media().ChangeBgm(value_, 1);
            return kAnimeDone;
        case kNotifySoundPause:
            if (value_ != 0) {
                Media().SaveMediaState(true);
            } else {
                Media().RestoreMediaState();
            }
            return kAnimeDone;
        default:
            // The date is the main panel's to show, and there is no main
            // panel yet; the requests' codes do nothing here, and 13 to 18
            // are the zoom-in scene's cues.
            return kAnimeDone;
    }
}
