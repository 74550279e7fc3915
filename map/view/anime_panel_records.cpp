/*
 * Plays the records meant for the main panel and the small map. Operation lines go to the panel in
 * one call, while a point blinks its square and then sounds there. Where the needed view is
 * absent, that part is skipped and the record still finishes.
 */
#include "map/view/anime_panel_records.h"

#include <algorithm>

#include "game/world/files/media_manager_service.h"
#include "map/objects/map_geometry.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/service.h"

void CAnimeMissionData::SetCount(int count) {
    count_ = std::clamp(count, 0, kAnimeMissionEntryMax);
}

// The check is against the capacity, not the count: with a count of 2, entry 4 can still be
// reached.
AnimeMissionEntry* CAnimeMissionData::GetEntry(int i) {
    return i >= 0 && i < kAnimeMissionEntryMax ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

const AnimeMissionEntry* CAnimeMissionData::GetEntry(int i) const {
    return i >= 0 && i < kAnimeMissionEntryMax ? &entries_[static_cast<std::size_t>(i)] : nullptr;
}

int CAnimeMissionData::Execute(MapDisplayTable*, MapVOController* controller) {
    auto* view = dynamic_cast<CKeldMapView*>(controller);
    if (CKeldMainDlg* panel = view != nullptr ? view->GetMainDlg() : nullptr) {
        panel->SetOperationLines(count_, entries_.data());
    }
    return kAnimeDone;
}

int CAnimePointData::Execute(MapDisplayTable*, MapVOController* controller) {
    if (kind_ != kPointBlink && kind_ != kPointSound) {
        return kAnimeDone;
    }
    if (kind_ == kPointBlink) {
        if (auto* mainMap = dynamic_cast<CMainmapView*>(controller)) {
            mainMap->BlinkOnSmallMap(square_, 1);
        }
    }
    // Both kinds come here, so a blink whose small map is absent still sounds; -1 means no sound.
    if (sound_ != -1) {
        const CIntPoint centre = SquareToScreenCenter(square_);
        platform::Service<IMediaManager>::Get().PlaySoundAt(sound_, centre.x, centre.y, -1, 0);
    }
    return kAnimeDone;
}
