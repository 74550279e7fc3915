#include "game/world/records/person_data.h"

#include <algorithm>
#include <cstring>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/name_text.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

// Message tables of the four name texts: id n is message base + 4n.
constexpr int kNameTableBase[4] = {1610, 1611, 1612, 1613};
constexpr int kNameTableStride = 4;
constexpr int kTacticCount = 41;

char g_registeredBiography[kPersonCount - kFirstRegisteredPerson][kRegisteredBiographySize] = {};

void RefreshName(char* field, size_t size, int id, int table) {
    if (id >= kPersonCount) {
        std::memset(field, 0, size);
    } else if (id < kFirstRegisteredPerson) {
        const std::string text = MessageText(kNameTableBase[table] + kNameTableStride * id);
        CopyNameText(field, size, text.c_str());
    }
}

uint32_t ByteOrNone(const CGameData* record) {
    return IsValidData(record) ? static_cast<uint32_t>(record->GetIndex()) : 0xFFu;
}

}  // namespace

int32_t BiographyMessageId(int key) {
    constexpr int kFirstShiftedBiography = 570;
    constexpr int kBiographyShift = 7;
    constexpr uint32_t kBiographyArchive = 0x80000000u;
    const int message = key >= kFirstShiftedBiography ? key - kBiographyShift : key;
    return static_cast<int32_t>(kBiographyArchive | static_cast<uint32_t>(message));
}

std::string CPersonData::BiographyText() const {
    if (GetPersonNumber() >= kFirstRegisteredPerson) {
        return RegisteredBiography(GetPersonNumber() - kFirstRegisteredPerson);
    }
    return MessageText(BiographyMessageId(key_));
}

void CPersonData::Vacate() {
    RemoveFromLocation();
    Clear();
}

const char* RegisteredBiography(int slot) {
    if (slot < 0 || slot >= kPersonCount - kFirstRegisteredPerson) {
        return "";
    }
    return g_registeredBiography[slot];
}

void SetRegisteredBiography(int slot, const char* text) {
    if (slot < 0 || slot >= kPersonCount - kFirstRegisteredPerson) {
        return;
    }
    CopyNameText(g_registeredBiography[slot], kRegisteredBiographySize, text);
}

void ClearRegisteredBiographies() {
    std::memset(g_registeredBiography, 0, sizeof g_registeredBiography);
}

CPersonData::CPersonData() : CGameData() {
    std::fill(std::begin(loyalty_), std::end(loyalty_), static_cast<uint8_t>(50));
    SetUnitPosition(9);
}

bool CPersonData::IsValid() const {
    const int kind = GetKind();
    return (kind == kKindPerson || kind == kKindTourokuPerson) && GetIndex() != -1 && !IsEmpty();
}

void CPersonData::Clear() {
    CGameData::Clear();
    SetKind(kKindPerson);
    std::memset(familyName_, 0, sizeof familyName_);
    std::memset(givenName_, 0, sizeof givenName_);
    std::memset(courtesyName_, 0, sizeof courtesyName_);
    std::memset(extraName_, 0, sizeof extraName_);
    familyNameId_ = givenNameId_ = courtesyNameId_ = extraNameId_ = 0;
    key_ = -1;
    face_ = 0;
    debutYear_ = 0;
    birthYear_ = 0;
    std::fill(std::begin(baseAbility_), std::end(baseAbility_), 0);
    affinity_ = kAffinityUnset;
    honour_ = ambition_ = personality_ = grade_ = 0;
    injury_ = 0;
    status_ = kStatusEmpty;
    statusYear_ = 0;
    shakui_ = -1;
    bondGroup_ = -1;
    parent_ = -1;
    countdown_ = 0;
    emblem_ = -1;
    nameOrder_ = -1;
    std::fill(std::begin(categoryExp_), std::end(categoryExp_), static_cast<uint16_t>(0));
    std::fill(std::begin(loyalty_), std::end(loyalty_), static_cast<uint8_t>(50));
    flags_ = 0;
    SetUnitPosition(9);
    homeForce_ = nullptr;
    location_ = nullptr;
    ownTactic_ = -1;
    tactics_.Clear();
    items_.clear();
    releasePlace_ = nullptr;
}

CForceData* CPersonData::GetForce() const {
    if (status_ == kStatusCaptive) {
        return homeForce_;
    }
    if (!IsServing() || location_ == nullptr) {
        return nullptr;
    }
    return location_->GetForce();
}

CForceData* CPersonData::GetTopForce() const {
    if (status_ == kStatusCaptive) {
        return homeForce_ != nullptr ? homeForce_->GetTopForce() : nullptr;
    }
    if (!IsServing() || location_ == nullptr) {
        return nullptr;
    }
    return location_->GetTopForce();
}

int CPersonData::GetSortValue(int code) const {
    const CPersonData* other = nullptr;
    switch (code) {
        case 3:
        case 5:
            return nameOrder_;
        case 16: {
            const CForceData* force = GetForce();
            other = IsValidData(force) ? force->GetRuler() : nullptr;
            break;
        }
        case 18: {
            const CForceData* force = GetForce();
            other = IsValidData(force) ? force->GetLeader() : nullptr;
            break;
        }
        case 90:
            other = GetParent();
            break;
        default:
            return GetParam(code);
    }
    return IsValidData(other) ? other->nameOrder_ : 0x7FFFFFFF;
}

int CPersonData::GetSortDirection(int code) const {
    return (code == 3 || code == 5 || code == 16 || code == 18 || code == 90) ? 1 : 0;
}

int CPersonData::GetSortCode(int code) const {
    return (code == 0 || code == 3) ? 5 : code;
}

void CPersonData::DerivePersonality(int a, int b) {
    if (a < 3) {
        personality_ = b < 5 ? 3 : 0;
    } else {
        personality_ = b < 5 ? 2 : 1;
    }
}

void CPersonData::CopyFrom(const CPersonData& other) {
    // The id word travels with the copy; the link and parameter words stay.
    SetKind(other.GetKind());
    SetIndex(other.GetIndex());
    std::memcpy(familyName_, other.familyName_, sizeof familyName_);
    std::memcpy(givenName_, other.givenName_, sizeof givenName_);
    std::memcpy(courtesyName_, other.courtesyName_, sizeof courtesyName_);
    std::memcpy(extraName_, other.extraName_, sizeof extraName_);
    familyNameId_ = other.familyNameId_;
    givenNameId_ = other.givenNameId_;
    courtesyNameId_ = other.courtesyNameId_;
    extraNameId_ = other.extraNameId_;
    key_ = other.key_;
    face_ = other.face_;
    debutYear_ = other.debutYear_;
    birthYear_ = other.birthYear_;
    std::copy(std::begin(other.baseAbility_), std::end(other.baseAbility_), baseAbility_);
    std::copy(std::begin(other.ability_), std::end(other.ability_), ability_);
    affinity_ = other.affinity_;
    honour_ = other.honour_;
    ambition_ = other.ambition_;
    personality_ = other.personality_;
    grade_ = other.grade_;
    injury_ = other.injury_;
    status_ = other.status_;
    statusYear_ = other.statusYear_;
    shakui_ = other.shakui_;
    bondGroup_ = other.bondGroup_;
    parent_ = other.parent_;
    countdown_ = other.countdown_;
    emblem_ = other.emblem_;
    nameOrder_ = other.nameOrder_;
    std::copy(std::begin(other.categoryExp_), std::end(other.categoryExp_), categoryExp_);
    std::copy(std::begin(other.loyalty_), std::end(other.loyalty_), loyalty_);
    flags_ = other.flags_;
    homeForce_ = other.homeForce_;
    location_ = other.location_;
    ownTactic_ = other.ownTactic_;
    tactics_ = other.tactics_;
    items_ = other.items_;
    releasePlace_ = other.releasePlace_;
}

// --- Names -------------------------------------------------------------------

void CPersonData::RefreshFamilyName() {
    RefreshName(familyName_, sizeof familyName_, familyNameId_, 0);
}
void CPersonData::RefreshGivenName() {
    RefreshName(givenName_, sizeof givenName_, givenNameId_, 1);
}
void CPersonData::RefreshCourtesyName() {
    RefreshName(courtesyName_, sizeof courtesyName_, courtesyNameId_, 2);
}
void CPersonData::RefreshExtraName() {
    RefreshName(extraName_, sizeof extraName_, extraNameId_, 3);
}

const char* CPersonData::SetFamilyNameText(const char* text) {
    return CopyNameText(familyName_, sizeof familyName_, text);
}
const char* CPersonData::SetGivenNameText(const char* text) {
    return CopyNameText(givenName_, sizeof givenName_, text);
}
const char* CPersonData::SetCourtesyNameText(const char* text) {
    return CopyNameText(courtesyName_, sizeof courtesyName_, text);
}
const char* CPersonData::SetExtraNameText(const char* text) {
    return CopyNameText(extraName_, sizeof extraName_, text);
}

void CPersonData::SetNameIds(int family, int given, int courtesy, int extra) {
    familyNameId_ = family;
    givenNameId_ = given;
    courtesyNameId_ = courtesy;
    extraNameId_ = extra;
}

int CPersonData::AppendFullName(std::string& text) const {
    text += familyName_;
    text += givenName_;
    return static_cast<int>(text.size());
}

std::string CPersonData::FullNameText() const {
    std::string text;
    AppendFullName(text);
    return text;
}

std::string CPersonData::FullNameWithCourtesy() const {
    std::string text = FullNameText();
    if (HasCourtesyName()) {
        text += FixedTextOf(FixedTextId::kOpenBracket);
        text += courtesyName_;
        text += FixedTextOf(FixedTextId::kCloseBracket);
    }
    return text;
}

bool CPersonData::IsFamily(const char* text) const {
    return text != nullptr && std::strcmp(familyName_, text) == 0;
}

// --- Links -----------------------------------------------------------------------

int CPersonData::GetOwnTacticClass() const {
    const int t = ownTactic_;
    if (t >= 4 && t <= 7) {
        return 1;
    }
    if (t == 9 || t == 10 || t == 31 || t == 32) {
        return 3;
    }
    return 0;
}

CChiikiBuildingData* CPersonData::GetLocationHome() const {
    return location_ != nullptr ? location_->GetHome() : nullptr;
}

CCityData* CPersonData::GetStationedCity() const {
    if (location_ == nullptr) {
        return nullptr;
    }
    const bool stays =
        location_->IsGarrison() ||
        ((location_->GetFlags() & CUnitData::kFlagMission) == 0 && !location_->HasMilitaryOrder());
    CChiikiBuildingData* home = location_->GetHome();
    return stays && home != nullptr && home->IsCityKind() ? static_cast<CCityData*>(home) : nullptr;
}

CChiikiBuildingData* CPersonData::GetStationedBuilding() const {
    if (location_ == nullptr || !location_->IsGarrison()) {
        return nullptr;
    }
    CChiikiBuildingData* home = location_->GetHome();
    return home != nullptr && !home->IsCityKind() ? home : nullptr;
}

CSquareData* CPersonData::GetMapSquare() const {
    if (location_ == nullptr) {
        return nullptr;
    }
    if (location_->IsGarrison()) {
        CChiikiBuildingData* home = location_->GetHome();
        return home != nullptr ? home->GetSquare() : nullptr;
    }
    if ((location_->GetFlags() & CUnitData::kFlagMission) == 0) {
        return location_->GetSquare();
    }
    const CIntPoint square = location_->CenterSquare();
    return square.IsOnMap() ? GetSquareAt(square) : nullptr;
}

void CPersonData::GetCentre(CIntPoint& out) const {
    out = CIntPoint(0, 0);
    if (const CCityData* city = GetStationedCity()) {
        out = city->CenterPoint();
    } else if (const CChiikiBuildingData* building = GetStationedBuilding()) {
        out = building->CenterPoint();
    } else if (location_ != nullptr) {
        out = location_->CenterPoint();
    }
}

int CPersonData::GetOrderType() const {
    return location_ != nullptr ? location_->GetOrderType() : -1;
}

bool CPersonData::BelongsToForce(const CForceData* force) const {
    return IsValidData(force) && force->HasSameRuler(GetForce());
}

bool CPersonData::BelongsToForceOf(const CGameData* record) const {
    return IsValidData(record) &&
           BelongsToForce(dynamic_cast<const CForceData*>(record->GetForce()));
}

CForceData* CPersonData::GetHomeTopForce() const {
    return IsValidData(homeForce_) ? homeForce_->GetTopForce() : nullptr;
}

CPersonData* CPersonData::GetHomeRuler() const {
    return IsValidData(homeForce_) ? homeForce_->GetRuler() : nullptr;
}

bool CPersonData::KnowsTacticOf(const CHeihouData* tactic) const {
    return IsValidData(tactic) && KnowsTactic(tactic->GetIndex());
}

void CPersonData::SetTacticKnownByRecord(const CHeihouData* tactic, bool on) {
    if (IsValidData(tactic)) {
        SetTacticKnown(tactic->GetIndex(), on);
    }
}

bool CPersonData::IsDirectForce(const CForceData* force) const {
    return IsValidData(force) && GetForce() == force;
}

bool CPersonData::IsRegisteredSlot() const {
    const int n = GetPersonNumber();
    return n >= kFirstRegisteredPerson && n < kPersonCount;
}

CTourokuPersonData* CPersonData::GetRegisteredRecord() const {
    return IsRegisteredSlot() ? GetTourokuPersonData(GetPersonNumber() - kFirstRegisteredPerson)
                              : nullptr;
}

// --- Simple values ------------------------------------------------------------------

int CPersonData::AddGrade(int n) {
    grade_ = limadd(grade_, n, 7);
    return grade_;
}

int CPersonData::SubGrade(int n) {
    grade_ = limsub(grade_, n);
    return grade_;
}

int CPersonData::SubCountdown(int n) {
    countdown_ = limsub(countdown_, n);
    return countdown_;
}

int CPersonData::GetAge() const {
    return GetGameState().GetYear() - GetBirthYear() + 1;
}

bool CPersonData::IsOfServiceAge() const {
    if (GetScenarioInfo().scenarioKind == 1) {
        return true;
    }
    const int age = GetAge();
    return age >= 15 && age <= 90;
}

bool CPersonData::IsNotTooOld() const {
    return GetScenarioInfo().scenarioKind == 1 || GetAge() <= 90;
}

bool CPersonData::HasDebuted() const {
    return GetGameState().GetYear() >= GetDebutYear();
}

int CPersonData::YearsInStatus() const {
    return GetGameState().GetYear() - statusYear_ - 129;
}

CPersonData* CPersonData::GetParent() const {
    return parent_ >= 0 ? GetPersonData(parent_) : nullptr;
}

std::string CPersonData::ParentNameText() const {
    const CPersonData* parent = GetParent();
    return IsValidData(parent) ? parent->FullNameText() : std::string();
}

int CPersonData::CountChildren() const {
    int count = 0;
    for (int n = 0; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && person->parent_ == GetIndex()) {
            ++count;
        }
    }
    return count;
}

bool CPersonData::IsParentOrChildOf(const CPersonData* other) const {
    if (!IsValidData(other)) {
        return false;
    }
    return (other->parent_ != -1 && other->parent_ == GetIndex()) ||
           (parent_ != -1 && parent_ == other->GetIndex());
}

bool CPersonData::IsParentOf(const CPersonData* other) const {
    return IsParentOrChildOf(other) && IsOlderThan(*other);
}

bool CPersonData::IsChildOf(const CPersonData* other) const {
    return IsParentOrChildOf(other) && IsYoungerThan(*other);
}

bool CPersonData::IsSiblingOf(const CPersonData* other) const {
    return IsValidData(other) && other != this && parent_ != -1 && parent_ == other->parent_;
}

bool CPersonData::IsInSameBondGroup(const CPersonData* other) const {
    return IsValidData(other) && bondGroup_ != -1 && bondGroup_ == other->bondGroup_;
}

bool CPersonData::IsSeniorRelativeOf(const CPersonData* other) const {
    if (key_ == 1) {
        return true;
    }
    return IsParentOf(other) || (IsSiblingOf(other) && IsOlderThan(*other));
}

bool CPersonData::IsJuniorRelativeOf(const CPersonData* other) const {
    return IsChildOf(other) || (IsSiblingOf(other) && IsYoungerThan(*other));
}

std::string CPersonData::StatusText() const {
    return StatusName(status_);
}

int CPersonData::GetUnitRow() const {
    const int position = GetUnitPosition();
    if (!IsServing() || location_ == nullptr || !location_->HasMilitaryOrder() || position < 0 ||
        position > 8) {
        return 3;
    }
    const int formation = location_->GetFormationIndex();
    return (formation == 12 || formation == 27) ? 3 : position / 3;
}

std::string CPersonData::UnitRowText() const {
    return RowName(GetUnitRow());
}

std::string CPersonData::HealthText() const {
    return GetInjuryName(GetHealthClass());
}

int InjuryHealthClass(int level) {
    // Open-ended above: a level beyond 7 (a stored 8, or one asked about
    // before it is stored) shows as 7 does.
    if (level <= 0) {
        return 0;
    }
    return level <= 4 ? 1 : 2;
}

int CPersonData::GetHealthClass() const {
    return InjuryHealthClass(injury_);
}

bool CPersonData::TestStatusMask(uint32_t mask, int mode) const {
    if (status_ < -1 || status_ > 9) {
        return false;
    }
    const uint32_t bit = status_ >= 0 ? (1u << status_) : 0u;
    const uint32_t b = mask & bit;
    switch (mode) {
        case 1:
            return b != 0;
        case 2:
            return mask == b;
        case 3:
            return b == 0;
        case 4:
            return mask != b;
        default:
            return false;
    }
}

void CPersonData::SetFlagMask(uint32_t mask, bool on) {
    if (on) {
        flags_ |= mask;
    } else {
        flags_ &= ~mask;
    }
}

int CPersonData::GetFlagField(uint32_t mask) const {
    return get_bit_data(flags_, mask);
}

void CPersonData::SetFlagField(uint32_t mask, int value) {
    set_bit_data(flags_, mask, value);
}

bool CPersonData::HasCategoryTalent(int k) const {
    return k >= 0 && k < 9 && (flags_ & (1u << (3 + k))) != 0;
}

void CPersonData::SetCategoryTalent(int k, bool on) {
    if (k >= 0 && k < 9) {
        SetFlagMask(1u << (3 + k), on);
    }
}

// --- Abilities -------------------------------------------------------------------------

int CPersonData::GetBaseAbility(int k) const {
    return (k >= 0 && k < 4) ? baseAbility_[k] : 0;
}

int CPersonData::GetAbility(int k) const {
    return (k >= 0 && k < 4) ? ability_[k] : 0;
}

void CPersonData::SetBaseAbility(int k, int v) {
    if (k >= 0 && k < 4) {
        baseAbility_[k] = v;
    }
}

void CPersonData::SetAbility(int k, int v) {
    if (k >= 0 && k < 4) {
        ability_[k] = v;
    }
}

int CPersonData::AddBaseAbility(int k, int n) {
    if (k < 0 || k >= 4) {
        return 0;
    }
    baseAbility_[k] = limadd(baseAbility_[k], n, 100);
    return baseAbility_[k];
}

int CPersonData::GetBestAbility() const {
    return *std::max_element(std::begin(ability_), std::end(ability_));
}

int CPersonData::GetAbilitySum() const {
    return ability_[0] + ability_[1] + ability_[2] + ability_[3];
}

// --- Experience and loyalty -----------------------------------------------------------

int CPersonData::GetCategoryExp(int k) const {
    return (k >= 0 && k < 9) ? categoryExp_[k] : 0;
}

void CPersonData::SetCategoryExp(int k, int v) {
    if (k >= 0 && k < 9) {
        categoryExp_[k] = static_cast<uint16_t>(v);
    }
}

int CPersonData::AddCategoryExp(int k, int n) {
    if (k < 0 || k >= 9) {
        return 0;
    }
    categoryExp_[k] = static_cast<uint16_t>(limadd(static_cast<int>(categoryExp_[k]), n, 1000));
    return categoryExp_[k];
}

int CPersonData::GetLoyaltyByte(int i) const {
    return (i >= 0 && i < kForceCount) ? loyalty_[i] : 0;
}

void CPersonData::SetLoyaltyByte(int i, int v) {
    if (i >= 0 && i < kForceCount) {
        loyalty_[i] = static_cast<uint8_t>(v);
    }
}

int CPersonData::AddLoyaltyByte(int i, int n) {
    if (i < 0 || i >= 50) {
        return 0;
    }
    loyalty_[i] = static_cast<uint8_t>(limadd(static_cast<int>(loyalty_[i]), n, 255));
    return loyalty_[i];
}

int CPersonData::SubLoyaltyByte(int i, int n) {
    if (i < 0 || i >= 50) {
        return 0;
    }
    loyalty_[i] = static_cast<uint8_t>(limsub(static_cast<int>(loyalty_[i]), n));
    return loyalty_[i];
}

// --- Items ------------------------------------------------------------------------------

void CPersonData::AddItemToList(CItemData* item) {
    if (item != nullptr && !HasItem(item)) {
        items_.push_back(item);
    }
}

void CPersonData::RemoveItemFromList(const CItemData* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
}

bool CPersonData::HasItem(const CItemData* item) const {
    return item != nullptr && std::find(items_.begin(), items_.end(), item) != items_.end();
}

bool CPersonData::HasItemIndex(int index) const {
    for (const CItemData* item : items_) {
        if (item != nullptr && item->GetIndex() == index) {
            return true;
        }
    }
    return false;
}

int CPersonData::CopyItemList(CKeldDataList& list) const {
    list.RemoveAll();
    for (CItemData* item : items_) {
        list.AddTail(item);
    }
    return list.GetCount();
}

// --- Streams -------------------------------------------------------------------------------

namespace {

// Injury runs from 0 (none) to 8.
constexpr int kMaxInjury = 8;

}  // namespace

void CPersonData::LoadScenario(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kScenarioRecordSize)) {
        return;
    }
    SetKind(kKindPerson);
    SetIndex(index);
    flags_ = ReadU32(cursor);
    ReadU16(cursor);
    familyNameId_ = ReadU16(cursor);
    RefreshFamilyName();
    givenNameId_ = ReadU16(cursor);
    RefreshGivenName();
    courtesyNameId_ = ReadU16(cursor);
    RefreshCourtesyName();
    extraNameId_ = ReadU16(cursor);
    RefreshExtraName();
    face_ = ReadU16(cursor);
    key_ = ReadU16(cursor);
    debutYear_ = ReadU16(cursor);
    birthYear_ = ReadU16(cursor);
    statusYear_ = ReadU16(cursor);
    location_ = GetUnitByMapIndex(ReadU16(cursor));
    ReadU16(cursor);
    const int status = ReadU16(cursor);
    SetStatus(status < 10 ? status : kStatusEmpty);
    baseAbility_[0] = ReadU16(cursor);
    baseAbility_[1] = ReadU16(cursor);
    baseAbility_[2] = ReadU16(cursor);
    baseAbility_[3] = ReadU16(cursor);
    const int rank = ReadU16(cursor);
    shakui_ = rank < 76 ? rank : -1;
    grade_ = ReadU16(cursor);
    injury_ = LoadedInRange(ReadU16(cursor), 0, kMaxInjury, "person injury");
    const int bond = ReadU16(cursor);
    bondGroup_ = bond < 1000 ? bond : -1;
    const int parent = ReadU16(cursor);
    parent_ = parent < 1031 ? parent : -1;
    affinity_ = ReadU16(cursor);
    honour_ = ReadU16(cursor);
    ambition_ = ReadU16(cursor);
    personality_ = ReadU16(cursor);
    for (uint16_t& exp : categoryExp_) {
        exp = ReadU16(cursor);
    }
    const int tactic = ReadU16(cursor);
    ownTactic_ = tactic < kTacticCount ? tactic : -1;
    const int emblem = ReadU16(cursor);
    emblem_ = emblem == 0xFFFF ? -1 : emblem;
    ReadBytes(cursor, loyalty_, sizeof loyalty_);
    tactics_.LoadBits(cursor);
}

void CPersonData::LoadState(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kSaveRecordSize)) {
        return;
    }
    SetKind(kKindPerson);
    SetIndex(index);
    flags_ = ReadU32(cursor);
    const uint32_t packed = ReadU32(cursor);
    personality_ = static_cast<int>(packed & 0xF);
    injury_ = LoadedInRange((packed >> 4) & 0xF, 0, kMaxInjury, "person injury");
    grade_ = static_cast<int>((packed >> 8) & 0xF);
    countdown_ = static_cast<int>((packed >> 12) & 0xFF);
    const int status = static_cast<int>((packed >> 20) & 0xF);
    SetStatus(status < 10 ? status : kStatusEmpty);
    ambition_ = static_cast<int>((packed >> 24) & 0xF);
    honour_ = static_cast<int>((packed >> 28) & 0xF);
    familyNameId_ = ReadU16(cursor);
    RefreshFamilyName();
    givenNameId_ = ReadU16(cursor);
    RefreshGivenName();
    courtesyNameId_ = ReadU16(cursor);
    RefreshCourtesyName();
    extraNameId_ = ReadU16(cursor);
    RefreshExtraName();
    key_ = ReadU16(cursor);
    face_ = ReadU16(cursor);
    const int bond = ReadU16(cursor);
    bondGroup_ = bond < 1000 ? bond : -1;
    const int parent = ReadU16(cursor);
    parent_ = parent < 1031 ? parent : -1;
    location_ = GetUnitByMapIndex(ReadU16(cursor));
    for (uint16_t& exp : categoryExp_) {
        exp = ReadU16(cursor);
    }
    debutYear_ = ReadU8(cursor);
    birthYear_ = ReadU8(cursor);
    baseAbility_[1] = ReadU8(cursor);
    baseAbility_[2] = ReadU8(cursor);
    baseAbility_[3] = ReadU8(cursor);
    baseAbility_[0] = ReadU8(cursor);
    affinity_ = ReadU8(cursor);
    statusYear_ = ReadU8(cursor);
    const int rank = ReadU8(cursor);
    shakui_ = rank < kShakuiCount ? rank : -1;
    homeForce_ = GetForceData(ReadU8(cursor));
    const int tactic = ReadU8(cursor);
    ownTactic_ = tactic < kTacticCount ? tactic : -1;
    const int emblem = ReadU8(cursor);
    emblem_ = emblem == 0xFF ? -1 : emblem;
    ReadBytes(cursor, loyalty_, sizeof loyalty_);
    tactics_.LoadBits(cursor);
}

void CPersonData::SaveState(CByteCursor& cursor) const {
    const uint32_t status = status_ >= 0 && status_ < 10 ? static_cast<uint32_t>(status_) : 10u;
    const uint32_t packed = (static_cast<uint32_t>(personality_) & 0xF) |
                            ((static_cast<uint32_t>(injury_) & 0xF) << 4) |
                            ((static_cast<uint32_t>(grade_) & 0xF) << 8) |
                            ((static_cast<uint32_t>(countdown_) & 0xFF) << 12) | (status << 20) |
                            ((static_cast<uint32_t>(ambition_) & 0xF) << 24) |
                            ((static_cast<uint32_t>(honour_) & 0xF) << 28);
    WriteU32(cursor, flags_);
    WriteU32(cursor, packed);
    WriteU16(cursor, static_cast<uint32_t>(familyNameId_));
    WriteU16(cursor, static_cast<uint32_t>(givenNameId_));
    WriteU16(cursor, static_cast<uint32_t>(courtesyNameId_));
    WriteU16(cursor, static_cast<uint32_t>(extraNameId_));
    WriteU16(cursor, static_cast<uint32_t>(key_));
    WriteU16(cursor, static_cast<uint32_t>(face_));
    WriteU16(cursor, static_cast<uint32_t>(bondGroup_));
    WriteU16(cursor, static_cast<uint32_t>(parent_));
    WriteU16(cursor,
             location_ != nullptr ? static_cast<uint32_t>(location_->GetNumber()) : 0xFFFFu);
    for (uint16_t exp : categoryExp_) {
        WriteU16(cursor, exp);
    }
    WriteU8(cursor, static_cast<uint32_t>(debutYear_));
    WriteU8(cursor, static_cast<uint32_t>(birthYear_));
    WriteU8(cursor, static_cast<uint32_t>(baseAbility_[1]));
    WriteU8(cursor, static_cast<uint32_t>(baseAbility_[2]));
    WriteU8(cursor, static_cast<uint32_t>(baseAbility_[3]));
    WriteU8(cursor, static_cast<uint32_t>(baseAbility_[0]));
    WriteU8(cursor, static_cast<uint32_t>(affinity_));
    WriteU8(cursor, static_cast<uint32_t>(statusYear_));
    WriteU8(cursor, static_cast<uint32_t>(shakui_));
    WriteU8(cursor, ByteOrNone(homeForce_));
    WriteU8(cursor, static_cast<uint32_t>(ownTactic_));
    WriteU8(cursor, static_cast<uint32_t>(emblem_));
    WriteBytes(cursor, loyalty_, sizeof loyalty_);
    tactics_.SaveBits(cursor);
}

namespace {

// Reads one stored name text of `size` bytes into its field: terminated
// within the field, so a stored text that fills it cannot run into the next
// one, and never ending on the lead byte of a cut double-byte character.
void ReadStoredName(CByteCursor& cursor, char* field, size_t size) {
    char stored[CPersonData::kExtraNameSize + 1] = {};
    ReadBytes(cursor, stored, size);
    CopyNameText(field, size, stored);
}

}  // namespace

void CPersonData::LoadRegisteredTexts(CByteCursor& cursor) {
    ReadStoredName(cursor, familyName_, sizeof familyName_);
    ReadStoredName(cursor, givenName_, sizeof givenName_);
    ReadStoredName(cursor, courtesyName_, sizeof courtesyName_);
    ReadStoredName(cursor, extraName_, sizeof extraName_);
    char biography[kRegisteredBiographySize] = {};
    ReadBytes(cursor, biography, sizeof biography);
    biography[sizeof biography - 1] = '\0';
    SetRegisteredBiography(GetIndex() - kFirstRegisteredPerson, biography);
}

void CPersonData::SaveRegisteredTexts(CByteCursor& cursor) const {
    WriteBytes(cursor, familyName_, sizeof familyName_);
    WriteBytes(cursor, givenName_, sizeof givenName_);
    WriteBytes(cursor, courtesyName_, sizeof courtesyName_);
    WriteBytes(cursor, extraName_, sizeof extraName_);
    char biography[kRegisteredBiographySize] = {};
    std::strncpy(biography, RegisteredBiography(GetIndex() - kFirstRegisteredPerson),
                 sizeof biography - 1);
    WriteBytes(cursor, biography, sizeof biography);
}

int CPersonData::GetCommandRankKey() const {
    // Noble-rank parameter 4: the order value; above kHighRankOrder the
    // rank's place among the ranks counts as well.
    constexpr int kRankOrderValueCode = 4;
    constexpr int kHighRankOrder = 10000;
    constexpr int kOrderUnit = 1000;
    constexpr std::uint32_t kUnrankedOrder = 10;
    std::uint32_t standing = 0;
    if (GetStatus() == kStatusRuler) {
        standing = 2;
    } else if (GetStatus() == kStatusCommander) {
        standing = 1;
    }
    std::uint32_t order = kUnrankedOrder;
    std::uint32_t place = 0;
    const CShakuiData* rank = GetShakui();
    if (IsValidData(rank)) {
        const int value = rank->GetParam(kRankOrderValueCode);
        order = static_cast<std::uint32_t>(value / kOrderUnit);
        place = value > kHighRankOrder ? static_cast<std::uint32_t>(kShakuiCount - rank->GetIndex())
                                       : 0;
    }
    const std::uint32_t key =
        (standing << 24) | (order << 16) | (place << 8) | static_cast<std::uint32_t>(GetAbility(0));
    return static_cast<int>(key);
}
