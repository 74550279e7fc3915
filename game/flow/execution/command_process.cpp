/*
 * Runs a command as a process stepped through a small state machine, and turns a unit's stored
 * order code into the process that executes it. Making a process refills the shared officer list,
 * Start asks IsAvailable, and then Step moves one state at a time: the mode picks the path and the
 * virtual hooks do the work. The officer, force and strategist getters read that shared list at
 * the moment of the call, so they answer for whatever command filled it last. CUnitOrderExecutor
 * finds the class of an order in a table indexed by order code.
 */
#include "game/flow/execution/command_process.h"

#include <array>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/field_works.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/record_changes.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/execution/transport_retreat.h"
#include "game/flow/execution/unit_order_process.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

namespace {

// Middle states of a command process's run.
constexpr int32_t kStateCheck = 1001;
constexpr int32_t kStateStage = 1002;
constexpr int32_t kStateStageDone = 1003;
constexpr int32_t kStateFinishStages = 1004;
// Step enters this state from the wait mode; the four above belong to the staged mode.
constexpr int32_t kStateWaiting = 1005;

// Makes the execution process of a unit's stored order.
using OrderProcessMaker = CCommandProcess* (*)(CProcess* parent, CUnitData* unit, int32_t mode);

using OrderProcessMakers =
    std::array<OrderProcessMaker, kLastUnitOrderCode - kFirstUnitOrderCode + 1>;

// Gives each class's constructor the shape of a plain function pointer, since the address of a
// constructor cannot be taken. P needs a constructor taking parent, unit and mode.
template <class P>
CCommandProcess* MakeOrderProcess(CProcess* parent, CUnitData* unit, int32_t mode) {
    return new P(parent, unit, mode);
}

// Row 0 belongs to code 21, so code 38 lands in row 17. The index is not checked: the code must
// lie in 21..52, and setting a code twice keeps the later maker.
void SetMaker(OrderProcessMakers& makers, int code, OrderProcessMaker make) {
    makers[static_cast<size_t>(code - kFirstUnitOrderCode)] = make;
}

// --- Unit orders on the map: attack, march and the field works (38..50) ---
void AddMapOrderMakers(OrderProcessMakers& makers) {
    SetMaker(makers, 38, &MakeOrderProcess<CAttackProcess>);
    SetMaker(makers, 39, &MakeOrderProcess<CShingunProcess>);
    SetMaker(makers, 40, &MakeOrderProcess<CJinProcess>);
    SetMaker(makers, 41, &MakeOrderProcess<CTorideProcess>);
    SetMaker(makers, 42, &MakeOrderProcess<CYaguraProcess>);
    SetMaker(makers, 43, &MakeOrderProcess<CJousaiProcess>);
    SetMaker(makers, 44, &MakeOrderProcess<CSakuAProcess>);
    SetMaker(makers, 45, &MakeOrderProcess<CSakuBProcess>);
    SetMaker(makers, 46, &MakeOrderProcess<CDoshaAProcess>);
    SetMaker(makers, 47, &MakeOrderProcess<CDoshaBProcess>);
    SetMaker(makers, 48, &MakeOrderProcess<CDoruiAProcess>);
    SetMaker(makers, 49, &MakeOrderProcess<CDoruiBProcess>);
    SetMaker(makers, 50, &MakeOrderProcess<CSekiheiProcess>);
}

// --- Unit orders into a building: transport and retreat (51, 52) ---
void AddDestinationOrderMakers(OrderProcessMakers& makers) {
    SetMaker(makers, 51, &MakeOrderProcess<CUnitTransportProcess>);
    SetMaker(makers, 52, &MakeOrderProcess<CRetreatProcess>);
}

// --- Travel missions: summon, move, search, recruit and recall (21..24, 37) ---
void AddTravelMissionMakers(OrderProcessMakers& makers) {
    SetMaker(makers, kSummonCode, &MakeOrderProcess<CYobiyoseProcess>);
    SetMaker(makers, kMoveCode, &MakeOrderProcess<CIdouProcess>);
    SetMaker(makers, kSearchCode, &MakeOrderProcess<CTansakuProcess>);
    SetMaker(makers, kRecruitCode, &MakeOrderProcess<CTouyouProcess>);
    SetMaker(makers, kRecallCode, &MakeOrderProcess<CRecallProcess>);
}

// --- Stratagems (25..32) ---
void AddStratagemMakers(OrderProcessMakers& makers) {
    SetMaker(makers, kFalseReportCode, &MakeOrderProcess<CGihouProcess>);
    SetMaker(makers, kDisturbCode, &MakeOrderProcess<CKakuranProcess>);
    SetMaker(makers, kEncourageCode, &MakeOrderProcess<CGekireiProcess>);
    SetMaker(makers, kReliefCode, &MakeOrderProcess<CKyuuenProcess>);
    SetMaker(makers, kDiscordCode, &MakeOrderProcess<CRikanProcess>);
    SetMaker(makers, kFireCode, &MakeOrderProcess<CYakiuchiProcess>);
    SetMaker(makers, kSeizeCode, &MakeOrderProcess<CDasshuProcess>);
    SetMaker(makers, kRumourCode, &MakeOrderProcess<CRyuugenProcess>);
}

// --- Diplomacy missions: gift, request, return prisoner, urge surrender (33..36) ---
void AddDiplomacyMakers(OrderProcessMakers& makers) {
    SetMaker(makers, kGiftCode, &MakeOrderProcess<CZouteiProcess>);
    SetMaker(makers, kRequestCode, &MakeOrderProcess<CYouseiProcess>);
    SetMaker(makers, kReturnCode, &MakeOrderProcess<CHenkanProcess>);
    SetMaker(makers, kSurrenderCode, &MakeOrderProcess<CKankokuProcess>);
}

// One row per unit order code 21..52. A row is filled when the execution
// class of that order exists; an order without one makes no process.
const OrderProcessMakers& OrderMakers() {
    static const OrderProcessMakers makers = [] {
        // The empty braces set every row to null, which is how CreateCommandProcess recognises a
        // code that no maker was set for.
        OrderProcessMakers rows{};
        AddMapOrderMakers(rows);
        AddDestinationOrderMakers(rows);
        AddTravelMissionMakers(rows);
        AddStratagemMakers(rows);
        AddDiplomacyMakers(rows);
        return rows;
    }();
    return makers;
}

// The list is emptied before anything is copied, so persons must not be the shared list itself.
// With both arguments null the list simply stays empty, as the unit constructor needs.
void ReplaceExecutingOfficers(const CKeldDataList* persons, CPersonData* person) {
    CPersonList& officers = ExecutingOfficers();
    officers.RemoveAll();
    if (persons != nullptr) {
        officers.Copy(*persons);
    }
    if (person != nullptr) {
        officers.AddTail(person);
    }
}

}  // namespace

CPersonList& ExecutingOfficers() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static CPersonList officers;
    return officers;
}

CCommandProcess::CCommandProcess(CProcess* parent, int32_t kind, const CKeldDataList& persons,
                                 int32_t mode)
    : CProcessNode(parent), kind_(kind), mode_(mode) {
    ReplaceExecutingOfficers(&persons, nullptr);
}

CCommandProcess::CCommandProcess(CProcess* parent, int32_t kind, CPersonData* person, int32_t mode)
    : CProcessNode(parent), kind_(kind), mode_(mode) {
    ReplaceExecutingOfficers(nullptr, person);
}

CCommandProcess::CCommandProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode)
    : CProcessNode(parent), kind_(kind), mode_(mode) {
    // Clearing comes before the wait mode returns; otherwise a waiting process would still show
    // the officers of the previous command.
    ReplaceExecutingOfficers(nullptr, nullptr);
    if (mode == kCommandModeWait) {
        return;
    }
    // The actor is stored before the validity test, so GetActor can return a null or invalid unit.
    // The officer list is then empty and the base IsAvailable answers 0.
    actor_ = unit;
    if (IsValidData(unit)) {
        unit->CopyOfficerList(ExecutingOfficers());
    }
}

int CCommandProcess::Start() {
    if (IsAvailable() != 0) {
        return 1;
    }
    OnRefused();
    return 0;
}

int CCommandProcess::IsAvailable() {
    // The conditional operator binds more loosely than ||, so the whole "wait mode or has
    // officers" test selects 1 or 0.
    return mode_ == kCommandModeWait || !ExecutingOfficers().IsEmpty() ? 1 : 0;
}

// A staged command that passes its check takes six steps of its own: choose the check, check and
// prepare, link the stage, OnStageDone, OnFinish, then return to the parent.
void CCommandProcess::Step() {
    switch (state_) {
        case kStateFinish:
        case kStateFinish1:
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        case kStateCheck:
            if (CanExecute() != 0) {
                OnPrepare();
                state_ = kStateStage;
            } else {
                // A failed check skips OnPrepare, the middle stage, OnStageDone and OnFinish, so
                // CanExecute is the last hook Step calls.
                state_ = kStateFinish2;
            }
            return;
        case kStateStage:
            if (CProcess* stage = CreateStageProcess()) {
                SetNextProcess(stage, 1);
            }
            // The state moves on whether or not there is a child. Without this the next step would
            // create the stage again; with a null stage, OnStageDone still runs.
            state_ = kStateStageDone;
            return;
        case kStateStageDone:
            OnStageDone();
            state_ = kStateFinishStages;
            return;
        case kStateFinishStages:
            OnFinish();
            // Assigned after the hook, so a SetState call made inside OnFinish is overwritten. The
            // same holds for OnPrepare, OnStageDone, Execute and ExecuteDaily.
            state_ = kStateFinish2;
            return;
        case kStateWaiting:
            // Asked once per step. The base IsFinished returns 1, so a class that does not
            // override it stops waiting at the first question.
            if (IsFinished() != 0) {
                state_ = kStateFinish2;
            }
            return;
        default:
            break;
    }
    // The first step, and any state of no stage: the mode decides. The work
    // of the issue and daily modes may link processes of its own, so the
    // process finishes at the next step, after them.
    switch (mode_) {
        case kCommandModeIssue:
            Execute();
            state_ = kStateFinish2;
            return;
        case kCommandModeDaily:
            ExecuteDaily();
            state_ = kStateFinish2;
            return;
        case kCommandModeStaged:
            state_ = kStateCheck;
            return;
        case kCommandModeWait:
            // The base CanExecute returns 0, so a class must override it to wait at all.
            state_ = CanExecute() != 0 ? kStateWaiting : kStateFinish2;
            return;
        default:
            // An unknown mode goes straight back to the parent without running a hook.
            SetNextProcess(GetParent(), 0);
            return;
    }
}

CPersonData* CCommandProcess::GetFirstOfficer() const {
    // The cast yields null for a null head as well as for an entry that is not a person, and the
    // getters below pass that null on.
    return dynamic_cast<CPersonData*>(ExecutingOfficers().GetHead());
}

CForceData* CCommandProcess::GetCommandTopForce() const {
    const CPersonData* first = GetFirstOfficer();
    return first != nullptr ? first->GetTopForce() : nullptr;
}

CForceData* CCommandProcess::GetCommandForce() const {
    const CPersonData* first = GetFirstOfficer();
    return first != nullptr ? first->GetForce() : nullptr;
}

// Goes through the top force, while GetCommandForceLeader uses the officer's direct force; for an
// officer of a corps the two can be different persons.
CPersonData* CCommandProcess::GetCommandRuler() const {
    const CForceData* top = GetCommandTopForce();
    return top != nullptr ? top->GetRuler() : nullptr;
}

CPersonData* CCommandProcess::GetCommandForceLeader() const {
    const CForceData* force = GetCommandForce();
    return force != nullptr ? force->GetLeader() : nullptr;
}

CChiikiBuildingData* CCommandProcess::GetCommandHome() const {
    const CPersonData* first = GetFirstOfficer();
    return first != nullptr ? first->GetLocationHome() : nullptr;
}

CCityData* CCommandProcess::GetCommandStationedCity() const {
    const CPersonData* first = GetFirstOfficer();
    return first != nullptr ? first->GetStationedCity() : nullptr;
}

CPersonData* CCommandProcess::GetCommandStrategist() const {
    const CForceData* top = GetCommandTopForce();
    return top != nullptr ? top->GetStrategist() : nullptr;
}

int CCommandProcess::GetStrategistThreshold() const {
    const CPersonData* strategist = GetCommandStrategist();
    return strategist != nullptr ? CalcDiplomacyThreshold(*strategist) : 0;
}

void CCommandProcess::SpeakAdvice() {
    if (CheckAvailable() != 0 && GetCommandStrategist() != nullptr) {
        Advise(1);
    }
}

// The base Advise also returns -1, so a caller cannot tell an unavailable command from one the
// strategist does not judge.
int CCommandProcess::GetAdvice() {
    if (CheckAvailable() != 0 && GetCommandStrategist() != nullptr) {
        return Advise(0);
    }
    return -1;
}

int CCommandProcess::GetSuccessValueIfAvailable() {
    // The value -2 keeps "unavailable" apart from the -1 that the base GetSuccessValue returns.
    return CheckAvailable() != 0 ? GetSuccessValue() : -2;
}

int CCommandProcess::GetThresholdIfAvailable() {
    return CheckAvailable() != 0 ? GetThreshold() : -2;
}

CCommandProcess* CUnitOrderExecutor::CreateCommandProcess(CUnitData* unit) {
    if (!IsValidData(unit)) {
        return nullptr;
    }
    const int code = unit->GetOrderType();
    // Must come before the subtraction: code 20 would give -1, which becomes a huge index once
    // cast, and the array's operator[] does not check it. Code 52 gives 31, the last row.
    if (code < kFirstUnitOrderCode || code > kLastUnitOrderCode) {
        return nullptr;
    }
    const OrderProcessMaker make = OrderMakers()[static_cast<size_t>(code - kFirstUnitOrderCode)];
    // Making the process refills the shared officer list with this unit's officers, so anything
    // still needed from the previous command must be copied first. A null maker leaves the list as
    // it was.
    return make != nullptr ? make(this, unit, orderMode_) : nullptr;
}
