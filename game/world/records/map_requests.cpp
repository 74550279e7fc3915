#include "game/world/records/map_requests.h"

#include "game/world/records/game_data.h"

namespace {

class NullMapRequests : public IMapRequests {
public:
    void MapUpdateObject(CGameData*) override {}
    void MapHideObject(CGameData*) override {}
    void MapTacticEffect(CGameData*, const std::vector<CMapObjectData*>&, int) override {}
    void MapUnitEncounter(CGameData*, CGameData*) override {}
    void PointMapAt(CGameData*) override {}
    void ScrollMapTo(CGameData*, int) override {}
    void RefreshMainPanel() override {}
};

IMapRequests& Requests() {
    return platform::Service<IMapRequests>::Get();
}

}  // namespace

template <>
IMapRequests& platform::Service<IMapRequests>::Null() {
    // Built on first use, so a request made during static initialisation also finds it.
    static NullMapRequests requests;
    return requests;
}

void MapUpdateObject(CGameData* record) {
    if (IsValidData(record)) {
        Requests().MapUpdateObject(record);
    }
}

void MapHideObject(CGameData* record) {
    if (IsValidData(record)) {
        Requests().MapHideObject(record);
    }
}

void MapTacticEffect(CGameData* source, const std::vector<CMapObjectData*>& units, int effect) {
    // The source is not tested here, so a handler must be ready for an invalid one.
    if (!units.empty()) {
        Requests().MapTacticEffect(source, units, effect);
    }
}

void MapUnitEncounter(CGameData* unit, CGameData* opponent) {
    if (IsValidData(unit) && IsValidData(opponent)) {
        Requests().MapUnitEncounter(unit, opponent);
    }
}

void PointMapAt(CGameData* square) {
    if (IsValidData(square)) {
        Requests().PointMapAt(square);
    }
}

void ScrollMapTo(CGameData* square, int flag) {
    if (IsValidData(square)) {
        Requests().ScrollMapTo(square, flag);
    }
}

void RefreshMainPanel() {
    Requests().RefreshMainPanel();
}
