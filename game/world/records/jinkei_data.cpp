/*
 * Holds one formation's numbers, texts and position slots, and answers for them by field, by rule
 * and by parameter code for list displays. Load fills the record from the scenario stream and the
 * message table; after that the rules depend mostly on the index set there, since required
 * tactics, own tactics, groups and icon are all chosen by index and not by loaded data. GetParam
 * gives a number for a code and GetParamText the matching text, and both draw on the same helpers,
 * so a change to a code has to be made in both.
 */
#include "game/world/records/jinkei_data.h"

#include <cstdio>
#include <cstring>

#include "game/storage/byte_cursor.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kEffectCount = 15;
constexpr int kLastPosition = 8;

// The first two numbers of the runs cover codes 0 to 20 without a gap, matching kParamCount; a new
// code needs a run here as well as cases in GetParam and GetParamText.
constexpr ParamRun kJinkeiParamRuns[] = {
    {0, 0, 2, 1},   {1, 1, 4, 2},    {2, 2, 5, 0},   {3, 14, 2, 1},   {15, 15, 4, 1},
    {16, 16, 1, 1}, {17, 18, 50, 0}, {19, 19, 4, 2}, {20, 20, 10, 2},
};

// The table is built on the first call and then shared by all formations, as it depends on
// constants alone.
const std::array<ParamDesc, CJinkeiData::kParamCount>& JinkeiParamTable() {
    static const auto table =
        MakeParamTable<CJinkeiData::kParamCount>(CJinkeiData::kLabelMessage, kJinkeiParamRuns);
    return table;
}

// Indexed by formation, so the order must follow the scenario table: formation 7 gets icon 1,
// formation 27 icon 11.
constexpr int kIconIndexes[kJinkeiCount] = {6,  7,  4,  5,  8,  9,  3, 1, 6,  6, 6,  6,  11, 11,
                                            11, 10, 10, 10, 10, 10, 6, 4, 10, 9, 11, 11, 10, 11};

int DecimalText(std::string& text, int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return SetParamText(text, buf);
}

}  // namespace

void CJinkeiData::Clear() {
    CKindRecord::Clear();
    name_[0] = secondName_[0] = description_[0] = '\0';
    valueA_ = valueB_ = valueC_ = 0;
    mobility_ = attack_ = siege_ = assault_ = defence_ = 0;
    reach_ = coneWidth_ = upkeep_ = effect_ = 0;
    std::memset(slots_, 0, sizeof slots_);
}

// The order of the reads is the layout of the record. Texts are not in the stream; they come from
// three interleaved message runs, so formation 2 takes its name from 5293 + 6 = 5299 and its
// second name from 5300.
void CJinkeiData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    valueC_ = ReadU16(cursor);
    CopyMessageName(name_, kNameMessage + 3 * index);
    CopyMessageName(secondName_, kSecondNameMessage + 3 * index);
    CopyMessageName(description_, kDescriptionMessage + 3 * index);
    attack_ = ReadU16(cursor);
    siege_ = ReadU16(cursor);
    assault_ = ReadU16(cursor);
    defence_ = ReadU16(cursor);
    mobility_ = ReadU16(cursor);
    reach_ = ReadU16(cursor);
    coneWidth_ = ReadU16(cursor);
    upkeep_ = ReadU16(cursor);
    effect_ = ReadU16(cursor);
    ReadBytes(cursor, slots_, sizeof slots_);
    // The last byte is dropped but must be read: 13 two-byte values, 5 slots and this byte make
    // the 32 of kScenarioRecordSize, leaving the cursor at the next record.
    ReadU8(cursor);
}

int CJinkeiData::GetSlotByte(int k) const {
    return k >= 0 && k < kSlotCount ? slots_[k] : kNoSlot;
}

// With slots 4, 1, 9 the first person gets position 4, the second 1, and everyone from the third
// on keeps the position he had.
void CJinkeiData::AssignPositions(const CKeldDataList& persons) const {
    int k = 0;
    for (CGameData* record : persons) {
        // The count is tested first, so slots_ is not read past its end when the list has more
        // than five entries.
        if (k >= kSlotCount || slots_[k] > kLastPosition) {
            return;
        }
        if (CPersonData* person = DowncastIfValid<CPersonData>(record)) {
            person->SetUnitPosition(slots_[k]);
        }
        // An entry that is not a valid person still uses up its slot, so those behind him do not
        // move forward.
        ++k;
    }
}

CHeihouData* CJinkeiData::GetRequiredTactic() const {
    switch (GetIndex()) {
        case 8:
            return GetHeihouData(15);
        case 9:
            return GetHeihouData(16);
        case 10:
            return GetHeihouData(17);
        case 11:
            return GetHeihouData(18);
        case 21:
            return GetHeihouData(12);
        case 22:
            return GetHeihouData(13);
        case 23:
            return GetHeihouData(14);
        default:
            return nullptr;
    }
}

// Emptying the list first makes the returned count that of this formation alone, whatever the
// caller passed in.
int CJinkeiData::CollectFormationTactics(CKeldDataList& tactics) const {
    tactics.RemoveAll();
    switch (GetIndex()) {
        case 20:
            tactics.AddTail(GetHeihouData(31));
            break;
        case 21:
        case 26:
            tactics.AddTail(GetHeihouData(33));
            break;
        case 22:
            tactics.AddTail(GetHeihouData(32));
            break;
        case 23:
            tactics.AddTail(GetHeihouData(32));
            tactics.AddTail(GetHeihouData(34));
            break;
        default:
            break;
    }
    return tactics.GetCount();
}

int CJinkeiData::FormationTacticsText(std::string& text) const {
    text.clear();
    CKeldDataList tactics;
    CollectFormationTactics(tactics);
    for (CGameData* record : tactics) {
        if (!text.empty()) {
            text += FixedTextOf(FixedTextId::kSeparatingDot);
        }
        // The cast is unchecked and holds because CollectFormationTactics adds nothing but
        // tactics.
        text += static_cast<const CHeihouData*>(record)->Name();
    }
    return static_cast<int>(text.size());
}

const char* CJinkeiData::EffectText() const {
    return effect_ != 0 ? FormationEffectText(effect_) : "";
}

// The groups overlap: formations 24 and 25 are in both A and C.
bool CJinkeiData::IsGroupA() const {
    return GetIndex() >= 20 && GetIndex() <= 26;
}

bool CJinkeiData::IsGroupB() const {
    return GetIndex() >= 8 && GetIndex() <= 11;
}

bool CJinkeiData::IsGroupC() const {
    const int index = GetIndex();
    return index == 12 || index == 13 || index == 14 || index == 24 || index == 25;
}

int CJinkeiData::GetIconIndex(int) const {
    const int index = GetIndex();
    return index >= 0 && index < kJinkeiCount ? kIconIndexes[index] : 0;
}

// Turns the effect number round, so effect 1 gives 14 and effect 14 gives 1; no effect gives
// kParamNone instead of 15.
int CJinkeiData::EffectParam() const {
    return effect_ != 0 ? kEffectCount - effect_ : kParamNone;
}

int CJinkeiData::GetParam(int code) const {
    const int index = GetIndex();
    // Codes 8 to 12 are slots 0 to 4, handed out as raw bytes, including one that ends the list.
    if (code >= 8 && code <= 12) {
        return GetSlotByte(code - 8);
    }
    switch (code) {
        case 0:
            return index;
        case 1:
        case 17:
        case 19:
            // Name and description codes give the reversed index, 28 for formation 0 down to 1 for
            // formation 27, so comparing these numbers follows table order and not the alphabet.
            return kJinkeiCount - index;
        case 2:
            return kParamNone;
        case 3:
            return attack_;
        case 4:
            return siege_;
        case 5:
            return assault_;
        case 6:
            return defence_;
        case 7:
            return mobility_;
        case 13:
            return reach_;
        case 14:
            return coneWidth_;
        case 15:
            return upkeep_;
        case 16:
        case 18:
            return EffectParam();
        case 20: {
            CKeldDataList tactics;
            const int count = CollectFormationTactics(tactics);
            const CGameData* first = tactics.GetHead();
            // Packs the tactic count above the reversed index of the first tactic, so the count
            // weighs first. Formation 23 has two tactics led by 32 and gives 512 combined with
            // kHeihouCount - 32; a formation without tactics gives 0.
            return first != nullptr ? (count << 8) | (kHeihouCount - first->GetIndex()) : 0;
        }
        default:
            return 0;
    }
}

int CJinkeiData::GetParamText(std::string& text, int code) const {
    // Code 2 is left out of the numeric range because it has a text but no number.
    if (code == 0 || (code >= 3 && code <= 15)) {
        return DecimalText(text, GetParam(code));
    }
    switch (code) {
        case 1:
        case 19:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, secondName_);
        case 16:
        case 18:
            return SetParamText(text, EffectText());
        case 17:
            return SetParamText(text, description_);
        case 20:
            return FormationTacticsText(text);
        default:
            text.clear();
            return 0;
    }
}

void CJinkeiData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(JinkeiParamTable(), code, desc);
}
