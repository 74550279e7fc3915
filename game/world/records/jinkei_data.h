#pragma once
// A formation, one of 28; number 27 is the default, 20 the default on water.
// The scenario supplies the table; no save holds it.

#include <cstdint>
#include <string>

#include "game/world/records/kind_record.h"

class CByteCursor;
class CHeihouData;
class CKeldDataList;

class CJinkeiData : public CKindRecord<kKindJinkei> {
public:
    static constexpr size_t kScenarioRecordSize = 32;
    static constexpr int kNameSize = 5;
    static constexpr int kSecondNameSize = 6;
    static constexpr int kDescriptionSize = 53;
    static constexpr int kSlotCount = 5;
    static constexpr int kParamCount = 21;
    // A position byte past the last position: it ends the list.
    static constexpr int kNoSlot = 9;
    // Messages of the texts: base + 3 * index.
    static constexpr int32_t kNameMessage = 5293;
    static constexpr int32_t kSecondNameMessage = 5294;
    static constexpr int32_t kDescriptionMessage = 5295;
    static constexpr int32_t kLabelMessage = 5377;

    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;

    // The scenario record of the formation of this index.
    void Load(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    const char* SecondName() const { return secondName_; }
    const char* DescriptionText() const { return description_; }
    int GetValueA() const { return valueA_; }
    int GetValueB() const { return valueB_; }
    int GetValueC() const { return valueC_; }
    int GetMobility() const { return mobility_; }
    int GetAttackWeight() const { return attack_; }
    int GetSiegeWeight() const { return siege_; }
    int GetAssaultWeight() const { return assault_; }
    int GetDefenceWeight() const { return defence_; }
    int GetReach() const { return reach_; }
    int GetConeWidth() const { return coneWidth_; }
    int GetUpkeep() const { return upkeep_; }
    int GetEffect() const { return effect_; }

    // Position byte k (0..4); 9 for any other k.
    int GetSlotByte(int k) const;
    // The first five persons of the list take the positions of the slots,
    // until a slot outside 0..8.
    void AssignPositions(const CKeldDataList& persons) const;
    // The tactic that opens the formation, null when none is needed.
    CHeihouData* GetRequiredTactic() const;
    // Empties the list and adds the formation's own tactics; their count.
    int CollectFormationTactics(CKeldDataList& tactics) const;
    // Their names joined by the separating dot; returns the length.
    int FormationTacticsText(std::string& text) const;
    // The effect line, empty without effect.
    const char* EffectText() const;
    bool IsIndex(int n) const { return GetIndex() == n; }
    bool IsGroupA() const;
    bool IsGroupB() const;
    bool IsGroupC() const;
    // The picture number of the formation's icon (both columns agree).
    int GetIconIndex(int flag) const;

private:
    int EffectParam() const;

    char name_[kNameSize] = {};
    char secondName_[kSecondNameSize] = {};
    char description_[kDescriptionSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int valueC_ = 0;
    int mobility_ = 0;
    int attack_ = 0;
    int siege_ = 0;
    int assault_ = 0;
    int defence_ = 0;
    int reach_ = 0;
    int coneWidth_ = 0;
    int upkeep_ = 0;
    int effect_ = 0;
    uint8_t slots_[kSlotCount] = {};
};
