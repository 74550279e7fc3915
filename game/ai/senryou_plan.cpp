/*
 * Sends armies from ready border buildings to unowned buildings on the frontier. Start rolls on
 * the ruler's ambition, then collects targets and sources. NextTarget drops sources that are no
 * longer ready and stores a target with its chosen sources in candidate_, which MakeProcess then
 * turns into one sortie. NextTarget therefore has to succeed before MakeProcess is called, and
 * RankCandidates decides whether the sources are strong enough for a target.
 */
#include "game/ai/senryou_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/sortie_values.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kOccupationPlanType = 60;
constexpr int kSenryouMaxArmies = 5;
constexpr int kOccupationFormation = 6;
constexpr int kUpperGroupBonus = 20;

// Building, ListQueryRef (the actor): unowned, usable, on the actor's
// frontier and not of its ruler.
int IsOccupationTarget(ListContext* context) {
    // The downcast gives null for a record that does not qualify, and the null test comes first so
    // that the later tests can use the pointer.
    const auto* building = DowncastIfValid<CChiikiBuildingData>(context->item);
    const auto* actor = static_cast<CForceData*>(static_cast<ListQueryRef*>(context)->ref);
    return building != nullptr && AIIsUsableBuilding(building) && building->IsUnowned() &&
                   !actor->IsRulerOf(building) && AIIsFrontierBuilding(actor, building)
               ? 1
               : 0;
}

}  // namespace

CAISenryouPlan::CAISenryouPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kOccupationPlanType, actor) {}

int CAISenryouPlan::Start() {
    CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr) {
        return 0;
    }
    const CPersonData* ruler = GetActorRuler();
    const int a = ruler != nullptr ? limsub(ruler->GetAmbition(), 7) : 0;
    // The chance is the square of the ambition above 7: an ambition of 12 gives 5 * 5 = 25
    // percent, or 45 in the upper group. Without a ruler the square is 0 and the group bonus alone
    // remains.
    const int chance = a * a + (IsActorUpperGroup() ? kUpperGroupBonus : 0);
    if (!AIRollPercent(chance)) {
        return 0;
    }
    if (PolicyTargetTopForce() != nullptr) {
        return 0;
    }
    ListQueryRef byActor;
    byActor.InitUnbounded(actor);
    targets_.SelectFromTableWithQuery(IsOccupationTarget, byActor, false);
    targets_.SortByKey(CChiikiBuildingList::KeyMaxDurability, kSortDescending);
    if (targets_.IsEmpty()) {
        return 0;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, nullptr);
    sources_.RemoveAll();
    for (CGameData* record : own) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        // The same actor query serves twice, for choosing the targets above and for the border
        // test here.
        if (AIIsReadySource(building) && own.TestRecordWithQuery(AIBordersForce, byActor, record)) {
            sources_.AddTail(record);
        }
    }
    sources_.SortByKey(AIKeySoldiers, kSortDescending);
    return sources_.IsEmpty() ? 0 : 1;
}

bool CAISenryouPlan::HasMore() {
    return GetBudget() > 0 && !sources_.IsEmpty() && !targets_.IsEmpty();
}

bool CAISenryouPlan::NextTarget() {
    // Readiness is tested again for each target, because armies sent since Start may have drained
    // a building.
    CChiikiBuildingList ready;
    for (CGameData* record : sources_) {
        if (AIIsReadySource(static_cast<CChiikiBuildingData*>(record))) {
            ready.AddTail(record);
        }
    }
    if (ready.IsEmpty()) {
        return false;
    }
    if (AIPickBestForEach(candidate_, ready, targets_, 0, kSenryouMaxArmies) == 0) {
        return false;
    }
    // The narrowed list replaces the sources only after a pick succeeded; a failed pick leaves
    // both lists untouched.
    sources_.Copy(ready);
    // The target leaves the list as soon as it is chosen, so it is not picked again, while
    // candidate_ keeps it for MakeProcess.
    targets_.Remove(candidate_.target);
    return true;
}

int CAISenryouPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                   CGameData* reference, int /*parameter*/) {
    out.RemoveAll();
    // Half the target's power is enough: against 9000 the sources together need at least 4500.
    // With less, no candidate is returned and the target is passed over.
    int need = AICombatPower(reference) / 2;
    if (AISumCombatPower(source) < need) {
        return 0;
    }
    return AIAppendUntilPowerPasses(out, source, need);
}

CJinkeiData* CAISenryouPlan::ChooseFormation(const CKeldDataList& candidates, bool primary) {
    return primary ? GetJinkeiData(kOccupationFormation) : HighestFormation(candidates, 7);
}

CProcess* CAISenryouPlan::MakeProcess() {
    CPersonList persons;
    int count = 0;
    CChiikiBuildingData* source = TakeSourceOfficers(candidate_, persons, count);
    if (source == nullptr) {
        return nullptr;
    }
    // The order must hold its officers and soldiers before EquipArmy works on the candidate; a
    // source that cannot fill the army ends the attempt.
    if (!AISetFixedArmy(candidate_.order, source, persons, count)) {
        return nullptr;
    }
    EquipArmy(candidate_, candidate_.GetTargetBuilding());
    return MakeSortieProcess(candidate_);
}
