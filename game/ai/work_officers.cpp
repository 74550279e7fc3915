/*
 * Picks officers for work in a building by filtering its free officers on one ability, ranking
 * them and drawing by chance. A table of functions per ability lets one routine serve all four.
 */
#include "game/ai/work_officers.h"

#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/world/lists/person_list.h"

namespace {

constexpr int kMinimumAbility = 35;
constexpr int kMostOfficers = 5;

struct AbilityFunctions {
    ListPredicate inRange;
    ListKeyFunc value;
    ListKeyFunc lessSum;
};

// Indexed by AIAbility, so the entries must keep the order leadership, war, intelligence,
// politics.
constexpr AbilityFunctions kAbilityFunctions[] = {
    {&CPersonList::LeadershipInRange, &CPersonList::KeyLeadership, &AIKeyLeadershipLessSum},
    {&CPersonList::WarInRange, &CPersonList::KeyWar, &AIKeyWarLessSum},
    {&CPersonList::IntelligenceInRange, &CPersonList::KeyIntelligence, &AIKeyIntelligenceLessSum},
    {&CPersonList::PoliticsInRange, &CPersonList::KeyPolitics, &AIKeyPoliticsLessSum},
};

}  // namespace

int AIPickWorkOfficers(CPersonList& out, CChiikiBuildingData* building, AIAbility ability) {
    out.RemoveAll();
    const AbilityFunctions& functions = kAbilityFunctions[ability];
    CPersonList free;
    int inBuilding = 0;
    const int count = AICollectFreeOfficersOfBuilding(free, inBuilding, building);
    if (count == 0) {
        return 0;
    }
    CPersonList able;
    ListQuery range(kMinimumAbility, 0x7FFFFFFF);
    able.FilterFromWithQuery(free, functions.inRange, range, false);
    if (able.IsEmpty()) {
        return 0;
    }
    able.SortByKey(functions.lessSum, kSortDescending);
    // The number of tries comes from all free officers, not just the able ones: with 9 free, up to
    // 4 are tried even if only 5 are able.
    return out.SelectByChance(able, functions.value, false, count / 2, kMostOfficers);
}
