/*
 * Loads the noble ranks and serves their values as numbered parameters, as numbers for comparing
 * and as texts for display. A rank refers to an official rank by index and does not know who holds
 * it, so the holder is searched among the persons at each query. The official ranks, the persons
 * and the game state must therefore be in place before the parameters that depend on them are
 * asked for.
 */
#include "game/world/records/shakui_data.h"

#include "game/storage/byte_cursor.h"
#include "game/world/records/game_state.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLastLevel = kKanshakuCount - 1;
// Rank 76 stands for none and has no description.
constexpr int kNoneRank = kShakuiCount - 1;
constexpr int kFirstBonusCode = 10;
constexpr int kLastBonusCode = kFirstBonusCode + CShakuiData::kAbilityCount - 1;

constexpr ParamRun kShakuiParamRuns[] = {
    {0, 0, 2, 1}, {1, 1, 8, 2}, {2, 2, 12, 0}, {3, 3, 1, 1}, {4, 4, 6, 1},   {5, 5, 3, 1},
    {6, 6, 4, 2}, {7, 7, 1, 1}, {8, 8, 28, 0}, {9, 9, 8, 2}, {10, 13, 1, 1}, {14, 14, 2, 1},
};

const std::array<ParamDesc, CShakuiData::kParamCount>& ShakuiParamTable() {
    // The table is built at the first call and shared by every rank afterwards.
    static const auto table =
        MakeParamTable<CShakuiData::kParamCount>(CShakuiData::kLabelMessage, kShakuiParamRuns);
    return table;
}

}  // namespace

void CShakuiData::Clear() {
    CKindRecord::Clear();
    name_[0] = subName_[0] = '\0';
    valueA_ = valueB_ = salary_ = orderValue_ = bonusMask_ = bonus_ = 0;
    // Level 0 is a real official rank, so an empty record needs -1 to say that it has none.
    level_ = -1;
}

void CShakuiData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    // The reads follow the layout of the 18-byte record, one 32-bit value and seven 16-bit ones;
    // changing their order or width would shift every later field and the records after it.
    orderValue_ = static_cast<int>(ReadU32(cursor));
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    // Names and sub-names alternate in the messages, so rank 3 takes its name from 5001 and its
    // sub-name from 5002.
    CopyMessageName(name_, kNameMessage + 2 * index);
    CopyMessageName(subName_, kSubNameMessage + 2 * index);
    const int level = ReadU16(cursor);
    // A level past the last official rank becomes -1, so the later lookup finds no rank.
    level_ = level <= kLastLevel ? level : -1;
    salary_ = ReadU16(cursor);
    bonusMask_ = ReadU16(cursor);
    bonus_ = ReadU16(cursor);
}

int CShakuiData::GetBonusFor(int k) const {
    // One bonus is shared by all abilities in the mask: mask 5 with bonus 3 gives 3 for abilities
    // 0 and 2, and 0 for 1 and 3. The range test comes first because it keeps the shift count
    // valid.
    return k >= 0 && k < kAbilityCount && ((bonusMask_ >> k) & 1) != 0 ? bonus_ : 0;
}

std::string CShakuiData::DescriptionText() const {
    const int index = GetIndex();
    return index >= 0 && index < kNoneRank ? MessageText(kDescriptionMessage + index)
                                           : std::string();
}

CKanshakuData* CShakuiData::GetLevelRank() const {
    return GetKanshakuData(level_);
}

const char* CShakuiData::LevelRankName() const {
    const CKanshakuData* rank = GetLevelRank();
    return IsValidData(rank) ? rank->Name() : "";
}

CPersonData* CShakuiData::FindHolderInForce(const CForceData* force) const {
    if (!IsValidData(force)) {
        return nullptr;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // The person's rank index is resolved through the table and compared by address with this
        // record, so the search works for the table's own records.
        if (IsValidData(person) && person->BelongsToForce(force) &&
            GetShakuiData(person->GetShakuiIndex()) == this) {
            return person;
        }
    }
    return nullptr;
}

int CShakuiData::GetParam(int code) const {
    if (code >= kFirstBonusCode && code <= kLastBonusCode) {
        return GetBonusFor(code - kFirstBonusCode);
    }
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
        case 8:
            // The index is turned round so that a lower index gives a greater number: rank 0 gives
            // 77 and rank 76 gives 1.
            return kShakuiCount - GetIndex();
        case 2:
            return kParamNone;
        case 3: {
            const CKanshakuData* rank = GetLevelRank();
            // Turned round in the same way, so the number falls as the official rank's index
            // rises; without a valid rank the cell counts as having no value.
            return IsValidData(rank) ? kKanshakuCount - rank->GetIndex() : kParamNone;
        }
        case 4:
            return orderValue_;
        case 5:
            return salary_;
        case 7:
            return bonus_;
        case 9:
            // Each query of this code may walk the whole person table, which matters when many
            // ranks are asked in a row.
            return IsValidData(FindHolderInForce(GetGameState().GetPlayerForce())) ? 1 : 0;
        case 14:
            return salary_ / 2;
        default:
            return 0;
    }
}

int CShakuiData::GetParamText(std::string& text, int code) const {
    // These codes show the number that GetParam gives. Code 6 is in neither this list nor the
    // switch, so its text is cleared.
    if (code == 0 || code == 4 || code == 5 || code == 7 ||
        (code >= kFirstBonusCode && code <= 14)) {
        return NumericParamText(text, code);
    }
    switch (code) {
        case 1:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, subName_);
        case 3:
            // Without a level the cell shows the dashes of "none".
            return IsValidData(GetLevelRank()) ? SetParamText(text, LevelRankName())
                                               : NumericParamText(text, code);
        case 8:
            text = DescriptionText();
            // The length serves as the answer, so a rank without a description answers 0; code 9
            // does the same when nobody holds the rank.
            return static_cast<int>(text.size());
        case 9: {
            const CPersonData* holder = FindHolderInForce(GetGameState().GetPlayerForce());
            text = IsValidData(holder) ? holder->FullNameText() : std::string();
            return static_cast<int>(text.size());
        }
        default:
            text.clear();
            return 0;
    }
}

void CShakuiData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(ShakuiParamTable(), code, desc);
}

int CShakuiData::GetSortCode(int code) const {
    // Descriptions are sorted through code 1, for which GetParam gives the same number as for code
    // 8.
    return code == 8 ? 1 : code;
}
