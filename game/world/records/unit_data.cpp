/*
 * Holds the record of one map unit: its soldiers, flags, order, formations and people, with the
 * code that changes, stores and displays them. LoadState and SaveState share one byte layout,
 * while LoadScenario reads a different one, and the loaders finish through the same setters that
 * play uses, so caps and derived data stay in step. GetParam turns a numeric code into a sortable
 * value and GetParamText turns the same code into display text, so a change to one code usually
 * concerns both. A unit that is the garrison of a building hands its number, map refresh and some
 * parameters over to that building.
 */
#include "game/world/records/unit_data.h"

#include <algorithm>
#include <cstdio>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/name_text.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

// The first two numbers of a run are its first and last parameter code, both inclusive. The runs
// go from 0 to 80 in order without gap or overlap, so a new code needs a run here as well as its
// cases in GetParam and GetParamText.
constexpr ParamRun kUnitParamRuns[] = {
    {0, 0, 10, 2},   {1, 1, 8, 2},   {2, 3, 6, 1},    {4, 4, 4, 2},    {5, 5, 3, 1},
    {6, 7, 8, 2},    {8, 10, 3, 1},  {11, 11, 10, 2}, {12, 13, 5, 1},  {14, 14, 6, 1},
    {15, 15, 4, 2},  {16, 16, 2, 1}, {17, 17, 1, 1},  {18, 18, 3, 1},  {19, 19, 2, 1},
    {20, 20, 4, 2},  {21, 23, 3, 1}, {24, 24, 10, 2}, {25, 25, 3, 1},  {26, 27, 10, 2},
    {28, 28, 4, 2},  {29, 30, 3, 1}, {31, 32, 2, 1},  {33, 34, 8, 2},  {35, 35, 3, 1},
    {36, 36, 8, 2},  {37, 39, 3, 1}, {40, 46, 4, 2},  {47, 47, 16, 2}, {48, 48, 8, 2},
    {49, 49, 5, 1},  {50, 50, 2, 1}, {51, 54, 12, 2}, {55, 57, 2, 2},  {58, 58, 10, 0},
    {59, 59, 10, 2}, {60, 69, 3, 1}, {70, 70, 2, 2},  {71, 72, 10, 2}, {73, 78, 2, 2},
    {79, 79, 2, 1},  {80, 80, 3, 1},
};

// The table is a function-local static: it is built on the first call and the same object is
// returned from then on.
const std::array<ParamDesc, CUnitData::kParamCount>& UnitParamTable() {
    static const auto table = MakeParamTable<CUnitData::kParamCount>(5164, kUnitParamRuns);
    return table;
}

const char* PermissionText(bool permitted) {
    return FixedTextOf(permitted ? FixedTextId::kPermitted : FixedTextId::kNotPermitted);
}

// Terrain classes of the squares, for the sort value of parameter 28.
constexpr int kTerrainClassCount = 8;

// Data versions at which the stored numbering changed. Records with a lower version go through the
// two upgrade functions below before their order type or formation index is used.
constexpr uint32_t kOrderTypeVersion = 0x39030113;
constexpr uint32_t kFormationVersion = 0x39030131;

// A stored centre coordinate: values beyond the map read as -1.
int StoredCoordinate(uint32_t stored, int mapSize) {
    // Centre coordinates run to five per map square, so a map 200 squares wide keeps 0 to 999 and
    // turns 1000 or more into -1. The 0xFFFF that SaveState writes for a negative coordinate comes
    // back as -1 the same way.
    const int v = static_cast<int>(stored);
    return v >= 5 * mapSize ? -1 : v;
}

// Valid formation indices are 0 to 27; the last one, 27, is the default that ShownFormation falls
// back to.
constexpr int kFormationCount = 28;

// A stored formation index, raised for older data; -1 outside the table.
int StoredFormation(int stored, uint32_t version) {
    // 0xFF is the byte SaveState writes for a unit without a formation.
    if (stored == 0xFF) {
        return -1;
    }
    const int f = UpgradeStoredFormationIndex(stored, version);
    // The range test must follow the upgrade, because raising an old index can push it past the
    // table: an old 25 becomes 28 and therefore reads as -1.
    return f < kFormationCount ? f : -1;
}

// Formations shown in the land and water columns: a missing one counts as
// the default formation, as the formation values read it.
const CJinkeiData* ShownFormation(const CJinkeiData* formation) {
    return formation != nullptr ? formation : GetJinkeiData(27);
}

int FormationIndexOrNone(const CJinkeiData* formation) {
    // -1 lies outside the index ranges that GetParam tests for codes 41 and 42, so a missing
    // formation ends up as kParamNone there.
    return IsValidData(formation) ? formation->GetIndex() : -1;
}

uint32_t ByteIndexOrNone(const CGameData* record) {
    return IsValidData(record) ? static_cast<uint32_t>(record->GetIndex()) : 0xFFu;
}

}  // namespace

int UpgradeStoredOrderType(int stored, uint32_t dataVersion) {
    // Older data numbered the order types one lower. An old "no order" byte of 0xFF becomes 256
    // here, which LoadState still maps to -1 since it rejects 71 and above.
    return dataVersion < kOrderTypeVersion ? stored + 1 : stored;
}

int UpgradeStoredFormationIndex(int stored, uint32_t dataVersion) {
    // Indices up to 12 kept their place, and 28 and above are not formations, so both pass through
    // unchanged.
    if (dataVersion >= kFormationVersion || stored <= 12 || stored >= 28) {
        return stored;
    }
    // Old indices from 13 move up by two, and by one more once the result passes 24, which leaves
    // 13, 14 and 25 free for formations the older numbering lacked. For example 22 becomes 24, 23
    // becomes 26 and 24 becomes 27.
    int v = stored + 2;
    if (v > 24) {
        ++v;
    }
    return v;
}

CUnitData::CUnitData() : CMapObjectData() {}

// A garrison with a home answers with the number of its building, not its own. For a field unit
// the index is offset by kFirstFieldUnitNumber, and a negative index is returned as it is, so it
// cannot turn into a plausible number.
int CUnitData::GetNumber() const {
    const int index = GetIndex();
    if (IsGarrison() && home_ != nullptr) {
        return home_->GetNumber();
    }
    return index < 0 ? index : kFirstFieldUnitNumber + index;
}

bool CUnitData::IsValid() const {
    return GetKind() == kKindUnit && GetIndex() != -1 && !IsEmpty();
}

// Returns the record to the unused state. The base class is cleared first and the unit kind set
// again after it, since IsValid depends on the kind.
void CUnitData::Clear() {
    CMapObjectData::Clear();
    SetKind(kKindUnit);
    force_ = nullptr;
    flags_ = 0;
    state_ = kUnitUnused;
    stateDays_ = 0;
    SetSoldiers(0, kMaxUnitSoldiers);
    SetReserveSoldiers(0, kScenarioReserveCap);
    daysToArrival_ = 0;
    orderDays_ = 0;
    facing_ = 4;
    // With reset off this changes the order type alone, so the two target ids and the target
    // square are cleared separately below.
    SetOrderType(-1, false);
    SetAttackWhenAttacked(kCommandRetreat);
    order_.SetTargetId(kNoTypedId);
    order_.SetSecondId(kNoTypedId);
    home_ = nullptr;
    siteObject_ = nullptr;
    // Set after SetSoldiers, which calls UpdateRect, so that the empty rectangle is what remains.
    SetRect(CIntRect(0, 0, 0, 0));
    square_ = nullptr;
    targetSquare_ = -1;
    formation_ = -1;
    waterFormation_ = -1;
    // This drops the pointers from the lists; the person records and the location stored in them
    // are not touched here.
    officers_.clear();
    captives_.clear();
    freePersons_.clear();
    unknownPersons_.clear();
}

CForceData* CUnitData::GetTopForce() const {
    return force_ != nullptr ? force_->GetTopForce() : nullptr;
}

// Keeps the list and the person's own location in step, so captives should be added through here
// and not by pushing to the list. A null person is ignored. There is no duplicate check: the
// caller must not pass someone already listed.
void CUnitData::AddCaptive(CPersonData* person) {
    if (person == nullptr) {
        return;
    }
    captives_.push_back(person);
    person->SetLocation(this);
}

// The cast gives null both when there is no home and when the home is a building other than a
// city.
CCityData* CUnitData::GetHomeCity() const {
    return dynamic_cast<CCityData*>(home_);
}

void CUnitData::RefreshOnMap() {
    if (IsGarrison() && home_ != nullptr) {
        home_->RefreshOnMap();
        return;
    }
    CMapObjectData::RefreshOnMap();
}

// Replaces the previous contents of the list and keeps the officer order, so the leader, if there
// is one, comes first. The result is the new count.
int CUnitData::CopyOfficerList(CKeldDataList& list) const {
    list.RemoveAll();
    for (CPersonData* officer : officers_) {
        list.AddTail(officer);
    }
    return list.GetCount();
}

void CUnitData::UpdateSquare() {
    // Must be called again after the centre moves, as square_ is a cached pointer that
    // DeployedTerrainClass reads. The centre is tested as well as the square, because a coordinate
    // of -1 means the unit is off the map; square_ is then null.
    const CIntPoint centre = CenterPoint();
    const CIntPoint square = CenterSquare();
    square_ = (centre.x >= 0 && centre.y >= 0 && square.IsOnMap()) ? GetSquareAt(square) : nullptr;
}

// For a garrison the under-attack flag alone decides; kFlagEngaged is ignored, matching
// SetEngagedBoth, which does not write that flag for garrisons.
int CUnitData::IsEngaged() const {
    if (IsGarrison()) {
        return (flags_ & kFlagUnderAttack) != 0;
    }
    return (flags_ & (kFlagEngaged | kFlagUnderAttack)) != 0;
}

void CUnitData::SetEngagedBoth(int on) {
    if (!IsGarrison()) {
        SetFlags(kFlagEngaged, on != 0);
    }
    SetFlags(kFlagUnderAttack, on != 0);
}

// The leader is the first officer, and only if he carries the unit leader flag. A flagged officer
// further back is not found, so the order of officers_ matters to names, parameters and texts.
// Callers must expect null.
CPersonData* CUnitData::GetLeader() const {
    if (officers_.empty()) {
        return nullptr;
    }
    CPersonData* first = officers_.front();
    return first != nullptr && (first->GetFlags() & CPersonData::kFlagUnitLeader) != 0 ? first
                                                                                       : nullptr;
}

// --- State ------------------------------------------------------------------

void CUnitData::SetState(int s) {
    state_ = s;
    // Returning to normal ends the day count of the previous state. Code that sets both must
    // therefore set the state first and the days afterwards, as both loaders do.
    if (s == kUnitNormal) {
        stateDays_ = 0;
    }
}

// Engagement is shown but not stored: it replaces the normal state alone, so a unit in another
// state keeps showing that state while it fights. Use state_ itself where the stored value
// matters.
int CUnitData::GetDisplayState() const {
    return (state_ == kUnitNormal && IsEngaged()) ? kUnitEngaged : state_;
}

std::string CUnitData::StateText() const {
    const int s = GetDisplayState();
    return GetUnitStateName(s);
}

// The three countdowns store the reduced value and return it, so a caller can test the remaining
// days without a second read.
int CUnitData::CountDownStateDays(int n) {
    stateDays_ = limsub(stateDays_, n);
    return stateDays_;
}

int CUnitData::CountDownDaysToArrival(int n) {
    daysToArrival_ = limsub(daysToArrival_, n);
    return daysToArrival_;
}

int CUnitData::CountDownOrderDays(int n) {
    orderDays_ = limsub(orderDays_, n);
    return orderDays_;
}

// --- Soldiers and morale -------------------------------------------------------

int CUnitData::SetSoldiers(int n, int cap) {
    // Limits from above only: 120 with a cap of 100 gives 100, but a negative number would be
    // kept, so callers pass zero or more. Every change of soldiers_ in this group is followed by
    // UpdateRect.
    soldiers_ = std::min(n, cap);
    UpdateRect();
    return soldiers_;
}

int CUnitData::AddSoldiers(int n, int cap) {
    soldiers_ = limadd(soldiers_, n, cap);
    UpdateRect();
    return soldiers_;
}

int CUnitData::SubSoldiers(int n) {
    soldiers_ = limsub(soldiers_, n);
    UpdateRect();
    return soldiers_;
}

int CUnitData::SetReserveSoldiers(int n, int cap) {
    // The cap is chosen by the caller, since scenario data and saves allow different reserves.
    // Unlike the soldiers, the reserve does not lead to an UpdateRect call.
    reserveSoldiers_ = std::min(n, cap);
    return reserveSoldiers_;
}

int CUnitData::AddReserveSoldiers(int n, int cap) {
    reserveSoldiers_ = limadd(reserveSoldiers_, n, cap);
    return reserveSoldiers_;
}

int CUnitData::SubReserveSoldiers(int n) {
    reserveSoldiers_ = limsub(reserveSoldiers_, n);
    return reserveSoldiers_;
}

int CUnitData::AddMorale(int n) {
    // 100 is passed as the upper limit of morale.
    morale_ = limadd(morale_, n, 100);
    return morale_;
}

int CUnitData::SubMorale(int n) {
    morale_ = limsub(morale_, n);
    return morale_;
}

// --- Flags ----------------------------------------------------------------------

uint32_t CUnitData::SetFlags(uint32_t mask, bool on) {
    // The result differs by direction: switching on returns the complete new flags, switching off
    // returns the mask. With flags 5, switching off mask 1 stores 4 and returns 1, so read flags_
    // when the resulting flags are needed.
    if (on) {
        flags_ |= mask;
        return flags_;
    }
    flags_ &= ~mask;
    return mask;
}

int CUnitData::GetFlagField(uint32_t mask) const {
    return get_bit_data(flags_, mask);
}

void CUnitData::SetFlagField(uint32_t mask, int value) {
    set_bit_data(flags_, mask, value);
}

void CUnitData::SetAttackWhenAttacked(int code) {
    // The choice is kept as a single bit, with retreat as the clear state. Codes other than these
    // two leave the present choice as it was; GetActionWhenAttacked turns the bit back into a
    // command code.
    if (code == kCommandRetreat) {
        flags_ &= ~kFlagAttackWhenAttacked;
    } else if (code == kCommandAttack) {
        flags_ |= kFlagAttackWhenAttacked;
    }
}

int CUnitData::GetActionWhenAttacked() const {
    return (flags_ & kFlagAttackWhenAttacked) != 0 ? kCommandAttack : kCommandRetreat;
}

void CUnitData::SetOrderType(int type, bool reset) {
    // Accepted types are -1 for no order and 0 to 70. Anything else becomes -1 and forces the
    // reset, so no target survives from an unknown order: 71 with reset off still clears the ids,
    // value, amount and target square. A plain -1 with reset off keeps them.
    if (type < -1 || type > 70) {
        type = -1;
        reset = true;
    }
    order_.SetType(type);
    if (reset) {
        order_.SetSecondId(kNoTypedId);
        order_.SetTargetId(kNoTypedId);
        order_.SetValue(-1);
        order_.SetAmount(0);
        targetSquare_ = -1;
    }
}

// --- Names --------------------------------------------------------------------------

std::string CUnitData::NameText() const {
    std::string text;
    AppendNameText(text);
    return text;
}

int CUnitData::AppendNameText(std::string& text) const {
    // A unit has no name of its own; it is named after its leader, and without one nothing is
    // appended. The result is the length of the whole string, including what the caller had in it
    // before.
    const CPersonData* leader = GetLeader();
    if (leader != nullptr) {
        leader->AppendFullName(text);
        text += FixedTextOf(FixedTextId::kUnitSuffix);
    }
    return static_cast<int>(text.size());
}

int CUnitData::AppendColouredNameText(std::string& text) const {
    const CPersonData* leader = GetLeader();
    if (leader != nullptr) {
        // The escape sequences enclose the leader's name only, leaving the unit suffix in the
        // normal colour. An opening sequence needs its closing one, or the colour would run on
        // into later text.
        text += "\x1b[1b";
        leader->AppendFullName(text);
        text += "\x1b[b";
        text += FixedTextOf(FixedTextId::kUnitSuffix);
    }
    return static_cast<int>(text.size());
}

int CUnitData::AppendStateText(std::string& text) const {
    text += StateText();
    return static_cast<int>(text.size());
}

// --- Streams -----------------------------------------------------------------------

void CUnitData::LoadState(CByteCursor& cursor, int index) {
    // A record that is not complete is refused before any field is assigned, so the unit keeps its
    // earlier contents.
    if (!HasWholeRecord(cursor, kSaveRecordSize)) {
        return;
    }
    SetKind(kKindUnit);
    SetIndex(index);
    const uint32_t version = GetGameState().dataVersion;
    // The reads must follow SaveState field by field and width by width: five 32-bit, five 16-bit
    // and twelve 8-bit values, 42 bytes in total. A change to one function needs the same change
    // in the other.
    flags_ = ReadU32(cursor);
    // Kept in a local until the end, because SetSoldiers updates the rectangle and should run once
    // the centre has been set.
    const int soldiers =
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxUnitSoldiers, "unit soldiers");
    // Reserve soldiers of field units reach 60,000 in play (a tactic can
    // move soldiers there); a save must not lose any of them.
    SetReserveSoldiers(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxUnitSoldiers, "unit reserve"),
        kMaxUnitSoldiers);
    order_.SetTargetId(static_cast<TypedId>(ReadU32(cursor)));
    order_.SetSecondId(static_cast<TypedId>(ReadU32(cursor)));
    const int x = StoredCoordinate(ReadU16(cursor), GetMapWidth());
    const int y = StoredCoordinate(ReadU16(cursor), GetMapHeight());
    const int targetSquare = ReadU16(cursor);
    // The 0xFFFF written for "no target square" lies outside the table and so becomes -1.
    targetSquare_ = targetSquare < kSquareCount ? targetSquare : -1;
    siteObject_ = GetUnitByMapIndex(ReadU16(cursor));
    order_.SetAmount(ReadU16(cursor));
    const int state = ReadU8(cursor);
    stateDays_ = ReadU8(cursor);
    morale_ = ReadU8(cursor);
    daysToArrival_ = ReadU8(cursor);
    int orderType = UpgradeStoredOrderType(ReadU8(cursor), version);
    if (orderType >= 71) {
        orderType = -1;
    }
    const int value = ReadU8(cursor);
    const int formation = ReadU8(cursor);
    formation_ = StoredFormation(formation, version);
    home_ = GetChiikiBuildingByIndex(ReadU8(cursor));
    force_ = GetForceData(ReadU8(cursor));
    facing_ = ReadU8(cursor);
    orderDays_ = ReadU8(cursor);
    const int water = ReadU8(cursor);
    waterFormation_ = StoredFormation(water, version);

    // SetState clears the day count when the state is normal, so the loaded days are set aside and
    // put back after the call.
    const int keptStateDays = stateDays_;
    SetState(state);
    stateDays_ = keptStateDays;
    // Reset stays off because the target ids, amount and target square have already been read into
    // place and a reset would wipe them. Unknown types were turned into -1 above for the same
    // reason: SetOrderType would otherwise force the reset.
    SetOrderType(orderType, false);
    order_.SetValue(value == 0xFF ? -1 : value);
    SetCenterXY(x, y);
    SetSoldiers(soldiers, kMaxUnitSoldiers);
}

void CUnitData::SaveState(CByteCursor& cursor) const {
    // The absent marker is an all-ones value of the field's width, which LoadState turns back into
    // -1 or a failed lookup. Links to other records are stored as numbers, not pointers.
    const CIntPoint centre = CenterPoint();
    WriteU32(cursor, flags_);
    WriteU32(cursor, static_cast<uint32_t>(soldiers_));
    WriteU32(cursor, static_cast<uint32_t>(reserveSoldiers_));
    WriteU32(cursor, static_cast<uint32_t>(order_.GetTargetId()));
    WriteU32(cursor, static_cast<uint32_t>(order_.GetSecondId()));
    WriteU16(cursor, centre.x < 0 ? 0xFFFFu : static_cast<uint32_t>(centre.x));
    WriteU16(cursor, centre.y < 0 ? 0xFFFFu : static_cast<uint32_t>(centre.y));
    WriteU16(cursor, targetSquare_ >= 0 ? static_cast<uint32_t>(targetSquare_) : 0xFFFFu);
    WriteU16(cursor,
             siteObject_ != nullptr ? static_cast<uint32_t>(siteObject_->GetNumber()) : 0xFFFFu);
    WriteU16(cursor, static_cast<uint32_t>(order_.GetAmount()));
    WriteU8(cursor, static_cast<uint32_t>(state_));
    WriteU8(cursor, static_cast<uint32_t>(stateDays_));
    WriteU8(cursor, static_cast<uint32_t>(GetMorale()));
    WriteU8(cursor, static_cast<uint32_t>(daysToArrival_));
    // The low byte of -1 is 0xFF, which lies above the highest order type and is read back as no
    // order.
    WriteU8(cursor, static_cast<uint32_t>(order_.GetType()));
    // Since 0xFF stands for -1, the order values that can be stored are 0 to 254.
    WriteU8(cursor, order_.GetValue() == -1 ? 0xFFu : static_cast<uint32_t>(order_.GetValue()));
    WriteU8(cursor, formation_ >= 0 ? static_cast<uint32_t>(formation_) : 0xFFu);
    WriteU8(cursor, IsValidData(home_) ? static_cast<uint32_t>(home_->GetNumber()) : 0xFFu);
    WriteU8(cursor, ByteIndexOrNone(force_));
    WriteU8(cursor, static_cast<uint32_t>(facing_));
    WriteU8(cursor, static_cast<uint32_t>(orderDays_));
    WriteU8(cursor, waterFormation_ >= 0 ? static_cast<uint32_t>(waterFormation_) : 0xFFu);
}

void CUnitData::LoadScenario(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kScenarioRecordSize)) {
        return;
    }
    SetKind(kKindUnit);
    SetIndex(index);
    // The scenario layout differs from a save: the flags come after the target id, and from there
    // on the fields are 16 bits wide. The version upgrades are not applied here.
    const int soldiers =
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxUnitSoldiers, "unit soldiers");
    // The value is first checked against the general unit limit and then cut to the smaller
    // scenario cap by SetReserveSoldiers.
    SetReserveSoldiers(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxUnitSoldiers, "unit reserve"),
        kScenarioReserveCap);
    order_.SetTargetId(static_cast<TypedId>(ReadU32(cursor)));
    flags_ = ReadU32(cursor);
    // Read and dropped to keep the cursor in step with the record; the same holds for the two
    // reads after the order type.
    ReadU16(cursor);
    // The state must precede the days, as SetState would zero them for a normal unit.
    SetState(ReadU16(cursor));
    stateDays_ = ReadU16(cursor);
    morale_ = ReadU16(cursor);
    // A stored 0xFFFF exceeds 70, so SetOrderType makes it -1 and also clears the target id read
    // above.
    SetOrderType(ReadU16(cursor), false);
    ReadU16(cursor);
    ReadU16(cursor);
    home_ = GetChiikiBuildingByIndex(ReadU16(cursor));
    force_ = GetForceData(ReadU16(cursor));
    const int formation = ReadU16(cursor);
    formation_ = formation < kFormationCount ? formation : -1;
    const int x = ReadU16(cursor);
    const int y = ReadU16(cursor);
    // Scenario positions are map squares, not the finer centre coordinates of a save, hence the
    // different setter. 0xFFFF marks a unit without a position.
    SetCenterSquare(x == 0xFFFF ? -1 : x, y == 0xFFFF ? -1 : y);
    SetSoldiers(soldiers, kMaxUnitSoldiers);
}

// --- Parameters ------------------------------------------------------------------------

void CUnitData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(UnitParamTable(), code, desc);
}

int CUnitData::GetSortCode(int code) const {
    // Codes 10, 11 and 58 show the same unit name, so the two index columns sort under the name
    // code.
    return (code == 10 || code == 11) ? 58 : code;
}

int CUnitData::GetParam(int code) const {
    const CPersonData* leader = GetLeader();
    const CForceData* top = GetTopForce();
    // The ten formation values are taken out first because their code is computed, not listed, in
    // FormationValueParam.
    if (code >= 60 && code <= 69) {
        return FormationValueParam(code);
    }
    switch (code) {
        case 0:
            // The kind goes in the upper half and the index, reversed, in the lower 16 bits: index
            // 0 gives 0xFFFF and index 1 gives 0xFFFE, so lower indices get the higher keys.
            return (GetKind() << 16) | ((-1 - GetIndex()) & 0xFFFF);
        case 1:
        case 33:
        case 51:
            return IsValidData(top) ? top->GetParam(2) : kParamNotApplicable;
        case 19:
            return GetOrderType();
        case 20:
            // Several codes subtract from a constant to give the reverse order of a sibling code.
            // Here type 70 gives 1 and -1 gives 72, so the result stays positive.
            return 71 - GetOrderType();
        case 21:
        case 22: {
            // Starts at -1, -1, which is what both codes return unless GetOrderDestination writes
            // a position.
            CIntPoint destination(-1, -1);
            GetOrderDestination(destination);
            return code == 21 ? destination.x : destination.y;
        }
        case 23:
        case 24:
            return TypedIdSortKey(GetOrderTargetSortId());
        case 37:
            return GetStrength(1);
        case 41: {
            const int water = FormationIndexOrNone(GetWaterFormation());
            // Formations 20 to 23 count as water formations and give 8 down to 5. GetParamText
            // tests this same result for kParamNone to decide on dashes, so value and text agree.
            return water >= 20 && water <= 23 ? 28 - water : kParamNone;
        }
        case 42: {
            const int land = FormationIndexOrNone(DisplayLandFormation());
            // Land formations are 0 to 11, giving 28 down to 17, and the default 27, which gives 1
            // and so ranks lowest.
            return (land >= 0 && land <= 11) || land == 27 ? 28 - land : kParamNone;
        }
        case 49:
            return IsValidData(leader) ? leader->GetRankOrderValue() : 0;
        case 50:
            return TravelDaysFromMenuBuilding();
        case 80:
            return GetOrderAmount();
        case 2:
        case 12:
            return GetSoldiers();
        case 3:
        case 13:
            return reserveSoldiers_;
        case 4:
        case 15:
            return 9 - GetDisplayState();
        case 5:
        case 18:
            // Morale means nothing without soldiers, so an empty unit reports no value instead of
            // its stored morale.
            return soldiers_ > 0 ? GetMorale() : kParamNone;
        case 6:
        case 34:
        case 52:
            return IsValidData(force_) ? 50 - force_->GetIndex() : kParamNone;
        case 7:
        case 36:
        case 54:
            return IsValidData(leader) ? 800 - leader->GetIndex() : kParamNone;
        case 8:
        case 29:
            return static_cast<int>(officers_.size());
        case 9:
        case 30:
            return static_cast<int>(captives_.size());
        case 10:
            return GetIndex();
        case 11:
            return 800 - GetIndex();
        case 14:
            // The sum is formed in 64 bits so that it cannot overflow before it is limited to the
            // int range.
            return SaturatedInt(int64_t{soldiers_} + reserveSoldiers_);
        case 16:
            return stateDays_;
        case 17:
        case 27:
        case 40:
        case 47:
        case 56:
            return 0;
        case 25:
            return IsValidData(home_) ? home_->GetNumber() : kParamNone;
        case 26:
        case 53:
            return IsValidData(home_) ? 250 - home_->GetNumber() : kParamNone;
        case 31:
            return IsValidData(force_) ? force_->GetIndex() : kParamNone;
        case 32:
            return IsValidData(top) ? top->GetIndex() : kParamNone;
        case 35:
            return IsValidData(leader) ? leader->GetIndex() : kParamNone;
        case 38:
            return IsValidData(leader) ? leader->GetAbility(0) : kParamNotApplicable;
        case 39: {
            int intelligence = 0;
            // The officer's value is written through the pointer and is used only when an officer
            // was found.
            return GetBestOfficerA(&intelligence, 2, 1) != nullptr ? intelligence
                                                                   : kParamNotApplicable;
        }
        case 48:
            return IsValidData(leader) && leader->GetShakuiIndex() >= 0
                       ? 77 - leader->GetShakuiIndex()
                       : kParamNone;
        case 55:
            return HasOfficerKnowingTacticIndex(19) ? 1 : 0;
        case 57:
            return HasOfficerKnowingTacticIndex(20) ? 1 : 0;
        case 59:
        case 71:
            // A garrison is listed under its building's entry, parameter 118. GetParamText makes
            // the same test and uses the same parameter, so sorting and text stay matched.
            if (IsGarrison() && home_ != nullptr) {
                return home_->GetParam(118);
            }
            return 800 - GetIndex();
        case 72:
            return TypedIdSortKey(GetOrderSecondId());
        case 43:
            // Codes 43 to 46 give 1 for a set flag and 2 for a clear one, unlike codes 70 and 73
            // to 78, which give 1 and 0.
            return 2 - ((flags_ & kFlagEngageEnemies) != 0 ? 1 : 0);
        case 44:
            return 2 - ((flags_ & kFlagRetreatAllowed) != 0 ? 1 : 0);
        case 45:
            return 2 - ((flags_ & kFlagPursuitAllowed) != 0 ? 1 : 0);
        case 46:
            return 2 - ((flags_ & kFlagAttackWhenAttacked) != 0 ? 1 : 0);
        case 58:
            return kParamNone;
        case 70:
            return (flags_ & kFlagActed) != 0 ? 1 : 0;
        case 73:
            return IsEngagedActive() != 0 ? 1 : 0;
        case 74:
            return IsUnderAttack() != 0 ? 1 : 0;
        case 75:
            return (flags_ & kFlagDeployed) != 0 ? 1 : 0;
        case 76:
            return (flags_ & kFlagAttackAnnounced) != 0 ? 1 : 0;
        case 77:
            return (flags_ & kFlagReturning) != 0 ? 1 : 0;
        case 78:
            return (flags_ & kFlagNoEnemyInSight) != 0 ? 1 : 0;
        case 79:
            return orderDays_;
        case 28:
            // Class 0 gives 8 and class 7 gives 1, so a real class does not collide with zero.
            return DeployedTerrainClass() >= 0 ? kTerrainClassCount - DeployedTerrainClass()
                                               : kParamNone;
        default:
            return 0;
    }
}

int CUnitData::FormationValueParam(int code) const {
    // Codes 60 to 64 describe the land formation and 65 to 69 the water formation, with the same
    // five values in the same order. Code 67, for instance, leaves remainder 2 and gives value C
    // of the water formation. Other codes must not be passed in.
    const bool water = code >= 65;
    const CJinkeiData* formation =
        ShownFormation(water ? DisplayWaterFormation() : DisplayLandFormation());
    switch ((code - 60) % 5) {
        case 0:
            return GetFormationValueA(formation);
        case 1:
            return GetFormationValueB(formation);
        case 2:
            return GetFormationValueC(formation);
        case 3:
            return GetFormationValueD(formation);
        default:
            return FormationValueE(formation);
    }
}

int CUnitData::TravelDaysFromMenuBuilding() const {
    const CChiikiBuildingData* menu = GetMenuBuilding();
    return IsValidData(menu) ? TravelDays(menu->CenterPoint(), CenterPoint()) : 0;
}

void CUnitData::AppendForceNameParamText(std::string& text, int code,
                                         const CForceData* force) const {
    // The coloured form stays empty without a force, as the coloured home does.
    const bool coloured = code == 52;
    if (!IsValidData(force)) {
        if (!coloured) {
            FillTextWithDashes(text, GetParamWidth(code));
        }
        return;
    }
    if (coloured) {
        text += "\x1b[4b";
    }
    force->AppendNameText(text);
    if (coloured) {
        text += "\x1b[b";
    }
}

int CUnitData::DeployedTerrainClass() const {
    // Both conditions are needed: the flag says the unit is in the field, and square_ may still be
    // null when its centre is off the map.
    return (flags_ & kFlagDeployed) != 0 && square_ != nullptr ? square_->GetTerrainClass() : -1;
}

int CUnitData::GetParamText(std::string& text, int code) const {
    // The text is replaced, not extended, so the append helpers below start from an empty string.
    // The result is the final length, and 0 means a blank column.
    text.clear();
    const CPersonData* leader = GetLeader();
    switch (code) {
        case 28:
            text = TerrainClassName(DeployedTerrainClass());
            break;
        case 1:
        case 33:
        case 51: {
            const CForceData* top = GetTopForce();
            // Without a valid top force these three columns stay blank, whereas code 32 goes
            // through AppendForceNameParamText and fills with dashes.
            if (IsValidData(top)) {
                if (code == 51) {
                    text = "\x1b[4b";
                }
                top->AppendNameText(text);
                if (code == 51) {
                    text += "\x1b[b";
                }
            }
            break;
        }
        case 19:
        case 20:
            text = GetCommandName(GetOrderType());
            break;
        case 23:
        case 24:
            AppendOrderTargetText(text);
            break;
        case 41:
        case 42:
            if (GetParam(code) == kParamNone) {
                FillTextWithDashes(text, GetParamWidth(code));
            } else {
                text = FormationNameText(code == 41 ? GetWaterFormation() : DisplayLandFormation());
            }
            break;
        case 0:
        case 10:
        case 11:
            AppendNameText(text);
            break;
        case 4:
        case 15:
            text = StateText();
            break;
        case 7:
        case 35:
        case 36:
            if (IsValidData(leader)) {
                leader->AppendFullName(text);
            } else {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        case 17:
            // Appended: an assignment of the literal makes GCC's optimised
            // build warn of a write past the string.
            text.clear();
            text.push_back('0');
            break;
        case 6:
        case 31:
        case 34:
        case 52:
            AppendForceNameParamText(text, code, force_);
            break;
        case 32:
            AppendForceNameParamText(text, code, GetTopForce());
            break;
        case 46:
            text = GetCommandName(GetActionWhenAttacked());
            break;
        case 25:
        case 26:
        case 53:
            if (IsValidData(home_)) {
                const bool coloured = code == 53;
                if (coloured) {
                    text = "\x1b[4b";
                }
                text += home_->NameWithTypeText();
                if (coloured) {
                    text += "\x1b[b";
                }
            } else if (code != 53) {
                FillTextWithDashes(text, GetParamWidth(code));
            }
            break;
        case 48:
            if (IsValidData(leader) && leader->GetStatus() == kStatusRuler) {
                // A full-width dash takes two columns, so a width of 8 needs 4 of them. A ruler
                // gets dashes even if he holds a rank, because this test comes first.
                FillTextWithFullWidthDashes(text, GetParamWidth(code) / 2);
            } else if (const CShakuiData* rank =
                           IsValidData(leader) ? leader->GetShakui() : nullptr;
                       IsValidData(rank)) {
                text = rank->Name();
            } else {
                NumericParamText(text, code);
            }
            break;
        case 55:
        case 57:
            if (GetParam(code) != 0) {
                text = MarkText(1);
            }
            break;
        case 59:
        case 71:
            if (IsGarrison() && home_ != nullptr) {
                home_->GetParamText(text, 118);
            } else {
                AppendColouredNameText(text);
            }
            break;
        case 72: {
            const CMapObjectData* named = GetMapObjectById(GetOrderSecondId());
            if (named != nullptr && named->IsChiikiBuildingKind()) {
                text = static_cast<const CChiikiBuildingData*>(named)->Name();
            } else if (named != nullptr) {
                // The cast relies on the lookup returning either a building or a unit. A further
                // kind of map object would need its own branch before this one.
                text = static_cast<const CUnitData*>(named)->NameText();
            }
            break;
        }
        // These codes are listed to stay blank; without the cases they would reach the default
        // branch and print a number.
        case 27:
        case 40:
        case 47:
        case 56:
            break;
        case 43:
            text = FixedTextOf((flags_ & kFlagEngageEnemies) != 0 ? FixedTextId::kAttack
                                                                  : FixedTextId::kIgnore);
            break;
        case 44:
            text = PermissionText((flags_ & kFlagRetreatAllowed) != 0);
            break;
        case 45:
            text = PermissionText((flags_ & kFlagPursuitAllowed) != 0);
            break;
        case 54:
            if (IsValidData(leader)) {
                text = "\x1b[1b";
                leader->AppendFullName(text);
                text += "\x1b[b";
            }
            break;
        case 58:
            if (leader != nullptr) {
                AppendNameText(text);
            }
            break;
        case 70:
            if ((flags_ & kFlagActed) != 0) {
                text = DoneMarkText(1);
            }
            break;
        case 73:
        case 74:
        case 75:
        case 76:
        case 77:
        case 78:
            if (GetParam(code) != 0) {
                text = MarkText(1);
            }
            break;
        default:
            // Remaining codes within the table are shown as numbers. A code outside it leaves the
            // text empty and does not reach the table lookup.
            if (code >= 0 && code < kParamCount) {
                return NumericParamText(text, code);
            }
            break;
    }
    return static_cast<int>(text.size());
}
