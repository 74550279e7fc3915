#include "game/ai/plan_factory.h"

#include "game/ai/houshin_plan.h"

namespace {
constexpr int32_t kPolicyPlan = 62;

using PlanMaker = CAIPlan* (*)(int32_t, CProcess*, CGameData*);

// Each part makes only its own plan types, so the first that makes one wins.
constexpr PlanMaker kPlanMakers[] = {&CreateArmyPlan, &CreateCivilPlan, &CreateMissionPlan,
                                     &CreateStratagemPlan};
}  // namespace

CAIPlan* CreateAIPlan(int32_t type, CProcess* parent, CGameData* actor) {
    if (type == kPolicyPlan) {
        return new CAIHoushinPlan(parent, actor);
    }
    for (PlanMaker make : kPlanMakers) {
        if (CAIPlan* plan = make(type, parent, actor)) {
            return plan;
        }
    }
    return nullptr;
}
