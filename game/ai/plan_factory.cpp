#include "game/ai/plan_factory.h"

#include "game/ai/baibai_plan.h"
#include "game/ai/houshin_plan.h"
#include "game/ai/kensetsu_plan.h"
#include "game/ai/senryou_plan.h"
#include "game/ai/shutsujin_plan.h"

namespace {
constexpr int32_t kPolicyPlan = 62;

// The army plans.
constexpr int32_t kSortiePlan = 9;
constexpr int32_t kConstructionPlan = 10;
constexpr int32_t kOccupationPlan = 60;

// The trade plan.
constexpr int32_t kTradePlan = 61;
}  // namespace

CAIPlan* CreateAIPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kPolicyPlan:
            return new CAIHoushinPlan(parent, actor);

        // The army plans.
        case kSortiePlan:
            return new CAIShutsujinPlan(parent, actor);
        case kOccupationPlan:
            return new CAISenryouPlan(parent, actor);
        case kConstructionPlan:
            return new CAIKensetsuPlan(parent, actor);

        // The trade plan.
        case kTradePlan:
            return new CAIBaibaiPlan(parent, actor);
        default:
            return nullptr;
    }
}
