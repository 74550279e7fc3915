/*
 * Keeps the record of one force: its stores, titles, people, relations, alliance and holdings,
 * with loading, saving and the sums drawn from them. A force may stand under another through
 * topForce_. The setters for flags, relations, base standing and the alliance write to that top
 * force, while funds, food, corps policy and the city and unit lists stay with the force itself.
 * LoadScenario and LoadState fill the record but not cities_ and units_, which grow through
 * AddCity and AddUnit. Membership is answered in two ways: the Collect methods scan the world
 * tables and ask each record whom it belongs to, while the income and population sums walk
 * cities_, so the lists and the records' own links have to agree.
 */
#include "game/world/records/force_data.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_state.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

// The emblem of each state title, by title index.
constexpr int kTitleEmblems[kKokugouCount] = {30,  174, 47,  93,  175, 176, 177, 178, 179, 49,
                                              180, 112, 181, 100, 182, 183, 184, 90,  22,  185};

}  // namespace

// The colours of the second set follow no range, so they are listed one by one: 6, 7 and 8 are in
// it, 9 and 10 are not. A colour outside the list, a negative one included, answers false.
bool UsesSecondEmblemSet(int colour) {
    static constexpr int kSecondSet[] = {3,  6,  7,  8,  11, 16, 18, 21, 22, 23, 24,
                                         26, 27, 29, 31, 33, 38, 39, 40, 46, 49, 50};
    return std::find(std::begin(kSecondSet), std::end(kSecondSet), colour) != std::end(kSecondSet);
}

// A new force is its own top, so Top() leads back to it before anything is loaded. Relations start
// at 50, the same value ResetFields gives them.
CForceData::CForceData() : CGameData() {
    topForce_ = this;
    std::fill(std::begin(relations_), std::end(relations_), static_cast<uint8_t>(50));
}

// Follows one link and does not climb further. A null link falls back to this force, so callers
// may use the result without a null test. The const_cast lets const readers share this route with
// the setters that write through it.
CForceData* CForceData::Top() const {
    return topForce_ != nullptr ? topForce_ : const_cast<CForceData*>(this);
}

// Called on a force below another, this changes the top force's flags and leaves its own flags_
// alone. The mask may hold several bits, and the bits outside it keep their state.
void CForceData::SetTopFlag(uint32_t mask, bool on) {
    CForceData* top = Top();
    if (on) {
        top->flags_ |= mask;
    } else {
        top->flags_ &= ~mask;
    }
}

// The kind alone proves little, since Clear leaves it set to force; the index and IsEmpty settle
// whether the record is in use.
bool CForceData::IsValid() const {
    return GetKind() == kKindForce && GetIndex() != -1 && !IsEmpty();
}

// The kind is set after the base class has cleared, so the record ends as a force record whatever
// that step did to the kind.
void CForceData::Clear() {
    CGameData::Clear();
    SetKind(kKindForce);
    ResetFields();
}

void CForceData::ResetFields() {
    // -1 stands for no title, as it does when a loader meets a title number of 20 or more.
    kokugou_ = -1;
    funds_ = 0;
    food_ = 0;
    standingBase_ = 0;
    standing_ = 0;
    corpsPolicy_ = 0;
    // 8 is the highest value the loaders accept here; they turn a larger one into -1.
    kanshaku_ = 8;
    flags_ = kResetFlags;
    std::fill(std::begin(relations_), std::end(relations_), static_cast<uint8_t>(50));
    tactics_.Clear();
    // Drops the pointers on this side only. The cities and units are neither deleted nor told, and
    // go on naming whatever force they named before.
    cities_.clear();
    units_.clear();
    leader_ = nullptr;
    strategist_ = nullptr;
    linkedForce_ = nullptr;
    topForce_ = this;
    ally_ = nullptr;
    allianceTarget_ = kNoTypedId;
    allianceTerm_ = 0;
}

// Gives the link as it is stored, without the fallback to this force that Top() adds.
CForceData* CForceData::GetTopForce() const {
    return topForce_;
}

// Grows with the square of the standing from a floor of 40: standing 0 scores 40, 10 scores 140,
// 20 scores 440.
int CForceData::GetStandingScore() const {
    return sqr(GetStanding()) + 40;
}

int CForceData::IsPlayerForce() const {
    return Top()->IsPlayerControlled();
}

// Reads this record's own flags, whereas SetPlayerControlled writes to the top force's. For a
// force below another, ask IsPlayerForce, which looks at the top.
int CForceData::IsPlayerControlled() const {
    return (flags_ & kFlagPlayerControlled) != 0 ? 1 : 0;
}

int CForceData::IsInfoHidden() const {
    return TopFlag(kFlagInfoHidden) ? 1 : 0;
}

// On a force that is not a top force the call does nothing and gives no sign of it; SetStrategist,
// with the same condition, answers 0 instead.
void CForceData::SetLeaderIfTop(CPersonData* person) {
    if (IsTopForce()) {
        leader_ = person;
    }
}

// The pointer is stored unchecked, so null leaves the force without a strategist. The answer tells
// whether the force was a top force and the change was made.
int CForceData::SetStrategist(CPersonData* person) {
    if (!IsTopForce()) {
        return 0;
    }
    strategist_ = person;
    return 1;
}

// Compares the rulers themselves, not the top forces. A valid force has the same ruler as itself,
// so CollectRulerForces includes the force it is called on.
bool CForceData::HasSameRuler(const CForceData* other) const {
    return IsValidData(other) && other->GetRuler() == GetRuler();
}

// Goes from the record to its top force and from there to that force's ruler, so it serves cities,
// sites and other records alike. The dynamic_cast turns a top that is no force into null, which
// the validity test then refuses.
bool CForceData::IsRulerOf(const CGameData* record) const {
    if (!IsValidData(record)) {
        return false;
    }
    const CGameData* top = record->GetTopForce();
    const CForceData* topForce = dynamic_cast<const CForceData*>(top);
    return IsValidData(topForce) && topForce->GetRuler() == GetRuler();
}

// Adds to the text without clearing it and answers the length of the whole text in bytes: a 6 byte
// name after 4 bytes already there gives 10. Without a valid ruler the text stays as it was and
// the answer is 4.
int CForceData::AppendRulerName(std::string& text) const {
    const CPersonData* ruler = GetRuler();
    if (IsValidData(ruler)) {
        ruler->AppendFullName(text);
    }
    return static_cast<int>(text.size());
}

std::string CForceData::RulerNameText() const {
    std::string text;
    AppendRulerName(text);
    return text;
}

bool CForceData::IsKokugou4To8() const {
    const int k = GetKokugouIndex();
    return k >= 4 && k <= 8;
}

// Moves the top force's base value, with 1000 as its ceiling: 990 plus 20 gives 1000. standing_ is
// a separate field and does not follow here.
int CForceData::AddBaseStanding(int n) {
    CForceData* top = Top();
    top->standingBase_ = limadd(top->standingBase_, n, 1000);
    return top->standingBase_;
}

int CForceData::SubBaseStanding(int n) {
    CForceData* top = Top();
    top->standingBase_ = limsub(top->standingBase_, n);
    return top->standingBase_;
}

// The bounds test keeps the -1 of a force without a title from indexing the table; such a force
// answers -1. Title 2, for one, gives emblem 47.
int CForceData::GetEmblemValue() const {
    const int k = GetKokugouIndex();
    return (k >= 0 && k < 20) ? kTitleEmblems[k] : -1;
}

// An index outside the force table answers 0, which is also a value a stored relation can have, so
// 0 does not tell the two apart.
int CForceData::GetRelationByte(int forceIndex) const {
    if (forceIndex < 0 || forceIndex >= kForceCount) {
        return 0;
    }
    return Top()->relations_[forceIndex];
}

// Writes one direction: how the other force's record regards this one is a byte of its own and is
// not changed. The value is cut to eight bits without clamping, so callers must keep it within
// 0..255; 256 would be stored as 0.
void CForceData::SetRelationByte(int forceIndex, int value) {
    if (forceIndex < 0 || forceIndex >= kForceCount) {
        return;
    }
    Top()->relations_[forceIndex] = static_cast<uint8_t>(value);
}

void CForceData::SetPlayerControlled(bool on) {
    SetTopFlag(kFlagPlayerControlled, on);
    // Giving up control also moves the player number to 15, the largest its four bits hold. Taking
    // control leaves the number alone, so it has to be set separately.
    if (!on) {
        SetPlayerNumber(15);
    }
}

int CForceData::GetPlayerNumber() const {
    return static_cast<int>((Top()->flags_ & kFlagPlayerNumberMask) >> 8);
}

// The number sits in the flag word from bit 8 up, and the old one is masked out first so that its
// bits do not mix with the new. Number 3 is stored as 0x300. Only the low four bits of n count, so
// 16 would become 0.
void CForceData::SetPlayerNumber(int n) {
    CForceData* top = Top();
    top->flags_ = (top->flags_ & ~kFlagPlayerNumberMask) | ((static_cast<uint32_t>(n) & 0xFu) << 8);
}

void CForceData::SetInfoHidden(bool on) {
    SetTopFlag(kFlagInfoHidden, on);
}

// The order of the tests decides which role wins when more than one holds: target, then leader,
// then member. The numbers do not follow that order because CoalitionRoleText uses them to pick a
// mark.
int CForceData::GetCoalitionRole() const {
    if (IsCoalitionTarget()) {
        return 1;
    }
    if (IsCoalitionLeader()) {
        return 3;
    }
    if (IsCoalitionMember()) {
        return 2;
    }
    return 0;
}

// A force with no role has role 0, which becomes index -1. That lies outside the word table, so
// the text is empty.
std::string CForceData::CoalitionRoleText() const {
    // The roles 1..3 show the no, yes and excellent marks.
    return MarkText(GetCoalitionRole() - 1);
}

// Maps k onto the flag word from bit 16: 0 is bit 16 and 14 is bit 30. Bit 31 cannot be reached,
// and other values of k answer false.
bool CForceData::TestFlagBit16To30(int k) const {
    if (k < 0 || k > 14) {
        return false;
    }
    return TopFlag(1u << (16 + k));
}

void CForceData::SetFlagBit16To30(int k, bool on) {
    if (k < 0 || k > 14) {
        return;
    }
    SetTopFlag(1u << (16 + k), on);
}

// A top force has no corps policy to set, so the call is ignored there. Keep p within 0..3, since
// SaveState gives it two bits: a 5 would come back as 1.
void CForceData::SetCorpsPolicy(int p) {
    if (!IsTopForce()) {
        corpsPolicy_ = p;
    }
}

// The target goes together with the policy, so that no old target is left behind for the next one.
void CForceData::ResetCorpsPolicy() {
    if (!IsTopForce()) {
        corpsPolicy_ = 0;
        policyTarget_ = kNoTypedId;
    }
}

std::string CForceData::CorpsPolicyText() const {
    return PolicyName(corpsPolicy_);
}

// policyTarget_ holds one typed id that can name different kinds of record. The kind is tested
// first, as the index of another kind would otherwise pick an unrelated force.
CForceData* CForceData::GetPolicyTargetForce() const {
    return TypedIdKind(policyTarget_) == kKindForce ? GetForceData(TypedIdIndex(policyTarget_))
                                                    : nullptr;
}

CChiikiBuildingData* CForceData::GetPolicyTargetBuilding() const {
    return GetChiikiBuildingById(policyTarget_);
}

CChiikiBuildingData* CForceData::GetAllianceBuilding() const {
    return GetChiikiBuildingById(GetAllianceTarget());
}

CUnitData* CForceData::GetAllianceTargetUnit() const {
    const TypedId id = GetAllianceTarget();
    return TypedIdKind(id) == kKindUnit ? GetUnitById(id) : nullptr;
}

// Reaching the end of the term does not end the alliance: ally and target stay until ClearAlliance
// is called. The answer is the term left, by which the caller can tell.
int CForceData::SubAllianceTerm(int n) {
    CForceData* top = Top();
    top->allianceTerm_ = limsub(top->allianceTerm_, n);
    return top->allianceTerm_;
}

// Clears the top force's side only. The ally's own record keeps its link, so ending an alliance
// for both takes a call on each.
void CForceData::ClearAlliance() {
    CForceData* top = Top();
    top->ally_ = nullptr;
    top->allianceTarget_ = kNoTypedId;
    top->allianceTerm_ = 0;
}

void CForceData::SetFunds(int v) {
    funds_ = minmax(v, 0, kMaxForceStores);
}

// A negative n counts as 0, so a gain cannot turn into a loss. The ceiling is the limit the caller
// passes, not kMaxForceStores as in SetFunds.
int CForceData::AddFunds(int n, int limit) {
    funds_ = limadd(funds_, std::max(n, 0), limit);
    return funds_;
}

// A negative n counts as 0, so a payment cannot raise the funds. The answer is the balance left,
// not the amount taken.
int CForceData::SubFunds(int n) {
    funds_ = limsub(funds_, std::max(n, 0));
    return funds_;
}

void CForceData::SetFood(int v) {
    food_ = minmax(v, 0, kMaxForceStores);
}

int CForceData::AddFood(int n, int limit) {
    food_ = limadd(food_, std::max(n, 0), limit);
    return food_;
}

int CForceData::SubFood(int n) {
    food_ = limsub(food_, std::max(n, 0));
    return food_;
}

// Links both sides: the city enters the list and is told its force. The list is not searched for
// duplicates, so a city added twice would count twice in the income and population sums. The
// former force's list is not touched here; RemoveCity does that.
void CForceData::AddCity(CCityData* city) {
    if (!IsValidData(city)) {
        return;
    }
    cities_.push_back(city);
    city->SetGarrisonForce(this);
}

// Compares pointers without looking into the city, and takes out each entry that matches. The
// city's own link to its force stays, so a city changing hands still needs AddCity on its new
// force.
void CForceData::RemoveCity(const CCityData* city) {
    cities_.erase(std::remove(cities_.begin(), cities_.end(), city), cities_.end());
}

// Works as AddCity does: both sides are linked and a repeated unit is listed twice.
void CForceData::AddUnit(CUnitData* unit) {
    if (!IsValidData(unit)) {
        return;
    }
    units_.push_back(unit);
    unit->SetForce(this);
}

void CForceData::RemoveUnit(const CUnitData* unit) {
    units_.erase(std::remove(units_.begin(), units_.end(), unit), units_.end());
}

void CForceData::AddCities(const CKeldDataList& list) {
    for (CGameData* record : list) {
        AddCity(DowncastIfValid<CCityData>(record));
    }
}

void CForceData::AddUnits(const CKeldDataList& list) {
    for (CGameData* record : list) {
        AddUnit(DowncastIfValid<CUnitData>(record));
    }
}

// Replaces whatever the list held. Entries are passed on without the validity test that the income
// sums make.
int CForceData::CopyCities(CKeldDataList& list) const {
    list.RemoveAll();
    for (CCityData* city : cities_) {
        list.AddTail(city);
    }
    return list.GetCount();
}

int CForceData::CopyUnits(CKeldDataList& list) const {
    list.RemoveAll();
    for (CUnitData* unit : units_) {
        list.AddTail(unit);
    }
    return list.GetCount();
}

// Covers the cities listed for this force alone, not those of other forces under the same ruler.
int CForceData::GetFundsIncome(int days) const {
    int sum = 0;
    for (const CCityData* city : cities_) {
        if (IsValidData(city)) {
            sum += city->GetIncome(days);
        }
    }
    return sum;
}

int CForceData::GetFoodIncome(int days) const {
    int sum = 0;
    for (const CCityData* city : cities_) {
        if (IsValidData(city)) {
            sum += city->GetHarvest(days);
        }
    }
    return sum;
}

// Troops in the field cost 3 per 1000 a day and garrisons 1 per 500; the 333 and 499 added first
// make each part round up. With 700 in the field and 600 in garrisons the parts are 1033 * 3 /
// 1000 = 3 and 1099 / 500 = 2, so ten days need 50. Units are found by a scan of the map units,
// since garrisons eat too.
int CForceData::GetFoodNeed(int days) const {
    int64_t field = 0;
    int64_t garrison = 0;
    for (int number = 0; number < kMapUnitCount; ++number) {
        const CUnitData* unit = GetUnitByMapIndex(number);
        if (!IsValidData(unit) || unit->GetForce() != this) {
            continue;
        }
        // Widened before the addition, so that two large int counts cannot overflow.
        const int64_t troops = int64_t{unit->GetSoldiers()} + unit->GetReserveSoldiers();
        if (unit->IsGarrison()) {
            const CChiikiBuildingData* home = unit->GetHome();
            // A garrison whose home is vacant, unfinished or an obstacle counts in neither sum,
            // because the garrison branch is already taken. Other units count only while they have
            // a military order.
            if (home != nullptr && !home->IsVacant() && !home->IsUnderConstruction() &&
                !home->IsObstacle()) {
                garrison += troops;
            }
        } else if (unit->HasMilitaryOrder()) {
            field += troops;
        }
    }
    if (field == 0 && garrison == 0) {
        return 0;
    }
    return SaturatedInt(int64_t{days} *
                        (muldiv(SaturatedInt(field + 333), 3, 1000) + (garrison + 499) / 500));
}

// The reads follow the record's layout and each moves the cursor on, so neither their order nor
// their widths may change. The size is tested first, so a short record changes no field instead of
// filling half of them.
void CForceData::LoadScenario(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kScenarioRecordSize)) {
        return;
    }
    SetKind(kKindForce);
    SetIndex(index);
    // The cast to a signed number makes a stored 0xFFFFFFFF into -1, so that the range test sees
    // it as below 0 rather than as a huge sum.
    funds_ =
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxForceStores, "force funds");
    food_ = LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxForceStores, "force food");
    flags_ = ReadU32(cursor);
    // This word is not used, but it must be read to bring the cursor to the top force's number.
    ReadU16(cursor);
    topForce_ = GetForceData(ReadU16(cursor));
    // A number that names no force makes the force its own top, which keeps topForce_ from staying
    // null.
    if (topForce_ == nullptr) {
        topForce_ = this;
    }
    const int title = ReadU16(cursor);
    // Titles run 0..19, the range of the emblem table. Anything else, such as 0xFFFF, becomes -1,
    // no title.
    kokugou_ = title < 20 ? title : -1;
    leader_ = GetPersonData(ReadU16(cursor));
    standingBase_ = ReadU16(cursor);
    standing_ = ReadU16(cursor);
    linkedForce_ = GetForceData(ReadU16(cursor));
    const int rank = ReadU16(cursor);
    kanshaku_ = rank < 9 ? rank : -1;
    colour_ = ReadU16(cursor);
    // Here the tactics come before the relations; in the save record they come after.
    tactics_.LoadBits(cursor);
    ReadBytes(cursor, relations_, sizeof relations_);
}

// Reads what SaveState writes, field for field, so a change to one needs the same change in the
// other. strategist_, standing_, cities_ and units_ are not in the record and keep what they held.
void CForceData::LoadState(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kSaveRecordSize)) {
        return;
    }
    SetKind(kKindForce);
    SetIndex(index);
    SetParamWord(ReadU32(cursor));
    SetFunds(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxForceStores, "force funds"));
    SetFood(LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxForceStores, "force food"));
    policyTarget_ = static_cast<TypedId>(ReadU32(cursor));
    flags_ = ReadU32(cursor);
    allianceTarget_ = static_cast<TypedId>(ReadU32(cursor));
    standingBase_ = ReadU16(cursor);
    leader_ = GetPersonData(ReadU16(cursor));
    // One byte holds two values: the low four bits are kanshaku_, bits 4 and 5 the corps policy.
    // 0x25 gives 5 and policy 2. A -1 was saved as 15, which fails the test against 9 and so
    // becomes -1 again.
    const int rankAndPolicy = ReadU8(cursor);
    kanshaku_ = (rankAndPolicy & 0x0F) < 9 ? (rankAndPolicy & 0x0F) : -1;
    corpsPolicy_ = (rankAndPolicy >> 4) & 0x03;
    const int title = ReadU8(cursor);
    kokugou_ = title < 20 ? title : -1;
    colour_ = ReadU8(cursor);
    topForce_ = GetForceData(ReadU8(cursor));
    if (topForce_ == nullptr) {
        topForce_ = this;
    }
    linkedForce_ = GetForceData(ReadU8(cursor));
    ally_ = GetForceData(ReadU8(cursor));
    allianceTerm_ = ReadU8(cursor);
    // Steps over the filler byte that SaveState writes as 0 before the relations.
    ReadU8(cursor);
    ReadBytes(cursor, relations_, sizeof relations_);
    tactics_.LoadBits(cursor);
}

void CForceData::SaveState(CByteCursor& cursor) const {
    // Links are saved as table indexes in one byte, with 0xFF for no valid record, so the index of
    // a force must stay below 255.
    auto byteIndex = [](const CGameData* record) {
        return IsValidData(record) ? static_cast<uint32_t>(record->GetIndex()) : 0xFFu;
    };
    WriteU32(cursor, GetParamWord());
    WriteU32(cursor, static_cast<uint32_t>(funds_));
    WriteU32(cursor, static_cast<uint32_t>(food_));
    WriteU32(cursor, static_cast<uint32_t>(policyTarget_));
    WriteU32(cursor, flags_);
    WriteU32(cursor, static_cast<uint32_t>(allianceTarget_));
    WriteU16(cursor, static_cast<uint32_t>(standingBase_));
    // Persons take two bytes, with 0xFFFF for no leader.
    WriteU16(cursor, IsValidData(leader_) ? static_cast<uint32_t>(leader_->GetIndex()) : 0xFFFFu);
    WriteU8(cursor, (static_cast<uint32_t>(kanshaku_) & 0x0Fu) |
                        ((static_cast<uint32_t>(corpsPolicy_) & 3u) << 4));
    // A title of -1 is stored as 255, which LoadState turns back into -1 because it is not below
    // 20.
    WriteU8(cursor, static_cast<uint32_t>(kokugou_));
    WriteU8(cursor, static_cast<uint32_t>(colour_));
    WriteU8(cursor, byteIndex(topForce_));
    WriteU8(cursor, byteIndex(linkedForce_));
    WriteU8(cursor, byteIndex(ally_));
    // The term has a single byte, so only 0..255 comes back unchanged from a save.
    WriteU8(cursor, static_cast<uint32_t>(allianceTerm_));
    WriteU8(cursor, 0);
    WriteBytes(cursor, relations_, sizeof relations_);
    tactics_.SaveBits(cursor);
}

// --- Membership ------------------------------------------------------------------

namespace {

// These wrappers give the differently typed lookups one signature, as CollectFromTable takes a
// plain function pointer that returns CGameData*.
CGameData* ForceRecord(int i) {
    return GetForceData(i);
}
CGameData* CityRecord(int i) {
    return GetCityData(i);
}
CGameData* UnitRecord(int i) {
    return GetUnitData(i);
}
CGameData* PersonRecord(int i) {
    return GetPersonData(i);
}
// Numbers cities and sites in one run, the cities first: kCityCount itself is building 0. Both
// branches are cast because the conditional needs a common type.
CGameData* ChiikiRecord(int number) {
    return number < kCityCount ? static_cast<CGameData*>(GetCityData(number))
                               : static_cast<CGameData*>(GetBuildingData(number - kCityCount));
}

bool IsStanding(const CChiikiBuildingData* b) {
    return !b->IsVacant() && !b->IsUnderConstruction() && !b->IsObstacle();
}

}  // namespace

// For callers with no context of their own: the filter gets a fresh one that is dropped
// afterwards.
template <class Select>
int CForceData::CollectFromTable(CKeldDataList& list, ListPredicate filter, bool append, int size,
                                 CGameData* (*record)(int), Select select) const {
    ListContext query;
    return CollectFromTable(list, filter, query, append, size, record, select);
}

// Works in two steps: records that are valid and pass select are gathered in table order, then the
// list takes from them what the filter lets through. Since validity is tested before select runs,
// the select functions may cast and read a record without testing it. With append, a list of 3
// that gains 2 answers 5.
template <class Select>
int CForceData::CollectFromTable(CKeldDataList& list, ListPredicate filter, ListContext& query,
                                 bool append, int size, CGameData* (*record)(int),
                                 Select select) const {
    CKeldDataList source(list.GetAcceptedClass());
    for (int i = 0; i < size; ++i) {
        CGameData* r = record(i);
        if (IsValidData(r) && select(r)) {
            source.AddTail(r);
        }
    }
    // Without a filter every record is taken. The answer is the list's count
    // even when nothing was added to what append kept.
    list.FilterFromWithQuery(source, filter, query, append);
    return list.GetCount();
}

// The Ruler queries reach beyond this force to the others of its ruler or top force; the Own
// queries further down take only records whose GetForce is this one.
int CForceData::CollectRulerForces(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kForceCount, ForceRecord, [this](CGameData* r) {
        return HasSameRuler(static_cast<CForceData*>(r));
    });
}

int CForceData::CollectRulerCities(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kCityCount, CityRecord,
                            [this](CGameData* r) { return IsRulerOf(r); });
}

// Goes by the top force, where the city and building queries compare rulers.
int CForceData::CollectRulerUnits(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kUnitCount, UnitRecord,
                            [this](CGameData* r) { return r->GetTopForce() == Top(); });
}

int CForceData::CollectRulerPersons(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kPersonCount, PersonRecord, [this](CGameData* r) {
        return static_cast<CPersonData*>(r)->BelongsToForce(this);
    });
}

// Takes the caller's context, so that what the filter needs can be handed in and read afterwards.
// CollectServingPersons is the same query with an empty one.
int CForceData::CollectRulerPersonsIf(CKeldDataList& list, ListPredicate filter, ListContext& query,
                                      bool append) const {
    return CollectFromTable(list, filter, query, append, kPersonCount, PersonRecord,
                            [this](CGameData* r) {
                                const CPersonData* p = static_cast<CPersonData*>(r);
                                return p->IsServing() && p->BelongsToForce(this);
                            });
}

int CForceData::CollectServingPersons(CKeldDataList& list, ListPredicate filter,
                                      bool append) const {
    ListContext query;
    return CollectRulerPersonsIf(list, filter, query, append);
}

// The scan runs over cities and sites together, and leaves out those that are vacant, unfinished
// or obstacles. CollectRulerBuildingsAll keeps them.
int CForceData::CollectRulerBuildings(CKeldDataList& list, ListPredicate filter,
                                      bool append) const {
    return CollectFromTable(
        list, filter, append, kChiikiBuildingCount, ChiikiRecord, [this](CGameData* r) {
            return IsRulerOf(r) && IsStanding(static_cast<CChiikiBuildingData*>(r));
        });
}

int CForceData::CollectRulerBuildingsAll(CKeldDataList& list, ListPredicate filter,
                                         bool append) const {
    return CollectFromTable(list, filter, append, kChiikiBuildingCount, ChiikiRecord,
                            [this](CGameData* r) { return IsRulerOf(r); });
}

int CForceData::CollectOwnCities(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kCityCount, CityRecord,
                            [this](CGameData* r) { return r->GetForce() == this; });
}

int CForceData::CollectOwnUnits(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kUnitCount, UnitRecord,
                            [this](CGameData* r) { return r->GetForce() == this; });
}

int CForceData::CollectOwnPersons(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(list, filter, append, kPersonCount, PersonRecord,
                            [this](CGameData* r) { return r->GetForce() == this; });
}

int CForceData::CollectOwnServingPersons(CKeldDataList& list, ListPredicate filter,
                                         bool append) const {
    return CollectFromTable(list, filter, append, kPersonCount, PersonRecord, [this](CGameData* r) {
        return r->GetForce() == this && static_cast<CPersonData*>(r)->IsServing();
    });
}

int CForceData::CollectOwnBuildings(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectFromTable(
        list, filter, append, kChiikiBuildingCount, ChiikiRecord, [this](CGameData* r) {
            return r->GetForce() == this && IsStanding(static_cast<CChiikiBuildingData*>(r));
        });
}

// Stands between CollectOwnBuildings and CollectOwnBuildingsAll: sites under construction count,
// vacant ones and obstacles do not.
int CForceData::CollectOwnHeldBuildings(CKeldDataList& list, ListPredicate filter,
                                        bool append) const {
    return CollectFromTable(list, filter, append, kChiikiBuildingCount, ChiikiRecord,
                            [this](CGameData* r) {
                                const auto* b = static_cast<CChiikiBuildingData*>(r);
                                return r->GetForce() == this && !b->IsVacant() && !b->IsObstacle();
                            });
}

int CForceData::CollectOwnBuildingsAll(CKeldDataList& list, ListPredicate filter,
                                       bool append) const {
    return CollectFromTable(list, filter, append, kChiikiBuildingCount, ChiikiRecord,
                            [this](CGameData* r) { return r->GetForce() == this; });
}

// This and the counts below build a list and drop it, at the cost of a scan through a whole table
// per call. Keep the answer when it is needed repeatedly.
int CForceData::CountRulerForces() const {
    CKeldDataList list;
    return CollectRulerForces(list);
}

int CForceData::CountRulerCities() const {
    CKeldDataList list;
    return CollectRulerCities(list);
}

int CForceData::CountRulerPersons() const {
    CKeldDataList list;
    return CollectRulerPersons(list);
}

int CForceData::CountOwnPersons() const {
    CKeldDataList list;
    return CollectOwnPersons(list);
}

int CForceData::CountOwnServingPersons() const {
    CKeldDataList list;
    return CollectOwnServingPersons(list);
}

int CForceData::CountServingPersons() const {
    CKeldDataList list;
    return CollectServingPersons(list);
}

namespace {

// Sums a value over the units of a list.
template <class Value>
int SumOverUnits(const CKeldDataList& units, Value value) {
    // Kept in 64 bits while adding and brought back to int once at the end. The casts below are
    // unchecked, so the list must hold units only.
    int64_t sum = 0;
    for (CGameData* r : units) {
        sum += value(static_cast<const CUnitData*>(r));
    }
    return SaturatedInt(sum);
}

// Answers 1 or 0 so that the sum over a list is the number of deployed units.
int Deployed(const CUnitData* u) {
    return (u->GetFlags() & CUnitData::kFlagDeployed) != 0 ? 1 : 0;
}
int Soldiers(const CUnitData* u) {
    return u->GetSoldiers();
}
int Reserve(const CUnitData* u) {
    return u->GetReserveSoldiers();
}
int Captives(const CUnitData* u) {
    return static_cast<int>(u->Captives().size());
}

}  // namespace

// Looks through the unit table only, so garrisons are not among the units counted.
int CForceData::CountOwnUnitsFlag3() const {
    CKeldDataList units;
    CollectOwnUnits(units);
    return SumOverUnits(units, Deployed);
}

int CForceData::SumRulerUnitsFlag3() const {
    CKeldDataList forces;
    CollectRulerForces(forces);
    int sum = 0;
    for (CGameData* f : forces) {
        sum += static_cast<CForceData*>(f)->CountOwnUnitsFlag3();
    }
    return sum;
}

// A force's soldiers are those in the field and those holding its cities
// and sites alike: the garrisons are map units outside the unit table.
int CForceData::SumOverMapUnits(UnitsOf whose,
                                const std::function<int(const CUnitData*)>& value) const {
    // Null here means own units only. Top() does not return null, so a realm query cannot be
    // mistaken for one.
    const CForceData* realm = whose == UnitsOf::kRealm ? Top() : nullptr;
    int64_t sum = 0;
    for (int number = 0; number < kMapUnitCount; ++number) {
        const CUnitData* unit = GetUnitByMapIndex(number);
        if (IsValidData(unit) &&
            (realm != nullptr ? unit->GetTopForce() == realm : unit->GetForce() == this)) {
            sum += value(unit);
        }
    }
    return SaturatedInt(sum);
}

// The Total and Ruler sums take the units of the whole realm, matched by top force; the Own sums
// after them take this force's units alone.
int CForceData::GetTotalSoldiers() const {
    return SumOverMapUnits(UnitsOf::kRealm, Soldiers);
}

int CForceData::GetTotalSecondSoldiers() const {
    return SumOverMapUnits(UnitsOf::kRealm, Reserve);
}

int CForceData::GetOwnSoldiers() const {
    return SumOverMapUnits(UnitsOf::kOwn, Soldiers);
}

int CForceData::GetOwnSecondSoldiers() const {
    return SumOverMapUnits(UnitsOf::kOwn, Reserve);
}

int CForceData::GetRulerCaptives() const {
    return SumOverMapUnits(UnitsOf::kRealm, Captives);
}

int CForceData::GetOwnCaptives() const {
    return SumOverMapUnits(UnitsOf::kOwn, Captives);
}

// Added up in 64 bits, as the populations of many cities together may pass the range of int.
// Invalid entries count as 0.
int CForceData::GetOwnPopulation() const {
    int64_t sum = 0;
    for (const CCityData* city : cities_) {
        sum += IsValidData(city) ? city->GetPopulation() : 0;
    }
    return SaturatedInt(sum);
}

int CForceData::GetOwnConscriptable() const {
    int sum = 0;
    for (const CCityData* city : cities_) {
        sum += IsValidData(city) ? city->GetConscriptable() : 0;
    }
    return sum;
}

int CForceData::GetOwnCityStanding() const {
    int sum = 0;
    for (const CCityData* city : cities_) {
        sum += IsValidData(city) ? city->GetStandingContribution() : 0;
    }
    return sum;
}

namespace {

// Sums a force value over every force of the ruler.
template <class Value>
int SumOverRulerForces(const CForceData* force, Value value) {
    // Value is a pointer to a getter of CForceData, called on each force collected. This force is
    // among them, so its own share must not be added again: food of 100 here and 250 in a second
    // force gives 350.
    CKeldDataList forces;
    force->CollectRulerForces(forces);
    int64_t sum = 0;
    for (CGameData* f : forces) {
        sum += (static_cast<CForceData*>(f)->*value)();
    }
    return SaturatedInt(sum);
}

}  // namespace

int CForceData::SumFoodOfRuler() const {
    return SumOverRulerForces(this, &CForceData::GetFood);
}

int CForceData::GetRulerPopulation() const {
    return SumOverRulerForces(this, &CForceData::GetOwnPopulation);
}

int CForceData::GetRulerConscriptable() const {
    return SumOverRulerForces(this, &CForceData::GetOwnConscriptable);
}

int CForceData::GetRulerCityStanding() const {
    return SumOverRulerForces(this, &CForceData::GetOwnCityStanding);
}

// Sets the four results to 0 before adding, so callers need not prepare them, and answers their
// sum: 1000, 200, 300 and 50 give 1550. Only this force's own holdings count, not the realm's.
int CForceData::GetPowerTotal(int& civil, int& conscriptable, int& soldiers, int& reserve) const {
    civil = conscriptable = soldiers = reserve = 0;
    for (const CCityData* city : cities_) {
        if (IsValidData(city)) {
            civil += city->GetCivilPopulation();
            conscriptable += city->GetConscriptable();
            soldiers += city->GetSoldiers();
            reserve += city->GetGarrisonReserveSoldiers();
        }
    }
    // The force keeps no list of its sites, so they are found by a scan of the building table.
    for (int i = 0; i < kBuildingCount; ++i) {
        const CBuildingData* building = GetBuildingData(i);
        if (IsValidData(building) && building->GetForce() == this) {
            soldiers += building->GetSoldiers();
            reserve += building->GetGarrisonReserveSoldiers();
        }
    }
    for (const CUnitData* unit : units_) {
        if (IsValidData(unit)) {
            soldiers += unit->GetSoldiers();
            reserve += unit->GetReserveSoldiers();
        }
    }
    return civil + conscriptable + soldiers + reserve;
}

// Goes by this force's own leader_, while GetRulerHome goes by the ruler; for a force below
// another the two can differ.
CChiikiBuildingData* CForceData::GetLeaderHome() const {
    return IsValidData(leader_) ? leader_->GetLocationHome() : nullptr;
}

// The point is set to 0, 0 even on failure, so test the answer before using it. A ruler without a
// valid location has no centre to give.
bool CForceData::GetRulerCentre(CIntPoint& out) const {
    out = CIntPoint(0, 0);
    const CPersonData* ruler = GetRuler();
    if (!IsValidData(ruler) || !IsValidData(ruler->GetLocation())) {
        return false;
    }
    ruler->GetCentre(out);
    return true;
}

CChiikiBuildingData* CForceData::GetRulerHome() const {
    const CPersonData* ruler = GetRuler();
    return IsValidData(ruler) ? ruler->GetLocationHome() : nullptr;
}

CSquareData* CForceData::GetRulerHomeSquare() const {
    const CChiikiBuildingData* home = GetRulerHome();
    return IsValidData(home) ? home->GetSquare() : nullptr;
}

int CForceData::GetFoodNeedToSeasonEnd() const {
    return GetFoodNeed(GetGameState().DaysToSummerEnd());
}

// Amounts to 360 days of income plus whatever stock outlasts the need, within kMaxForceStores.
// With income 5000, stock 2000 and need 3000, left is 4000, so the income of 5000 is the answer;
// with stock 4000 it is 6000. The sum is made in 64 bits before the ceiling applies.
int CForceData::GetFoodForecast() const {
    const int64_t a = GetFoodIncome(360);
    const int64_t left = a + food_ - GetFoodNeedToSeasonEnd();
    return static_cast<int>(std::min<int64_t>(kMaxForceStores, std::max(a, left)));
}

// Measures from the menu building, not from a place of this force, to the home of the top force's
// leader. 0 is also the answer when either end is not valid.
int CForceData::TravelDaysToLeader() const {
    const CChiikiBuildingData* menu = GetMenuBuilding();
    const CChiikiBuildingData* home = Top()->GetLeaderHome();
    if (!IsValidData(menu) || !IsValidData(home)) {
        return 0;
    }
    return TravelDays(menu->CenterPoint(), home->CenterPoint());
}
