// Losses a unit takes in combat: part of the fallen come back as reserve
// soldiers, more of them in the formation that shields its wounded; a unit
// left without soldiers or morale may be beaten by its attacker.

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/unit_data.h"

namespace {

// The formation whose losses return eight in ten as reserve, not five.
constexpr int kShieldingFormation = 7;

}  // namespace

int CUnitData::TakeDamage(int n, CUnitData* attacker, bool check) {
    if (IsGarrison()) {
        return home_ != nullptr ? home_->TakeDamage(n, attacker, check) : 0;
    }
    const int returning = IsCurrentFormation(kShieldingFormation) ? 8 : 5;
    AddReserveSoldiers(muldiv(n, returning, 10), kMaxUnitSoldiers);
    SubSoldiers(n);
    return check ? Annihilate(false, attacker, nullptr) : 0;
}
