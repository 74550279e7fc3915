/*
 * Gives new orders to units of a hidden realm whose attack has lost its point. Start gathers the
 * actor's deployed units and whatever hostile there is on the map; MakeProcess then takes units
 * off the head until Retarget answers with a process. The hostile list only decides whether the
 * plan runs at all, since Retarget picks its aim from the policy targets. A unit is looked at once
 * per Start, whatever the outcome.
 */
#include "game/ai/butai_plan.h"

#include "game/ai/sortie_values.h"
#include "game/flow/execution/unit_order_process.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kUnitPlanType = 57;
constexpr int kWeakTarget = 10000;
constexpr int kCloseDays = 10;

// The flag is read from the top force, so a unit's direct force may stand below the realm that is
// hidden.
bool IsHiddenRealm(const CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record->GetTopForce());
    return force != nullptr && force->IsInfoHidden() != 0;
}

}  // namespace

CAIButaiPlan::CAIButaiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kUnitPlanType, actor) {}

bool CAIButaiPlan::HasMore() {
    return GetBudget() > 0 && !units_.IsEmpty() && !targets_.IsEmpty();
}

int CAIButaiPlan::Start() {
    const CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr) {
        return 0;
    }
    units_.RemoveAll();
    targets_.RemoveAll();
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit)) {
            continue;
        }
        const uint32_t flags = unit->GetFlags();
        // Own units are matched by their direct force, hostile ones by their top force. A unit of
        // another force under the actor therefore lands in neither list.
        if ((flags & CUnitData::kFlagDeployed) != 0 && unit->GetForce() == actor &&
            unit->GetState() == kUnitNormal) {
            units_.AddTail(unit);
        }
        if (unit->GetTopForce() != actor &&
            (flags & (CUnitData::kFlagGarrison | CUnitData::kFlagMission)) == 0) {
            targets_.AddTail(unit);
        }
    }
    // Without a unit to command the building scan would be wasted.
    if (units_.IsEmpty()) {
        return 0;
    }
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (building != nullptr && !building->IsOfForceRuler(actor) && !building->IsVacant() &&
            !building->IsUnderConstruction()) {
            targets_.AddTail(building);
        }
    }
    return targets_.IsEmpty() ? 0 : 1;
}

CProcess* CAIButaiPlan::MakeProcess() {
    // Units that need no new order are dropped here within one call, so they cost no budget of
    // their own.
    while (!units_.IsEmpty()) {
        auto* unit = static_cast<CUnitData*>(units_.RemoveHead());
        if (CProcess* process = Retarget(unit)) {
            return process;
        }
    }
    return nullptr;
}

CProcess* CAIButaiPlan::Retarget(CUnitData* unit) {
    // Only an attack order already in contact is reconsidered; a unit still on its way keeps its
    // order.
    if (!IsValidData(unit) || unit->GetOrderType() != CUnitData::kCommandAttack ||
        !IsHiddenRealm(unit->GetForce()) || unit->IsEngaged() == 0) {
        return nullptr;
    }
    CKougekiOrder order;
    unit->GetCurrentOrder(order, false);
    const CChiikiBuildingData* record = order.GetTargetRecord();
    // A vanished target counts as weak, and so does one with exactly 10,000 soldiers; at 10,001
    // the unit is left alone. An attack aimed at a valid unit is never changed.
    const bool weak = !IsValidData(record) || record->GetSoldiers() <= kWeakTarget;
    if (!weak || IsValidData(order.GetTargetUnit())) {
        return nullptr;
    }
    const uint32_t flags = unit->GetFlags();
    // The four switches are read from the unit and handed to the new process, so a change of
    // target keeps its behaviour.
    const int engage = (flags & CUnitData::kFlagEngageEnemies) != 0 ? 1 : 0;
    const int retreat = (flags & CUnitData::kFlagRetreatAllowed) != 0 ? 1 : 0;
    const int pursue = (flags & CUnitData::kFlagPursuitAllowed) != 0 ? 1 : 0;
    const int answer = (flags & CUnitData::kFlagAttackWhenAttacked) != 0 ? 1 : 0;

    // The weakest policy target within ten days' march.
    CChiikiBuildingList policy;
    CollectPolicyTargets(policy, nullptr);
    CChiikiBuildingList close;
    for (CGameData* candidate : policy) {
        const int days = unit->MarchDaysTo(static_cast<CMapObjectData*>(candidate));
        // A negative day count is refused as well, so 0 to 10 days pass.
        if (days >= 0 && days <= kCloseDays) {
            close.AddTail(candidate);
        }
    }
    close.SortByKey(AIKeySoldiers, kSortAscending);
    if (auto* target = DowncastIfValid<CChiikiBuildingData>(close.GetHead())) {
        // A building is attacked through its garrison, as the player's
        // attack entry does.
        return new CAttackProcess(this, unit, &target->Garrison(), engage, retreat, pursue, answer);
    }
    // With no policy target close enough, the unit is sent to the building where it stands;
    // outside any building it keeps its present order.
    CChiikiBuildingData* here = unit->GetCurrentBuilding();
    if (here == nullptr) {
        return nullptr;
    }
    return new CShingunProcess(this, unit, here, engage, retreat, pursue, answer);
}
