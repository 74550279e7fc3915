/*
 * Gives the flow a map screen to call whether or not one is installed: the silent one draws
 * nothing and answers no, 0 or done. Two helpers build on it, one queueing a panel refresh notice,
 * the other narrowing map objects down to units with a military order before it queues their
 * hiding. Both look the screen up at the moment of the call, so a newly installed one receives the
 * next request.
 */
#include "game/flow/process/map_screen.h"

#include "game/flow/process/ikki_params.h"
#include "game/world/records/unit_data.h"

namespace {

class NullMapScreen : public IMapScreen {
public:
    void RefreshAll() override {}
    void ShowForceRanking(bool) override {}
    void RefreshMapAtTurnEnd() override {}
    void FlushMapMessageList() override {}
    void RequestSeasonCheck() override {}
    void SetExecutionDisplay(bool, bool) override {}
    void ArmInterrupt(bool) override {}
    bool IsInterruptRequested() override { return false; }
    bool IsTakeOverRequested() override { return false; }
    void BlinkObjectOnSmallMap(CGameData*) override {}
    void ScrollMapToObject(CGameData*, bool) override {}
    void RefreshObjectOnMap(CGameData*) override {}
    void RefreshUnitFigure(CUnitData*) override {}
    int RunSlideShow() override { return 0; }
    void PlaySeasonBgm(CForceData*) override {}
    void StartMainmapAnime() override {}
    // Done is the idle answer here: code that waits for the queue to finish would otherwise wait
    // forever, since nothing plays.
    bool IsMainmapAnimeDone() override { return true; }
    void QueueAnimeNotify(int, int) override {}
    void QueueHideUnit(CUnitData*, CGameData*) override {}
    void QueueAnimeIdou(int, int, CUnitData*) override {}
    void QueueAnimeKousaku(CUnitData*, CChiikiBuildingData*, bool) override {}
    void QueueAnimeBuilding(CChiikiBuildingData*) override {}
    void QueueAnimeBuildingUpdate(CChiikiBuildingData*) override {}

    void QueueAnimeUnit(CUnitData*) override {}
    void QueueAnimeKougeki(CUnitData*, CUnitData*, int) override {}
    void QueueAnimeHakai(CUnitData*, CMapObjectData*, bool) override {}
    void QueueAnimeMapDamage(CGameData*, CGameData*, int) override {}

    // --- Officers' tactics and duels ----------------------------------------
    void QueueAnimeHeihouEffect(CUnitData*, const std::vector<CUnitData*>&, int) override {}
    void QueueAnimeDynamicEffect(CUnitData*, CUnitData*, int) override {}
    void QueueAnimeZoomIn(const TacticZoomIn&) override {}
    // Without a map the scene is not shown: its parameters go.
    void QueueAnimeIkki(CUnitData*, CUnitData*, std::unique_ptr<IkkiParams>) override {}

    // --- Officer missions ------------------------------------------------------
    void QueueUnitAnimation(CUnitData*, CUnitData*, int) override {}
    void QueueOrderDemo(CGameData*, int) override {}
};

}  // namespace

template <>
IMapScreen& platform::Service<IMapScreen>::Null() {
    // One object serves every caller, which is possible because the silent screen keeps no state
    // between calls.
    static NullMapScreen screen;
    return screen;
}

IMapScreen& MapScreen() {
    return platform::Service<IMapScreen>::Get();
}

void QueueAnimePanelRefresh() {
    // Queued rather than carried out at once, so the panel changes only after the entries already
    // ahead of it in the queue.
    MapScreen().QueueAnimeNotify(kNoticePanelRefresh, 0);
}

void RequestHideUnit(CMapObjectData* object, CGameData* cause) {
    // A null object is accepted and ignored. The kind test has to come before the cast below,
    // which checks nothing at run time.
    if (object == nullptr || !object->IsUnitKind()) {
        return;
    }
    auto* unit = static_cast<CUnitData*>(object);
    if (unit->HasMilitaryOrder()) {
        MapScreen().QueueHideUnit(unit, cause);
    }
}
