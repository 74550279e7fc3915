#include "game/ai/plan_factory.h"

#include "game/ai/houshin_plan.h"

namespace {
constexpr int32_t kPolicyPlan = 62;
}  // namespace

CAIPlan* CreateAIPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kPolicyPlan:
            return new CAIHoushinPlan(parent, actor);
        default:
            if (CAIPlan* plan = CreateArmyPlan(type, parent, actor)) {
                return plan;
            }
            if (CAIPlan* plan = CreateCivilPlan(type, parent, actor)) {
                return plan;
            }
            return CreateStratagemPlan(type, parent, actor);
    }
}
