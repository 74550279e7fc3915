#pragma once
// The base of every command's execution: the player's commands, the computer
// player's plans and the orders that units carry from day to day. A command
// runs as a process made with the officers who carry it out; it either does
// its work at once (issue), replays a unit's stored order for one day
// (daily), runs in stages (check, middle stage, finish) or only waits for
// something to end.
//
// The officers of the command being executed are kept in one shared list
// that every command process fills again when it is made; a process that
// needs its officers after another command was made copies them.

#include <cstdint>

#include "game/flow/process/process.h"

class CChiikiBuildingData;
class CCityData;
class CForceData;
class CKeldDataList;
class CPersonData;
class CPersonList;
class CUnitData;

// Command codes: 0..70, shared by the command names, the player's command
// entries, the computer player's plans and the execution processes.
inline constexpr int kCommandCodeCount = 71;
// Codes 21..52 are also the order types a unit stores.
inline constexpr int kFirstUnitOrderCode = 21;
inline constexpr int kLastUnitOrderCode = 52;
inline constexpr int kSearchCode = 23;
inline constexpr int kFirstDiplomacyCode = 33;
inline constexpr int kLastDiplomacyCode = 36;
inline constexpr int kRecallCode = 37;
// A construction's command kind is this plus its work type (40..50).
inline constexpr int kConstructionKindBase = 34;

// How a command process runs.
inline constexpr int32_t kCommandModeIssue = 0;   // the command is given now
inline constexpr int32_t kCommandModeDaily = 1;   // one day of a stored order
inline constexpr int32_t kCommandModeStaged = 2;  // check, middle stage, finish
inline constexpr int32_t kCommandModeWait = 3;    // waits until something ends

// The officers who carry out the command being executed now. The list never
// owns its persons; it lives for the whole program.
CPersonList& ExecutingOfficers();

class CCommandProcess : public CProcessNode {
public:
    // Each constructor replaces the executing officers: a copy of the list,
    // the one person, or (outside the wait mode) the unit's officers when the
    // unit is valid; the unit then acts. In the wait mode a unit's process
    // has no officers and no actor.
    CCommandProcess(CProcess* parent, int32_t kind, const CKeldDataList& persons, int32_t mode);
    CCommandProcess(CProcess* parent, int32_t kind, CPersonData* person, int32_t mode);
    CCommandProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode);

    // 1 when available; otherwise OnRefused runs and the process is dropped.
    int Start() override;
    void Step() override;
    // True in the wait mode, else when the command has officers.
    int IsAvailable() override;

    // The hooks of the modes; the base ones do nothing.
    virtual void OnRefused() {}
    // Issue mode: the command's work.
    virtual void Execute() {}
    // Staged mode, last stage.
    virtual void OnFinish() {}
    // First check of the staged and wait modes.
    virtual int CanExecute() { return 0; }
    // Staged mode, middle stage: a child process, or null for none.
    virtual CProcess* CreateStageProcess() { return nullptr; }
    // Staged mode: after a successful check and after the middle stage.
    virtual void OnPrepare() {}
    virtual void OnStageDone() {}
    // Daily mode: one day of the stored order.
    virtual void ExecuteDaily() {}
    // Wait mode: the process waits until this is true.
    virtual int IsFinished() { return 1; }
    virtual int GetSuccessValue() { return -1; }
    // The key of the command's keyed draws, -1 for a command without one.
    virtual int GetThreshold() { return -1; }
    // The strategist's estimate: 1 success, 3 failure, 0 impossible; with
    // speak set he says it. -1 for a command he does not judge.
    virtual int Advise(int /*speak*/) { return -1; }

    // --- The executing officers ---------------------------------------------
    // Each is null when the command has no officers.
    CPersonData* GetFirstOfficer() const;
    CForceData* GetCommandTopForce() const;
    CForceData* GetCommandForce() const;
    CPersonData* GetCommandRuler() const;
    CPersonData* GetCommandForceLeader() const;
    CChiikiBuildingData* GetCommandHome() const;
    CCityData* GetCommandStationedCity() const;
    CPersonData* GetCommandStrategist() const;
    // The strategist's diplomacy threshold, 0 without a strategist.
    int GetStrategistThreshold() const;

    // --- Questions an issuer asks before linking the process -----------------
    // When available and the top force has a strategist, he speaks his
    // estimate.
    void SpeakAdvice();
    // The estimate without speech; -1 when unavailable or without strategist.
    int GetAdvice();
    // GetSuccessValue / GetThreshold when available, else -2.
    int GetSuccessValueIfAvailable();
    int GetThresholdIfAvailable();

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t GetCommandKind() const { return kind_; }
    CUnitData* GetActor() const { return actor_; }
    int32_t GetMode() const { return mode_; }

private:
    int32_t state_ = kStateStart;
    int32_t kind_;
    CUnitData* actor_ = nullptr;
    int32_t mode_;
};

// The concrete command process; officer missions and unit orders build on it.
class CSimpleCommandProcess : public CCommandProcess {
public:
    using CCommandProcess::CCommandProcess;
};

// The per-day unit passes: each process they make from a unit's stored order
// runs in the executor's order mode (daily or staged).
class CUnitOrderExecutor : public CProcessNode {
public:
    CUnitOrderExecutor(CProcess* parent, int32_t orderMode)
        : CProcessNode(parent), orderMode_(orderMode) {}

    // The execution process of the valid unit's current order, with this
    // executor as parent and its order mode; made, not linked. Null for an
    // invalid unit, an order type outside 21..52, or an order whose
    // execution class does not exist.
    CCommandProcess* CreateCommandProcess(CUnitData* unit);

    int32_t GetOrderMode() const { return orderMode_; }

private:
    int32_t orderMode_;
};
