#pragma once
// A state title, one of 20, that a ruler may take as the name of his realm.
// The scenario supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/kind_record.h"

class CAreaData;
class CByteCursor;
class CPersonData;

class CKokugouData : public CKindRecord<kKindKokugou> {
public:
    static constexpr size_t kScenarioRecordSize = 12;
    static constexpr int kNameSize = 5;
    static constexpr int kSubNameSize = 6;
    static constexpr int kParamCount = 8;
    static constexpr int kAreaLinkCount = 2;
    // Messages of the texts: base + 2 * index; descriptions base + index.
    static constexpr int32_t kNameMessage = 5245;
    static constexpr int32_t kSubNameMessage = 5246;
    static constexpr int32_t kDescriptionMessage = 7640;
    static constexpr int32_t kLabelMessage = 5285;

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
    int GetPersonNumber() const { return person_; }
    std::string DescriptionText() const;
    CPersonData* GetPerson() const;
    std::string PersonNameText() const;
    // Linked area k (0 or 1): its index, -1 for none or another k.
    int GetAreaIndex(int k) const;
    CAreaData* GetArea(int k) const;
    // A title a ruler may choose.
    bool IsOpenTitle() const;
    bool IsFree() const;

private:
    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int person_ = -1;
    int areas_[kAreaLinkCount] = {-1, -1};
};

// The name of the valid state title of this index, else the empty text.
const char* KokugouNameByIndex(int index);
// After a load: each title takes its index again and its linked areas point
// back to it (a later title wins an area two titles name).
void LinkKokugouToAreas();
