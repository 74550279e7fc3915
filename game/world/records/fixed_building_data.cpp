/*
 * Turns one scenario record into a fixed-building type and answers the list cells that are asked
 * for by code number. LoadScenario fills the stored fields, while class, orientation, own tactic
 * and special kind follow from the record's index alone, so the order of the scenario table
 * carries meaning. GetParam gives the number behind a code and GetParamText the text of the same
 * cell, so both must agree on the code ranges.
 */
#include "game/world/records/fixed_building_data.h"

#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kFirstFieldWork = 6;
constexpr int kLastGarrisonWork = 9;
// Codes 11 to 51 are one yes/no column per tactic: code 11 + t asks about tactic t.
constexpr int kFirstTacticCode = 11;
constexpr int kLastTacticCode = kFirstTacticCode + CHeihouSet::kTacticCount - 1;
constexpr int kSpecialKindCount = 3;

// The runs cover codes 0 to 55 without a gap, as kParamCount demands. A new code needs a run here
// and a case in both GetParam and GetParamText.
constexpr ParamRun kFixedBuildingParamRuns[] = {
    {0, 0, 2, 1},  {1, 1, 4, 2},   {2, 2, 2, 1},   {3, 5, 4, 1},   {6, 8, 1, 1},
    {9, 10, 2, 1}, {11, 51, 2, 2}, {52, 52, 6, 0}, {53, 54, 4, 2}, {55, 55, 30, 0},
};

const std::array<ParamDesc, CFixedBuildingData::kParamCount>& FixedBuildingParamTable() {
    // Built on the first call and kept for the rest of the program.
    static const auto table = MakeParamTable<CFixedBuildingData::kParamCount>(
        CFixedBuildingData::kLabelMessage, kFixedBuildingParamRuns);
    return table;
}

// 41 - index of a valid tactic (a key that sorts the first tactics first);
// -1 without one.
int TacticSortValue(const CHeihouData* tactic) {
    // Tactic 9 gives 41 - 9 = 32 and tactic 11 gives 30, so a descending sort puts tactic 9 first
    // and records without a tactic last.
    return IsValidData(tactic) ? kHeihouCount - tactic->GetIndex() : kParamNone;
}

}  // namespace

void CFixedBuildingData::Clear() {
    CKindRecord::Clear();
    name_[0] = '\0';
    nameNumber_ = valueA_ = constructionCost_ = maxDurability_ = valueB_ = 0;
    valueC_ = valueD_ = 0;
    // Width and height go back to 1, like their member initialisers, and not to 0.
    width_ = height_ = 1;
    tactic_ = nullptr;
    tactics_.Clear();
}

void CFixedBuildingData::LoadScenario(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    nameNumber_ = ReadU16(cursor);
    // Name numbers 0 to 16 select messages 891 to 907, just below the label messages that start at
    // 908.
    CopyMessageName(name_, kNameMessage + nameNumber_);
    valueA_ = ReadU16(cursor);
    constructionCost_ = ReadU16(cursor);
    maxDurability_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    width_ = ReadU16(cursor);
    height_ = ReadU16(cursor);
    valueC_ = ReadU16(cursor);
    valueD_ = ReadU16(cursor);
    tactic_ = GetHeihouData(ReadU16(cursor));
    // The eleven 16-bit reads above take 22 bytes, which leaves 6 of the 28-byte record for these
    // bits.
    tactics_.LoadBits(cursor);
}

int CFixedBuildingData::GetClass() const {
    return FixedBuildingClassOf(GetIndex());
}

const char* CFixedBuildingData::ClassName() const {
    return GetBuildingTypeName(GetClass());
}

bool CFixedBuildingData::IsFieldWorkType() const {
    return GetIndex() >= kFirstFieldWork && GetIndex() < kFixedBuildingCount;
}

bool CFixedBuildingData::IsGarrisonWorkType() const {
    return GetIndex() >= kFirstFieldWork && GetIndex() <= kLastGarrisonWork;
}

// Oriented types come in pairs, an even index for north-south and the next odd one for east-west,
// such as 10 and 11.
int CFixedBuildingData::GetOrientation() const {
    switch (GetIndex()) {
        case 2:
        case 4:
        case 10:
        case 12:
        case 14:
            return kNorthSouth;
        case 3:
        case 5:
        case 11:
        case 13:
        case 15:
            return kEastWest;
        default:
            return kNoOrientation;
    }
}

const char* CFixedBuildingData::OrientationText() const {
    return OrientationName(GetOrientation());
}

int FixedBuildingTypeTacticOf(int typeIndex) {
    switch (typeIndex) {
        case 2:
        case 3:
        case 4:
        case 5:
            return 11;
        case 7:
        case 9:
            return 9;
        case 8:
            return 10;
        default:
            return -1;
    }
}

CHeihouData* CFixedBuildingData::GetTypeTactic() const {
    return GetHeihouData(FixedBuildingTypeTacticOf(GetIndex()));
}

// The result is an offset into the special messages: type 9 reads message 8311, type 16 reads 8312
// and type 8 reads 8313.
int CFixedBuildingData::GetSpecialKind() const {
    switch (GetIndex()) {
        case 9:
            return 0;
        case 16:
            return 1;
        case 8:
            return 2;
        default:
            return -1;
    }
}

std::string CFixedBuildingData::SpecialText() const {
    const int kind = GetSpecialKind();
    return kind >= 0 && kind < kSpecialKindCount ? MessageText(kSpecialMessage + kind)
                                                 : std::string();
}

const char* CFixedBuildingData::TacticName() const {
    return IsValidData(tactic_) ? tactic_->Name() : "";
}

int CFixedBuildingData::GetParam(int code) const {
    if (code >= kFirstTacticCode && code <= kLastTacticCode) {
        return tactics_.Has(code - kFirstTacticCode) ? 1 : 0;
    }
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
            // The reversed index: type 0 gives 17 and type 16 gives 1, so a descending sort keeps
            // the table order.
            return kFixedBuildingCount - GetIndex();
        case 2:
            return valueA_;
        case 3:
            return constructionCost_;
        case 4:
            return maxDurability_;
        case 5:
            return valueB_;
        case 6:
            return width_;
        case 7:
            return height_;
        case 8:
            return valueC_;
        case 9:
            return valueD_;
        case 10:
            return TacticSortValue(tactic_);
        case 52:
            return kParamNone;
        case 53:
            // North-south gives 2, east-west 1 and no orientation 0, which sorts last in
            // descending order.
            return kNoOrientation - GetOrientation();
        case 54:
            return TacticSortValue(GetTypeTactic());
        case 55:
            return GetSpecialKind();
        default:
            return 0;
    }
}

int CFixedBuildingData::GetParamText(std::string& text, int code) const {
    if (code >= 2 && code <= 9) {
        return NumericParamText(text, code);
    }
    if (code >= kFirstTacticCode && code <= kLastTacticCode) {
        // An unknown tactic leaves the cell empty instead of showing the "no" mark.
        return SetParamText(text, GetParam(code) == 1 ? MarkText(1) : "");
    }
    switch (code) {
        case 0:
        case 1:
            return SetParamText(text, name_);
        case 10:
            // Without a tactic the cell shows the dashes of "none".
            return IsValidData(tactic_) ? SetParamText(text, TacticName())
                                        : NumericParamText(text, code);
        case 52:
            return SetParamText(text, SpaceForBuildingClass(GetClass()));
        case 53:
            if (GetOrientation() == kNoOrientation) {
                // The width is halved because one full-width dash takes two bytes.
                FillTextWithFullWidthDashes(text, GetParamWidth(code) / 2);
                return static_cast<int>(text.size());
            }
            return SetParamText(text, OrientationText());
        case 54: {
            const CHeihouData* own = GetTypeTactic();
            // Unlike code 10, a missing tactic leaves this cell empty, without dashes.
            return SetParamText(text, IsValidData(own) ? own->Name() : "");
        }
        case 55:
            text = SpecialText();
            return static_cast<int>(text.size());
        default:
            text.clear();
            return 0;
    }
}

void CFixedBuildingData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(FixedBuildingParamTable(), code, desc);
}
