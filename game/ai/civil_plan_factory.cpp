// The plan factory's rows of the domestic, personnel, delegation, move and
// idle plans.

#include "game/ai/plan_factory.h"

#include "game/ai/domestic_plans.h"
#include "game/ai/idou_plan.h"
#include "game/ai/inin_plan.h"
#include "game/ai/kanjin_plan.h"
#include "game/ai/personnel_plans.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/personnel_commands.h"

namespace {
// These two types are numbered here, while the other cases use constants declared elsewhere. A
// number must match the type its plan carries.
constexpr int32_t kMovePlan = 22;
constexpr int32_t kIdlePlan = 63;
}  // namespace

// Picks the plan class by type and passes parent and actor on untouched, so checking the actor is
// left to the plan. Two equal case values in this switch would not compile, but nothing here
// notices a type that CreateArmyPlan also handles.
CAIPlan* CreateCivilPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kPatrolCode:
            return new CAIJunsatsuPlan(parent, actor);
        case kCommerceCode:
            return new CAIShougyouPlan(parent, actor);
        case kCultivationCode:
            return new CAIKaikonPlan(parent, actor);
        case kRepairCode:
            return new CAIKaishuuPlan(parent, actor);
        case kConscriptionCode:
            return new CAIChouheiPlan(parent, actor);
        case kTrainingCode:
            return new CAIKunrenPlan(parent, actor);
        case kDelegationCode:
            return new CAIIninPlan(parent, actor);
        case kStrategistCode:
            return new CAIGunshiPlan(parent, actor);
        case kNobleRankCode:
            return new CAIShakuiPlan(parent, actor);
        case kRewardCode:
            return new CAIHoubiPlan(parent, actor);
        case kGrantCode:
            return new CAIJuyoPlan(parent, actor);
        case kConfiscationCode:
            return new CAIBosshuuPlan(parent, actor);
        case kMovePlan:
            return new CAIIdouPlan(parent, actor);
        case kIdlePlan:
            return new CAIKanjinPlan(parent, actor);
        // An unknown type gives null instead of a default plan, as in CreateArmyPlan, so the
        // result needs a test before use.
        default:
            return nullptr;
    }
}
