// The tactics a unit may also use once a day outside combat: rally (28)
// and recovery (29).

#include <algorithm>

#include "game/flow/flow_shared.h"
#include "game/flow/heihou_tasks.h"
#include "game/flow/map_screen.h"
#include "game/flow/record_changes.h"
#include "game/world/game_formulas.h"
#include "game/world/heihou_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_searches.h"

namespace {

// Carries out two supportive tactics, one raising the acting unit's morale and one restoring units
// of the user's top force nearby. Both check availability first, then show the tactic to a player,
// set the countdowns, apply the effect and finish with the learning step. Recovery searches for
// units twice, with a strict test to decide whether the tactic is offered and a looser one to
// choose who benefits. It then moves reserves into the ranks before clearing bad states and
// injuries.
constexpr int kRallyBelowMorale = 80;
constexpr int kMinimumRecovery = 1000;
constexpr uint32_t kRecoveryLog = 9711;

// A unit without a leader has a limit of 0, so recovery moves no reserves into it.
int CommandLimit(const CUnitData* unit) {
    const CPersonData* leader = unit->GetLeader();
    return leader != nullptr ? leader->GetRankOrderValue() : 0;
}

bool IsShaken(const CUnitData* unit) {
    return unit->GetState() == kUnitConfused || unit->GetState() == kUnitRouted;
}

bool HasInjuredOfficer(const CUnitData* unit) {
    return std::any_of(unit->Officers().begin(), unit->Officers().end(),
                       [](const CPersonData* p) { return p != nullptr && p->GetInjury() > 0; });
}

}  // namespace

// --- Rally (28)
// ------------------------------------------------------------------------------------

int CHeihouRallyTask::IsAvailable() {
    if (BaseTacticCheck() == 0 || exchange_.side->GetMorale() >= kRallyBelowMorale) {
        return 0;
    }
    return StandardChance(1) ? 1 : 0;
}

void CHeihouRallyTask::Execute() {
    CUnitData* side = exchange_.side;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    if (IsPlayerSide()) {
        const CHeihouData* tactic = GetTactic();
        AnnounceTactic();
        Say(6745, user_, {user_});
        PairMessage(10582, user_, {user_, tactic}, 0);
        MapScreen().QueueAnimeHeihouEffect(side, {side}, taskIndex_);
        CPersonData* standIn = GetPersonByKey(kStandInKey);
        PairMessage(10591, standIn, {standIn, user_}, 1);
    }
    SetCountdowns();
    const int I = AbilityCurve80(UserIntelligence());
    // With I 60, Power 0 and experience 400 the gain is 60 / 15 + 2 * 2 + 2 = 10. The result is
    // held between 6 and 30.
    const int g = std::min(
        30, std::max(6, I / PowerDivisor(15, Power()) + ((UserExperience() + 100) / 250) * 2 + 2));
    ChangeUnitMorale(side->GetForce(), side, g, true);
    LearnTactic();
}

// --- Recovery (29)
// ----------------------------------------------------------------------------------

std::vector<CUnitData*> CHeihouRecoveryTask::UnitsInNeed(bool wide) const {
    std::vector<CUnitData*> found;
    CSquareData* square = exchange_.side->GetSquare();
    // A side that stands on no square has no centre to search from, so nothing is found and the
    // tactic is unavailable.
    if (square == nullptr) {
        return found;
    }
    const CForceData* top = user_->GetTopForce();
    CUnitList near;
    ListQueryRef query(square, 0, 5);
    near.SelectFromTableWithQuery(CUnitList::SquareDistanceInRange, query, false);
    for (CGameData* record : near) {
        auto* unit = static_cast<CUnitData*>(record);
        // Matching on the top force lets units of different forces under the same top force share
        // the recovery.
        if (unit->GetTopForce() != top || !unit->IsDeployed()) {
            continue;
        }
        const int soldiers = unit->GetSoldiers();
        const int reserve = unit->GetReserveSoldiers();
        const int limit = CommandLimit(unit);
        bool inNeed = false;
        // The wide test accepts any reserve that still fits under the limit and an injury to any
        // officer. The narrow one wants soldiers below twice the reserve, or an injured leader.
        // With 3000 soldiers, 1000 in reserve and a limit of 5000, only the wide test passes on
        // numbers.
        if (wide) {
            inNeed = (reserve > 0 && soldiers < limit) || IsShaken(unit) || HasInjuredOfficer(unit);
        } else {
            const CPersonData* leader = unit->GetLeader();
            inNeed = (soldiers < 2 * reserve && soldiers < limit) || IsShaken(unit) ||
                     (leader != nullptr && leader->GetInjury() > 0);
        }
        if (inNeed) {
            found.push_back(unit);
        }
    }
    return found;
}

int CHeihouRecoveryTask::IsAvailable() {
    if (BaseTacticCheck() == 0 || UnitsInNeed(false).empty()) {
        return 0;
    }
    return StandardChance(1) ? 1 : 0;
}

void CHeihouRecoveryTask::Execute() {
    CUnitData* side = exchange_.side;
    participants_.RemoveAll();
    participants_.AddTail(user_);
    // The narrow test decided availability, but once the tactic runs, units in milder need are
    // helped too.
    const std::vector<CUnitData*> units = UnitsInNeed(true);
    if (IsPlayerSide()) {
        const CHeihouData* tactic = GetTactic();
        AnnounceTactic();
        Say(6882, user_, {user_, tactic});
        PairMessage(10824, user_, {user_, tactic}, 0);
        if (!units.empty()) {
            MapScreen().QueueAnimeHeihouEffect(side, units, taskIndex_);
        }
        CPersonData* standIn = GetPersonByKey(kStandInKey);
        PairMessage(10829, standIn, {standIn, user_}, 1);
    }
    SetCountdowns();
    const int I = AbilityCurve80(UserIntelligence());
    // This is a percentage of the reserve. With I 60, Power 0 and an experience factor of 2 it is
    // 60 / 20 + 3 * 2 = 9.
    const int g = std::min(100, I / PowerDivisor(20, Power()) + 3 * ExperienceFactor());
    CForceData* userTop = user_->GetTopForce();
    for (CUnitData* unit : units) {
        const int reserve = unit->GetReserveSoldiers();
        if (reserve <= 0) {
            continue;
        }
        // At 9 percent a reserve of 20000 yields 1800, a reserve of 5000 is lifted from 450 to
        // 1000, and a reserve of 600 yields just 600. The room left under the command limit then
        // caps the result, and a unit already over its limit gets 0.
        int h = std::max(kMinimumRecovery, g * reserve / 100);
        h = std::min(h, reserve);
        h = std::max(0, std::min(h, CommandLimit(unit) - unit->GetSoldiers()));
        unit->AddSoldiers(h, kMaxUnitSoldiers);
        unit->SubReserveSoldiers(h);
        CPersonData* leader = unit->GetLeader();
        const CForceData* leaderTop = leader != nullptr ? leader->GetTopForce() : nullptr;
        if (IsValidData(leaderTop) && leaderTop->IsPlayerControlled() != 0) {
            LogLine(kRecoveryLog, {leader}, {h}, 1, side->GetSquare(), userTop);
        }
    }
    // Kept as a separate pass because the loop above skips units with no reserves, and those still
    // need their state and injuries cleared.
    for (CUnitData* unit : units) {
        if (unit->GetState() != kUnitNormal) {
            unit->SetState(kUnitNormal);
        }
        for (CPersonData* officer : unit->Officers()) {
            if (officer != nullptr && officer->GetInjury() > 0) {
                officer->SetInjury(0, true);
            }
        }
    }
    LearnTactic();
}
