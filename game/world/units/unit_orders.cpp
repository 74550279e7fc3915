// Reading a unit's current order. A deceived or routed unit heads home
// whatever its stored order says, so every reader goes through
// GetCurrentOrder with the state applied; questions that depend on the
// order's kind build the order type's class on the stack.

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Answers what a unit is ordered to do, without changing the unit. Plain readers take a field from
// the stored order, or from a retreat order built for the moment; the target helpers turn the
// typed id they get into a building, unit, city or square, and give null when its kind does not
// fit. Questions whose answer differs by order type hand a copy of the order to WithOrderOfType,
// several of them only after checking the type's range. The construction site and pursuit checks
// at the end combine these answers with the unit's flags.
constexpr int kFirstOrderClass = 21;
constexpr int kLastOrderClass = 52;

// Types outside 21 to 52, such as the -1 of a unit without an order, fail this test, and the
// callers then answer for themselves without WithOrderOfType.
bool HasOrderClass(int type) {
    return type >= kFirstOrderClass && type <= kLastOrderClass;
}

// A city counts as a building here. The record is handed on without a validity check, so callers
// that need one make it themselves.
CChiikiBuildingData* BuildingNamed(TypedId id) {
    const int kind = TypedIdKind(id);
    return kind == kKindBuilding || kind == kKindCity ? GetChiikiBuildingById(id) : nullptr;
}

// An order may name a unit directly or the building it sits in: an id of a building or city leads
// to that building's own unit.
CUnitData* UnitNamed(TypedId id) {
    if (TypedIdKind(id) == kKindUnit) {
        CUnitData* unit = GetUnitById(id);
        return IsValidData(unit) ? unit : nullptr;
    }
    CChiikiBuildingData* building = BuildingNamed(id);
    return building != nullptr ? building->GetUnit() : nullptr;
}

}  // namespace

// With applyState false the caller gets the stored order even from a deceived or routed unit. The
// retreat goes into out only; order_ stays as it is.
void CUnitData::GetCurrentOrder(COrderBase& out, bool applyState) const {
    if (applyState && (state_ == kUnitDeceived || state_ == kUnitRouted)) {
        CRetreatOrder retreat(home_);
        retreat.SetType(kCommandRetreat);
        out.CopyFrom(retreat);
        return;
    }
    out.CopyFrom(order_);
}

namespace {

COrderBase CurrentOrderOf(const CUnitData& unit) {
    COrderBase order;
    unit.GetCurrentOrder(order, true);
    return order;
}

}  // namespace

// A unit that is neither deceived nor routed follows its stored order, read
// in place; the others retreat home, an order made for the asking. The
// daily passes ask this of every unit about every other.
bool CUnitData::FollowsStoredOrder() const {
    // These must be the same two states that GetCurrentOrder tests. A state added in one place
    // alone would make the quick readers and the copied order disagree.
    return state_ != kUnitDeceived && state_ != kUnitRouted;
}

int CUnitData::GetOrderType() const {
    return FollowsStoredOrder() ? order_.GetType() : CurrentOrderOf(*this).GetType();
}

TypedId CUnitData::GetOrderTargetId() const {
    return FollowsStoredOrder() ? order_.GetTargetId() : CurrentOrderOf(*this).GetTargetId();
}

TypedId CUnitData::GetOrderSecondId() const {
    return FollowsStoredOrder() ? order_.GetSecondId() : CurrentOrderOf(*this).GetSecondId();
}

int CUnitData::GetOrderValue() const {
    return FollowsStoredOrder() ? order_.GetValue() : CurrentOrderOf(*this).GetValue();
}

int CUnitData::GetOrderAmount() const {
    return FollowsStoredOrder() ? order_.GetAmount() : CurrentOrderOf(*this).GetAmount();
}

CChiikiBuildingData* CUnitData::GetOrderTargetBuilding() const {
    return BuildingNamed(GetOrderTargetId());
}

CChiikiBuildingData* CUnitData::GetOrderSecondBuilding() const {
    return BuildingNamed(GetOrderSecondId());
}

CUnitData* CUnitData::GetOrderTargetUnit() const {
    return UnitNamed(GetOrderTargetId());
}

CUnitData* CUnitData::GetOrderSecondUnit() const {
    return UnitNamed(GetOrderSecondId());
}

CCityData* CUnitData::GetOrderTargetCity() const {
    const TypedId id = GetOrderTargetId();
    // A plain building's id gives null here, though GetOrderTargetBuilding accepts it.
    return TypedIdKind(id) == kKindCity ? dynamic_cast<CCityData*>(GetChiikiBuildingById(id))
                                        : nullptr;
}

CSquareData* CUnitData::GetOrderTargetSquare() const {
    const TypedId id = GetOrderTargetId();
    if (TypedIdKind(id) != kKindSquare) {
        return nullptr;
    }
    CSquareData* square = GetSquareData(TypedIdIndex(id));
    return IsValidData(square) ? square : nullptr;
}

std::string CUnitData::OrderNameText() const {
    return GetCommandName(GetOrderType());
}

TypedId CUnitData::GetOrderTargetSortId() const {
    return WithOrderOfType(CurrentOrderOf(*this),
                           [](const COrderBase& order) { return order.GetPrimaryId(); });
}

// The order writes into a separate string, so whatever the caller has gathered in text is kept.
// The result is the length of the whole text: 4 characters before and 6 added give 10.
int CUnitData::AppendOrderTargetText(std::string& text) const {
    std::string part;
    WithOrderOfType(CurrentOrderOf(*this),
                    [&](const COrderBase& order) { return order.GetTargetText(part); });
    text += part;
    return static_cast<int>(text.size());
}

int CUnitData::AppendOrderPlaceText(std::string& text) const {
    std::string part;
    WithOrderOfType(CurrentOrderOf(*this),
                    [&](const COrderBase& order) { return order.GetSecondText(part); });
    text += part;
    return static_cast<int>(text.size());
}

void CUnitData::GetOrderDestination(CIntPoint& out) const {
    const COrderBase current = CurrentOrderOf(*this);
    // For a type without a class, out is left untouched, so the caller must set it beforehand;
    // StartReturnTrip counts on this and compares with a fresh CIntPoint.
    if (!HasOrderClass(current.GetType())) {
        return;
    }
    WithOrderOfType(current, [&](const COrderBase& order) { order.GetTargetSquarePoint(out); });
}

// A unit with no order, or one outside the class range, counts as not valid. A deceived or routed
// unit is judged by its retreat home, not by its stored order.
int CUnitData::IsOrderStillValid() const {
    const COrderBase current = CurrentOrderOf(*this);
    if (!HasOrderClass(current.GetType())) {
        return 0;
    }
    return WithOrderOfType(current,
                           [this](const COrderBase& order) { return order.IsFeasibleFor(this); });
}

int CUnitData::OrderConcerns(const CForceData* force) const {
    const COrderBase current = CurrentOrderOf(*this);
    const int type = current.GetType();
    // Only these types are asked whether they are directed against the force. Types 27, 28 and 37,
    // for example, answer 0 at once.
    const bool asks = (type >= 24 && type <= 26) || (type >= 29 && type <= 36) || type == 38;
    if (!asks) {
        return 0;
    }
    return WithOrderOfType(
        current, [force](const COrderBase& order) { return order.IsAgainstForce(force); });
}

// The order names a square, not the building, so the site is whatever valid building stands on
// that square now.
CChiikiBuildingData* CUnitData::GetConstructionSite() const {
    if (!HasConstructionOrder()) {
        return nullptr;
    }
    const CSquareData* square = GetOrderTargetSquare();
    if (square == nullptr) {
        return nullptr;
    }
    CChiikiBuildingData* site = square->GetBuilding();
    return IsValidData(site) ? site : nullptr;
}

CChiikiBuildingData* CUnitData::GetOccupiedSite() const {
    if ((flags_ & kFlagOccupiesSite) == 0) {
        return nullptr;
    }
    CChiikiBuildingData* site = GetConstructionSite();
    // A building that has been finished no longer counts as occupied, which keeps callers such as
    // LeaveOccupiedSite from demolishing it.
    return site != nullptr && site->IsUnderConstruction() ? site : nullptr;
}

// True when a unit under another top force has a military order, targets this unit and stands
// within one square. A party is never reported as pursued, and skip lets the caller leave one unit
// out of the search.
bool CUnitData::IsPursuedAdjacent(TypedId skip) const {
    if ((flags_ & kFlagMission) != 0) {
        return false;
    }
    const CForceData* top = GetTopForce();
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* other = GetUnitData(i);
        if (!IsValidData(other) || other == this || !other->HasMilitaryOrder() ||
            other->GetTopForce() == top || other->GetTypedId() == skip) {
            continue;
        }
        if (other->IsTargeting(this) && other->IsWithinSquaresOf(this, 1) != 0) {
            return true;
        }
    }
    return false;
}
