/*
 * Answers what a plan's actor is after and what it holds. The policy methods decode the actor's
 * stored word into a target force, building or area, and the collecting methods turn that target
 * or the actor's own holdings into a list. Collectors empty the output first and return its count,
 * so a failed call leaves an empty list and no stale entries.
 */
#include "game/ai/ai_plan.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"

namespace {

// No filter lets everything through, whereas an empty filter lets nothing through.
bool PassesFilter(const CKeldDataList* filter, const CGameData* record) {
    return filter == nullptr || filter->Contains(record) != 0;
}

// The buildings the actor holds directly whose garrison is free; only cities
// when citiesOnly is set, else every regional building, cities included.
int CollectOwnFree(CKeldDataList& out, const CKeldDataList* filter, const CForceData* actor,
                   bool citiesOnly) {
    // Emptying comes before the actor test so that a failure also clears old entries. The filter
    // must be a different list from out, or it would be emptied here and match nothing.
    out.RemoveAll();
    if (actor == nullptr || !IsValidData(actor)) {
        return 0;
    }
    CKeldDataList owned;
    actor->CollectOwnBuildingsAll(owned);
    for (CGameData* record : owned) {
        // The cast is unchecked and relies on the owned list holding regional buildings only.
        const auto* building = static_cast<const CChiikiBuildingData*>(record);
        if ((!citiesOnly || building->IsCityKind()) &&
            building->IsGarrisonInDisplayState(kGarrisonFree) && PassesFilter(filter, record)) {
            out.AddTail(record);
        }
    }
    return out.GetCount();
}

}  // namespace

bool CAIPlan::IsActorFrontier(const CChiikiBuildingData* building) const {
    return AIIsFrontierBuilding(GetActorForce(), building);
}

bool CAIPlan::IsActorUpperGroup() const {
    return AIIsUpperGroup(GetActor());
}

bool CAIPlan::IsActorLowerGroup() const {
    return AIIsLowerGroup(GetActor());
}

bool CAIPlan::HasPolicyTarget() const {
    if (!IsValidData(GetActor())) {
        return false;
    }
    const CParamWord word = AIWordOf(GetActor());
    // The target is read according to the policy kind, so a valid record of another kind does not
    // count, and neither does a policy kind not listed.
    switch (word.GetObjectKind()) {
        case kPolicyWarOnForce:
            return IsValidData(word.GetForce());
        case kPolicyTakeBuilding:
            return IsValidData(word.GetBuilding());
        case kPolicyGainArea:
            return IsValidData(word.GetArea());
        default:
            return false;
    }
}

CForceData* CAIPlan::PolicyTargetTopForce() const {
    if (!IsValidData(GetActor())) {
        return nullptr;
    }
    const CParamWord word = AIWordOf(GetActor());
    // The policy kind is not consulted: a force in the word wins, and the building's top force is
    // used only when there is none.
    CForceData* target = word.GetForce();
    if (target == nullptr) {
        const CChiikiBuildingData* building = word.GetBuilding();
        target =
            building != nullptr ? DowncastIfValid<CForceData>(building->GetTopForce()) : nullptr;
    }
    // The target may still be null at this point; a yes from the hostility test is what permits
    // the dereference below.
    if (!AIIsHostileTarget(GetActorForce(), target)) {
        return nullptr;
    }
    return target->GetTopForce();
}

int CAIPlan::CollectPolicyTargets(CKeldDataList& out, const CKeldDataList* filter) const {
    out.RemoveAll();
    if (!IsValidData(GetActor())) {
        return 0;
    }
    const CParamWord word = AIWordOf(GetActor());
    const int code = word.GetObjectKind();
    // A building policy names a single record, so it is tested and added without scanning the
    // table.
    if (code == kPolicyTakeBuilding) {
        CChiikiBuildingData* building = word.GetBuilding();
        if (IsValidData(building) && PassesFilter(filter, building)) {
            out.AddTail(building);
        }
        return out.GetCount();
    }
    // At most one of the two is non-null, because the policy kind selects it. After the validity
    // test below, a non-null force is therefore valid, and a null force means the area is valid;
    // the loop depends on this when it picks its branch.
    const CForceData* force = code == kPolicyWarOnForce ? word.GetForce() : nullptr;
    const CAreaData* area = code == kPolicyGainArea ? word.GetArea() : nullptr;
    if (!IsValidData(force) && !IsValidData(area)) {
        return 0;
    }
    // The class of out decides which table is scanned, so the same policy can collect different
    // kinds of records.
    for (int i = 0; i < out.GetTableSize(); ++i) {
        CGameData* record = out.GetTableRecord(i);
        if (!IsValidData(record) || !PassesFilter(filter, record)) {
            continue;
        }
        bool matches = false;
        if (force != nullptr) {
            matches = force->IsRulerOf(record);
        } else {
            // Records other than regional buildings never match an area, so a list of units stays
            // empty under an area policy, though a force policy can fill it.
            const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
            matches = building != nullptr && building->GetAreaIndex() == area->GetIndex();
        }
        if (matches) {
            out.AddTail(record);
        }
    }
    return out.GetCount();
}

int CAIPlan::CollectOwnCities(CKeldDataList& out, const CKeldDataList* filter) const {
    return CollectOwnFree(out, filter, GetActorForce(), true);
}

int CAIPlan::CollectOwnBuildings(CKeldDataList& out, const CKeldDataList* filter) const {
    return CollectOwnFree(out, filter, GetActorForce(), false);
}
