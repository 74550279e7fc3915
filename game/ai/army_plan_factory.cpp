/*
 * Turns a plan type number into a newly allocated plan, for the plans that march or direct units
 * and for the trade plan. Parent and actor go to the constructor unchecked, and no pointer to the
 * result is kept here.
 */
#include "game/ai/baibai_plan.h"
#include "game/ai/butai_plan.h"
#include "game/ai/engun_plan.h"
#include "game/ai/geigeki_plan.h"
#include "game/ai/kensetsu_plan.h"
#include "game/ai/plan_factory.h"
#include "game/ai/senryou_plan.h"
#include "game/ai/shutsujin_plan.h"
#include "game/ai/unit_transport_plan.h"

namespace {
// Each number has to equal the type that the plan's own constructor passes to CAIPlan, such as 57
// in butai_plan.cpp and 61 in baibai_plan.cpp.
constexpr int32_t kSortiePlan = 9;
constexpr int32_t kConstructionPlan = 10;
constexpr int32_t kTransportPlan = 51;
constexpr int32_t kUnitPlan = 57;
constexpr int32_t kInterceptionPlan = 58;
constexpr int32_t kReinforcementPlan = 59;
constexpr int32_t kOccupationPlan = 60;
constexpr int32_t kTradePlan = 61;
}  // namespace

CAIPlan* CreateArmyPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kSortiePlan:
            return new CAIShutsujinPlan(parent, actor);
        case kConstructionPlan:
            return new CAIKensetsuPlan(parent, actor);
        case kTransportPlan:
            return new CAIUnitTransportPlan(parent, actor);
        case kUnitPlan:
            return new CAIButaiPlan(parent, actor);
        case kInterceptionPlan:
            return new CAIGeigekiPlan(parent, actor);
        case kReinforcementPlan:
            return new CAIEngunPlan(parent, actor);
        case kOccupationPlan:
            return new CAISenryouPlan(parent, actor);
        case kTradePlan:
            return new CAIBaibaiPlan(parent, actor);
        // Null means only that this table has no such row; type 22, for example, is made by
        // CreateCivilPlan.
        default:
            return nullptr;
    }
}
