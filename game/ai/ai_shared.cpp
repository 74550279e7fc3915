#include "game/ai/ai_shared.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/force_frontier.h"
#include "game/world/game_data_around.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"

namespace {
constexpr int kPatrolScale = 1000;
constexpr int kMoraleScale = 100;
constexpr int kHostileBandBelow = 3;
}  // namespace

bool AIRollPercent(int percent) {
    return kakuritsu(percent, RANDOM_GLOBAL, 1) != 0;
}

int AIPercentOf(int a, int b) {
    return b <= 0 ? 100 : a * 100 / b;
}

int AICityDevelopment(const CForceData* force) {
    if (!IsValidData(force)) {
        return AIPercentOf(0, 0);
    }
    CKeldDataList cities;
    force->CollectOwnCities(cities);
    int farmland = 0;
    int farmlandLimit = 0;
    int commerce = 0;
    int commerceLimit = 0;
    int patrol = 0;
    for (CGameData* record : cities) {
        const auto* city = static_cast<const CCityData*>(record);
        farmland += city->GetFarming();
        farmlandLimit += city->GetMaxFarming();
        commerce += city->GetCommerce();
        commerceLimit += city->GetMaxCommerce();
        patrol += city->GetPublicOrder();
    }
    return (AIPercentOf(farmland, farmlandLimit) + AIPercentOf(commerce, commerceLimit) +
            AIPercentOf(patrol, kPatrolScale)) /
           3;
}

int AIBuildingDevelopment(const CForceData* force) {
    int durability = 0;
    int maxDurability = 0;
    int morale = 0;
    if (IsValidData(force)) {
        CKeldDataList buildings;
        force->CollectOwnBuildingsAll(buildings);
        for (CGameData* record : buildings) {
            if (record->IsCityKind()) {
                continue;
            }
            const auto* building = static_cast<const CChiikiBuildingData*>(record);
            durability += building->GetDurability();
            maxDurability += building->GetMaxDurability();
            morale += building->GetMorale();
        }
    }
    return (AIPercentOf(durability, maxDurability) + AIPercentOf(morale, kMoraleScale)) / 2;
}

bool AIIsUsableBuilding(const CChiikiBuildingData* building) {
    return IsValidData(building) && !building->IsVacant() && !building->IsUnderConstruction() &&
           !building->IsObstacle();
}

bool AIIsFrontierBuilding(const CForceData* force, const CChiikiBuildingData* building) {
    if (!AIIsUsableBuilding(building)) {
        return false;
    }
    CForceFrontier frontier;
    return frontier.IsOnFrontier(force, building);
}

bool AIIsHostileTarget(const CForceData* force, const CForceData* other) {
    if (!IsValidData(force) || !IsValidData(other) || force->HasSameRuler(other) ||
        other->IsInfoHidden() != 0) {
        return false;
    }
    if (force->IsInCoalition()) {
        if (other->IsCoalitionTarget()) {
            return true;
        }
        if (other->IsInCoalition()) {
            return false;
        }
    }
    return !force->IsAlliedWith(other) && force->GetRelationBandWith(other) < kHostileBandBelow;
}

CGameData* AIOrderTargetOf(const CUnitData* unit) {
    if (!IsValidData(unit)) {
        return nullptr;
    }
    switch (unit->GetOrderTargetKind()) {
        case kKindUnit:
            return unit->GetOrderTargetUnit();
        case kKindBuilding:
        case kKindCity:
            return unit->GetOrderTargetBuilding();
        default:
            return nullptr;
    }
}

int AICorpsNeighbours(CKeldDataList& out, CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record);
    if (force == nullptr) {
        out.RemoveAll();
        return 0;
    }
    CCorpsAround around;
    return around.GetNeighbours(out, force->GetIndex(), false);
}

CForceData* AICoalitionTarget() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce() && force->IsCoalitionTarget()) {
            return force;
        }
    }
    return nullptr;
}
