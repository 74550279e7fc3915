/*
 * Carries out the attack and march orders of units, from the day they are issued to arrival.
 * Execute writes a fresh order record and the four settings into the unit, while ExecuteDaily
 * hands an empty record to ApproachStep, which fills it from the unit, finds a route, moves one
 * day along it and may store an immediate target. What lasts between days lives in the unit, not
 * in the process: its current order and its waypoint square. A march also tests for arrival in
 * CanExecute and enters the building in OnFinish. Refused orders end through EndUnitOrder.
 */
#include "game/flow/execution/unit_order_process.h"

#include "game/flow/process/map_screen.h"
#include "game/world/lists/unit_list.h"
#include "game/world/reach/unit_block_mapping.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// A route this short needs no waypoint; a longer one is walked in legs that
// end at the square of this position.
constexpr int kShortRoute = 6;
// Positions count from 0, so 25 is the 26th square and a route needs at least 26 squares to have
// one there.
constexpr int kWaypointPosition = 25;
// Both ends belong to the range: order types 40 and 50 themselves count as field works when a
// march replaces them.
constexpr int kFirstFieldWork = 40;
constexpr int kLastFieldWork = 50;

// Where the order's leader speaks.
constexpr int kOrderSpeechPosition = 19;
// Message numbers for SpeakOrder. Attack and march share the first one, used when the new order
// repeats the old target; it is then given the unit itself as the named record instead of the
// target.
constexpr uint32_t kSameTargetSpoken = 5809;
constexpr uint32_t kAttackSpoken = 5769;
constexpr uint32_t kMarchSpoken = 5775;
constexpr uint32_t kEngagedMarchSpoken = 5781;

// The square the route leads to: the unit's waypoint, else the square of
// the order's target record (a square, or a unit, building or city).
CSquareData* RouteGoal(const CUnitData& unit, const COrderBase& order) {
    // A waypoint takes precedence over the target, and a negative index means there is none. While
    // one is set, movement of the target does not alter the route.
    if (unit.GetTargetSquareIndex() >= 0) {
        return GetSquareData(unit.GetTargetSquareIndex());
    }
    CGameData* target = GetDataById(order.GetTargetId());
    if (auto* square = dynamic_cast<CSquareData*>(target)) {
        return square;
    }
    // The object's square is asked for on each call, so without a waypoint the route follows a
    // target unit that has moved.
    if (auto* object = dynamic_cast<CMapObjectData*>(target)) {
        return object->GetSquare();
    }
    return nullptr;
}

// A building met on the way that the unit takes on: an obstacle, a
// standing place without owner, or a place hostile to it; never a site
// under construction.
bool StandsInTheWay(const CUnitData& unit, const CChiikiBuildingData& building) {
    // This has to be tested first, since a site may also be unowned or hostile and would then pass
    // the test below.
    if (building.IsUnderConstruction()) {
        return false;
    }
    return building.IsObstacle() || building.IsUnowned() || unit.IsHostilePlace(&building);
}

// Stores the whole order record back with its second id changed. Dropping the waypoint makes the
// next RouteGoal start again from the order's target id.
void StoreImmediateTarget(CUnitData& unit, COrderBase& order, TypedId id) {
    order.SetSecondId(id);
    unit.SetCurrentOrder(order);
    unit.SetTargetSquareIndex(-1);
}

}  // namespace

// The route returned is the one computed before the waypoint changes, so a new waypoint takes
// effect on the next call. For example, a route of 40 squares without a waypoint is returned whole
// and its 26th square is stored; later calls lead only to that square until fewer than six squares
// remain, and the call after that aims at the target again.
int RouteTowards(CUnitData& unit, const COrderBase& order, CKeldDataList& route) {
    const int count = unit.SquareRouteTo(route, RouteGoal(unit, order));
    if (count < kShortRoute) {
        // The count may be that of the leg to the waypoint, not to the target. Clearing it here is
        // what moves a long journey on to its next leg.
        unit.SetTargetSquareIndex(-1);
    } else if (unit.GetTargetSquareIndex() < 0 && count > kWaypointPosition) {
        // A route of 6 to 25 squares has no square at that position: it
        // needs no waypoint.
        unit.SetTargetSquareIndex(route.GetAtIndex(kWaypointPosition)->GetIndex());
    }
    return count;
}

void EndUnitOrder(CUnitData* unit) {
    if (!IsValidData(unit)) {
        return;
    }
    // The mission test comes first and returns, so a mission party never also gets ReturnHome.
    if ((unit->GetFlags() & CUnitData::kFlagMission) != 0) {
        unit->ResolveMissionUnit(true, nullptr, nullptr);
        return;
    }
    unit->ReturnHome();
}

// --- Unit order base ---------------------------------------------------------------------

CUnitOrderProcess::CUnitOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit)
    : CSimpleCommandProcess(parent, kind, unit, kCommandModeIssue) {}

CUnitOrderProcess::CUnitOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode)
    : CSimpleCommandProcess(parent, kind, unit, mode) {}

int CUnitOrderProcess::IsAvailable() {
    // The other methods use GetActor() without a null test and rely on this check having passed.
    return CSimpleCommandProcess::IsAvailable() != 0 && IsValidData(GetActor()) ? 1 : 0;
}

void CUnitOrderProcess::OnRefused() {
    // A refusal can be caused by an invalid unit; EndUnitOrder does nothing in that case.
    EndUnitOrder(GetActor());
}

void CUnitOrderProcess::Execute() {
    GetActor()->LeaveOccupiedSite();
}

void CUnitOrderProcess::SpeakOrder(uint32_t message, const CGameData* named) {
    CUnitData& unit = *GetActor();
    // Orders of units not controlled by a player are given without speech.
    if (unit.IsPlayerControlled() == 0) {
        return;
    }
    CPersonData* leader = unit.GetLeader();
    WorldMessages().ShowPersonMessage({message, {leader, GetCommandForceLeader(), named}}, leader,
                                      kOrderSpeechPosition, 0, 1);
}

void CUnitOrderProcess::MarkActed() {
    GetActor()->SetFlags(CUnitData::kFlagActed, true);
    MapScreen().RefreshUnitFigure(GetActor());
}

void CUnitOrderProcess::ApproachStep(COrderBase& order) {
    CUnitData& unit = *GetActor();
    // A confused unit does not move; nor does one holding its ground to
    // shoot at a target that cannot answer.
    if (unit.GetState() == kUnitConfused || unit.CanShootFreely()) {
        return;
    }
    // Must be read before the unit is moved, as it is compared with the terrain at the new centre.
    const bool wasOnWater = unit.IsOnWater();
    // The caller's record arrives without a target; the routing and the target tests below depend
    // on it being filled here.
    unit.GetCurrentOrder(order, true);

    CKeldDataList route;
    RouteTowards(unit, order, route);
    // Stays empty when there is no route or the step reaches nothing, and the unit then keeps its
    // place and facing.
    CIntRect reached;
    CMapObjectData* met = nullptr;
    if (!route.IsEmpty()) {
        CUnitBlockMapping block(&unit, route);
        met = block.MoveStep(reached);
    }

    // Taken before SetCenter, because the facing comes from the line between the old and the new
    // centre. When both are equal there is no direction and the old facing stays.
    const CIntPoint from = unit.CenterPoint();
    if (!reached.IsEmpty()) {
        const CIntPoint to = RectCenter(reached);
        if (to != from) {
            unit.SetFacing(DirectionBetween(from, to));
        }
        unit.SetCenter(to);
        if (unit.IsOnWater() != wasOnWater) {
            unit.UpdateRectIfMilitary();
        }
    }

    // An attack takes its target as immediate target once in range; else a
    // building met on the way may become it.
    const TypedId target = order.GetTargetId();
    // Reach is tested from the position after the move, so a target can be taken on the day the
    // unit comes within range. The attack branch applies only while no immediate target is set;
    // the other one may replace a stored target that is out of reach.
    if (order.GetType() == CUnitData::kCommandAttack && order.GetSecondId() == kNoTypedId &&
        unit.CanReachId(target)) {
        StoreImmediateTarget(unit, order, target);
    } else if (met != nullptr && met->IsChiikiBuildingKind() &&
               !unit.CanReachId(order.GetSecondId())) {
        const auto* building = static_cast<const CChiikiBuildingData*>(met);
        if (StandsInTheWay(unit, *building)) {
            StoreImmediateTarget(unit, order, building->GetTypedId());
        }
    }

    // The animation is queued even if the unit did not move, but not for a unit that returned at
    // the top.
    const CIntPoint now = unit.CenterPoint();
    MapScreen().QueueAnimeIdou(now.x, now.y, &unit);
}

// --- Attack ------------------------------------------------------------------------------

CAttackProcess::CAttackProcess(CProcess* parent, CUnitData* unit, CMapObjectData* target,
                               int engageEnemies, int retreatAllowed, int pursuitAllowed,
                               int attackWhenAttacked)
    : CUnitOrderProcess(parent, CUnitData::kCommandAttack, unit),
      orderTargetUnit_(target),
      engageEnemies_(engageEnemies),
      retreatAllowed_(retreatAllowed),
      pursuitAllowed_(pursuitAllowed),
      attackWhenAttacked_(attackWhenAttacked) {}

// The four settings stay 0 here, since only Execute reads them and the unit already holds its own.
CAttackProcess::CAttackProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CUnitOrderProcess(parent, CUnitData::kCommandAttack, unit, mode) {
    if (!IsValidData(unit)) {
        return;
    }
    CKougekiOrder order;
    unit->GetCurrentOrder(order, true);
    orderTargetBuilding_ = order.GetTargetRecord();
    orderTargetUnit_ = order.GetTargetUnit();
}

CAttackProcess::CAttackProcess(CProcess* parent, CMapObjectData* defender)
    : CUnitOrderProcess(parent, CUnitData::kCommandAttack, nullptr, kCommandModeWait),
      defender_(defender) {}

int CAttackProcess::IsAvailable() {
    // This mode has no acting unit, so it must be decided before the base test, which would refuse
    // a null actor.
    if (GetMode() == kCommandModeWait) {
        return IsValidData(defender_) ? 1 : 0;
    }
    return CUnitOrderProcess::IsAvailable() != 0 && IsValidData(orderTargetUnit_) ? 1 : 0;
}

void CAttackProcess::Execute() {
    // The comparison with the old order has to precede SetCurrentOrder, which overwrites what it
    // reads.
    CUnitData& unit = *GetActor();
    // A building answers with its garrison, as the stored order does.
    const bool same = unit.GetOrderType() == CUnitData::kCommandAttack &&
                      unit.GetOrderTargetUnit() == orderTargetUnit_->GetUnit();
    unit.LeaveOccupiedSite();

    // Only a garrison unit is replaced by its home building as the aim of the order; a field unit,
    // building or city is aimed at directly.
    auto* garrison = dynamic_cast<CUnitData*>(orderTargetUnit_);
    if (garrison != nullptr && !garrison->IsGarrison()) {
        garrison = nullptr;
    }
    const CGameData* aimed = garrison != nullptr ? garrison->GetHome() : orderTargetUnit_;
    unit.SetCurrentOrder(CKougekiOrder(aimed != nullptr ? aimed->GetTypedId() : kNoTypedId));
    unit.SetEngageEnemies(engageEnemies_ != 0);
    unit.SetRetreatAllowed(retreatAllowed_ != 0);
    unit.SetPursuitAllowed(pursuitAllowed_ != 0);
    unit.SetAttackWhenAttackedBit(attackWhenAttacked_ != 0);

    // For a garrison target the announced flag is cleared only if no unit in the table satisfies
    // IsAttackingSameForce.
    if (garrison != nullptr) {
        CUnitList attackers;
        ListQueryRef query;
        query.InitUnbounded(garrison);
        if (attackers.TableHasMatchWithQuery(IsAttackingSameForce, query) == 0) {
            unit.SetFlags(CUnitData::kFlagAttackAnnounced, false);
        }
    }
    if (same) {
        SpeakOrder(kSameTargetSpoken, &unit);
    } else {
        SpeakOrder(kAttackSpoken, orderTargetUnit_);
    }
    MarkActed();
}

void CAttackProcess::ExecuteDaily() {
    // While order days are left the unit stays where it is and its waypoint and order are
    // untouched.
    if (GetActor()->GetOrderDays() > 0) {
        return;
    }
    CKougekiOrder order;
    ApproachStep(order);
}

// --- March -------------------------------------------------------------------------------

CShingunProcess::CShingunProcess(CProcess* parent, CUnitData* unit, CChiikiBuildingData* target,
                                 int engageEnemies, int retreatAllowed, int pursuitAllowed,
                                 int attackWhenAttacked)
    : CUnitOrderProcess(parent, CUnitData::kCommandMarch, unit),
      targetBuilding_(target),
      engageEnemies_(engageEnemies),
      retreatAllowed_(retreatAllowed),
      pursuitAllowed_(pursuitAllowed),
      attackWhenAttacked_(attackWhenAttacked) {}

CShingunProcess::CShingunProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CUnitOrderProcess(parent, CUnitData::kCommandMarch, unit, mode) {
    // An invalid unit leaves the target null, and IsAvailable then refuses the order.
    if (IsValidData(unit)) {
        targetBuilding_ = GetChiikiBuildingById(unit->GetOrderTargetId());
    }
}

int CShingunProcess::IsAvailable() {
    return CUnitOrderProcess::IsAvailable() != 0 && IsValidData(targetBuilding_) ? 1 : 0;
}

void CShingunProcess::Execute() {
    CUnitData& unit = *GetActor();
    // The old type is kept because it is needed after the order has been replaced, for the
    // returning flag and the choice of speech.
    const int previous = unit.GetOrderType();
    const bool same =
        previous == CUnitData::kCommandMarch && unit.GetOrderTargetBuilding() == targetBuilding_;
    unit.LeaveOccupiedSite();
    // A march given after an attack or a field work, say type 45, marks the unit as returning.
    // After another march (39) the flag is left as it was.
    if (previous == CUnitData::kCommandAttack ||
        (previous >= kFirstFieldWork && previous <= kLastFieldWork)) {
        unit.SetFlags(CUnitData::kFlagReturning, true);
    }
    CShingunOrder order(targetBuilding_);
    order.SetType(CUnitData::kCommandMarch);
    unit.SetCurrentOrder(order);
    unit.SetEngageEnemies(engageEnemies_ != 0);
    unit.SetRetreatAllowed(retreatAllowed_ != 0);
    unit.SetPursuitAllowed(pursuitAllowed_ != 0);
    unit.SetAttackWhenAttackedBit(attackWhenAttacked_ != 0);

    if (same) {
        SpeakOrder(kSameTargetSpoken, &unit);
    } else {
        SpeakOrder(unit.IsEngaged() != 0 ? kEngagedMarchSpoken : kMarchSpoken, targetBuilding_);
    }
    MarkActed();
}

void CShingunProcess::ExecuteDaily() {
    if (GetActor()->GetOrderDays() > 0) {
        return;
    }
    CShingunOrder order;
    ApproachStep(order);
}

int CShingunProcess::CanExecute() {
    // A unit without a square has not arrived. The pointer comparison relies on a valid target, as
    // a null one would equal an uncovered square.
    const CSquareData* square = GetActor()->GetSquare();
    return square != nullptr && square->GetBuildingCovering() == targetBuilding_ ? 1 : 0;
}

void CShingunProcess::OnFinish() {
    CUnitData* unit = GetActor();
    RequestHideUnit(unit, nullptr);
    // The square is used without a null test, so CanExecute must have succeeded first. The
    // building entered is the one found there, not the stored pointer.
    if (CChiikiBuildingData* building = unit->GetSquare()->GetBuildingCovering()) {
        building->TakeInUnit(unit, true);
    }
}

// --- Same-force attackers ----------------------------------------------------------------

int IsAttackingSameForce(ListContext* context) {
    // The context is cast to ListQueryRef without a check, so this predicate may only be run with
    // such a query.
    const auto* element = DowncastIfValid<CUnitData>(context->item);
    const auto* garrison = DowncastIfValid<CUnitData>(static_cast<ListQueryRef*>(context)->ref);
    if (element == nullptr || garrison == nullptr || element == garrison) {
        return 0;
    }
    if ((element->GetFlags() & (CUnitData::kFlagGarrison | CUnitData::kFlagMission)) != 0 ||
        element->GetOrderType() != CUnitData::kCommandAttack) {
        return 0;
    }
    // The force compared is that of the building named by the garrison's order, not that of the
    // garrison unit.
    const CChiikiBuildingData* building = garrison->GetOrderTargetBuilding();
    if (building == nullptr) {
        return 0;
    }
    // Building and city ids are resolved through the order's target building, other ids through
    // the unit table. Two different targets match as long as their top force is the same.
    const TypedId aimed = element->GetOrderTargetId();
    const int kind = TypedIdKind(aimed);
    const CGameData* object = kind == kKindBuilding || kind == kKindCity
                                  ? static_cast<CGameData*>(element->GetOrderTargetBuilding())
                                  : static_cast<CGameData*>(GetUnitById(aimed));
    return object != nullptr && object->GetTopForce() == building->GetTopForce() ? 1 : 0;
}
