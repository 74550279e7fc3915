#pragma once
// A tactic, one of 41, that officers and units may use in combat. The
// scenario supplies the table; no save holds it.

#include <cstdint>
#include <string>

#include "game/world/records/kind_record.h"

class CByteCursor;
class CJinkeiData;

class CHeihouData : public CKindRecord<kKindHeihou> {
public:
    static constexpr size_t kScenarioRecordSize = 38;
    static constexpr int kNameSize = 5;
    static constexpr int kSecondNameSize = 9;
    static constexpr int kDescriptionSize = 42;
    static constexpr int kFormationMarkBytes = 4;
    static constexpr int kParamCount = 50;
    // Messages of the texts: base + 3 * index.
    static constexpr int32_t kNameMessage = 1151;
    static constexpr int32_t kSecondNameMessage = 1152;
    static constexpr int32_t kDescriptionMessage = 1153;
    static constexpr int32_t kLabelMessage = 1274;

    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;

    // The scenario record of the tactic of this index.
    void Load(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    const char* SecondName() const { return secondName_; }
    const char* Description() const { return description_; }
    int GetCategory() const { return category_; }
    int GetRequiredExperience() const { return requiredExperience_; }
    int GetTargetKind() const { return targetKind_; }
    int GetPower() const { return power_; }
    int GetWait() const { return wait_; }
    int GetValueA() const { return valueA_; }
    int GetValueB() const { return valueB_; }
    int GetValueC() const { return valueC_; }
    int GetValueD() const { return valueD_; }
    // Values 9..13, 15 and 16 by their number; 0 for any other.
    int GetNumberedValue(int n) const;
    uint8_t GetFormationMarkByte(int i) const {
        return i >= 0 && i < kFormationMarkBytes ? formationMarks_[i] : 0;
    }
    const char* CategoryName() const;
    const char* TargetKindNameText() const;

    // Formation mark i (0..27); false otherwise.
    bool AllowsFormation(int i) const;
    bool AllowsFormationRecord(const CJinkeiData* formation) const;
    // Offered by the command lists: index at most 30, not 19 or 20, and not
    // a navy or siege tactic.
    bool IsSelectableTactic() const;
    bool IsPloyTactic() const;

private:
    char name_[kNameSize] = {};
    char secondName_[kSecondNameSize] = {};
    char description_[kDescriptionSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int valueC_ = 0;
    int category_ = 0;
    int requiredExperience_ = 0;
    int targetKind_ = 0;
    int valueD_ = -1;
    int power_ = 0;
    int values9To13_[5] = {};
    int wait_ = 0;
    int value15_ = 0;
    int value16_ = 0;
    uint8_t formationMarks_[kFormationMarkBytes] = {};
};
