/*
 * Plays out a turn as a tree of processes that work in small steps. The turn master first turns
 * attack orders into hostility, then for each day links the unit process, the day end and the
 * combat process in that order, moves the date on and repeats until a turn-end day. After that it
 * links the turn-end process for captives, missions and recalls. Each process keeps its place in
 * state_, links a child and returns; it goes on from the stored state when the child hands control
 * back. Work lists are emptied from the head, so a unit is gone from its list before its own
 * process runs.
 */
#include "game/flow/turns/turn_master.h"

#include "Library/KelCalc/KelCalc.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/flow/combat/heihou_trigger.h"
#include "game/flow/combat/map_combat.h"
#include "game/flow/execution/execution_support.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/record_changes.h"
#include "game/flow/process/flow_shared.h"
#include "game/flow/process/map_screen.h"
#include "game/flow/turns/day_end.h"
#include "game/world/forces/coalition.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// The turn master's states.
constexpr int32_t kLinkUnitDay = 1001;
constexpr int32_t kLinkDayEnd = 1003;
constexpr int32_t kLinkCombatDay = 1004;
constexpr int32_t kAdvanceDate = 1005;
constexpr int32_t kAwaitTurnAnime = 1007;
constexpr int32_t kTurnEndRefresh = 1009;
constexpr int32_t kAwaitRefreshAnime = 1010;

// The daily unit process's states.
constexpr int32_t kPursuitDecisions = 1002;
constexpr int32_t kCollectUnits = 1003;
constexpr int32_t kLinkNextUnit = 1004;

// The daily combat process's states.
constexpr int32_t kClearStaleMarks = 1002;
constexpr int32_t kCombatOfAttacked = 1003;
constexpr int32_t kTacticTriggers = 1004;
constexpr int32_t kFieldWorks = 1005;
constexpr int32_t kStratagems = 1006;

// The turn-end process's states.
constexpr int32_t kMissions = 1001;
constexpr int32_t kRecallArrivals = 1003;
constexpr int32_t kRecalls = 1004;

// The execution-phase notice's values.
constexpr int kNoticeEngaged = 11;
// The values lie two apart because a high official rank adds 1: 12 and 14 are sent as well, while
// 15 is sent as it stands.
constexpr int kNoticeOnOrders = 13;
constexpr int kNoticeQuiet = 15;
// Official ranks 0..2 are the three highest.
constexpr int kHighRankCount = 3;

// Declaring hostility.
constexpr int kHostileBand = 2;
// A higher band is a warmer relation and costs more to break: band 2 costs nothing, band 3 up to
// 10 standing and band 4 up to 20.
constexpr int kCoolBand = 3;
constexpr int kWarmBand = 4;
constexpr int kCoolStandingLoss = 10;
constexpr int kWarmStandingLoss = 20;
constexpr int kRelationAfterHostility = 35;
constexpr uint32_t kRulerDeclares = 5687;
constexpr uint32_t kHostilityShown = 5690;
constexpr uint32_t kHostilityListed = 9842;
constexpr uint32_t kStandingLostShown = 9140;
constexpr uint32_t kStandingLostListed = 9803;
constexpr uint32_t kLoyaltyLostShown = 9141;
constexpr uint32_t kLoyaltyLostListed = 9804;
constexpr uint32_t kCoalitionBreachSpoken = 5691;
constexpr uint32_t kCoalitionBreachShown = 5696;
constexpr uint32_t kCoalitionBreachListedByLeader = 9843;
constexpr uint32_t kCoalitionBreachListedByMember = 9844;
constexpr uint32_t kAllianceBreachSpoken = 5697;
constexpr int kHostilityPosition = 7;

// Has to stay above the highest officer value, or a strong search mission would sort in among the
// diplomacy missions.
constexpr int kDiplomacyFirst = 1000;
// Recalled officers arriving home.
constexpr uint32_t kRecallArrival = 7310;
constexpr int kNamedArrivals = 3;

CUnitData* AsUnit(ListContext* context) {
    return static_cast<CUnitData*>(context->item);
}

// The cast is unchecked, so this may be used only on lists that hold nothing but units. The unit
// leaves the list even if no process is made for it.
CUnitData* TakeUnit(CUnitList& list) {
    return static_cast<CUnitData*>(list.RemoveHead());
}

bool AnyPlayerUnit(ListPredicate predicate) {
    CUnitList matching;
    return matching.FilterFrom(SelectUnits(CUnitList::IsPlayerForce), predicate, false) > 0;
}

bool SomePlayerForceHoldsHighRank() {
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        // The lower bound matters: a negative index would otherwise pass as one of the three
        // highest ranks.
        if (IsValidData(force) && force->IsPlayerForce() != 0 && force->GetKanshakuIndex() >= 0 &&
            force->GetKanshakuIndex() < kHighRankCount) {
            return true;
        }
    }
    return false;
}

// The ruler of the force says the message.
void RulerSays(const CForceData* force, WorldMessage text) {
    CPersonData* ruler = force->GetRuler();
    WorldMessages().ShowPersonMessage(text, ruler, kMessagePosition, 0, 1);
}

// A text shown at the position and its list form queued at the ruler's home.
void ShowAndList(CForceData* force, const CForceData* target, uint32_t shown, uint32_t listed,
                 int position) {
    // The same event goes out in two forms with the same two forces as arguments: the narration at
    // the given position, and a news entry tied to the square of the ruler's home.
    IWorldMessages& messages = WorldMessages();
    messages.ShowNarration({shown, {force, target}}, position, kDefaultStyle);
    messages.QueueMapMessageInListMode({listed, {force, target}}, kNewsEntry,
                                       force->GetRulerHomeSquare(), force);
}

}  // namespace

// Cuts the month into three turns. The date is tested after it has moved on, so a turn begun on
// day 1 plays days 1 to 10 and stops on reaching 11.
bool IsTurnEndDay(int dayOfMonth) {
    return dayOfMonth == 1 || dayOfMonth == 11 || dayOfMonth == 21;
}

// --- Turn master --------------------------------------------------------------------------

CTurnMasterProcess::CTurnMasterProcess(CProcess* parent) : CProcessNode(parent) {}

int CTurnMasterProcess::Start() {
    if (!IsAvailable()) {
        return 0;
    }
    // This guard covers only the calls in this method and ends with it. The one that covers the
    // days is a member and is taken in the first step.
    CMessageListModeGuard queued(kMessageListQueued);
    MapScreen().ShowForceRanking(false);
    QueueAnimePanelRefresh();
    QueueExecutionNotice();
    platform::Service<IFlowFrontEnd>::Get().ClearProgressLog();
    return 1;
}

void CTurnMasterProcess::Step() {
    IMapScreen& screen = MapScreen();
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            Finish();
            return;
        case kLinkUnitDay:
            // The next state is stored at once, since the master is stepped again only after the
            // child gives control back. The three link states follow this pattern, which fixes the
            // order within a day: orders, day end, combat.
            SetNextProcess(new CDailyUnitProcess(this), 1);
            state_ = kLinkDayEnd;
            return;
        case kLinkDayEnd:
            SetNextProcess(new CDayEndProcess(this), 1);
            state_ = kLinkCombatDay;
            return;
        case kLinkCombatDay:
            SetNextProcess(new CDailyCombatProcess(this), 1);
            state_ = kAdvanceDate;
            return;
        case kAdvanceDate:
            AdvanceGameDate(1, 0, 0);
            // Flushed before the turn-end test, so that the texts of the last day go out like
            // those of the days before it.
            screen.FlushMapMessageList();
            if (!IsTurnEndDay(GetGameState().GetDay())) {
                state_ = kLinkUnitDay;
                return;
            }
            // The days are over, so the earlier message mode comes back before the map plays its
            // animation and before the turn-end process runs.
            ReleaseListModeGuard();
            screen.StartMainmapAnime();
            state_ = kAwaitTurnAnime;
            [[fallthrough]];
        case kAwaitTurnAnime:
            // Polled again on later steps while the animation runs. The fall-through above lets an
            // animation that is already done pass without costing a step.
            if (!screen.IsMainmapAnimeDone()) {
                return;
            }
            // The days have been played up to the one the turn stopped on:
            // the map takes that day (or the new season) before the turn
            // ends.
            screen.RequestSeasonCheck();
            screen.SetExecutionDisplay(false, true);
            SetNextProcess(new CTurnEndUnitProcess(this), 1);
            state_ = kTurnEndRefresh;
            return;
        // Reached only once the turn-end process has handed control back, so the refresh shows the
        // map after missions and recalls.
        case kTurnEndRefresh:
            screen.RefreshMapAtTurnEnd();
            state_ = kAwaitRefreshAnime;
            return;
        case kAwaitRefreshAnime:
            if (screen.IsMainmapAnimeDone()) {
                Finish();
            }
            return;
        default:
            break;
    }
    // The first step, and any state without a step of its own.
    screen.RefreshAll();
    // Held in a member because the days stretch over many steps; a local guard would restore the
    // mode as soon as this step returned.
    HoldListModeGuard();
    // Done once per turn, before the first day is linked, so relations have already changed when
    // the first unit acts. An attack order given later in the days is not looked at here.
    for (CGameData* record : SelectUnits(CUnitList::HasMilitaryOrder)) {
        auto* unit = static_cast<CUnitData*>(record);
        if (unit->GetOrderType() != CUnitData::kCommandAttack) {
            continue;
        }
        CForceData* attacker = unit->GetTopForce();
        const CUnitData* target = unit->GetOrderTargetUnit();
        // An attack order without a target unit leaves the defender null and changes no relation.
        CForceData* defender = target != nullptr ? target->GetTopForce() : nullptr;
        // Several units may attack the same force, and the pair then comes here once for each;
        // every call reads the relation as the one before left it.
        if (IsValidData(attacker) && IsValidData(defender) && defender != attacker) {
            DeclareHostility(attacker, defender);
        }
    }
    state_ = kLinkUnitDay;
}

void CTurnMasterProcess::HoldListModeGuard() {
    // A second guard would find the queued mode already set and take that as the mode to restore,
    // so a held guard is kept.
    if (listModeGuard_ == nullptr) {
        listModeGuard_ = std::make_unique<CMessageListModeGuard>(kMessageListQueued);
    }
}

void CTurnMasterProcess::ReleaseListModeGuard() {
    listModeGuard_.reset();
}

void CTurnMasterProcess::Finish() {
    // Does nothing if the guard was already dropped at the end of the days.
    ReleaseListModeGuard();
    SetNextProcess(GetParent(), 0);
}

// --- Hostility -------------------------------------------------------------------------------

void DeclareHostility(CForceData* force, CForceData* target) {
    if (!IsValidData(force) || !IsValidData(target)) {
        return;
    }
    const bool player = force->IsPlayerForce() != 0;
    const int band = force->GetRelationBandWith(target);
    // A relation outside bands 2 to 4 costs nothing and is left as it is, but the coalition and
    // alliance parts below still run.
    if (band >= kHostileBand && band <= kWarmBand) {
        if (player) {
            RulerSays(force, {kRulerDeclares, {force->GetRuler(), target}});
            ShowAndList(force, target, kHostilityShown, kHostilityListed, kHostilityPosition);
        }
        int standingLoss = 0;
        if (band == kCoolBand) {
            // Capped by what the force has: in band 4 with a standing of 15 the loss is 15, not
            // 20.
            standingLoss = std::min(kCoolStandingLoss, force->GetBaseStanding());
        } else if (band == kWarmBand) {
            standingLoss = std::min(kWarmStandingLoss, force->GetBaseStanding());
        }
        force->SubBaseStanding(standingLoss);
        bool loyaltyLost = false;
        if (band == kCoolBand || band == kWarmBand) {
            for (int i = 0; i < kPersonCount; ++i) {
                CPersonData* person = GetPersonData(i);
                if (!IsValidData(person) || !person->IsServing() ||
                    !person->BelongsToForce(force)) {
                    continue;
                }
                // Band 4 takes the full honour and band 3 half, rounded down, but no more than the
                // loyalty left. In band 3 an officer with honour 7 and loyalty 50 loses 3; with
                // loyalty 2 he loses 2.
                const int honour =
                    band == kWarmBand ? person->GetHonour() : person->GetHonour() / 2;
                const int loss = std::min(honour, person->GetLoyalty());
                if (loss > 0) {
                    person->SubLoyalty(loss);
                    // One officer who lost something is enough for the single message below; there
                    // is no message for each officer.
                    loyaltyLost = true;
                }
            }
        }
        if (player && standingLoss > 0) {
            ShowAndList(force, target, kStandingLostShown, kStandingLostListed, kLossPosition);
        }
        if (player && loyaltyLost) {
            ShowAndList(force, target, kLoyaltyLostShown, kLoyaltyLostListed, kLossPosition);
        }
        // ChangeRelation is given a difference, not a target value: from a relation of 60 it gets
        // -25 to arrive at 35.
        force->ChangeRelation(target, kRelationAfterHostility - force->GetRelationWith(target),
                              true);
    }
    if (force->IsInCoalition() && target->IsInCoalition()) {
        if (player) {
            // The coalition's target and leader are looked up for the texts before EndCoalition
            // runs, as the coalition must still stand to be described. The target may be missing,
            // and its ruler is then passed as null.
            const CForceData* aim = FindCoalitionTarget();
            RulerSays(force, {kCoalitionBreachSpoken,
                              {force->GetRuler(), aim != nullptr ? aim->GetRuler() : nullptr, force,
                               aim}});
            ShowAndList(force, target, kCoalitionBreachShown,
                        force->IsCoalitionLeader() ? kCoalitionBreachListedByLeader
                                                   : kCoalitionBreachListedByMember,
                        kMessagePosition);
        }
        EndCoalition();
    }
    // Tested apart from the coalition, so one attack can end both ties.
    if (force->IsAlliedWith(target)) {
        if (player) {
            RulerSays(force, {kAllianceBreachSpoken, {force->GetRuler(), target}});
        }
        force->BreakAlliance(target, false);
    }
}

// --- Execution-phase notice ---------------------------------------------------------------

int ExecutionNoticeValue() {
    int value = kNoticeQuiet;
    // The first match wins: an engaged unit gives 11 even if other units merely have orders, and
    // orders are looked at only when no player unit is engaged.
    if (AnyPlayerUnit(CUnitList::IsEngaged)) {
        value = kNoticeEngaged;
    } else if (AnyPlayerUnit(CUnitList::HasMilitaryOrder)) {
        value = kNoticeOnOrders;
    }
    // The quiet value is left out, so 15 never turns into 16, whatever the ranks.
    if (value != kNoticeQuiet && SomePlayerForceHoldsHighRank()) {
        ++value;
    }
    return value;
}

void QueueExecutionNotice() {
    MapScreen().QueueAnimeNotify(kNoticeExecutionPhase, ExecutionNoticeValue());
}

// --- Daily unit process ------------------------------------------------------------------

CDailyUnitProcess::CDailyUnitProcess(CProcess* parent)
    : CUnitOrderExecutor(parent, kCommandModeDaily) {}

int CDailyUnitProcess::Start() {
    if (!IsAvailable()) {
        return 0;
    }
    // Starts the day with an empty list; it is filled in a later step, after the retreat and
    // pursuit checks.
    units_.RemoveAll();
    MapScreen().QueueAnimeNotify(kNoticeUnitDayOpen, 0);
    return 1;
}

int CDailyUnitProcess::GetResult() {
    MapScreen().QueueAnimeNotify(kNoticeUnitDayClose, 0);
    return 1;
}

int CDailyUnitProcess::KeyActionOrder(ListContext* context) {
    const CUnitData* unit = AsUnit(context);
    // The factor 256 lets value E outweigh an order type below 256. E 5 with type 3 gives 250 *
    // 256 + 3 = 64003, while E 6 with type 255 gives 249 * 256 + 255 = 63999 and acts later.
    return limsub(255, unit->CurrentFormationValueE()) * 256 + unit->GetOrderType();
}

void CDailyUnitProcess::Step() {
    switch (state_) {
        case kPursuitDecisions:
            CheckAllUnitsAgainstRetreatingTargets();
            state_ = kCollectUnits;
            return;
        case kCollectUnits:
            // Collected only now, so that the list follows the orders as the retreat and pursuit
            // checks left them. The false starts a new list, where the true below adds to it.
            units_.SelectFromTable(CUnitList::HasMilitaryOrder, false);
            units_.SortByKey(KeyActionOrder, kSortDescending);
            // The parties on officer missions walk their day's way after
            // the military orders, in table order: the action key ranks
            // military orders only, a party's walk depends on no other unit,
            // and so the armies act exactly as they would without parties.
            units_.SelectFromTable(CUnitList::IsOnMission, true);
            state_ = kLinkNextUnit;
            return;
        case kLinkNextUnit: {
            if (units_.IsEmpty()) {
                SetNextProcess(GetParent(), 0);
                return;
            }
            CCommandProcess* process = CreateCommandProcess(TakeUnit(units_));
            // Without a process the step simply ends; the unit is already off the list, and the
            // next step takes the one after it.
            if (process != nullptr) {
                SetNextProcess(process, 1);
            }
            return;
        }
        default:
            // The first step of the day. The checks come in the order retreat, pursuit,
            // collection, each in a step of its own, before any unit acts.
            CheckRetreatAllUnits();
            state_ = kPursuitDecisions;
            return;
    }
}

// --- Daily combat process ----------------------------------------------------------------

CDailyCombatProcess::CDailyCombatProcess(CProcess* parent)
    : CUnitOrderExecutor(parent, kCommandModeStaged) {}

int CDailyCombatProcess::Start() {
    if (!IsAvailable()) {
        return 0;
    }
    // All lists of the day are drawn up here, before travel starts, and are not refilled later. A
    // unit may therefore have changed by the time its turn comes.
    active_.SelectFromTable(CUnitList::IsActiveUnit, false);
    if (active_.IsEmpty()) {
        return 0;
    }
    travelling_.FilterFrom(active_, CUnitList::IsTravelling, false);
    // The objects under attack, one combat resolver each, the one of highest
    // morale first.
    attacked_.SelectOrderTargets();
    attacked_.SortByKey(CMapObjectList::KeyMorale, kSortDescending);
    tacticCandidates_.FilterFrom(active_, CUnitList::CanUseTactic28Or29, false);
    tacticCandidates_.SortByKey(CUnitList::KeyMorale, kSortDescending);
    fieldWorks_.FilterFrom(active_, CUnitList::IsFieldWorkOrder, false);
    stratagems_.FilterFrom(active_, CUnitList::IsStratagemMission, false);
    stratagems_.SortByKey(CUnitList::KeyMissionAbility, kSortDescending);
    ShowPlayerMissionsDue();
    return 1;
}

int CDailyCombatProcess::GetResult() {
    MapScreen().QueueAnimeNotify(kNoticeCombatDayClose, 0);
    return 1;
}

bool CDailyCombatProcess::LinkNextFrom(CUnitList& list) {
    if (list.IsEmpty()) {
        return false;
    }
    // The result tells whether a unit was taken, not whether a process was linked. The caller ends
    // its step in both cases and comes back for the next unit, so a unit without a process does
    // not end the phase.
    CCommandProcess* process = CreateCommandProcess(TakeUnit(list));
    if (process != nullptr) {
        SetNextProcess(process, 1);
    }
    return true;
}

bool CDailyCombatProcess::LinkNextCombat() {
    if (attacked_.IsEmpty()) {
        return false;
    }
    // The list holds map objects of more than one kind; an entry that fails the cast or the checks
    // below is dropped, and true is still returned so that the next one gets its turn.
    auto* object = dynamic_cast<CMapObjectData*>(attacked_.RemoveHead());
    // A party on an officer mission is not fought on the map.
    if (IsValidData(object) &&
        !(object->IsUnitKind() &&
          (static_cast<CUnitData*>(object)->GetFlags() & CUnitData::kFlagMission) != 0)) {
        SetNextProcess(new CMapCombatProcess(this, object), 1);
    }
    return true;
}

void CDailyCombatProcess::ClearStaleMarks() {
    // Selected afresh instead of taken from active_, because travel has run since that list was
    // made.
    const CUnitList units = SelectUnits(CUnitList::IsActiveUnit);
    for (CGameData* record : units) {
        auto* unit = static_cast<CUnitData*>(record);
        if (unit->IsEngagedActive() != 0) {
            const CUnitData* second = unit->GetOrderSecondUnit();
            // The engagement lasts only while the order has a second unit and both stand within
            // one square of each other. Moving two squares apart in the day's travel is enough to
            // end it.
            if (second == nullptr || !IsWithinOneSquare(unit, second)) {
                unit->SetEngaged(0);
            }
        }
        // Judged by the attackers' orders and positions, not by this unit's own order. A unit can
        // keep one mark and lose the other.
        if (unit->IsUnderAttack() != 0 && !HasAttackerNear(units, *unit)) {
            unit->SetUnderAttack(0);
        }
    }
}

bool CDailyCombatProcess::HasAttackerNear(const CUnitList& units, const CUnitData& unit) {
    // An attack on a garrison names its building.
    const CGameData* named = &unit;
    if (unit.IsGarrison()) {
        named = unit.GetHome();
    }
    // A garrison without a home cannot be named by an attack, so it counts as not attacked and its
    // mark is cleared.
    if (named == nullptr) {
        return false;
    }
    const TypedId id = named->GetTypedId();
    return std::any_of(units.begin(), units.end(), [&unit, id](CGameData* record) {
        const auto* attacker = static_cast<const CUnitData*>(record);
        // The order is compared with the building for a garrison, but the distance is measured to
        // the unit itself.
        return attacker != &unit && attacker->IsAimingAt(id) && IsWithinOneSquare(attacker, &unit);
    });
}

void CDailyCombatProcess::Step() {
    // A phase that links work returns; an empty one goes on to the next within the same step. The
    // order counts: travel comes first, the marks are then cleaned up for the new positions, and
    // combat, tactics, field works and stratagems follow.
    for (;;) {
        switch (state_) {
            case kClearStaleMarks:
                ClearStaleMarks();
                state_ = kCombatOfAttacked;
                continue;
            case kCombatOfAttacked:
                if (LinkNextCombat()) {
                    return;
                }
                state_ = kTacticTriggers;
                continue;
            case kTacticTriggers:
                if (!tacticCandidates_.IsEmpty()) {
                    CUnitData* unit = TakeUnit(tacticCandidates_);
                    // Earlier fights of the day may have left a listed unit invalid, so it is
                    // checked again; the step ends either way.
                    if (IsValidData(unit)) {
                        SetNextProcess(new CHeihouDayTrigger(this, unit), 1);
                    }
                    return;
                }
                state_ = kFieldWorks;
                continue;
            case kFieldWorks:
                if (LinkNextFrom(fieldWorks_)) {
                    return;
                }
                state_ = kStratagems;
                continue;
            case kStratagems:
                if (LinkNextFrom(stratagems_)) {
                    return;
                }
                // Stored before handing back, so that a further step would only return to the
                // parent again and not restart the day.
                state_ = kStateFinish2;
                SetNextProcess(GetParent(), 0);
                return;
            case kStateFinish:
            case kStateFinish1:
            case kStateFinish2:
                SetNextProcess(GetParent(), 0);
                return;
            default:
                // The start state lands here and stays until every travelling unit has been taken,
                // one per step.
                if (LinkNextFrom(travelling_)) {
                    return;
                }
                state_ = kClearStaleMarks;
                continue;
        }
    }
}

// --- Turn-end process ----------------------------------------------------------------------

CTurnEndUnitProcess::CTurnEndUnitProcess(CProcess* parent)
    : CUnitOrderExecutor(parent, kCommandModeStaged) {}

int CTurnEndUnitProcess::KeyMissionOrder(ListContext* context) {
    const CUnitData* unit = AsUnit(context);
    // The turn-end missions go by their best officer's person parameter 30,
    // which is what the best-officer query by politics gives.
    int value = 0;
    if (unit->GetBestOfficerA(&value, kPolitics, 1) == nullptr) {
        // Set again because the query may have written to the value even though it found no
        // officer.
        value = 0;
    }
    const int code = unit->GetOrderType();
    // A diplomacy mission with value 60 gets 1060 and goes before a search with value 95.
    return code >= kFirstDiplomacyCode && code <= kLastDiplomacyCode ? value + kDiplomacyFirst
                                                                     : value;
}

int CTurnEndUnitProcess::Start() {
    if (!IsAvailable()) {
        return 0;
    }
    CUnitList active;
    active.SelectFromTable(CUnitList::IsActiveUnit, false);
    missions_.RemoveAll();
    for (CGameData* record : active) {
        const int code = static_cast<CUnitData*>(record)->GetOrderType();
        // An empty list does not refuse the start as in the combat process, since captives and
        // recalls still have to be dealt with.
        if (code == kSearchCode || (code >= kFirstDiplomacyCode && code <= kLastDiplomacyCode)) {
            missions_.AddTail(record);
        }
    }
    missions_.SortByKey(KeyMissionOrder, kSortDescending);
    return 1;
}

void CTurnEndUnitProcess::ReviewCaptives() {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // Captives without the flag are passed over and stay as they are.
        if (!IsValidData(person) || person->GetStatus() != kStatusCaptive ||
            (person->GetFlags() & CPersonData::kFlagCapturedRuler) == 0) {
            continue;
        }
        CForceData* home = person->GetHomeForce();
        if (!IsValidData(home)) {
            // With the home force gone nobody is left to judge the case with, so he remains a
            // captive tied to no force. Clearing the flag keeps him out of the next review.
            person->SetStatus(kStatusCaptive, nullptr);
            person->SetHomeForce(nullptr);
            person->SetFlagMask(CPersonData::kFlagCapturedRuler, false);
            continue;
        }
        const CUnitData* holder = person->GetLocation();
        // The judge is the top force of the holding unit; without a valid holder or top force he
        // goes free below.
        CForceData* judge = IsValidData(holder) ? holder->GetTopForce() : nullptr;
        if (IsValidData(judge)) {
            judge->JudgeCaptive(person, home);
        } else {
            person->BecomeFree(nullptr, true);
        }
    }
}

void CTurnEndUnitProcess::AnnounceRecallArrivals() {
    CPersonList arrived;
    for (CGameData* record : SelectUnits(CUnitList::IsOnMission)) {
        const auto* unit = static_cast<CUnitData*>(record);
        // Parties still on the road are left out; zero or fewer days left counts as arrived.
        if (unit->GetOrderType() != kRecallCode || unit->GetDaysToArrival() > 0) {
            continue;
        }
        for (CPersonData* officer : unit->Officers()) {
            arrived.AddTail(officer);
        }
    }
    if (arrived.IsEmpty()) {
        return;
    }
    for (int i = 0; i < kChiikiBuildingCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        if (!IsValidData(building) || building->IsPlayerControlled() == 0) {
            continue;
        }
        CPersonList home;
        for (CGameData* record : arrived) {
            // Grouped by each officer's own home, not by the unit he travels with: one party can
            // be spread over several messages, and several parties can share one.
            if (static_cast<CPersonData*>(record)->GetLocationHome() == building) {
                home.AddTail(record);
            }
        }
        if (home.IsEmpty()) {
            continue;
        }
        home.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
        const auto* first = static_cast<CPersonData*>(home.GetHead());
        const CForceData* force = first->GetForce();
        // The first officers by precedence, the first again where fewer came.
        std::array<const CPersonData*, kNamedArrivals> named{};
        for (int n = 0; n < kNamedArrivals; ++n) {
            const auto* officer = static_cast<const CPersonData*>(home.GetAtIndex(n));
            // With two officers A and B the names are A, B, A, so no slot is left null. The list
            // is not empty here, so the first officer exists.
            named[static_cast<std::size_t>(n)] = officer != nullptr ? officer : first;
        }
        const CPersonData* ruler = IsValidData(force) ? force->GetRuler() : nullptr;
        WorldMessages().ShowNarration({kRecallArrival,
                                       {ruler, named[0], named[1], named[2], building},
                                       {limsub(home.GetCount(), 2)}},
                                      kMessagePosition, kDefaultStyle);
    }
}

void CTurnEndUnitProcess::Step() {
    for (;;) {
        switch (state_) {
            case kMissions:
                if (!missions_.IsEmpty()) {
                    CCommandProcess* process = CreateCommandProcess(TakeUnit(missions_));
                    if (process != nullptr) {
                        SetNextProcess(process, 1);
                    }
                    return;
                }
                state_ = kRecallArrivals;
                return;
            case kRecallArrivals:
                // Has to come before the recalls are carried out, while the officers are still
                // found in their recall units.
                AnnounceRecallArrivals();
                {
                    // The block ends the query's scope before the next case label, as C++ does not
                    // allow a jump past an initialised local.
                    ListValueQuery recall(kRecallCode);
                    recalls_.SelectFromTableWithQuery(CUnitList::OrderTypeEquals, recall, false);
                }
                state_ = kRecalls;
                return;
            case kRecalls:
                // Each recall unit brings its officers home; the arrivals
                // were announced together above, so each enters quietly.
                if (!recalls_.IsEmpty()) {
                    CUnitData* unit = TakeUnit(recalls_);
                    if (IsValidData(unit)) {
                        SetNextProcess(new CRecallProcess(this, unit, kCommandModeStaged, 1), 1);
                    }
                    return;
                }
                state_ = kStateFinish2;
                SetNextProcess(GetParent(), 0);
                return;
            default:
                // The first step and the review state.
                ReviewCaptives();
                // Captives are reviewed once, before any mission runs, and the loop goes on to the
                // first mission in the same step.
                state_ = kMissions;
                continue;
        }
    }
}
