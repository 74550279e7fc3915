/*
 * Passes animation, refresh and scroll calls from the game logic to the strategic map view of the
 * given process. The view is looked up anew on each such call, and without one the call does
 * nothing or returns a neutral value. The queueing group only hands entries to the view's
 * AnimeQueue; StartMainmapAnime then asks the view to play, and IsMainmapAnimeDone tells when it
 * is idle. The immediate group calls the view directly and does not wait behind queued entries.
 * KeepMapScroll and RestoreMapScroll work as a pair through a point saved in the view.
 */
#include "map/map_anime_requests.h"

#include <utility>

#include "game/flow/ikki_params.h"
#include "game/flow/process.h"
#include "game/flow/turn_master.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/data_list.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/media_manager.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "map/anime_notify_data.h"
#include "map/anime_queue.h"
#include "map/mainmap_view.h"
#include "map/map_geometry.h"

namespace {

// The near band of RestoreMapScroll: a kept point this far around the view
// centre is still well in view.
constexpr int kStayLeft = 448;
// The band is lopsided. With a half view of 512 by 384 it ends 64 pixels inside the left and
// bottom edges, 128 inside the top and 208 inside the right.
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

// The small map's blink of a requested square: one cycle.
constexpr int kBlinkCycles = 1;

// Null when the process has no map view, which is what lets the request functions below skip their
// work with a single test.
AnimeQueue* QueueOf(CProcess* process) {
    CMainmapView* view = GetMainMapView(process);
    return view != nullptr ? &view->GetAnimeQueue() : nullptr;
}

// A null unit counts as not on a mission, so the functions guarded by this pass it on.
bool IsOnMission(const CUnitData* unit) {
    return unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0;
}

// A null object gives a null square, which the object variants hand to their square counterparts
// to deal with.
CSquareData* SquareOf(const CMapObjectData* object) {
    return object != nullptr ? object->GetSquare() : nullptr;
}

}  // namespace

CMainmapView* GetMainMapView(CProcess* process) {
    // The dynamic_cast gives null when the process shows another kind of view or none, so game
    // code can make map requests whatever is on screen.
    return process != nullptr ? dynamic_cast<CMainmapView*>(process->GetView()) : nullptr;
}

// --- Queueing requests ------------------------------------------------------------

void RequestHideUnit(CProcess* process, CUnitData* unit, CGameData* cause) {
    // Units without a military order are not queued for hiding. This is a different test from the
    // mission flag that RequestUnit checks.
    if (unit == nullptr || !unit->HasMilitaryOrder()) {
        return;
    }
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeHideUnit(unit, cause);
    }
}

void RequestAttack(CProcess* process, CGameData* actor, CGameData* target, int style) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeKougeki(actor, target, style);
    }
}

void RequestWorks(CProcess* process, CGameData* actor, CGameData* target, int success) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeKousaku(actor, target, success);
    }
}

void RequestDestruction(CProcess* process, CGameData* actor, CGameData* target, int style) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeHakai(actor, target, style);
    }
}

void RequestZoomIn(CProcess* process, const ZoomInRequest& request) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeZoomIn(request);
    }
}

void RequestZoomInCue16(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeZoomInCue16();
    }
}

void RequestZoomInCue17(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        // Goes in as a plain notify entry with a value of 0, while cue 16 has a queue method of
        // its own.
        queue->QueueAnimeNotify(kNotifyZoomInCue17, 0);
    }
}

void RequestZoomInEnd(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeZoomInEnd();
    }
}

void RequestPointSquare(CProcess* process, CSquareData* square) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimePoint(square);
    }
}

void RequestPointObject(CProcess* process, CMapObjectData* object) {
    RequestPointSquare(process, SquareOf(object));
}

void RequestHeihouEffect(CProcess* process, CGameData* actor, CGameData* target) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeHeihouEffect(actor, target);
    }
}

void RequestHeihouEffects(CProcess* process, CGameData* actor, const CKeldDataList& units,
                          int tactic) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeHeihouEffects(actor, units, tactic);
    }
}

void RequestHeihouEffectOn(CProcess* process, CGameData* actor, CUnitData* unit, int tactic) {
    // The list is local and gone when this function returns, so the queue has to take what it
    // needs from it during the call.
    CKeldDataList units;
    units.AddTail(unit);
    RequestHeihouEffects(process, actor, units, tactic);
}

void RequestTacticEffects(CProcess* process, CGameData* actor, const CKeldDataList& units,
                          int effectKind) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeTacticEffects(actor, units, effectKind);
    }
}

void RequestTacticEffectOn(CProcess* process, CGameData* actor, CUnitData* unit, int effectKind) {
    // As in RequestHeihouEffectOn, the one-unit list lives only for the length of the call. The
    // last argument here is an effect kind, not a tactic.
    CKeldDataList units;
    units.AddTail(unit);
    RequestTacticEffects(process, actor, units, effectKind);
}

void RequestDynamicEffect(CProcess* process, CGameData* actor, CGameData* target, int effect) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeDynamicEffect(actor, target, effect);
    }
}

// Takes ownership of the scene. It moves on into the queue, or is destroyed on return when there
// is no map view; either way the caller no longer has it.
void RequestDuel(CProcess* process, CGameData* actor, CGameData* target,
                 std::unique_ptr<IkkiParams> scene) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeIkki(actor, target, std::move(scene));
    }
}

void RequestBuilding(CProcess* process, CChiikiBuildingData* building) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeBuilding(building);
    }
}

void RequestBuildingUpdate(CProcess* process, CChiikiBuildingData* building) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeBuildingUpdate(building);
    }
}

void RequestUnit(CProcess* process, CUnitData* unit) {
    // A unit on a mission gets no map update, the same rule as in RequestRefreshUnitNow and
    // RequestShowUnitNow.
    if (IsOnMission(unit)) {
        return;
    }
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeUnit(unit);
    }
}

void RequestSnapshot(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeSnapshot();
    }
}

void RequestMapNotify2(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeNotify(kNotifyRequest2, 0);
    }
}

void RequestMapStep(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeNotify(kNotifyStep, 0);
    }
}

void RequestMapNotify4(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeNotify(kNotifyRequest4, 0);
    }
}

void RequestMapNotify5(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeNotify(kNotifyRequest5, 0);
    }
}

void RequestMapPause(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeNotify(kNotifyPause, 0);
    }
}

// Three numbers for the actor come first, then three for the target. All six are plain ints, so
// the compiler will not notice if a caller swaps them.
void RequestMapDamage(CProcess* process, CGameData* actor, CGameData* target, int actor1,
                      int actor2, int actor3, int target1, int target2, int target3) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeMapDamage(actor, target, actor1, actor2, actor3, target1, target2,
                                   target3);
    }
}

void RequestMeireiDemo(CProcess* process, CGameData* unit, int orderKind) {
    if (AnimeQueue* queue = QueueOf(process)) {
        queue->QueueAnimeMeireiDemo(unit, orderKind);
    }
}

void RequestTurnMusic(CProcess* process) {
    if (AnimeQueue* queue = QueueOf(process)) {
        // The notice value is read now, when the request is queued, not when its turn to play
        // comes. A later change does not reach this entry.
        queue->QueueAnimeMusic(ExecutionNoticeValue());
    }
}

// --- Immediate requests -----------------------------------------------------------

void StartMainmapAnime(CProcess* process) {
    if (CMainmapView* view = GetMainMapView(process)) {
        view->StartAnime();
    }
}

bool IsMainmapAnimeDone(CProcess* process) {
    CMainmapView* view = GetMainMapView(process);
    // No map view counts as done, so code that waits for the animation does not wait forever when
    // the map is not showing.
    return view == nullptr || view->IsAnimeIdle() != 0;
}

void RefreshMainPanel(CProcess* process) {
    if (CMainmapView* view = GetMainMapView(process)) {
        view->RefreshMainDlg(0);
    }
}

// Returns 1 only when the blink was passed on to the view. It is 0 without a map view, a valid
// square or a main dialog.
int BlinkSquareOnSmallMap(CProcess* process, CSquareData* square) {
    CMainmapView* view = GetMainMapView(process);
    if (view == nullptr || !IsValidData(square)) {
        return 0;
    }
    if (view->GetMainDlg() == nullptr) {
        return 0;
    }
    view->BlinkOnSmallMap(square->GetPoint(), kBlinkCycles);
    return 1;
}

int BlinkObjectOnSmallMap(CProcess* process, CMapObjectData* object) {
    return BlinkSquareOnSmallMap(process, SquareOf(object));
}

void RequestRefreshBuildingNow(CProcess* process, CChiikiBuildingData* building) {
    if (CMainmapView* view = GetMainMapView(process)) {
        // Called straight on the view, so the refresh can come ahead of building requests that
        // still sit in the queue.
        view->RefreshBuildingNow(building);
    }
}

void RequestRefreshUnitNow(CProcess* process, CUnitData* unit) {
    if (IsOnMission(unit)) {
        return;
    }
    if (CMainmapView* view = GetMainMapView(process)) {
        view->RefreshUnitNow(unit);
    }
}

void RequestShowUnitNow(CProcess* process, CUnitData* unit) {
    if (IsOnMission(unit)) {
        return;
    }
    if (CMainmapView* view = GetMainMapView(process)) {
        view->ShowUnitNow(unit);
    }
}

void RequestSeasonCheck(CProcess* process) {
    if (CMainmapView* view = GetMainMapView(process)) {
        // Despite the name nothing is queued: the view's day-change handling runs within this
        // call.
        view->OnDayChanged();
    }
}

void SetMapTurnForce(CProcess* process, CForceData* force) {
    if (CMainmapView* view = GetMainMapView(process)) {
        // Changes the force alone. BeginForceTurnOnMap is the one that reloads the map as well.
        view->SetCurrentForce(force);
    }
}

void BeginForceTurnOnMap(CProcess* process, CForceData* force) {
    if (CMainmapView* view = GetMainMapView(process)) {
        // The reload also shows the turn's date on the panel and refreshes
        // it whole.
        view->ReloadMapView();
        // Set after the reload, so this force is the one that stands at the end, whatever the
        // reload does.
        view->SetCurrentForce(force);
    }
}

void RefreshMapAll(CProcess* process) {
    if (CMainmapView* view = GetMainMapView(process)) {
        view->RefreshAll();
    }
}

void ScrollMapToSquare(CProcess* process, CSquareData* square, bool remember) {
    CMainmapView* view = GetMainMapView(process);
    // The square is checked before its point is read, so an invalid one leaves the map where it
    // is.
    if (view != nullptr && IsValidData(square)) {
        view->ScrollToSquare(square->GetPoint(), remember ? 1 : 0, 1);
    }
}

void ScrollMapToObject(CProcess* process, CMapObjectData* object, bool remember) {
    ScrollMapToSquare(process, SquareOf(object), remember);
}

void ScrollMapToPersonHome(CProcess* process, CPersonData* person, bool remember) {
    // The person is checked before the home is read. A null home goes on as a null square to the
    // check in ScrollMapToSquare.
    if (IsValidData(person)) {
        ScrollMapToObject(process, person->GetLocationHome(), remember);
    }
}

// --- The map's place around a command ---------------------------------------------

CIntPoint KeepMapScroll(CProcess* process) {
    CMainmapView* view = GetMainMapView(process);
    if (view == nullptr) {
        return CIntPoint(-1, -1);
    }
    // Saving must come before GetSavedPoint, or the point returned would be that of an earlier
    // save. RestoreMapScroll reads the point kept in the view, not this return value, so another
    // save in between changes where it goes back to.
    view->SaveViewCenter();
    CIntPoint kept;
    view->GetSavedPoint(&kept);
    return kept;
}

// True means the map may stay where it is, and only then is *answer written. The answer is a y
// coordinate in map pixels. The band includes its edges: around a centre of (1000, 1000) it covers
// x 552 to 1304 and y 744 to 1320.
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
    // With that centre, (1100, 800) is not past x = 1120 and answers 1000; (1200, 900) is past it
    // but not above y = 840 and answers 840; (1200, 800) is both and makes the map scroll.
    if (point.y >= centre.y - kNearUp) {
        *answer = centre.y - kNearUp;
        return true;
    }
    return false;
}

// The result has three sources: 0 without a map view, the y coordinate from MapScrollStays when
// the map stays, and otherwise what ScrollToPixel returns.
int RestoreMapScroll(CProcess* process, bool useFocus) {
    CMainmapView* view = GetMainMapView(process);
    if (view == nullptr) {
        return 0;
    }
    CIntPoint centre;
    view->GetViewCenter(&centre);
    CIntPoint point;
    // The saved point is the one KeepMapScroll stores, so that call has to come first when
    // useFocus is false.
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
    // The validity test comes first because the others read the force. A null force, one that is
    // not the player's or one with a negative rank index gets the ordinary track.
    const bool highRank = IsValidData(force) && force->IsPlayerForce() != 0 &&
                          force->GetKanshakuIndex() >= 0 &&
                          force->GetKanshakuIndex() < kHighRankCount;
    // The bases are 4 apart, leaving room for one track per season: season 2 gives 5 for an
    // ordinary force and 9 for a high-ranking one.
    return season + (highRank ? kHighRankSeasonBgmBase : kSeasonBgmBase);
}

void PlaySeasonBgm(const CForceData* force) {
    // Goes to the media manager at once and needs no map view, unlike RequestTurnMusic, which
    // queues its music with the animations.
    platform::Service<IMediaManager>::Get().ChangeBgm(GetSeasonBgmId(force), 1);
}
