#pragma once
// What the grant and confiscation dialogs show of a treasure and of what
// moving it does: the treasure's own texts and picture, and the changes of
// loyalty and ability on the giving and the receiving side.

#include <string>

class CItemData;
class CPersonData;

struct TreasureTexts {
    std::string name;
    std::string kind;
    // The kind's special effect; empty for most kinds.
    std::string effect;
    // "ability+bonus"; the ability's name is empty when the treasure raises
    // none.
    std::string ability;
    std::string tactic;
    std::string description;
};

// Every text empty without a valid treasure.
TreasureTexts MakeTreasureTexts(const CItemData* item);
// The still of the treasure's picture in the dialogs (72 + picture number,
// 72 outside 0-99).
int TreasureStillNumber(const CItemData* item);

// The largest ability bonus among the person's treasures that raise the
// given ability, leaving out |except|; 0 when none (or no valid person).
int BestBonusOfAbility(const CPersonData* person, int ability, const CItemData* except);
// The bonus the treasure adds to the person's ability: nothing when he
// keeps another treasure of that ability that is as good.
int EffectiveBonus(const CItemData* item, const CPersonData* person, const CItemData* except);

// The receiver's loyalty and gain: loyalty of 100 and above shows 100
// alone; the gain stops at 100.
std::string GrantLoyaltyText(int loyalty, int bonus);
// The holder's loyalty and loss (one and a half times the weight): never
// below 0, and loyalty above 100 loses only what falls under 100.
std::string ConfiscationLoyaltyText(int loyalty, int weight);
// "ability+gain", or the ability alone without a gain.
std::string AbilityGainText(int ability, int gain);
// "ability-loss", or the ability alone without a loss.
std::string AbilityLossText(int ability, int loss);
// The holder's ability and loss when the treasure is taken: the loss shown
// is never more than the ability.
std::string ConfiscatedAbilityText(int ability, int loss);

struct ListContext;
// The order treasures are offered in: by kind ("名馬" first), then by
// ability bonus, higher first, when sorted descending.
int TreasureSortKey(ListContext* context);
