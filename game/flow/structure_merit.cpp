/*
 * Rewards a unit for its work on a structure: one random officer may gain in ability, then each
 * officer present gets experience in the given category and a try at one tactic.
 */
#include "game/flow/structure_merit.h"

#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"

namespace {

constexpr int kMeritExp = 3;
// What raising or breaking a structure teaches.
constexpr int kSentinelTactic = 20;
constexpr int kStructureTactic = 19;

}  // namespace

void GiveStructureMerit(CUnitData* unit, const CChiikiBuildingData* structure, int category) {
    if (unit == nullptr) {
        return;
    }
    if (CPersonData* lucky = unit->GetRandomOfficer()) {
        lucky->TryRaiseAbility(kLeadershipAbility, false);
    }
    // A null structure is allowed and counts as an ordinary one, so the officers try
    // kStructureTactic.
    const int tactic = structure != nullptr && structure->GetBuildingClass() == kStoneSentinelClass
                           ? kSentinelTactic
                           : kStructureTactic;
    for (CPersonData* officer : unit->Officers()) {
        if (officer == nullptr) {
            continue;
        }
        officer->AddCategoryExp(category, kMeritExp);
        officer->TryLearnTacticIndex(tactic);
    }
}
