// The tactic task base: the shared availability test, the damage tactic
// with its captive rescue and officer snipe, the application of damage and
// the learning that follows a tactic.

#include <algorithm>
#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/heihou_trigger.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/world/game_formulas.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// Indexed by the number of officers, with 5 standing for five and more. The 0 in front makes the
// chance 0 for a unit without officers, and the factor falls as officers are added.
constexpr std::array<int, 6> kCountFactors{0, 20, 14, 10, 9, 8};
constexpr int kGarrisonCountdown = 3;
constexpr int kJoinerWaitDivisor = 3;
constexpr int kArcheryCategory = 3;
constexpr int kArcherExperience = 300;
// The outcome codes double as tenths of the damage: 1 leaves a tenth, 10 the full amount and 15
// one and a half times as much.
constexpr int kSeenThrough = 1;
constexpr int kNotCountered = 10;
constexpr int kCavalryBreak = 15;
constexpr uint32_t kSnipeLogOpponent = 9698;
constexpr uint32_t kSnipeLogSide = 9848;

int CategoryExp(const CPersonData* person, int category) {
    return person != nullptr ? person->GetCategoryExp(category) : 0;
}

}  // namespace

CHeihouTask::CHeihouTask(CProcess* parent, CPersonData* user, int taskIndex,
                         const HeihouExchange& exchange, int chained)
    : CProcessNode(parent),
      user_(user),
      taskIndex_(taskIndex),
      exchange_(exchange),
      chained_(chained) {
    CUnitData* side = exchange_.side;
    if (IsValidData(side) && side->IsFieldOnWater() != 0) {
        // Formations 21 to 23 map to tactics 12 to 14, so 22 gives 13. LearnTactic teaches this
        // tactic after a water task.
        const int formation = CurrentFormationIndex(side);
        if (formation >= 21 && formation <= 23) {
            waterTactic_ = formation - 9;
        }
    }
}

// The terrain tasks share one tactic, and a duel has none. The -1 makes GetTactic return null, so
// users of the tactic must have defaults ready.
int CHeihouTask::TacticIndex() const {
    if (taskIndex_ >= kTaskTerrainFirst && taskIndex_ <= kTaskTerrainLast) {
        return kTerrainTactic;
    }
    return taskIndex_ == kTaskDuel ? -1 : taskIndex_;
}

CHeihouData* CHeihouTask::GetTactic() const {
    const int index = TacticIndex();
    return index >= 0 ? GetHeihouData(index) : nullptr;
}

int CHeihouTask::StandardChancePercent(int k) const {
    // A missing user counts as row 3. Row 0 weighs 5, row 1 weighs 4 and the others 3.
    const int row = user_ != nullptr ? user_->GetUnitRow() : 3;
    const int r = row == 0 ? 5 : (row == 1 ? 4 : 3);
    const int count = static_cast<int>(exchange_.side->Officers().size());
    const int n = kCountFactors[static_cast<size_t>(std::min(count, 5))];
    // Multiplied out before the division to keep precision: row 1 with two officers and k = 1
    // gives 4 * 14 * 1 * 5 / 8 = 35.
    return r * n * k * 5 / 8;
}

bool CHeihouTask::StandardChance(int k) const {
    return kakuritsu(StandardChancePercent(k)) != 0;
}

// True when a player controls the top force of either party, not just of the side that acts.
bool CHeihouTask::IsPlayerSide() const {
    return IsPlayerControlledForce(exchange_.side->GetTopForce()) ||
           IsPlayerControlledForce(exchange_.opponent->GetTopForce());
}

// --- Step -----------------------------------------------------------------------------------

void CHeihouTask::Step() {
    // The tactic runs once; a later step in a finish state only hands control back to the parent.
    if (!IsFinishState(taskState_)) {
        if (IsValidData(exchange_.side) && IsValidData(exchange_.opponent) && IsValidData(user_)) {
            Execute();
        }
        // A defeat or a cleared keepExchange_ stops the trigger and tells the resolver how to go
        // on. The opponent's defeat takes precedence if both fell. Otherwise the trigger may chain
        // another tactic.
        if (opponentDefeated_ != 0 || sideDefeated_ != 0 || keepExchange_ == 0) {
            SignalById(kHeihouTriggerId, kTriggerSignalStop);
            SignalById(kCombatResolverId, opponentDefeated_ != 0 ? kResolverSignalPlaceDone
                                          : sideDefeated_ != 0   ? kResolverSignalNextAttacker
                                                                 : kResolverSignalSkipBlows);
        } else {
            SignalById(kHeihouTriggerId, kTriggerSignalChain);
        }
        taskState_ = kStateFinish2;
    }
    SetNextProcess(GetParent(), 0);
}

// --- Availability ---------------------------------------------------------------------------

int CHeihouTask::BaseTacticCheck() const {
    const CUnitData* side = exchange_.side;
    const CUnitData* opponent = exchange_.opponent;
    if (!IsValidData(side) || !IsValidData(opponent) || !IsValidData(user_)) {
        return 0;
    }
    if (!side->HasMilitaryOrder() && !side->IsGarrison()) {
        return 0;
    }
    if ((side->GetFlags() & (CUnitData::kFlagConstruction | CUnitData::kFlagTransport)) != 0) {
        return 0;
    }
    const int formation = CurrentFormationIndex(side);
    // 27 is kDefaultFormation, which a unit has when it has none of its own; it allows no tactics.
    if (formation < 0 || formation == 27) {
        return 0;
    }
    if (!opponent->HasMilitaryOrder() && !opponent->IsGarrison()) {
        return 0;
    }
    // Duels, garrisons and units in water formations pass here without the user having to own the
    // tactic.
    if (taskIndex_ == kTaskDuel || side->IsGarrison() || (formation >= 20 && formation <= 26)) {
        return 1;
    }
    const int own = user_->GetOwnTacticIndex();
    // An owner of the terrain tactic may use each of the terrain tasks, while other tactics must
    // match the task exactly.
    if (own == kTerrainTactic) {
        return taskIndex_ >= kTaskTerrainFirst && taskIndex_ <= kTaskTerrainLast ? 1 : 0;
    }
    return own == taskIndex_ ? 1 : 0;
}

// --- The damage tactic --------------------------------------------------------------------------

void CHeihouTask::AddJoiners() {
    CUnitData* side = exchange_.side;
    const bool water = taskIndex_ >= kTaskWaterFirst && taskIndex_ <= kTaskWaterLast;
    // Formation 2 raises the affinity part of the chance by half.
    const int factor = CurrentFormationIndex(side) == 2 ? 3 : 2;
    for (CPersonData* officer : side->Officers()) {
        if (officer == nullptr || officer == user_ || officer->GetInjury() != 0) {
            continue;
        }
        // On water an officer may join without owning the tactic and even while his countdown
        // runs.
        if (!water &&
            (officer->GetOwnTacticIndex() != TacticIndex() || officer->GetCountdown() > 0)) {
            continue;
        }
        const int distance = officer->AffinityDistance(user_);
        // The affinity part shrinks with distance until 5: with factor 2 it falls from 50 at
        // distance 0 to 25, with factor 3 from 75 to 37. The bond is added on top.
        const int chance =
            TacticBond(user_, officer) + (factor * (std::max(0, 25 - 5 * distance) + 25)) / 2;
        if (kakuritsu(chance)) {
            participants_.AddTail(officer);
        }
    }
}

CPersonData* CHeihouTask::RescueCaptive(int code) const {
    const CUnitData* opponent = exchange_.opponent;
    // Only picks the captive; ExecuteDamageTactic frees him after the damage. A countered tactic
    // or a garrison as opponent rules a rescue out.
    if (code < kNotCountered || opponent->IsGarrison()) {
        return nullptr;
    }
    CPersonList captives;
    opponent->CopyCaptiveList(captives);
    if (captives.IsEmpty() || CurrentFormationIndex(opponent) == 1 || !kakuritsu(50)) {
        return nullptr;
    }
    CPersonList passing;
    ListQueryRef query;
    query.InitUnbounded(user_->GetTopForce());
    passing.FilterFromWithQuery(captives, CPersonList::IsCaptiveOf, query, false);
    // Captives who pass the query for the user's top force come first; the others are considered
    // only when none does.
    const CPersonList& pool = passing.IsEmpty() ? captives : passing;
    return static_cast<CPersonData*>(pool.GetRandom());
}

CPersonData* CHeihouTask::SnipeOfficer(int code, int& level) const {
    CPersonList archers;
    for (CGameData* record : participants_) {
        // Joiners count as archers too, so AddJoiners must have run before this.
        if (CategoryExp(static_cast<CPersonData*>(record), kArcheryCategory) > kArcherExperience) {
            archers.AddTail(record);
        }
    }
    if (archers.IsEmpty() || code < kNotCountered) {
        return nullptr;
    }
    const CUnitData* opponent = exchange_.opponent;
    const bool onOrders = opponent->HasMilitaryOrder();
    CPersonList targets;
    for (CPersonData* officer : opponent->Officers()) {
        if (officer == nullptr || officer->GetInjury() != 0) {
            continue;
        }
        // In a unit under orders only rows 0 and 1 are exposed; otherwise it is the officers who
        // have not acted yet.
        const bool open = onOrders ? officer->GetUnitRow() <= 1
                                   : (officer->GetFlags() & CPersonData::kFlagActed) == 0;
        if (open) {
            targets.AddTail(officer);
        }
    }
    if (targets.IsEmpty()) {
        return nullptr;
    }
    const auto* archer = static_cast<CPersonData*>(archers.GetRandom());
    const int skill = CategoryExp(archer, kArcheryCategory) / 100;
    // Experience 1000 gives a skill of 10 and a chance of 50, or 80 in formation 5. The lowest
    // that qualifies, 301, gives 3 * 3 / 2 = 4.
    const int chance = (CurrentFormationIndex(exchange_.side) == 5 ? 30 : 0) + skill * skill / 2;
    if (!kakuritsu(chance)) {
        return nullptr;
    }
    auto* target = static_cast<CPersonData*>(targets.GetRandom());
    const int wq = AbilityCurve90(archer->GetAbility(1));
    const int wt = AbilityCurve90(target->GetAbility(1));
    // An archer with less of ability 1 than his target wounds by 4 or 1, an equal or better one by
    // 7 or 4. The level is written only when a target is returned.
    if (archer->GetAbility(1) < target->GetAbility(1)) {
        level = kakuritsu(std::max(0, wq + 70 - wt)) ? 4 : 1;
    } else {
        level = kakuritsu(wq - wt) ? 7 : 4;
    }
    return target;
}

void CHeihouTask::ExecuteDamageTactic() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    const CHeihouData* tactic = GetTactic();
    const int category = tactic != nullptr ? tactic->GetCategory() : 0;
    const int power = tactic != nullptr ? tactic->GetPower() : 0;

    // The user goes in first and joiners behind him; the critical roll below relies on this order.
    participants_.RemoveAll();
    participants_.AddTail(user_);

    DamageOutcome outcome;
    // Category 0 against formation 11 skips the roll for being seen through and hits at one and a
    // half times the damage.
    if (category == 0 && opponent->GetFormationIndex() == 11) {
        outcome.code = kCavalryBreak;
    } else {
        int best = 0;
        opponent->GetBestOfficerB(&best, category, 1);
        const int own = CategoryExp(user_, category);
        // The opponent's best experience in the category works against the user's: 900 against 300
        // gives a chance of 30.
        outcome.code = kakuritsu((best - own) / 20) ? kSeenThrough : kNotCountered;
    }
    if (!side->IsGarrison()) {
        AddJoiners();
    }
    // The tasks that can rescue and those that can snipe do not overlap, so one tactic does at
    // most one of the two.
    if ((taskIndex_ >= 0 && taskIndex_ <= 5) || taskIndex_ == 33 || taskIndex_ == 34) {
        outcome.rescued = RescueCaptive(outcome.code);
    }
    if ((taskIndex_ >= 6 && taskIndex_ <= 11) || taskIndex_ == 31 || taskIndex_ == 32) {
        outcome.sniped = SnipeOfficer(outcome.code, outcome.snipeLevel);
    }
    outcome.withinReach = side->IsWithinSquaresOf(opponent, 1) != 0;
    // The tail is the last joiner, or the user when nobody joined. Experience 450 gives a chance
    // of 5, for a garrison 9.
    const int lastExp = CategoryExp(static_cast<CPersonData*>(participants_.GetTail()), category);
    outcome.critical = kakuritsu(lastExp / 100 * (side->IsGarrison() ? 2 : 1) + 1) != 0;

    int s = 0;
    for (CGameData* record : participants_) {
        const auto* person = static_cast<const CPersonData*>(record);
        // A curve value of 55, experience 400 and power 5 make 100 * 1200 * 5 / 1000 = 600 for the
        // user; a joiner adds half of his own value.
        const int w = std::max(70, AbilityCurve80(person->GetAbility(1)) + 45) *
                      (CategoryExp(person, category) / 2 + 1000) * power;
        s += person == user_ ? w / 1000 : (w / 1000) / 2;
    }
    const int state = opponent->GetState();
    // States from kUnitBroken to kUnitRouted take 13 tenths of the damage, which relies on the
    // order of the state values.
    const int f = state >= kUnitBroken && state <= kUnitRouted ? 13 : 10;
    // The exchange's own damage is included, and a critical doubles only the tactic's share. With
    // s = 600 and 200 from the exchange, code 10 gives 800, or 1400 when critical; code 1 gives
    // 80, which becomes 104 against a broken unit.
    outcome.damage =
        f * (outcome.code * ((outcome.critical ? 2 * s : s) + exchange_.damageToOpponent) / 10) /
        10;

    if (IsPlayerSide()) {
        ShowDamageTactic(outcome);
    }
    SetCountdowns();
    Apply(opponent, exchange_.damageToSide, outcome.damage, outcome.code);

    // Rescue and wound wait until Apply has set the defeat flags, since both apply only while the
    // opponent still stands.
    if (outcome.rescued != nullptr && opponentDefeated_ == 0) {
        outcome.rescued->ReleaseCaptive(nullptr);
        NotifyOtherMapUnits(outcome.rescued->GetTypedId(), nullptr, false);
    }
    if (outcome.sniped != nullptr && opponentDefeated_ == 0 && sideDefeated_ == 0) {
        // Read before WoundPerson changes it. The name shown is capped at level 7, so an injury of
        // 5 worsened by 4 is reported as 7.
        const int before = outcome.sniped->GetInjury();
        WoundPerson(outcome.sniped, outcome.snipeLevel, false);
        CForceData* sideTop = side->GetTopForce();
        CForceData* opponentTop = opponent->GetTopForce();
        const std::string injury = InjuryLevelName(std::min(7, before + outcome.snipeLevel));
        // Only one log line is queued, and a player on the opponent's side gets it first.
        if (IsPlayerControlledForce(opponentTop)) {
            WorldMessages().QueueMapMessageInListMode(
                {kSnipeLogOpponent, {outcome.sniped, user_}, {}, {injury}}, 1,
                opponent->GetSquare(), opponentTop);
        } else if (IsPlayerControlledForce(sideTop)) {
            WorldMessages().QueueMapMessageInListMode(
                {kSnipeLogSide, {user_, outcome.sniped}, {}, {injury}}, 1, opponent->GetSquare(),
                sideTop);
        }
    }
    LearnTactic();
}

void CHeihouTask::SetCountdowns() {
    if (exchange_.side->IsGarrison()) {
        user_->SetCountdown(kGarrisonCountdown);
        return;
    }
    const CHeihouData* tactic = GetTactic();
    const int wait = tactic != nullptr ? tactic->GetWait() : 0;
    for (CGameData* record : participants_) {
        auto* person = static_cast<CPersonData*>(record);
        // Joiners wait a third, rounded down: a wait of 10 leaves them 3, and a wait of 2 leaves
        // them none.
        person->SetCountdown(person == user_ ? wait : wait / kJoinerWaitDivisor);
    }
}

// --- Damage
// ---------------------------------------------------------------------------------------

void CHeihouTask::Apply(CUnitData* target, int damageToSide, int damageToTarget, int code) {
    CUnitData* side = exchange_.side;
    const int d = side->GetSoldiers();
    const int e = target->GetSoldiers();
    int f = damageToTarget;
    if (code <= 3 && damageToTarget >= e) {
        f = std::max(0, damageToTarget - 1);
    }
    // Any positive code costs the target at least one soldier.
    if (code > 0 && f <= 0) {
        f = 1;
    }
    // The number shown is never higher than the soldiers the target has left.
    MapScreen().QueueAnimeMapDamage(side, target, -std::min(f, e));
    const bool targetIsGarrison = target->IsGarrison();
    // Both hide requests are made before TakeDamage runs. Garrisons are left out.
    if (!targetIsGarrison && f >= e) {
        RequestHideUnit(target, side);
    }
    int a = damageToSide;
    if (a >= d && damageToTarget >= e) {
        --a;
    }
    if (!side->IsGarrison() && a >= d) {
        RequestHideUnit(side, target);
    }
    // For a garrison the flag depends on the two being within one square; for a field unit it is
    // true.
    const bool targetCheck = targetIsGarrison ? side->IsWithinSquaresOf(target, 1) != 0 : true;
    const bool targetDefeated = target->TakeDamage(f, side, targetCheck) != 0;
    const bool sideCheck = targetDefeated       ? false
                           : side->IsGarrison() ? target->IsWithinSquaresOf(side, 1) != 0
                                                : true;
    const bool sideFell = side->TakeDamage(a, target, sideCheck) != 0;
    // The target need not be the exchange's opponent, and another unit's fall must not end the
    // exchange.
    if (target == exchange_.opponent && targetDefeated) {
        opponentDefeated_ = 1;
    }
    if (sideFell) {
        sideDefeated_ = 1;
    }
    // The side is tested again because it may have fallen just above. Damage of 260 to a garrison
    // adds 13 to the order's amount.
    if (targetIsGarrison && IsValidData(side)) {
        side->Order().AddAmount(f / 20);
    }
}

// --- Learning
// ---------------------------------------------------------------------------------------

void CHeihouTask::LearnTactic() {
    if (taskIndex_ == kTaskDuel) {
        return;
    }
    const bool water = taskIndex_ >= kTaskWaterFirst && taskIndex_ <= kTaskWaterLast;
    const int learnt = water ? waterTactic_ : TacticIndex();
    const CHeihouData* tactic = GetTactic();
    const int category = tactic != nullptr ? tactic->GetCategory() : 0;
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    // The opponent's officers can learn from what hit them, provided their unit survived. A
    // negative index teaches nothing.
    if (IsValidData(opponent) && opponentDefeated_ == 0 && learnt >= 0) {
        opponent->OfficersTryLearnTacticIndex(learnt);
    }
    if (IsValidData(side) && sideDefeated_ == 0) {
        if (auto* trainee = static_cast<CPersonData*>(participants_.GetRandom())) {
            // Categories 7 and 8 train intelligence, index 2; the rest train war, index 1. One
            // random participant gets the attempt.
            trainee->TryRaiseAbility(category == 7 || category == 8 ? 2 : 1, false);
        }
        side->AddOfficersCategoryExp(category, 3);
        if (learnt >= 0) {
            side->OfficersTryLearnTacticIndex(learnt);
        }
    }
}

// Takes the tactic from the caller and gives only the chance to learn it, without experience or
// ability training.
void CHeihouTask::BothSidesTryLearn(int tacticIndex) {
    if (IsValidData(exchange_.opponent) && opponentDefeated_ == 0) {
        exchange_.opponent->OfficersTryLearnTacticIndex(tacticIndex);
    }
    if (IsValidData(exchange_.side) && sideDefeated_ == 0) {
        exchange_.side->OfficersTryLearnTacticIndex(tacticIndex);
    }
}
