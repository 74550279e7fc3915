// The ploys that strike every hostile unit around the side: confusion
// around (26) and dismay around (30).

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/heihou_tasks.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/world/game_formulas.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"

namespace {

// Runs two ploys that hit the hostile units in a ring around the acting side. Each has an
// availability check and an Execute that gathers its targets, settles one resist contest against
// the exchange's opponent, and applies that single result to the whole list. Inside the loop a
// unit first takes damage, and only a full result of 10 goes on to confusion or morale loss.
// Damage can remove units or forces, so validity is tested again between steps.
bool HasValidForce(const CUnitData* unit) {
    return IsValidData(unit) && IsValidData(unit->GetForce());
}

}  // namespace

// --- Confusion around (26) ----------------------------------------------------------------------

int CHeihouConfusionAroundTask::IsAvailable() {
    if (BaseTacticCheck() == 0 || HostileUnitsWithin(0, 2).empty()) {
        return 0;
    }
    const CUnitData* opponent = exchange_.opponent;
    // A garrison with no leader cannot be the opponent, even when other hostile units are in
    // range.
    if (opponent->IsGarrison() && opponent->GetLeader() == nullptr) {
        return 0;
    }
    return StandardChance(1) ? 1 : 0;
}

void CHeihouConfusionAroundTask::Execute() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const std::vector<CUnitData*> units = HostileUnitsWithin(0, 2);
    // Rolled once, because the contest is random and the display, the damage and the state must
    // agree on it: 0 is resisted, 3 is partial, 10 is full.
    const int a = ResistContest();
    const bool player = IsPlayerSide();
    if (player) {
        // Passing 0 and an empty list keeps ShowOpening from queuing the unit effect, so the
        // dynamic effect can go in ahead of it below.
        ShowOpening(6852, 10762, 0, {}, true);
        MapScreen().QueueAnimeDynamicEffect(side, opponent, taskIndex_);
        if (a > 0 && !units.empty()) {
            MapScreen().QueueAnimeHeihouEffect(side, units, taskIndex_);
        }
        ShowReaction(a, 10778, 10787, 10771, false);
    }
    SetCountdowns();
    const int I = AbilityCurve80(UserIntelligence());
    const int K = ExperienceFactor();
    const int opponentFormation = CurrentFormationIndex(opponent);
    for (CUnitData* unit : units) {
        // The list was built before any damage was dealt, so a unit may have become invalid during
        // an earlier pass.
        if (!IsValidData(unit) || !IsValidData(side)) {
            continue;
        }
        const int su = unit->GetSoldiers();
        // With I 66, Power 0 and K 3 the rate is 66 / 33 + 3 + 7 = 12 percent, so 10000 soldiers
        // lose 1200, or 360 when a is 3. The floor of 500 applies before scaling by a, and the
        // unit's own soldiers are the ceiling.
        const int D = std::min(
            su, std::max(500, (I / PowerDivisor(33, Power()) + K + 7) * su / 100) * a / 10);
        if (a >= 10 && player) {
            LogLine(kDamageLog, {unit}, {std::min(D, su)}, 1, unit->GetSquare(),
                    unit->GetTopForce());
        }
        Apply(unit, 0, D, a);
        if (!IsValidData(side) || !IsValidData(opponent) || !HasValidForce(unit) || a < 10) {
            continue;
        }
        if (IsGuarded(unit, kGuardTactic) || unit->GetState() == kUnitElated ||
            !kakuritsu(150 - BestIntelligence(unit))) {
            continue;
        }
        // The opponent's formation, read once before the loop, covers every unit in it. In ambush
        // formation a further roll must succeed before confusion takes hold.
        if (opponentFormation != kAmbushFormation || kakuritsu(50)) {
            Inflict(unit, kUnitConfused, std::min(5, K + I / 15));
        } else if (player) {
            CPersonData* leader = OpponentLeaderOr670();
            PairMessage(kAmbushHoldsPair, leader, {leader, user_}, 1);
        }
    }
    const bool guarded = IsValidData(opponent) && opponentDefeated_ == 0 &&
                         opponent->HasOfficerWithTacticIndex(kGuardTactic);
    if (a >= 10 && guarded && player) {
        LogLine(kGuardedLog, {RandomOfficerWithTactic(opponent, kGuardTactic)}, {}, 1,
                opponent->GetSquare(), opponent->GetTopForce());
    }
    LearnTactic();
    if (guarded) {
        BothSidesTryLearn(kGuardTactic);
    }
    // The exchange goes on only if the opponent survived and ended up confused.
    keepExchange_ =
        IsValidData(opponent) && opponentDefeated_ == 0 && opponent->GetState() == kUnitConfused
            ? 1
            : 0;
}

// --- Dismay around (30) -------------------------------------------------------------------------

int CHeihouDismayAroundTask::IsAvailable() {
    if (BaseTacticCheck() == 0 || HostileUnitsWithin(0, 4).empty()) {
        return 0;
    }
    const CUnitData* opponent = exchange_.opponent;
    if (opponent->IsGarrison() && opponent->GetLeader() == nullptr) {
        return 0;
    }
    return StandardChance(1) ? 1 : 0;
}

void CHeihouDismayAroundTask::Execute() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const std::vector<CUnitData*> units = HostileUnitsWithin(0, 4);
    const int a = ResistContest();
    const bool player = IsPlayerSide();
    if (player) {
        ShowOpening(6874, 10796, 0, {}, true);
        MapScreen().QueueAnimeDynamicEffect(side, opponent, taskIndex_);
        if (a > 0 && !units.empty()) {
            MapScreen().QueueAnimeHeihouEffect(side, units, taskIndex_);
        }
        ShowReaction(a, 10812, 10819, 10805, false);
    }
    SetCountdowns();
    const int I = AbilityCurve80(UserIntelligence());
    const int K = ExperienceFactor();
    const int e = UserExperience();
    for (CUnitData* unit : units) {
        if (!IsValidData(unit) || !IsValidData(side)) {
            continue;
        }
        const int su = unit->GetSoldiers();
        // The rate here is experience plus intelligence plus 9. With e 400, I 66 and Power 0 it is
        // 2 + 2 + 9 = 13 percent, so 5000 soldiers lose 650, or 195 on a partial result.
        const int D = std::min(
            su, std::max(500, ((e + 100) / 250 + I / PowerDivisor(33, Power()) + 9) * su / 100) *
                    a / 10);
        if (a >= 10 && player) {
            LogLine(kDamageLog, {unit}, {std::min(D, su)}, 1, unit->GetSquare(),
                    unit->GetTopForce());
        }
        Apply(unit, 0, D, a);
        // The roll comes last, so it is made only for units that passed the other tests. Unlike
        // confusion around, neither a guarding officer nor the elated state stops the morale loss.
        if (!IsValidData(side) || !IsValidData(opponent) || !HasValidForce(unit) || a < 10 ||
            !kakuritsu(150 - BestIntelligence(unit))) {
            continue;
        }
        // Only a full result gets here. With K 2, I 50 and Power 0 the base is 7, and 7 * 7 / 4
        // gives a loss of 12. The floor of 3 gives at least 5.
        int i = (a * std::max(3, K + I / PowerDivisor(10, Power())) / 10 * 7) / 4;
        if (i == opponent->GetMorale() && opponent->IsGarrison() &&
            side->IsWithinSquaresOf(opponent, 1) != 0) {
            --i;
        }
        ChangeUnitMorale(side->GetForce(), unit, -i, true);
        // Morale below 1 destroys the unit whatever soldiers it has left. The defeat flag concerns
        // the opponent alone, so losing another unit leaves it unset.
        if (unit->GetMorale() < 1) {
            RequestHideUnit(unit, nullptr);
            unit->Annihilate(false, nullptr, nullptr);
            if (unit == opponent) {
                opponentDefeated_ = 1;
            }
        }
    }
    LearnTactic();
}
