#include "map/view/map_anime_requests.h"

#include "game/flow/process/process.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/reach/record_square.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "map/view/mainmap_view.h"

namespace {

// The near band of RestoreMapScroll: a kept point this far around the view
// centre is still well in view.
constexpr int kStayLeft = 448;
constexpr int kStayRight = 304;
constexpr int kStayUp = 256;
constexpr int kStayDown = 320;
// Within the band, a point right of this and above the next is near the
// panel's side of the screen and is scrolled to.
constexpr int kNearRight = 120;
constexpr int kNearUp = 160;

// The force turn's music: spring's track of the ordinary forces and of the
// forces of the three highest official ranks.
constexpr int kSeasonBgmBase = 3;
constexpr int kHighRankSeasonBgmBase = 7;
constexpr int kHighRankCount = 3;

}  // namespace

CMainmapView* GetMainMapView(CProcess* process) {
    return process != nullptr ? dynamic_cast<CMainmapView*>(process->GetView()) : nullptr;
}

void SetMapTurnForce(CProcess* process, CForceData* force) {
    if (CMainmapView* view = GetMainMapView(process)) {
        view->SetCurrentForce(force);
    }
}

void RefreshMapAll(CProcess* process) {
    if (CMainmapView* view = GetMainMapView(process)) {
        view->RefreshAll();
    }
}

// --- Scrolling -----------------------------------------------------------------------

void ScrollViewToObject(CMainmapView* view, const CGameData* record, bool remember) {
    const CSquareData* square = RecordSquare(record);
    if (view != nullptr && square != nullptr) {
        view->ScrollToSquare(square->GetPoint(), remember ? 1 : 0, 1);
    }
}

void ScrollMapToPersonHome(CProcess* process, CPersonData* person, bool remember) {
    if (IsValidData(person)) {
        ScrollViewToObject(GetMainMapView(process), person->GetLocationHome(), remember);
    }
}

// --- The map's place around a command ---------------------------------------------

CIntPoint KeepMapScroll(CProcess* process) {
    CMainmapView* view = GetMainMapView(process);
    if (view == nullptr) {
        return CIntPoint(-1, -1);
    }
    view->SaveViewCenter();
    CIntPoint kept;
    view->GetSavedPoint(&kept);
    return kept;
}

bool MapScrollStays(const CIntPoint& centre, const CIntPoint& point, int* answer) {
    const bool inBand = centre.x - kStayLeft <= point.x && point.x <= centre.x + kStayRight &&
                        centre.y - kStayUp <= point.y && point.y <= centre.y + kStayDown;
    if (!inBand) {
        return false;
    }
    if (point.x <= centre.x + kNearRight) {
        *answer = centre.y;
        return true;
    }
    if (point.y >= centre.y - kNearUp) {
        *answer = centre.y - kNearUp;
        return true;
    }
    return false;
}

int RestoreMapScroll(CProcess* process, bool useFocus) {
    CMainmapView* view = GetMainMapView(process);
    if (view == nullptr) {
        return 0;
    }
    CIntPoint centre;
    view->GetViewCenter(&centre);
    CIntPoint point;
    if (useFocus) {
        view->GetFocusPoint(&point);
    } else {
        view->GetSavedPoint(&point);
    }
    int answer = 0;
    if (MapScrollStays(centre, point, &answer)) {
        return answer;
    }
    // The focus point is where the view was sent with remembering already.
    return view->ScrollToPixel(point, useFocus ? 0 : 1, 1);
}

// --- Music -------------------------------------------------------------------------

int GetSeasonBgmId(const CForceData* force) {
    const int season = GetGameState().GetSeason();
    const bool highRank = IsValidData(force) && force->IsPlayerForce() != 0 &&
                          force->GetKanshakuIndex() >= 0 &&
                          force->GetKanshakuIndex() < kHighRankCount;
    return season + (highRank ? kHighRankSeasonBgmBase : kSeasonBgmBase);
}

void PlaySeasonBgm(const CForceData* force) {
    platform::Service<IMediaManager>::Get().ChangeBgm(GetSeasonBgmId(force), 1);
}
