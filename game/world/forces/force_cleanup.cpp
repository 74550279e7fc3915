// What the world forgets when a force leaves the game.
#include "game/world/forces/force_cleanup.h"

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"

namespace {

constexpr int kPolicyAttackForce = 2;
constexpr int kPolicyTakeBuilding = 3;

// A building target is worth keeping while it stands and is unowned or
// hostile to the corps.
bool BuildingStillQualifies(const CForceData* corps, const CChiikiBuildingData* building) {
    // Validity is tested first because the other tests call through the pointer.
    return IsValidData(building) && !building->IsVacant() &&
           (building->IsUnowned() || corps->IsHostileToPlace(building));
}

// Compares by typed id, so one routine serves forces and buildings alike. Only null records are
// skipped; a force that is no longer valid still has its word cleared.
void ClearParamRefsTo(TypedId id) {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (force == nullptr) {
            continue;
        }
        CParamWord word(force->GetParamWord());
        if (word.GetObjectTypedId() == id) {
            // The change is made in the local word and reaches the force only through SetParamWord
            // below.
            word.SetObjectRef(CParamWord::kObjectNone, -1);
            force->SetParamWord(word.Raw());
        }
    }
}

}  // namespace

void ClearForceReferences(const CForceData* force) {
    if (force == nullptr) {
        return;
    }
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        // Links are compared by pointer, while the parameter words below are compared by typed id.
        // DestroyForce calls this before it resets the record.
        if (IsValidData(other) && other->GetLinkedForce() == force) {
            other->SetLinkedForce(nullptr);
        }
    }
    ClearParamRefsTo(force->GetTypedId());
}

// A null from matches the persons whose home force is null, and a null into leaves the matched
// persons without one.
void ReplaceHomeForce(const CForceData* from, CForceData* into) {
    if (from == into) {
        return;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetHomeForce() == from) {
            person->SetHomeForce(into);
        }
    }
}

void ResetCorpsPoliciesOnBuildings(const CKeldDataList& buildings, bool all) {
    if (buildings.IsEmpty()) {
        return;
    }
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* corps = GetForceData(i);
        // Top forces are passed over: only the corps beneath them have their policy dropped here.
        if (!IsValidData(corps) || corps->IsTopForce() ||
            corps->GetCorpsPolicy() != kPolicyTakeBuilding) {
            continue;
        }
        const CChiikiBuildingData* target = corps->GetPolicyTargetBuilding();
        if (target == nullptr || buildings.Contains(target) == 0) {
            continue;
        }
        // With all unset, a corps keeps its policy while the building is neither vacant nor in
        // friendly hands, so an unowned or hostile target stays.
        const bool ownedAndFriendly = !target->IsUnowned() && !corps->IsHostileToPlace(target);
        if (all || target->IsVacant() || ownedAndFriendly) {
            corps->ResetCorpsPolicy();
        }
    }
    // The words are cleared for every listed building, even when a corps kept its policy on it.
    for (CGameData* record : buildings) {
        if (record != nullptr) {
            ClearParamRefsTo(record->GetTypedId());
        }
    }
}

void ResetCorpsPoliciesOnTarget(TypedId id, bool all) {
    if (id == kNoTypedId) {
        return;
    }
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* corps = GetForceData(i);
        if (!IsValidData(corps) || corps->IsTopForce() || corps->GetPolicyTarget() != id) {
            continue;
        }
        // Stays true for a policy of another kind with the same target, which is therefore dropped
        // only when all is set.
        bool qualifies = true;
        if (corps->GetCorpsPolicy() == kPolicyAttackForce) {
            const CForceData* target = corps->GetPolicyTargetForce();
            qualifies = IsValidData(target) && corps->IsHostileTo(target);
        } else if (corps->GetCorpsPolicy() == kPolicyTakeBuilding) {
            qualifies = BuildingStillQualifies(corps, corps->GetPolicyTargetBuilding());
        }
        if (all || !qualifies) {
            corps->ResetCorpsPolicy();
        }
    }
    // Runs whether or not a policy was dropped above, and for top forces too, since it makes its
    // own pass over the records.
    ClearParamRefsTo(id);
}

void RemovePersonsFromLocations(const CKeldDataList& list) {
    for (CGameData* record : list) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            person->RemoveFromLocation();
        }
    }
}
