// What a unit does when a record it aims at has changed, or when its side
// or home has: it drops an aim that no longer holds, marches into a place
// that became its own, seeks the nearest hostile target or turns home.

#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/order_release.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// Both ends count: EndOrderOnChange treats types 40 to 50 inclusive as field work.
constexpr int kFirstConstructionOrder = 40;
constexpr int kLastConstructionOrder = 50;
constexpr int kSearchRange = 10;
// ReactToChange clears these together. SeekNewTarget reads kFlagAttackWhenAttacked, so while that
// flag is off it takes its more cautious branch.
constexpr uint32_t kChangeSettings =
    CUnitData::kFlagEngageEnemies | CUnitData::kFlagRetreatAllowed |
    CUnitData::kFlagPursuitAllowed | CUnitData::kFlagAttackWhenAttacked;

// Leaders' personalities.
constexpr int kReckless = 0;
// The values serve as a scale: SeekNewTarget groups everything above kCalm, and ReactToChange
// multiplies the number by 5 to raise what it asks for.
constexpr int kBold = 1;
constexpr int kCalm = 2;

// The texts of one outcome: the log line with the map text, the
// narration (none for id 0) and the line of the message list.
struct OutcomeTexts {
    WorldMessage pair;
    WorldMessage narration;
    WorldMessage list;
};

// Tell passes null for the other side when no target was found, so the validity test has to come
// before the call through the record.
bool IsPlayers(const CGameData* record) {
    return IsValidData(record) && record->IsPlayerControlled() != 0;
}

// Told only when the unit or the other side is a player's.
void Tell(CUnitData* unit, const CGameData* other, const OutcomeTexts& texts) {
    if (!IsPlayers(unit) && !IsPlayers(other)) {
        return;
    }
    WorldMessages().QueueMapPairMessage(texts.pair, unit->GetLeader(), unit, unit->GetForceByte(),
                                        0);
    if (texts.narration.id != 0) {
        WorldMessages().ShowNarrationOrQueue(texts.narration, texts.list, kNewsEntry,
                                             unit->GetSquare(), unit->GetTopForce(),
                                             kMessagePosition, kDefaultStyle);
    } else {
        WorldMessages().QueueMapMessageInListMode(texts.list, kNewsEntry, unit->GetSquare(), unit);
    }
}

// The nearest hostile deployed unit or hostile standing place within reach
// of the unit, neither of the excluded top force: each by its route code
// to the unit's square, the place only when strictly nearer. Null for none.
CMapObjectData* NearestHostileTarget(CUnitData* unit, const CForceData* excluded) {
    CSquareData* square = unit->GetSquare();
    CMapObjectData* best = nullptr;
    int bestCode = 0;
    CKeldDataList units;
    unit->HostileUnitsAround(units, kSearchRange, excluded);
    for (CGameData* record : units) {
        auto* candidate = static_cast<CUnitData*>(record);
        const int code = candidate->RouteCodeTo(square);
        // The first candidate is taken whatever its code, since the starting 0 in bestCode is no
        // real result. Equal codes keep the earlier record of the list.
        if (best == nullptr || code < bestCode) {
            best = candidate;
            bestCode = code;
        }
    }
    CMapObjectData* nearestUnit = best;
    CChiikiBuildingData* nearestPlace = nullptr;
    int placeCode = 0;
    CKeldDataList places;
    unit->HostileBuildingsAround(places, kSearchRange, excluded);
    for (CGameData* record : places) {
        auto* candidate = static_cast<CChiikiBuildingData*>(record);
        const int code = candidate->RouteCodeTo(square);
        if (nearestPlace == nullptr || code < placeCode) {
            nearestPlace = candidate;
            placeCode = code;
        }
    }
    // A tie goes to the unit: against unit code 4, a place with code 4 loses and one with code 3
    // wins. With no unit found bestCode is still 0, so the null test must come first.
    if (nearestPlace != nullptr && (nearestUnit == nullptr || placeCode < bestCode)) {
        return nearestPlace;
    }
    return nearestUnit;
}

// Another unit of the same ruler already attacks the building.
bool RulerAlreadyAttacks(const CUnitData* unit, const CGameData* building) {
    const TypedId id = building->GetTypedId();
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* other = GetUnitData(i);
        // The unit itself is left out because its own order may already name this building. Both
        // forces are tested before GetRuler is called through them.
        if (other != unit && IsValidData(other) &&
            other->GetOrderType() == CUnitData::kCommandAttack && other->GetOrderTargetId() == id &&
            IsValidData(other->GetForce()) && IsValidData(unit->GetForce()) &&
            other->GetForce()->GetRuler() == unit->GetForce()->GetRuler()) {
            return true;
        }
    }
    return false;
}

// The unit now attacks the target, marking it announced only while no
// other unit of its ruler attacks the same place.
void AimAttackAt(CUnitData* unit, CMapObjectData* target) {
    // For a place that no other unit of the ruler attacks, the announced flag is cleared; for a
    // unit, or a place already under such an attack, it stays as it was.
    if (target->GetKind() != kKindUnit && !RulerAlreadyAttacks(unit, target)) {
        unit->SetFlags(CUnitData::kFlagAttackAnnounced, false);
    }
    unit->SetOrderType(CUnitData::kCommandAttack, true);
    unit->SetOrderTargetId(target->GetTypedId());
    unit->SetFlags(CUnitData::kFlagOrderChanged, true);
}

CPersonData* LeaderOf(const CMapObjectData* object) {
    return object->GetKind() == kKindUnit ? static_cast<const CUnitData*>(object)->GetLeader()
                                          : nullptr;
}

}  // namespace

// Works from the second target to the first: marches and the like end, and an attack becomes a
// march, is kept or is replaced. What has not returned by the end, other order types included,
// goes to SeekNewTarget. id names the changed record, reset gives up the attack even if it is
// still feasible, and object is the force left out of the new search.
void CUnitData::ResolveOrderTarget(TypedId id, bool reset, const CForceData* object) {
    RecoverState();
    // Set when the second target is the changed record, so that the march branch below returns
    // without running EndOrderOnChange.
    bool justChanged = false;
    const TypedId second = GetOrderSecondId();
    if (second != kNoTypedId && second == id) {
        order_.SetAmount(0);
        justChanged = true;
        if (reset) {
            CancelUnitOrder(this);
            order_.SetSecondId(kNoTypedId);
            targetSquare_ = -1;
            // From here reset holds only if the changed record is also the first target. The
            // comparison uses the local copy, as the stored second id has just been cleared.
            reset = second == GetOrderTargetId();
        }
        // With a force given the work ends here; without one the first target is still examined.
        if (object != nullptr) {
            return;
        }
    }
    DropStaleSecondTarget();

    CPersonData* leader = GetLeader();
    // Read after DropStaleSecondTarget, since that call may have cancelled the order.
    const int type = GetOrderType();
    if (type >= kCommandMarch && type <= kCommandRetreat) {
        if (!justChanged) {
            EndOrderOnChange(type, leader);
        }
        return;
    }
    if (type == kCommandAttack) {
        CKougekiOrder attack;
        attack.CopyFrom(order_);
        if (reset || attack.IsFeasibleFor(this) == 0) {
            CChiikiBuildingData* building = attack.GetTargetRecord();
            // A standing place that now belongs to the unit's own force is entered instead of
            // attacked. Anything else here, no building included, falls through to SeekNewTarget.
            if (building != nullptr && !building->IsVacant() && !building->IsUnderConstruction() &&
                !building->IsObstacle() && IsSameForce(building)) {
                CancelUnitOrder(this);
                CShingunOrder march(building);
                march.SetType(kCommandMarch);
                SetCurrentOrder(march);
                orderDays_ = 0;
                Tell(this, building,
                     {WorldMessage(10056, {leader, building}), WorldMessage(7041, {building}),
                      WorldMessage(9808, {leader, building})});
                return;
            }
        } else {
            CUnitData* target = attack.GetTargetUnit();
            // With a force given, only a garrison under another top force can keep the attack; a
            // field unit, or a garrison of that same top force, leads on to SeekNewTarget.
            const bool otherSideGarrison =
                target->IsGarrison() &&
                (object == nullptr || target->GetTopForce() != object->GetTopForce());
            if (object == nullptr || otherSideGarrison) {
                // A garrison without a valid top force stays a target without any test of
                // hostility.
                if ((target->IsGarrison() && !IsValidData(target->GetTopForce())) ||
                    IsHostileTo(target)) {
                    return;
                }
            }
        }
    }
    SeekNewTarget(object, leader);
}

// A second target that is gone, no longer hostile or names nothing is
// dropped.
void CUnitData::DropStaleSecondTarget() {
    const TypedId second = GetOrderSecondId();
    if (second == kNoTypedId) {
        return;
    }
    // Starts as true so that an id naming neither a building nor a unit is dropped too.
    bool stale = true;
    if (CChiikiBuildingData* building = GetChiikiBuildingById(second)) {
        // Obstacles and unowned places stay valid without hostility, while an owned place must be
        // hostile. Vacant or unfinished ones are stale whoever holds them.
        stale = building->IsVacant() || building->IsUnderConstruction() ||
                (!building->IsObstacle() && !building->IsUnowned() && !IsHostilePlace(building));
    } else if (TypedIdKind(second) == kKindUnit) {
        CUnitData* unit = GetUnitById(second);
        stale = !IsValidData(unit) || !IsHostileTo(unit);
    }
    if (stale) {
        CancelUnitOrder(this);
        order_.SetSecondId(kNoTypedId);
        targetSquare_ = -1;
    }
}

// A march, field work, transport or retreat whose target changed ends:
// the player hears why, and the unit turns home.
void CUnitData::EndOrderOnChange(int type, CPersonData* leader) {
    // The texts are told before the order is cancelled, because they name its target. If no target
    // is found the order still ends, only without news.
    if (type == kCommandMarch) {
        if (CChiikiBuildingData* building = GetOrderTargetBuilding()) {
            Tell(this, building,
                 {WorldMessage(10020, {leader, building, home_}),
                  WorldMessage(7004, {leader, building}), WorldMessage(9799, {leader})});
        }
    } else if (type >= kFirstConstructionOrder && type <= kLastConstructionOrder) {
        CChiikiBuildingData* site = GetConstructionSite();
        if (site != nullptr && site->IsUnderConstruction()) {
            Tell(this, site,
                 {WorldMessage(10029, {leader, site, home_}), WorldMessage(7009, {leader, site}),
                  WorldMessage(9800, {leader})});
        }
    } else if (type == kCommandTransport) {
        if (CChiikiBuildingData* building = GetOrderTargetBuilding()) {
            Tell(this, building,
                 {WorldMessage(10038, {leader, building, home_}), WorldMessage(0),
                  WorldMessage(9805, {leader})});
        }
    } else if (CChiikiBuildingData* building = GetOrderTargetBuilding()) {
        // When the target was the home itself, another home is sought first. building keeps the
        // old place while home_ moves on, so the texts can name both; if no other place is found,
        // home_ stays.
        if (building == home_ && IsValidData(force_)) {
            if (CChiikiBuildingData* other = force_->NearestOwnPlace(this, &home_->Garrison())) {
                home_ = other;
            }
        }
        Tell(this, building,
             {WorldMessage(10047, {leader, building, home_}),
              WorldMessage(7014, {leader, building, home_}), WorldMessage(9801, {leader})});
    }
    CancelUnitOrder(this);
    ReturnHome();
}

// The nearest hostile target within reach is attacked or the unit turns
// home, by its setting, its leader's personality and the strength ratio.
void CUnitData::SeekNewTarget(const CForceData* object, CPersonData* leader) {
    CMapObjectData* candidate = NearestHostileTarget(this, object);
    // 0 means no target, 1 and 4 attack, 2 and 3 go home; 1 and 2 arise with
    // kFlagAttackWhenAttacked set, 3 and 4 without it.
    int outcome = 0;
    if (candidate != nullptr) {
        // Own strength as a percentage of the target's: 300 against 200 gives 150. The floor of 1
        // keeps a target of strength 0 from causing a division by zero.
        const int r = muldiv(GetTotalStrength(1), 100, max(1, candidate->GetTotalStrength(1)));
        // A unit without a leader decides as a calm one would.
        const int p = IsValidData(leader) ? leader->GetPersonality() : kCalm;
        if ((flags_ & kFlagAttackWhenAttacked) != 0) {
            // Reckless and bold leaders attack at any ratio, a calm one from 76 (76 + 25 = 101),
            // those above calm from 101.
            const bool attack = p == kReckless || p == kBold || (p == kCalm && r + 25 > 100) ||
                                (p > kCalm && r > 100);
            outcome = attack ? 1 : 2;
        } else {
            // Stricter without the setting: reckless needs 100, bold 125 (125 - 25 = 100), and
            // calm or higher does not attack. At 110 a reckless leader attacks and a bold one goes
            // home.
            const bool attack = (p == kReckless && r > 99) || (p == kBold && r - 25 > 99);
            outcome = attack ? 4 : 3;
        }
    }
    if (outcome == 1 || outcome == 4) {
        const bool first = outcome == 1;
        if (candidate->GetKind() == kKindUnit) {
            CPersonData* other = LeaderOf(candidate);
            Tell(this, candidate,
                 {WorldMessage(first ? 9978 : 10010, {leader, other}),
                  WorldMessage(first ? 6560 : 6587, {leader, other}),
                  WorldMessage(first ? 9763 : 9771, {leader})});
        } else {
            Tell(this, candidate,
                 {WorldMessage(first ? 9987 : 10015, {leader, candidate}),
                  WorldMessage(first ? 6886 : 6895, {leader, candidate}),
                  WorldMessage(first ? 9764 : 9772, {leader})});
        }
        // Cancelling comes before aiming, as the reverse order would undo the new attack.
        CancelUnitOrder(this);
        AimAttackAt(this, candidate);
        orderDays_ = 0;
        targetSquare_ = -1;
        return;
    }
    if (outcome == 2) {
        CPersonData* other = LeaderOf(candidate);
        Tell(this, candidate,
             {WorldMessage(9996, {leader, other}), WorldMessage(6569, {leader, other}),
              WorldMessage(9769, {leader})});
    } else if (outcome == 3) {
        Tell(this, candidate,
             {WorldMessage(10001, {leader, home_}), WorldMessage(6578, {leader, home_}),
              WorldMessage(9770, {leader})});
    } else {
        Tell(this, nullptr,
             {WorldMessage(9969, {leader}), WorldMessage(6551, {leader}),
              WorldMessage(9768, {leader})});
    }
    CancelUnitOrder(this);
    ReturnHome();
}

// Works in two stages: the home may choose a target, then a unit with a military order attacks or
// turns home. force is left out of the search and stands as the other side when the return is
// told.
void CUnitData::ReactToChange(const CForceData* force) {
    // No return follows, so a garrison that has a military order goes on to the second stage as
    // well.
    if (IsGarrison() || ((flags_ & kFlagMission) == 0 && !HasMilitaryOrder())) {
        if (IsValidData(home_)) {
            home_->ChooseTargetUnit(force);
        }
    }
    if (!HasMilitaryOrder()) {
        return;
    }
    RecoverState();
    if (IsValidData(GetTopForce()) && GetTopForce()->IsInfoHidden() != 0) {
        ReturnHome();
        return;
    }
    CPersonData* leader = GetLeader();
    CMapObjectData* target = nullptr;
    // Preset for construction and transport units, which skip the search and go home with the text
    // of outcome 3; 0 stands for no target found.
    int outcome = 3;
    if ((flags_ & (kFlagConstruction | kFlagTransport)) == 0) {
        target = NearestHostileTarget(this, force);
        outcome = 0;
        if (target != nullptr) {
            const int r = muldiv(GetTotalStrength(1), 100, max(1, target->GetTotalStrength(1)));
            const int p = IsValidData(leader) ? leader->GetPersonality() : kCalm;
            // Each step of personality asks for 5 more morale and 5 more points of ratio. Reckless
            // (0) needs morale above 30 and r of at least 96; calm (2) needs morale above 40 and r
            // of at least 106.
            outcome = 5 * p + 30 < morale_ && r - 5 * p + 5 > 100 ? 1 : 3;
        }
    }
    SetFlags(kChangeSettings, false);
    if (outcome == 1) {
        if (target->GetKind() == kKindUnit) {
            CPersonData* other = LeaderOf(target);
            Tell(this, target,
                 {WorldMessage(11028, {leader, other}), WorldMessage(0),
                  WorldMessage(9810, {leader, other})});
        } else {
            Tell(this, target,
                 {WorldMessage(11037, {leader, target}), WorldMessage(0),
                  WorldMessage(9811, {leader, target})});
        }
        AimAttackAt(this, target);
        return;
    }
    CForceData* top = GetTopForce();
    if (outcome == 3) {
        Tell(this, force,
             {WorldMessage(11019, {leader, top, home_}), WorldMessage(7318, {leader, top, home_}),
              WorldMessage(9809, {leader})});
    } else {
        Tell(this, force,
             {WorldMessage(10849, {leader, top, home_}), WorldMessage(0),
              WorldMessage(9762, {leader})});
    }
    ReturnHome();
}
