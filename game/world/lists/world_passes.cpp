// Passes over whole world tables that put forces, persons and units back in
// order.
#include <algorithm>

#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

void ReplaceLeadersOfAllForces() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            force->ReplaceLeaderIfNeeded();
        }
    }
}

void RerollPersons() {
    // Persons numbered kFirstRegisteredPerson and above are left out and keep their traits.
    for (int i = 0; i < kFirstRegisteredPerson; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person)) {
            person->RandomizeTraits();
        }
    }
}

// Takes the unit's own GetForce as the truth and brings the force's list into line with it. A unit
// whose force is not valid is passed over entirely, without a choice of leader.
void RelinkUnitsToForces() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit)) {
            continue;
        }
        CForceData* force = unit->GetForce();
        if (IsValidData(force)) {
            // A unit already listed stays listed once.
            const auto& units = force->Units();
            if (std::find(units.begin(), units.end(), unit) == units.end()) {
                force->AddUnit(unit);
            }
            // Runs for units that were already listed as well, and after the add, so a newly
            // linked unit joins its force before its leader is chosen.
            unit->ChooseLeader(false);
        }
    }
}
