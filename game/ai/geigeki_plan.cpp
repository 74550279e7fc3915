/*
 * Sends armies from a computer force's frontier buildings against deployed units of other rulers.
 * Start builds two lists, the units worth meeting and the buildings able to send; NextTarget
 * matches them, stores the result in candidate_ and strikes the chosen unit off the targets;
 * MakeProcess then turns one source of candidate_ into a sortie against that unit. MakeProcess
 * depends on a NextTarget that succeeded, because both the source and the target unit come from
 * candidate_.
 */
#include "game/ai/geigeki_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/sortie_values.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

namespace {

constexpr int kInterceptionPlanType = 58;
constexpr int kGeigekiReadySoldiers = 10000;
constexpr int kGeigekiReadyOfficers = 2;
constexpr int kGeigekiMaxArmies = 5;
constexpr int kMaxFollowers = 2;
constexpr int kGroupBOdds = 5;
constexpr int kOtherOdds = 3;
constexpr int kDangerDays = 20;

// Start and NextTarget share this test, so a building that loses soldiers or officers in between
// drops out. Unlike the reinforcement plan it does not look at morale.
bool IsInterceptionReady(const CForceData* actor, const CChiikiBuildingData* building) {
    CPersonList officers;
    return AIIsFrontierBuilding(actor, building) &&
           building->GetSoldiers() >= kGeigekiReadySoldiers &&
           building->CopyGarrisonPersons(officers) >= kGeigekiReadyOfficers;
}

// Unit, ListQueryRef (the actor): commandable and not of the actor's ruler.
int IsMovingStranger(ListContext* context) {
    const auto* unit = DowncastIfValid<CUnitData>(context->item);
    const auto* actor = static_cast<CForceData*>(static_cast<ListQueryRef*>(context)->ref);
    return unit != nullptr && (unit->GetFlags() & CUnitData::kFlagDeployed) != 0 &&
                   !actor->IsRulerOf(unit)
               ? 1
               : 0;
}

}  // namespace

int AIKeyDanger(ListContext* context) {
    const auto* unit = static_cast<const CUnitData*>(context->item);
    const auto* target = DowncastIfValid<CMapObjectData>(AIOrderTargetOf(unit));
    if (target == nullptr) {
        return 0;
    }
    // Closeness counts by its square. With 10,000 soldiers 5 days away c is 15 and the key 10,000
    // + 15 * 100 * 15 = 32,500; at 20 days c is 0 and the key is the bare 10,000. The division
    // drops the remainder, so fewer than 100 soldiers gain nothing from being close.
    const int c = limsub(kDangerDays, unit->MarchDaysTo(target));
    const int soldiers = unit->GetSoldiers();
    return soldiers + c * (soldiers / 100) * c;
}

CAIGeigekiPlan::CAIGeigekiPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kInterceptionPlanType, actor) {}

bool CAIGeigekiPlan::HasMore() {
    return GetBudget() > 0 && !sources_.IsEmpty() && !targets_.IsEmpty();
}

int CAIGeigekiPlan::Start() {
    CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr) {
        return 0;
    }
    const CForceData* enemy = PolicyTargetTopForce();
    if (!IsValidData(enemy) && AIRollPercent(50)) {
        return 0;
    }
    ListQueryRef aboutActor;
    aboutActor.InitUnbounded(actor);
    CUnitList moving;
    moving.SelectFromTableWithQuery(IsMovingStranger, aboutActor, false);
    CUnitList near;
    ListQueryRef inReach(actor, 0, GetSearchRadius());
    near.FilterFromWithQuery(moving, AIIsOrderTargetInReach, inReach, false);
    if (IsValidData(enemy)) {
        CUnitList ofEnemy;
        // Drawn from moving and not from near, so the policy target's units count however far
        // their order target lies from the force's buildings.
        for (CGameData* record : moving) {
            if (record->GetTopForce() == enemy) {
                ofEnemy.AddTail(record);
            }
        }
        targets_.SetUnion(near, ofEnemy);
    } else {
        targets_.Copy(near);
    }
    targets_.SortByKey(AIKeyDanger, kSortDescending);
    if (targets_.IsEmpty()) {
        return 0;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, nullptr);
    sources_.RemoveAll();
    for (CGameData* record : own) {
        if (IsInterceptionReady(actor, static_cast<CChiikiBuildingData*>(record))) {
            sources_.AddTail(record);
        }
    }
    sources_.SortByKey(AIKeySoldiers, kSortDescending);
    return sources_.IsEmpty() ? 0 : 1;
}

bool CAIGeigekiPlan::NextTarget() {
    const CForceData* actor = GetActorForce();
    CChiikiBuildingList ready;
    for (CGameData* record : sources_) {
        if (IsInterceptionReady(actor, static_cast<CChiikiBuildingData*>(record))) {
            ready.AddTail(record);
        }
    }
    if (ready.IsEmpty() ||
        AIPickBestForEach(candidate_, ready, targets_, 0, kGeigekiMaxArmies) == 0) {
        return false;
    }
    // Both lists change only after a successful pick. The unit goes at once, whether or not
    // MakeProcess later manages to send an army, so the same unit is not picked again and targets_
    // shrinks until HasMore turns false.
    sources_.Copy(ready);
    targets_.Remove(candidate_.GetTargetUnit());
    return true;
}

int CAIGeigekiPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                   CGameData* reference, int /*parameter*/) {
    out.RemoveAll();
    const auto* unit = DowncastIfValid<CUnitData>(reference);
    if (unit == nullptr) {
        return 0;
    }
    // One building within the radius is enough, and then the whole source list may contribute,
    // distant buildings included. A negative day count does not pass as near.
    const bool anyNear = std::any_of(source.begin(), source.end(), [&](CGameData* record) {
        const int days = unit->MarchDaysTo(static_cast<CMapObjectData*>(record));
        return days >= 0 && days <= GetSearchRadius();
    });
    if (!anyNear) {
        return 0;
    }
    int need = AICombatPower(unit);
    const CForceData* actor = GetActorForce();
    // The odds test is skipped for an actor whose info is hidden. Otherwise, with sources of
    // 10,000 power in all, a unit of 40,000 is refused at odds of 3 (limit 30,000) but met at odds
    // of 5 (limit 50,000).
    if (actor != nullptr && actor->IsInfoHidden() == 0) {
        const int odds = unit->IsFormationGroupB() ? kGroupBOdds : kOtherOdds;
        if (need > AISumCombatPower(source) * odds) {
            return 0;
        }
    }
    return AIAppendUntilPowerPasses(out, source, need);
}

CJinkeiData* CAIGeigekiPlan::ChooseFormation(const CKeldDataList& candidates, bool /*primary*/) {
    return HighestFormation(candidates, 3);
}

CProcess* CAIGeigekiPlan::MakeProcess() {
    CPersonList persons;
    int count = 0;
    CChiikiBuildingData* source = TakeSourceOfficers(candidate_, persons, count);
    if (source == nullptr) {
        return nullptr;
    }
    CUnitDispatchOrder& order = candidate_.order;
    persons.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
    // The leader is taken out of persons before the rest are ranked by affinity to him, so he
    // cannot also be picked as his own follower.
    auto* first = static_cast<CPersonData*>(persons.RemoveHead());
    order.officers.AddTail(first);
    if (!persons.IsEmpty()) {
        // Up to two who get on best with him follow.
        ListQueryRef withFirst;
        withFirst.InitUnbounded(first);
        persons.SortByKeyWithQuery(CPersonList::KeyAffinityDistance, withFirst, kSortAscending);
        // The draw is capped: a 4 still adds two followers, a 1 adds one.
        order.officers.AppendFirst(persons, std::min(rnd(count, RANDOM_GLOBAL, 1), kMaxFollowers));
    }
    if (!AISetCommanderSoldiers(candidate_, source)) {
        return nullptr;
    }
    // Equipment comes last, once the order has its officers and soldiers; if the soldiers cannot
    // be set, no sortie is made.
    EquipArmy(candidate_, candidate_.GetTargetUnit());
    return MakeSortieProcess(candidate_);
}
