// The engagement between a unit and the target of its order ends.
#include "game/world/forces/order_release.h"

#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Upper limit for the order amount a unit can hold after another unit's amount is added to it.
constexpr int kMaxOrderAmount = 65535;

// Another unit hostile to the target still aims at it from next to it.
bool IsStillAttacked(const CMapObjectData* target, TypedId id, const CUnitData* leaving) {
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        const CUnitData* other = GetUnitByMapIndex(i);
        // The leaving unit must be skipped, because its order still aims at the target while this
        // check runs and it would otherwise keep the mark alive by itself.
        if (other == leaving || !IsValidData(other) || !other->IsAimingAt(id) ||
            !other->IsHostileTo(target) || other->IsWithinSquaresOf(target, 1) == 0) {
            continue;
        }
        return true;
    }
    return false;
}

// Works from the order's second id and changes only the target; clearing the engaged mark is left
// to the callers, which differ in where that mark is kept.
void ReleaseTarget(CUnitData* unit) {
    const TypedId id = unit->GetOrderSecondId();
    CMapObjectData* target = GetMapObjectById(id);
    if (IsValidData(target) && !IsStillAttacked(target, id, unit)) {
        target->SetUnderAttack(0);
    }
}

// A unit in the field, or a garrison without a home building, gives false and so is still handled
// by CancelOrdersBetweenForces.
bool IsInsideUnusableBuilding(CUnitData* unit) {
    if (!unit->IsGarrison()) {
        return false;
    }
    const CChiikiBuildingData* home = unit->GetHome();
    return home != nullptr &&
           (home->IsObstacle() || home->IsVacant() || home->IsUnderConstruction());
}

// The unit of one realm aims at a record of the other's ruler.
bool CancelAimsAt(CUnitData* unit, const CForceData* other) {
    // The second id and the order target are tested separately, since either one alone may belong
    // to the other ruler. Losing only the second id returns false; true is kept for an attack that
    // was ended.
    if (other->IsRulerOf(GetDataById(unit->GetOrderSecondId()))) {
        // Must run before the second id is cleared, because the release finds the target through
        // that id; in the other order the target would keep its under-attack mark.
        ReleaseOrderTarget(unit);
        unit->SetOrderSecondId(kNoTypedId);
        unit->SetOrderValue(0);
    }
    if (unit->GetOrderType() != CUnitData::kCommandAttack ||
        !other->IsRulerOf(GetDataById(unit->GetOrderTargetId()))) {
        return false;
    }
    ReleaseOrderTarget(unit);
    unit->ReturnHome();
    return true;
}

}  // namespace

void ReleaseOrderTarget(CUnitData* unit) {
    if (unit == nullptr) {
        return;
    }
    // The target is handled first, then the unit's own mark. The second id is left in place, so a
    // caller that wants the aim gone has to clear it afterwards.
    ReleaseTarget(unit);
    unit->SetEngaged(0);
}

void CancelUnitOrder(CUnitData* unit) {
    if (unit == nullptr) {
        return;
    }
    ReleaseTarget(unit);
    CChiikiBuildingData* home = unit->GetHome();
    // For a garrison with a home only the building's mark is cleared and the unit's own is not
    // touched. A garrison without a home falls through to its own mark.
    if (unit->IsGarrison() && home != nullptr) {
        home->SetEngaged(0);
    } else {
        unit->SetEngaged(0);
    }
}

// Receivers are matched by the second id of this unit's order, so call this while the order still
// holds that id. An amount of 0 ends the call before the search.
void HandOverOrderAmount(CUnitData* unit) {
    if (unit == nullptr || unit->GetOrderAmount() == 0) {
        return;
    }
    const TypedId target = unit->GetOrderSecondId();
    CUnitData* sameForce = nullptr;
    CUnitData* sameRuler = nullptr;
    // The search stops at the first attacker of the same force. One that only shares the ruler is
    // remembered but does not stop it, since a later unit of the same force takes precedence.
    for (int i = 0; i < kUnitCount && sameForce == nullptr; ++i) {
        CUnitData* other = GetUnitData(i);
        if (other == unit || !IsValidData(other) ||
            other->GetOrderType() != CUnitData::kCommandAttack || !other->IsAimingAt(target)) {
            continue;
        }
        if (other->GetForce() == unit->GetForce()) {
            sameForce = other;
        } else if (sameRuler == nullptr && other->IsSameTopForce(unit)) {
            sameRuler = other;
        }
    }
    if (CUnitData* receiver = sameForce != nullptr ? sameForce : sameRuler) {
        // The sum is capped: a receiver with 60,000 that gets 10,000 ends at 65,535, not 70,000.
        receiver->SetOrderAmount(
            std::min(receiver->GetOrderAmount() + unit->GetOrderAmount(), kMaxOrderAmount));
    }
    // Cleared even when no receiver was found; the amount is then passed to nobody.
    unit->SetOrderAmount(0);
}

// Makes one pass over the map units and checks each against the opposite side, so both directions
// are covered. An invalid force on either side changes nothing and gives false.
bool CancelOrdersBetweenForces(CForceData* a, CForceData* b) {
    if (!IsValidData(a) || !IsValidData(b)) {
        return false;
    }
    bool attackCancelled = false;
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        CUnitData* unit = GetUnitByMapIndex(i);
        if (!IsValidData(unit) || (unit->GetFlags() & CUnitData::kFlagMission) != 0 ||
            IsInsideUnusableBuilding(unit)) {
            continue;
        }
        if (a->IsRulerOf(unit)) {
            // The call stands before the || on purpose: with attackCancelled first,
            // short-circuiting would skip the remaining units after the first cancelled attack.
            attackCancelled = CancelAimsAt(unit, b) || attackCancelled;
        } else if (b->IsRulerOf(unit)) {
            attackCancelled = CancelAimsAt(unit, a) || attackCancelled;
        }
    }
    return attackCancelled;
}

// Matches the order's target id, not its second id, and leaves units under other top forces alone
// even when they attack the same target.
void CancelAttackOrdersOn(const CGameData* record, TypedId id) {
    if (!IsValidData(record) || id == kNoTypedId) {
        return;
    }
    const CGameData* top = record->GetTopForce();
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        CUnitData* unit = GetUnitByMapIndex(i);
        if (IsValidData(unit) && unit->GetOrderType() == CUnitData::kCommandAttack &&
            unit->GetOrderTargetId() == id && unit->GetTopForce() == top) {
            unit->ReturnHome();
        }
    }
}

// Units of every force are affected, whatever their order type; the order itself stays and only
// its amount becomes 0.
void ClearOrderAmountsOn(const CChiikiBuildingData* building) {
    if (!IsValidData(building)) {
        return;
    }
    const TypedId id = building->GetTypedId();
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        CUnitData* unit = GetUnitByMapIndex(i);
        if (IsValidData(unit) && unit->GetOrderTargetId() == id) {
            unit->SetOrderAmount(0);
        }
    }
}
