#pragma once
// An item, one of 120 (100 to 119 are the player's registered items). An
// item lies nowhere, at a regional building or city, or in the hands of a
// person; a held item raises one of the holder's abilities, may let him use
// a tactic and has a worth in funds. An item in state 0 is not in the world
// and reads as empty.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/kind_record.h"

class CByteCursor;
class CChiikiBuildingData;
class CHeihouData;
class CKeldDataList;
class CPersonData;

inline constexpr int kItemCount = 120;

class CItemData : public CKindRecord<kKindItem> {
public:
    // Where the item is: not in the world, lying at a place, held.
    enum State { kStateNone = 0, kStateAtPlace = 1, kStateHeld = 2 };
    static constexpr size_t kScenarioRecordSize = 22;
    static constexpr size_t kSaveRecordSize = 10;
    static constexpr size_t kRegisteredRecordSize = 126;
    static constexpr size_t kRegisteredBlockSize = 118;
    static constexpr int kNameSize = 13;
    static constexpr int kSubNameSize = 16;
    static constexpr int kParamCount = 20;
    static constexpr int kKindCount = 13;
    // Items 0..99: name base + 2 * index, descriptions base + index.
    static constexpr int32_t kNameMessage = 1324;
    static constexpr int32_t kSubNameMessage = 1325;
    static constexpr int32_t kDescriptionMessage = 7540;
    static constexpr int32_t kLabelMessage = 1564;
    // A worth unit is this many funds.
    static constexpr int kWorthFunds = 200;

    bool IsEmpty() const override { return state_ == kStateNone; }
    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;

    // --- Streams --------------------------------------------------------------
    void Load(CByteCursor& cursor, int index);
    void SaveState(CByteCursor& cursor) const;
    void LoadState(CByteCursor& cursor, int index);
    // The record of the registered-item file; false (with a report) when the
    // cursor does not hold a whole record.
    bool LoadRegisteredRecord(CByteCursor& cursor, int index);
    // The save block of items 100..119; other items do nothing. The loader
    // answers false (with a report) when the cursor does not hold a whole
    // block.
    void SaveRegisteredItemBlock(CByteCursor& cursor) const;
    bool LoadRegisteredItemBlock(CByteCursor& cursor);

    // --- Fields ---------------------------------------------------------------
    const char* Name() const { return name_; }
    const char* SubName() const { return subName_; }
    void SetNameTexts(const char* name, const char* subName);
    int GetValueA() const { return valueA_; }
    int GetValueB() const { return valueB_; }
    int GetValueC() const { return valueC_; }
    int GetItemKind() const { return itemKind_; }
    int GetWorthValue() const { return worth_; }
    int GetBonus() const { return bonus_; }
    int GetTacticIndex() const { return tactic_; }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    int GetLocationNumber() const { return location_; }
    void SetLocation(int number) { location_ = number; }
    CPersonData* GetHolder() const { return holder_; }
    void SetHolder(CPersonData* person) { holder_ = person; }
    // Test and scenario set-up of the values the streams carry.
    void SetValues(int kind, int worth, int bonus, int tactic);

    // --- Operations -----------------------------------------------------------
    int GetWorth() const { return worth_ * kWorthFunds; }
    CHeihouData* GetTactic() const;
    CChiikiBuildingData* GetLocation() const;
    // The ability the item raises: 0 leadership .. 3 politics, -1 none.
    int GetAbilityKind() const;
    // 0 safe retreat, 1 renown, -1 none.
    int GetSpecialKind() const;
    const char* KindName() const;
    const char* AbilityKindName() const;
    const char* SpecialName() const;
    std::string DescriptionText() const;
    // A valid person is handed the item.
    void GiveTo(CPersonData* person);
    // From its holder to the person; without a valid person it comes to lie
    // at the old holder's home building.
    void MoveTo(CPersonData* person, bool recalc);
    bool IsHeldByServingPerson() const;

    // The item belongs to the person by the fixed table of signature items.
    bool IsSignatureOf(const CPersonData* person) const;

    // Of a person's items, those he may give up to the other person: the
    // best item for each ability (and the most worth among the others) and
    // every signature item of the keeper stay. The out list's count.
    static int SelectItemsToRelease(CKeldDataList& out, const CKeldDataList& items,
                                    const CPersonData* keeper, const CPersonData* other);

private:
    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int valueA_ = 0;
    int valueB_ = 0;
    int itemKind_ = 0;
    int valueC_ = 0;
    int worth_ = 0;
    int bonus_ = 0;
    int tactic_ = -1;
    int state_ = kStateNone;
    int location_ = -1;
    CPersonData* holder_ = nullptr;
};
