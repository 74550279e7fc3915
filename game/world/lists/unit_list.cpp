#include "game/world/lists/unit_list.h"

#include <algorithm>
#include <cstdint>

#include "game/world/lists/game_data_around.h"
#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kBrokenFormation = 27;
constexpr int kMissionsShown = 5;
constexpr int kRulerStrengthCut = 20;

// Order types.
constexpr int kFirstMission = 21;
constexpr int kLastMission = 37;
constexpr int kFirstStratagem = 24;
constexpr int kLastStratagem = 32;
constexpr int kFirstFieldWork = 40;
constexpr int kLastFieldWork = 50;

CUnitData* Unit(ListContext* context) {
    return DowncastIfValid<CUnitData>(context->item);
}

template <class T>
T* Ref(ListContext* context) {
    return DowncastIfValid<T>(static_cast<ListQueryRef*>(context)->ref);
}

int Value(ListContext* context) {
    return static_cast<ListValueQuery*>(context)->value;
}

bool InRange(ListContext* context, int v) {
    const auto* query = static_cast<ListQuery*>(context);
    return query->lo <= v && v <= query->hi;
}

bool OrderTypeIn(const CUnitData& unit, int lo, int hi) {
    const int type = unit.GetOrderType();
    return type >= lo && type <= hi;
}

bool IsOnMissionFlag(const CUnitData& unit) {
    return (unit.GetFlags() & CUnitData::kFlagMission) != 0;
}

bool IsActingState(int state) {
    return state == kUnitNormal || state == kUnitBroken || state == kUnitElated;
}

// A field unit with soldiers, in a state to act, not on a mission.
bool MayActOnOthers(const CUnitData& unit) {
    return unit.GetSoldiers() >= 1 && IsActingState(unit.GetState()) && !unit.IsGarrison() &&
           !IsOnMissionFlag(unit);
}

// What a unit acting on the reference aims at: the reference itself, or for
// a garrison its home.
const CGameData* AimedRecordOf(const CUnitData& ref) {
    return ref.IsGarrison() ? static_cast<const CGameData*>(ref.GetHome()) : &ref;
}

bool IsStanding(const CChiikiBuildingData* building) {
    return building != nullptr && !building->IsVacant() && !building->IsUnderConstruction();
}

const CCityData* CurrentBuildingCity(const CUnitData& unit) {
    const CChiikiBuildingData* building = unit.GetCurrentBuilding();
    return building != nullptr ? building->GetCity() : nullptr;
}

// The city is the other or borders it.
bool IsCityOrNeighbour(const CCityData* city, const CCityData* other) {
    if (!IsValidData(city) || !IsValidData(other)) {
        return false;
    }
    if (city == other) {
        return true;
    }
    CCityList neighbours;
    CCityAround around;
    around.GetNeighbours(neighbours, other->GetIndex(), false);
    return neighbours.Contains(city) != 0;
}

// The current ability (0 leadership .. 3 politics) of the unit's leader.
int LeaderAbility(const CUnitData& unit, int k) {
    const CPersonData* leader = unit.GetLeader();
    return IsValidData(leader) ? leader->GetAbility(k) : 0;
}

// Which ability a stratagem mission rests on; -1 for other orders.
int MissionAbilityOf(int type) {
    switch (type) {
        case 24:
            return 3;
        case 28:
            return 0;
        case 30:
        case 31:
            return 1;
        case 25:
        case 26:
        case 27:
        case 29:
        case 32:
            return 2;
        default:
            return -1;
    }
}

// How soon a mission wants the player's attention: 1 travelling, 2
// stratagems, 3 diplomacy, 4 search.
int MissionPriorityClass(int type) {
    if (type == 23) {
        return 4;
    }
    if (type >= kFirstStratagem && type <= kLastStratagem) {
        return 2;
    }
    if (type >= 33 && type <= 36) {
        return 3;
    }
    return 1;
}

}  // namespace

CUnitList::CUnitList() : CMapObjectList(&IsRecordOf<CUnitData>) {}

CGameData* CUnitList::GetTableRecord(int i) const {
    return GetUnitByMapIndex(i);
}

// --- Predicates ---------------------------------------------------------------

int CUnitList::IsPlayerForce(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsPlayerForce() != 0;
}

int CUnitList::HasMilitaryOrder(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->HasMilitaryOrder();
}

int CUnitList::IsEngaged(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsEngaged() != 0;
}

int CUnitList::IsUnderAttack(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsUnderAttack() != 0;
}

int CUnitList::IsOnMission(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && OrderTypeIn(*unit, kFirstMission, kLastMission);
}

int CUnitList::IsTravelling(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    switch (unit->GetOrderType()) {
        case 21:
        case 22:
        case 37:
        case 39:
        case 51:
        case 52:
            return 1;
        default:
            return 0;
    }
}

int CUnitList::IsStratagemMission(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && OrderTypeIn(*unit, kFirstStratagem, kLastStratagem);
}

int CUnitList::IsFieldWorkOrder(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && OrderTypeIn(*unit, kFirstFieldWork, kLastFieldWork);
}

int CUnitList::OrderTypeEquals(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetOrderType() == Value(context);
}

int CUnitList::IsOnBuildingSquare(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    const CSquareData* square = unit->GetSquare();
    return IsValidData(square) && square->GetBuildingNumber() == Value(context);
}

int CUnitList::IsNear(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CMapObjectData* ref = Ref<CMapObjectData>(context);
    if (unit == nullptr || ref == nullptr) {
        return 0;
    }
    const int margin = static_cast<ListQuery*>(context)->hi;
    return unit->GetRect().Intersects(ref->GetRect().Inflated(margin));
}

int CUnitList::IsActingOn(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CUnitData* ref = Ref<CUnitData>(context);
    if (unit == nullptr || ref == nullptr || unit == ref || !MayActOnOthers(*unit)) {
        return 0;
    }
    const CGameData* named = AimedRecordOf(*ref);
    return named != nullptr && unit->IsAimingAt(named->GetTypedId());
}

int CUnitList::WorksOnSameSite(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CUnitData* ref = Ref<CUnitData>(context);
    if (unit == nullptr || ref == nullptr || unit == ref ||
        !OrderTypeIn(*unit, kFirstFieldWork, kLastFieldWork) ||
        !OrderTypeIn(*ref, kFirstFieldWork, kLastFieldWork)) {
        return 0;
    }
    const CSquareData* mine = unit->GetOrderTargetSquare();
    const CSquareData* theirs = ref->GetOrderTargetSquare();
    if (!IsValidData(mine) || !IsValidData(theirs)) {
        return 0;
    }
    const CChiikiBuildingData* site = mine->GetBuilding();
    return site != nullptr && site == theirs->GetBuilding();
}

int CUnitList::IsHomedAt(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CChiikiBuildingData* ref = Ref<CChiikiBuildingData>(context);
    return unit != nullptr && ref != nullptr && unit->GetHome() == ref;
}

int CUnitList::IsHostileInRangeOfBuilding(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CChiikiBuildingData* building = Ref<CChiikiBuildingData>(context);
    // The range first: it turns most units away at the least cost.
    return unit != nullptr && building != nullptr && building->IsUnitInRange(unit) &&
           unit->HasMilitaryOrder() && unit->IsHostilePlace(building);
}

int CUnitList::SquareDistanceInRange(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CSquareData* ref = Ref<CSquareData>(context);
    if (unit == nullptr || ref == nullptr || !IsValidData(unit->GetSquare())) {
        return 0;
    }
    return InRange(context, unit->GetSquare()->DistanceTo(ref));
}

int CUnitList::IsOfTopForce(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetTopForce() == static_cast<ListQueryRef*>(context)->ref;
}

int CUnitList::IsNotOfTopForce(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetTopForce() != static_cast<ListQueryRef*>(context)->ref;
}

int CUnitList::IsOfForce(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetForce() == static_cast<ListQueryRef*>(context)->ref;
}

int CUnitList::IsActiveUnit(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    return !unit->IsGarrison() || IsStanding(unit->GetHome());
}

int CUnitList::IsStandingGarrison(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsGarrison() && IsStanding(unit->GetHome()) &&
           !unit->GetHome()->IsObstacle();
}

int CUnitList::IsOut(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && (IsOnMissionFlag(*unit) || unit->HasMilitaryOrder());
}

int CUnitList::IsDeployed(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsDeployed();
}

int CUnitList::CanUseTactic28Or29(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr || !unit->IsDeployed() || unit->IsEngaged() != 0 ||
        (unit->GetFlags() & (CUnitData::kFlagConstruction | CUnitData::kFlagTransport)) != 0) {
        return 0;
    }
    const CJinkeiData* formation = unit->GetCurrentFormation();
    if (!IsValidData(formation) || formation->GetIndex() == kBrokenFormation) {
        return 0;
    }
    return unit->HasOfficerWithTacticIndex(28) || unit->HasOfficerWithTacticIndex(29);
}

int CUnitList::IsInRangeOfRef(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CMapObjectData* ref = Ref<CMapObjectData>(context);
    if (unit == nullptr || ref == nullptr) {
        return 0;
    }
    if (!unit->IsGarrison()) {
        return unit->IsInRangeOfObject(ref);
    }
    const CChiikiBuildingData* building = unit->GetCurrentBuilding();
    return building != nullptr && building->IsUnitInRange(ref->GetUnit());
}

int CUnitList::IsWithinReferenceRange(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CUnitData* ref = Ref<CUnitData>(context);
    return unit != nullptr && ref != nullptr && !IsOnMissionFlag(*unit) && unit->IsDeployed() &&
           ref->CanHitInCone(unit);
}

int CUnitList::IsInvolvedWith(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CUnitData* ref = Ref<CUnitData>(context);
    if (unit == nullptr || ref == nullptr || unit->IsGarrison()) {
        return 0;
    }
    const CUnitData* target = ref->GetOrderTargetUnit();
    const CUnitData* second = ref->GetOrderSecondUnit();
    return (IsValidData(target) && unit->IsSameTopForce(target)) ||
           (IsValidData(second) && unit->IsSameTopForce(second)) || ref->IsHostileTo(unit);
}

int CUnitList::IsEnemyInRangeOf(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CUnitData* ref = Ref<CUnitData>(context);
    if (unit == nullptr || ref == nullptr) {
        return 0;
    }
    if (unit->IsGarrison()) {
        const CChiikiBuildingData* home = unit->GetHome();
        if (!IsStanding(home) || home->IsObstacle() || !IsValidData(home->GetForce())) {
            return 0;
        }
    }
    return !unit->IsSameTopForce(ref) && unit->IsInRangeOf(ref);
}

int CUnitList::IsEnemyNearBuilding(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CChiikiBuildingData* building = Ref<CChiikiBuildingData>(context);
    if (unit == nullptr || building == nullptr || !unit->IsDeployed() ||
        unit->IsSameTopForce(building) ||
        !IsCityOrNeighbour(unit->GetCurrentCity(), building->GetCity())) {
        return 0;
    }
    const CForceData* mine = unit->GetTopForce();
    const CForceData* theirs = building->GetTopForce();
    if (IsValidData(mine) && IsValidData(theirs) && mine->IsInCoalition() &&
        theirs->IsInCoalition()) {
        return 0;
    }
    return !IsValidData(theirs) || !theirs->IsAlliedWith(mine);
}

int CUnitList::IsFormedEnemyNearBuilding(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr || !IsEnemyNearBuilding(context)) {
        return 0;
    }
    const CJinkeiData* formation = unit->GetCurrentFormation();
    return formation == nullptr || formation->GetIndex() != kBrokenFormation;
}

int CUnitList::IsOwnUnitNear(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CChiikiBuildingData* building = Ref<CChiikiBuildingData>(context);
    return unit != nullptr && building != nullptr && unit->IsDeployed() &&
           unit->IsSameTopForce(building) &&
           IsCityOrNeighbour(CurrentBuildingCity(*unit), building->GetCity());
}

int CUnitList::IsOwnWeakUnitNear(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && IsOwnUnitNear(context) &&
           (unit->GetMorale() < 100 ||
            (unit->GetState() != kUnitNormal && unit->GetState() != kUnitElated));
}

int CUnitList::IsOwnNonMissionUnit(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetTopForce() == static_cast<ListQueryRef*>(context)->ref &&
           !IsOnMissionFlag(*unit);
}

int CUnitList::IsDeployedOfRuler(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CForceData* ref = Ref<CForceData>(context);
    return unit != nullptr && ref != nullptr && unit->IsDeployed() && ref->IsRulerOf(unit);
}

int CUnitList::IsDeployedOfOtherRuler(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CForceData* ref = Ref<CForceData>(context);
    return unit != nullptr && unit->IsDeployed() && (ref == nullptr || !ref->IsRulerOf(unit));
}

int CUnitList::IsDeployedOfForce(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->IsDeployed() &&
           unit->GetForce() == static_cast<ListQueryRef*>(context)->ref;
}

int CUnitList::IsOtherFieldUnit(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && unit->GetTopForce() != static_cast<ListQueryRef*>(context)->ref &&
           !unit->IsGarrison() && !IsOnMissionFlag(*unit);
}

int CUnitList::IsInCity(ListContext* context) {
    const CUnitData* unit = Unit(context);
    const CCityData* ref = Ref<CCityData>(context);
    return unit != nullptr && ref != nullptr && CurrentBuildingCity(*unit) == ref &&
           !IsOnMissionFlag(*unit);
}

int CUnitList::IsFieldUnitInCity(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr && !unit->IsGarrison() && IsInCity(context);
}

// --- Keys -------------------------------------------------------------------------

int CUnitList::KeySoldiers(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr ? unit->GetSoldiers() : 0;
}

int CUnitList::KeyTotalSoldiers(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr ? SaturatedInt(int64_t{unit->GetSoldiers()} + unit->GetReserveSoldiers())
                           : 0;
}

int CUnitList::KeyMorale(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr ? unit->GetMorale() : 0;
}

int CUnitList::KeyStrength(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    int strength = unit->GetStrength(1);
    const CPersonData* leader = unit->GetLeader();
    if (IsValidData(leader) && leader->GetStatus() == kStatusRuler) {
        strength = std::max(0, strength - kRulerStrengthCut);
    }
    return SaturatedInt(int64_t{strength} * unit->GetSoldiers());
}

int CUnitList::KeyMissionAbility(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    const int k = MissionAbilityOf(unit->GetOrderType());
    return k >= 0 ? LeaderAbility(*unit, k) : 0;
}

int CUnitList::KeyMissionDue(ListContext* context) {
    const CUnitData* unit = Unit(context);
    if (unit == nullptr) {
        return 0;
    }
    const int type = unit->GetOrderType();
    const int64_t days = int64_t{unit->GetDaysToArrival()} * 10000;
    if (type < kFirstMission || type > kLastMission) {
        return SaturatedInt(days + 9999);
    }
    const int c = MissionPriorityClass(type);
    int64_t key = days + int64_t{c} * 1000;
    if (c == 2) {
        key += 115 - KeyMissionAbility(context);
    } else if (c >= 3) {
        key += 115 - LeaderAbility(*unit, 3);
    }
    return SaturatedInt(key);
}

int CUnitList::KeyUpkeep(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr ? unit->OfficerUpkeep(Value(context)) : 0;
}

int CUnitList::KeyFoodConsumption(ListContext* context) {
    const CUnitData* unit = Unit(context);
    return unit != nullptr ? unit->FoodConsumption(Value(context)) : 0;
}

// --- Selections ---------------------------------------------------------------------

int CUnitList::SelectUnitsOfTopForce(CForceData* force, ListPredicate predicate, ListContext& query,
                                     bool append) {
    CUnitList own;
    own.SelectFromTableAbout(&IsOfTopForce, force, false);
    return FilterFromWithQuery(own, predicate, query, append);
}

int CUnitList::SelectUnitsOfTopForce(CForceData* force, ListPredicate predicate, bool append) {
    ListContext query;
    return SelectUnitsOfTopForce(force, predicate, query, append);
}

int CUnitList::SelectInSightOf(const CUnitData* unit, const CUnitProximity& nearby) {
    RemoveAll();
    if (!IsValidData(unit)) {
        return 0;
    }
    const CUnitData::SightCone cone = unit->GetSightCone();
    if (!cone.open) {
        return 0;
    }
    // Only a unit whose reach centre lies within the reach along both axes
    // can be in the cone.
    CUnitList near;
    nearby.SelectCentresIn(CIntRect(cone.from.x - cone.reach, cone.from.y - cone.reach,
                                    cone.from.x + cone.reach + 1, cone.from.y + cone.reach + 1),
                           near);
    for (CGameData* record : near) {
        auto* other = static_cast<CUnitData*>(record);
        if (other->IsDeployed() && !IsOnMissionFlag(*other) &&
            CUnitData::IsInSightCone(cone, other) && IsAcceptedRecord(other)) {
            AddTail(other);
        }
    }
    return GetCount();
}

int CUnitList::SelectHostileInRangeOf(const CChiikiBuildingData* building,
                                      const CUnitProximity& nearby) {
    RemoveAll();
    if (!IsValidData(building)) {
        return 0;
    }
    CUnitList near;
    nearby.SelectRectsMeeting(building->GetDefenceReach(), near);
    for (CGameData* record : near) {
        auto* unit = static_cast<CUnitData*>(record);
        if (building->IsUnitInRange(unit) && unit->HasMilitaryOrder() &&
            unit->IsHostilePlace(building) && IsAcceptedRecord(unit)) {
            AddTail(unit);
        }
    }
    return GetCount();
}

int CUnitList::SelectPlayerMissionsDue() {
    RemoveAll();
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && IsOnMissionFlag(*unit) && unit->IsPlayerForce() != 0 &&
            unit->GetDaysToArrival() > 0) {
            AddTail(unit);
        }
    }
    SortByKey(&KeyMissionDue, kSortAscending);
    return TruncateTo(kMissionsShown);
}

template <class Target>
int CUnitList::SelectAttacksOf(CForceData* force, Target target) {
    RemoveAll();
    CUnitList own;
    own.SelectFromTableAbout(&IsOwnNonMissionUnit, force, false);
    for (CGameData* record : own) {
        const auto* unit = static_cast<CUnitData*>(record);
        if (unit->GetOrderType() != CUnitData::kCommandAttack) {
            continue;
        }
        const CUnitData* attacked = unit->GetOrderTargetUnit();
        const CForceData* top = IsValidData(attacked) ? attacked->GetTopForce() : nullptr;
        if (IsValidData(top) && target(*top)) {
            AddTail(record);
        }
    }
    return GetCount();
}

int CUnitList::SelectAttacksBetween(CForceData* a, CForceData* b) {
    return SelectAttacksOf(a, [b](const CForceData& top) { return &top == b; });
}

int CUnitList::SelectAttacksOnCoalition(CForceData* force) {
    if (!IsValidData(force) || !force->IsInCoalition()) {
        RemoveAll();
        return 0;
    }
    return SelectAttacksOf(force, [](const CForceData& top) { return top.IsInCoalition(); });
}

int CUnitList::SelectAttacksOnAllies(CForceData* force) {
    if (!IsValidData(force) || !force->IsInCoalition()) {
        RemoveAll();
        return 0;
    }
    return SelectAttacksOf(force,
                           [force](const CForceData& top) { return force->IsAlliedWith(&top); });
}

// --- Units acting on others -----------------------------------------------------------

CActingUnits::CActingUnits() {
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        CUnitData* unit = GetUnitByMapIndex(i);
        if (IsValidData(unit) && MayActOnOthers(*unit)) {
            const TypedId aim = unit->GetOrderSecondId();
            if (aim != kNoTypedId) {
                byAim_[aim].push_back(unit);
            }
        }
    }
}

int CActingUnits::CountActingOn(CUnitData* unit) const {
    if (!IsValidData(unit)) {
        return 0;
    }
    const CGameData* named = AimedRecordOf(*unit);
    if (named == nullptr) {
        return 0;
    }
    const auto aiming = byAim_.find(named->GetTypedId());
    if (aiming == byAim_.end()) {
        return 0;
    }
    ListQueryRef query;
    query.InitUnbounded(unit);
    int count = 0;
    for (CUnitData* other : aiming->second) {
        query.item = other;
        if (other != unit && CUnitList::IsInRangeOfRef(&query) != 0) {
            ++count;
        }
    }
    return count;
}
