#pragma once
// A terrain type, one of 17; squares name theirs by number. The scenario
// supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>

#include "game/world/records/kind_record.h"

class CByteCursor;

class CChikeiData : public CKindRecord<kKindChikei> {
public:
    static constexpr size_t kScenarioRecordSize = 6;
    static constexpr int kNameSize = 8;
    // The name is message base + name number.
    static constexpr int32_t kNameMessage = 638;

    // Keeps the name text.
    void Clear() override;
    void LoadScenario(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    int GetNameNumber() const { return nameNumber_; }
    int GetTerrainValue() const { return terrainValue_; }

private:
    char name_[kNameSize] = {};
    int nameNumber_ = 0;
    int terrainValue_ = 0;
};
