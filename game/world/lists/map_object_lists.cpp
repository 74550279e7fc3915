// The queries of the map-object, regional-building, city and building lists.

#include "game/world/lists/list_queries_shared.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

template <class T>
T* ItemAs(const ListContext* context) {
    return DowncastIfValid<T>(context->item);
}

CGameData* RefOf(const ListContext* context) {
    return static_cast<const ListQueryRef*>(context)->ref;
}

// The building must not be null. Obstacles pass here; IsStandingWork is the test that leaves them
// out.
bool IsStandingSite(const CChiikiBuildingData* b) {
    return !b->IsVacant() && !b->IsUnderConstruction();
}

// Standing and not an obstacle.
bool IsStandingWork(const CChiikiBuildingData* b) {
    return IsStandingSite(b) && !b->IsObstacle();
}

// Gives null both for an invalid record and for one without a valid top force, so callers can
// treat null as unowned.
CForceData* TopForceOf(const CGameData* record) {
    return IsValidData(record) ? DowncastIfValid<CForceData>(record->GetTopForce()) : nullptr;
}

bool IsRegionalBuildingKind(const CGameData* d) {
    return d->GetKind() == 4 || d->GetKind() == 5;
}

// The unit or regional building that the typed id of an order names.
CMapObjectData* ResolveOrderTarget(TypedId id) {
    // The kind picks the table: 3 is looked up among units, 4 and 5 among regional buildings, and
    // an order aimed at anything else gives null.
    const int kind = TypedIdKind(id);
    if (kind == 3) {
        return DowncastIfValid<CUnitData>(GetUnitById(id));
    }
    if (kind == 4 || kind == 5) {
        return GetChiikiBuildingById(id);
    }
    return nullptr;
}

void AppendTargetOf(const CUnitData& unit, CKeldDataList& list) {
    COrderBase order;
    unit.GetCurrentOrder(order, true);
    CMapObjectData* target = ResolveOrderTarget(order.GetSecondId());
    // Several units may aim at one target, so it is added only the first time. The validity test
    // belongs here because a building comes back from ResolveOrderTarget unchecked.
    if (IsValidData(target) && !list.Contains(target)) {
        list.AddTail(target);
    }
}

}  // namespace

// --- Map objects ----------------------------------------------------------------

int CMapObjectList::IsInRect(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    // An object with an empty rectangle is never selected, wherever the query's rectangle lies.
    if (object == nullptr || object->GetRect().IsEmpty()) {
        return 0;
    }
    return object->GetRect().Intersects(static_cast<ListQueryRect*>(context)->rect) ? 1 : 0;
}

// Selects standing works under the same ruler as the reference unit's force, except the one whose
// garrison is that unit itself.
int CMapObjectList::IsOtherOwnGarrison(ListContext* context) {
    auto* object = ItemAs<CMapObjectData>(context);
    const auto* unit = DowncastIfValid<CUnitData>(RefOf(context));
    if (object == nullptr || unit == nullptr || !IsRegionalBuildingKind(object)) {
        return 0;
    }
    const auto* b = dynamic_cast<const CChiikiBuildingData*>(object);
    if (b == nullptr || !IsStandingWork(b) || !b->IsOfForceRuler(unit->GetForce())) {
        return 0;
    }
    return b->GetUnit() != unit ? 1 : 0;
}

namespace {

// Common core of the two filters below. Vacant or unfinished sites never pass, and a reference
// that is no valid unit selects nothing.
int SiteOrEnemyUnit(ListContext* context, bool compareGarrison) {
    auto* object = DowncastIfValid<CMapObjectData>(context->item);
    const auto* unit = DowncastIfValid<CUnitData>(RefOf(context));
    if (object == nullptr || unit == nullptr) {
        return 0;
    }
    if (IsRegionalBuildingKind(object)) {
        const auto* b = dynamic_cast<const CChiikiBuildingData*>(object);
        if (b == nullptr || !IsStandingSite(b)) {
            return 0;
        }
        // An obstacle passes whoever owns it. A building under the unit's own ruler passes only
        // when compareGarrison is set and its garrison is another unit.
        const bool other = b->IsObstacle() || !b->IsOfForceRuler(unit->GetForce()) ||
                           (compareGarrison && b->GetUnit() != unit);
        return other ? 1 : 0;
    }
    if (object->GetKind() == 3) {
        const auto* other = static_cast<const CUnitData*>(object);
        // Units are compared by top force, so one from another corps of the same realm is not an
        // enemy; undeployed units are left out.
        return other->IsDeployed() && !other->IsSameTopForce(unit->GetForce()) ? 1 : 0;
    }
    return 0;
}

}  // namespace

// With the garrison compared, a friend's building counts as another site; IsHostileSiteOrEnemyUnit
// leaves it out.
int CMapObjectList::IsOtherSiteOrEnemyUnit(ListContext* context) {
    return SiteOrEnemyUnit(context, true);
}

int CMapObjectList::IsHostileSiteOrEnemyUnit(ListContext* context) {
    return SiteOrEnemyUnit(context, false);
}

int CMapObjectList::TravelDaysInRange(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    if (object == nullptr) {
        return 0;
    }
    const auto* q = static_cast<const ListQueryPoint*>(context);
    return InQueryRange(context, TravelDays(q->point, object->CenterPoint())) ? 1 : 0;
}

// The days are those the reference unit itself would need to reach the object, whereas
// TravelDaysInRange measures from a fixed point.
int CMapObjectList::MarchDaysInRange(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    const auto* unit = DowncastIfValid<CUnitData>(RefOf(context));
    if (object == nullptr || unit == nullptr) {
        return 0;
    }
    return InQueryRange(context, unit->MarchDaysTo(object)) ? 1 : 0;
}

// The distance is taken to the square of the object's unit, not to the object's rectangle. An
// object without a valid unit gets -1 and so sorts below every real distance, while a wrong item
// or reference gives 0.
int CMapObjectList::KeyFineDistance(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    const auto* square = DowncastIfValid<CSquareData>(RefOf(context));
    if (object == nullptr || square == nullptr) {
        return 0;
    }
    const CUnitData* unit = object->GetUnit();
    if (!IsValidData(unit)) {
        return -1;
    }
    return square->FineDistanceTo(unit->GetSquare());
}

// This is the surface of the object's rectangle, 3 by 2 giving 6, and has nothing to do with the
// area records that IsInArea compares.
int CMapObjectList::KeyArea(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    if (object == nullptr) {
        return 0;
    }
    const CIntRect& r = object->GetRect();
    return r.Width() * r.Height();
}

int CMapObjectList::KeyMorale(ListContext* context) {
    const auto* object = ItemAs<CMapObjectData>(context);
    return object != nullptr ? object->GetMorale() : 0;
}

// Walks deployed units first and then the garrisons of standing buildings, so targets appear in
// the order in which they are first named.
int CMapObjectList::SelectOrderTargets() {
    RemoveAll();
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        const CUnitData* unit = DowncastIfValid<CUnitData>(GetUnitByMapIndex(i));
        if (unit != nullptr && unit->GetKind() == 3 && unit->IsDeployed()) {
            AppendTargetOf(*unit, *this);
        }
    }
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        ListContext context;
        context.item = GetChiikiBuildingByIndex(i);
        // Calls the list filter directly with a context holding only the item, which is enough
        // because this filter reads no reference or range.
        if (CChiikiBuildingList::IsStandingGarrisonClass(&context) > 0) {
            // The filter has accepted the item, so it is a valid regional building and the static
            // cast holds.
            AppendTargetOf(*static_cast<CChiikiBuildingData*>(context.item)->GetUnit(), *this);
        }
    }
    return GetCount();
}

namespace {

// The typed ids that name a unit as an attacker's aim, worked out once for a
// walk of every unit: a unit id names the unit in its slot of the unit
// table, a city or building id the place whose garrison the unit is, when
// that place is valid. The same as resolving each id, without resolving it.
class AimAt {
public:
    // The slots are worked out once and the target is not kept. An AimAt is therefore only good
    // while the unit and its garrison place stay where they are.
    explicit AimAt(const CUnitData* target) {
        const int index = target->GetIndex();
        // The unit's own index is used only when the table leads back to the same record;
        // otherwise the table is searched for it.
        if (GetUnitData(index) == target) {
            unitSlot_ = index;
        } else {
            for (int i = 0; i < kUnitCount && unitSlot_ < 0; ++i) {
                unitSlot_ = GetUnitData(i) == target ? i : -1;
            }
        }
        // Cities are tried before buildings and both loops stop at the first match, so at most one
        // place is remembered.
        for (int i = 0; i < kCityCount && placeSlot_ < 0; ++i) {
            SetPlace(GetCityData(i), kKindCity, i, target);
        }
        for (int i = 0; i < kBuildingCount && placeSlot_ < 0; ++i) {
            SetPlace(GetBuildingData(i), kKindBuilding, i, target);
        }
    }

    // For a unit in slot 12 that garrisons city 3, this accepts a unit id with index 12 and a city
    // id with index 3, but not a building id with index 3.
    bool Names(TypedId id) const {
        const int kind = TypedIdKind(id);
        const int index = TypedIdIndex(id);
        // Needed because -1 marks a slot that was not found: a negative index could otherwise
        // match a target that has no such slot.
        if (index < 0) {
            return false;
        }
        if (kind == kKindUnit) {
            return index == unitSlot_;
        }
        return (kind == kKindCity || kind == kKindBuilding) && kind == placeKind_ &&
               index == placeSlot_;
    }

private:
    void SetPlace(const CChiikiBuildingData* place, int kind, int slot, const CUnitData* target) {
        // An invalid place is passed over without ending the search, so a later valid one can
        // still be found.
        if (place != nullptr && place->GetUnit() == target && IsValidData(place)) {
            placeKind_ = kind;
            placeSlot_ = slot;
        }
    }

    int unitSlot_ = -1;
    int placeKind_ = -1;
    int placeSlot_ = -1;
};

}  // namespace

// Lists who is attacking a unit, or the garrison of a regional building. A unit acting under a
// military order is listed itself; otherwise the garrisoned building it is in stands for it.
// Anything else as object gives an empty list.
int CMapObjectList::SelectAttackersOf(CGameData* object) {
    RemoveAll();
    CUnitData* target = nullptr;
    bool obstacle = false;
    if (auto* unit = DowncastIfValid<CUnitData>(object); unit != nullptr && unit->GetKind() == 3) {
        target = unit;
    } else if (auto* b = DowncastIfValid<CChiikiBuildingData>(object); b != nullptr) {
        target = b->GetUnit();
        // Remembered because an obstacle may be attacked by its own side, which lifts the
        // same-realm test further down.
        obstacle = b->IsObstacle();
    }
    if (target == nullptr) {
        return 0;
    }
    // Every map object is asked; the tests run cheapest first, as most units
    // aim at something else.
    const AimAt aim(target);
    for (int i = 0; i < kMapObjectNumberCount; ++i) {
        // Only a unit that is normal, broken or elated attacks; such a unit
        // follows its stored order, whose aim is read in place. The state of
        // a table record can be read whether it is in use or not.
        CUnitData* unit = GetUnitByMapIndex(i);
        if (unit == nullptr) {
            continue;
        }
        // The state and the stored order are plain reads that rule out most records, so the
        // validity test can wait until both have matched.
        const int state = unit->GetState();
        if ((state != kUnitNormal && state != kUnitBroken && state != kUnitElated) ||
            !aim.Names(unit->GetOrder().GetSecondId()) || !IsValidData(unit)) {
            continue;
        }
        // A unit must have soldiers and be either a garrison or deployed; one flag of the two is
        // enough.
        if (unit->GetSoldiers() <= 0 ||
            (unit->GetFlags() & (CUnitData::kFlagGarrison | CUnitData::kFlagDeployed)) == 0) {
            continue;
        }
        // An order alone does not make an attacker: the target must also be within the unit's
        // range at this moment.
        if ((!obstacle && unit->IsSameTopForce(target)) || !unit->IsInRangeOf(target)) {
            continue;
        }
        if (unit->HasMilitaryOrder()) {
            AddTail(unit);
        } else if (CChiikiBuildingData* from = unit->GetCurrentBuilding();
                   IsValidData(from) && from->IsGarrisonedBuilding()) {
            AddTail(from);
        }
    }
    return GetCount();
}

// --- Regional buildings -------------------------------------------------------------

int CChiikiBuildingList::IsStandingInCity(ListContext* context) {
    // The city is compared as a pointer and the reference is not validated, here as in IsInCity,
    // which also takes vacant sites, unfinished ones and obstacles.
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && IsStandingWork(b) && b->GetCity() == RefOf(context) ? 1 : 0;
}

int CChiikiBuildingList::IsInCity(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->GetCity() == RefOf(context) ? 1 : 0;
}

// The building has no area of its own here; it is reached through its city's area index, so a
// building without a valid city is in no area.
int CChiikiBuildingList::IsInArea(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    const CGameData* area = RefOf(context);
    if (b == nullptr || !IsValidData(area) || !IsValidData(b->GetCity())) {
        return 0;
    }
    return GetAreaData(b->GetCity()->GetAreaIndex()) == area ? 1 : 0;
}

int CChiikiBuildingList::IsStanding(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && IsStandingSite(b) ? 1 : 0;
}

// Looser than IsStanding, as a site still under construction counts as occupied.
int CChiikiBuildingList::IsOccupied(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && !b->IsVacant() ? 1 : 0;
}

int CChiikiBuildingList::IsUnownedSite(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->IsUnowned() ? 1 : 0;
}

int CChiikiBuildingList::IsCitySite(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->GetBuildingClass() == 0 ? 1 : 0;
}

// Classes 0 to 6 pass. SelectOrderTargets relies on this filter before it reads the building's
// unit, so widening the range also widens that walk.
int CChiikiBuildingList::IsStandingGarrisonClass(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    if (b == nullptr || !IsStandingSite(b)) {
        return 0;
    }
    const int c = b->GetBuildingClass();
    return c >= 0 && c <= 6 ? 1 : 0;
}

int CChiikiBuildingList::IsGarrisonIdle(ListContext* context) {
    constexpr int kAtRestDisplayState = 1;
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->IsGarrisonInDisplayState(kAtRestDisplayState) ? 1 : 0;
}

int CChiikiBuildingList::IsFreeSite(ListContext* context) {
    // Sites 45 and 184 are never offered for building.
    constexpr int kReservedSiteA = 45;
    constexpr int kReservedSiteB = 184;
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    if (b == nullptr || !b->IsVacant()) {
        return 0;
    }
    // A vacant site 44 passes, a vacant site 45 does not. The test is on the building number, not
    // on the position in a list.
    const int n = b->GetNumber();
    return n != kReservedSiteA && n != kReservedSiteB ? 1 : 0;
}

int CChiikiBuildingList::SoldiersInRange(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && InQueryRange(context, b->GetUnit()->GetSoldiers()) ? 1 : 0;
}

int CChiikiBuildingList::IsOfForceRuler(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->IsOfForceRuler(QueriedForce(context)) ? 1 : 0;
}

int CChiikiBuildingList::IsStandingOfForceRuler(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && IsStandingWork(b) && b->IsOfForceRuler(QueriedForce(context)) ? 1 : 0;
}

int CChiikiBuildingList::IsOwnedByForce(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && b->IsOwnedByForce(QueriedForce(context)) ? 1 : 0;
}

int CChiikiBuildingList::IsStandingOwnedByForce(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && IsStandingWork(b) && b->IsOwnedByForce(QueriedForce(context)) ? 1 : 0;
}

// Leaves out obstacles like IsStandingOwnedByForce, but keeps sites that are still under
// construction.
int CChiikiBuildingList::IsOccupiedOwnedByForce(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && !b->IsVacant() && !b->IsObstacle() &&
                   b->IsOwnedByForce(QueriedForce(context))
               ? 1
               : 0;
}

// Obstacles are kept, unlike in IsStandingOfForceRuler, so the two filters do not split the
// standing sites into exact halves.
int CChiikiBuildingList::IsStandingOfOtherRuler(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr && IsStandingSite(b) && !b->IsOfForceRuler(QueriedForce(context)) ? 1 : 0;
}

int CChiikiBuildingList::IsStandingOwnedByOtherRuler(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    // The unowned test sets this filter apart from IsStandingOfOtherRuler, which does not ask
    // whether a site has an owner.
    return b != nullptr && IsStandingSite(b) && !b->IsUnowned() &&
                   !b->IsOfForceRuler(QueriedForce(context))
               ? 1
               : 0;
}

// Decides in three steps: a building under the force's ruler is in the realm, an occupied one with
// another top force is not, and for the rest the city decides.
int CChiikiBuildingList::IsInRealm(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    if (b == nullptr) {
        return 0;
    }
    const CForceData* force = QueriedForce(context);
    if (b->IsOfForceRuler(force)) {
        return 1;
    }
    // Both conditions are needed: a vacant site goes on to the city test even if it still has a
    // top force, and so does an occupied one without any.
    if (!b->IsVacant() && TopForceOf(b) != nullptr) {
        return 0;
    }
    // A vacant or unowned site lies in the realm of its city's ruler, or in
    // anybody's while the city has none.
    const CCityData* city = b->GetCity();
    if (!IsValidData(city)) {
        return 0;
    }
    return city->IsOfForceRuler(force) || TopForceOf(city) == nullptr ? 1 : 0;
}

// Hostility is asked from the side of the queried force, so without a valid one nothing is
// selected.
int CChiikiBuildingList::IsHostileGarrisonBuilding(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    const CForceData* force = QueriedForce(context);
    if (b == nullptr || force == nullptr || !IsStandingSite(b) || !b->IsGarrisonedBuilding()) {
        return 0;
    }
    return force->IsHostileTo(b->GetTopForce()) ? 1 : 0;
}

// Applies the conditions of CForceList::IsDelegationTargetForce to the building's top force. The
// band limit of 2 is defined in both places, so a change to one must be made in the other. An
// unowned building is never a target.
int CChiikiBuildingList::IsDelegationTargetBuilding(ListContext* context) {
    constexpr int kHighestTargetBand = 2;
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    const CForceData* actor = QueriedForce(context);
    if (b == nullptr || actor == nullptr || !IsStandingWork(b) || b->HasSameRulerAs(actor)) {
        return 0;
    }
    const CForceData* owner = TopForceOf(b);
    if (owner == nullptr || owner->GetRelationBandWith(actor) > kHighestTargetBand ||
        owner->IsAlliedWith(actor)) {
        return 0;
    }
    return owner->IsInCoalition() && actor->IsInCoalition() ? 0 : 1;
}

int CChiikiBuildingList::IsStandingNear(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    const auto* object = DowncastIfValid<CMapObjectData>(RefOf(context));
    if (b == nullptr || object == nullptr || !IsStandingWork(b)) {
        return 0;
    }
    // The margin travels in the query's hi field and lo is ignored. With hi at 3, the reference
    // object's rectangle is inflated by 3 before the two are compared.
    const int margin = static_cast<const ListQuery*>(context)->hi;
    return b->GetRect().Intersects(object->GetRect().Inflated(margin)) ? 1 : 0;
}

// Near means in the same city or in one that the reference's city names as its neighbour; distance
// is not measured.
int CChiikiBuildingList::IsEnemyNearby(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    const auto* ref = DowncastIfValid<CChiikiBuildingData>(RefOf(context));
    if (b == nullptr || ref == nullptr || !IsStandingWork(b)) {
        return 0;
    }
    const CForceData* top = TopForceOf(b);
    if (top == nullptr || top->IsInfoHidden() != 0 || b->HasSameRulerAs(ref)) {
        return 0;
    }
    const CCityData* city = b->GetCity();
    const CCityData* refCity = ref->GetCity();
    if (!IsValidData(city) || !IsValidData(refCity) ||
        (city != refCity && !refCity->IsNeighbourCity(city))) {
        return 0;
    }
    const CForceData* refTop = TopForceOf(ref);
    // An unowned reference has no allies or coalition, so any building that got this far counts as
    // an enemy.
    if (refTop == nullptr) {
        return 1;
    }
    if (refTop->IsInCoalition() && top->IsInCoalition()) {
        return 0;
    }
    return refTop->IsAlliedWith(top) ? 0 : 1;
}

int CChiikiBuildingList::IsFundedEnemyNearby(ListContext* context) {
    if (IsEnemyNearby(context) <= 0) {
        return 0;
    }
    // The cast relies on IsEnemyNearby having accepted the item. The funds are those of the force
    // holding the building directly, which may be a corps and not the top force.
    const CForceData* owner = static_cast<CChiikiBuildingData*>(context->item)->GetForce();
    return IsValidData(owner) && owner->GetFunds() > 0 ? 1 : 0;
}

int CChiikiBuildingList::KeyDurability(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr ? b->GetDurability() : 0;
}

int CChiikiBuildingList::KeyMaxDurability(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr ? b->GetMaxDurability() : 0;
}

int CChiikiBuildingList::KeyGarrisonMorale(ListContext* context) {
    const auto* b = ItemAs<CChiikiBuildingData>(context);
    return b != nullptr ? b->GetUnit()->GetMorale() : 0;
}

// For each city, lists the standing works under the city's ruler, leaving out the ruler's own home
// building. The result follows the order of the cities given, and building number order within
// each.
int CChiikiBuildingList::SelectSubordinateBuildingsOfCities(const CKeldDataList& cities) {
    // This empties the list before cities is walked, so cities must be a different list from this
    // one.
    RemoveAll();
    for (CGameData* entry : cities) {
        auto* city = DowncastIfValid<CCityData>(entry);
        if (city == nullptr) {
            continue;
        }
        CForceData* top = TopForceOf(city);
        const CPersonData* ruler = top != nullptr ? top->GetRuler() : nullptr;
        // Stays null when the city has no top force or no valid ruler; the test against base then
        // excludes nothing.
        const CChiikiBuildingData* base = IsValidData(ruler) ? ruler->GetLocationHome() : nullptr;
        for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
            CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
            if (IsValidData(b) && b->GetCity() == city && IsStandingWork(b) &&
                b->IsOfForceRuler(top) && b != base) {
                AddTail(b);
            }
        }
    }
    return GetCount();
}

// An invalid object becomes a null force. IsInRealm can still accept vacant or unowned sites then,
// if their city has no top force.
int CKeldDataList::SelectBuildingsOfRealm(CGameData* object) {
    return SelectFromTableAbout(&CChiikiBuildingList::IsInRealm,
                                IsValidData(object) ? object->GetTopForce() : nullptr, false);
}

// --- Cities ---------------------------------------------------------------------

int CCityList::IsOfForceRuler(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr && c->IsOfForceRuler(QueriedForce(context)) ? 1 : 0;
}

int CCityList::IsOwnedByForce(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr && c->IsOwnedByForce(QueriedForce(context)) ? 1 : 0;
}

int CCityList::IsInArea(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    // The index is turned into its area record before comparing, so the reference must be the
    // record and not a number.
    return c != nullptr && GetAreaData(c->GetAreaIndex()) == RefOf(context) ? 1 : 0;
}

int CCityList::HasNoTopForce(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr && TopForceOf(c) == nullptr ? 1 : 0;
}

int CCityList::IsIndexBelow45(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    // Indices 0 to 44 pass.
    return c != nullptr && c->GetIndex() < 45 ? 1 : 0;
}

int CCityList::IsUnownedOrShown(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    if (c == nullptr) {
        return 0;
    }
    // An unowned city has nothing to hide and passes; an owned one depends on whether its top
    // force's information is hidden.
    const CForceData* top = TopForceOf(c);
    return top == nullptr || top->IsInfoHidden() == 0 ? 1 : 0;
}

int CCityList::KeyFundsIncome(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    // The value in the query is handed to GetIncome, so this key needs a ListValueQuery as its
    // context; KeyFoodIncome needs the same for GetHarvest.
    return c != nullptr ? c->GetIncome(static_cast<ListValueQuery*>(context)->value) : 0;
}

int CCityList::KeyFoodIncome(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetHarvest(static_cast<ListValueQuery*>(context)->value) : 0;
}

// KeyParam50 to KeyParam54 read, in this order, public order, commerce, maximum commerce, farming
// and maximum farming.
int CCityList::KeyParam50(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetPublicOrder() : 0;
}

int CCityList::KeyParam51(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetCommerce() : 0;
}

int CCityList::KeyParam52(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetMaxCommerce() : 0;
}

int CCityList::KeyParam53(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetFarming() : 0;
}

int CCityList::KeyParam54(ListContext* context) {
    const auto* c = ItemAs<CCityData>(context);
    return c != nullptr ? c->GetMaxFarming() : 0;
}

// --- Buildings ------------------------------------------------------------------

int CBuildingList::IsOfTopForce(ListContext* context) {
    const auto* b = ItemAs<CBuildingData>(context);
    // The reference is validated first, so a null reference does not select the buildings that
    // have no top force.
    return b != nullptr && IsValidData(RefOf(context)) && b->GetTopForce() == RefOf(context) ? 1
                                                                                             : 0;
}

// Same test as CChiikiBuildingList::IsStandingInCity, but only for records that are CBuildingData.
int CBuildingList::IsStandingInCity(ListContext* context) {
    const auto* b = ItemAs<CBuildingData>(context);
    return b != nullptr && IsStandingWork(b) && b->GetCity() == RefOf(context) ? 1 : 0;
}
