/*
 * Sends soldiers out of a city as a transport unit and leads transporting or retreating units into
 * a building. CYusouProcess creates the unit and gives it its first order.
 * CDestinationOrderProcess holds the course shared by CUnitTransportProcess and CRetreatProcess,
 * which supply the order, the settings and the speech through virtual methods. A unit given an
 * order approaches in ExecuteDaily, CanExecute tells when it stands at its destination, and
 * OnFinish hides it and has the building take it in.
 */
#include "game/flow/transport_retreat.h"

#include <memory>

#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// The land and water formations of a transport unit.
constexpr int kTransportFormation = 14;
constexpr int kTransportWaterFormation = 25;

constexpr int kSpeechPosition = 19;
constexpr uint32_t kTransportDispatchSpeech = 5722;
constexpr uint32_t kTransportOrderSpeech = 5763;
constexpr uint32_t kRetreatOrderSpeech = 5781;
constexpr uint32_t kSameDestinationSpeech = 5809;

}  // namespace

// --- The city command ---------------------------------------------------------------------

int CYusouProcess::IsAvailable() {
    // The target must be a building, and both officers and soldiers are required; the cheap tests
    // run before the home is looked up.
    if (CDispatchCommandProcess::IsAvailable() == 0 || order_.officers.IsEmpty() ||
        order_.soldiers <= 0 || DowncastIfValid<CChiikiBuildingData>(order_.target) == nullptr) {
        return 0;
    }
    const CChiikiBuildingData* home = HomeOfFirst(order_.officers);
    const CForceData* force = GetCommandForce();
    // A new unit needs a free record in the unit table, which is why OnFinish asks for one again.
    return home != nullptr && !home->IsGarrisonInState(kBlockedGarrisonState) &&
                   IsValidData(force) && force->IsInfoHidden() == 0 && FindFreeUnitData() != nullptr
               ? 1
               : 0;
}

void CYusouProcess::OnFinish() {
    // The unit table may have filled since the command was checked: without
    // a free record (or a home to leave) the soldiers stay and the officers
    // keep their places.
    CPersonList sorted;
    CChiikiBuildingData* home = order_.SortOfficersForSource(sorted);
    if (home == nullptr || FindFreeUnitData() == nullptr) {
        return;
    }
    order_.PlaceOfficers(false);
    CUnitData* unit = CreateDispatchedUnit(nullptr, home, sorted, home->GetSquare(),
                                           kTransportFormation, order_.soldiers, false, true);
    if (unit == nullptr) {
        return;
    }
    // The land formation was given at creation; the water formation has to be set separately.
    unit->SetWaterFormationIndex(kTransportWaterFormation);
    CYusouOrder order(order_.target);
    order.SetType(CUnitData::kCommandTransport);
    unit->SetCurrentOrder(order);
    // A transport neither seeks fights, pursues, nor answers attacks. Of these settings only the
    // permission to retreat comes from the command.
    unit->SetEngageEnemies(false);
    unit->SetRetreatAllowed(order_.allowRetreat != 0);
    unit->SetPursuitAllowed(false);
    unit->SetAttackWhenAttackedBit(false);
    unit->SetFlags(CUnitData::kFlagActed, true);
    // The officers who left may include the garrison's leader, so the choice is made again after
    // the unit exists.
    home->Garrison().ChooseLeader(true);

    if (IsPlayerControlledForce(GetCommandForce())) {
        CPersonData* leader = unit->GetLeader();
        if (IsValidData(leader)) {
            WorldMessages().ShowPersonMessage(
                {kTransportDispatchSpeech, {leader, order_.officers.GetHead(), order_.target}},
                leader, kSpeechPosition, 0, 1);
        }
    }
}

// --- Orders to a destination ------------------------------------------------------------------

CDestinationOrderProcess::CDestinationOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit,
                                                   CChiikiBuildingData* destination)
    : CUnitOrderProcess(parent, kind, unit), destination_(destination) {}

CDestinationOrderProcess::CDestinationOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit,
                                                   int32_t mode)
    : CUnitOrderProcess(parent, kind, unit, mode) {
    // This form takes the destination from the order the unit already has. With an invalid unit
    // nothing is looked up, and IsAvailable needs a valid destination_ to pass.
    if (IsValidData(unit)) {
        destination_ = GetChiikiBuildingById(unit->GetOrderTargetId());
    }
}

int CDestinationOrderProcess::IsAvailable() {
    return CUnitOrderProcess::IsAvailable() != 0 && IsValidData(destination_) ? 1 : 0;
}

void CDestinationOrderProcess::Execute() {
    CUnitData& unit = *GetActor();
    const int kind = GetCommandKind();
    // Must be worked out before SetCurrentOrder, or the new order would be compared with itself
    // and the repeat speech would be spoken each time.
    const bool same = unit.GetOrderType() == kind && unit.GetOrderTargetBuilding() == destination_;
    unit.LeaveOccupiedSite();
    // The order made here lives only until the end of this statement, as the unique_ptr holding it
    // is a temporary.
    unit.SetCurrentOrder(*MakeOrder(destination_));
    ApplySettings(unit);

    if (same) {
        // The speech for a repeated order is given the unit, the one for a new order the
        // destination.
        SpeakOrder(kSameDestinationSpeech, &unit);
    } else {
        SpeakOrder(NewDestinationSpeech(), destination_);
    }
    MarkActed();
}

int CDestinationOrderProcess::CanExecute() {
    const CSquareData* square = GetActor()->GetSquare();
    // The unit has arrived once its square is covered by the destination itself. Another
    // building's square does not count, nor does a missing square.
    return square != nullptr && square->GetBuildingCovering() == destination_ ? 1 : 0;
}

void CDestinationOrderProcess::OnFinish() {
    CUnitData* unit = GetActor();
    RequestHideUnit(unit, nullptr);
    // The building is looked up again from the unit's square rather than taken from destination_,
    // so whatever covers the square now takes the unit in.
    CChiikiBuildingData* building = unit->GetSquare()->GetBuildingCovering();
    if (building == nullptr) {
        return;
    }
    // Taking in a player's unit on a retreat marks the game state.
    building->TakeInUnit(unit, true);
}

// --- Transport ---------------------------------------------------------------------------------

CUnitTransportProcess::CUnitTransportProcess(CProcess* parent, CUnitData* unit,
                                             CChiikiBuildingData* destination, int allowRetreat)
    : CDestinationOrderProcess(parent, CUnitData::kCommandTransport, unit, destination),
      allowRetreat_(allowRetreat) {}

CUnitTransportProcess::CUnitTransportProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CDestinationOrderProcess(parent, CUnitData::kCommandTransport, unit, mode) {}

void CUnitTransportProcess::ExecuteDaily() {
    CYusouOrder order;
    ApproachStep(order);
}

std::unique_ptr<COrderBase> CUnitTransportProcess::MakeOrder(
    const CChiikiBuildingData* destination) const {
    auto order = std::make_unique<CYusouOrder>(destination);
    // The type is set here to the same command kind the constructors pass to the base, which
    // Execute compares when it looks for a repeated order.
    order->SetType(CUnitData::kCommandTransport);
    return order;
}

void CUnitTransportProcess::ApplySettings(CUnitData& unit) const {
    // Only the retreat permission is written; the unit's other combat settings stay as they were.
    unit.SetRetreatAllowed(allowRetreat_ != 0);
}

uint32_t CUnitTransportProcess::NewDestinationSpeech() const {
    return kTransportOrderSpeech;
}

// --- Retreat -----------------------------------------------------------------------------------

CRetreatProcess::CRetreatProcess(CProcess* parent, CUnitData* unit,
                                 CChiikiBuildingData* destination, int engageEnemies,
                                 int allowRetreat, int allowPursuit, int attackWhenAttacked)
    : CDestinationOrderProcess(parent, CUnitData::kCommandRetreat, unit, destination),
      engageEnemies_(engageEnemies),
      allowRetreat_(allowRetreat),
      allowPursuit_(allowPursuit),
      attackWhenAttacked_(attackWhenAttacked) {}

CRetreatProcess::CRetreatProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CDestinationOrderProcess(parent, CUnitData::kCommandRetreat, unit, mode) {}

void CRetreatProcess::ExecuteDaily() {
    CRetreatOrder order;
    ApproachStep(order);
}

std::unique_ptr<COrderBase> CRetreatProcess::MakeOrder(
    const CChiikiBuildingData* destination) const {
    auto order = std::make_unique<CRetreatOrder>(destination);
    order->SetType(CUnitData::kCommandRetreat);
    return order;
}

void CRetreatProcess::ApplySettings(CUnitData& unit) const {
    // A retreat order replaces all four combat settings at once, so none of them carries over from
    // the unit's earlier order.
    unit.SetEngageEnemies(engageEnemies_ != 0);
    unit.SetRetreatAllowed(allowRetreat_ != 0);
    unit.SetPursuitAllowed(allowPursuit_ != 0);
    unit.SetAttackWhenAttackedBit(attackWhenAttacked_ != 0);
}

uint32_t CRetreatProcess::NewDestinationSpeech() const {
    return kRetreatOrderSpeech;
}
