#pragma once
// An area (region) of the map, one of 15; cities belong to areas. The
// scenario supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>

#include "game/world/records/kind_record.h"

class CByteCursor;
class CKokugouData;

class CAreaData : public CKindRecord<kKindArea> {
public:
    static constexpr size_t kScenarioRecordSize = 6;
    static constexpr int kNameSize = 5;
    static constexpr int kSubNameSize = 7;
    // Messages of the texts: base + 2 * index.
    static constexpr int32_t kNameMessage = 72;
    static constexpr int32_t kSubNameMessage = 73;

    void Clear() override;
    // The scenario record of the area of this index; the names follow from
    // the index.
    void LoadScenario(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    const char* SubName() const { return subName_; }
    int GetValueA() const { return valueA_; }
    int GetValueB() const { return valueB_; }
    // The state title that names this area, set by the world's linking step.
    CKokugouData* GetKokugou() const { return kokugou_; }
    void SetKokugou(CKokugouData* kokugou) { kokugou_ = kokugou; }

private:
    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    CKokugouData* kokugou_ = nullptr;
};
