// Where a unit stands, how large it is, which formation it fights in, how far
// it reaches and which objects it touches. A garrison has no place of its
// own: its home building answers for it.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/geometry.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/name_text.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// This formation replaces the chosen one while a unit is broken, confused or routed. GetSightCone
// treats it as seeing nothing.
constexpr int kBrokenFormation = 27;
// A unit on water whose own water formation is not valid falls back to this one.
constexpr int kDefaultWaterFormation = 20;
constexpr int kLongReachFormation = 10;
constexpr int kPortBuildingClass = 1;
// Rects and centre points count sub-grid steps, five to a map square, so a range in squares has to
// be multiplied by this before it is applied to a rect.
constexpr int kSubGridPerSquare = 5;

// An invalid formation becomes -1, which lies outside every index range tested below, so callers
// need no separate check before comparing.
int FormationIndexOf(const CJinkeiData* formation) {
    return IsValidData(formation) ? formation->GetIndex() : -1;
}

CJinkeiData* ValidFormation(int index) {
    CJinkeiData* formation = GetJinkeiData(index);
    return IsValidData(formation) ? formation : nullptr;
}

// A missing square counts as height 0, so the height comparison in GetAttackRange still works for
// a unit or target that stands on no square.
int HeightOf(const CSquareData* square) {
    return square != nullptr ? square->GetHeight() : 0;
}

// The rectangle a map object is reached at: a garrison unit's is its home's.
CIntRect ReachRectOf(const CMapObjectData* object) {
    const auto* unit = dynamic_cast<const CUnitData*>(object);
    return unit != nullptr ? unit->GetReachRect() : object->GetRect();
}

}  // namespace

// A garrison without a home falls back to its own rect, so the result is always some rect, though
// not necessarily one on the map.
CIntRect CUnitData::GetReachRect() const {
    if (IsGarrison() && GetHome() != nullptr) {
        return GetHome()->GetRect();
    }
    return GetRect();
}

// Gives the side of a land unit's square in sub-grid steps: 0 without soldiers, 4 from one man,
// and one more for each threshold reached. With 25000 men the thresholds 6000, 12000 and 20000 are
// passed, so the side is 7; from 50000 on it stays at 10.
int UnitSizeForSoldiers(int n) {
    if (n < 1) {
        return 0;
    }
    int side = 4;
    for (int threshold : {6000, 12000, 20000, 30000, 40000, 50000}) {
        if (n >= threshold) {
            ++side;
        }
    }
    return side;
}

// --- Position -----------------------------------------------------------------

int CUnitData::WaterFormationSize() const {
    switch (waterFormation_) {
        case 21:
        case 26:
            return 6;
        case 22:
            return 8;
        case 23:
            return 10;
        default:
            return 4;
    }
}

bool CUnitData::IsOnWater() const {
    return square_ != nullptr && square_->IsWater();
}

int CUnitData::IsFieldOnWater() const {
    if (IsGarrison() || (flags_ & kFlagMission) != 0) {
        return 0;
    }
    return IsOnWater() ? 1 : 0;
}

// Rebuilds the rect around the centre point and then refreshes the square. A garrison is left
// alone, because callers take its place from the home building.
void CUnitData::UpdateRect() {
    if (IsGarrison()) {
        return;
    }
    const CIntPoint centre = CenterPoint();
    // An invalid unit, or one whose centre is off the map, keeps this rect of no extent at its
    // centre. CountAttackersAround allows for such an empty rect.
    CIntRect rect(centre.x, centre.y, centre.x, centre.y);
    const CIntRect map(0, 0, kSubGridPerSquare * GetMapWidth(), kSubGridPerSquare * GetMapHeight());
    if (IsValid() && centre.x >= 0 && centre.y >= 0 && centre.x < map.right &&
        centre.y < map.bottom) {
        const int side = IsOnWater() ? WaterFormationSize() : UnitSizeForSoldiers(soldiers_);
        rect = CIntRect(0, 0, side, side);
        rect.AlignToPoint(centre, 15);
        // Alignment comes first and the push back inside the map second, so a unit near the edge
        // is shifted inwards instead of sticking out.
        rect.KeepInside(map);
    }
    SetRect(rect);
    UpdateSquare();
}

void CUnitData::UpdateRectIfMilitary() {
    if (HasMilitaryOrder()) {
        UpdateRect();
    }
}

// The output is left untouched for a unit on a mission and for a garrison without a home, so the
// caller must pass in a rect that already means "nowhere". IsInRangeOf hands over a freshly
// constructed one.
void CUnitData::GetPositionRect(CIntRect& out) const {
    if (IsGarrison()) {
        if (home_ != nullptr) {
            out = home_->GetRect();
        }
        return;
    }
    if ((flags_ & kFlagMission) != 0) {
        return;
    }
    out = GetRect();
}

CCityData* CUnitData::GetCurrentCity() const {
    if (IsGarrison()) {
        return home_ != nullptr ? home_->GetCity() : nullptr;
    }
    return square_ != nullptr ? square_->GetCity() : nullptr;
}

CChiikiBuildingData* CUnitData::GetCurrentBuilding() const {
    if (IsGarrison()) {
        return home_;
    }
    return square_ != nullptr ? square_->GetBuilding() : nullptr;
}

// Needs a military order, a valid top force and a square flagged as territory; these tests run
// first because the city list is costlier to build. After that it is enough that one city of the
// top force's ruler claims the square.
bool CUnitData::IsInOwnTerritory() const {
    const CForceData* top = GetTopForce();
    if (!HasMilitaryOrder() || !IsValidData(top) || square_ == nullptr ||
        (square_->GetFlags() & CSquareData::kFlagTerritory) == 0) {
        return false;
    }
    CKeldDataList cities;
    top->CollectRulerCities(cities);
    for (const CGameData* record : cities) {
        if (square_->IsInCityTerritory(dynamic_cast<const CCityData*>(record))) {
            return true;
        }
    }
    return false;
}

// --- Formations --------------------------------------------------------------

CJinkeiData* CUnitData::GetLandFormation() const {
    return ValidFormation(formation_);
}

CJinkeiData* CUnitData::GetWaterFormation() const {
    return ValidFormation(waterFormation_);
}

namespace {

bool IsDisordered(int state) {
    return state == kUnitBroken || state == kUnitConfused || state == kUnitRouted;
}

}  // namespace

// The order of the tests matters. Without a military order the land formation counts whatever the
// state or ground; disorder then overrides both land and water; only an ordered unit in good state
// is looked at by where it stands.
CJinkeiData* CUnitData::GetCurrentFormation() const {
    if (!HasMilitaryOrder()) {
        return GetLandFormation();
    }
    if (IsDisordered(state_)) {
        return ValidFormation(kBrokenFormation);
    }
    if (!IsOnWater()) {
        return GetLandFormation();
    }
    CJinkeiData* water = GetWaterFormation();
    return water != nullptr ? water : ValidFormation(kDefaultWaterFormation);
}

// Unlike GetCurrentFormation, this ignores whether the unit is on water, so the land formation can
// be shown while the unit is afloat.
CJinkeiData* CUnitData::DisplayLandFormation() const {
    if (HasMilitaryOrder() && IsDisordered(state_)) {
        return ValidFormation(kBrokenFormation);
    }
    return GetLandFormation();
}

// The counterpart for water: it answers as though an ordered unit were afloat, whatever its
// square. Without a military order it still gives the land formation.
CJinkeiData* CUnitData::DisplayWaterFormation() const {
    if (!HasMilitaryOrder()) {
        return GetLandFormation();
    }
    if (IsDisordered(state_)) {
        return ValidFormation(kBrokenFormation);
    }
    CJinkeiData* water = GetWaterFormation();
    return water != nullptr ? water : ValidFormation(kDefaultWaterFormation);
}

// Passing null asks about the unit's current formation. If that is missing as well, the index is
// -1 and the answer is false.
bool CUnitData::IsFormationGroupA(const CJinkeiData* formation) const {
    const int index = FormationIndexOf(formation != nullptr ? formation : GetCurrentFormation());
    return index >= 20 && index <= 26;
}

bool CUnitData::IsFormationGroupB(const CJinkeiData* formation) const {
    const int index = FormationIndexOf(formation != nullptr ? formation : GetCurrentFormation());
    return index >= 8 && index <= 11;
}

bool CUnitData::IsCurrentFormation(int index) const {
    const int current = FormationIndexOf(GetCurrentFormation());
    // The check for a non-negative index keeps a unit without a valid formation from matching a
    // caller that passes -1.
    return current >= 0 && current == index;
}

std::string CUnitData::FormationNameText(const CJinkeiData* formation) {
    std::string text;
    const int index = FormationIndexOf(formation);
    if (index < 0) {
        return text;
    }
    // These formations show dashes in place of their own name. The range includes 12, the
    // formation that ResetGarrison gives to building garrisons.
    if ((index >= 12 && index <= 19) || (index >= 24 && index <= 26)) {
        FillTextWithFullWidthDashes(text, 2);
        return text;
    }
    return formation->Name();
}

int CUnitData::GetFormationValueE(const CJinkeiData* formation) const {
    return FormationValueE(formation != nullptr ? formation : GetCurrentFormation());
}

int CUnitData::CurrentFormationValueE() const {
    const CJinkeiData* current = GetCurrentFormation();
    return current != nullptr ? FormationValueE(current) : 0;
}

// Both formations are charged together, whichever of them the unit is using at the moment.
int CUnitData::FormationUpkeep() const {
    return FormationPairValue(GetLandFormation(), GetWaterFormation());
}

void CUnitData::PayFormationUpkeep() const {
    if (IsValidData(force_)) {
        force_->SubFunds(FormationUpkeep());
    }
}

// Only morale_ is written. soldiers_ goes in as it stands, so adding the newcomers before this
// call instead of after it changes what kajuu is given.
void CUnitData::MergeMorale(int m, int n) {
    morale_ = kajuu(morale_, soldiers_, m, n);
}

// --- Reach -----------------------------------------------------------------------

int CUnitData::GetAttackRange(const CUnitData* target) const {
    if ((flags_ & kFlagMission) != 0) {
        return 0;
    }
    if (IsGarrison()) {
        return home_ != nullptr ? home_->GetDefenceRange(target) : 0;
    }
    const int formation = FormationIndexOf(GetCurrentFormation());
    if (formation < 0) {
        return 0;
    }
    int range = 2;
    bool heightBonus = true;
    bool portRule = false;
    switch (formation) {
        case kLongReachFormation:
            range = 3;
            break;
        case 20:
        case 22:
        case 23:
        case 24:
        case 25:
            heightBonus = false;
            break;
        case 21:
        case 26:
            range = 1;
            heightBonus = false;
            // Formations 21 and 26 reach only a target on water or at a port building; any other
            // target makes the range 0 further down.
            portRule = true;
            break;
        default:
            break;
    }
    if (!IsValidData(target)) {
        return range;
    }
    if ((target->GetFlags() & kFlagMission) != 0) {
        return 0;
    }
    if (portRule) {
        bool port = false;
        if (target->IsGarrison()) {
            port = target->GetHome() != nullptr &&
                   target->GetHome()->GetBuildingClass() == kPortBuildingClass;
        } else if (target->IsOnWater()) {
            port = true;
        } else if (target->GetSquare() != nullptr) {
            const CChiikiBuildingData* standing = target->GetSquare()->GetBuildingCovering();
            port = standing != nullptr && standing->GetBuildingClass() == kPortBuildingClass;
        }
        if (!port) {
            return 0;
        }
    }
    // Only higher ground helps: one level up adds 1, two or more add 2, and level or lower ground
    // adds nothing. Formation 10 standing two levels above its target thus reaches 3 + 2 = 5
    // squares.
    if (heightBonus) {
        const int d = HeightOf(square_) - HeightOf(target->GetSquare());
        if (d == 1) {
            range += 1;
        } else if (d > 1) {
            range += 2;
        }
    }
    return range;
}

// The direction is easy to mistake: this unit is the one that reaches, and the target is the one
// reached. The two directions can differ, since formation and height belong to each side, and
// HasFreeShot builds on that.
bool CUnitData::IsInRangeOf(const CUnitData* target) const {
    if (!IsValidData(target) || soldiers_ < 1 || (flags_ & kFlagMission) != 0 ||
        (target->GetFlags() & kFlagMission) != 0) {
        return false;
    }
    if (IsGarrison()) {
        return home_ != nullptr && home_->IsUnitInRange(target);
    }
    const int range = GetAttackRange(target);
    if (range <= 0) {
        return false;
    }
    CIntRect targetRect;
    target->GetPositionRect(targetRect);
    // The range turns into sub-grid steps here, so 3 squares grow the rect by 15. Touching any
    // part of the target's rect is enough; its centre need not be in range.
    return GetRect().Inflated(kSubGridPerSquare * range).Intersects(targetRect);
}

int CUnitData::IsWithinSquaresOf(const CMapObjectData* object, int n) const {
    if (IsGarrison()) {
        return home_ != nullptr ? home_->IsWithinSquaresOf(object, n) : 0;
    }
    if (!IsValidData(object)) {
        return 0;
    }
    return GetRect().Inflated(kSubGridPerSquare * n).Intersects(ReachRectOf(object)) ? 1 : 0;
}

int CUnitData::MarchDaysTo(const CMapObjectData* object) const {
    return MarchDaysBetween(this, object, CurrentFormationValueE());
}

// The cone is returned unopened when there is no valid formation or the unit is in disorder, and
// IsInSightCone then rejects every target.
CUnitData::SightCone CUnitData::GetSightCone() const {
    SightCone cone;
    const CJinkeiData* formation = IsGarrison()
                                       ? (home_ != nullptr ? home_->GetCurrentFormation() : nullptr)
                                       : GetCurrentFormation();
    const int index = FormationIndexOf(formation);
    if (index < 0 || index == kBrokenFormation) {
        return cone;
    }
    cone.open = true;
    cone.from = GetReachRect().CenterPoint();
    // The unit's own size is added to the formation's reach. With 25000 men (side 7) and a
    // formation reach of 3 squares the cone extends 7 + 15 = 22 steps from the centre.
    cone.reach = UnitSizeForSoldiers(soldiers_) + kSubGridPerSquare * formation->GetReach();
    cone.facing = facing_;
    cone.width = formation->GetConeWidth();
    return cone;
}

// The cone is passed in ready made, so a caller testing many targets can build it once and reuse
// it.
bool CUnitData::IsInSightCone(const SightCone& cone, const CUnitData* target) {
    if (!cone.open || target == nullptr) {
        return false;
    }
    const CIntPoint to = target->GetReachRect().CenterPoint();
    // Farther than the reach along either axis is farther in all: the cheap
    // test first, as most units of the map are out of sight.
    if (std::abs(static_cast<int64_t>(to.x) - cone.from.x) > cone.reach ||
        std::abs(static_cast<int64_t>(to.y) - cone.from.y) > cone.reach ||
        Distance(cone.from, to) > cone.reach) {
        return false;
    }
    // Among units near enough, only garrisons and units with a military order can be seen; the
    // direction is tested last.
    return IsValidData(target) && (target->IsGarrison() || target->HasMilitaryOrder()) &&
           IsInDirectionCone(cone.from, to, cone.facing, cone.width);
}

bool CUnitData::CanHitInCone(const CUnitData* target) const {
    return IsInSightCone(GetSightCone(), target);
}

// A field unit is in contact when its second order target is in range, whatever the order. The
// main order target counts only under an attack order.
bool CUnitData::IsInContact() const {
    if (IsGarrison()) {
        return home_ != nullptr && home_->IsGarrisonTargetInRange();
    }
    if (IsInRangeOf(GetOrderSecondUnit())) {
        return true;
    }
    return GetOrderType() == kCommandAttack && IsInRangeOf(GetOrderTargetUnit());
}

bool CUnitData::TouchesHostilePlace(const CChiikiBuildingData* building) const {
    if (!IsValidData(building) || building->IsVacant() || building->IsUnderConstruction()) {
        return false;
    }
    // An obstacle counts whoever owns it, while any other building must belong to a hostile top
    // force.
    if (!building->IsObstacle() && !IsHostileForce(building->GetTopForce())) {
        return false;
    }
    return GetRect().Intersects(building->GetRect());
}

bool CUnitData::IsInRangeOfObject(const CMapObjectData* object) const {
    return object != nullptr && IsInRangeOf(object->GetUnit());
}

bool CUnitData::CanReach(const CMapObjectData* object) const {
    if (object != nullptr && object->IsChiikiBuildingKind()) {
        return IsValidData(object) && IsInRangeOfObject(object);
    }
    // An object that is neither a building nor a unit becomes null in this cast, and IsInRangeOf
    // answers false for it.
    return IsInRangeOf(dynamic_cast<const CUnitData*>(object));
}

bool CUnitData::CanReachId(TypedId id) const {
    return CanReach(GetMapObjectById(id));
}

// True when this unit reaches the object but the object cannot reach back.
bool CUnitData::HasFreeShot(const CMapObjectData* object) const {
    if (!CanReach(object)) {
        return false;
    }
    if (object->IsChiikiBuildingKind()) {
        return !static_cast<const CChiikiBuildingData*>(object)->IsUnitInRange(this);
    }
    // The static cast holds because CanReach has just succeeded, and for anything but a building
    // that requires the object to be a unit.
    return !static_cast<const CUnitData*>(object)->IsInRangeOf(this);
}

bool CUnitData::CanShootFreely() const {
    // This looks at the stored land formation, not the current one, and only formation 10 on land
    // qualifies.
    if (IsOnWater() || formation_ != kLongReachFormation) {
        return false;
    }
    const CMapObjectData* named = GetMapObjectById(GetOrderSecondId());
    if (!IsValidData(named)) {
        return false;
    }
    if (named->IsChiikiBuildingKind()) {
        const auto* building = static_cast<const CChiikiBuildingData*>(named);
        // A weak building is refused: below 1000 soldiers or below 20 durability the answer is
        // false even if the shot would go unanswered.
        if (building->GetSoldiers() < 1000 || building->GetDurability() < 20) {
            return false;
        }
    }
    return HasFreeShot(named);
}

bool CUnitData::IsTargeting(const CMapObjectData* object) const {
    if (IsGarrison() || (flags_ & kFlagMission) != 0 || object == nullptr) {
        return false;
    }
    const auto* unit = dynamic_cast<const CUnitData*>(object);
    // Orders name the building and not its garrison, so a garrison unit is swapped for its home
    // before the ids are compared. The test against kNoTypedId keeps an order without a target
    // from matching.
    const CGameData* named = unit != nullptr && unit->IsGarrison() ? unit->GetHome() : object;
    return named != nullptr && GetOrderSecondId() != kNoTypedId &&
           GetOrderSecondId() == named->GetTypedId();
}

// Counts the force's units and garrisons that have this unit, or its home if it is a garrison, as
// second order target and stand within one square of it.
int CUnitData::CountAttackersAround(const CForceData* force) const {
    if (!IsValidData(force)) {
        return 0;
    }
    const CForceData* top = force->GetTopForce();
    const bool garrison = IsGarrison() && home_ != nullptr;
    const TypedId reference = garrison ? home_->GetTypedId() : GetTypedId();
    CIntRect area = garrison ? home_->GetRect() : GetRect();
    // A rect without area could fail to overlap anything, so it is widened slightly before the
    // attackers are tested against it.
    if (area.IsEmpty()) {
        area = area.Inflated(2);
    }
    int count = 0;
    for (int n = 0; n < kMapUnitCount; ++n) {
        const CUnitData* unit = GetUnitByMapIndex(n);
        if (unit == nullptr) {
            continue;
        }
        CIntRect rect;
        if (unit->IsGarrison()) {
            const CChiikiBuildingData* home = unit->GetHome();
            // A garrison counts only from a finished, standing building that is no obstacle and
            // belongs to the force's ruler.
            if (!IsValidData(home) || home->IsVacant() || home->IsUnderConstruction() ||
                home->IsObstacle() || !home->IsOfForceRuler(force) ||
                !home->IsGarrisonSecondTarget(reference)) {
                continue;
            }
            rect = home->GetRect();
        } else {
            // Field units are matched by top force, so units of different forces under the same
            // top force are counted together.
            if (!IsValidData(unit) || !unit->IsDeployed() || unit->GetTopForce() != top ||
                unit->GetOrderSecondId() != reference) {
                continue;
            }
            rect = unit->GetRect();
        }
        if (rect.Inflated(kSubGridPerSquare).Intersects(area)) {
            ++count;
        }
    }
    return count;
}

// Refills the list from scratch and returns its size. The excluded force is compared with each
// unit's top force, so passing a subordinate force excludes nothing.
int CUnitData::HostileUnitsAround(CKeldDataList& list, int n, const CForceData* excluded) const {
    list.RemoveAll();
    CUnitList near;
    // The query takes a non-const record, hence the cast; n is in squares and is scaled to
    // sub-grid steps.
    ListQueryRef query(const_cast<CUnitData*>(this), 0, kSubGridPerSquare * n);
    near.SelectFromTableWithQuery(&CUnitList::IsNear, query, false);
    for (CGameData* record : near) {
        const auto* unit = static_cast<const CUnitData*>(record);
        if (unit != this && unit->IsDeployed() &&
            (excluded == nullptr || unit->GetTopForce() != excluded) && IsHostileTo(unit)) {
            list.AddTail(record);
        }
    }
    return list.GetCount();
}

int CUnitData::HostileBuildingsAround(CKeldDataList& list, int n,
                                      const CForceData* excluded) const {
    list.RemoveAll();
    CChiikiBuildingList near;
    ListQueryRef query(const_cast<CUnitData*>(this), 0, kSubGridPerSquare * n);
    near.SelectFromTableWithQuery(&CChiikiBuildingList::IsStandingNear, query, false);
    for (CGameData* record : near) {
        const auto* building = static_cast<const CChiikiBuildingData*>(record);
        // A building without a valid force is left out before hostility is considered.
        if (IsValidData(building->GetForce()) &&
            (excluded == nullptr || building->GetTopForce() != excluded) &&
            IsHostilePlace(building)) {
            list.AddTail(record);
        }
    }
    return list.GetCount();
}
