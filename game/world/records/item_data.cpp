/*
 * Stores who holds an item or where it lies, reads and writes it in several binary layouts, and
 * offers its fields by parameter code. Load takes the scenario record; SaveState and LoadState
 * form one pair and the registered-item block another, and each pair must keep the same field
 * order. GiveTo and MoveTo change hands through the person's TakeItem and DropItem.
 * SelectItemsToRelease ranks a list of items to pick those that a keeper can give up. Holder,
 * tactic and place may be absent, so their pointers are tested before use.
 */
#include "game/world/records/item_data.h"

#include <climits>
#include <cstring>

#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

// Marks an absent tactic or location in a byte field; TacticOrNone turns it back into -1 because
// it lies above the last tactic.
constexpr uint8_t kNoneByte = 0xFF;
constexpr uint16_t kNoneWord = 0xFFFF;
constexpr int kLastTactic = kHeihouCount - 1;
constexpr int kAbilityKindCount = 4;
constexpr int kSpecialKindCount = 2;
constexpr int kStateCount = 3;
constexpr int kLastCityNumber = kCityCount - 1;
constexpr int kHolderParamCode = 14;
constexpr const char kReportCategory[] = "item";

// Packed save word: bits 0-3 kind, 4-7 bonus, 8-9 state.
constexpr uint32_t kKindMask = 0xF;
constexpr uint32_t kBonusShift = 4;
constexpr uint32_t kBonusMask = 0xF;
constexpr uint32_t kStateShift = 8;
constexpr uint32_t kStateMask = 0x3;

// The first two numbers of the runs are a first and a last code and cover 0 to 19 without a gap,
// so a new code needs a run here.
constexpr ParamRun kItemParamRuns[] = {
    {0, 0, 3, 1},   {1, 1, 12, 2},  {2, 2, 15, 0},  {3, 3, 3, 1},    {4, 4, 2, 1},
    {5, 6, 4, 2},   {7, 7, 8, 2},   {8, 10, 2, 1},  {11, 11, 4, 2},  {12, 12, 3, 1},
    {13, 13, 8, 2}, {14, 14, 1, 1}, {15, 15, 3, 1}, {16, 16, 10, 2}, {17, 19, 12, 2},
};

const std::array<ParamDesc, CItemData::kParamCount>& ItemParamTable() {
    static const auto table =
        MakeParamTable<CItemData::kParamCount>(CItemData::kLabelMessage, kItemParamRuns);
    return table;
}

// Items a person never gives up as a price.
bool IsExcludedFromRelease(const CItemData* item) {
    const int index = item->GetIndex();
    return index >= 79 && index <= 81;
}

struct SignaturePair {
    int item;
    int personKey;
};
// An item can belong to several persons and a person to several items: item 14 is paired with keys
// 62, 63 and 64, and key 45 with items 5, 31 and 82. The search takes any match, so the order has
// no effect.
constexpr SignaturePair kSignatureItems[] = {
    {0, 3},    {0, 2},    {1, 36},   {3, 60},  {4, 205},  {5, 45},   {7, 60},   {8, 60},
    {8, 313},  {8, 9},    {9, 3},    {10, 2},  {11, 1},   {12, 161}, {13, 36},  {14, 62},
    {14, 63},  {14, 64},  {15, 155}, {16, 13}, {17, 37},  {18, 19},  {19, 136}, {20, 205},
    {31, 45},  {40, 60},  {62, 492}, {63, 61}, {64, 505}, {65, 204}, {66, 308}, {67, 48},
    {68, 173}, {69, 324}, {70, 270}, {71, 50}, {72, 232}, {82, 45},
};

bool IsSignatureItemOf(const CItemData* item, const CPersonData* person) {
    for (const SignaturePair& pair : kSignatureItems) {
        if (pair.item == item->GetIndex() && pair.personKey == person->GetKey()) {
            return true;
        }
    }
    return false;
}

int TacticOrNone(int tactic) {
    return tactic >= 0 && tactic <= kLastTactic ? tactic : -1;
}

int LocationOrNone(int location) {
    return location >= 0 && location < kChiikiBuildingNumberCount ? location : -1;
}

uint32_t ByteOrNone(int value) {
    return value < 0 ? kNoneByte : static_cast<uint32_t>(value) & 0xFF;
}

bool IsRegisteredItemIndex(int index) {
    return index >= kFirstRegisteredItem && index < kFirstRegisteredItem + kRegisteredItemCount;
}

// A text field of a file: `size` bytes, read up to its first zero byte.
std::string ReadTextField(CByteCursor& cursor, size_t size) {
    // The cursor moves on by the full size whatever the length of the text. The string's own
    // terminator stops strlen when the field holds no zero byte.
    std::string bytes(size, '\0');
    ReadBytes(cursor, bytes.data(), size);
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

// Tested before the first read, so a short file leaves the item as it was.
bool HasRoomFor(const CByteCursor& cursor, size_t size, const char* what) {
    if (cursor.Remaining() >= size) {
        return true;
    }
    platform::ReportError(kReportCategory, std::string(what) + " shorter than its " +
                                               std::to_string(size) + " bytes");
    return false;
}

}  // namespace

void CItemData::Clear() {
    CKindRecord::Clear();
    name_[0] = subName_[0] = '\0';
    valueA_ = valueB_ = valueC_ = itemKind_ = worth_ = bonus_ = 0;
    // 0 is a valid tactic and a valid location, so -1 stands for none.
    tactic_ = -1;
    state_ = kStateNone;
    location_ = -1;
    holder_ = nullptr;
}

void CItemData::SetNameTexts(const char* name, const char* subName) {
    CopyNameText(name_, sizeof name_, name);
    CopyNameText(subName_, sizeof subName_, subName);
}

void CItemData::SetValues(int kind, int worth, int bonus, int tactic) {
    itemKind_ = kind;
    worth_ = worth;
    bonus_ = bonus;
    tactic_ = TacticOrNone(tactic);
}

void CItemData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    // Registered items get no message texts here; their names come through SetNameTexts, which the
    // two registered-item loaders call. For the others the messages go in steps of two: index 4
    // takes each base plus 8.
    if (index < kFirstRegisteredItem) {
        CopyMessageName(name_, kNameMessage + 2 * index);
        CopyMessageName(subName_, kSubNameMessage + 2 * index);
    }
    valueC_ = ReadU16(cursor);
    itemKind_ = ReadU16(cursor);
    worth_ = ReadU16(cursor);
    bonus_ = ReadU16(cursor);
    tactic_ = TacticOrNone(ReadU16(cursor));
    holder_ = GetPersonData(ReadU16(cursor));
    state_ = ReadU16(cursor);
    location_ = LocationOrNone(ReadU16(cursor));
}

// Writes ten bytes, in the order in which LoadState reads them. The index is not among them, so
// the caller has to supply the same one when loading. Names and texts are left out as well.
void CItemData::SaveState(CByteCursor& cursor) const {
    WriteU16(cursor, IsValidData(holder_) ? static_cast<uint32_t>(holder_->GetIndex()) : kNoneWord);
    // Kind 5, bonus 3 and state 2 give 0x5 + 0x30 + 0x200 = 0x235. Kind and bonus have four bits
    // each, so 16 would come back as 0.
    WriteU16(cursor, (static_cast<uint32_t>(itemKind_) & kKindMask) |
                         ((static_cast<uint32_t>(bonus_) & kBonusMask) << kBonusShift) |
                         ((static_cast<uint32_t>(state_) & kStateMask) << kStateShift));
    // Single bytes: a value must lie in 0..255 to come back unchanged.
    WriteU8(cursor, static_cast<uint32_t>(valueA_) & 0xFF);
    WriteU8(cursor, static_cast<uint32_t>(valueB_) & 0xFF);
    WriteU8(cursor, static_cast<uint32_t>(valueC_) & 0xFF);
    WriteU8(cursor, static_cast<uint32_t>(worth_) & 0xFF);
    WriteU8(cursor, ByteOrNone(tactic_));
    WriteU8(cursor, ByteOrNone(location_));
}

// Leaves the names alone, so they must come from Load or from the registered-item block.
void CItemData::LoadState(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    holder_ = GetPersonData(ReadU16(cursor));
    const uint32_t packed = ReadU16(cursor);
    itemKind_ = static_cast<int>(packed & kKindMask);
    bonus_ = static_cast<int>((packed >> kBonusShift) & kBonusMask);
    state_ = static_cast<int>((packed >> kStateShift) & kStateMask);
    valueA_ = ReadU8(cursor);
    valueB_ = ReadU8(cursor);
    valueC_ = ReadU8(cursor);
    worth_ = ReadU8(cursor);
    tactic_ = TacticOrNone(ReadU8(cursor));
    location_ = LocationOrNone(ReadU8(cursor));
}

// This layout differs from that of SaveState: the state has a byte of its own, valueC_ comes
// before the kind, and valueA_ and valueB_ are absent and keep their contents.
bool CItemData::LoadRegisteredRecord(CByteCursor& cursor, int index) {
    if (!HasRoomFor(cursor, kRegisteredRecordSize, "registered-item record")) {
        return false;
    }
    SetKind(kKind);
    SetIndex(index);
    holder_ = GetPersonData(ReadU16(cursor));
    state_ = ReadU8(cursor);
    valueC_ = ReadU8(cursor);
    itemKind_ = ReadU8(cursor);
    worth_ = ReadU8(cursor);
    bonus_ = ReadU8(cursor);
    tactic_ = TacticOrNone(ReadU8(cursor));
    location_ = LocationOrNone(ReadU8(cursor));
    const std::string name = ReadTextField(cursor, kNameSize);
    const std::string subName = ReadTextField(cursor, kSubNameSize);
    SetNameTexts(name.c_str(), subName.c_str());
    SetRegisteredItemText(index, ReadTextField(cursor, kRegisteredItemTextSize).c_str());
    return true;
}

// Writes nothing for an ordinary item, and LoadRegisteredItemBlock reads nothing for one, so both
// can be called for any item without the file getting out of step.
void CItemData::SaveRegisteredItemBlock(CByteCursor& cursor) const {
    if (!IsRegisteredItemIndex(GetIndex())) {
        return;
    }
    WriteBytes(cursor, name_, sizeof name_);
    WriteU8(cursor, 0);
    WriteBytes(cursor, subName_, sizeof subName_);
    WriteBytes(cursor, GetRegisteredItemText(GetIndex()), kRegisteredItemTextSize);
}

bool CItemData::LoadRegisteredItemBlock(CByteCursor& cursor) {
    if (!IsRegisteredItemIndex(GetIndex())) {
        return true;
    }
    if (!HasRoomFor(cursor, kRegisteredBlockSize, "registered-item block")) {
        return false;
    }
    const std::string name = ReadTextField(cursor, kNameSize);
    ReadU8(cursor);
    const std::string subName = ReadTextField(cursor, kSubNameSize);
    SetNameTexts(name.c_str(), subName.c_str());
    SetRegisteredItemText(GetIndex(), ReadTextField(cursor, kRegisteredItemTextSize).c_str());
    return true;
}

CHeihouData* CItemData::GetTactic() const {
    return GetHeihouData(tactic_);
}

CChiikiBuildingData* CItemData::GetLocation() const {
    return location_ >= 0 ? GetChiikiBuildingByIndex(location_) : nullptr;
}

// Maps several kinds to one of four abilities. Kinds 0 and 10 give -1 here and a special kind in
// GetSpecialKind, while 7 and 8 give -1 in both.
int CItemData::GetAbilityKind() const {
    switch (itemKind_) {
        case 2:
            return 0;
        case 1:
            return 1;
        case 5:
        case 9:
            return 2;
        case 3:
        case 4:
        case 6:
            return 3;
        default:
            return -1;
    }
}

int CItemData::GetSpecialKind() const {
    return itemKind_ == 0 ? 0 : (itemKind_ == 10 ? 1 : -1);
}

const char* CItemData::KindName() const {
    return ItemKindName(itemKind_);
}

const char* CItemData::AbilityKindName() const {
    return AbilityName(GetAbilityKind());
}

const char* CItemData::SpecialName() const {
    return ItemSpecialName(GetSpecialKind());
}

std::string CItemData::DescriptionText() const {
    const int index = GetIndex();
    if (IsRegisteredItemIndex(index)) {
        return GetRegisteredItemText(index);
    }
    return index >= 0 && index < kFirstRegisteredItem ? MessageText(kDescriptionMessage + index)
                                                      : std::string();
}

// An invalid person leaves the item unchanged. The old holder is not told here; MoveTo is the
// method that makes an old holder drop the item.
void CItemData::GiveTo(CPersonData* person) {
    if (!IsValidData(person)) {
        return;
    }
    state_ = kStateHeld;
    location_ = -1;
    person->TakeItem(this, true);
}

void CItemData::MoveTo(CPersonData* person, bool recalc) {
    // Kept in a local because the old holder is needed again after the drop, to find where the
    // item stays.
    CPersonData* oldHolder = holder_;
    if (IsValidData(oldHolder)) {
        oldHolder->DropItem(this, recalc);
    }
    if (IsValidData(person)) {
        person->TakeItem(this, recalc);
        return;
    }
    if (IsValidData(oldHolder)) {
        // Without a new holder the item is left at the old holder's home; if there is none,
        // location_ keeps its former value.
        const CChiikiBuildingData* home = oldHolder->GetLocationHome();
        if (IsValidData(home)) {
            location_ = home->GetNumber();
        }
    }
    holder_ = nullptr;
    state_ = kStateAtPlace;
}

bool CItemData::IsHeldByServingPerson() const {
    return state_ == kStateHeld && IsValidData(holder_) && holder_->GetStatus() >= 0 &&
           holder_->GetStatus() <= CPersonData::kStatusFree;
}

bool CItemData::IsSignatureOf(const CPersonData* person) const {
    return IsValidData(person) && IsSignatureItemOf(this, person);
}

// Keeps the strongest item for an ability and puts weaker ones in out. Take bonuses 3, 5 and 5 for
// one ability: the first 5 displaces the 3 and the second loses the tie, so out gets the 3 and the
// second 5. out is emptied first, so it must not be the same list as items.
int CItemData::SelectItemsToRelease(CKeldDataList& out, const CKeldDataList& items,
                                    const CPersonData* keeper, const CPersonData* other) {
    out.RemoveAll();
    if (!IsValidData(keeper) || !IsValidData(other) || items.IsEmpty()) {
        return 0;
    }
    CKeldDataList work;
    for (CGameData* record : items) {
        const CItemData* item = dynamic_cast<const CItemData*>(record);
        if (item != nullptr && !IsExcludedFromRelease(item)) {
            work.AddTail(record);
        }
    }
    if (work.IsEmpty()) {
        return 0;
    }
    // One slot per ability and a fifth for items that work on none.
    constexpr int kSlotCount = kAbilityKindCount + 1;
    // -1 lies below any value counted from 0, so even a bonus of 0 takes an empty slot.
    int bestValue[kSlotCount] = {-1, -1, -1, -1, -1};
    CItemData* best[kSlotCount] = {};
    while (CGameData* record = work.RemoveHead()) {
        CItemData* item = static_cast<CItemData*>(record);
        const int ability = item->GetAbilityKind();
        const int slot = ability >= 0 ? ability : kAbilityKindCount;
        // A slot compares like with like: the bonus for the four abilities, the worth in the fifth
        // slot.
        const int value = ability >= 0 ? item->GetBonus() : item->GetWorth();
        if (IsSignatureItemOf(item, keeper)) {
            best[slot] = item;
            // INT_MAX keeps ordinary items that come later from displacing the keeper's signature
            // item; they go to out.
            bestValue[slot] = INT_MAX;
        } else if (IsSignatureItemOf(item, other) || bestValue[slot] >= value) {
            out.AddTail(item);
        } else {
            if (IsValidData(best[slot])) {
                out.AddTail(best[slot]);
            }
            best[slot] = item;
            bestValue[slot] = value;
        }
    }
    return out.GetCount();
}

int CItemData::GetParam(int code) const {
    const int index = GetIndex();
    const CHeihouData* tactic = GetTactic();
    const bool holder = IsValidData(holder_);
    switch (code) {
        case 0:
            return index;
        case 1:
        case 17:
            // Counted down, so that the first item gets the highest number; codes 5, 6, 7, 11, 13
            // and 14 do likewise.
            return kItemCount - index;
        case 2:
            return kParamNone;
        case 3:
            return valueC_;
        case 4:
            return itemKind_;
        case 5:
            return kKindCount - itemKind_;
        case 6:
            // The test is needed because -1 would give 4 + 1 = 5, above the 4 of ability 0.
            return GetAbilityKind() >= 0 ? kAbilityKindCount - GetAbilityKind() : kParamNone;
        case 7:
            return GetSpecialKind() >= 0 ? kSpecialKindCount - GetSpecialKind() : kParamNone;
        case 8:
            return worth_;
        case 9:
            return bonus_;
        case 10:
            return IsValidData(tactic) ? tactic_ : kParamNone;
        case 11:
        case 19:
            return IsValidData(tactic) ? kHeihouCount - tactic_ : kParamNone;
        case 12:
            return holder ? holder_->GetIndex() : kParamNone;
        case 13:
        case 18:
            return holder ? kPersonCount - holder_->GetIndex() : kParamNone;
        case 14:
            return kStateCount - state_;
        case 15:
            return location_;
        case 16:
            // An item held by a serving person takes its key from the holder, another one from its
            // place. Numbers up to kLastCityNumber are cities and those above are buildings, so
            // the typed id needs the matching kind.
            if (IsHeldByServingPerson()) {
                return holder_->GetParam(kHolderParamCode);
            }
            if (location_ >= 0 && location_ <= kLastCityNumber) {
                return TypedIdSortKey(MakeTypedId(kKindCity, location_));
            }
            if (location_ > kLastCityNumber && location_ < kChiikiBuildingNumberCount) {
                return TypedIdSortKey(MakeTypedId(kKindBuilding, location_));
            }
            return kParamNone;
        default:
            return 0;
    }
}

// Codes that come in pairs, such as 4 and 5 or 10 and 11, share one text and differ only in the
// number that GetParam gives.
int CItemData::GetParamText(std::string& text, int code) const {
    const CHeihouData* tactic = GetTactic();
    const bool holder = IsValidData(holder_);
    switch (code) {
        case 0:
        case 3:
        case 8:
        case 9:
        case 14:
        case 15:
            return NumericParamText(text, code);
        case 1:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, subName_);
        case 4:
        case 5:
            return SetParamText(text, KindName());
        case 6:
            // No ability: the dashes of "none".
            return GetAbilityKind() >= 0 ? SetParamText(text, AbilityKindName())
                                         : NumericParamText(text, code);
        case 7:
            return SetParamText(text, SpecialName());
        case 10:
        case 11:
            return SetParamText(text, IsValidData(tactic) ? tactic->Name() : "");
        case 12:
        case 13:
            text = holder ? holder_->FullNameText() : std::string();
            return static_cast<int>(text.size());
        case 16:
            // The holder is tried before the place, as in GetParam, so that text and key speak of
            // the same thing.
            if (IsHeldByServingPerson()) {
                return holder_->GetParamText(text, kHolderParamCode);
            }
            if (const CChiikiBuildingData* place = GetLocation()) {
                text = place->NameWithTypeText();
                return static_cast<int>(text.size());
            }
            text.clear();
            return 0;
        case 17:
            return SetPlaceMarkup(text, name_);
        case 18:
            if (!holder) {
                text.clear();
                return 0;
            }
            text = "\x1b[1b" + holder_->FullNameText() + "\x1b[b";
            return static_cast<int>(text.size());
        case 19:
            if (!IsValidData(tactic)) {
                text.clear();
                return 0;
            }
            return SetPlaceMarkup(text, tactic->Name());
        default:
            text.clear();
            return 0;
    }
}

void CItemData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(ItemParamTable(), code, desc);
}
