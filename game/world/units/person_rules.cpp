// The person's ability, noble-rank, item and tactic rules.
#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kAbilityCount = 4;
constexpr int kRulerOrderWithoutRank = 20000;
constexpr int kSalaryWithoutRank = 1;
// Each injury level takes a tenth of a base ability.
constexpr int kInjuryStep = 10;
// An ability rises now and then by practice.
constexpr int kAbilityRiseChance = 3;
constexpr uint32_t kAbilityRoseNarration = 7139;
constexpr uint32_t kAbilityRoseList = 9730;
constexpr int kAbilityRoseStyle = 5;

}  // namespace

// Returns the level held before the call. The stored abilities are rebuilt only when the level
// really changes. With recalc false they keep the old injury's effect until RecalcAbilities runs.
// The level is stored as given, without a range check.
int CPersonData::SetInjury(int level, bool recalc) {
    const int old = injury_;
    injury_ = level;
    if (recalc && level != old) {
        RecalcAbilities();
    }
    return old;
}

// True only when this call brings the level to 0: going from 2 to 1 gives false, from 1 to 0 true.
// A person who was not injured also gives false, so false does not mean that he is still hurt.
bool CPersonData::HealOneLevel() {
    if (injury_ <= 0) {
        return false;
    }
    SetInjury(injury_ - 1, true);
    return injury_ == 0;
}

void CPersonData::SetShakui(int index, bool recalc) {
    // The no-rank index is stored as -1. The comparison below uses the stored form, so clearing a
    // rank that is already absent triggers no recalculation.
    const int stored = index == kNoShakui ? -1 : index;
    const bool changed = stored != shakui_;
    shakui_ = stored;
    if (recalc && changed) {
        RecalcAbilities();
    }
}

CShakuiData* CPersonData::GetShakui() const {
    return GetShakuiData(shakui_);
}

// A ruler draws no salary, whatever rank he holds. A person without a valid rank record still
// counts as 1, not 0.
int CPersonData::GetSalaryValue() const {
    if (status_ == kStatusRuler) {
        return 0;
    }
    const CShakuiData* rank = GetShakui();
    return IsValidData(rank) ? rank->GetSalary() : kSalaryWithoutRank;
}

// A ruler is ordered by the kanshaku of his top force and anyone else by his own shakui, so a
// ruler's shakui plays no part here. Each branch has its own fallback for a missing record.
int CPersonData::GetRankOrderValue() const {
    if (status_ == kStatusRuler) {
        const CForceData* top = GetTopForce();
        const CKanshakuData* rank =
            IsValidData(top) ? GetKanshakuData(top->GetKanshakuIndex()) : nullptr;
        return IsValidData(rank) ? rank->GetOrderValue() : kRulerOrderWithoutRank;
    }
    const CShakuiData* rank = GetShakui();
    return IsValidData(rank) ? rank->GetOrderValue() : kOrderWithoutRank;
}

int CPersonData::GetShakuiBonusMask() const {
    const CShakuiData* rank = GetShakui();
    return IsValidData(rank) ? rank->GetBonusMask() : 0;
}

int CPersonData::GetShakuiBonus() const {
    const CShakuiData* rank = GetShakui();
    return IsValidData(rank) ? rank->GetBonus() : 0;
}

int CPersonData::GetShakuiBonusFor(int k) const {
    const CShakuiData* rank = GetShakui();
    return IsValidData(rank) ? rank->GetBonusFor(k) : 0;
}

// Variants: 0 is the bare base, 1 the base with the best item, 2 the base reduced by injury, 3 the
// base with the rank bonus, 4 the stored total from the last recalculation. An ability index
// outside 0 to 3 or an unknown variant gives 0.
int CPersonData::AbilityValue(int k, int variant) const {
    if (k < 0 || k >= kAbilityCount) {
        return 0;
    }
    const int base = GetBaseAbility(k);
    switch (variant) {
        case 0:
            return base;
        case 1: {
            // Items of the same ability do not add up: only the largest bonus counts. Starting at
            // 0 means that a negative bonus never lowers the ability.
            int best = 0;
            for (const CItemData* item : items_) {
                if (IsValidData(item) && item->GetAbilityKind() == k) {
                    best = std::max(best, item->GetBonus());
                }
            }
            return base + best;
        }
        case 2:
            // Base 80 at injury level 3 gives 80 * 70 / 100 = 56. The floor of 1 keeps a badly
            // injured person from dropping to 0.
            return std::max(1, muldiv(base, 100 - injury_ * kInjuryStep, 100));
        case 3:
            return base + GetShakuiBonusFor(k);
        case 4:
            return GetAbility(k);
        default:
            return 0;
    }
}

// Raises the base ability by one point, after a roll unless forced, and then rebuilds the stored
// total from it. True means that the base really rose. The message goes out only for a
// player-controlled person.
bool CPersonData::TryRaiseAbility(int k, bool forced) {
    if (!forced && kakuritsu(kAbilityRiseChance, RANDOM_GLOBAL, 1) == 0) {
        return false;
    }
    const int before = GetBaseAbility(k);
    const int after = AddBaseAbility(k, 1);
    // AddBaseAbility may leave the value as it was. Then nothing is recalculated or announced,
    // even when the rise was forced.
    if (before >= after) {
        return false;
    }
    RecalcAbilities();
    if (IsPlayerControlled() != 0) {
        const WorldMessage window(kAbilityRoseNarration, {this}, {k, after - before, after});
        const WorldMessage list(kAbilityRoseList, {this}, {k, after - before, after});
        WorldMessages().ShowNarrationOrQueue(window, list, kNewsEntry, GetMapSquare(),
                                             GetTopForce(), kMessagePosition, kAbilityRoseStyle);
    }
    return true;
}

// Rebuilds the totals that GetAbility returns. Whatever changes injury, rank, items or base
// ability with recalc off must end with a call to this, or the totals stay stale.
void CPersonData::RecalcAbilities() {
    for (int k = 0; k < kAbilityCount; ++k) {
        // Taking the base off variant 1 leaves the bare item bonus, so injury shrinks the base but
        // not the bonuses. Base 80, injury 2, items of +5 and +7 and a rank bonus of 3 give 64 + 7
        // + 3 = 74.
        const int itemBonus = AbilityValue(k, 1) - GetBaseAbility(k);
        SetAbility(k, AbilityValue(k, 2) + itemBonus + GetShakuiBonusFor(k));
    }
}

bool CPersonData::HasItemOfKind(int kind) const {
    return std::any_of(items_.begin(), items_.end(), [kind](const CItemData* item) {
        return IsValidData(item) && item->GetItemKind() == kind;
    });
}

// Keeps the item's holder and the persons' item lists in step: a previous holder drops it first,
// then it is listed here once and points to this person. The recalc choice applies to the previous
// holder too.
void CPersonData::TakeItem(CItemData* item, bool recalc) {
    if (item == nullptr) {
        return;
    }
    CPersonData* holder = item->GetHolder();
    if (holder != nullptr && holder != this) {
        holder->DropItem(item, recalc);
    }
    if (!HasItem(item)) {
        AddItemToList(item);
    }
    item->SetHolder(this);
    if (recalc) {
        RecalcAbilities();
    }
}

// Takes the items without recalculating and then does so once for the taker. Previous holders are
// not recalculated here, so the caller must see to that, as TakeAllItemsOf does. Items the person
// already held are counted as well.
int CPersonData::TakeItems(const CKeldDataList& items, bool recalc) {
    int count = 0;
    for (CGameData* record : items) {
        // The cast gives null for a record that is not an item, which is skipped and not counted.
        if (CItemData* item = dynamic_cast<CItemData*>(record)) {
            TakeItem(item, false);
            ++count;
        }
    }
    if (recalc) {
        RecalcAbilities();
    }
    return count;
}

int CPersonData::TakeAllItemsOf(CPersonData* other, bool recalc) {
    if (other == nullptr || other == this) {
        return 0;
    }
    // Works on a copy because each TakeItem removes the item from the other person's list while
    // the loop is running.
    CKeldDataList items;
    other->CopyItemList(items);
    const int count = TakeItems(items, recalc);
    if (recalc) {
        other->RecalcAbilities();
    }
    return count;
}

void CPersonData::DropItem(CItemData* item, bool recalc) {
    if (item == nullptr) {
        return;
    }
    RemoveItemFromList(item);
    // An item that already answers to someone else keeps that holder; it is only struck from this
    // list.
    if (item->GetHolder() == this) {
        item->SetHolder(nullptr);
    }
    if (recalc) {
        RecalcAbilities();
    }
}

void CPersonData::DropAllItems(bool recalc) {
    // A copy again, since the loop body removes entries from items_.
    const std::vector<CItemData*> held = items_;
    for (CItemData* item : held) {
        if (item->GetHolder() != this) {
            // Only in the list: the item answers to another holder.
            RemoveItemFromList(item);
            continue;
        }
        item->MoveTo(nullptr, false);
    }
    if (recalc) {
        RecalcAbilities();
    }
}

bool CPersonData::KnowsOrGrantedByItem(const CHeihouData* tactic) const {
    if (!IsValidData(tactic)) {
        return false;
    }
    if (KnowsTacticOf(tactic)) {
        return true;
    }
    return std::any_of(items_.begin(), items_.end(), [tactic](const CItemData* item) {
        return IsValidData(item) && item->GetTactic() == tactic;
    });
}

// A tactic is usable from any of three sources: the person's own knowledge, an item he holds, or
// the tactics of his top force. An invalid tactic fails the first test and is checked again before
// its index is read.
bool CPersonData::CanUseTactic(const CHeihouData* tactic) const {
    if (KnowsOrGrantedByItem(tactic)) {
        return true;
    }
    const CForceData* top = GetTopForce();
    return IsValidData(tactic) && IsValidData(top) && top->Tactics().Has(tactic->GetIndex());
}

bool CPersonData::CanUseTacticIndex(int i) const {
    return CanUseTactic(GetHeihouData(i));
}

int CPersonData::CollectUsableTactics(CKeldDataList& list, ListPredicate filter,
                                      bool append) const {
    // The usable tactics are gathered apart, in index order, so that FilterFrom alone decides what
    // becomes of the caller's list, by filter and append.
    CKeldDataList usable;
    for (int i = 0; i < kHeihouCount; ++i) {
        CHeihouData* tactic = GetHeihouData(i);
        if (CanUseTactic(tactic)) {
            usable.AddTail(tactic);
        }
    }
    return list.FilterFrom(usable, filter, append);
}

int CPersonData::CountUsableTactics() const {
    CKeldDataList list;
    return CollectUsableTactics(list, nullptr, false);
}
