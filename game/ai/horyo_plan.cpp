/*
 * Decides what becomes of the captives a computer realm holds. Start sorts them into an execute
 * list and a release list, leaving out those to be kept; MakeProcess works through the first list
 * and then the second, rolling for each captive, and returns a process for the first roll that
 * succeeds.
 */
#include "game/ai/horyo_plan.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/flow/execution/demolish_exile.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/units/recruit_value.h"

namespace {

constexpr int kGoneRealmRelation = 100;
constexpr int kOutstandingAbility = 90;
constexpr int kAbilityCount = 4;
// Verdicts.
constexpr int kExecuteRecruitableAtMost = 9;
constexpr int kReleaseFrom = 60;
constexpr int kExecuteBelow = 40;
constexpr int kDislikedAbove = 40;
// Draws.
constexpr int kExecutionBase = 40;
constexpr int kComputerRealmDivisor = 10;
constexpr int kReleaseChance = 50;

}  // namespace

// The 100 for a vanished realm lies above the release mark of 60, so such a captive is never
// listed for execution and is released if he cannot be recruited.
int AICaptiveRelation(const CForceData* actor, const CPersonData* captive) {
    const CForceData* former = captive->GetTopForce();
    return IsValidData(former) ? actor->GetRelationWith(former) : kGoneRealmRelation;
}

bool AIHasOutstandingAbility(const CPersonData* person) {
    for (int k = 0; k < kAbilityCount; ++k) {
        if (person->GetAbility(k) >= kOutstandingAbility) {
            return true;
        }
    }
    return false;
}

CAIHoryoPlan::CAIHoryoPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kCaptivePlan, actor) {}

int CAIHoryoPlan::Start() {
    // Emptied before the first return, so a start that fails leaves no old captives for HasMore to
    // find.
    execute_.RemoveAll();
    release_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    CForceData* actor = GetActorForce();
    const CPersonData* judge = GetActorRuler();
    if (judge == nullptr) {
        return 0;
    }
    CPersonList held;
    held.SelectCaptivesHeldByForce(actor, nullptr, false);
    for (CGameData* record : held) {
        auto* captive = static_cast<CPersonData*>(record);
        const int relation = AICaptiveRelation(actor, captive);
        // A recruitable captive is listed only at a relation of 9 or less. Among the others 60 and
        // more means release and 40 to 59 means keeping; at 25, with no ability of 90, an affinity
        // distance of 55 means execution and one of 40 keeping.
        if (RecruitSuccessValue(judge, captive) > 0) {
            if (relation <= kExecuteRecruitableAtMost) {
                execute_.AddTail(captive);
            }
        } else if (relation >= kReleaseFrom) {
            release_.AddTail(captive);
        } else if (relation < kExecuteBelow && !AIHasOutstandingAbility(captive) &&
                   judge->AffinityDistance(captive) > kDislikedAbove) {
            execute_.AddTail(captive);
        }
    }
    // The lowest ability sums come first and are therefore rolled for first.
    execute_.SortByKey(&CPersonList::KeyAbilitySum, kSortAscending);
    release_.SortByKey(&CPersonList::KeyAbilitySum, kSortAscending);
    return execute_.IsEmpty() && release_.IsEmpty() ? 0 : 1;
}

bool CAIHoryoPlan::HasMore() {
    return GetBudget() > 0 && (!execute_.IsEmpty() || !release_.IsEmpty());
}

CProcess* CAIHoryoPlan::MakeProcess() {
    CForceData* actor = GetActorForce();
    while (!execute_.IsEmpty()) {
        auto* captive = static_cast<CPersonData*>(execute_.RemoveHead());
        const int chance = limsub(kExecutionBase, AICaptiveRelation(actor, captive));
        const CForceData* former = captive->GetTopForce();
        const bool playersMan = IsValidData(former) && former->IsPlayerForce() != 0;
        // At a relation of 5 the chance is 35 for a player's man and 35 / 10 = 3 for a computer
        // realm's.
        if (AIRollPercent(playersMan ? chance : chance / kComputerRealmDivisor)) {
            return new CShodanProcess(this, GetActorLeader(), captive);
        }
    }
    // Reached only when every execution roll of this call has failed and execute_ is empty.
    while (!release_.IsEmpty()) {
        auto* captive = static_cast<CPersonData*>(release_.RemoveHead());
        if (AIRollPercent(kReleaseChance)) {
            CPersonList released;
            released.AddTail(captive);
            return new CTsuihouProcess(this, GetActorLeader(), released);
        }
    }
    return nullptr;
}
