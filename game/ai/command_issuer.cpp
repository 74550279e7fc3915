/*
 * Drives an issuer through its attempts, one per step. IssueStep asks the subclass for a process,
 * links it as the next one or discards it, charges the budget, and lets HasMore decide whether to
 * try again or give control back to the parent.
 */
#include "game/ai/command_issuer.h"

#include "game/world/records/force_data.h"

int CCommandIssuer::IsAvailable() {
    if (CProcessNode::IsAvailable() == 0) {
        return 0;
    }
    if (!IsValidData(actor_)) {
        SetRefusalText(kInvalidActorText);
        return 0;
    }
    return 1;
}

void CCommandIssuer::IssueStep() {
    if (IsFinishState(state_)) {
        SetNextProcess(GetParent(), 0);
        return;
    }
    state_ = kStateStart;
    CProcess* process = MakeProcess();
    if (process != nullptr) {
        if (process->CheckAvailable() != 0) {
            SetNextProcess(process, 1);
            state_ = kIssued;
        } else {
            // A refused process was never linked, so it is freed here.
            delete process;
            state_ = kNothingIssued;
        }
        // The charge comes before HasMore: a budget of 1 drops to 0 and allows no second attempt.
        --budget_;
        if (HasMore()) {
            state_ = kStateStart;
        }
        return;
    }
    // An empty attempt is charged too, which keeps a subclass that makes nothing from looping
    // forever.
    --budget_;
    if (HasMore()) {
        state_ = kStateStart;
        return;
    }
    state_ = kNothingIssued;
    SetNextProcess(GetParent(), 0);
}

CPersonData* CCommandIssuer::GetActorRuler() const {
    const auto* force = dynamic_cast<const CForceData*>(actor_);
    return IsValidData(force) ? force->GetRuler() : nullptr;
}

int CCommandIssuer::GetActorNumber() const {
    return IsValidData(actor_) ? actor_->GetNumber() : -1;
}

CPersonData* CCommandIssuer::GetActorLeader() const {
    const auto* force = dynamic_cast<const CForceData*>(actor_);
    return IsValidData(force) ? force->GetLeader() : nullptr;
}
