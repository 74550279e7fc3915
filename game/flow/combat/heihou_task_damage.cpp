// The availability tests of the damage tactics (groups A to E); their
// effect is the framework's damage tactic.

#include "game/flow/combat/heihou_tasks.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/unit_data.h"

namespace {

// Decides whether a damage tactic of groups A to E can be used in the current exchange. Each test
// begins with the shared base check, then looks at water, distance and garrison, and last at the
// formation. On land a suitable formation doubles the factor of the chance, while on water it is a
// strict condition.
bool IsOneOf(int value, std::initializer_list<int> values) {
    for (int v : values) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

int CHeihouGroupATask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    const CUnitData* opponent = exchange_.opponent;
    if (!opponent->HasMilitaryOrder() || side->IsGarrison() ||
        side->IsWithinSquaresOf(opponent, 1) == 0 || side->IsFieldOnWater() != 0 ||
        opponent->IsFieldOnWater() != 0) {
        return 0;
    }
    // A chained tactic skips the formation and the chance, but not the conditions on place and
    // opponent above.
    if (chained_ != 0) {
        return 1;
    }
    const int f = CurrentFormationIndex(side);
    // The first three tactics of the group favour other formations than the rest. A wrong
    // formation does not rule the tactic out; it leaves the factor at 1.
    const bool suited = (taskIndex_ <= 2 && IsOneOf(f, {0, 1, 15, 18, 19})) ||
                        (taskIndex_ >= 3 && IsOneOf(f, {2, 3, 16, 17}));
    return StandardChance(suited ? 2 : 1) ? 1 : 0;
}

int CHeihouGroupBTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    if (side->IsGarrison() || side->IsFieldOnWater() != 0) {
        return 0;
    }
    if (chained_ != 0) {
        return 1;
    }
    return StandardChance(IsOneOf(CurrentFormationIndex(side), {2, 5, 16}) ? 2 : 1) ? 1 : 0;
}

int CHeihouGroupCTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    if (side->IsFieldOnWater() != 0) {
        return 0;
    }
    // A garrison succeeds here without a roll, whereas groups A and B turn garrisons away.
    if (chained_ != 0 || side->IsGarrison()) {
        return 1;
    }
    return StandardChance(IsOneOf(CurrentFormationIndex(side), {4, 5, 8}) ? 2 : 1) ? 1 : 0;
}

int CHeihouGroupDTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    const CUnitData* opponent = exchange_.opponent;
    if (!opponent->HasMilitaryOrder() || side->IsWithinSquaresOf(opponent, 1) == 0 ||
        side->IsFieldOnWater() == 0 || opponent->IsFieldOnWater() == 0) {
        return 0;
    }
    // No chance is rolled, and a chained tactic gets no exemption from the formation either.
    return IsOneOf(CurrentFormationIndex(side), {21, 23}) ? 1 : 0;
}

int CHeihouGroupETask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    // Only the user's side must be on water; where the opponent stands is not tested here.
    if (side->IsFieldOnWater() == 0) {
        return 0;
    }
    return IsOneOf(CurrentFormationIndex(side), {20, 22, 23}) ? 1 : 0;
}
