#pragma once
// The commands that send a new unit out of a city or regional building:
// sortie (code 9), construction (10) and transport (11). Each takes three
// order dialogs in a row (the unit's make-up, where it goes, its standing
// orders) and lets the player step back from a later one to the one before,
// so these entries walk their own small state machine, one dialog per step,
// and link the execution process themselves.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CCommandPhase;
class CForceData;
class CMainmapView;

class CBuildingOrderEntry : public CCommandEntry {
public:
    // The states of the step machine: the make-up, target and policy
    // dialogs, and the issue; 1 is a cancel of the first dialog, 0 the
    // issued process, and any other value starts again at the make-up.
    static constexpr int32_t kStepMakeUp = 1001;
    static constexpr int32_t kStepTarget = 1002;
    static constexpr int32_t kStepAfterTarget = 1003;

    CBuildingOrderEntry(CCommandPhase* phase, int32_t kind, CForceData* actor,
                        CChiikiBuildingData* home);

    // One step of the machine.
    void Step() override;
    // 1 once the execution process has been issued.
    int GetResult() override { return step_ == 0 ? 1 : 0; }
    // The entry links its process from its own step.
    CProcess* MakeProcess() override { return nullptr; }

    CChiikiBuildingData* GetHome() const { return home_; }
    const CUnitDispatchOrder& GetOrder() const { return order_; }
    int32_t GetStep() const { return step_; }

protected:
    // The home is valid, after the actor's test.
    int IsHomeAvailable();
    // Runs the step's dialog and answers the next step; false for a step
    // this entry does not know (the machine then starts again).
    virtual bool RunStep(int32_t step, int32_t& next) = 0;
    // The process of the issue step, owned by the caller; null when it
    // cannot be made.
    virtual CProcess* MakeDispatchProcess() = 0;
    virtual void OnFinish() {}

    // Links a new process with the entry as parent; a process that refuses
    // to run is deleted and nothing is issued. The next step.
    int32_t Issue();
    CMainmapView* GetMapView();

    CChiikiBuildingData* home_;
    CUnitDispatchOrder order_;

private:
    void Finish();

    int32_t step_ = kStateStart;
};

// Code 10: a work unit leaves the building to build a field work on a site.
class CKensetsuEntry : public CBuildingOrderEntry {
public:
    static constexpr int32_t kStepIssue = 1004;

    CKensetsuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);

    int IsAvailable() override;

    const CPersonList& GetOfficers() const { return officers_; }
    const CChiikiBuildingList& GetSites() const { return sites_; }

protected:
    bool RunStep(int32_t step, int32_t& next) override;
    CProcess* MakeDispatchProcess() override;
    // The map's building preview is put back to none.
    void OnFinish() override;

private:
    CPersonList officers_;
    CChiikiBuildingList sites_;
};

// Code 11: a transport unit carries soldiers to another own facility.
class CYusouEntry : public CBuildingOrderEntry {
public:
    static constexpr int32_t kStepIssue = 1004;

    CYusouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);

    int IsAvailable() override;

    const CPersonList& GetOfficers() const { return officers_; }

protected:
    bool RunStep(int32_t step, int32_t& next) override;
    CProcess* MakeDispatchProcess() override;

private:
    // Only whether there is any: the target step picks its own.
    CChiikiBuildingList destinations_;
    CPersonList officers_;
};

// Code 9: a new field unit marches out at a target; an attack on another
// ruler's force asks the war questions first.
class CShutsujinEntry : public CBuildingOrderEntry {
public:
    static constexpr int32_t kStepPolicy = 1004;
    static constexpr int32_t kStepIssue = 1005;

    CShutsujinEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);

    int IsAvailable() override;

    const CPersonList& GetOfficers() const { return officers_; }

protected:
    bool RunStep(int32_t step, int32_t& next) override;
    CProcess* MakeDispatchProcess() override;

private:
    CPersonList officers_;
};
