// What the world forgets when a force leaves the game.
#include "game/world/force_cleanup.h"

#include "game/world/force_data.h"
#include "game/world/param_word.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"

void ClearForceReferences(const CForceData* force) {
    if (force == nullptr) {
        return;
    }
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        if (other == nullptr) {
            continue;
        }
        if (IsValidData(other) && other->GetLinkedForce() == force) {
            other->SetLinkedForce(nullptr);
        }
        // The stored parameter word is decoded into a local CParamWord, so the cleared reference
        // takes effect only when Raw() is written back. This step sits outside the IsValidData
        // test above: records not in use have their words cleared too.
        CParamWord word(other->GetParamWord());
        if (word.GetForce() == force) {
            word.SetObjectRef(CParamWord::kObjectNone, -1);
            other->SetParamWord(word.Raw());
        }
    }
}

void ReplaceHomeForce(const CForceData* from, CForceData* into) {
    if (from == into) {
        return;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // Home forces are compared by pointer. Persons without valid data are passed over and keep
        // the old pointer.
        if (IsValidData(person) && person->GetHomeForce() == from) {
            person->SetHomeForce(into);
        }
    }
}
