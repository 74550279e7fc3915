#pragma once
// The orders to a unit on the map: attack (38), march (39) and transport
// (51). Each entry picks the target on the map (COrderShingunDlg), asks the
// war questions of an attack, lets the player set the march policy and
// links the unit's order process. Cancelling the target ends the entry;
// cancelling a later dialog goes back to the target.
//
// Also here, for every entry that sends a unit at a target: the candidate
// filters of attack targets and own destinations, and the war questions
// asked before an attack on another ruler's force.

#include <cstdint>
#include <string>

#include "commands/phase/command_entry.h"
#include "game/flow/execution/city_commands.h"

class CForceData;
class CMapObjectData;
class CMapObjectList;
class CUnitData;

// The steps of a unit order.
inline constexpr int32_t kUnitOrderFinish = 0;
inline constexpr int32_t kUnitOrderCancelled = 1;
inline constexpr int32_t kUnitOrderStart = 1000;
inline constexpr int32_t kUnitOrderTarget = 1001;

// The map objects `unit` may attack (a standing building that is a field
// obstacle or is not held by the ruler of the unit's force, or a deployed
// unit of another top force) and those it may march or carry soldiers into
// (a standing building, no obstacle, held by that ruler, whose garrison is
// not the unit itself), in table order, into `list` (emptied first); the
// count.
int SelectAttackCandidates(CMapObjectList& list, CUnitData* unit);
int SelectMarchDestinations(CMapObjectList& list, CUnitData* unit);

// The war questions before `actor` attacks `target`, asked only when the
// target's top force is valid and has another ruler: the relation (6051),
// the coalition (5999) and the alliance (6000), each only while no unit of
// the actor already attacks that side. False when the player said no.
bool AskWarQuestions(CForceData* actor, CMapObjectData* target);

class CUnitOrderEntry : public CCommandEntry {
public:
    CUnitOrderEntry(CCommandPhase* phase, int32_t kind, CForceData* actor, CUnitData* unit);

    // The entry's availability, then the unit: valid, not routed (6047),
    // confused (6048), without formation (6049) or deceived (6050), and not
    // flagged 0x10000 (6043); an available one explains the order's own id.
    int IsAvailable() override;
    void FormatReason(std::string& text, int32_t messageId) override;
    // One step of the order's state machine.
    void Step() override;
    // 1 once the order process was linked.
    int GetResult() override { return step_ == kUnitOrderFinish ? 1 : 0; }

    CUnitData* GetUnit() const { return unit_; }

protected:
    // The message id that explains an available entry.
    virtual int32_t ReadyMessageId() const = 0;
    // The order's target from the unit's current order.
    virtual CMapObjectData* CurrentTarget() const = 0;
    // The candidates of the target dialog.
    virtual void SelectCandidates(CMapObjectList& list) const = 0;
    // Steps 1002 and later; the next step.
    virtual int32_t AfterTarget(int32_t step) = 0;

    // Fills the order from the unit and the target from its current order.
    virtual void Begin();
    // The target dialog over the candidates; 1 with a target.
    virtual int ChooseTarget();
    // Links the process with retain (a refused one is dropped); the step
    // that follows: 0 linked, 1 not.
    int32_t Issue(CProcess* process);

    CUnitData* unit_ = nullptr;
    CUnitDispatchOrder order_;
    int32_t step_ = kUnitOrderStart;
};

// Attack (38): target, war questions, policy, CAttackProcess.
class CKougekiEntry : public CUnitOrderEntry {
public:
    CKougekiEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit);

protected:
    int32_t ReadyMessageId() const override { return 6046; }
    CMapObjectData* CurrentTarget() const override;
    void SelectCandidates(CMapObjectList& list) const override;
    int32_t AfterTarget(int32_t step) override;
};

// March (39): target, policy, CShingunProcess.
class CShingunEntry : public CUnitOrderEntry {
public:
    CShingunEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit);

protected:
    int32_t ReadyMessageId() const override { return 6045; }
    CMapObjectData* CurrentTarget() const override;
    void SelectCandidates(CMapObjectList& list) const override;
    int32_t AfterTarget(int32_t step) override;
};

// Transport (51): destination, transport policy, CUnitTransportProcess.
class CUnitYusouEntry : public CUnitOrderEntry {
public:
    CUnitYusouEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit);

protected:
    int32_t ReadyMessageId() const override { return 6044; }
    CMapObjectData* CurrentTarget() const override;
    void SelectCandidates(CMapObjectList& list) const override;
    int32_t AfterTarget(int32_t step) override;
};
