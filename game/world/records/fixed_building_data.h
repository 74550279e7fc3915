#pragma once
// A fixed-building type, one of 17: what stands on a regional building (the
// city, the harbour, the passes and the field works that units build). The
// scenario supplies the table; no save holds it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/heihou_set.h"
#include "game/world/records/kind_record.h"

class CByteCursor;
class CHeihouData;

class CFixedBuildingData : public CKindRecord<kKindFixedBuilding> {
public:
    static constexpr size_t kScenarioRecordSize = 28;
    static constexpr int kNameSize = 8;
    static constexpr int kParamCount = 56;
    // The name is message base + name number.
    static constexpr int32_t kNameMessage = 891;
    static constexpr int32_t kLabelMessage = 908;
    // Special kinds 0..2 are described by messages base + kind.
    static constexpr int32_t kSpecialMessage = 8311;
    // Orientations.
    static constexpr int kNorthSouth = 0;
    static constexpr int kEastWest = 1;
    static constexpr int kNoOrientation = 2;

    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;

    void LoadScenario(CByteCursor& cursor, int index);

    const char* Name() const { return name_; }
    int GetNameNumber() const { return nameNumber_; }
    int GetValueA() const { return valueA_; }
    int GetConstructionCost() const { return constructionCost_; }
    int GetMaxDurability() const { return maxDurability_; }
    int GetValueB() const { return valueB_; }
    int GetValueC() const { return valueC_; }
    int GetValueD() const { return valueD_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    CHeihouData* GetTactic() const { return tactic_; }
    const CHeihouSet& Tactics() const { return tactics_; }

    // The building class of the type; -1 outside 0..16.
    int GetClass() const;
    const char* ClassName() const;
    bool IsFieldWorkType() const;
    bool IsGarrisonWorkType() const;
    int GetOrientation() const;
    // The orientation's name; empty without orientation.
    const char* OrientationText() const;
    // The type's own tactic, null for most types.
    CHeihouData* GetTypeTactic() const;
    int GetSpecialKind() const;
    std::string SpecialText() const;
    // The name of the tactic field's record, or empty.
    const char* TacticName() const;
    bool KnowsTactic(int t) const { return tactics_.Has(t); }

private:
    char name_[kNameSize] = {};
    int nameNumber_ = 0;
    int valueA_ = 0;
    int constructionCost_ = 0;
    int maxDurability_ = 0;
    int valueB_ = 0;
    int valueC_ = 0;
    int valueD_ = 0;
    int width_ = 1;
    int height_ = 1;
    CHeihouData* tactic_ = nullptr;
    CHeihouSet tactics_;
};

// The index of the own tactic of a fixed-building type (11 for the passes, 9
// for the fort and the fortress, 10 for the arrow tower); -1 for the others.
int FixedBuildingTypeTacticOf(int typeIndex);
