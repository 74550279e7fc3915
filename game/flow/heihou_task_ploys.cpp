// The ploys: confusion, the terrain strike, defection and demoralising, and
// the resist contest they share.

#include <algorithm>
#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/heihou_tasks.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/game_formulas.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"

namespace {

// Resolves ploys aimed at one opponent and holds the tools that all ploys share. Availability
// checks position, state or terrain. Execute then names the user as sole participant and runs the
// resist contest, whose result of 0, 3 or 10 acts as tenths of the full effect. Display for a
// player comes next, followed by countdowns, damage or states, and learning. The contest must run
// once and before the display, since messages, numbers and effects all depend on it. The outcome
// is left in the shared flags for a defeated opponent and a continued exchange.
constexpr int kTerrainGuardTactic = 21;
constexpr uint32_t kPloySeenThroughLog = 9792;
constexpr uint32_t kResistedLog = 9755;
constexpr uint32_t kGuardedBreakLog = 9830;
constexpr uint32_t kAmbushHoldsBreakPair = 10461;

}  // namespace

// --- Shared ---------------------------------------------------------------------------------

int CHeihouPloyTask::PowerDivisor(int constant, int power) {
    // Higher power shrinks the divisor and so strengthens the ploy: constant 20 with power 5 gives
    // 15. The floor of 1 prevents division by zero once power reaches the constant.
    return std::max(1, constant - power);
}

// An officer with the guarding tactic is not enough, since a unit in formation 12, 13, 14, 24 or
// 25 loses the protection.
bool CHeihouPloyTask::IsGuarded(const CUnitData* unit, int tactic) {
    const int f = CurrentFormationIndex(unit);
    return unit->HasOfficerWithTacticIndex(tactic) &&
           !(f == 12 || f == 13 || f == 14 || f == 24 || f == 25);
}

int CHeihouPloyTask::UserExperience() const {
    const CHeihouData* tactic = GetTactic();
    return user_->GetCategoryExp(tactic != nullptr ? tactic->GetCategory() : 0);
}

int CHeihouPloyTask::UserIntelligence() const {
    return user_->GetAbility(2);
}

// Experience below 150 gives 1, and each further 250 adds one, so 400 gives (400 + 100) / 250 + 1
// = 3.
int CHeihouPloyTask::ExperienceFactor() const {
    return (UserExperience() + 100) / 250 + 1;
}

int CHeihouPloyTask::Power() const {
    const CHeihouData* tactic = GetTactic();
    return tactic != nullptr ? tactic->GetPower() : 0;
}

// Shared by the ploys that work only at a distance of 1 or less. A garrison without a leader is
// ruled out as a target.
int CHeihouPloyTask::BesideOpponentChance() {
    const CUnitData* opponent = exchange_.opponent;
    if (exchange_.side->IsWithinSquaresOf(opponent, 1) == 0 ||
        (opponent->IsGarrison() && opponent->GetLeader() == nullptr)) {
        return 0;
    }
    return StandardChance(1) ? 1 : 0;
}

CPersonData* CHeihouPloyTask::RandomOfficerWithTactic(const CUnitData* unit, int tactic) const {
    CPersonList holders;
    for (CPersonData* officer : unit->Officers()) {
        if (officer != nullptr && officer->GetOwnTacticIndex() == tactic) {
            holders.AddTail(officer);
        }
    }
    return static_cast<CPersonData*>(holders.GetRandom());
}

// Takes the first holder in officer order, so repeated calls on an unchanged unit name the same
// person, and gives null when nobody holds the tactic.
CPersonData* CHeihouPloyTask::FirstOfficerWithTactic(const CUnitData* unit, int tactic) {
    for (CPersonData* officer : unit->Officers()) {
        if (officer != nullptr && officer->GetOwnTacticIndex() == tactic) {
            return officer;
        }
    }
    return nullptr;
}

// Decides how far the opponent falls for the ploy: 0 not at all, 3 partly, 10 fully. Fixed
// protections are tested before any roll, and callers multiply by the result and divide by 10.
int CHeihouPloyTask::ResistContest() {
    const CUnitData* opponent = exchange_.opponent;
    const int f = CurrentFormationIndex(opponent);
    // Guarding and elation cancel the whole ploy for task 23 alone. Other ploys test them later,
    // where they block just the added state.
    if (taskIndex_ == 23 &&
        (IsGuarded(opponent, kGuardTactic) || opponent->GetState() == kUnitElated)) {
        return 0;
    }
    if (TacticIndex() == kTerrainTactic && IsGuarded(opponent, kTerrainGuardTactic)) {
        return 0;
    }
    const int x = AbilityCurve80(UserIntelligence());
    const int y = AbilityCurve80(BestIntelligence(opponent));
    // With curve values 50 for the user and 70 for the opponent, the roll is made at (50 - 70 - 5)
    // * 6 / 5 + 100 = 70. At 70 against 60 it is made at 106.
    if (!kakuritsu((x - y - 5) * 6 / 5 + 100)) {
        return 0;
    }
    if (taskIndex_ == 23 && f == kAmbushFormation && kakuritsu(50)) {
        return 0;
    }
    const CHeihouData* tactic = GetTactic();
    int best = 0;
    opponent->GetBestOfficerB(&best, tactic != nullptr ? tactic->GetCategory() : 0, 1);
    // The opponent's best experience in the category can still weaken the ploy. With 600 against
    // the user's 100, the roll for a partial result is made at 50.
    return kakuritsu((best - UserExperience()) / 10) ? 3 : 10;
}

void CHeihouPloyTask::Inflict(CUnitData* unit, int state, int days) const {
    unit->InflictState(exchange_.side, state, days);
}

// Collects the hostile units whose distance from the side's square lies between lo and hi. The
// list is empty when the side has no square.
std::vector<CUnitData*> CHeihouPloyTask::HostileUnitsWithin(int lo, int hi) const {
    std::vector<CUnitData*> found;
    const CUnitData* side = exchange_.side;
    const CSquareData* square = side->GetSquare();
    if (square == nullptr) {
        return found;
    }
    CUnitList near;
    ListQueryRef query(const_cast<CSquareData*>(square), lo, hi);
    near.SelectFromTableWithQuery(CUnitList::SquareDistanceInRange, query, false);
    for (CGameData* record : near) {
        auto* unit = static_cast<CUnitData*>(record);
        // Garrisons are let through without being deployed, and are judged by their building
        // instead.
        if (!unit->IsDeployed() && !unit->IsGarrison()) {
            continue;
        }
        if (unit->IsGarrison()) {
            // A garrison counts only if its home building exists, is occupied and finished, and is
            // not an obstacle.
            const CChiikiBuildingData* building = unit->GetHome();
            if (building == nullptr || building->IsVacant() || building->IsUnderConstruction() ||
                building->IsObstacleBuilding()) {
                continue;
            }
        }
        if (side->IsHostileTo(unit)) {
            found.push_back(unit);
        }
    }
    return found;
}

void CHeihouPloyTask::ShowOpening(uint32_t spoken, uint32_t pair, int a,
                                  const std::vector<CUnitData*>& units, bool speakWithTactic) {
    const CHeihouData* tactic = GetTactic();
    CPersonData* leader = OpponentLeaderOr670();
    AnnounceTactic();
    if (speakWithTactic) {
        Say(spoken, user_, {user_, leader, tactic});
    } else {
        Say(spoken, user_, {user_, leader});
    }
    PairMessage(pair, user_, {user_, leader, tactic}, 0);
    // Callers that want to queue the unit effect themselves pass 0 for a, which skips it here.
    if (a > 0 && !units.empty()) {
        MapScreen().QueueAnimeHeihouEffect(exchange_.side, units, taskIndex_);
    }
}

// Picks the speaker by result: the leader when struck, the best officer in the category when
// partly seen through, and the most intelligent officer when resisted.
void CHeihouPloyTask::ShowReaction(int a, uint32_t onSuccess, uint32_t onSeen, uint32_t onResisted,
                                   bool asPairMessages, bool seenLog) {
    const CHeihouData* tactic = GetTactic();
    auto speak = [&](uint32_t message, CPersonData* speaker) {
        if (asPairMessages) {
            PairMessage(message, speaker, {speaker, user_, tactic}, 1);
        } else {
            Say(message, speaker, {speaker, user_, tactic});
        }
    };
    if (a == 10) {
        speak(onSuccess, OpponentLeaderOr670());
    } else if (a == 3) {
        CPersonData* best = OpponentBestInCategory();
        speak(onSeen, best);
        if (seenLog) {
            PlayerLog(kPloySeenThroughLog, {best}, {});
        }
    } else if (a == 0 && onResisted != 0) {
        CPersonData* best = OpponentBestInIntelligence();
        speak(onResisted, best);
        PlayerLog(kResistedLog, {best}, {});
    }
}

void CHeihouPloyTask::PlayerLog(uint32_t message, std::vector<const CGameData*> records,
                                std::vector<int> numbers) const {
    CForceData* sideTop = exchange_.side->GetTopForce();
    // The entry goes to the acting side's top force if a player controls it, and otherwise to the
    // opponent's.
    CForceData* viewer = IsValidData(sideTop) && sideTop->IsPlayerControlled() != 0
                             ? sideTop
                             : exchange_.opponent->GetTopForce();
    LogLine(message, std::move(records), std::move(numbers), 1, exchange_.opponent->GetSquare(),
            viewer);
}

// --- Confusion (23) -----------------------------------------------------------------------------

int CHeihouConfusionTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const int state = exchange_.opponent->GetState();
    // An opponent already confused or routed gains nothing from a second confusion, so the ploy is
    // not offered.
    if (state == kUnitConfused || state == kUnitRouted) {
        return 0;
    }
    return BesideOpponentChance();
}

void CHeihouConfusionTask::Execute() {
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const int a = ResistContest();
    if (IsPlayerSide()) {
        const CHeihouData* tactic = GetTactic();
        CPersonData* leader = OpponentLeaderOr670();
        ShowOpening(6703, 10506, a, {opponent}, false);
        ShowReaction(a, 10524, 10533, 0, false, false);
        // ShowReaction got 0 for the resisted message because the reply depends on what protected
        // the opponent: elation first, then a guarding officer, then formation or intelligence.
        if (a == 0) {
            if (opponent->GetState() == kUnitElated) {
                Say(10470, leader, {leader, user_});
            } else if (CPersonData* guard = RandomOfficerWithTactic(opponent, kGuardTactic)) {
                Say(10479, guard, {guard, user_, tactic});
            } else {
                if (CurrentFormationIndex(opponent) == kAmbushFormation) {
                    Say(10454, leader, {leader, user_});
                }
                CPersonData* best = OpponentBestInIntelligence();
                Say(10515, best, {best, user_, tactic});
                PlayerLog(kResistedLog, {best}, {});
            }
        }
    }
    SetCountdowns();
    if (a > 0) {
        // With I 60 and experience 400, g is 3 + 2 + 1 = 6. A full result then lasts 60 / 10 + 1 =
        // 7 days and a partial one 18 / 10 + 1 = 2. The cap on g limits confusion to 11 days.
        const int g = std::min(
            10, AbilityCurve80(UserIntelligence()) / 20 + (UserExperience() + 100) / 250 + 1);
        Inflict(opponent, kUnitConfused, a * g / 10 + 1);
    }
    // Read before the learning step, so the guard's presence reflects the moment of the ploy.
    const bool guarded = opponent->HasOfficerWithTacticIndex(kGuardTactic);
    LearnTactic();
    if (guarded) {
        BothSidesTryLearn(kGuardTactic);
    }
    keepExchange_ = IsValidData(opponent) && opponent->GetState() == kUnitConfused ? 1 : 0;
}

// --- Terrain strike (24: tasks 35..38)
// ------------------------------------------------------------

int CHeihouTerrainTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* opponent = exchange_.opponent;
    // The target must have a military order, and a garrison cannot be the one to use the ploy.
    if (!opponent->HasMilitaryOrder() || exchange_.side->IsGarrison()) {
        return 0;
    }
    CSquareData* square = opponent->GetSquare();
    if (square == nullptr) {
        return 0;
    }
    const int terrain = square->GetTerrainClass();
    bool suited = false;
    // Tasks 35 to 37 depend on the class of the opponent's own square, while the remaining task
    // looks for higher rock near it.
    switch (taskIndex_) {
        case 35:
            suited = terrain == 1 || terrain == 2;
            break;
        case 36:
            suited = terrain == 0;
            break;
        case 37:
            suited = terrain == 4;
            break;
        default:
            suited = IsHigherRockNear(square, 3);
            break;
    }
    return suited && StandardChance(1) ? 1 : 0;
}

void CHeihouTerrainTask::Execute() {
    struct Lines {
        uint32_t spoken, pair, seen, success, resisted;
    };
    static constexpr std::array<Lines, 4> kLines{{
        {6777, 10626, 10653, 10644, 10635},
        {6802, 10662, 10689, 10680, 10671},
        {6822, 10696, 10723, 10714, 10705},
        {6837, 10730, 10757, 10748, 10739},
    }};
    // Task 35 uses the first row and task 38 the last. The clamp keeps the index inside the table
    // for any other value.
    const Lines& lines = kLines[static_cast<size_t>(std::clamp(taskIndex_ - 35, 0, 3))];
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const int a = ResistContest();
    // Read before Apply, which may reduce the count. Both the damage and the figure shown are
    // based on it.
    const int S = opponent->GetSoldiers();
    const int I = AbilityCurve80(UserIntelligence());
    const int e = UserExperience();
    const bool player = IsPlayerSide();
    if (player) {
        const CHeihouData* tactic = GetTactic();
        ShowOpening(lines.spoken, lines.pair, a, {opponent}, true);
        ShowReaction(a, lines.success, lines.seen, 0, false);
        if (a == 0) {
            CPersonData* guard = FirstOfficerWithTactic(opponent, kTerrainGuardTactic);
            if (guard != nullptr) {
                Say(10488, guard, {guard, user_, tactic});
            } else {
                CPersonData* best = OpponentBestInIntelligence();
                Say(lines.resisted, best, {best, user_, tactic});
            }
            PlayerLog(kResistedLog, {OpponentBestInIntelligence()}, {});
        }
    }
    // With I 60, Power 0 and experience 400 the rate is 3 + 4 + 15 = 22 percent. Against 8000
    // soldiers that is 1760, or 528 on a partial result. The floor of 500 is scaled by a as well.
    const int bonus = I / PowerDivisor(20, Power()) + ((e + 100) / 250) * 2 + 15;
    const int D = std::min(S, a * std::max(500, S * bonus / 100) / 10);
    if (a >= 10 && player) {
        PlayerLog(kDamageLog, {opponent}, {std::min(D, S)});
    }
    SetCountdowns();
    Apply(opponent, 0, D, a);

    // Confusion is an extra on top of the damage, reserved for a full result against an opponent
    // that survived it.
    if (IsValidData(opponent) && opponentDefeated_ == 0 && a > 9) {
        // Guarding stops only the confusion here, as the damage has already been applied.
        if (IsGuarded(opponent, kGuardTactic)) {
            if (player) {
                PlayerLog(kGuardedLog, {RandomOfficerWithTactic(opponent, kGuardTactic)}, {});
            }
        } else if (opponent->GetState() != kUnitElated &&
                   kakuritsu(130 - BestIntelligence(opponent))) {
            // An ambush formation gives a further chance to avoid confusion, and a player is told
            // when it does.
            if (CurrentFormationIndex(opponent) != kAmbushFormation || kakuritsu(50)) {
                const int g = std::min(10, I / 20 + (e + 100) / 250 + 1);
                Inflict(opponent, kUnitConfused, a * g / 10 + 1);
            } else if (player) {
                CPersonData* leader = OpponentLeaderOr670();
                PairMessage(kAmbushHoldsPair, leader, {leader, user_}, 1);
            }
        }
    }
    LearnTactic();
    // Runs whatever the result, even when the opponent resisted or was defeated.
    BothSidesTryLearn(kTerrainGuardTactic);
    keepExchange_ =
        IsValidData(opponent) && opponentDefeated_ == 0 && opponent->GetState() == kUnitConfused
            ? 1
            : 0;
}

// --- Defection (25)
// -------------------------------------------------------------------------------

int CHeihouDefectionTask::IsAvailable() {
    return BaseTacticCheck() == 0 ? 0 : BesideOpponentChance();
}

void CHeihouDefectionTask::Execute() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const int a = ResistContest();
    const int S = opponent->GetSoldiers();
    const int I = AbilityCurve80(UserIntelligence());
    const int K = ExperienceFactor();
    // With I 60, Power 0 and K 3 the rate is 2 + 3 + 4 = 9 percent, so 900 of 10000 soldiers
    // leave, or 270 on a partial result. There is no minimum, and a resisted ploy gives 0.
    const int D = a * ((I / PowerDivisor(30, Power()) + K + 4) * S / 100) / 10;
    const bool player = IsPlayerSide();
    if (player) {
        const CHeihouData* tactic = GetTactic();
        CPersonData* leader = OpponentLeaderOr670();
        AnnounceTactic();
        Say(6753, user_, {user_, leader, opponent->GetTopForce()});
        PairMessage(10592, user_, {user_, leader, tactic}, 0);
        if (a > 0) {
            MapScreen().QueueAnimeHeihouEffect(side, {opponent}, taskIndex_);
        }
        ShowReaction(a, 10610, 10617, 10601, true);
        if (a == 10) {
            PlayerLog(9709, {opponent, side->GetLeader()}, {D});
        }
    } else if (a == 10) {
        LogLine(9710, {opponent, side->GetLeader()}, {D}, 2, opponent->GetSquare(), nullptr);
    }
    SetCountdowns();

    // Queued before TakeDamage, while the opponent's state from before the loss still stands. The
    // figure shown is capped at the soldiers it had.
    MapScreen().QueueAnimeMapDamage(side, opponent, -std::min(D, S));
    if (opponent->HasMilitaryOrder() && D >= S) {
        RequestHideUnit(opponent, side);
    }
    // Read before TakeDamage, because the later test needs to know what the opponent was when it
    // was struck.
    const bool garrison = opponent->IsGarrison();
    opponentDefeated_ = opponent->TakeDamage(D, side, true) != 0 ? 1 : 0;

    // Only the soldiers the opponent had can change sides.
    const int taken = std::clamp(D, 0, S);
    // Defectors fill the ranks up to the leader's limit and the rest join the reserve. With 4500
    // soldiers, a limit of 5000 and 900 taken, 500 go to the ranks and 400 to the reserve. If the
    // side is already over its limit, or has no leader, the whole number goes to the reserve.
    const int w = side->GetSoldiers();
    const CPersonData* leader = side->GetLeader();
    const int limit = leader != nullptr ? leader->GetRankOrderValue() : 0;
    side->AddSoldiers(std::max(0, std::min(limit - w, taken)), kMaxUnitSoldiers);
    side->AddReserveSoldiers(std::max(0, w + taken - std::max(limit, w)), kMaxUnitSoldiers);

    // A garrison can lose soldiers to defection but is not broken by it.
    if (opponentDefeated_ == 0 && IsValidData(opponent) && !garrison && a > 9) {
        const bool guarded = IsGuarded(opponent, kGuardTactic);
        if (!guarded && opponent->GetState() != kUnitElated &&
            kakuritsu(130 - BestIntelligence(opponent))) {
            if (CurrentFormationIndex(opponent) != kAmbushFormation || kakuritsu(50)) {
                // With I 30 and K 2 this lasts 30 / 15 + 2 = 4 days, and it never exceeds 5.
                Inflict(opponent, kUnitBroken, std::min(5, I / 15 + K));
            } else if (player) {
                CPersonData* opponentLeader = OpponentLeaderOr670();
                PairMessage(kAmbushHoldsBreakPair, opponentLeader, {opponentLeader, user_}, 1);
            }
        }
        if (guarded && player) {
            PlayerLog(kGuardedBreakLog, {RandomOfficerWithTactic(opponent, kGuardTactic)}, {});
        }
    }
    LearnTactic();
    // Looks for the broken state, since that and not confusion is what this ploy inflicts.
    keepExchange_ = IsValidData(opponent) && opponent->GetState() == kUnitBroken ? 1 : 0;
}

// --- Demoralise (27)
// --------------------------------------------------------------------------------

int CHeihouDemoraliseTask::IsAvailable() {
    return BaseTacticCheck() == 0 ? 0 : BesideOpponentChance();
}

void CHeihouDemoraliseTask::Execute() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    const int a = ResistContest();
    if (IsPlayerSide()) {
        ShowOpening(6725, 10542, a, {opponent}, false);
        ShowReaction(a, 10564, 10573, 10555, true);
    }
    SetCountdowns();
    // With I 50, Power 0 and K 3, g is 5 + 3 = 8. A full result costs 8 morale, a partial one 24 /
    // 10 = 2, and a resisted one nothing.
    const int g = std::max(
        3, AbilityCurve80(UserIntelligence()) / PowerDivisor(10, Power()) + ExperienceFactor());
    ChangeUnitMorale(side->GetForce(), opponent, -g * a / 10, true);
    // Morale is read back after the change, and anything below 1 destroys the unit. No damage is
    // dealt here, so the defeat flag has to be set by hand.
    if (opponent->GetMorale() < 1) {
        RequestHideUnit(opponent, nullptr);
        opponent->Annihilate(false, nullptr, nullptr);
        opponentDefeated_ = 1;
    }
    LearnTactic();
}
