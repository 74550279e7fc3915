#pragma once
// A noble rank, one of 77, that a ruler grants to his officers; number 76
// stands for none. The scenario supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/kind_record.h"

class CByteCursor;
class CForceData;
class CKanshakuData;
class CPersonData;

class CShakuiData : public CKindRecord<kKindShakui> {
public:
    static constexpr size_t kScenarioRecordSize = 18;
    static constexpr int kNameSize = 9;
    static constexpr int kSubNameSize = 13;
    static constexpr int kParamCount = 15;
    static constexpr int kAbilityCount = 4;
    // Messages of the texts: base + 2 * index; descriptions base + index.
    static constexpr int32_t kNameMessage = 4995;
    static constexpr int32_t kSubNameMessage = 4996;
    static constexpr int32_t kDescriptionMessage = 7669;
    static constexpr int32_t kLabelMessage = 5149;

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
    int GetSalary() const { return salary_; }
    int GetOrderValue() const { return orderValue_; }
    int GetBonusMask() const { return bonusMask_; }
    int GetBonus() const { return bonus_; }
    // The highest official-rank index that may grant this rank; -1 none.
    int GetLevel() const { return level_; }

    // The bonus when ability k is in the mask, else 0.
    int GetBonusFor(int k) const;
    std::string DescriptionText() const;
    CKanshakuData* GetLevelRank() const;
    const char* LevelRankName() const;
    // The first valid person of the force holding this rank.
    CPersonData* FindHolderInForce(const CForceData* force) const;

private:
    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int salary_ = 0;
    int orderValue_ = 0;
    int bonusMask_ = 0;
    int bonus_ = 0;
    int level_ = -1;
};
