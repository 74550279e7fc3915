#pragma once
// The trade plan: a computer force keeps its funds and food above fixed
// reserves by trading food at the market of one of its inner cities,
// selling when funds run short and buying when food runs short.

#include "game/ai/ai_plan.h"
#include "game/flow/process/goods_bundle.h"
#include "game/world/records/typed_list.h"

class CAIBaibaiPlan : public CAIPlan {
public:
    // What the force keeps before it offers goods, and what it wants to
    // hold.
    static constexpr int kReserveFunds = 2000;
    static constexpr int kReserveFood = 8000;
    static constexpr int kTargetFunds = 5000;
    static constexpr int kTargetFood = 20000;

    CAIBaibaiPlan(CProcess* parent, CGameData* actor);

    // The plan may run, the force is short of funds or food, and it holds
    // a market city with an officer; inner cities first.
    int Start() override;
    // A sale or a purchase in the first target city; null when no officer
    // is drawn or nothing worth 3,000 food is to be traded.
    CProcess* MakeProcess() override;
    bool HasMore() override;

    // The actor's funds and food beyond the reserve, and short of the
    // target stock; each never below 0.
    void ComputeNeeds(CGoodsBundle& surplus, CGoodsBundle& shortfall) const;

    const CKeldDataList& GetTargets() const { return targets_; }

private:
    CCityList targets_;
};
