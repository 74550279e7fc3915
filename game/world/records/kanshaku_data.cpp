/*
 * Holds one court rank with its values and texts, and finds the forces that currently bear it.
 * Load takes the numbers from the stream and the names from the message table, while the
 * description is fetched anew at each request. Which forces hold the rank is not stored here:
 * SelectForcesWithRank walks the force table each time, and both the count and the ruler text are
 * built on it, so they follow the forces' present state.
 */
#include "game/world/records/kanshaku_data.h"

#include <cstdio>

#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/world_tables.h"

namespace {

// Up to this many rulers are named; with more, one fewer and the count of
// the rest.
constexpr int kNamedRulers = 3;

// One run for each code from 0 to 7, the same codes that GetParam and GetParamText answer.
constexpr ParamRun kKanshakuParamRuns[] = {
    {0, 0, 1, 1}, {1, 1, 6, 2}, {2, 2, 10, 0}, {3, 3, 1, 1},
    {4, 4, 4, 1}, {5, 5, 5, 1}, {6, 6, 28, 0}, {7, 7, 28, 2},
};

const std::array<ParamDesc, CKanshakuData::kParamCount>& KanshakuParamTable() {
    static const auto table = MakeParamTable<CKanshakuData::kParamCount>(
        CKanshakuData::kLabelMessage, kKanshakuParamRuns);
    return table;
}

}  // namespace

void CKanshakuData::Clear() {
    CKindRecord::Clear();
    name_[0] = subName_[0] = '\0';
    valueA_ = valueB_ = valueC_ = loyaltyValue_ = orderValue_ = 0;
}

// Reads follow the record layout, which starts with the one four-byte value. Names and second
// names alternate in the message table, hence the step of two per index.
void CKanshakuData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    orderValue_ = static_cast<int>(ReadU32(cursor));
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    CopyMessageName(name_, kNameMessage + 2 * index);
    CopyMessageName(subName_, kSubNameMessage + 2 * index);
    loyaltyValue_ = ReadU16(cursor);
    valueC_ = ReadU16(cursor);
}

std::string CKanshakuData::DescriptionText() const {
    return MessageText(kDescriptionMessage + GetIndex());
}

int CKanshakuData::SelectForcesWithRank(CKeldDataList& out, ListPredicate predicate,
                                        bool append) const {
    CKeldDataList ranked;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        // Validity is tested before the force is asked anything. The rank is compared by address,
        // so this finds forces only when called on the table's own record; a copy would match
        // none.
        if (IsValidData(force) && force->IsTopForce() &&
            GetKanshakuData(force->GetKanshakuIndex()) == this) {
            ranked.AddTail(force);
        }
    }
    return out.FilterFrom(ranked, predicate, append);
}

int CKanshakuData::CountForcesWithRank() const {
    CKeldDataList forces;
    return SelectForcesWithRank(forces, nullptr, false);
}

const char* CKanshakuData::ForcesText() const {
    CKeldDataList forces;
    const int count = SelectForcesWithRank(forces, nullptr, false);
    // Three rulers are all named; with five, two are named and the remaining three are counted.
    // The counted rest is therefore never just one.
    const int named = count > kNamedRulers ? kNamedRulers - 1 : count;
    std::string text;
    for (int i = 0; i < named; ++i) {
        if (i > 0) {
            text += FixedTextOf(FixedTextId::kSeparatingDot);
        }
        static_cast<const CForceData*>(forces.GetAtIndex(i))->AppendRulerName(text);
    }
    if (count > kNamedRulers) {
        char others[32];
        std::snprintf(others, sizeof others, FixedTextOf(FixedTextId::kOthersFormat),
                      count - named);
        text += others;
    }
    // The string dies on return, so its characters go into the temporary name buffer. The caller
    // does not own that buffer and should copy the text promptly, as GetParamText does.
    char* buffer = GetTempNameBuffer();
    CopyNameText(buffer, kTempNameBufferSize, text.c_str());
    return buffer;
}

int CKanshakuData::GetParam(int code) const {
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
        case 6:
            // Reversed index, so an earlier rank in the table gives a larger number.
            return kKanshakuCount - GetIndex();
        case 2:
            return kParamNone;
        case 3:
            return loyaltyValue_;
        case 4:
            return valueC_;
        case 5:
            return orderValue_;
        case 7:
            // Costs a walk over all forces at each call, which counts when sorting a long list by
            // this code.
            return CountForcesWithRank();
        default:
            return 0;
    }
}

int CKanshakuData::GetParamText(std::string& text, int code) const {
    switch (code) {
        case 0:
        case 3:
        case 4:
        case 5:
            return NumericParamText(text, code);
        case 1:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, subName_);
        case 6:
            text = DescriptionText();
            return static_cast<int>(text.size());
        case 7:
            return SetParamText(text, ForcesText());
        default:
            text.clear();
            return 0;
    }
}

void CKanshakuData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(KanshakuParamTable(), code, desc);
}

// Sorting by the description is sorting by the name: codes 6 and 1 give the same number in
// GetParam.
int CKanshakuData::GetSortCode(int code) const {
    return code == 6 ? 1 : code;
}
