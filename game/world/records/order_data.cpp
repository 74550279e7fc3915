/*
 * Implements what orders have in common and what each order class decides for itself: where the
 * order leads, how it reads in a list, whether a unit can carry it out and whether it is aimed at
 * a given force. An order holds typed ids instead of pointers, and each question resolves them
 * afresh, so a target that is gone shows up as null and not as a dangling record. The base class
 * gives neutral answers, and the order classes override them, often with the shared variants. The
 * second id may name a record or carry a goods code, depending on the order.
 */
#include "game/world/records/order_data.h"

#include <cstdio>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// The parameter code whose text is an item's name.
constexpr int kItemNameCode = 1;

CChiikiBuildingData* BuildingOf(TypedId id) {
    return GetChiikiBuildingById(id);
}

// The regional building whose area holds the square.
CChiikiBuildingData* BuildingOfSquare(const CSquareData* square) {
    return square != nullptr ? square->GetBuilding() : nullptr;
}

// Folds the validity test into the pointer, so that callers need no more than a null test.
template <class T>
T* ValidOrNull(T* record) {
    return IsValidData(record) ? record : nullptr;
}

CUnitData* UnitOf(TypedId id) {
    // The kind has to be tested before the index is used: the index alone would turn the id of
    // person 5 into unit 5.
    return TypedIdKind(id) == kKindUnit ? ValidOrNull(GetUnitData(TypedIdIndex(id))) : nullptr;
}
CForceData* ForceOf(TypedId id) {
    return TypedIdKind(id) == kKindForce ? ValidOrNull(GetForceData(TypedIdIndex(id))) : nullptr;
}
CPersonData* PersonOf(TypedId id) {
    return TypedIdKind(id) == kKindPerson ? ValidOrNull(GetPersonData(TypedIdIndex(id))) : nullptr;
}
CSquareData* SquareOf(TypedId id) {
    return TypedIdKind(id) == kKindSquare ? ValidOrNull(GetSquareData(TypedIdIndex(id))) : nullptr;
}

// Records on the same side: both have the same valid top force.
bool SameTopForce(const CGameData* a, const CGameData* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const CGameData* top = a->GetTopForce();
    // A record without a valid top force is on nobody's side, not even that of another such
    // record. The negated tests below therefore count unowned targets as foreign unless they
    // exclude them separately.
    return IsValidData(top) && top == b->GetTopForce();
}

bool CentreOf(const CMapObjectData* object, CIntPoint& out) {
    if (!IsValidData(object)) {
        // The output is left untouched on failure. Callers rely on this when they try several
        // objects in turn or set a fallback point beforehand.
        return false;
    }
    object->GetCenterPoint(out);
    return true;
}

int Repeat(std::string& text, const char* piece, int times) {
    text.clear();
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    // The length is in bytes, so five full-width dashes count as 10.
    return static_cast<int>(text.size());
}

}  // namespace

// --- Fields -----------------------------------------------------------------

void COrderBase::Reset() {
    type_ = -1;
    targetId_ = kNoTypedId;
    secondId_ = kNoTypedId;
    value_ = -1;
    amount_ = 0;
}

// Copies the data but not the class: the virtual answers still come from the class of the
// receiving object, even when the copied type number belongs to another.
void COrderBase::CopyFrom(const COrderBase& order) {
    type_ = order.type_;
    targetId_ = order.targetId_;
    secondId_ = order.secondId_;
    value_ = order.value_;
    amount_ = order.amount_;
}

int COrderBase::AddAmount(int n) {
    // The limit passed is 65535, the largest 16-bit value.
    amount_ = limadd(amount_, n, 0xFFFF);
    return amount_;
}

TypedId COrderBase::IdOf(const CGameData* record) {
    // A null record becomes kNoTypedId, which lets the constructors below build an order without a
    // target.
    return record != nullptr ? record->GetTypedId() : kNoTypedId;
}

CForceData* COrderBase::GetTargetForce() const {
    return ForceOf(targetId_);
}
CPersonData* COrderBase::GetTargetPerson() const {
    return PersonOf(targetId_);
}
CUnitData* COrderBase::GetTargetUnitRecord() const {
    return UnitOf(targetId_);
}
CSquareData* COrderBase::GetTargetSquareRecord() const {
    return SquareOf(targetId_);
}
CForceData* COrderBase::GetSecondForce() const {
    return ForceOf(secondId_);
}
CPersonData* COrderBase::GetSecondPerson() const {
    return PersonOf(secondId_);
}
CChiikiBuildingData* COrderBase::GetSecondBuilding() const {
    return BuildingOf(secondId_);
}

CItemData* COrderBase::GetSecondItem() const {
    // The low 20 bits hold an item index for item goods but a quantity for the others. Without
    // this test an amount of 5 would be taken for item 5.
    if (!IsItemGoods()) {
        return nullptr;
    }
    return ValidOrNull(GetItemData(static_cast<int>(static_cast<uint32_t>(secondId_) & 0xFFFFFu)));
}

CSquareData* COrderBase::GetSquareOfTarget() const {
    CIntPoint square;
    // Goes through the virtual method, so it works both for orders that know a point and for those
    // that know a square.
    GetTargetSquarePoint(square);
    return ValidOrNull(GetSquareAt(square));
}

int COrderBase::GetGoodsQuantity() const {
    if (IsItemGoods()) {
        // An item is a single piece; its low 20 bits are an index and must not be read as an
        // amount.
        return 1;
    }
    return static_cast<int>(static_cast<uint32_t>(secondId_) & 0xFFFFFu);
}

void COrderBase::SetItemGoods(const CItemData* item) {
    // An invalid item leaves the goods chosen before in place.
    if (IsValidData(item)) {
        secondId_ = MakeGoodsCode(kGoodsItem, static_cast<uint32_t>(item->GetIndex()));
    }
}

// --- Base behaviour -----------------------------------------------------------

void COrderBase::GetTargetPoint(CIntPoint& out) const {
    out = CIntPoint(0, 0);
}

void COrderBase::GetTargetSquarePoint(CIntPoint& out) const {
    CIntPoint point;
    GetTargetPoint(point);
    // Turns sub-grid units into squares by whole division: the point (17, 22) lies in square (3,
    // 4). The (0, 0) of an order without a place gives square (0, 0).
    out = CIntPoint(point.x / 5, point.y / 5);
}

int COrderBase::GetTargetText(std::string& text) const {
    return Dashes5(text);
}
int COrderBase::GetSecondText(std::string& text) const {
    return Dashes4(text);
}
int COrderBase::IsFeasibleFor(const CUnitData*) const {
    // An order class that sets no condition of its own can be carried out by any unit.
    return 1;
}
int COrderBase::IsAgainstForce(const CForceData*) const {
    return 0;
}

// --- Shared variants ------------------------------------------------------------

void COrderBase::PointOfBuilding(TypedId id, CIntPoint& out) const {
    if (!CentreOf(BuildingOf(id), out)) {
        out = CIntPoint(0, 0);
    }
}

void COrderBase::PointOfUnit(TypedId id, CIntPoint& out) const {
    if (!CentreOf(UnitOf(id), out)) {
        out = CIntPoint(0, 0);
    }
}

void COrderBase::PointOfPerson(const CPersonData* person, CIntPoint& out) const {
    // Set first because the attempts below write nothing when they fail; a person who is nowhere
    // to be found keeps (0, 0).
    out = CIntPoint(0, 0);
    if (!IsValidData(person)) {
        return;
    }
    // The places are tried from the most settled to the least: the city of station, then the
    // building of a garrison, then the unit in the field. The first with a valid centre wins.
    if (CentreOf(person->GetStationedCity(), out)) {
        return;
    }
    CUnitData* unit = person->GetLocation();
    if (IsValidData(unit) && unit->IsGarrison() && CentreOf(unit->GetHomeBuilding(), out)) {
        return;
    }
    CentreOf(unit, out);
}

void COrderBase::PointOfForceRuler(CIntPoint& out) const {
    CForceData* force = ForceOf(targetId_);
    PointOfPerson(force != nullptr ? force->GetRuler() : nullptr, out);
}

bool COrderBase::PointOfImmediateTarget(CIntPoint& out) const {
    // The second id may name a nearer goal than the order's target. False tells the caller to fall
    // back on the target itself.
    if (secondId_ == kNoTypedId) {
        return false;
    }
    return CentreOf(BuildingOf(secondId_), out) ||
           CentreOf(ValidOrNull(GetUnitById(secondId_)), out);
}

int COrderBase::Dashes5(std::string& text) {
    return Repeat(text, FixedTextOf(FixedTextId::kFullWidthDash), 5);
}
int COrderBase::Dashes4(std::string& text) {
    return Repeat(text, FixedTextOf(FixedTextId::kFullWidthDash), 4);
}

int COrderBase::BuildingNameWithType(TypedId id, std::string& text) const {
    // Cleared before the lookup, so an id that no longer resolves gives an empty text and length
    // 0, not the text of an earlier call. The other name helpers do the same.
    text.clear();
    if (CChiikiBuildingData* building = BuildingOf(id)) {
        building->AppendNameWithType(text);
    }
    return static_cast<int>(text.size());
}

int COrderBase::UnitName(TypedId id, std::string& text) const {
    text.clear();
    if (CUnitData* unit = UnitOf(id)) {
        unit->AppendNameText(text);
    }
    return static_cast<int>(text.size());
}

int COrderBase::PersonName(TypedId id, std::string& text) const {
    text.clear();
    if (CPersonData* person = PersonOf(id)) {
        person->AppendFullName(text);
    }
    return static_cast<int>(text.size());
}

int COrderBase::RulerName(TypedId id, std::string& text) const {
    text.clear();
    if (CForceData* force = ForceOf(id)) {
        force->AppendRulerName(text);
    }
    return static_cast<int>(text.size());
}

int COrderBase::FeasibleOwnBuilding(const CUnitData* unit) const {
    CChiikiBuildingData* building = BuildingOf(targetId_);
    return building != nullptr && !building->IsVacant() && SameTopForce(building, unit);
}

int COrderBase::FeasibleEnemyBuilding(const CUnitData* unit) const {
    CChiikiBuildingData* building = BuildingOf(targetId_);
    // An unowned building passes this test, since it shares a top force with nobody; an order that
    // must not allow that has to ask IsUnowned as well.
    return building != nullptr && !building->IsVacant() && !SameTopForce(building, unit);
}

int COrderBase::FeasibleFriendUnit(const CUnitData* unit) const {
    CUnitData* target = UnitOf(targetId_);
    // A unit of the right side that is not deployed is no target, even though its record is valid.
    return target != nullptr && SameTopForce(target, unit) && target->IsDeployed();
}

int COrderBase::FeasibleEnemyUnit(const CUnitData* unit) const {
    CUnitData* target = UnitOf(targetId_);
    return target != nullptr && !SameTopForce(target, unit) && target->IsDeployed();
}

int COrderBase::FeasibleEnemyForce(const CUnitData* unit) const {
    CForceData* force = ForceOf(targetId_);
    return force != nullptr && !SameTopForce(force, unit);
}

int COrderBase::AgainstBuilding(const CForceData* force) const {
    CChiikiBuildingData* building = BuildingOf(targetId_);
    return building != nullptr && building->IsOfForceRuler(force);
}

int COrderBase::AgainstUnit(const CForceData* force) const {
    CUnitData* unit = UnitOf(targetId_);
    // Compares top forces, whereas the building and force variants go by the ruler.
    return unit != nullptr && SameTopForce(unit, force);
}

int COrderBase::AgainstForce(TypedId id, const CForceData* force) const {
    CForceData* target = ForceOf(id);
    return target != nullptr && target->HasSameRuler(force);
}

int COrderBase::AgainstPerson(const CForceData* force) const {
    CPersonData* person = PersonOf(targetId_);
    return person != nullptr && person->BelongsToForce(force);
}

// --- Order classes ----------------------------------------------------------------

CBuildingTargetOrder::CBuildingTargetOrder(const CGameData* building, int value) {
    targetId_ = IdOf(building);
    value_ = value;
}

CTansakuOrder::CTansakuOrder(const CGameData* region, int value) {
    targetId_ = IdOf(region);
    value_ = value;
}

int CTansakuOrder::GetSecondText(std::string& text) const {
    text.clear();
    // Reads the target and not the second id: this order has one place, and its name fills the
    // second column.
    if (CChiikiBuildingData* building = BuildingOf(targetId_)) {
        text = building->Name();
    }
    return static_cast<int>(text.size());
}

int CTansakuOrder::IsFeasibleFor(const CUnitData* unit) const {
    CChiikiBuildingData* building = BuildingOf(targetId_);
    if (building == nullptr) {
        return 0;
    }
    // The first test is needed because SameTopForce is false for a building without a valid top
    // force, and such a place is allowed here along with those of the unit's own side.
    return !IsValidData(building->GetTopForce()) || SameTopForce(building, unit);
}

CPersonTargetOrder::CPersonTargetOrder(const CGameData* person, int value) {
    targetId_ = IdOf(person);
    value_ = value;
}

void CPersonTargetOrder::GetTargetPoint(CIntPoint& out) const {
    PointOfPerson(PersonOf(targetId_), out);
}

int CTouyouOrder::IsFeasibleFor(const CUnitData* unit) const {
    CPersonData* person = PersonOf(targetId_);
    // A person who belongs to no valid top force passes this test and can still be chosen.
    if (person == nullptr || SameTopForce(person, unit)) {
        return 0;
    }
    int status = person->GetStatus();
    return status != CPersonData::kStatusRuler && status != CPersonData::kStatusDead &&
           !person->IsCapturedRuler();
}

int CRikanOrder::IsFeasibleFor(const CUnitData* unit) const {
    CPersonData* person = PersonOf(targetId_);
    // Stricter than the order above: the person must be serving, so one without a master is
    // refused.
    return person != nullptr && !SameTopForce(person, unit) && person->IsServing() &&
           person->GetStatus() != CPersonData::kStatusRuler;
}

CUnitTargetOrder::CUnitTargetOrder(const CGameData* unit, int value) {
    targetId_ = IdOf(unit);
    value_ = value;
}

int CDasshuOrder::IsFeasibleFor(const CUnitData* unit) const {
    CChiikiBuildingData* building = BuildingOf(targetId_);
    // Adds the test for an owner that FeasibleEnemyBuilding lacks, so unowned buildings are
    // refused.
    return building != nullptr && !building->IsVacant() && !building->IsUnowned() &&
           !SameTopForce(building, unit);
}

CForceTargetOrder::CForceTargetOrder(const CGameData* force, int value) {
    targetId_ = IdOf(force);
    value_ = value;
}

CRyuugenOrder::CRyuugenOrder(const CGameData* force, const CGameData* secondForce, int value)
    : CForceTargetOrder(force, value) {
    secondId_ = IdOf(secondForce);
}

int CRyuugenOrder::IsFeasibleFor(const CUnitData* unit) const {
    CForceData* a = ForceOf(targetId_);
    CForceData* b = ForceOf(secondId_);
    // Both forces must be foreign to the unit and must differ from each other by their rulers;
    // naming one ruler twice makes the order impossible.
    return a != nullptr && b != nullptr && !SameTopForce(a, unit) && !SameTopForce(b, unit) &&
           !a->HasSameRuler(b);
}

int CRyuugenOrder::IsAgainstForce(const CForceData* force) const {
    // The order counts as hostile to either of the two forces it names.
    return AgainstForce(targetId_, force) || AgainstForce(secondId_, force);
}

int CZouteiOrder::GetTargetText(std::string& text) const {
    // The text describes the goods held in the second id, not the force that is the target. An
    // amount of 500 reads as the word for funds or food followed by 500.
    text.clear();
    switch (GetGoodsKind()) {
        case kGoodsItem:
            if (CItemData* item = GetSecondItem()) {
                item->GetParamText(text, kItemNameCode);
            }
            break;
        case kGoodsFunds:
        case kGoodsFood: {
            // Large enough, as a quantity of 20 bits is at most 1048575, seven digits.
            char number[16];
            std::snprintf(number, sizeof number, "%d", GetGoodsQuantity());
            text = FixedTextOf(GetGoodsKind() == kGoodsFunds ? FixedTextId::kFunds
                                                             : FixedTextId::kFood);
            text += number;
            break;
        }
        default:
            break;
    }
    return static_cast<int>(text.size());
}

CYouseiOrder::CYouseiOrder(const CGameData* force, const CGameData* city, int value)
    : CForceTargetOrder(force, value) {
    secondId_ = IdOf(city);
}

int CYouseiOrder::IsFeasibleFor(const CUnitData* unit) const {
    CForceData* force = ForceOf(targetId_);
    CChiikiBuildingData* building = BuildingOf(secondId_);
    // The building must have an owner who is neither on the unit's side nor the target force
    // itself, so three parties are involved.
    return force != nullptr && !SameTopForce(force, unit) && building != nullptr &&
           !SameTopForce(building, unit) && !force->IsRulerOf(building) && !building->IsVacant() &&
           !building->IsUnowned();
}

int CYouseiOrder::IsAgainstForce(const CForceData* force) const {
    if (AgainstForce(targetId_, force)) {
        return 1;
    }
    // The owner of the building is affected as well as the force that is addressed, so both see
    // the order as aimed at them.
    CChiikiBuildingData* building = BuildingOf(secondId_);
    return building != nullptr && building->IsOfForceRuler(force);
}

CHenkanOrder::CHenkanOrder(const CGameData* force, const CGameData* prisoner, int value)
    : CForceTargetOrder(force, value) {
    secondId_ = IdOf(prisoner);
}

int CHenkanOrder::IsFeasibleFor(const CUnitData* unit) const {
    CForceData* force = ForceOf(targetId_);
    if (force == nullptr || SameTopForce(force, unit)) {
        return 0;
    }
    CPersonData* prisoner = PersonOf(secondId_);
    if (prisoner == nullptr) {
        // Without a prisoner, or when the one named no longer resolves, the order stands on the
        // force alone.
        return 1;
    }
    // The prisoner must still be captive and must have his home on the side of the unit, so a
    // captive from a third side does not qualify.
    return prisoner->GetStatus() == CPersonData::kStatusCaptive &&
           SameTopForce(prisoner->GetHomeForce(), unit);
}

// --- Attack and advance -------------------------------------------------------------

CChiikiBuildingData* CKougekiOrder::GetTargetRecord() const {
    return BuildingOf(targetId_);
}

CUnitData* CKougekiOrder::GetTargetUnit() const {
    if (TypedIdKind(targetId_) == kKindUnit) {
        return UnitOf(targetId_);
    }
    // When the target is a building its garrison is the unit to fight; null means that it has none
    // that is valid.
    CChiikiBuildingData* building = GetTargetRecord();
    return building != nullptr ? ValidOrNull(building->GetUnit()) : nullptr;
}

void CKougekiOrder::GetTargetPoint(CIntPoint& out) const {
    // The tests run from left to right and stop at the first centre found: the nearer goal, then
    // the building, then the unit. The last is reached when the target is no valid building.
    if (PointOfImmediateTarget(out) || CentreOf(GetTargetRecord(), out) ||
        CentreOf(GetTargetUnit(), out)) {
        return;
    }
    out = CIntPoint(0, 0);
}

int CKougekiOrder::GetTargetText(std::string& text) const {
    text.clear();
    if (CChiikiBuildingData* building = GetTargetRecord()) {
        building->AppendNameWithType(text);
    } else if (CUnitData* unit = GetTargetUnit()) {
        unit->AppendNameText(text);
    }
    return static_cast<int>(text.size());
}

int CKougekiOrder::IsFeasibleFor(const CUnitData* unit) const {
    if (CChiikiBuildingData* building = GetTargetRecord()) {
        // Obstacles stay targets even of their own side.
        return !building->IsVacant() && !building->IsUnderConstruction() &&
               (building->IsObstacle() || !SameTopForce(building, unit));
    }
    // Reached when the target is no building, so this is a unit named by the id itself and not a
    // garrison.
    CUnitData* target = GetTargetUnit();
    return target != nullptr && !SameTopForce(target, unit) && target->IsDeployed();
}

int CKougekiOrder::IsAgainstForce(const CForceData* force) const {
    if (CChiikiBuildingData* building = GetTargetRecord()) {
        return building->IsOfForceRuler(force);
    }
    CUnitData* target = GetTargetUnit();
    return target != nullptr && SameTopForce(target, force);
}

void CShingunOrder::GetTargetPoint(CIntPoint& out) const {
    // A nearer goal takes precedence over the building that the advance is meant for.
    if (PointOfImmediateTarget(out)) {
        return;
    }
    PointOfBuilding(targetId_, out);
}

// --- Field works ------------------------------------------------------------------------

CSquareData* CSquareOrder::GetTargetSquare() const {
    return SquareOf(targetId_);
}

void CSquareOrder::GetTargetSquarePoint(CIntPoint& out) const {
    if (TypedIdKind(targetId_) != kKindSquare) {
        // The output keeps the caller's value when the target is no square; GetTargetPoint tests
        // the kind before it calls here.
        return;
    }
    // Keeps the division below valid while the map width is still 0.
    int width = max(GetMapWidth(), 1);
    int index = static_cast<int>(static_cast<uint32_t>(targetId_) & 0xFFFFu);
    // Squares are numbered row by row: on a map 200 wide, index 405 is column 5 of row 2.
    out = CIntPoint(index % width, index / width);
}

void CSquareOrder::GetTargetPoint(CIntPoint& out) const {
    if (TypedIdKind(targetId_) != kKindSquare) {
        out = CIntPoint(0, 0);
        return;
    }
    CIntPoint square;
    // The base class derives the square from the point; here the point comes from the square. Both
    // methods must be overridden together, or they would call each other without end.
    GetTargetSquarePoint(square);
    out = CIntPoint(5 * square.x + 2, 5 * square.y + 2);
}

int CSquareOrder::GetTargetText(std::string& text) const {
    text.clear();
    CSquareData* square = GetTargetSquare();
    // A square has no name of its own, so the text names the building whose area holds it. The
    // text stays empty when there is none.
    CChiikiBuildingData* building = BuildingOfSquare(square);
    if (IsValidData(building)) {
        text = building->Name();
        text += FixedTextOf(FixedTextId::kSurroundings);
    }
    return static_cast<int>(text.size());
}

int CSquareOrder::IsFeasibleFor(const CUnitData* unit) const {
    CSquareData* square = GetSquareOfTarget();
    CChiikiBuildingData* building = BuildingOfSquare(square);
    if (!IsValidData(building)) {
        return 0;
    }
    if (building->IsUnderConstruction()) {
        // Works already begun may be continued by the building's own side, and on an obstacle by
        // any side.
        return building->IsObstacle() || SameTopForce(building, unit);
    }
    // With nothing under construction the site must be vacant; a finished building refuses the
    // order.
    return building->IsVacant();
}
