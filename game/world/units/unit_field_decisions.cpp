// What a unit in the field decides each day: whether to engage an enemy in
// sight, whether to turn home, and whether to go on pursuing a target that
// retreats.

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/order_release.h"
#include "game/world/lists/unit_list.h"
#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

// How far CheckRetreatingTarget looks for other hostile units; CheckEnemiesInSight does not use
// it.
constexpr int kSightRange = 10;

// Leaders' personalities.
constexpr int kReckless = 0;
constexpr int kBold = 1;
// Higher values are more cautious. Those above this one have no name here but are handled by
// comparison, and the retreat limits grow with them.
constexpr int kCalm = 2;

// The pair text and the log line of each outcome of a sighting, a retreat
// and a pursuit.
struct OutcomeTexts {
    uint32_t pair;
    uint32_t log;
};
// Indexed by outcome: 0 attacks and 1 holds back with kFlagEngageEnemies set; 2 holds back and 3
// attacks without it.
constexpr OutcomeTexts kSightingTexts[] = {{9870, 9781}, {9879, 9782}, {9888, 9783}, {9897, 9784}};
// Indexed by outcome: 0 for low morale and 1 for being outnumbered with kFlagRetreatAllowed set; 2
// and 3 are the same causes without it.
constexpr OutcomeTexts kRetreatTexts[] = {{9906, 9785}, {9915, 9786}, {9924, 9787}, {9933, 9788}};
// Indexed by outcome: 0 and 1 go on after the target, 2 drops it, 3 turns home.
constexpr OutcomeTexts kPursuitTexts[] = {{9942, 9789}, {9951, 9790}, {9960, 9791}, {10001, 9770}};

bool IsActiveState(int state) {
    return state == kUnitNormal || state == kUnitElated;
}

// A null record is never contained, so an order without a target unit does not count as having its
// enemy in sight.
bool Contains(const CKeldDataList& list, const CGameData* record) {
    return record != nullptr && std::find(list.begin(), list.end(), record) != list.end();
}

// With a player on either side the pair text goes to the map over the
// unit; the log line only for a player's unit.
void TellOutcome(CUnitData* unit, const CUnitData* other, const WorldMessage& pair,
                 const WorldMessage& log) {
    const bool playersUnit = unit->IsPlayerControlled() != 0;
    if (!playersUnit && (other == nullptr || other->IsPlayerControlled() == 0)) {
        return;
    }
    WorldMessages().QueueMapPairMessage(pair, unit->GetLeader(), unit, unit->GetForceByte(), 0);
    if (playersUnit) {
        WorldMessages().QueueMapMessageInListMode(log, kNewsEntry, unit->GetSquare(), unit);
    }
}

}  // namespace

// Narrows the units in sight to those of another top force, then to those involved with this unit.
// The strongest of the last group is the opponent that the leader's personality and the engage
// flag are weighed against.
void CUnitData::CheckEnemiesInSight(const CUnitProximity& nearby) {
    if ((flags_ & kFlagMission) != 0) {
        return;
    }
    // Read before the flag is set again below: true when the previous check ended without an
    // involved enemy in sight.
    const bool newSighting = (flags_ & kFlagNoEnemyInSight) != 0;
    SetFlags(kFlagNoEnemyInSight, true);

    CUnitList inSight;
    inSight.SelectInSightOf(this, nearby);
    CUnitList foes;
    foes.FilterFromAbout(inSight, &CUnitList::IsNotOfTopForce, GetTopForce(), false);
    CUnitList involved;
    if (involved.FilterFromAbout(foes, &CUnitList::IsInvolvedWith, this, false) == 0) {
        return;
    }
    // Cleared before the order is looked at, so a unit that may not react still counts the enemy
    // as seen and the next check is no new sighting.
    SetFlags(kFlagNoEnemyInSight, false);

    const int type = GetOrderType();
    // Only a free, active unit on an attack or march decides anew; one whose target or second
    // target is among the foes in sight already has its enemy.
    if ((flags_ & (kFlagConstruction | kFlagTransport)) != 0 || IsEngaged() != 0 ||
        (type != kCommandAttack && type != kCommandMarch) || !IsActiveState(state_) ||
        Contains(foes, GetOrderTargetUnit()) || Contains(foes, GetOrderSecondUnit())) {
        return;
    }
    CPersonData* leader = GetLeader();
    if (!IsValidData(leader)) {
        return;
    }
    involved.SortByKey(&CUnitList::KeyStrength, kSortDescending);
    CUnitData* opponent = DowncastIfValid<CUnitData>(involved.GetHead());
    if (opponent == nullptr) {
        return;
    }
    // Own strength as a percentage of the opponent's: 3000 against 2000 gives 150.
    const int r = muldiv(GetTotalStrength(1), 100, max(1, opponent->GetTotalStrength(1)));
    const int p = leader->GetPersonality();
    int outcome = 0;
    bool attack = false;
    if ((flags_ & kFlagEngageEnemies) != 0) {
        // With leave to engage, reckless and bold leaders always attack, a calm one from 76
        // percent and more cautious ones from 101.
        attack =
            p == kReckless || p == kBold || (p == kCalm && r + 25 > 100) || (p > kCalm && r > 100);
        outcome = attack ? 0 : 1;
    } else {
        // Without leave a reckless leader needs 100 percent and a bold one 125; the others never
        // attack.
        attack = (p == kReckless && r >= 100) || (p == kBold && max(0, r - 25) >= 100);
        outcome = attack ? 3 : 2;
    }
    if (attack) {
        HandOverOrderAmount(this);
        // Only the second target changes; the order's type and first target stay, which is what
        // CheckRetreatingTarget later compares.
        order_.SetSecondId(opponent->GetTypedId());
        targetSquare_ = -1;
    }
    if (IsPlayerControlled() != 0) {
        MapUnitEncounter(this, opponent);
    }
    // Holding back is told once per sighting, or it would be repeated at each check while the
    // enemy stays in view; an attack is always told.
    if ((outcome == 1 || outcome == 2) && !newSighting) {
        return;
    }
    const OutcomeTexts& texts = kSightingTexts[outcome];
    TellOutcome(this, opponent, WorldMessage(texts.pair, {leader, opponent->GetLeader()}),
                WorldMessage(texts.log, {leader}));
}

// Returns 1 when the unit was sent home, 0 when its order stands.
int CUnitData::CheckRetreat() {
    const int type = GetOrderType();
    if (!HasMilitaryOrder() || type == kCommandRetreat || !IsActiveState(state_)) {
        return 0;
    }
    // A march or transport without a second target is not weighed at all.
    if ((type == kCommandMarch || type == kCommandTransport) && GetOrderSecondId() == kNoTypedId) {
        return 0;
    }
    CPersonData* leader = GetLeader();
    if (!IsValidData(home_) || !IsValidData(leader)) {
        return 0;
    }
    const int m = morale_;
    const int s = soldiers_;
    const int p = leader->GetPersonality();
    // The soldiers of the enemies in range, counted only when the unit is
    // weak enough for them to matter: the count walks every unit.
    auto outnumbered = [this, s]() {
        CUnitList enemies;
        enemies.SelectFromTableAbout(&CUnitList::IsEnemyInRangeOf, this, false);
        return s < enemies.SumOf(&CUnitList::KeySoldiers);
    };
    int outcome = -1;
    if ((flags_ & kFlagRetreatAllowed) != 0) {
        // With leave, a bold leader (1) turns back below morale 29, or below 2300 soldiers if also
        // outnumbered. The lambda stands last in the test, so the walk over the units is skipped
        // for a strong unit.
        if (m < 4 * p + 25) {
            outcome = 0;
        } else if (s < 300 * p + 2000 && outnumbered()) {
            outcome = 1;
        }
    } else if (p != kReckless && p != kBold) {
        // Without leave, reckless and bold leaders never turn back. The scale restarts at 0 for a
        // calm one: morale below 25 or soldiers below 1500; personality 3 has limits of 29 and
        // 2000.
        const int h = max(0, p - 2);
        if (m < 4 * h + 25) {
            outcome = 2;
        } else if (s < 500 * h + 1500 && outnumbered()) {
            outcome = 3;
        }
    }
    if (outcome < 0) {
        return 0;
    }
    const OutcomeTexts& texts = kRetreatTexts[outcome];
    TellOutcome(this, nullptr, WorldMessage(texts.pair, {leader, home_}),
                WorldMessage(texts.log, {leader, home_}));
    HandOverOrderAmount(this);
    ReturnHome();
    return 1;
}

void CUnitData::CheckRetreatingTarget() {
    const int type = GetOrderType();
    if ((flags_ & (kFlagConstruction | kFlagTransport)) != 0 ||
        (type != kCommandAttack && type != kCommandMarch) || !IsActiveState(state_)) {
        return;
    }
    const CUnitData* target = GetOrderTargetUnit();
    const CUnitData* second = GetOrderSecondUnit();
    // True when the enemy pursued is the order's own target, false when it was only taken on along
    // the way.
    const bool same = IsValidData(target) && target == second;
    if (!IsValidData(second) || second->GetOrderType() != kCommandRetreat ||
        (second->GetFlags() & kFlagReturning) == 0) {
        return;
    }
    CPersonData* leader = GetLeader();
    if (!IsValidData(leader)) {
        return;
    }
    const int p = leader->GetPersonality();
    int outcome = 0;
    if ((flags_ & kFlagPursuitAllowed) != 0) {
        // With leave, only a reckless leader chases an enemy that is not the order's own target.
        outcome = !same && p != kReckless ? 2 : 0;
    } else if (same) {
        CUnitList around;
        const bool hostileNear = HostileUnitsAround(around, kSightRange, nullptr) > 0;
        // Without leave the order's own target is chased on only by a reckless leader with no
        // hostile unit around; otherwise the order has lost its purpose and the unit turns home.
        outcome = p != kReckless || hostileNear ? 3 : 1;
    } else {
        outcome = 2;
    }
    // Only the second target is dropped, so the unit goes on with its original order.
    if (outcome == 2) {
        order_.SetSecondId(kNoTypedId);
        targetSquare_ = -1;
    } else if (outcome == 3 && ReturnHome() == 0) {
        // Without a home to turn back to, the unit keeps after its target.
        outcome = 1;
    }
    const OutcomeTexts& texts = kPursuitTexts[outcome];
    // The home is named only when the unit did turn back; in the other outcomes it may have none.
    const WorldMessage pair = outcome == 3 ? WorldMessage(texts.pair, {leader, home_})
                                           : WorldMessage(texts.pair, {leader});
    TellOutcome(this, second, pair, WorldMessage(texts.log, {leader}));
}
