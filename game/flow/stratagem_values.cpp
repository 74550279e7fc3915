/*
 * Works out how likely each stratagem is to succeed, as a number the caller can compare with a
 * roll. The usual pattern is an ability of the officer less a defence of the target, held under a
 * cap, with 0 for missing data or an unfit target. Several formulas have no lower bound, so a weak
 * officer can get a negative value. SeizeItemValue draws from the global random numbers, so it and
 * SeizeSuccessValue may answer differently from one call to the next.
 */
#include "game/flow/stratagem_values.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"

namespace {

// The tactic that makes an officer's encouragement stronger.
constexpr int kEncourageTactic = 28;

// The highest value of each stratagem, however far the officer is ahead. Encouragement and relief
// have no cap.
constexpr int kFalseReportCap = 35;
constexpr int kDisturbCap = 30;
constexpr int kDiscordCap = 40;
constexpr int kFireCap = 50;
constexpr int kSeizeFundsCap = 25;
constexpr int kRumourCap = 40;
// A building must be sturdier than this to catch fire.
constexpr int kFireMinDurability = 100;
// The intelligence counted for a realm without a strategist.
constexpr int kNoStrategistIntelligence = 60;

// A missing person counts as ability 0, so a building without a leader defends with nothing.
int Ability(const CPersonData* person, int k) {
    return person != nullptr ? person->GetAbility(k) : 0;
}

// The highest current ability k among the unit's officers.
int BestOfUnit(const CUnitData* unit, int k) {
    int value = 0;
    // The value counts only when an officer was actually found.
    return unit->GetBestOfficerA(&value, k, 1) != nullptr ? value : 0;
}

int GarrisonLeaderLeadership(const CChiikiBuildingData* building) {
    return Ability(building->GetLeader(), kLeadership);
}

// A deception against the unit: 0 when it is countered, else the margin of
// the officer's intelligence over the unit's defence, capped and halved in
// the shielding formation.
int DeceptionValue(const CPersonData* officer, const CUnitData* unit, int defence, int cap) {
    if (UnitHasTactic(unit, kCounterTactic)) {
        return 0;
    }
    // The added 10 leaves a chance between equals: equal abilities give 10 * 3 / 4 = 7.
    // Intelligence 80 against 60 gives a margin of 30 and a value of 22, or 11 in the shielding
    // formation.
    const int margin = std::max(0, Ability(officer, kIntelligence) - defence + 10);
    const int value = std::min(cap, margin * 3 / 4);
    // Halving comes after the cap, so a shielded unit allows at most 17 for a false report and 15
    // for a disturbance.
    return unit->IsCurrentFormation(kShieldingFormation) ? value / 2 : value;
}

}  // namespace

int FalseReportValue(const CPersonData* officer, const CUnitData* unit, int flag) {
    if (officer == nullptr || unit == nullptr) {
        return 0;
    }
    const int state = unit->GetState();
    // Flag 0 asks whether the unit can be deceived in its present state; other flags give the
    // value regardless of state.
    if (flag == 0 && state != kUnitNormal && state != kUnitBroken) {
        return 0;
    }
    return DeceptionValue(officer, unit, BestOfUnit(unit, kIntelligence), kFalseReportCap);
}

int DisturbValue(const CPersonData* officer, const CUnitData* unit, int flag) {
    if (officer == nullptr || unit == nullptr) {
        return 0;
    }
    // The flag governs only the state test; the default formation gives 0 in either case.
    if ((flag == 0 && unit->GetState() != kUnitNormal) ||
        unit->IsCurrentFormation(kDefaultFormation)) {
        return 0;
    }
    return DeceptionValue(officer, unit, BestOfUnit(unit, kLeadership), kDisturbCap);
}

int EncourageValue(const CPersonData* officer, const CUnitData* unit, int flag) {
    if (officer == nullptr || unit == nullptr) {
        return 0;
    }
    if (flag == 0 && unit->GetState() == kUnitElated) {
        return 0;
    }
    // Intelligence 80 gives 25, or 45 with the tactic. Below 30 the base turns negative: 20 gives
    // -5.
    const int value = (Ability(officer, kIntelligence) - 30) / 2;
    return officer->KnowsTactic(kEncourageTactic) ? value + 20 : value;
}

int ReliefSoldierLimit(const CUnitData* unit) {
    const CPersonData* commander = unit != nullptr ? unit->GetLeader() : nullptr;
    return IsValidData(commander) ? commander->GetRankOrderValue() : 0;
}

int ReliefValue(const CPersonData* officer, const CUnitData* unit, int flag) {
    if (officer == nullptr || unit == nullptr) {
        return 0;
    }
    // Here every flag except 1 tests for room, whereas the functions above test the state only for
    // flag 0.
    if (flag != 1 && unit->GetSoldiers() >= ReliefSoldierLimit(unit)) {
        return 0;
    }
    // Leadership 70 gives 50 and 100 gives 87; at 30 or less nothing is left.
    return (Ability(officer, kLeadership) - 30) * 5 / 4;
}

int DiscordValue(const CPersonData* officer, const CPersonData* person) {
    if (officer == nullptr || person == nullptr) {
        return 0;
    }
    // Each point of honour below 7 adds 5 and each above takes 5 away. Intelligence 80 against 70
    // with honour 4 gives 10 + 15 = 25.
    return std::min(kDiscordCap, Ability(officer, kIntelligence) - Ability(person, kIntelligence) +
                                     5 * (7 - person->GetHonour()));
}

int FireValue(const CPersonData* officer, const CChiikiBuildingData* building) {
    if (officer == nullptr || building == nullptr ||
        building->GetDurability() <= kFireMinDurability) {
        return 0;
    }
    // War 90 against a garrison leader with leadership 60 gives 90 - 40 - 20 = 30.
    return std::min(kFireCap,
                    Ability(officer, kWar) - 2 * GarrisonLeaderLeadership(building) / 3 - 20);
}

CItemData* SeizeItemTarget(const CChiikiBuildingData* building) {
    if (building == nullptr) {
        return nullptr;
    }
    CItemList items;
    for (const CPersonData* person : building->Garrison().Officers()) {
        if (!IsValidData(person)) {
            continue;
        }
        for (CItemData* item : person->Items()) {
            if (IsValidData(item)) {
                items.AddTail(item);
            }
        }
    }
    // Ascending order puts the item with the lowest grade key at the head, and that is the one
    // aimed at.
    items.SortByKey(&CItemList::KeyGrade, kSortAscending);
    return dynamic_cast<CItemData*>(items.GetHead());
}

int SeizeItemValue(const CPersonData* officer, const CChiikiBuildingData* building) {
    // The chance is drawn every time, whether or not there is an item.
    if (kakuritsu(50, RANDOM_GLOBAL, 1) == 0 || officer == nullptr) {
        return 0;
    }
    const CItemData* item = SeizeItemTarget(building);
    if (item == nullptr) {
        return 0;
    }
    const CPersonData* holder = item->GetHolder();
    const int best = holder != nullptr ? holder->GetBestAbility() : 0;
    // The grade counts double: war 95 against an item of grade 5 whose holder's best ability is 70
    // gives 95 - 10 - 70 = 15.
    return Ability(officer, kWar) - 2 * item->GetParam(kItemGradeParam) - best;
}

int CollectCaptivesOfRealm(CPersonList& out, CForceData* realm, CChiikiBuildingData* building) {
    // Emptied before the checks, so a caller reusing a list finds no old captives in it after an
    // early return.
    out.RemoveAll();
    if (!IsValidData(realm) || building == nullptr) {
        return 0;
    }
    ListQueryRef query;
    query.InitUnbounded(realm);
    return out.SelectCaptivesInBuilding(building, &CPersonList::BelongsToForce, query, false);
}

int SeizeCaptiveValue(const CPersonData* officer, CChiikiBuildingData* building) {
    if (officer == nullptr) {
        return 0;
    }
    CPersonList captives;
    const int n = CollectCaptivesOfRealm(captives, officer->GetTopForce(), building);
    // Without captives the officer's war counts for nothing. Three captives and war 80 give 3 + 4
    // = 7.
    return n == 0 ? 0 : n + Ability(officer, kWar) / 20;
}

int SeizeFundsValue(const CPersonData* officer, const CChiikiBuildingData* building) {
    if (officer == nullptr || building == nullptr) {
        return 0;
    }
    const CForceData* force = building->GetForce();
    if (!IsValidData(force) || force->GetFunds() <= 0) {
        return 0;
    }
    // War 90 against 20000 soldiers and a leader with leadership 60 gives 90 - 20 - 50 = 20.
    return std::min(kSeizeFundsCap, Ability(officer, kWar) - building->GetSoldiers() / 1000 -
                                        (2 * GarrisonLeaderLeadership(building) + 30) / 3);
}

int SeizeSuccessValue(const CPersonData* officer, CChiikiBuildingData* building) {
    // All three are worked out each time and the best one counts, so the random draw for the item
    // is used up even when another value wins.
    return std::max({SeizeItemValue(officer, building), SeizeCaptiveValue(officer, building),
                     SeizeFundsValue(officer, building)});
}

int RumourValue(const CPersonData* officer, const CForceData* a, const CForceData* b) {
    if (officer == nullptr || !IsValidData(a) || !IsValidData(b)) {
        return 0;
    }
    // No rumour works between two forces that are both players'.
    if (a->IsPlayerForce() != 0 && b->IsPlayerForce() != 0) {
        return 0;
    }
    const CPersonData* strategist = a->GetStrategist();
    const int strategistIntelligence =
        IsValidData(strategist) ? strategist->GetAbility(kIntelligence) : kNoStrategistIntelligence;
    // Only the ruler and strategist of a defend, so swapping a and b can change the value.
    // Intelligence 90 against a ruler with 70 and no strategist gives 90 - (70 + 60) / 2 = 25.
    return std::min(kRumourCap,
                    Ability(officer, kIntelligence) -
                        (Ability(a->GetRuler(), kIntelligence) + strategistIntelligence) / 2);
}
