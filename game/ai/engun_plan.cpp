/*
 * Sends a computer force's armies to the building named in its alliance. Start rolls on the
 * relation with the ally, checks the building and gathers the garrisons fit to send; NextPick
 * tests those garrisons again and fills candidate_ from them; MakeProcess takes one source off
 * candidate_ and builds its sortie. NextPick has to succeed before MakeProcess, since candidate_
 * carries the choice from one to the other.
 */
#include "game/ai/engun_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/sortie_values.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"

namespace {

constexpr int kReinforcementPlanType = 59;
constexpr int kEngunReadySoldiers = 10000;
constexpr int kEngunReadyMorale = 70;
constexpr int kEngunMaxArmies = 2;

// All four tests must hold at once, so 9,999 soldiers fail at whatever morale. The officer list is
// discarded; it exists to learn whether anybody is stationed there.
bool IsReinforcementReady(const CChiikiBuildingData* building, const CChiikiBuildingData* target) {
    CPersonList officers;
    return building->GetSoldiers() >= kEngunReadySoldiers &&
           building->GetMorale() >= kEngunReadyMorale &&
           building->CopyGarrisonPersons(officers) > 0 && AIIsFrontierOfTopForce(building, target);
}

// Leadership plus war.
int KeyLeadershipWar(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetAbility(0) + person->GetAbility(1);
}

// Ordinary officers (status 3).
int IsOrdinary(ListContext* context) {
    return static_cast<const CPersonData*>(context->item)->GetStatus() == kStatusOfficer ? 1 : 0;
}

}  // namespace

CAIEngunPlan::CAIEngunPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kReinforcementPlanType, actor) {}

bool CAIEngunPlan::HasMore() {
    return GetBudget() > 0 && !sources_.IsEmpty() && IsValidData(target_);
}

int CAIEngunPlan::Start() {
    CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr) {
        return 0;
    }
    const CForceData* ally = actor->GetAlly();
    // The relation itself is the percentage rolled: at 70 the plan goes on about seven times in
    // ten.
    if (!IsValidData(ally) || !AIRollPercent(actor->GetRelationWith(ally))) {
        return 0;
    }
    target_ = actor->GetAllianceBuilding();
    if (!IsValidData(target_)) {
        return 0;
    }
    // Without a valid top force holder stays null and the hostility test is skipped, so a building
    // nobody holds remains a target. The frontier test applies either way.
    const auto* holder = DowncastIfValid<CForceData>(target_->GetTopForce());
    if ((holder != nullptr && !AIIsHostileTarget(actor, holder)) ||
        !AIIsFrontierBuilding(actor, target_)) {
        return 0;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, nullptr);
    sources_.RemoveAll();
    for (CGameData* record : own) {
        if (IsReinforcementReady(static_cast<CChiikiBuildingData*>(record), target_)) {
            sources_.AddTail(record);
        }
    }
    sources_.SortByKey(AIKeySoldiers, kSortDescending);
    return sources_.IsEmpty() ? 0 : 1;
}

bool CAIEngunPlan::NextPick() {
    CChiikiBuildingList ready;
    for (CGameData* record : sources_) {
        if (IsValidData(target_) &&
            IsReinforcementReady(static_cast<CChiikiBuildingData*>(record), target_)) {
            ready.AddTail(record);
        }
    }
    if (ready.IsEmpty() ||
        AIPickBestCandidates(candidate_, ready, target_, 0, kEngunMaxArmies) == 0) {
        return false;
    }
    // Replaced only after a successful pick; a failed one leaves sources_ as it was.
    sources_.Copy(ready);
    return true;
}

int CAIEngunPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                 CGameData* reference, int /*parameter*/) {
    out.RemoveAll();
    int need = AICombatPower(reference);
    // Falling short gives 0 with out already emptied: garrisons of 12,000 and 15,000 power against
    // a need of 30,000 send nobody.
    if (AISumCombatPower(source) < need) {
        return 0;
    }
    return AIAppendUntilPowerPasses(out, source, need);
}

CJinkeiData* CAIEngunPlan::ChooseFormation(const CKeldDataList& candidates, bool /*primary*/) {
    return HighestFormation(candidates, 4);
}

CProcess* CAIEngunPlan::MakeProcess() {
    CForceData* actor = GetActorForce();
    // The source leaves candidate_ before the checks, so a call that returns null has still used
    // it up.
    auto* source = DowncastIfValid<CChiikiBuildingData>(candidate_.sources.RemoveHead());
    if (actor == nullptr || source == nullptr) {
        return nullptr;
    }
    CPersonList free;
    int count = 0;
    AICollectFreeOfficersOfBuilding(free, count, source);
    CPersonList persons;
    persons.FilterFrom(free, IsOrdinary, false);
    persons.SortByKey(KeyLeadershipWar, kSortDescending);
    if (persons.IsEmpty()) {
        return nullptr;
    }
    // The order of the last army is overwritten, not reset: its
    // formations, places and tactics are composed afresh below.
    if (!AISetFixedArmy(candidate_.order, source, persons, count)) {
        return nullptr;
    }
    EquipArmy(candidate_, target_);
    return MakeSortieProcess(candidate_);
}
