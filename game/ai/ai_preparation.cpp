/*
 * Prepares the words of forces and buildings that hold the computer player's flags and priorities.
 * One Step clears a per-force flag, ranks the forces when the period is due, marks buildings that
 * deployed units will soon reach, and returns to the parent. Each change reads a record's word,
 * alters the local copy and stores it back, which leaves the word's other fields as they were.
 */
#include "game/ai/ai_preparation.h"

#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/sortie_values.h"
#include "game/flow/process/flow_calendar.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kRankPeriod = 45;
constexpr int kTopRankPriority = 50;
constexpr int kThreatDays = 5;

// The bonus is added to the standing before sorting: standing 300 becomes 500 for group 326, 400
// for 347 or 621, and stays 300 otherwise.
int BondBonus(int group) {
    switch (group) {
        case 326:
            return 200;
        case 347:
        case 621:
            return 100;
        default:
            return 0;
    }
}

// Both flags are written together, so moving a force into one group also takes it out of the
// other.
void SetGroups(CGameData* force, bool upper, bool lower) {
    CParamWord word = AIWordOf(force);
    word.SetFlag7(upper);
    word.SetFlag8(lower);
    AIStoreWord(force, word);
}

}  // namespace

// The item is cast without a check, so this key fits lists of forces only. A force without a ruler
// scores its standing alone.
int AIForceScore(ListContext* context) {
    const auto* force = static_cast<const CForceData*>(context->item);
    const CPersonData* ruler = force->GetRuler();
    return force->GetStanding() + (ruler != nullptr ? BondBonus(ruler->GetBondGroup()) : 0);
}

void CAIPreparation::Step() {
    ClearForceTurnFlags();
    RankForcesForAI();
    FlagThreatenedBuildings();
    SetNextProcess(GetParent(), 0);
}

void ClearForceTurnFlags() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            CParamWord word = AIWordOf(force);
            word.SetFlag11(false);
            AIStoreWord(force, word);
        }
    }
}

void RankForcesForAI() {
    // On days that are not due, the priorities and groups of the last ranking stay in force.
    if (!IsPeriodDue(0, kRankPeriod, 0)) {
        return;
    }
    CForceList all;
    all.SelectAll();
    all.SortByKey(AIForceScore, kSortDescending);
    int priority = kTopRankPriority;
    CForceList contest;
    // Priorities fall by one along the sorted list: 50, 49, 48. Clearing both group flags here
    // leaves player forces, and forces that are not top forces, in neither group unless their
    // information is hidden.
    for (CGameData* record : all) {
        auto* force = static_cast<CForceData*>(record);
        CParamWord word = AIWordOf(force);
        word.SetFlag7(false);
        word.SetFlag8(false);
        word.SetLowValue(priority);
        AIStoreWord(force, word);
        --priority;
    }
    for (CGameData* record : all) {
        auto* force = static_cast<CForceData*>(record);
        if (force->IsInfoHidden() != 0) {
            SetGroups(force, true, false);
        } else if (force->IsPlayerForce() == 0 && force->IsTopForce()) {
            // Appending while walking the sorted list keeps contest in score order, which the head
            // and tail removals below rely on.
            contest.AddTail(force);
        }
    }
    const int n = contest.GetCount();
    // With fewer than four contestants none is grouped; hidden forces have already been put in the
    // upper group.
    if (n < 4) {
        return;
    }
    // The best third goes up and the worst third down, and the middle is split at random. Ten
    // forces give 3 up and 3 down, then the remaining 4 split 2 and 2. Five give 1 and 1, then the
    // remaining 3 split 1 up and 2 down, as the odd one goes to the lower group.
    for (int k = n / 3; k > 0; --k) {
        SetGroups(contest.RemoveHead(), true, false);
        SetGroups(contest.RemoveTail(), false, true);
    }
    contest.Shuffle(1);
    const int h = contest.GetCount() / 2;
    for (int i = 0; i < h; ++i) {
        SetGroups(contest.RemoveHead(), true, false);
    }
    while (CGameData* force = contest.RemoveTail()) {
        SetGroups(force, false, true);
    }
}

void FlagThreatenedBuildings() {
    // All marks are dropped first because the unit loop only sets them; otherwise a building would
    // stay marked after the unit had turned away.
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (IsValidData(building)) {
            CParamWord word = AIWordOf(building);
            word.SetFlag24(false);
            AIStoreWord(building, word);
        }
    }
    CUnitList units;
    units.SelectFromTable(CUnitList::IsDeployed, false);
    for (CGameData* record : units) {
        const auto* unit = static_cast<const CUnitData*>(record);
        CGameData* target = AIOrderTargetOf(unit);
        auto* building = target != nullptr && target->IsChiikiBuildingKind()
                             ? static_cast<CChiikiBuildingData*>(target)
                             : nullptr;
        // Units whose target is no regional building arrive here with null and depend on this test
        // to be skipped.
        if (!AIIsUsableBuilding(building)) {
            continue;
        }
        // The limit is exclusive: 4 days of march marks the building, 5 does not.
        if (unit->MarchDaysTo(building) < kThreatDays) {
            CParamWord word = AIWordOf(building);
            word.SetFlag24(true);
            AIStoreWord(building, word);
        }
    }
}
