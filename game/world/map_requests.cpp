/*
 * Forwards map requests from the world to one installed handler, held in a file-wide pointer.
 * While that pointer is null, requests are dropped silently.
 */
#include "game/world/map_requests.h"

#include "game/world/game_data.h"

namespace {
IMapRequests* g_mapRequests = nullptr;
}

// The handler is not owned: it must stay alive until another, or null, replaces it.
void InstallMapRequests(IMapRequests* handler) {
    g_mapRequests = handler;
}

IMapRequests* CurrentMapRequests() {
    return g_mapRequests;
}

void MapUpdateObject(CGameData* record) {
    if (g_mapRequests != nullptr && IsValidData(record)) {
        g_mapRequests->MapUpdateObject(record);
    }
}

void MapHideObject(CGameData* record) {
    if (g_mapRequests != nullptr && IsValidData(record)) {
        g_mapRequests->MapHideObject(record);
    }
}

void MapTacticEffect(CGameData* source, const std::vector<CMapObjectData*>& units, int effect) {
    if (g_mapRequests != nullptr && !units.empty()) {
        g_mapRequests->MapTacticEffect(source, units, effect);
    }
}
