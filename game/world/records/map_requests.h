#pragma once
// The map requests that records make of the application's message API: show
// a record's new state, hide it, or play a tactic effect on units. The map
// screen lives above the game logic and installs its handler here; until it
// does (or while no main map view exists) every request does nothing.

#include <vector>

#include "platform/service.h"

class CGameData;
class CMapObjectData;

class IMapRequests {
public:
    virtual ~IMapRequests() = default;
    // Only for a valid record: queue or perform the update of its display.
    virtual void MapUpdateObject(CGameData* record) = 0;
    // Only for a valid record: queue or perform its hiding.
    virtual void MapHideObject(CGameData* record) = 0;
    // One tactic-effect record from the source onto each unit of the list.
    virtual void MapTacticEffect(CGameData* source, const std::vector<CMapObjectData*>& units,
                                 int effect) = 0;
    // The encounter of a unit with the opponent it sighted.
    virtual void MapUnitEncounter(CGameData* unit, CGameData* opponent) = 0;
    // The main map marks the square / scrolls to it.
    virtual void PointMapAt(CGameData* square) = 0;
    virtual void ScrollMapTo(CGameData* square, int flag) = 0;
    // The main panel shows the player's realm afresh.
    virtual void RefreshMainPanel() = 0;
};

// With none installed every request does nothing.
template <>
IMapRequests& platform::Service<IMapRequests>::Null();

// These pass a request on for a valid record (a non-empty list).

void MapUpdateObject(CGameData* record);
// Only for a valid square.
void PointMapAt(CGameData* square);
void ScrollMapTo(CGameData* square, int flag);
void RefreshMainPanel();
void MapHideObject(CGameData* record);
void MapTacticEffect(CGameData* source, const std::vector<CMapObjectData*>& units, int effect);
void MapUnitEncounter(CGameData* unit, CGameData* opponent);
