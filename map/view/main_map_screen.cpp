/*
 * Passes requests from game logic to the map view in the main frame's first pane. ShownView looks
 * that view up afresh on each call, and when there is none a queue request is dropped, not kept
 * for later. Methods that queue append a record to the view's AnimeQueue; StartMainmapAnime starts
 * playback and IsMainmapAnimeDone tells the caller when it is over. Other methods act on the view
 * or its panel at once, ahead of records still waiting, so choosing between a queued call and an
 * immediate one decides the order the player sees. Records of effects on the map name a garrison
 * by its building, through StandIn.
 */
#include "map/view/main_map_screen.h"

#include <utility>

#include "game/flow/process/game_document.h"
#include "game/flow/process/ikki_params.h"
#include "game/flow/process/process.h"
#include "game/world/reach/record_square.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_queue.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "map/view/map_anime_requests.h"
#include "scenes/effects/slide_list.h"
#include "scenes/effects/slide_show_dlg.h"

namespace {

// Shared by BlinkObjectOnSmallMap and MarkSquareOnPanel, so both kinds of mark blink equally long.
constexpr int kSmallMapBlinkCycles = 1;

// Keeps RefreshUnitFigure from refreshing a unit while its mission flag is set.
bool IsOnMission(const CUnitData* unit) {
    return (unit->GetFlags() & CUnitData::kFlagMission) != 0;
}

// A garrison stands for its building on the map.
CGameData* StandIn(CGameData* record) {
    // The kind test must come before the cast, since a building record can arrive here too. Null,
    // a building, a unit in the field and a garrison without a home all come back unchanged, so
    // callers can pass any record through without asking first.
    if (record != nullptr && record->IsUnitKind()) {
        auto* unit = static_cast<CUnitData*>(record);
        if (unit->IsGarrison() && unit->GetHome() != nullptr) {
            return unit->GetHome();
        }
    }
    return record;
}

// Packs the date into one int: day in the low 8 bits, month from bit 8, year from bit 16. Day 11
// of month 4 in 1560 gives 0x0618040B: 0x618 is 1560, 04 the month, 0B the day. Only the day is
// masked, so the month has to stay below 256 or it would run into the year. Whoever reads the date
// notice must unpack it with the same layout.
int DateNoticeValue() {
    const CGameState& state = GetGameState();
    return state.GetMonth() << 8 | (state.GetDay() & 0xFF) | state.GetYear() << 16;
}

}  // namespace

CMainMapScreen::CMainMapScreen() = default;

// Null both when no document is active and when the first pane holds some other kind of view,
// because the dynamic_cast then fails. The result is for use within the current call; the pane may
// hold another view by the next one.
CMainmapView* CMainMapScreen::ShownView() {
    IGameDocument* document = GetActiveGameDocument();
    return document != nullptr
               ? dynamic_cast<CMainmapView*>(document->GetViewById(kFirstPaneViewId))
               : nullptr;
}

// --- Main view and panel ---------------------------------------------------------------

void CMainMapScreen::RefreshAll() {
    if (CMainmapView* view = ShownView()) {
        view->RefreshAll();
    }
}

void CMainMapScreen::ShowForceRanking(bool show) {
    if (CMainmapView* view = ShownView()) {
        view->ShowForceRanking(show ? 1 : 0);
    }
}

void CMainMapScreen::RefreshMapAtTurnEnd() {
    if (CMainmapView* view = ShownView()) {
        // The snapshot is queued before playback starts, so that the started run has it to play.
        view->GetAnimeQueue().QueueAnimeSnapshot();
        view->StartAnime();
    }
}

void CMainMapScreen::FlushMapMessageList() {
    // The date is read now, at queue time. The notice therefore carries the day it was queued on,
    // even if the game's date has moved on when the record plays.
    QueueAnimeNotify(kNotifyDate, DateNoticeValue());
}

void CMainMapScreen::RequestSeasonCheck() {
    if (CMainmapView* view = ShownView()) {
        // Runs at once rather than through the queue; whether the season has changed is left to
        // the view.
        view->OnDayChanged();
    }
}

namespace {

// Null without a view and also for a view that has no panel, so the callers need just this one
// test.
CKeldMainDlg* ShownPanel() {
    CMainmapView* view = CMainMapScreen::ShownView();
    return view != nullptr ? view->GetMainDlg() : nullptr;
}

}  // namespace

// The execution display is the panel's report panel: open while the days
// of a turn are played.
void CMainMapScreen::SetExecutionDisplay(bool on, bool animate) {
    if (CKeldMainDlg* panel = ShownPanel()) {
        static_cast<void>(panel->SetReportPanelOpen(on ? 1 : 0, animate ? 1 : 0));
    }
}

// Armed is the panel's watch mode; leaving it drops both requests.
void CMainMapScreen::ArmInterrupt(bool armed) {
    if (CKeldMainDlg* panel = ShownPanel()) {
        panel->SetWatchMode(armed ? 1 : 0);
    }
}

// The player asked to stop watching: the end request, which also comes
// first of a take-over.
bool CMainMapScreen::IsInterruptRequested() {
    const CKeldMainDlg* panel = ShownPanel();
    // True for either request, so a caller that must tell a plain end from a take-over asks
    // IsTakeOverRequested as well. Outside watch mode the answer is false whatever the request
    // flags hold.
    return panel != nullptr && panel->IsWatchMode() != 0 &&
           (panel->IsWatchEndRequested() != 0 || panel->IsWatchTakeOverRequested() != 0);
}

bool CMainMapScreen::IsTakeOverRequested() {
    const CKeldMainDlg* panel = ShownPanel();
    // The narrower question: whenever this is true IsInterruptRequested is true too, but not the
    // other way round.
    return panel != nullptr && panel->IsWatchMode() != 0 && panel->IsWatchTakeOverRequested() != 0;
}

void CMainMapScreen::BlinkObjectOnSmallMap(CGameData* object) {
    CMainmapView* view = ShownView();
    // A record may have no square; then nothing blinks.
    const CSquareData* square = RecordSquare(object);
    if (view != nullptr && square != nullptr) {
        view->BlinkOnSmallMap(square->GetPoint(), kSmallMapBlinkCycles);
    }
}

void CMainMapScreen::ScrollMapToObject(CGameData* object, bool remember) {
    ScrollViewToObject(ShownView(), object, remember);
}

void CMainMapScreen::RefreshObjectOnMap(CGameData* record) {
    if (!IsValidData(record)) {
        return;
    }
    // The kind decides which cast is valid. Units go through RefreshUnitFigure so that its mission
    // test applies, and a garrison is refreshed as itself, not as its building. A valid record of
    // any other kind is left alone.
    if (record->IsUnitKind()) {
        RefreshUnitFigure(static_cast<CUnitData*>(record));
    } else if (record->IsChiikiBuildingKind()) {
        UpdateBuildingNow(static_cast<CChiikiBuildingData*>(record));
    }
}

void CMainMapScreen::RefreshUnitFigure(CUnitData* unit) {
    CMainmapView* view = ShownView();
    if (view != nullptr && unit != nullptr && !IsOnMission(unit)) {
        view->RefreshUnitNow(unit);
    }
}

int CMainMapScreen::RunSlideShow() {
    // The :: selects the free function; the member of the same name would otherwise hide it.
    return ::RunSlideShow(GetBannerA());
}

// Without the :: the member would match its own call and recurse without end.
void CMainMapScreen::PlaySeasonBgm(CForceData* force) {
    ::PlaySeasonBgm(force);
}

// --- Animation queue ---------------------------------------------------------------------

void CMainMapScreen::StartMainmapAnime() {
    // Queuing appends records; this call sets the view playing them. Queue a whole sequence first,
    // then start it.
    if (CMainmapView* view = ShownView()) {
        view->StartAnime();
    }
}

bool CMainMapScreen::IsMainmapAnimeDone() {
    CMainmapView* view = ShownView();
    // No view counts as done, so game logic that waits for the animation does not wait forever
    // when the map is not shown.
    return view == nullptr || view->IsAnimeIdle() != 0;
}

void CMainMapScreen::QueueAnimeNotify(int code, int value) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeNotify(code, value);
    }
}

void CMainMapScreen::QueueHideUnit(CUnitData* unit, CGameData* cause) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeHideUnit(unit, cause);
    }
}

void CMainMapScreen::QueueAnimeIdou(int x, int y, CUnitData* unit) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeIdou(CIntPoint(x, y), unit);
    }
}

void CMainMapScreen::QueueAnimeKousaku(CUnitData* unit, CChiikiBuildingData* building, bool begin) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeKousaku(StandIn(unit), building, begin ? 1 : 0);
    }
}

void CMainMapScreen::QueueAnimeBuilding(CChiikiBuildingData* building) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeBuilding(building);
    }
}

void CMainMapScreen::QueueAnimeBuildingUpdate(CChiikiBuildingData* building) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeBuildingUpdate(building);
    }
}

void CMainMapScreen::QueueAnimeUnit(CUnitData* unit) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeUnit(unit);
    }
}

void CMainMapScreen::QueueAnimeKougeki(CUnitData* striker, CUnitData* struck, int kind) {
    if (CMainmapView* view = ShownView()) {
        // Both sides are exchanged, so a strike against a garrison is shown at its building.
        view->GetAnimeQueue().QueueAnimeKougeki(StandIn(striker), StandIn(struck), kind);
    }
}

void CMainMapScreen::QueueAnimeHakai(CUnitData* unit, CMapObjectData* structure, bool distant) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeHakai(StandIn(unit), StandIn(structure), distant ? 1 : 0);
    }
}

void CMainMapScreen::QueueAnimeMapDamage(CGameData* side, CGameData* struck, int change) {
    if (CMainmapView* view = ShownView()) {
        // The change must stay the sixth argument; the zeros around it only fill the places of
        // values this caller does not supply.
        view->GetAnimeQueue().QueueAnimeMapDamage(StandIn(side), StandIn(struck), 0, 0, 0, change,
                                                  0, 0);
    }
}

void CMainMapScreen::QueueAnimeHeihouEffect(CUnitData* side, const std::vector<CUnitData*>& units,
                                            int taskIndex) {
    CMainmapView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    CKeldDataList targets;
    for (CUnitData* unit : units) {
        // Order is kept and this loop filters nothing: for a field unit and two garrisons of one
        // castle it adds the unit, then the castle twice.
        targets.AddTail(StandIn(unit));
    }
    view->GetAnimeQueue().QueueAnimeHeihouEffects(StandIn(side), targets, taskIndex);
}

void CMainMapScreen::QueueAnimeDynamicEffect(CUnitData* side, CUnitData* opponent, int taskIndex) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeDynamicEffect(StandIn(side), StandIn(opponent), taskIndex);
    }
}

void CMainMapScreen::QueueAnimeZoomIn(const TacticZoomIn& zoom) {
    CMainmapView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    // The scene counts its hits from the damage and shows the damage that
    // the opponent's soldiers could take; its flags are the reach, the
    // tactic not seen through, the critical blow and a sniped officer.
    ZoomInRequest request;
    // Both sides go in as given, unlike in the map effects: a garrison is not exchanged for its
    // building here.
    request.attacker = zoom.side;
    request.defender = zoom.opponent;
    request.battleKind = zoom.taskIndex;
    request.valueA = zoom.damage;
    request.valueB = zoom.shownDamage;
    request.flagA = zoom.withinReach;
    request.flagB = zoom.notCountered;
    request.flagC = zoom.critical;
    request.extra = zoom.sniped;
    view->GetAnimeQueue().QueueAnimeZoomIn(request);
}

void CMainMapScreen::QueueAnimeIkki(CUnitData* side, CUnitData* opponent,
                                    std::unique_ptr<IkkiParams> params) {
    if (CMainmapView* view = ShownView()) {
        // The parameters are moved out only when a view takes them. Without one they are destroyed
        // when this method returns, so the caller has given them up either way.
        view->GetAnimeQueue().QueueAnimeIkki(side, opponent, std::move(params));
    }
}

void CMainMapScreen::QueueUnitAnimation(CUnitData* unit, CUnitData* target, int number) {
    CMainmapView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    CKeldDataList targets;
    // The queue call takes a list, so the single target is wrapped in one, after being exchanged
    // for its building if it is a garrison.
    targets.AddTail(StandIn(target));
    view->GetAnimeQueue().QueueAnimeTacticEffects(StandIn(unit), targets, number);
}

void CMainMapScreen::QueueOrderDemo(CGameData* object, int code) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeMeireiDemo(object, code);
    }
}

// --- The message API's records -------------------------------------------------------------

void CMainMapScreen::QueueAnimeMessage(const AnimeMessage& message) {
    CMainmapView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    AnimeQueue& queue = view->GetAnimeQueue();
    // Zero is a valid picture kind, so only a negative one means an ordinary message. Kind 0
    // queues a still narration, which uses the first two values and leaves out both names; kind -1
    // queues a message with both names and all three values.
    if (message.pictureKind >= 0) {
        queue.QueueAnimeStillNarration(message.text, message.pictureKind, message.face,
                                       message.values[0], message.values[1]);
        return;
    }
    queue.QueueAnimeMessage(message.text, message.name, message.face, message.values[0],
                            message.values[1], message.values[2], message.secondName);
}

void CMainMapScreen::QueueAnimeLog(const std::string& text, int level, CGameData* subject,
                                   int flagNumber) {
    CMainmapView* view = ShownView();
    if (view != nullptr) {
        // The record gets the subject's square, looked up now, rather than the subject. A subject
        // that moves before the line plays does not change the square it refers to.
        view->GetAnimeQueue().QueueAnimeLogLine(text, level, RecordSquare(subject), flagNumber);
    }
}

void CMainMapScreen::QueueAnimeMission(const CKeldDataList& units) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeMission(units);
    }
}

void CMainMapScreen::QueueAnimeMapMessage(const std::string& text, CPersonData* speaker,
                                          CGameData* anchor, int a, int b, int c) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeMapMessage(text, speaker, anchor, a, b, c);
    }
}

void CMainMapScreen::QueueAnimeHideBuilding(CChiikiBuildingData* building) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeHideBuilding(building, nullptr);
    }
}

void CMainMapScreen::QueueAnimeUnitEncounter(CUnitData* first, CUnitData* second) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimeUnitEncounter(first, second);
    }
}

void CMainMapScreen::QueueAnimePoint(int, CSquareData* square, int) {
    if (CMainmapView* view = ShownView()) {
        view->GetAnimeQueue().QueueAnimePoint(square);
    }
}

void CMainMapScreen::QueueAnimeTacticEffect(CGameData* actor, CMapObjectData* member, int value) {
    CMainmapView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    CKeldDataList targets;
    targets.AddTail(StandIn(member));
    // Same route as QueueUnitAnimation, but the actor may be any game record and the target any
    // map object; StandIn changes only garrisons.
    view->GetAnimeQueue().QueueAnimeTacticEffects(StandIn(actor), targets, value);
}

// --- The message API's operations at once ----------------------------------------------------

void CMainMapScreen::ScrollToSquare(CSquareData* square, bool remember, int flag) {
    CMainmapView* view = ShownView();
    // The square is checked before GetPoint is called on it, and an invalid one leaves the view
    // where it is.
    if (view != nullptr && IsValidData(square)) {
        view->ScrollToSquare(square->GetPoint(), remember ? 1 : 0, flag);
    }
}

void CMainMapScreen::RefreshMainDlg() {
    if (CMainmapView* view = ShownView()) {
        view->RefreshMainDlg(0);
    }
}

void CMainMapScreen::MarkSquareOnPanel(CSquareData* square, int) {
    CMainmapView* view = ShownView();
    if (view != nullptr && IsValidData(square)) {
        view->BlinkOnSmallMap(square->GetPoint(), kSmallMapBlinkCycles);
    }
}

void CMainMapScreen::HideUnitNow(CUnitData* unit) {
    if (CMainmapView* view = ShownView()) {
        // Takes effect ahead of records still queued; to hide the unit in step with them, use
        // QueueHideUnit. Null means no second object is refreshed along with it.
        view->HideUnitNow(unit, nullptr);
    }
}

void CMainMapScreen::HideBuildingNow(CChiikiBuildingData* building) {
    if (CMainmapView* view = ShownView()) {
        view->HideBuildingNow(building, nullptr);
    }
}

void CMainMapScreen::UpdateBuildingNow(CChiikiBuildingData* building) {
    // RefreshObjectOnMap arrives here with a record already validated and known to be a building;
    // this method tests only for the view.
    if (CMainmapView* view = ShownView()) {
        view->RefreshBuildingNow(building);
    }
}
