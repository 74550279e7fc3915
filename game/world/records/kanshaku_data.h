#pragma once
// An official rank, one of 9, that a top force holds; number 8 is every
// force's lowest. The scenario supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/data_list.h"
#include "game/world/records/kind_record.h"

class CByteCursor;

class CKanshakuData : public CKindRecord<kKindKanshaku> {
public:
    static constexpr size_t kScenarioRecordSize = 14;
    static constexpr int kNameSize = 7;
    static constexpr int kSubNameSize = 11;
    static constexpr int kParamCount = 8;
    // Messages of the texts: base + 2 * index; descriptions base + index.
    static constexpr int32_t kNameMessage = 1584;
    static constexpr int32_t kSubNameMessage = 1585;
    static constexpr int32_t kDescriptionMessage = 7660;
    static constexpr int32_t kLabelMessage = 1602;

    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;
    int GetSortCode(int code) const override;

    void Load(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    const char* SubName() const { return subName_; }
    int GetValueA() const { return valueA_; }
    int GetValueB() const { return valueB_; }
    int GetValueC() const { return valueC_; }
    int GetLoyaltyValue() const { return loyaltyValue_; }
    int GetOrderValue() const { return orderValue_; }
    std::string DescriptionText() const;

    // The top forces of this rank that pass the predicate (all without one),
    // into the list; the list's count.
    int SelectForcesWithRank(CKeldDataList& out, ListPredicate predicate, bool append) const;
    int CountForcesWithRank() const;
    // The rulers of the forces of this rank: three names at most, or two and
    // the count of the others. The text lies in a temporary name buffer.
    const char* ForcesText() const;

private:
    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int valueC_ = 0;
    int loyaltyValue_ = 0;
    int orderValue_ = 0;
};
