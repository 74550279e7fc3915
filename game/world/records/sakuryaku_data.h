#pragma once
// A stratagem, one of 7. Its kind is set only when it is loaded: clearing
// leaves the kind as it was.

#include <cstddef>
#include <string>

#include "game/world/records/game_data.h"

class CByteCursor;

class CSakuryakuData : public CGameData {
public:
    static constexpr int kKind = kKindSakuryaku;
    static constexpr size_t kScenarioRecordSize = 10;
    static constexpr int kValueCount = 4;

    bool IsValid() const override {
        return GetKind() == kKindSakuryaku && GetIndex() != -1 && !IsEmpty();
    }
    void Clear() override;
    int GetParam(int code) const override;
    // Codes 0..2 fill the text and answer 1; any other code leaves the text
    // alone and answers 0.
    int GetParamText(std::string& text, int code) const override;

    // The scenario record of the stratagem of this index.
    void Load(CByteCursor& cursor, int index);
    // Value 0..3 (A..D); 0 for any other.
    int GetValue(int k) const { return k >= 0 && k < kValueCount ? values_[k] : 0; }
    // The name of tactic index + 35, empty when that tactic is not valid.
    std::string TacticNameText() const;

private:
    int values_[kValueCount] = {};
};
