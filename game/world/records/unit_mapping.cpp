#include "game/world/records/unit_mapping.h"

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/square_mapping.h"
#include "game/world/records/world_tables.h"

CUnitMapping::CUnitMapping(int count, CGameData* source, CGameData* target, int limit)
    : CUnitMapping(count, source, target, limit, SourceForce(source)) {}

CUnitMapping::CUnitMapping(int count, CGameData* source, CGameData* target, int limit,
                           CForceData* force)
    : CGameDataMapping(count, source, target, limit), force_(force) {}

CForceData* CUnitMapping::SourceForce(const CGameData* source) {
    if (!IsValidData(source)) {
        return nullptr;
    }
    return dynamic_cast<CForceData*>(source->GetTopForce());
}

bool CUnitMapping::IsPassableBuilding(const CChiikiBuildingData* building) const {
    if (!IsValidData(building) || building->IsVacant() || building->IsUnderConstruction()) {
        return true;
    }
    if (building->IsObstacle()) {
        return false;
    }
    if (force_ == nullptr) {
        return true;
    }
    // Only an owned building is let through: a standing building that
    // nobody holds (an independent city) stands in the way like a hostile
    // one, though no force is hostile to an absent owner.
    return !building->IsUnowned() && !force_->IsHostileTo(building->GetTopForce());
}

CGameData* CUnitMapping::ObjectOfKey(int key) const {
    return GetSquareData(key);
}

int CUnitMapping::KeyOfObject(const CGameData* object) const {
    const CSquareData* square = SquareOfRecord(object);
    return square != nullptr ? square->GetIndex() : -1;
}
