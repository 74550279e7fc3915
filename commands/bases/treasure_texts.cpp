/*
 * Turns a treasure and a person's figures into the short strings a dialog shows, and changes
 * neither. The bonus functions work out what a treasure counts for beside the others its holder
 * keeps; the text functions print a current value and its change, and the loyalty ones cut the
 * change so that the result stays between 0 and 100.
 */
#include "commands/bases/treasure_texts.h"

#include <algorithm>
#include <cstdio>

#include "commands/bases/formatted_numbers.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "ui/pictures/still_pictures.h"

namespace {

constexpr const char* kAbilityFormat = "\x25\x73\x2b\x25\x64";  // %s+%d
// A treasure's loyalty weight costs its holder half as much again.
constexpr int kLossNumerator = 3;
constexpr int kLossDenominator = 2;
constexpr int kLoyaltyCeiling = 100;
// Kinds weigh more than any bonus.
constexpr int kKindWeight = 128;

}  // namespace

TreasureTexts MakeTreasureTexts(const CItemData* item) {
    TreasureTexts texts;
    if (!IsValidData(item)) {
        return texts;
    }
    texts.name = item->Name();
    texts.kind = ItemKindName(item->GetItemKind());
    texts.effect = ItemSpecialName(item->GetSpecialKind());
    char ability[64];
    std::snprintf(ability, sizeof ability, kAbilityFormat, AbilityName(item->GetAbilityKind()),
                  item->GetBonus());
    texts.ability = ability;
    const CHeihouData* tactic = item->GetTactic();
    if (IsValidData(tactic)) {
        texts.tactic = tactic->Name();
    }
    texts.description = item->DescriptionText();
    return texts;
}

int TreasureStillNumber(const CItemData* item) {
    return ItemStillNumber(IsValidData(item) ? item->GetValueC() : -1);
}

int BestBonusOfAbility(const CPersonData* person, int ability, const CItemData* except) {
    if (!IsValidData(person) || ability < 0) {
        return 0;
    }
    CItemList items;
    person->CopyItemList(items);
    int best = 0;
    for (CGameData* record : items) {
        const auto* item = static_cast<const CItemData*>(record);
        if (item != except && IsValidData(item) && item->GetAbilityKind() == ability) {
            best = std::max(best, item->GetBonus());
        }
    }
    return best;
}

int EffectiveBonus(const CItemData* item, const CPersonData* person, const CItemData* except) {
    if (!IsValidData(item)) {
        return 0;
    }
    const int bonus = item->GetBonus();
    // An equal bonus elsewhere already gives 0, and a better treasure counts in full, not by the
    // difference: 8 against a best of 5 returns 8. A treasure the person already holds must be
    // passed as |except|, or it ties with itself and gives 0.
    return BestBonusOfAbility(person, item->GetAbilityKind(), except) >= bonus ? 0 : bonus;
}

std::string GrantLoyaltyText(int loyalty, int bonus) {
    if (loyalty >= kLoyaltyCeiling) {
        return FormatNumbers("%d", kLoyaltyCeiling);
    }
    // A loyalty of 95 with a bonus of 10 would pass 100, so the text is "95+5".
    return FormatNumbers("%d+%d", loyalty,
                         loyalty + bonus <= kLoyaltyCeiling ? bonus : kLoyaltyCeiling - loyalty);
}

std::string ConfiscationLoyaltyText(int loyalty, int weight) {
    // Whole-number division drops the half: a weight of 5 costs 7.
    const int loss = weight * kLossNumerator / kLossDenominator;
    if (loyalty <= kLoyaltyCeiling) {
        return FormatNumbers("%d-%d", loyalty, std::min(loss, loyalty));
    }
    if (loyalty - loss >= kLoyaltyCeiling) {
        return FormatNumbers("%d", kLoyaltyCeiling);
    }
    // Loyalty 110 with a weight of 10 loses 15 and lands at 95, so "100-5" shows; 120 would land
    // at 105 and has left by the test above.
    return FormatNumbers("%d-%d", kLoyaltyCeiling, loss + kLoyaltyCeiling - loyalty);
}

std::string AbilityGainText(int ability, int gain) {
    return gain > 0 ? FormatNumbers("%d+%d", ability, gain) : FormatNumbers("%d", ability);
}

std::string AbilityLossText(int ability, int loss) {
    return loss > 0 ? FormatNumbers("%d-%d", ability, loss) : FormatNumbers("%d", ability);
}

std::string ConfiscatedAbilityText(int ability, int loss) {
    if (loss <= 0 || ability <= 0) {
        return FormatNumbers("%d", ability);
    }
    return FormatNumbers("%d-%d", ability, std::min(loss, ability));
}

int TreasureSortKey(ListContext* context) {
    const auto* item = static_cast<const CItemData*>(context->item);
    // Neighbouring kinds lie 128 apart, so the kind decides as long as bonuses stay within 0 to
    // 127: kind 1 with bonus 10 still beats kind 2 with bonus 100, by 38.
    return (CItemData::kKindCount - item->GetItemKind()) * kKindWeight + item->GetBonus();
}
