#pragma once
// A computer force's turn. The thinker first settles the force's policy,
// then walks up to three lists of plan types (a first list by the kind of
// force, the policy's list, the idle list) and runs each plan the factory
// makes as its child, one at a time; it finishes after the last list.

#include <cstdint>
#include <span>

#include "game/flow/process/force_actor_process.h"

class CAIThinker : public CForceActorProcess {
public:
    static constexpr int32_t kStateNextList = 1001;
    static constexpr int32_t kStateWalkList = 1002;

    CAIThinker(CProcess* parent, CForceData* force) : CForceActorProcess(parent, force) {}

    void Step() override { AIThinkStep(); }
    // The force's turn test, and no player controls the force.
    int IsAvailable() override;
    // The plan factory.
    CProcess* CreateById(int32_t code) override;

    void AIThinkStep();
    // The list of the pass (0 first, 1 policy, 2 idle; a hidden realm has
    // no policy pass); empty when the pass has none.
    std::span<const int32_t> SelectThinkOrder(int pass) const;
    // The list of the force's policy code; empty for a code outside 0..6.
    std::span<const int32_t> SelectPolicyThinkOrder() const;

    int32_t GetState() const { return state_; }

private:
    // The policy plan, run to its end, and the stationing of the move plan,
    // before the lists.
    void RunFirstPlans();

    int32_t state_ = kStateStart;
    int32_t listIndex_ = 0;
    std::span<const int32_t> list_;
    int32_t pass_ = 0;
};
