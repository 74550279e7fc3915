#include "map/anime_notify_data.h"

#include "game/world/media_manager_service.h"
#include "map/keld_main_dlg.h"
#include "map/mainmap_view.h"
#include "map/map_shared.h"
#include "platform/service.h"
#include "scenes/slide_list.h"
#include "scenes/slide_show_dlg.h"

// The value of a scroll notify: y above, x in the low 16 bits unsigned.
CIntPoint UnpackScrollPoint(int value) {
    return {value & 0xFFFF, value >> 16};
}

int CAnimeNotifyData::Execute(MapDisplayTable*, MapVOController* controller) {
    auto* mainMap = dynamic_cast<CMainmapView*>(controller);
    CKeldMainDlg* panel = mainMap != nullptr ? mainMap->GetMainDlg() : nullptr;
    switch (code_) {
        case kNotifyPanelRefresh:
            // The banner of the commands' execution, then the report panel
            // slides open for the days to come.
            RunSlideShow(GetBannerB());
            if (panel != nullptr) {
                static_cast<void>(panel->SetReportPanelOpen(1, 1));
            }
            return kAnimeDone;
        case kNotifyDate:
            // The first day of a turn is shown by the turn's start.
            // The date notices of a turn's first day leave the panel as the turn's
            // start set it.
            if (panel != nullptr && (value_ & 0xFF) % kDaysPerTurn != 1) {
                panel->SetDate(static_cast<std::uint32_t>(value_), 1);
            }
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
            // The requests' codes do nothing here, and 13 to 18 are the
            // zoom-in scene's cues.
            return kAnimeDone;
    }
}
