#pragma once
// The engagement between a unit and the target of its order ends when the
// order is given up or when two realms make peace.

#include "game/world/records/game_data.h"

class CChiikiBuildingData;
class CForceData;
class CUnitData;

// The target of the unit's order (its second id) loses its under-attack
// mark unless another unit hostile to it, whose order aims at it, still
// stands within one square of it; the unit's engaged mark is cleared. The
// order itself stays.
void ReleaseOrderTarget(CUnitData* unit);
// The same; a garrison's engaged mark is cleared through its building.
void CancelUnitOrder(CUnitData* unit);
// A unit's order amount passes to another unit attacking the same target:
// the first of the same force, else the first of the same ruler (up to
// 65,535); the unit's own amount becomes 0.
void HandOverOrderAmount(CUnitData* unit);
// The map units of either realm stop aiming at the other's records (units
// on a mission and those inside an obstacle, vacant or unfinished building
// are left as they are): the aim is dropped and an attack on the other
// side ends with the unit turning home. True when an attack was cancelled.
bool CancelOrdersBetweenForces(CForceData* a, CForceData* b);
// Every unit of the record's top force whose attack order aims at the id
// turns home.
void CancelAttackOrdersOn(const CGameData* record, TypedId id);
// Every unit whose order targets the building carries no amount for it any
// more.
void ClearOrderAmountsOn(const CChiikiBuildingData* building);
