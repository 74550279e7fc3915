#pragma once
// An item, one of 120 (100 to 119 are the player's registered items). An
// item in state 0 is not in the world and reads as empty.

#include "game/world/kind_record.h"

inline constexpr int kItemCount = 120;

class CItemData : public CKindRecord<kKindItem> {
public:
    // Where the item is: not in the world, lying at a place, held.
    enum State { kStateNone = 0, kStateAtPlace = 1, kStateHeld = 2 };

    bool IsEmpty() const override { return state_ == kStateNone; }
    void Clear() override {
        CKindRecord::Clear();
        state_ = kStateNone;
    }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }

private:
    int state_ = kStateNone;
};
