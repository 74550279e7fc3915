#include "game/ai/plan_factory.h"

#include "game/ai/domestic_plans.h"
#include "game/ai/houshin_plan.h"
#include "game/ai/idou_plan.h"
#include "game/ai/inin_plan.h"
#include "game/ai/kanjin_plan.h"
#include "game/ai/personnel_plans.h"

namespace {
constexpr int32_t kPolicyPlan = 62;

// The domestic, personnel, delegation, move and idle plans.
CAIPlan* CreateCivilPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case 0:
            return new CAIJunsatsuPlan(parent, actor);
        case 1:
            return new CAIShougyouPlan(parent, actor);
        case 2:
            return new CAIKaikonPlan(parent, actor);
        case 3:
            return new CAIKaishuuPlan(parent, actor);
        case 4:
            return new CAIChouheiPlan(parent, actor);
        case 5:
            return new CAIKunrenPlan(parent, actor);
        case 12:
            return new CAIIninPlan(parent, actor);
        case 13:
            return new CAIGunshiPlan(parent, actor);
        case 14:
            return new CAIShakuiPlan(parent, actor);
        case 15:
            return new CAIHoubiPlan(parent, actor);
        case 16:
            return new CAIJuyoPlan(parent, actor);
        case 17:
            return new CAIBosshuuPlan(parent, actor);
        case 22:
            return new CAIIdouPlan(parent, actor);
        case 63:
            return new CAIKanjinPlan(parent, actor);
        default:
            return nullptr;
    }
}

}  // namespace

CAIPlan* CreateAIPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kPolicyPlan:
            return new CAIHoushinPlan(parent, actor);
        default:
            return CreateCivilPlan(type, parent, actor);
    }
}
