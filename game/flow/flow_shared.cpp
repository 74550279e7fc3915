/*
 * Small lookups shared by the flow's processes. Most test their record first and fall back to
 * false, 0 or null, so callers can pass on a missing force or person unchecked; BestIntelligence
 * is the exception and needs a real unit.
 */
#include "game/flow/flow_shared.h"

#include <utility>

#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/map_object_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_messages.h"

bool IsPlayerControlledForce(const CGameData* record) {
    return IsValidData(record) && record->IsPlayerControlled() != 0;
}

bool IsPlayerRealm(const CGameData* record) {
    return IsValidData(record) && record->IsPlayerForce() != 0;
}

bool IsPlace(const CMapObjectData* object) {
    return object != nullptr && object->IsChiikiBuildingKind();
}

int ColourOf(const CForceData* force) {
    return IsValidData(force) ? force->GetColour() : 0;
}

int BestIntelligence(const CUnitData* unit) {
    int value = 0;
    // The 2 is the ability index kIntelligence; value keeps its 0 if no officer sets it.
    unit->GetBestOfficerA(&value, 2, 1);
    return value;
}

CChiikiBuildingData* HomeOfFirst(const CKeldDataList& officers) {
    const auto* first = DowncastIfValid<CPersonData>(officers.GetHead());
    // An empty list, an invalid person and a home of another kind all end in null.
    return first != nullptr ? DowncastIfValid<CChiikiBuildingData>(first->GetLocationHome())
                            : nullptr;
}

void Say(std::uint32_t id, std::vector<const CGameData*> records, CPersonData* speaker) {
    if (IsValidData(speaker)) {
        WorldMessages().ShowPersonMessage({id, std::move(records)}, speaker, kMessagePosition, 0,
                                          1);
    }
}

CUnitList SelectUnits(ListPredicate predicate) {
    CUnitList units;
    units.SelectFromTable(predicate, false);
    return units;
}
