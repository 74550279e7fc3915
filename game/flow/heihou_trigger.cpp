/*
 * Chooses which officers of a unit use a tactic and starts a task process for them, one at a time.
 * CHeihouTrigger is a state machine: Begin picks the garrison, water or field path and fills
 * queue_ and challenger_, and Step hands control to a task and later resumes in the state it
 * stored. A chain signal leads to FillChain, which queues one follow-up officer. CHeihouDayTrigger
 * is a smaller form that runs only tactics 28 and 29. Both use the Create functions, which turn a
 * tactic, building class or formation into an index for MakeTask; null means that no task starts.
 */
#include "game/flow/heihou_trigger.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/heihou_tasks.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/square_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

constexpr int32_t kStateGarrisonTask = 1001;
constexpr int32_t kStateWaterTask = 1002;
constexpr int32_t kStateDuel = 1003;
constexpr int32_t kStateOwnTactics = 1004;
constexpr int32_t kStateChain = 1005;

// The first chance is rolled for garrison and water tactics, the second is the base for queueing
// field tactics, and the third caps how many officers such a queue keeps.
constexpr int kTriggerChance = 10;
constexpr int kQueueChance = 25;
constexpr int kQueueLength = 5;

// Officers ready for a water tactic or a chain on water.
bool IsFitForWater(const CPersonData* person, bool needsCountdown) {
    return person != nullptr && person->GetInjury() <= 0 &&
           (!needsCountdown || person->GetCountdown() <= 0);
}

// Maps a task index to its class. An index outside the listed cases, such as the -1 from
// TerrainTaskFor, gives null, so callers can pass on an unsuited choice without testing it first.
CHeihouTask* MakeTask(CProcess* parent, CPersonData* person, int index,
                      const HeihouExchange& exchange, int chained) {
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return new CHeihouGroupATask(parent, person, index, exchange, chained);
        case 6:
        case 7:
        case 8:
            return new CHeihouGroupBTask(parent, person, index, exchange, chained);
        case 9:
        case 10:
        case 11:
            return new CHeihouGroupCTask(parent, person, index, exchange, chained);
        case 23:
            return new CHeihouConfusionTask(parent, person, index, exchange, chained);
        case 25:
            return new CHeihouDefectionTask(parent, person, index, exchange, chained);
        case 26:
            return new CHeihouConfusionAroundTask(parent, person, index, exchange, chained);
        case 27:
            return new CHeihouDemoraliseTask(parent, person, index, exchange, chained);
        case 28:
            return new CHeihouRallyTask(parent, person, index, exchange, chained);
        case 29:
            return new CHeihouRecoveryTask(parent, person, index, exchange, chained);
        case 30:
            return new CHeihouDismayAroundTask(parent, person, index, exchange, chained);
        case 31:
        case 32:
            return new CHeihouGroupETask(parent, person, index, exchange, chained);
        case 33:
        case 34:
            return new CHeihouGroupDTask(parent, person, index, exchange, chained);
        case 35:
        case 36:
        case 37:
        case 38:
            return new CHeihouTerrainTask(parent, person, index, exchange, chained);
        case kTaskDuel:
            return new CHeihouDuelTask(parent, person, index, exchange, chained);
        default:
            return nullptr;
    }
}

// The form of tactic 24 that suits the opponent's ground.
int TerrainTaskFor(const CUnitData* opponent) {
    CSquareData* square = opponent->GetSquare();
    if (square == nullptr) {
        return -1;
    }
    // Height is tested before the terrain class, so higher rock within 3 squares gives 38 even on
    // ground of class 0, which would otherwise give 36.
    if (IsHigherRockNear(square, 3)) {
        return 38;
    }
    switch (square->GetTerrainClass()) {
        case 0:
            return 36;
        case 1:
        case 2:
            return 35;
        case 4:
            return 37;
        default:
            return -1;
    }
}

}  // namespace

// Gives -1 for a null unit or one without a formation, a value that matches no case in
// CreateWaterTacticTask.
int CurrentFormationIndex(const CUnitData* unit) {
    const CJinkeiData* formation = unit != nullptr ? unit->GetCurrentFormation() : nullptr;
    return formation != nullptr ? formation->GetIndex() : -1;
}

bool IsHigherRockNear(CSquareData* square, int range) {
    if (square == nullptr) {
        return false;
    }
    // Squares at a distance of at most `range` lie in the box around it.
    const CIntPoint centre = square->GetPoint();
    CSquareList near;
    // For a range of 3 the box spans 7 by 7, at most 49 squares; coordinates without a square are
    // skipped. The box is only a first cut, and the query below applies the range and the height
    // test.
    for (int y = centre.y - range; y <= centre.y + range; ++y) {
        for (int x = centre.x - range; x <= centre.x + range; ++x) {
            if (CSquareData* other = GetSquareAtXY(x, y)) {
                near.AddTail(other);
            }
        }
    }
    ListQueryRef query(square, 0, range);
    return near.CountMatchingWithQuery(CSquareList::IsHigherRockInRange, query) > 0;
}

// The shared gate for field queues, chains on land and the day trigger. A negative index passes,
// so a queued officer may have no tactic; the factories then return null and the trigger goes on
// to the next officer.
bool IsEligibleTacticUser(const CPersonData* person) {
    if (person == nullptr || person->GetCountdown() > 0 || person->GetInjury() > 0 ||
        (person->GetFlags() & CPersonData::kFlagActed) != 0) {
        return false;
    }
    // None is negative; the table holds 0..40.
    return person->GetOwnTacticIndex() <= 40;
}

// --- Trigger --------------------------------------------------------------------------------

CHeihouTrigger::CHeihouTrigger(CProcess* parent, CUnitData* side, CUnitData* opponent,
                               int damageToSide, int damageToOpponent)
    : CProcessNode(parent), exchange_{side, opponent, damageToSide, damageToOpponent} {
    SetId(kHeihouTriggerId);
    SetSignal(0);
}

void CHeihouTrigger::HandleSignal() {
    // SetSignal returns the signal it replaces, so this reads and clears it in one call and a
    // signal acts only once. Other values are dropped with the state unchanged.
    const int32_t signal = SetSignal(0);
    if (signal == kTriggerSignalChain) {
        triggerState_ = kStateChain;
    } else if (signal == kTriggerSignalStop) {
        triggerState_ = kStateFinish2;
    }
}

void CHeihouTrigger::Finish() {
    triggerState_ = kStateFinish2;
    SetNextProcess(GetParent(), 0);
}

void CHeihouTrigger::Step() {
    // The signal comes first because it must override the successor state that was stored before
    // the last task started.
    HandleSignal();
    // Tested on every entry, since either unit may have become invalid while a task ran. This also
    // ends a chain that was just requested.
    if (!IsValidData(exchange_.side) || !IsValidData(exchange_.opponent)) {
        Finish();
        return;
    }
    // A state stores its successor before it starts a task, because Step is entered afresh
    // afterwards. A `continue` moves on within the same call when no task was made, while a
    // `return` gives up control.
    for (;;) {
        switch (triggerState_) {
            case kStateFinish:
            case kStateFinish1:
            case kStateFinish2:
                Finish();
                return;
            case kStateGarrisonTask: {
                auto* leader = static_cast<CPersonData*>(queue_.RemoveHead());
                triggerState_ = kStateFinish2;
                if (CHeihouTask* task =
                        CreateGarrisonTacticTask(this, leader, exchange_, chained_)) {
                    SetNextProcess(task, 1);
                    return;
                }
                continue;
            }
            case kStateWaterTask: {
                auto* officer = static_cast<CPersonData*>(queue_.RemoveHead());
                // Going back to the start lets the field path follow the water tactic. After a try
                // from Begin waterTried_ is still 1, so Begin skips its water branch this time.
                triggerState_ = kStateStart;
                if (CHeihouTask* task = CreateWaterTacticTask(this, officer, exchange_, chained_)) {
                    SetNextProcess(task, 1);
                    return;
                }
                continue;
            }
            case kStateDuel:
                triggerState_ = kStateOwnTactics;
                if (IsValidData(challenger_)) {
                    // With a valid challenger CreateDuelTask has no path to null, so its result is
                    // passed on without the test the other states make.
                    SetNextProcess(CreateDuelTask(this, challenger_, exchange_, chained_), 1);
                    return;
                }
                continue;
            case kStateOwnTactics:
                if (queue_.IsEmpty()) {
                    triggerState_ = kStateFinish2;
                    continue;
                }
                // The state is left as it is, so Step returns here for the next officer until the
                // queue is empty. lastUser_ is kept so that FillChain can pass over this officer.
                lastUser_ = static_cast<CPersonData*>(queue_.RemoveHead());
                if (CHeihouTask* task = CreateTacticTask(this, lastUser_, exchange_, chained_)) {
                    SetNextProcess(task, 1);
                    return;
                }
                continue;
            case kStateChain:
                FillChain();
                continue;
            default:
                Begin();
                return;
        }
    }
}

// Makes one decision and returns; the state it stores is acted on at the next Step. A garrison
// gets a single try through its leader and then finishes, without reaching the water or field
// paths.
void CHeihouTrigger::Begin() {
    CUnitData* side = exchange_.side;
    if (side->IsGarrison()) {
        CPersonData* leader = side->GetLeader();
        if (kakuritsu(kTriggerChance) && leader != nullptr && leader->GetCountdown() <= 0) {
            queue_.AddTail(leader);
            triggerState_ = kStateGarrisonTask;
        } else {
            triggerState_ = kStateFinish2;
        }
        return;
    }
    if (IsWaterFormation(CurrentFormationIndex(side)) && waterTried_ == 0) {
        // Set before the roll. If no officer is ready or the roll fails, the state does not
        // change, so the next Step enters Begin again, skips this branch, clears the flag and goes
        // on to BeginField.
        waterTried_ = 1;
        CPersonList ready;
        for (CPersonData* officer : side->Officers()) {
            if (IsFitForWater(officer, true)) {
                ready.AddTail(officer);
            }
        }
        if (!ready.IsEmpty() && kakuritsu(kTriggerChance)) {
            queue_.AddTail(ready.GetRandom());
            triggerState_ = kStateWaterTask;
        }
        return;
    }
    waterTried_ = 0;
    BeginField();
}

// Picks the challenger and the tactic queue separately: the duel state follows even when the roll
// for the queue fails. With neither a challenger nor a queue, Step runs straight through to the
// finish.
void CHeihouTrigger::BeginField() {
    CUnitData* side = exchange_.side;
    CPersonList eligible;
    for (CPersonData* officer : side->Officers()) {
        if (IsEligibleTacticUser(officer)) {
            eligible.AddTail(officer);
        }
    }
    if (!eligible.IsEmpty()) {
        CPersonList front;
        for (CGameData* record : eligible) {
            const auto* officer = static_cast<const CPersonData*>(record);
            if (officer->GetPersonality() != kCautious && officer->GetUnitRow() == 0) {
                front.AddTail(record);
            }
        }
        // Highest war first, so the head is the strongest officer in row 0 who is not cautious.
        front.SortByKey(CPersonList::KeyWar, kSortDescending);
        challenger_ = static_cast<CPersonData*>(front.GetHead());

        // Ranges from 15 to 30: in its own territory a unit has 25, or 30 when elated; elsewhere
        // it has 15, or 20 when elated.
        const int chance = kQueueChance + (side->GetState() == kUnitElated ? 5 : 0) -
                           (side->IsInOwnTerritory() ? 0 : 10);
        if (kakuritsu(chance)) {
            // Sorting must come before the cut, so that the five officers kept are those with the
            // lowest rows.
            eligible.SortByKey(CPersonList::KeyUnitRow, kSortAscending);
            eligible.TruncateTo(kQueueLength);
            queue_.Copy(eligible);
        }
    }
    triggerState_ = kStateDuel;
}

// Drops what is left of the queue and puts in one random officer other than lastUser_, so a chain
// signal adds a single tactic. An empty pool ends the trigger. Once set, chained_ stays 1 and is
// passed to every later task.
void CHeihouTrigger::FillChain() {
    queue_.RemoveAll();
    CUnitData* side = exchange_.side;
    CPersonList pool;
    // On water the formation decides the task, so an officer needs no tactic of their own and the
    // countdown is not looked at, only the injury.
    if (side->IsFieldOnWater() != 0) {
        for (CPersonData* officer : side->Officers()) {
            if (officer != lastUser_ && officer != nullptr && officer->GetInjury() == 0) {
                pool.AddTail(officer);
            }
        }
        if (pool.IsEmpty()) {
            triggerState_ = kStateFinish2;
            return;
        }
        queue_.AddTail(pool.GetRandom());
        chained_ = 1;
        triggerState_ = kStateWaterTask;
        return;
    }
    // From afar or against a garrison only the shots may follow.
    const bool afar =
        exchange_.opponent->IsGarrison() || side->IsWithinSquaresOf(exchange_.opponent, 1) == 0;
    // Gives the range 6 to 11 from afar and 0 to 11 in contact. An officer with tactic 4 can
    // follow up against an adjacent field unit, but not against a garrison. The lower bound also
    // shuts out negative indices.
    const int first = afar ? 6 : 0;
    for (CPersonData* officer : side->Officers()) {
        if (officer == lastUser_ || !IsEligibleTacticUser(officer)) {
            continue;
        }
        const int tactic = officer->GetOwnTacticIndex();
        if (tactic >= first && tactic <= 11) {
            pool.AddTail(officer);
        }
    }
    if (pool.IsEmpty()) {
        triggerState_ = kStateFinish2;
        return;
    }
    queue_.AddTail(pool.GetRandom());
    chained_ = 1;
    triggerState_ = kStateOwnTactics;
}

// --- Day trigger ------------------------------------------------------------------------------

CHeihouDayTrigger::CHeihouDayTrigger(CProcess* parent, CUnitData* unit)
    : CProcessNode(parent), exchange_{unit, unit, 0, 0} {}

void CHeihouDayTrigger::Step() {
    for (;;) {
        // Tested on each pass, so the default case below can use the side's officers directly and
        // an invalid unit leads to the finish.
        if (!IsValidData(exchange_.side)) {
            dayTriggerState_ = kStateFinish2;
        }
        switch (dayTriggerState_) {
            case kStateFinish:
            case kStateFinish1:
            case kStateFinish2:
                dayTriggerState_ = kStateFinish2;
                SetNextProcess(GetParent(), 0);
                return;
            case kStateRunning: {
                if (queue_.IsEmpty()) {
                    dayTriggerState_ = kStateFinish2;
                    continue;
                }
                auto* officer = static_cast<CPersonData*>(queue_.RemoveHead());
                if (CHeihouTask* task = CreateDailyTacticTask(this, officer, exchange_, 0)) {
                    SetNextProcess(task, 1);
                    return;
                }
                continue;
            }
            default:
                // Runs once to fill the queue. The cut to five happens before
                // CreateDailyTacticTask looks at the tactic, so officers with other tactics count
                // towards the five and are then passed over.
                for (CPersonData* officer : exchange_.side->Officers()) {
                    if (IsEligibleTacticUser(officer)) {
                        queue_.AddTail(officer);
                    }
                }
                queue_.SortByKey(CPersonList::KeyUnitRow, kSortAscending);
                queue_.TruncateTo(kQueueLength);
                dayTriggerState_ = kStateRunning;
                continue;
        }
    }
}

// --- Factories ----------------------------------------------------------------------------------

CHeihouTask* CreateTacticTask(CProcess* parent, CPersonData* person, const HeihouExchange& exchange,
                              int chained) {
    if (!IsValidData(person) || !IsValidData(exchange.opponent)) {
        return nullptr;
    }
    const int tactic = person->GetOwnTacticIndex();
    // Tactics 0 to 11, 23 and 25 to 30 serve as task indices unchanged. kTerrainTactic has to be
    // resolved from the opponent's ground first, and the rest, such as 12 to 22 or a negative
    // index, give null.
    if ((tactic >= 0 && tactic <= 11) || tactic == 23 || (tactic >= 25 && tactic <= 30)) {
        return MakeTask(parent, person, tactic, exchange, chained);
    }
    if (tactic == kTerrainTactic) {
        return MakeTask(parent, person, TerrainTaskFor(exchange.opponent), exchange, chained);
    }
    return nullptr;
}

CHeihouTask* CreateGarrisonTacticTask(CProcess* parent, CPersonData* person,
                                      const HeihouExchange& exchange, int chained) {
    if (!IsValidData(person) || !IsValidData(exchange.side) || !exchange.side->IsGarrison()) {
        return nullptr;
    }
    const CChiikiBuildingData* building = exchange.side->GetCurrentBuilding();
    if (building == nullptr) {
        return nullptr;
    }
    // The class of the building picks the task and the officer's own tactic plays no part. The
    // three indices used here all lead to CHeihouGroupCTask.
    switch (building->GetBuildingClass()) {
        case 2:
            return MakeTask(parent, person, 11, exchange, chained);
        case 4:
        case 6:
            return MakeTask(parent, person, 9, exchange, chained);
        case 5:
            return MakeTask(parent, person, 10, exchange, chained);
        default:
            return nullptr;
    }
}

CHeihouTask* CreateWaterTacticTask(CProcess* parent, CPersonData* person,
                                   const HeihouExchange& exchange, int chained) {
    if (!IsValidData(person) || !IsValidData(exchange.side) || !IsValidData(exchange.opponent)) {
        return nullptr;
    }
    // As with garrisons, the officer's own tactic is not consulted; the side's formation selects
    // the task.
    switch (CurrentFormationIndex(exchange.side)) {
        case 20:
            return MakeTask(parent, person, 31, exchange, chained);
        case 21:
            return MakeTask(parent, person, 33, exchange, chained);
        case 22:
            return MakeTask(parent, person, 32, exchange, chained);
        case 23: {
            // Formation 23 has two forms: 34 needs the opponent on water and within one square,
            // and otherwise it uses 32, the same task as formation 22.
            const bool boarding = exchange.opponent->IsFieldOnWater() != 0 &&
                                  exchange.side->IsWithinSquaresOf(exchange.opponent, 1) != 0;
            return MakeTask(parent, person, boarding ? 34 : 32, exchange, chained);
        }
        default:
            return nullptr;
    }
}

CHeihouTask* CreateDailyTacticTask(CProcess* parent, CPersonData* person,
                                   const HeihouExchange& exchange, int chained) {
    if (!IsValidData(person)) {
        return nullptr;
    }
    const int tactic = person->GetOwnTacticIndex();
    // Only these two tactics run outside an exchange. The opponent is not validated here, as
    // CHeihouDayTrigger passes its own unit for both sides.
    if (tactic != 28 && tactic != 29) {
        return nullptr;
    }
    return MakeTask(parent, person, tactic, exchange, chained);
}

CHeihouTask* CreateDuelTask(CProcess* parent, CPersonData* challenger,
                            const HeihouExchange& exchange, int chained) {
    if (!IsValidData(challenger)) {
        return nullptr;
    }
    return MakeTask(parent, challenger, kTaskDuel, exchange, chained);
}
