/*
 * Four missions that a party works on a target unit: a false report and a disturbance against it,
 * encouragement and relief in its favour. Each process tests the target in IsAvailable, hands an
 * order to IssueOnTarget in Execute and settles the result in OnFinish, where the roll must fall
 * below the matching value function. GetSuccessValue calls that function with flag 1, which leaves
 * out the test on the target's present condition, while OnFinish passes 0. Messages depend on
 * whether the player is acting or, for the two deceptions, targeted, and each OnFinish ends in
 * Conclude.
 */
#include <algorithm>
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/flow/stratagem_values.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_searches.h"

namespace {

// An encouraged unit stays below this morale or out of its normal state.
constexpr int kFullMorale = 100;
// The morale a successful encouragement adds; a failed one takes a random amount away instead.
constexpr int kEncourageMorale = 20;
// The relief's own animation on the map.
constexpr int kReliefAnimation = 13;

// --- Messages ---
constexpr uint32_t kFalseReportSpeech = 5611;
// In these groups the Speech keys go to IssueOnTarget, the Pair keys to Pair, and the remaining
// ones to Report.
constexpr uint32_t kFalseReportArrivedPair = 10271;
constexpr uint32_t kFalseReportSuccessPair = 10280;
constexpr uint32_t kFalseReportFailedPair = 10289;
constexpr uint32_t kFalseReportShieldedPair = 10298;
// This pair and the next are shared by both deceptions, while the shielded and plain failures have
// their own keys for each stratagem.
constexpr uint32_t kElatedPair = 10470;
constexpr uint32_t kCounteredPair = 10479;
constexpr uint32_t kFalseReportFailedActing = 9655;
constexpr uint32_t kFalseReportFailedTarget = 9656;

constexpr uint32_t kDisturbSpeech = 5653;
constexpr uint32_t kDisturbArrivedPair = 10307;
constexpr uint32_t kDisturbSuccessPair = 10316;
constexpr uint32_t kDisturbFailedPair = 10325;
constexpr uint32_t kDisturbShieldedPair = 10461;
constexpr uint32_t kDisturbedActing = 9692;
constexpr uint32_t kDisturbedTarget = 9693;
// Used when the player is neither the acting nor the targeted side.
constexpr uint32_t kDisturbedNeither = 9694;
constexpr uint32_t kDisturbFailedActing = 9695;
constexpr uint32_t kDisturbFailedTarget = 9847;

constexpr uint32_t kEncourageSpeech = 5641;
constexpr uint32_t kEncourageArrivedPair = 10334;
constexpr uint32_t kEncourageSuccessPair = 10343;
constexpr uint32_t kEncourageFailedPair = 10346;
constexpr uint32_t kEncouragedActing = 9682;
constexpr uint32_t kEncouragedOther = 9683;
constexpr uint32_t kEncourageFailedActing = 9685;

constexpr uint32_t kReliefSpeech = 5647;
constexpr uint32_t kReliefArrivedPair = 10347;
constexpr uint32_t kReliefSuccessPair = 10356;
constexpr uint32_t kReliefFailedPair = 10357;
constexpr uint32_t kRelievedActing = 9687;
// Reported to the others after a success and after a failure alike, so the text must fit both
// outcomes.
constexpr uint32_t kReliefOther = 9688;
constexpr uint32_t kReliefSoldiersJoined = 9689;
constexpr uint32_t kReliefFailedActing = 9690;
constexpr uint32_t kReliefRestored = 9731;

// A random draw sized by range and shifted up by base. Besides the days of a deceived unit it also
// gives morale losses, where the callers negate it.
int DrawDays(int range, int base) {
    return rnd(range, RANDOM_GLOBAL, 1) + base;
}

// Why a deception failed: the target was elated, saw through it, stood
// shielded, or simply did not believe it.
uint32_t DeceptionFailure(const CUnitData* target, uint32_t shielded, uint32_t plain) {
    // The first match wins, so an elated unit that also has the counter tactic or the shielding
    // formation still answers with the elated pair.
    if (target->GetState() == kUnitElated) {
        return kElatedPair;
    }
    if (UnitHasTactic(target, kCounterTactic)) {
        return kCounteredPair;
    }
    return target->IsCurrentFormation(kShieldingFormation) ? shielded : plain;
}

}  // namespace

// --- False report (25) --------------------------------------------------------------------

int CGihouProcess::IsAvailable() {
    // The base check comes first and the side check second; target_ is read here only after both
    // have passed.
    if (CSakuryakuProcess::IsAvailable() == 0 || !IsTargetOnSide(true)) {
        return 0;
    }
    // Only the staged mode looks at the state. In other modes a unit in another state may be
    // picked, but if it is still neither normal nor broken when the party arrives,
    // FalseReportValue returns 0.
    if (GetMode() == kCommandModeStaged) {
        const int state = target_->GetState();
        return state == kUnitNormal || state == kUnitBroken ? 1 : 0;
    }
    return 1;
}

void CGihouProcess::Execute() {
    CGihouOrder order(target_, -1);
    IssueOnTarget(order, kFalseReportSpeech);
}

int CGihouProcess::GetSuccessValue() {
    // Flag 1 skips the state test, so this can be above 0 for a unit on which OnFinish would get
    // 0.
    return FalseReportValue(GetLeader(), target_, 1);
}

std::unique_ptr<COrderBase> CGihouProcess::NewOrder() const {
    // A blank order that the caller owns; Execute builds its own order with the target in it.
    return std::make_unique<CGihouOrder>();
}

void CGihouProcess::OnFinish() {
    CUnitData* party = GetActor();
    CPersonData* leader = GetLeader();
    CPersonData* commander = target_->GetLeader();
    CPersonData* face = CommanderOr670(target_);
    CForceData* targetForce = target_->GetForce();
    const bool acting = IsActingPlayer();
    const bool targeted = IsPlayerSide(targetForce);
    if (acting) {
        Pair(kFalseReportArrivedPair, {leader, commander}, leader, party, 0);
    }
    // The value is worked out afresh on arrival, so the unit's present state, officers and
    // formation count, not those at the time of the order. With a value of 22, a roll of 21
    // succeeds and 22 fails.
    if (GetRoll() < FalseReportValue(leader, target_, 0)) {
        // One pair is shown even when the player stands on both sides.
        if (acting || targeted) {
            Pair(kFalseReportSuccessPair, {commander, target_->GetHome()}, face, target_, 1);
        }
        // Success calls no Report here, unlike the other three stratagems.
        target_->InflictState(party, kUnitDeceived, DrawDays(3, 5));
        MayRaise(kIntelligence);
    } else {
        if (acting || targeted) {
            Pair(DeceptionFailure(target_, kFalseReportShieldedPair, kFalseReportFailedPair),
                 {face, leader}, face, target_, 1);
        }
        // Acting is tested first, so a player on both sides gets only the report of the acting
        // side.
        if (acting) {
            Report(kFalseReportFailedActing, {leader, commander, targetForce}, {},
                   target_->GetSquare(), GetCommandForce());
        } else if (targeted) {
            Report(kFalseReportFailedTarget, {commander, GetCommandTopForce()}, {},
                   target_->GetSquare(), targetForce);
        }
        // Only a failed attempt costs relations, and it does so between the two top forces rather
        // than the forces directly in command.
        RelationPenalty(GetCommandTopForce(), target_->GetTopForce());
    }
    Conclude();
}

// --- Disturb (26) -------------------------------------------------------------------------------

int CKakuranProcess::IsAvailable() {
    // The formation test holds in all modes, and DisturbValue repeats it whatever its flag, so a
    // unit that takes up this formation later is still immune on arrival.
    if (CSakuryakuProcess::IsAvailable() == 0 || !IsTargetOnSide(true) ||
        target_->IsCurrentFormation(kDefaultFormation)) {
        return 0;
    }
    // Narrower than the false report: a unit already broken is refused, since breaking it is what
    // success does.
    return GetMode() != kCommandModeStaged || target_->GetState() == kUnitNormal ? 1 : 0;
}

void CKakuranProcess::Execute() {
    CKakuranOrder order(target_, -1);
    IssueOnTarget(order, kDisturbSpeech);
}

int CKakuranProcess::GetSuccessValue() {
    return DisturbValue(GetLeader(), target_, 1);
}

std::unique_ptr<COrderBase> CKakuranProcess::NewOrder() const {
    return std::make_unique<CKakuranOrder>();
}

void CKakuranProcess::OnFinish() {
    CUnitData* party = GetActor();
    CPersonData* leader = GetLeader();
    CPersonData* commander = target_->GetLeader();
    CPersonData* face = CommanderOr670(target_);
    CForceData* targetForce = target_->GetForce();
    const bool acting = IsActingPlayer();
    const bool targeted = IsPlayerSide(targetForce);
    if (acting) {
        Pair(kDisturbArrivedPair, {leader, commander}, leader, party, 0);
    }
    // The chance is measured against the best leadership in the unit, while the length of the
    // broken state below depends on its best intelligence.
    if (GetRoll() < DisturbValue(leader, target_, 0)) {
        if (acting || targeted) {
            Pair(kDisturbSuccessPair, {commander}, face, target_, 1);
        }
        if (acting) {
            Report(kDisturbedActing, {leader, commander, targetForce}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else if (targeted) {
            Report(kDisturbedTarget, {leader, commander}, {}, target_->GetSquare(), targetForce);
        } else {
            // Success is reported even between two forces that are not the player's; a failure
            // between them stays silent.
            Report(kDisturbedNeither, {commander, targetForce}, {}, target_->GetSquare(),
                   targetForce);
        }
        int best = 0;
        target_->GetBestOfficerA(&best, kIntelligence, 1);
        // Cleverer defenders recover sooner: the square of the curve value comes off 20 days. A
        // curve value of 3 leaves 20 - 9 = 11 days, and 0 leaves the full 20.
        target_->InflictState(party, kUnitBroken, 20 - sqr(AbilityCurve80(best)));
        // The loss is negated because ChangeUnitMorale takes a change, not a new morale.
        ChangeUnitMorale(GetCommandForce(), target_, -DrawDays(3, 1), true);
        MayRaise(kIntelligence);
    } else {
        if (acting || targeted) {
            Pair(DeceptionFailure(target_, kDisturbShieldedPair, kDisturbFailedPair),
                 {face, leader}, face, target_, 1);
        }
        if (acting) {
            Report(kDisturbFailedActing, {leader, commander, targetForce}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else if (targeted) {
            Report(kDisturbFailedTarget, {commander, GetCommandForce()}, {}, target_->GetSquare(),
                   targetForce);
        }
        RelationPenalty(GetCommandTopForce(), target_->GetTopForce());
    }
    Conclude();
}

// --- Encourage (27) ------------------------------------------------------------------------------

int CGekireiProcess::IsAvailable() {
    if (CSakuryakuProcess::IsAvailable() == 0 || !IsTargetOnSide(false)) {
        return 0;
    }
    // Elation is what success brings, so a unit already elated is refused, though only in the
    // staged mode.
    if (GetMode() == kCommandModeStaged && target_->GetState() == kUnitElated) {
        return 0;
    }
    // There must be something to gain. A normal unit at morale 99 passes and one at 100 does not,
    // while a broken unit passes at any morale.
    return target_->GetMorale() < kFullMorale || target_->GetState() != kUnitNormal ? 1 : 0;
}

void CGekireiProcess::Execute() {
    CGekireiOrder order(target_, -1);
    IssueOnTarget(order, kEncourageSpeech);
}

int CGekireiProcess::GetSuccessValue() {
    return EncourageValue(GetLeader(), target_, 1);
}

std::unique_ptr<COrderBase> CGekireiProcess::NewOrder() const {
    return std::make_unique<CGekireiOrder>();
}

void CGekireiProcess::OnFinish() {
    CUnitData* party = GetActor();
    CPersonData* leader = GetLeader();
    CPersonData* commander = target_->GetLeader();
    // The answers on the target's side are spoken by this one fixed person, not by the unit's
    // commander.
    CPersonData* standIn = GetPersonByKey(kStandInKey);
    const bool acting = IsActingPlayer();
    if (acting) {
        Pair(kEncourageArrivedPair, {leader, commander}, leader, party, 0);
    }
    // A unit that became elated while the party was travelling gives a value of 0 here.
    if (GetRoll() < EncourageValue(leader, target_, 0)) {
        if (acting) {
            Pair(kEncourageSuccessPair, {standIn, commander}, standIn, target_, 1);
            Report(kEncouragedActing, {commander, leader}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else {
            Report(kEncouragedOther, {commander, GetCommandForce()}, {}, target_->GetSquare(),
                   GetCommandForce());
        }
        // The commander's leadership sets the days: 85 gives 85 / 10 + 3 = 11 in whole numbers,
        // and a unit without a commander gets 3.
        const int leadership = commander != nullptr ? commander->GetAbility(kLeadership) : 0;
        target_->InflictState(party, kUnitElated, leadership / 10 + 3);
        ChangeUnitMorale(GetCommandForce(), target_, kEncourageMorale, true);
        ClearOfficerCountdowns(target_);
        MayRaise(kIntelligence);
    } else {
        if (acting) {
            Pair(kEncourageFailedPair, {standIn, leader}, standIn, target_, 1);
            Report(kEncourageFailedActing, {leader, commander}, {}, target_->GetSquare(),
                   GetCommandForce());
        }
        // Failure does harm: the unit that was to be encouraged loses morale, whether or not the
        // player sees a message.
        ChangeUnitMorale(GetCommandForce(), target_, -DrawDays(5, 1), true);
    }
    Conclude();
}

// --- Relief (28) ---------------------------------------------------------------------------------

int CKyuuenProcess::IsAvailable() {
    if (CSakuryakuProcess::IsAvailable() == 0 || !IsTargetOnSide(false)) {
        return 0;
    }
    // Each mode tests its own end of the mission: issuing needs the soldiers at home, staging
    // needs room in the target. Other modes ask for neither.
    switch (GetMode()) {
        case kCommandModeIssue: {
            const CChiikiBuildingData* home = GetCommandHome();
            return IsValidData(home) && home->GetSoldiers() >= kReliefSoldiers ? 1 : 0;
        }
        case kCommandModeStaged:
            // ReliefSoldierLimit is 0 for a unit without a valid commander, so such a unit has no
            // room and is refused.
            return target_->GetSoldiers() < ReliefSoldierLimit(target_) ? 1 : 0;
        default:
            return 1;
    }
}

void CKyuuenProcess::Execute() {
    CChiikiBuildingData* home = GetCommandHome();
    CKyuuenOrder order(target_, -1);
    // The soldiers leave only with a party to carry them.
    CUnitData* party = IssueOnTarget(order, kReliefSpeech);
    if (party == nullptr || !IsValidData(home)) {
        return;
    }
    // The garrison pays in full at departure. OnFinish later adds soldiers to the target without
    // touching the home again.
    home->SubGarrisonSoldiers(kReliefSoldiers);
    // The party carries the garrison's morale with it, and OnFinish mixes it into the target's.
    party->SetMorale(home->GetMorale());
}

int CKyuuenProcess::GetSuccessValue() {
    return ReliefValue(GetLeader(), target_, 1);
}

std::unique_ptr<COrderBase> CKyuuenProcess::NewOrder() const {
    return std::make_unique<CKyuuenOrder>();
}

// Adds at most the room left under the commander's limit and returns the number that joined. With
// a limit of 8000 and 7000 soldiers, an amount of 2000 adds 1000. A unit at or above its limit
// gets none and no report is made.
int CKyuuenProcess::AddSoldiers(int amount) {
    const int n = std::min(ReliefSoldierLimit(target_) - target_->GetSoldiers(), amount);
    if (n <= 0) {
        return 0;
    }
    target_->AddSoldiers(n, kMaxUnitSoldiers);
    if (IsActingPlayer()) {
        Report(kReliefSoldiersJoined, {target_->GetLeader()}, {n}, target_->GetSquare(),
               GetCommandForce());
    }
    return n;
}

void CKyuuenProcess::OnFinish() {
    CUnitData* party = GetActor();
    CPersonData* leader = GetLeader();
    CPersonData* commander = target_->GetLeader();
    CPersonData* standIn = GetPersonByKey(kStandInKey);
    const bool acting = IsActingPlayer();
    // Morale and strength are read before AddSoldiers changes the unit, because the mixing at the
    // end needs the old figures.
    const int morale = target_->GetMorale();
    const int soldiers = target_->GetSoldiers();
    if (acting) {
        Pair(kReliefArrivedPair, {leader, commander}, leader, party, 0);
    }
    // The share of the relief in the morale mix. On success it stays at the number sent, even when
    // the limit let fewer join.
    int weight = kReliefSoldiers;
    if (GetRoll() < ReliefValue(leader, target_, 0)) {
        if (acting) {
            Pair(kReliefSuccessPair, {standIn, leader}, standIn, target_, 1);
            Report(kRelievedActing, {commander, leader}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else {
            Report(kReliefOther, {target_->GetTopForce(), commander}, {}, target_->GetSquare(),
                   GetCommandForce());
        }
        MapScreen().QueueUnitAnimation(party, target_, kReliefAnimation);
        AddSoldiers(kReliefSoldiers);
        // Relief also ends a bad state. Normal and elated units keep theirs, and all others return
        // to normal.
        const int state = target_->GetState();
        if (state != kUnitNormal && state != kUnitElated) {
            // As a recovery: a unit that fled home drops the waypoint of its
            // flight.
            if (state == kUnitDeceived || state == kUnitRouted) {
                target_->SetTargetSquareIndex(-1);
            }
            target_->SetState(kUnitNormal);
            target_->RefreshOnMap();
            if (acting) {
                Report(kReliefRestored, {commander}, {}, target_->GetSquare(), GetCommandForce());
            }
        }
        MayRaise(kLeadership);
    } else {
        if (acting) {
            Pair(kReliefFailedPair, {standIn, leader}, standIn, target_, 1);
            Report(kReliefFailedActing, {commander, leader}, {}, target_->GetSquare(),
                   GetCommandForce());
        } else {
            Report(kReliefOther, {target_->GetTopForce(), commander}, {}, target_->GetSquare(),
                   GetCommandForce());
        }
        // A failed relief still delivers a part that grows with the leader's leadership: a curve
        // value of 50 brings 50 / 200, a quarter of the soldiers. Multiplying before dividing
        // keeps the whole-number division from dropping the share to 0.
        weight = AbilityCurve80(leader->GetAbility(kLeadership)) * kReliefSoldiers / 200;
        AddSoldiers(weight);
    }
    // The old morale weighted by the old strength is mixed with the party's weighted by the
    // relief. A unit of 3000 at morale 60 joined by a weight of 1000 at 80 comes to 65.
    const int mixed = kajuu(morale, soldiers, party->GetMorale(), weight);
    // Only the difference is passed on, and it is negative when the party's morale was lower than
    // the unit's.
    ChangeUnitMorale(GetCommandForce(), target_, mixed - morale, true);
    // What reached the unit stays there; nothing travels back.
    party->SetOrderSecondId(kNoTypedId);
    Conclude();
}
