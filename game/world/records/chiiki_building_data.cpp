/*
 * Keeps a map building together with the garrison unit embedded in it: soldiers, orders, state and
 * force live in the garrison, while place, type, names, durability and tactics live in the
 * building. The type index leads to a class, and that class decides footprint, soldier cap,
 * ownership and naming. Vacant places and obstacles answer for their force through their city.
 * Loading sets the place and type before the rect is built, and the save and load routines must
 * read and write the same fields in the same order. GetParam and GetParamText turn all this into
 * values and texts by parameter code.
 */
#include "game/world/records/chiiki_building_data.h"

#include <algorithm>
#include <initializer_list>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/area_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/name_text.h"
#include "game/world/records/param_table.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

// Indexed by building type and giving the class. Several types may share a class: types 2 to 5 are
// all class 2, while type 6 is class 3.
constexpr int kFixedBuildingClasses[kFixedBuildingCount] = {0, 1, 2, 2, 2, 2, 3, 4, 5,
                                                            6, 7, 7, 8, 8, 9, 9, 10};
// CUnitData::FormationNameText shows dashes for this index, so a garrison's formation appears
// without a name.
constexpr int kGarrisonFormation = 12;

// Each run starts with its first and last parameter code. The runs follow one another without gaps
// from 0 to 135, so a new code needs an entry here as well as its cases in GetParam and
// GetParamText.
constexpr ParamRun kBuildingParamRuns[] = {
    {0, 0, 10, 2},    {1, 1, 8, 2},      {2, 3, 6, 1},      {4, 4, 4, 2},     {5, 5, 3, 1},
    {6, 7, 8, 2},     {8, 10, 3, 1},     {11, 11, 1, 1},    {12, 12, 4, 2},   {13, 13, 6, 2},
    {14, 14, 9, 0},   {15, 15, 10, 2},   {16, 17, 4, 2},    {18, 18, 2, 1},   {19, 19, 4, 2},
    {20, 21, 3, 1},   {22, 23, 2, 1},    {24, 25, 8, 2},    {26, 26, 2, 1},   {27, 27, 4, 2},
    {28, 28, 7, 1},   {29, 30, 6, 1},    {31, 33, 7, 1},    {34, 38, 3, 1},   {39, 40, 8, 2},
    {41, 43, 3, 1},   {44, 44, 4, 2},    {45, 45, 3, 1},    {46, 47, 4, 2},   {48, 48, 10, 2},
    {49, 49, 4, 2},   {50, 56, 4, 1},    {57, 97, 2, 2},    {98, 98, 4, 2},   {99, 99, 40, 0},
    {100, 100, 6, 2}, {101, 101, 10, 2}, {102, 105, 6, 1},  {106, 107, 7, 1}, {108, 114, 12, 2},
    {115, 115, 2, 1}, {116, 116, 15, 0}, {117, 118, 12, 2}, {119, 119, 2, 1}, {120, 120, 6, 1},
    {121, 121, 4, 2}, {122, 123, 2, 2},  {124, 124, 8, 2},  {125, 125, 3, 1}, {126, 126, 48, 0},
    {127, 127, 2, 2}, {128, 128, 60, 0}, {129, 129, 10, 2}, {130, 131, 2, 2}, {132, 132, 4, 2},
    {133, 133, 2, 1}, {134, 134, 3, 1},  {135, 135, 6, 1},
};

const std::array<ParamDesc, CChiikiBuildingData::kParamCount>& BuildingParamTable() {
    // The table is built once, on the first call, and shared by all buildings afterwards.
    static const auto table =
        MakeParamTable<CChiikiBuildingData::kParamCount>(502, kBuildingParamRuns);
    return table;
}

// A missing record is stored as 0xFF in one byte, so real indexes have to stay below 255 to be
// told apart from it.
uint32_t ByteIndexOrNone(const CGameData* record) {
    return IsValidData(record) ? static_cast<uint32_t>(record->GetIndex()) : 0xFFu;
}

// Saved coordinates are in sub-grid steps, five to a square. SaveState writes a negative one as
// 0xFFFF, and every value at or past the map edge is read back as -1. On a map 200 squares wide
// 999 is kept, while 1000 and 65535 become -1.
int StoredCoordinate(uint32_t stored, int mapSize) {
    const int v = static_cast<int>(stored);
    return v >= 5 * mapSize ? -1 : v;
}

}  // namespace

// A type outside the table gives -1, which SetBuildingType and LoadScenario use to recognise an
// unknown type.
int FixedBuildingClassOf(int typeIndex) {
    return (typeIndex >= 0 && typeIndex < kFixedBuildingCount) ? kFixedBuildingClasses[typeIndex]
                                                               : -1;
}

CChiikiBuildingData::CChiikiBuildingData() : CMapObjectData() {}

int CChiikiBuildingData::GetNumber() const {
    const int index = GetIndex();
    // A negative index is passed through unchanged; adding the base would turn "no record" into
    // what looks like a real building number.
    return index < 0 ? index : kFirstBuildingNumber + index;
}

bool CChiikiBuildingData::IsValid() const {
    // A city is accepted as well as a plain building, because both kinds share this code.
    return (GetKind() == kKindBuilding || GetKind() == kKindCity) && GetIndex() != -1 && !IsEmpty();
}

// Clear has to come first, since the kind, index, flag and home set after it would otherwise be
// wiped. The link back to this building is what lets the garrison answer for its place through its
// home.
void CChiikiBuildingData::ResetGarrison() {
    garrison_.Clear();
    garrison_.SetKind(kKindUnit);
    garrison_.SetIndex(GetIndex());
    garrison_.SetFlags(CUnitData::kFlagGarrison, true);
    garrison_.SetHome(this);
    garrison_.SetState(kUnitNormal);
    garrison_.SetFormationIndex(kGarrisonFormation);
}

void CChiikiBuildingData::Clear() {
    CMapObjectData::Clear();
    SetKind(kKindBuilding);
    std::fill(std::begin(name_), std::end(name_), '\0');
    std::fill(std::begin(subName_), std::end(subName_), '\0');
    nameNumber_ = 0;
    subNameNumber_ = 0;
    durability_ = 0;
    periodFlags_ = 0;
    openSquares_ = 0;
    city_ = nullptr;
    // The type is reset through the setter, which also runs UpdateRect.
    SetBuildingType(-1);
    tactics_.Clear();
    ResetGarrison();
    rockSquares_.clear();
    markedSquares_.clear();
    territorySquares_.clear();
}

// Class 0 and any building that is neither vacant nor an obstacle answer with the garrison's
// force. The others belong to whoever holds their city.
CForceData* CChiikiBuildingData::GetForce() const {
    // A city (its own city) always answers through its garrison, even
    // before the map set-up has given it its type.
    if (GetBuildingClass() != 0 && (IsVacant() || IsObstacle()) && city_ != this) {
        return IsValidData(city_) ? city_->GetForce() : nullptr;
    }
    return garrison_.GetForce();
}

CForceData* CChiikiBuildingData::GetTopForce() const {
    CForceData* force = GetForce();
    return IsValidData(force) ? force->GetTopForce() : nullptr;
}

int CChiikiBuildingData::GetStandingScore() const {
    // Without soldiers in the garrison the building scores nothing, whatever the base class would
    // say. Reserve soldiers do not count here.
    return garrison_.GetSoldiers() == 0 ? 0 : CMapObjectData::GetStandingScore();
}

void CChiikiBuildingData::GetTypeNameText(std::string& text) const {
    text = GetBuildingTypeName(GetBuildingClass());
}

int CChiikiBuildingData::IsWithinSquaresOf(const CMapObjectData* other, int n) const {
    if (!IsValidData(other)) {
        return 0;
    }
    const CIntRect& mine = GetRect();
    // Five sub-grid steps make a square, so with n = 2 a rect from 100 to 115 grows to 90 to 125.
    // The other object's plain rect is tested against it.
    const CIntRect grown(mine.left - 5 * n, mine.top - 5 * n, mine.right + 5 * n,
                         mine.bottom + 5 * n);
    return grown.Intersects(other->GetRect()) ? 1 : 0;
}

// A vacant or invalid place keeps the rect it has. A building whose type is not valid is given a
// footprint of one square.
void CChiikiBuildingData::UpdateRect() {
    if (!IsValid() || IsVacant()) {
        return;
    }
    const CIntPoint centre = CenterPoint();
    const CFixedBuildingData* type = GetFixedBuildingType();
    const int width = IsValidData(type) ? type->GetWidth() : 1;
    const int height = IsValidData(type) ? type->GetHeight() : 1;
    SetRect(MakeRectAround(centre.x, centre.y, 5 * width, 5 * height));
    // The centre was read before the rect was rebuilt and is set again here, so the place ends
    // with the centre it started from.
    SetCenter(centre);
}

void CChiikiBuildingData::UpdateSquare() {
    const CIntPoint centre = CenterPoint();
    const CIntPoint square = CenterSquare();
    // The garrison takes over the square under the building's centre, and
    // CUnitData::GetAttackRange reads heights from it. A centre off the map clears the square, so
    // no old one is left behind.
    garrison_.SetSquare((centre.x >= 0 && centre.y >= 0 && square.IsOnMap()) ? GetSquareAt(square)
                                                                             : nullptr);
}

int CChiikiBuildingData::GetAreaIndex() const {
    // A building takes the area of its city. A record that is its own city gets -1 here, since
    // asking itself again would not end.
    return IsValidData(city_) && city_ != this ? city_->GetAreaIndex() : -1;
}

// Both values are zeroed, so GetParam codes 20 and 21 give 0 when this version answers.
void CChiikiBuildingData::GetScenarioPair(int& first, int& second) const {
    first = 0;
    second = 0;
}

int CChiikiBuildingData::GetIncome(int) const {
    return 0;
}

int CChiikiBuildingData::GetHarvest(int) const {
    return 0;
}

void CChiikiBuildingData::LoadNameText() {
    // Names and sub-names alternate in the message table: number 3 gives message 108 for the name
    // and 109 for the sub-name.
    SetNameText(MessageText(102 + 2 * nameNumber_).c_str());
}

void CChiikiBuildingData::LoadSubNameText() {
    SetSubNameText(MessageText(103 + 2 * subNameNumber_).c_str());
}

void CChiikiBuildingData::SetNameText(const char* text) {
    CopyNameText(name_, sizeof name_, text);
}

void CChiikiBuildingData::SetSubNameText(const char* text) {
    CopyNameText(subName_, sizeof subName_, text);
}

// The text is replaced and not extended, so whatever the caller had in it is lost. Classes 0 and 2
// and a building without a class show the bare name; the others get the type name after it.
int CChiikiBuildingData::AppendNameWithType(std::string& text) const {
    text = name_;
    const int cls = GetBuildingClass();
    if (cls != 0 && cls != 2 && cls != kNoBuildingClass) {
        text += GetBuildingTypeName(cls);
    }
    return static_cast<int>(text.size());
}

std::string CChiikiBuildingData::NameWithTypeText() const {
    std::string text;
    AppendNameWithType(text);
    return text;
}

std::string CChiikiBuildingData::FullNameText() const {
    std::string text;
    AppendNameWithType(text);
    // Class 0 is left out because the city's name in brackets is meant for places belonging to a
    // city.
    if (GetBuildingClass() != 0 && IsValidData(city_)) {
        text += FixedTextOf(FixedTextId::kOpenBracket);
        text += city_->Name();
        text += FixedTextOf(FixedTextId::kCloseBracket);
    }
    return text;
}

std::string CChiikiBuildingData::GetCityName() const {
    return IsValidData(city_) ? std::string(city_->Name()) : std::string();
}

// The construction mark shares durability_ with the number itself, so this changes only that bit
// and leaves the durability as it was.
void CChiikiBuildingData::SetUnderConstruction(bool on) {
    durability_ = on ? static_cast<uint16_t>(durability_ | kUnderConstruction)
                     : static_cast<uint16_t>(durability_ & ~kUnderConstruction);
}

void CChiikiBuildingData::SetDurability(int v) {
    // The construction mark survives a change of durability. The value is cut to 15 bits, so 40000
    // would be stored as 7232; callers have to keep it in range beforehand.
    durability_ = static_cast<uint16_t>((durability_ & kUnderConstruction) | (v & 0x7FFF));
}

int CChiikiBuildingData::AddDurability(int n) {
    // The sum is limited by the maximum of the building's type before it is stored, and the value
    // returned is the one actually kept.
    SetDurability(limadd(GetDurability(), n, GetMaxDurability()));
    return GetDurability();
}

int CChiikiBuildingData::SubDurability(int n) {
    SetDurability(limsub(GetDurability(), n));
    return GetDurability();
}

int CChiikiBuildingData::AddOpenSquares(int n) {
    openSquares_ = limadd(openSquares_, n, 40000);
    return openSquares_;
}

// An unknown type is stored as -1. The rect is rebuilt at once because the footprint depends on
// the type, so the centre should already be set when this is called.
void CChiikiBuildingData::SetBuildingType(int typeIndex) {
    type_ = FixedBuildingClassOf(typeIndex) >= 0 ? typeIndex : -1;
    UpdateRect();
}

int CChiikiBuildingData::GetBuildingClass() const {
    const int cls = FixedBuildingClassOf(type_);
    return cls >= 0 ? cls : kNoBuildingClass;
}

bool CChiikiBuildingData::IsGarrisonedClass() const {
    // Classes 3 to 6 are both garrisoned and field works; classes 7 to 10 are field works too, but
    // they count as obstacles.
    return GetBuildingClass() <= 6;
}

bool CChiikiBuildingData::IsFieldWork() const {
    const int cls = GetBuildingClass();
    return cls >= 3 && cls <= 10;
}

// GetForce relies on this: an obstacle has no owner of its own and goes with its city.
bool CChiikiBuildingData::IsObstacle() const {
    const int cls = GetBuildingClass();
    return cls >= 7 && cls <= 10;
}

// Class 0 may hold twice as many soldiers as any other class. The same cap applies separately to
// the soldiers and to the reserve.
int CChiikiBuildingData::GetSoldierCap() const {
    return GetBuildingClass() == 0 ? 500000 : 250000;
}

int CChiikiBuildingData::GetTotalSoldiers() const {
    // The sum is formed in 64 bits and then limited to the int range, so two large counts cannot
    // wrap round.
    return SaturatedInt(int64_t{GetSoldiers()} + garrison_.GetReserveSoldiers());
}

int CChiikiBuildingData::SetGarrisonSoldiers(int n, int cap) {
    // A cap of 0 or less asks for the building's own cap. LoadScenario and LoadState depend on
    // this by passing 0.
    return garrison_.SetSoldiers(n, cap <= 0 ? GetSoldierCap() : cap);
}

int CChiikiBuildingData::SetGarrisonReserveSoldiers(int n, int cap) {
    return garrison_.SetReserveSoldiers(n, cap <= 0 ? GetSoldierCap() : cap);
}

int CChiikiBuildingData::AddGarrisonSoldiers(int n) {
    return garrison_.AddSoldiers(n, GetSoldierCap());
}

int CChiikiBuildingData::AddGarrisonReserveSoldiers(int n) {
    return garrison_.AddReserveSoldiers(n, GetSoldierCap());
}

bool CChiikiBuildingData::IsUnowned() const {
    // A vacant place is not counted as unowned; there has to be a building standing whose force is
    // missing.
    return !IsVacant() && !IsValidData(GetForce());
}

bool CChiikiBuildingData::IsOfForceRuler(const CForceData* force) const {
    // This asks whether the force's ruler also rules the building, which is wider than
    // IsOwnedByForce, where the force itself must match.
    return IsValidData(force) && force->IsRulerOf(this);
}

bool CChiikiBuildingData::IsOwnedByForce(const CForceData* force) const {
    return IsValidData(force) && GetForce() == force;
}

bool CChiikiBuildingData::HasSameRulerAs(const CGameData* record) const {
    if (!IsValidData(record)) {
        return false;
    }
    // The record's top force is narrowed to a force first; if that fails, IsOfForceRuler answers
    // false.
    return IsOfForceRuler(DowncastIfValid<CForceData>(record->GetTopForce()));
}

CPersonData* CChiikiBuildingData::GetForceLeader() const {
    const CForceData* force = GetForce();
    return IsValidData(force) ? force->GetLeader() : nullptr;
}

std::string CChiikiBuildingData::ForceLeaderNameText() const {
    const CPersonData* leader = GetForceLeader();
    return IsValidData(leader) ? leader->FullNameText() : std::string();
}

std::string CChiikiBuildingData::LeaderNameText() const {
    const CPersonData* leader = GetLeader();
    return IsValidData(leader) ? leader->FullNameText() : std::string();
}

namespace {

// Goes through the whole person table and judges by each person's own status and location, not by
// the garrison's lists. CountPresentPersons works from those lists instead.
int CountPersonsAt(const CChiikiBuildingData* building, uint32_t statusMask) {
    int count = 0;
    for (int n = 0; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && person->TestStatusMask(statusMask, 1) &&
            person->GetLocationHome() == building) {
            ++count;
        }
    }
    return count;
}

}  // namespace

int CChiikiBuildingData::CountServingPersons() const {
    return CountPersonsAt(this, 0x0F);
}

int CChiikiBuildingData::CountCaptives() const {
    // The captive bit 0x10 lies outside the mask 0x0F used for serving persons, so the two counts
    // ask for different status bits.
    return CountPersonsAt(this, 0x10);
}

namespace {

int CollectPersonsAt(const CChiikiBuildingData* building, uint32_t statusMask,
                     CKeldDataList& list) {
    list.RemoveAll();
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        // The test is the same as in CountPersonsAt; if one of them changes, the counts and the
        // lists no longer agree.
        if (IsValidData(person) && person->TestStatusMask(statusMask, 1) &&
            person->GetLocationHome() == building) {
            list.AddTail(person);
        }
    }
    return list.GetCount();
}

int CopyPersons(const std::vector<CPersonData*>& persons, CKeldDataList& list) {
    list.RemoveAll();
    for (CPersonData* person : persons) {
        list.AddTail(person);
    }
    return list.GetCount();
}

}  // namespace

int CChiikiBuildingData::CollectServingPersons(CKeldDataList& list) const {
    return CollectPersonsAt(this, 0x0F, list);
}

int CChiikiBuildingData::CollectCaptives(CKeldDataList& list) const {
    return CollectPersonsAt(this, 0x10, list);
}

int CChiikiBuildingData::CopyGarrisonPersons(CKeldDataList& list) const {
    return garrison_.CopyOfficerList(list);
}

int CChiikiBuildingData::CopyGarrisonFreePersons(CKeldDataList& list) const {
    return CopyPersons(garrison_.FreePersons(), list);
}

namespace {

// The persons of the source lists, through the filter into the list (after
// its elements with append); the list's count.
int FilterPersons(std::initializer_list<const std::vector<CPersonData*>*> sources,
                  CKeldDataList& list, ListPredicate filter, bool append) {
    // The sources are gathered in a list of their own that accepts the same class as the target,
    // so the filter runs once over all of them.
    CKeldDataList source(list.GetAcceptedClass());
    for (const std::vector<CPersonData*>* persons : sources) {
        for (CPersonData* person : *persons) {
            source.AddTail(person);
        }
    }
    // Without a filter every record is taken. The answer is the list's count
    // even when nothing was added to what append kept.
    list.FilterFrom(source, filter, append);
    return list.GetCount();
}

}  // namespace

int CChiikiBuildingData::CollectGarrisonPersonsIf(CKeldDataList& list, ListPredicate filter,
                                                  bool append) const {
    return FilterPersons({&garrison_.Officers()}, list, filter, append);
}

int CChiikiBuildingData::CollectAllPresentPersons(CKeldDataList& list, ListPredicate filter,
                                                  bool append) const {
    return FilterPersons({&garrison_.Officers(), &garrison_.Captives(), &garrison_.FreePersons()},
                         list, filter, append);
}

void CChiikiBuildingData::AddMarkedSquare(CSquareData* square) {
    // An invalid square is dropped silently. Squares already marked are not looked for, so marking
    // one twice stores it twice.
    if (IsValidData(square)) {
        markedSquares_.push_back(square);
    }
}

int CChiikiBuildingData::CountPresentPersons() const {
    return static_cast<int>(garrison_.Officers().size() + garrison_.Captives().size() +
                            garrison_.FreePersons().size());
}

bool CChiikiBuildingData::HasOfficer(const CPersonData* person) const {
    const auto& officers = garrison_.Officers();
    return person != nullptr &&
           std::find(officers.begin(), officers.end(), person) != officers.end();
}

bool CChiikiBuildingData::HasRulerInGarrison() const {
    const CForceData* top = GetTopForce();
    // The ruler must be among the officers of this garrison. IsRulerHome asks only where the
    // ruler's home is, and the ruler may be away from it.
    return IsValidData(top) && HasOfficer(top->GetRuler());
}

bool CChiikiBuildingData::IsRulerHome() const {
    const CForceData* top = GetTopForce();
    return IsValidData(top) && top->GetLeaderHome() == this;
}

int CChiikiBuildingData::CollectHomeUnits(CKeldDataList& list, bool append) const {
    if (!append) {
        list.RemoveAll();
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        // Units are matched by their home and not by where they stand, so those out in the field
        // are included.
        if (IsValidData(unit) && unit->GetHome() == this) {
            list.AddTail(unit);
        }
    }
    return list.GetCount();
}

int CChiikiBuildingData::CollectAwayUnits(CKeldDataList& list, bool append) const {
    if (!append) {
        list.RemoveAll();
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        // These are the home units that hold a military order, a subset of what CollectHomeUnits
        // gathers.
        if (IsValidData(unit) && unit->GetHome() == this && unit->HasMilitaryOrder()) {
            list.AddTail(unit);
        }
    }
    return list.GetCount();
}

int CChiikiBuildingData::TravelDaysFromMenuBuilding() const {
    const CChiikiBuildingData* menu = GetMenuBuilding();
    // Without a valid menu building to measure from, the answer is 0 days.
    if (!IsValidData(menu)) {
        return 0;
    }
    return TravelDays(menu->CenterPoint(), CenterPoint());
}

// Classes 5 and 6 have a fixed tactic whatever they hold. For the others it is the lowest tactic
// held: with 7 and 12 in the set the answer is 7, and with none it is -1.
int CChiikiBuildingData::GetBuildingTacticIndex() const {
    const int cls = GetBuildingClass();
    if (cls == 5) {
        return 40;
    }
    if (cls == 6) {
        return 39;
    }
    for (int t = 0; t < CHeihouSet::kTacticCount; ++t) {
        if (tactics_.Has(t)) {
            return t;
        }
    }
    return -1;
}

// This depends on the type alone, unlike GetBuildingTacticIndex, which also looks at the tactics
// held.
int CChiikiBuildingData::GetTypeTacticIndex() const {
    return FixedBuildingTypeTacticOf(type_);
}

CHeihouData* CChiikiBuildingData::GetTypeTactic() const {
    CHeihouData* tactic = GetHeihouData(GetTypeTacticIndex());
    return IsValidData(tactic) ? tactic : nullptr;
}

std::string CChiikiBuildingData::TypeTacticName() const {
    const CHeihouData* tactic = GetTypeTactic();
    return tactic != nullptr ? tactic->Name() : "";
}

CHeihouData* CChiikiBuildingData::GetBuildingTactic() const {
    CHeihouData* tactic = GetHeihouData(GetBuildingTacticIndex());
    return IsValidData(tactic) ? tactic : nullptr;
}

int CChiikiBuildingData::CollectTactics(CKeldDataList& list, ListPredicate filter) const {
    CKeldDataList held;
    for (int t = 0; t < CHeihouSet::kTacticCount; ++t) {
        CHeihouData* tactic = GetHeihouData(t);
        // Held tactics without a valid record are skipped. The filter then works on this list, and
        // the caller's list is replaced and not extended.
        if (tactics_.Has(t) && IsValidData(tactic)) {
            held.AddTail(tactic);
        }
    }
    return list.FilterFrom(held, filter, false);
}

CAreaData* CChiikiBuildingData::GetArea() const {
    CAreaData* area = GetAreaData(GetAreaIndex());
    return IsValidData(area) ? area : nullptr;
}

bool CChiikiBuildingData::IsTerritorySquare(const CSquareData* square) const {
    return square != nullptr && std::find(territorySquares_.begin(), territorySquares_.end(),
                                          square) != territorySquares_.end();
}

CFixedBuildingData* CChiikiBuildingData::GetFixedBuildingType() const {
    return GetFixedBuildingData(type_);
}

int CBuildingData::GetMaxDurability() const {
    const CFixedBuildingData* type = GetFixedBuildingType();
    // Without a valid type the maximum is 0.
    return IsValidData(type) ? type->GetMaxDurability() : 0;
}

// --- Streams -------------------------------------------------------------------

void CChiikiBuildingData::LoadScenario(CByteCursor& cursor, int index) {
    // A cut-off record is refused before anything is changed, so the building keeps what it had.
    // From here on the order of the reads is the layout of the record.
    if (!HasWholeRecord(cursor, kScenarioRecordSize)) {
        return;
    }
    SetKind(kKindBuilding);
    SetIndex(index);
    garrison_.SetKind(kKindUnit);
    // The garrison carries the same index as its building, and the two have to be set together.
    garrison_.SetIndex(index);
    SetGarrisonSoldiers(LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, GetSoldierCap(),
                                      "garrison soldiers"),
                        0);
    // The value is not used, but it has to be read so that the type after it is taken from the
    // right place.
    ReadU16(cursor);
    const int type = ReadU16(cursor);
    // The field is set directly because the centre has not been read yet; the rect is built
    // further down, once the centre is known.
    type_ = FixedBuildingClassOf(type) >= 0 ? type : -1;
    nameNumber_ = ReadU16(cursor);
    LoadNameText();
    subNameNumber_ = ReadU16(cursor);
    LoadSubNameText();
    garrison_.SetForce(GetForceData(ReadU16(cursor)));
    city_ = GetCityData(ReadU16(cursor));
    durability_ = ReadU16(cursor);
    const int x = ReadU16(cursor);
    const int y = ReadU16(cursor);
    SetCenterSquare(x, y);
    UpdateRect();
    tactics_.LoadBits(cursor);
    // Slots past the last scenario building start with their garrison marked as unused.
    if (index > kLastScenarioBuilding) {
        garrison_.SetState(kUnitUnused);
    }
}

// Five 32-bit values that LoadGarrisonHead reads back in exactly this order.
void CChiikiBuildingData::SaveGarrisonHead(CByteCursor& cursor) const {
    WriteU32(cursor, garrison_.GetFlags());
    WriteU32(cursor, static_cast<uint32_t>(garrison_.GetSoldiers()));
    WriteU32(cursor, static_cast<uint32_t>(garrison_.GetReserveSoldiers()));
    WriteU32(cursor, static_cast<uint32_t>(garrison_.GetOrderTargetId()));
    WriteU32(cursor, static_cast<uint32_t>(garrison_.GetOrderSecondId()));
}

void CChiikiBuildingData::LoadGarrisonHead(CByteCursor& cursor, int cap) {
    garrison_.SetRawFlags(ReadU32(cursor));
    // The same limit serves the range check and the setter; a cap of 0 or less means the
    // building's own.
    const int high = cap > 0 ? cap : GetSoldierCap();
    SetGarrisonSoldiers(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, high, "garrison soldiers"), cap);
    SetGarrisonReserveSoldiers(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, high, "garrison reserve"), cap);
    garrison_.SetOrderTargetId(static_cast<TypedId>(ReadU32(cursor)));
    garrison_.SetOrderSecondId(static_cast<TypedId>(ReadU32(cursor)));
}

void CChiikiBuildingData::SaveGarrisonTail(CByteCursor& cursor) const {
    WriteU8(cursor, static_cast<uint32_t>(garrison_.GetState()));
    WriteU8(cursor, static_cast<uint32_t>(garrison_.GetStateDays()));
    WriteU8(cursor, static_cast<uint32_t>(garrison_.GetMorale()));
    WriteU8(cursor, static_cast<uint32_t>(garrison_.GetOrderType()));
    // This byte is a placeholder; the matching read in LoadGarrisonTail throws it away, and
    // neither can go without the other.
    WriteU8(cursor, 0);
    // The force written is the one GetForce reports, so a vacant place or an obstacle stores the
    // force of its city.
    WriteU8(cursor, ByteIndexOrNone(GetForce()));
    tactics_.SaveBits(cursor);
}

void CChiikiBuildingData::LoadGarrisonTail(CByteCursor& cursor) {
    SetGarrisonState(ReadU8(cursor));
    SetGarrisonStateDays(ReadU8(cursor));
    garrison_.SetMorale(ReadU8(cursor));
    const int order = ReadU8(cursor);
    // Values from 71 up are not orders and become -1. An order of -1 saved as one byte comes back
    // as 255 and is restored to -1 this way.
    SetGarrisonOrderType(order >= 71 ? -1 : order, false);
    ReadU8(cursor);
    SetGarrisonForce(GetForceData(ReadU8(cursor)));
    tactics_.LoadBits(cursor);
}

// Up to the garrison tail the record takes 36 bytes: 4 for the parameter word, 20 for the garrison
// head, four 16-bit values and four single bytes.
void CChiikiBuildingData::SaveState(CByteCursor& cursor) const {
    const CIntPoint centre = CenterPoint();
    WriteU32(cursor, GetParamWord());
    SaveGarrisonHead(cursor);
    // The raw field is written, so the construction mark is saved together with the durability.
    WriteU16(cursor, durability_);
    WriteU16(cursor, centre.x < 0 ? 0xFFFFu : static_cast<uint32_t>(centre.x));
    WriteU16(cursor, centre.y < 0 ? 0xFFFFu : static_cast<uint32_t>(centre.y));
    WriteU16(cursor, periodFlags_);
    WriteU8(cursor, static_cast<uint32_t>(nameNumber_));
    WriteU8(cursor, static_cast<uint32_t>(subNameNumber_));
    WriteU8(cursor, ByteIndexOrNone(city_));
    WriteU8(cursor, type_ >= 0 ? static_cast<uint32_t>(type_) : 0xFFu);
    SaveGarrisonTail(cursor);
}

void CChiikiBuildingData::LoadState(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kSaveRecordSize)) {
        return;
    }
    SetIndex(index);
    garrison_.SetIndex(index);
    const uint32_t word = ReadU32(cursor);
    // The word is read in any case to keep the cursor in step, but older data carries no meaning
    // in it and gets 0.
    SetParamWord(GetGameState().dataVersion >= kParamWordVersion ? word : 0);
    LoadGarrisonHead(cursor, 0);
    durability_ = ReadU16(cursor);
    const int x = StoredCoordinate(ReadU16(cursor), GetMapWidth());
    const int y = StoredCoordinate(ReadU16(cursor), GetMapHeight());
    // The centre is set before the type, because SetBuildingType builds the rect around it.
    SetCenterXY(x, y);
    periodFlags_ = ReadU16(cursor);
    nameNumber_ = ReadU8(cursor);
    LoadNameText();
    subNameNumber_ = ReadU8(cursor);
    LoadSubNameText();
    const int city = ReadU8(cursor);
    city_ = city == 0xFF ? nullptr : GetCityData(city);
    const int type = ReadU8(cursor);
    SetBuildingType(type == 0xFF ? -1 : type);
    LoadGarrisonTail(cursor);
}

// --- Parameters ---------------------------------------------------------------------

void CChiikiBuildingData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(BuildingParamTable(), code, desc);
}

// Returns a number for each parameter code. Many cases subtract an index from a constant, so a
// lower index gives a higher value; GetParamText supplies the words for the same codes.
int CChiikiBuildingData::GetParam(int code) const {
    const bool vacant = IsVacant();
    const CForceData* force = GetForce();
    const CForceData* top = GetTopForce();
    const CPersonData* leader = GetLeader();
    switch (code) {
        case 0:
            // The kind fills the upper half and the reversed index the lower, so values group by
            // kind first; index 3 gives 0xFFFC in the lower half.
            return (GetKind() << 16) | (0xFFFF - GetIndex());
        case 1:
        case 24:
        case 110:
            if (!IsValidData(top)) {
                return kParamNotApplicable;
            }
            // The standing outweighs the ruler, because the ruler's part stays below 4096.
            // Standing 4 and ruler index 100 give 5 * 4096 + 700 = 21180.
            return ((top->GetStanding() + 1) << 12) |
                   (800 - (top->GetRuler() != nullptr ? top->GetRuler()->GetIndex() : 0));
        case 2:
        case 29:
            return vacant ? kParamNone : GetSoldiers();
        case 3:
        case 30:
            return vacant ? kParamNone : garrison_.GetReserveSoldiers();
        case 4:
        case 44:
            return vacant ? kParamNone : 9 - garrison_.GetDisplayState();
        case 5:
        case 45:
            // Morale means nothing without soldiers, so an empty garrison gives none instead of a
            // stale number.
            return (vacant || GetSoldiers() == 0) ? kParamNone : GetMorale();
        case 6:
        case 25:
        case 111:
            return IsValidData(force) ? 50 - force->GetIndex() : kParamNone;
        case 7:
        case 40:
        case 113:
            return IsValidData(leader) ? 800 - leader->GetIndex() : kParamNone;
        case 8:
        case 34:
            return vacant ? kParamNone : CountServingPersons();
        case 9:
        case 35:
            return vacant ? kParamNone : CountCaptives();
        case 10:
            return GetNumber();
        case 11:
            return GetBuildingClass();
        case 12:
            return 11 - GetBuildingClass();
        case 13:
        case 15:
        case 100:
        case 108:
        case 109:
        case 117:
        case 118:
            return 250 - GetNumber();
        case 14:
        case 116:
            return kParamNone;
        case 16:
            return IsTradePermanent() != 0 ? 1 : 0;
        case 17:
            return IsTradePermanent() != 0 ? 2 : (IsTradePresent() != 0 ? 1 : 0);
        // Three steps here, permanent before present before none, whereas code 16 only tells
        // permanent from the rest.
        case 18:
            return GetAreaIndex();
        case 19:
        case 114:
            // An area index of -1 gives 16, one above the value for the first area.
            return 15 - GetAreaIndex();
        case 20:
        case 21: {
            int first = 0;
            int second = 0;
            GetScenarioPair(first, second);
            return code == 20 ? first : second;
        }
        case 22:
            return IsValidData(force) ? force->GetIndex() : kParamNone;
        case 23:
            return IsValidData(top) ? top->GetIndex() : kParamNone;
        case 26:
            return IsValidData(city_) ? city_->GetIndex() : kParamNone;
        case 27:
            return IsValidData(city_) ? 50 - city_->GetIndex() : kParamNone;
        case 28:
            return GetTotalSoldiers();
        case 31:
            return GetPopulation();
        case 32:
            return GetCivilPopulation();
        case 33:
            return GetConscriptable();
        case 36:
            return static_cast<int>(garrison_.FreePersons().size());
        case 37: {
            const CPersonData* forceLeader = GetForceLeader();
            return IsValidData(forceLeader) ? forceLeader->GetIndex() : kParamNone;
        }
        case 38:
            return IsValidData(leader) ? leader->GetIndex() : kParamNone;
        case 39:
        case 112: {
            const CPersonData* forceLeader = GetForceLeader();
            return IsValidData(forceLeader) ? 800 - forceLeader->GetIndex() : kParamNone;
        }
        case 41:
            return IsValidData(leader) ? leader->GetAbility(0) : kParamNone;
        case 42: {
            int value = 0;
            return GetBestOfficer(&value, 2, 1) != nullptr ? value : kParamNone;
        }
        case 47:
        case 48:
        case 49: {
            const CForceData* player = GetGameState().GetPlayerForce();
            // Orders are revealed only for buildings under the player's ruler. GetParamText
            // recognises this hidden value and shows asterisks.
            if (!IsOfForceRuler(player)) {
                return kParamHidden;
            }
            if (code == 47) {
                return 71 - garrison_.GetOrderType();
            }
            if (code == 48) {
                return TypedIdSortKey(garrison_.GetOrderTargetId());
            }
            return 71 - garrison_.GetActionWhenAttacked();
        }
        case 43:
        case 102:
        case 103: {
            // The same rule as for the orders covers strength and the two formation values.
            if (!IsOfForceRuler(GetGameState().GetPlayerForce())) {
                return kParamHidden;
            }
            if (code == 43) {
                return GetStrength(1);
            }
            return code == 102 ? GetFormationValueA() : GetFormationValueD();
        }
        case 121: {
            const CForceData* player = GetGameState().GetPlayerForce();
            // A relation exists only towards another ruler, so the player's own buildings give
            // none.
            return IsValidData(player) && IsValidData(top) && !player->HasSameRuler(top)
                       ? player->GetRelationBandWith(top)
                       : kParamNone;
        }
        case 46:
        case 101:
            return 0;
        case 50:
            return GetPublicOrder();
        case 51:
            return GetCommerce();
        case 52:
            return GetMaxCommerce();
        case 53:
            return GetFarming();
        case 54:
            return GetMaxFarming();
        case 55:
            return vacant ? kParamNone : GetDurability();
        case 56:
            return vacant ? kParamNone : GetMaxDurability();
        case 104:
            return GetIncome(90);
        case 105:
            return GetHarvest(360);
        case 106:
            return IsValidData(force) ? force->GetFunds() : kParamNone;
        case 107:
            return IsValidData(force) ? force->GetFood() : kParamNone;
        case 98:
            // The constant turns the order round: tactic 40 gives 1, tactic 39 gives 2 and tactic
            // 0 gives 41.
            return GetBuildingTacticIndex() >= 0 ? 41 - GetBuildingTacticIndex() : kParamNone;
        case 115:
            return TravelDaysFromMenuBuilding();
        case 120:
            return GetConscriptGrowth(-1);
        case 128:
            return CountAttachedBuildings();
        case 99:
            return CountNeighbourCities();
        case 123:
            return HasFrontierBuilding() != 0 ? 1 : 0;
        case 126:
            return CountNearbyBuildings();
        case 127:
            return IsOnTopForceFrontier() ? 1 : 0;
        case 119:
            return RoundUpToTenDays(TravelDaysFromMenuBuilding());
        case 122:
            return IsKeyPersonCity() != 0 ? 1 : 0;
        case 124:
            return GetTrainingCategory() < 0 ? kParamNotApplicable : 9 - GetTrainingCategory();
        case 125:
            return GetIndex();
        case 129:
            return TypedIdSortKey(garrison_.GetOrderSecondId());
        case 130:
            return IsEngagedActive() != 0 ? 1 : 0;
        case 131:
            return IsUnderAttack() != 0 ? 1 : 0;
        case 132:
            return GetTypeTacticIndex() >= 0 ? 41 - GetTypeTacticIndex() : kParamNone;
        case 133: {
            const CFixedBuildingData* type = GetFixedBuildingType();
            return IsValidData(type) ? type->GetValueD() : 0;
        }
        case 134:
            return CParamWord(GetParamWord()).GetCode();
        case 135:
            return CParamWord(GetParamWord()).GetLowValue();
        default:
            if (code >= 57 && code <= 97) {
                // Codes 57 to 97 stand for tactics 0 to 40, one code each, so code 60 asks for
                // tactic 3.
                return tactics_.Has(code - 57) ? 1 : 0;
            }
            return 0;
    }
}

void CChiikiBuildingData::AppendAreaParamText(std::string& text, bool coloured) const {
    // The last area stands for no region of its own and shows dashes.
    constexpr int kDashedArea = kAreaCount - 1;
    const CAreaData* area = GetArea();
    // Leaving before the colour sequence is written means that a building without an area adds
    // nothing at all.
    if (area == nullptr) {
        return;
    }
    if (coloured) {
        text += "\x1b[4b";
    }
    if (area->GetIndex() == kDashedArea) {
        std::string dashes;
        FillTextWithFullWidthDashes(dashes, 2);
        text += dashes;
    } else {
        text += area->Name();
    }
    if (coloured) {
        text += "\x1b[b";
    }
}

// Fills the text for a parameter code and returns its length. It starts from an empty text, and a
// case that adds nothing leaves the cell blank.
int CChiikiBuildingData::GetParamText(std::string& text, int code) const {
    text.clear();
    const CPersonData* leader = GetLeader();
    switch (code) {
        case 0:
        case 15:
            AppendNameWithType(text);
            break;
        case 7:
        case 38:
        case 40:
            if (IsValidData(leader)) {
                leader->AppendFullName(text);
            } else {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        case 1:
        case 23:
        case 24:
        case 110: {
            const CForceData* top = GetTopForce();
            if (IsValidData(top)) {
                if (code == 110) {
                    text = "\x1b[4b";
                }
                top->AppendRulerName(text);
                if (code == 110) {
                    text += "\x1b[b";
                }
            } else if (code == 23) {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        }
        case 6:
        case 22:
        case 25:
        case 37:
        case 39:
        case 111:
        case 112: {
            const CPersonData* forceLeader = GetForceLeader();
            if (IsValidData(forceLeader)) {
                const bool coloured = code == 111 || code == 112;
                if (coloured) {
                    // The opening sequence is assigned before the name is added, and the closing
                    // one must follow it, or the colour would run on into later text.
                    text = code == 111 ? "\x1b[4b" : "\x1b[1b";
                }
                forceLeader->AppendFullName(text);
                if (coloured) {
                    text += "\x1b[b";
                }
            } else {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        }
        case 47:
        case 48:
        case 49:
            // Asking GetParam keeps the rule about who may see orders in one place. The width is
            // halved because a full-width character takes two columns.
            if (GetParam(code) == kParamHidden) {
                FillTextWithFullWidthAsterisks(text, GetParamWidth(code) / 2);
            } else if (code == 47) {
                text = GetCommandName(garrison_.GetOrderType());
            } else if (code == 48) {
                garrison_.AppendOrderTargetText(text);
            } else {
                text = GetCommandName(garrison_.GetActionWhenAttacked());
            }
            break;
        case 4:
        case 44:
            text = garrison_.StateText();
            break;
        case 18:
        case 19:
        case 114:
            AppendAreaParamText(text, code == 114);
            break;
        case 98:
            if (const CHeihouData* tactic = GetBuildingTactic()) {
                text = tactic->Name();
            } else {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        case 129: {
            const CUnitData* target = GetUnitById(garrison_.GetOrderSecondId());
            if (IsValidData(target)) {
                text = target->NameText();
            }
            break;
        }
        case 132:
            text = TypeTacticName();
            break;
        case 128:
            AttachedBuildingsText(text);
            break;
        case 99:
            NeighbourCitiesText(text);
            break;
        case 126:
            NearbyBuildingNamesText(text);
            break;
        case 121:
            // This test also protects the line in the other branch: when the value is not none,
            // both the player's force and the top force are known to be valid.
            if (GetParam(code) == kParamNone) {
                FillTextWithFullWidthDashes(text, GetParamWidth(code) / 2);
            } else {
                text = GetGameState().GetPlayerForce()->RelationNameText(GetTopForce());
            }
            break;
        case 124: {
            // infantry ... strategy, then "training"
            const int category = GetTrainingCategory();
            // A category without a name leaves the text empty, so the word for training does not
            // appear alone.
            if (*TacticCategoryName(category) != '\0') {
                text = TacticCategoryName(category);
                text += FixedTextOf(FixedTextId::kTraining);
            }
            break;
        }
        case 108:
            text = "\x1b[4b";
            text += name_;
            text += "\x1b[b";
            if (GetBuildingClass() != 0) {
                text += FixedTextOf(FixedTextId::kOpenBracket);
                text += "\x1b[4b";
                text += GetCityName();
                text += "\x1b[b";
                text += FixedTextOf(FixedTextId::kCloseBracket);
            }
            break;
        case 10:
        case 13:
        case 100:
            text = name_;
            break;
        case 11:
        case 12:
            GetTypeNameText(text);
            break;
        case 14:
            text = subName_;
            break;
        case 116:
            text = subName_;
            text += BuildingClassName();
            break;
        case 16:
        case 17: {
            // Both codes show the three-way value here, although GetParam reduces code 16 to yes
            // or no.
            const int v = IsTradePermanent() != 0 ? 2 : (IsTradePresent() != 0 ? 1 : 0);
            // Without a trade station the cell stays empty.
            text = v != 0 ? StationName(v) : "";
            break;
        }
        case 26:
        case 27:
            text = GetCityName();
            break;
        case 46:
        case 101:
            break;
        case 113:
            // Without a valid leader the text stays empty, where codes 7, 38 and 40 show dashes.
            if (IsValidData(leader)) {
                text = "\x1b[1b";
                leader->AppendFullName(text);
                text += "\x1b[b";
            }
            break;
        case 117:
            text = "\x1b[4b";
            text += name_;
            text += "\x1b[b";
            break;
        case 109:
        case 118:
            text = "\x1b[4b" + NameWithTypeText() + "\x1b[b";
            break;
        case 122:
        case 123:
        case 127:
        case 130:
        case 131:
            // Any non-zero value shows the mark, and zero leaves the cell blank.
            if (GetParam(code) != 0) {
                text = MarkText(1);
            }
            break;
        default:
            if (code >= 57 && code <= 97) {
                if (GetParam(code) != 0) {
                    text = MarkText(1);
                }
                break;
            }
            // The remaining known codes are plain numbers, and NumericParamText returns the length
            // itself. A code outside the table ends with an empty text.
            if (code >= 0 && code < kParamCount) {
                return NumericParamText(text, code);
            }
            break;
    }
    return static_cast<int>(text.size());
}
