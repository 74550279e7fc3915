/*
 * Drives a computer force's turn as a state machine that is stepped again after a plan has run.
 * The first step settles policy and stationing on the spot; later steps take the next plan from
 * the current list and hand control to it as a child. The list, the index and the pass number keep
 * the place between steps.
 */
#include "game/ai/ai_thinker.h"

#include "game/ai/ai_plan.h"
#include "game/ai/ai_word.h"
#include "game/ai/houshin_plan.h"
#include "game/ai/idou_plan.h"
#include "game/ai/plan_factory.h"
#include "game/ai/think_orders.h"
#include "game/world/records/force_data.h"

namespace {
constexpr int32_t kSkippedEntry = -1;
}  // namespace

int CAIThinker::IsAvailable() {
    return CForceActorProcess::IsAvailable() != 0 && GetForce()->IsPlayerControlled() == 0 ? 1 : 0;
}

CProcess* CAIThinker::CreateById(int32_t code) {
    return CreateAIPlan(code, this, GetForce());
}

void CAIThinker::RunFirstPlans() {
    // Policy comes first because the second list is chosen by the policy code in the force's word.
    // Both plans have no parent, as they are run here and not as children.
    CAIHoushinPlan policy(nullptr, GetForce());
    policy.RunToCompletion();
    CAIIdouPlan stationing(nullptr, GetForce());
    stationing.Distribute();
}

void CAIThinker::AIThinkStep() {
    if (state_ == kStateFinish || state_ == kStateFinish1) {
        state_ = kStateFinish;
        SetNextProcess(GetParent(), 0);
        return;
    }
    if (state_ == kStateFinish2) {
        SetNextProcess(GetParent(), 0);
        return;
    }
    if (state_ != kStateNextList && state_ != kStateWalkList) {
        RunFirstPlans();
        pass_ = 0;
        state_ = kStateNextList;
    }
    if (state_ == kStateNextList) {
        list_ = SelectThinkOrder(pass_);
        if (list_.empty()) {
            // No transition is set here; the next step sees the finish state and returns to the
            // parent.
            state_ = kStateFinish;
            return;
        }
        ++pass_;
        listIndex_ = 0;
        state_ = kStateWalkList;
    }
    if (CheckAvailable() == 0) {
        state_ = kStateFinish;
        SetNextProcess(GetParent(), 0);
        return;
    }
    const auto length = static_cast<int32_t>(list_.size());
    while (listIndex_ >= 0 && listIndex_ < length) {
        // The index moves on before the plan starts, so the walk resumes behind it. An entry for
        // which the factory gives null is passed over.
        const int32_t entry = list_[static_cast<size_t>(listIndex_++)];
        if (entry == kSkippedEntry) {
            continue;
        }
        if (CProcess* plan = CreateById(entry)) {
            SetNextProcess(plan, 1);
            break;
        }
    }
    // A started plan keeps the walk state; otherwise the list is used up and the next step fetches
    // the following pass.
    if (HasPendingTransition()) {
        return;
    }
    state_ = kStateNextList;
}

std::span<const int32_t> CAIThinker::SelectThinkOrder(int pass) const {
    const CForceData* force = GetForce();
    if (force->IsInfoHidden() != 0) {
        switch (pass) {
            case 0:
                return HiddenForceFirstOrder();
            case 1:
                return IdleOrder();
            default:
                return {};
        }
    }
    switch (pass) {
        case 0:
            return force->IsTopForce() ? TopForceFirstOrder() : CorpsFirstOrder();
        case 1:
            return SelectPolicyThinkOrder();
        case 2:
            return IdleOrder();
        default:
            return {};
    }
}

std::span<const int32_t> CAIThinker::SelectPolicyThinkOrder() const {
    return PolicyOrder(AIPolicyCodeOf(GetForce()));
}
