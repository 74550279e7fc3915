/*
 * Loads one tactic from its binary scenario record and the message texts, and offers its fields by
 * parameter code. Load fills the fields in one pass, and the getters and rule tests then only read
 * them. GetParam gives the number behind a code and GetParamText the text, so a new code needs a
 * case in both, as well as a place in the run table that GetParamDesc draws on.
 */
#include "game/world/records/heihou_data.h"

#include <cstring>

#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLastSelectableTactic = 30;
constexpr int kCategoryNavy = 4;
constexpr int kCategorySiege = 5;
constexpr int kFirstHiddenPowerCategory = 6;
constexpr int kCategoryCount = 9;
constexpr int kTargetKindCount = 4;
constexpr int kFirstFormationCode = 18;
constexpr int kLastFormationCode = 45;

// The first two numbers of the runs, a first and a last code, cover 0 to 49 without a gap, which
// matches kParamCount; 18..45 are the formation codes.
constexpr ParamRun kHeihouParamRuns[] = {
    {0, 0, 2, 1},   {1, 1, 4, 2},    {2, 2, 8, 0},    {3, 3, 1, 1},
    {4, 4, 4, 2},   {5, 5, 3, 1},    {6, 6, 1, 1},    {7, 7, 4, 2},
    {8, 14, 2, 1},  {15, 15, 4, 1},  {16, 16, 2, 2},  {17, 17, 2, 1},
    {18, 45, 2, 2}, {46, 46, 40, 0}, {47, 47, 12, 2}, {48, 49, 2, 2},
};

const std::array<ParamDesc, CHeihouData::kParamCount>& HeihouParamTable() {
    // Built once, on the first call, and shared by all tactics.
    static const auto table =
        MakeParamTable<CHeihouData::kParamCount>(CHeihouData::kLabelMessage, kHeihouParamRuns);
    return table;
}

int MarkIf(std::string& text, bool on) {
    return SetParamText(text, on ? MarkText(1) : "");
}

}  // namespace

void CHeihouData::Clear() {
    CKindRecord::Clear();
    name_[0] = secondName_[0] = description_[0] = '\0';
    valueA_ = valueB_ = valueC_ = 0;
    category_ = requiredExperience_ = targetKind_ = 0;
    valueD_ = -1;
    power_ = 0;
    std::memset(values9To13_, 0, sizeof values9To13_);
    wait_ = value15_ = value16_ = 0;
    std::memset(formationMarks_, 0, sizeof formationMarks_);
}

// The reads must keep this order and number: 17 words of two bytes and 4 mark bytes make up the 38
// bytes of kScenarioRecordSize.
void CHeihouData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    valueC_ = ReadU16(cursor);
    CopyMessageName(name_, kNameMessage + 3 * index);
    CopyMessageName(secondName_, kSecondNameMessage + 3 * index);
    CopyMessageName(description_, kDescriptionMessage + 3 * index);
    category_ = ReadU16(cursor);
    requiredExperience_ = ReadU16(cursor);
    targetKind_ = ReadU16(cursor);
    valueD_ = ReadU16(cursor);
    power_ = ReadU16(cursor);
    for (int& v : values9To13_) {
        v = ReadU16(cursor);
    }
    wait_ = ReadU16(cursor);
    value15_ = ReadU16(cursor);
    value16_ = ReadU16(cursor);
    ReadBytes(cursor, formationMarks_, sizeof formationMarks_);
}

int CHeihouData::GetNumberedValue(int n) const {
    // 14 gives 0 here, because that number belongs to wait_, which GetParam reports.
    if (n >= 9 && n <= 13) {
        return values9To13_[n - 9];
    }
    return n == 15 ? value15_ : (n == 16 ? value16_ : 0);
}

const char* CHeihouData::CategoryName() const {
    return TacticCategoryName(category_);
}

const char* CHeihouData::TargetKindNameText() const {
    return TargetKindName(targetKind_);
}

bool CHeihouData::AllowsFormation(int i) const {
    if (i < 0 || i >= kJinkeiCount) {
        return false;
    }
    // The low bit comes first: formation 10 is bit 2 of byte 1.
    return ((formationMarks_[i / 8] >> (i % 8)) & 1) != 0;
}

bool CHeihouData::AllowsFormationRecord(const CJinkeiData* formation) const {
    // The validity test has to come first, since GetIndex is called on the pointer.
    return IsValidData(formation) && AllowsFormation(formation->GetIndex());
}

bool CHeihouData::IsSelectableTactic() const {
    const int index = GetIndex();
    return index <= kLastSelectableTactic && index != 19 && index != 20 && category_ >= 0 &&
           category_ < kCategoryCount && category_ != kCategoryNavy && category_ != kCategorySiege;
}

bool CHeihouData::IsPloyTactic() const {
    const int index = GetIndex();
    // Tactics 21 and 22 count whatever their category, but a tactic above 30 does not, even in
    // category 7 or 8. The test does not depend on IsSelectableTactic.
    return index <= kLastSelectableTactic &&
           (index == 21 || index == 22 || category_ == 7 || category_ == 8);
}

int CHeihouData::GetParam(int code) const {
    const int index = GetIndex();
    if (code >= 9 && code <= 13) {
        return values9To13_[code - 9];
    }
    // Code 18 asks for formation 0 and code 45 for formation 27.
    if (code >= kFirstFormationCode && code <= kLastFormationCode) {
        return AllowsFormation(code - kFirstFormationCode) ? 1 : 0;
    }
    switch (code) {
        case 0:
            return index;
        case 1:
        case 46:
        case 47:
            // Counts down, so the first tactic gets the highest number; codes 4 and 7 turn their
            // fields round in the same way, with category 0 giving 9 and category 8 giving 1.
            return kHeihouCount - index;
        case 2:
            return kParamNone;
        case 3:
            return category_;
        case 4:
            return kCategoryCount - category_;
        case 5:
            return requiredExperience_;
        case 6:
            return targetKind_;
        case 7:
            return kTargetKindCount - targetKind_;
        case 8:
            // Categories 6 to 8 show no power, though GetPower still returns the stored one.
            return category_ >= kFirstHiddenPowerCategory && category_ < kCategoryCount ? kParamNone
                                                                                        : power_;
        case 14:
            return wait_;
        case 15:
            return value15_;
        case 16:
            return value16_;
        case 48:
            return 1;
        case 49:
            return IsPloyTactic() ? 1 : 0;
        default:
            return 0;
    }
}

int CHeihouData::GetParamText(std::string& text, int code) const {
    if ((code >= 5 && code <= 15) || code == 0) {
        return NumericParamText(text, code);
    }
    if (code >= kFirstFormationCode && code <= kLastFormationCode) {
        // Asks GetParam, so the mark and the number cannot disagree.
        return MarkIf(text, GetParam(code) == 1);
    }
    switch (code) {
        case 1:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, secondName_);
        // Both codes show the same name; only their numbers run in opposite directions.
        case 3:
        case 4:
            return SetParamText(text, CategoryName());
        case 6:
        case 7:
            return SetParamText(text, TargetKindNameText());
        case 16:
            return MarkIf(text, value16_ != 0);
        case 46:
            return SetParamText(text, description_);
        case 47:
            return SetPlaceMarkup(text, name_);
        case 48:
            return MarkIf(text, true);
        case 49:
            return MarkIf(text, IsPloyTactic());
        default:
            text.clear();
            return 0;
    }
}

void CHeihouData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(HeihouParamTable(), code, desc);
}
