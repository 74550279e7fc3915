/*
 * Resolves the attacks on one defender, attacker by attacker. CanExecute collects the attackers,
 * and IsFinished then advances combatState_ by one stage per call: capture or engagement, assault
 * on structures, foe count, damage, tactics of both sides, blows, rout and wear on the place. The
 * stages share currentAttacker_ and the damage, foe and reach fields, so each relies on those
 * before it. Signals can make it skip stages, and it ends when no attackers remain, the defender
 * is invalid or a stage settles the fight.
 */
#include "game/flow/map_combat.h"

#include <algorithm>
#include <cstdint>

#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/unit_data.h"

namespace {

// A city loses a hundredth of its public order, commerce and farming to each
// attacker that strikes it.
constexpr int kCityWearKept = 99;
constexpr int kCityWearOf = 100;

// Check flag of the damage to a side: a garrison's place falls only to an
// attacker within one square of it.
bool DefeatCheck(const CUnitData* unit, const CMapObjectData* attacker,
                 const CMapObjectData* defender) {
    return !unit->IsGarrison() || attacker->IsWithinSquaresOf(defender, 1) != 0;
}

// The IsPlace test is what permits the cast; for a unit in the field nothing is queued.
void QueueBuildingUpdate(CMapObjectData* object) {
    if (IsPlace(object)) {
        MapScreen().QueueAnimeBuildingUpdate(static_cast<CChiikiBuildingData*>(object));
    }
}

}  // namespace

CMapCombatProcess::CMapCombatProcess(CProcess* parent, CMapObjectData* defender)
    : CAttackProcess(parent, defender) {
    SetSignal(0);
    SetId(kCombatResolverId);
}

CMapCombatProcess::~CMapCombatProcess() {
    attackers_.RemoveAll();
}

int CMapCombatProcess::CanExecute() {
    CMapObjectData* defender = GetDefender();
    if (attackers_.SelectAttackersOf(defender) > 0) {
        return 1;
    }
    // With no attackers left, the engaged mark is cleared unless the defender itself still has an
    // enemy in contact or in range. A defender that is neither place nor unit counts as having
    // none.
    if (IsValidData(defender) && defender->IsEngaged() != 0) {
        bool inContact = false;
        if (IsPlace(defender)) {
            inContact = static_cast<CChiikiBuildingData*>(defender)->IsGarrisonTargetInRange();
        } else if (defender->IsUnitKind()) {
            inContact = static_cast<CUnitData*>(defender)->IsInContact();
        }
        if (!inContact) {
            defender->SetEngagedBoth(0);
        }
    }
    return 0;
}

// Redirects the state before the next stage runs. The signal is cleared afterwards so that it acts
// once, and an unknown one is cleared without changing the state. Skipping the blows still leaves
// the rout check and the wear on the place to run.
void CMapCombatProcess::HandleCombatSignal() {
    switch (GetSignal()) {
        case 0:
            return;
        case kResolverSignalSkipBlows:
            combatState_ = kCombatRout;
            break;
        case kResolverSignalNextAttacker:
            combatState_ = kCombatNextAttacker;
            break;
        case kResolverSignalPlaceDone:
            combatState_ = kCombatDone;
            break;
        default:
            break;
    }
    SetSignal(0);
}

int CMapCombatProcess::IsFinished() {
    HandleCombatSignal();
    switch (combatState_) {
        case 0:
        case 1:
        case kCombatDone:
            return 1;
        case kCombatNextAttacker:
            TakeNextAttacker();
            return 0;
        case kCombatEngage:
            CaptureOrEngage();
            return 0;
        case kCombatAssault:
            AssaultOnStructures();
            return 0;
        case kCombatCountFoes:
            CountFoes();
            combatState_ = kCombatExchange;
            return 0;
        case kCombatExchange:
            ComputeExchange();
            combatState_ = kCombatAttackerTactics;
            return 0;
        case kCombatAttackerTactics:
            // Each call passes the damage from the side's own point of view, so the two values
            // swap places for the defender below.
            TriggerTactics(currentAttacker_, GetDefender(), damageToAttacker_, damageToDefender_,
                           false);
            combatState_ = kCombatDefenderTactics;
            return 0;
        case kCombatDefenderTactics:
            TriggerTactics(GetDefender(), currentAttacker_, damageToDefender_, damageToAttacker_,
                           true);
            combatState_ = kCombatBlows;
            return 0;
        case kCombatBlows:
            StrikeBlows();
            return 0;
        case kCombatRout:
            // The attacker may have become invalid during the earlier stages, in which case
            // neither side is checked for rout.
            if (IsValidData(currentAttacker_)) {
                CheckRout(currentAttacker_, GetDefender());
                CheckRout(GetDefender(), currentAttacker_);
            }
            combatState_ = kCombatPlaceDamage;
            return 0;
        case kCombatPlaceDamage:
            DamagePlace();
            combatState_ = kCombatNextAttacker;
            return 0;
        default:
            // The first step: the attackers strike in the order of their morale.
            attackers_.SortByKey(CMapObjectList::KeyMorale, kSortDescending);
            // Stored before the call because TakeNextAttacker leaves the state alone when the head
            // of the list is invalid; the next call then tries the one after it.
            combatState_ = kCombatNextAttacker;
            TakeNextAttacker();
            return 0;
    }
}

void CMapCombatProcess::TakeNextAttacker() {
    if (attackers_.IsEmpty() || !IsValidData(GetDefender())) {
        combatState_ = kCombatDone;
        return;
    }
    currentAttacker_ = dynamic_cast<CMapObjectData*>(attackers_.RemoveHead());
    if (IsValidData(currentAttacker_)) {
        combatState_ = kCombatEngage;
    }
}

void CMapCombatProcess::CaptureOrEngage() {
    CMapObjectData* defender = GetDefender();
    // An empty garrison with a unit within one square falls without an exchange, and the remaining
    // attackers get no turn.
    if (currentAttacker_->IsUnitKind() && defender->IsGarrisonedBuilding() &&
        currentAttacker_->IsWithinSquaresOf(defender, 1) != 0 && defender->GetSoldiers() <= 0) {
        auto* unit = static_cast<CUnitData*>(currentAttacker_);
        auto* place = static_cast<CChiikiBuildingData*>(defender);
        RequestHideUnit(unit, nullptr);
        place->Fall(unit, false);
        MapScreen().QueueAnimeUnit(unit);
        MapScreen().QueueAnimeBuildingUpdate(place);
        combatState_ = kCombatDone;
        return;
    }
    AnnounceEngagement(currentAttacker_, defender, !attackers_.IsEmpty());
    combatState_ = kCombatAssault;
}

void CMapCombatProcess::AssaultOnStructures() {
    CMapObjectData* defender = GetDefender();
    // Result 1 ends the whole combat and 2 ends only this attacker's turn. Otherwise an exchange
    // follows, unless the defender is an obstacle or has no soldiers to fight with.
    switch (AssaultStructure(currentAttacker_, defender)) {
        case 1:
            combatState_ = kCombatDone;
            return;
        case 2:
            combatState_ = kCombatNextAttacker;
            return;
        default:
            combatState_ = defender->IsObstacleBuilding() || defender->GetSoldiers() <= 0
                               ? kCombatNextAttacker
                               : kCombatCountFoes;
            return;
    }
}

// Counts the foes facing each side for ComputeStrikeValues. The opponent in this exchange is added
// when the list lacks it: two others listed make three, while a list that already holds it is left
// as counted.
void CMapCombatProcess::CountFoes() {
    CMapObjectData* defender = GetDefender();
    CMapObjectList foes;
    attackerFoes_ = foes.SelectAttackersOf(currentAttacker_);
    if (foes.Contains(defender) == 0) {
        ++attackerFoes_;
    }
    defenderFoes_ = foes.SelectAttackersOf(defender);
    if (foes.Contains(currentAttacker_) == 0) {
        ++defenderFoes_;
    }
}

// Both damages come from the same soldier counts, before either side loses any, so neither gains
// by striking first. Each is capped at the soldiers present, and the attacker's is 0 when the
// defender cannot strike back.
void CMapCombatProcess::ComputeExchange() {
    CMapObjectData* defender = GetDefender();
    const StrikeValues a = ComputeStrikeValues(currentAttacker_, defender, attackerFoes_);
    const StrikeValues d = ComputeStrikeValues(defender, currentAttacker_, defenderFoes_);
    attackerReach_ = a.reach;
    defenderReach_ = d.reach;
    const int64_t sA = currentAttacker_->GetSoldiers();
    const int64_t sD = defender->GetSoldiers();
    const int64_t k1 = CombatExchangeValue(a.attack, d.defence);
    const int64_t k2 = CombatExchangeValue(d.attack, a.defence);
    // Larger forces raise the damage, from a base of 400. With 7000 soldiers on each side the
    // scale is 14000 / 70 + 400 = 600, and an exchange value of 100 gives 600 * 100 / 1200 = 50.
    // The 64-bit types leave room for the product.
    const int64_t scale = (sA + sD) / 70 + 400;
    damageToDefender_ = static_cast<int>(std::min(sD, scale * k1 / 1200));
    damageToAttacker_ = CanStrikeBack(defender, currentAttacker_)
                            ? static_cast<int>(std::min(sA, scale * k2 / 1200))
                            : 0;
}

void CMapCombatProcess::StrikeBlows() {
    CMapObjectData* defender = GetDefender();
    CUnitData* attackerUnit = CombatUnitOf(currentAttacker_);
    CUnitData* defenderUnit = CombatUnitOf(defender);
    // Blows need a unit on both sides; without one this attacker's turn ends.
    if (attackerUnit == nullptr || defenderUnit == nullptr) {
        combatState_ = kCombatNextAttacker;
        return;
    }
    IMapScreen& screen = MapScreen();
    screen.QueueAnimeKougeki(attackerUnit, defenderUnit, attackerReach_);
    if (damageToAttacker_ > 0) {
        screen.QueueAnimeKougeki(defenderUnit, attackerUnit, defenderReach_);
    }
    // Read again because the tactics of both sides had their turn after the damage was computed.
    const int sA = currentAttacker_->GetSoldiers();
    const int sD = defender->GetSoldiers();
    // The two sides are never wiped out together by one exchange.
    if (damageToAttacker_ >= sA && damageToDefender_ >= sD) {
        --damageToAttacker_;
    }
    // An exchange costs the defender at least one soldier, even where integer division gave 0, as
    // with 400 * 2 / 1200.
    damageToDefender_ = std::max(damageToDefender_, 1);
    if (damageToDefender_ >= sD && defenderUnit->HasMilitaryOrder()) {
        RequestHideUnit(defenderUnit, currentAttacker_);
    }
    if (damageToAttacker_ >= sA && attackerUnit->HasMilitaryOrder()) {
        RequestHideUnit(attackerUnit, defender);
    }
    const bool checkDefender = DefeatCheck(defenderUnit, currentAttacker_, defender);
    // The defender is struck first. If that settles the fight, the attacker still takes its own
    // damage, but with the defeat check off, and the combat ends for the remaining attackers too.
    if (defenderUnit->TakeDamage(damageToDefender_, attackerUnit, checkDefender) != 0) {
        attackerUnit->TakeDamage(damageToAttacker_, defenderUnit, false);
        QueueBuildingUpdate(defender);
        combatState_ = kCombatDone;
        return;
    }
    const bool checkAttacker = DefeatCheck(attackerUnit, currentAttacker_, defender);
    // A defeated attacker gives way to the next one, so the rout check and the wear on the place
    // are skipped for its turn.
    combatState_ = attackerUnit->TakeDamage(damageToAttacker_, defenderUnit, checkAttacker) != 0
                       ? kCombatNextAttacker
                       : kCombatRout;
}

void CMapCombatProcess::DamagePlace() {
    CMapObjectData* defender = GetDefender();
    if (!IsValidData(currentAttacker_) || !IsValidData(defender) || !IsPlace(defender)) {
        return;
    }
    if (defender->IsCityKind()) {
        auto* city = static_cast<CCityData*>(defender);
        // Multiplying before dividing matters in whole numbers: 50 * 99 / 100 gives 49, while 99 /
        // 100 alone would be 0.
        city->SetPublicOrder(city->GetPublicOrder() * kCityWearKept / kCityWearOf);
        city->SetCommerce(city->GetCommerce() * kCityWearKept / kCityWearOf);
        city->SetFarming(city->GetFarming() * kCityWearKept / kCityWearOf);
    }
    CForceData* top = dynamic_cast<CForceData*>(currentAttacker_->GetTopForce());
    // Striking the building named in the alliance of the attacker's top force counts as fulfilling
    // that alliance, whether or not the place falls.
    if (IsValidData(top) && top->GetAllianceBuilding() == defender) {
        top->FulfilAlliance(top->GetAlly());
    }
    QueueBuildingUpdate(defender);
}

void CMapCombatProcess::TriggerTactics(CMapObjectData* side, CMapObjectData* opponent,
                                       int damageToSide, int damageToOpponent, bool isDefender) {
    // Both sides measure their chance against the defender's loss.
    if (!CanTriggerTactics(side, opponent, damageToDefender_, isDefender)) {
        return;
    }
    // The trigger is set as the next process only when the chance test passes; otherwise
    // IsFinished goes on to the following stage without it.
    SetNextProcess(new CHeihouTrigger(this, CombatUnitOf(side), CombatUnitOf(opponent),
                                      damageToSide, damageToOpponent),
                   1);
}
