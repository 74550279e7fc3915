// What a unit's officers learn together: the tactics of their formation
// and the experience of what the unit does.

#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// The formations that teach a tactic, and the tactic the first of them
// teaches; each further formation teaches the next tactic.
constexpr int kFirstTeachingFormation = 8;
constexpr int kLastTeachingFormation = 11;
constexpr int kFirstFormationTactic = 15;

}  // namespace

void CUnitData::OfficersTryLearnTactic(const CHeihouData* tactic) {
    for (CPersonData* officer : officers_) {
        if (IsValidData(officer)) {
            officer->TryLearnTactic(tactic);
        }
    }
}

void CUnitData::OfficersTryLearnTacticIndex(int index) {
    OfficersTryLearnTactic(GetHeihouData(index));
}

void CUnitData::OfficersTryLearnFormationTactic() {
    for (int f = kFirstTeachingFormation; f <= kLastTeachingFormation; ++f) {
        if (IsCurrentFormation(f)) {
            OfficersTryLearnTacticIndex(kFirstFormationTactic + f - kFirstTeachingFormation);
            return;
        }
    }
}

int CUnitData::AddOfficersCategoryExp(int category, int amount) {
    int result = 0;
    for (CPersonData* officer : officers_) {
        if (IsValidData(officer)) {
            result = officer->AddCategoryExp(category, amount);
        }
    }
    return result;
}
