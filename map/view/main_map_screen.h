#pragma once
// CMainMapScreen: the game flow's map screen (IMapScreen) over the strategic
// map. It is installed for its life in place of the silent one; the
// application keeps one while the main frame's first pane is a
// CMainmapView. Each operation acts on the first pane of the active game
// document when that is the strategic map, as the map-animation requests
// act on a process's view, and does nothing otherwise.
//
// A garrison given as the actor or the target of a record stands for its
// building, which is what the map shows of it.
//
// The panel's operations reach the view's main screen panel: the execution
// display is its report panel, the interrupt is its watch mode (requested
// once the player asked to end watching), and the small map's blink and
// mark, the force ranking and the refresh are its own. Without a panel they
// do nothing, and no interrupt is ever requested.

#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/map_screen.h"
#include "platform/service.h"

class CMainmapView;

class CMainMapScreen : public IMapScreen {
public:
    CMainMapScreen();
    CMainMapScreen(const CMainMapScreen&) = delete;
    CMainMapScreen& operator=(const CMainMapScreen&) = delete;

    // The strategic map the operations act on, or null.
    static CMainmapView* ShownView();

    // --- Main view and panel ---------------------------------------------
    void RefreshAll() override;
    void ShowForceRanking(bool show) override;
    // A snapshot of every unit and building queued, then played.
    void RefreshMapAtTurnEnd() override;
    // The date notice (1) queued: the panel's date and day gauge follow the
    // days as they are played.
    void FlushMapMessageList() override;
    // The view's day step (CMainmapView::OnDayChanged).
    void RequestSeasonCheck() override;
    void SetExecutionDisplay(bool on, bool animate) override;
    void ArmInterrupt(bool armed) override;
    bool IsInterruptRequested() override;
    bool IsTakeOverRequested() override;
    void BlinkObjectOnSmallMap(CGameData* object) override;
    void ScrollMapToObject(CGameData* object, bool remember) override;
    // A building's or unit's display now (a unit on a mission is not on the
    // map).
    void RefreshObjectOnMap(CGameData* record) override;
    void RefreshUnitFigure(CUnitData* unit) override;
    // The force turn's banner.
    int RunSlideShow() override;
    void PlaySeasonBgm(CForceData* force) override;

    // --- Animation queue ---------------------------------------------------
    void StartMainmapAnime() override;
    bool IsMainmapAnimeDone() override;
    void QueueAnimeNotify(int code, int value) override;
    void QueueHideUnit(CUnitData* unit, CGameData* cause) override;
    void QueueAnimeIdou(int x, int y, CUnitData* unit) override;
    void QueueAnimeKousaku(CUnitData* unit, CChiikiBuildingData* building, bool begin) override;
    void QueueAnimeBuilding(CChiikiBuildingData* building) override;
    void QueueAnimeBuildingUpdate(CChiikiBuildingData* building) override;
    void QueueAnimeUnit(CUnitData* unit) override;
    // A garrison striking or struck stands for its building; a structure's
    // shot (kind 2) is the building's rock attack.
    void QueueAnimeKougeki(CUnitData* striker, CUnitData* struck, int kind) override;
    void QueueAnimeHakai(CUnitData* unit, CMapObjectData* structure, bool distant) override;
    // The change shows over the struck object only.
    void QueueAnimeMapDamage(CGameData* side, CGameData* struck, int change) override;
    void QueueAnimeHeihouEffect(CUnitData* side, const std::vector<CUnitData*>& units,
                                int taskIndex) override;
    void QueueAnimeDynamicEffect(CUnitData* side, CUnitData* opponent, int taskIndex) override;
    void QueueAnimeZoomIn(const TacticZoomIn& zoom) override;
    void QueueAnimeIkki(CUnitData* side, CUnitData* opponent,
                        std::unique_ptr<IkkiParams> params) override;
    // The tactic effect of that kind on the target unit.
    void QueueUnitAnimation(CUnitData* unit, CUnitData* target, int number) override;
    void QueueOrderDemo(CGameData* object, int code) override;

    // --- The message API's records ---------------------------------------------
    void QueueAnimeMessage(const AnimeMessage& message) override;
    void QueueAnimeLog(const std::string& text, int level, CGameData* subject,
                       int flagNumber) override;
    void QueueAnimeMission(const CKeldDataList& units) override;
    void QueueAnimeMapMessage(const std::string& text, CPersonData* speaker, CGameData* anchor,
                              int a, int b, int c) override;
    void QueueAnimeHideBuilding(CChiikiBuildingData* building) override;
    void QueueAnimeUnitEncounter(CUnitData* first, CUnitData* second) override;
    // The queue's point marker is of one kind and value.
    void QueueAnimePoint(int kind, CSquareData* square, int value) override;
    void QueueAnimeTacticEffect(CGameData* actor, CMapObjectData* member, int value) override;

    // --- The message API's operations at once ----------------------------------
    void ScrollToSquare(CSquareData* square, bool remember, int flag) override;
    void RefreshMainDlg() override;
    void MarkSquareOnPanel(CSquareData* square, int value) override;
    void HideUnitNow(CUnitData* unit) override;
    void HideBuildingNow(CChiikiBuildingData* building) override;
    void UpdateBuildingNow(CChiikiBuildingData* building) override;

private:
    platform::ScopedService<IMapScreen> use_{*this};
};
