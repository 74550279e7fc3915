#pragma once
// The common base of everything that turns a decision into an execution
// process: the player's command entries and the computer player's plans.
// Each attempt asks MakeProcess for a process, links it when it is
// available and counts the attempt against the budget; the issuer finishes
// when an attempt leaves no budget (or HasMore says no).

#include <cstdint>

#include "game/flow/execution/command_process.h"
#include "game/flow/process/process.h"

class CGameData;
class CPersonData;

// Command codes 0..70 (kCommandCodeCount): one numbering for commands,
// execution processes and plan types.
inline bool IsCommandCode(int code) {
    return code >= 0 && code < kCommandCodeCount;
}

// The refusal text of an issuer whose actor is gone: "※勢力データが無効", a
// developer's text with kana, which code page 950 lacks, so its bytes are
// code page 932, as the libraries' reports are.
inline constexpr char kInvalidActorText[] =
    "\x81\xA6\x90\xA8\x97\xCD\x83\x66\x81\x5B\x83\x5E\x82\xAA\x96\xB3\x8C\xF8";

class CCommandIssuer : public CProcessNode {
public:
    // States after an attempt: a process was linked, nothing was linked.
    static constexpr int32_t kIssued = 0;
    static constexpr int32_t kNothingIssued = 1;

    CCommandIssuer(CProcess* parent, int32_t kind, CGameData* actor)
        : CProcessNode(parent), kind_(kind), actor_(actor) {}

    void Step() override { IssueStep(); }
    // 1 when the last attempt linked a process.
    int GetResult() override { return state_ == kIssued ? 1 : 0; }
    // The base test, then the actor must be a valid record.
    int IsAvailable() override;

    // A new execution process for the next attempt, owned by the caller, or
    // null.
    virtual CProcess* MakeProcess() { return nullptr; }
    // Whether another attempt is allowed.
    virtual bool HasMore() { return budget_ > 0; }

    // One attempt, or the finish after the last one.
    void IssueStep();

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t GetKind() const { return kind_; }
    CGameData* GetActor() const { return actor_; }
    int32_t GetBudget() const { return budget_; }
    // At least 1.
    void SetBudget(int32_t n) { budget_ = n > 1 ? n : 1; }

    // The ruler of a valid actor's realm, else null.
    CPersonData* GetActorRuler() const;
    // The actor's number, -1 when it is not valid.
    int GetActorNumber() const;
    // The actor force's own leader, null when it is not valid.
    CPersonData* GetActorLeader() const;

private:
    int32_t state_ = kStateStart;
    int32_t kind_;
    CGameData* actor_;
    int32_t budget_ = 1;
};
