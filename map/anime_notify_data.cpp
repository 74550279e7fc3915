#include "map/anime_notify_data.h"

#include "game/world/media_manager.h"
#include "platform/service.h"
#include "scenes/slide_list.h"
#include "scenes/slide_show_dlg.h"

namespace {

IMediaManager& Media() {
    return platform::Service<IMediaManager>::Get();
}

}  // namespace

int CAnimeNotifyData::Execute(MapDisplayTable*, MapVOController*) {
    switch (code_) {
    case kNotifyPanelRefresh:
        // The banner of the commands' execution. The main panel's report
        // panel, which opens after it, belongs to the panel.
        RunSlideShow(GetBannerB());
        return kAnimeDone;
    case kNotifyStep:
        return kAnimeHold;
    case kNotifyPause:
        return kAnimePause;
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
        return kAnimeDone;
    }
}
