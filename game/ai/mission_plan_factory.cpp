// The plan factory's rows of the officer-mission plans: search, recruit,
// headhunt, captives and the envoys.

#include "game/ai/diplomacy_plans.h"
#include "game/ai/horyo_plan.h"
#include "game/ai/plan_factory.h"
#include "game/ai/recruit_plans.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/missions.h"

// Turns a plan type code into a new plan of the matching class, passing on the parent and the
// actor. A code outside these eight gives null, and CreateAIPlan depends on that: it asks the part
// factories in turn and keeps the first plan it gets, so a code handled here must not be handled
// by another part.
CAIPlan* CreateMissionPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kSearchCode:
            return new CAITansakuPlan(parent, actor);
        case kRecruitCode:
            return new CAITouyouPlan(parent, actor);
        case kHeadhuntPlan:
            return new CAIEnranPlan(parent, actor);
        case kCaptivePlan:
            return new CAIHoryoPlan(parent, actor);
        case kGiftCode:
            return new CAIZouteiPlan(parent, actor);
        case kRequestCode:
            return new CAIYouseiPlan(parent, actor);
        case kReturnCode:
            return new CAIHenkanPlan(parent, actor);
        case kSurrenderCode:
            return new CAIKankokuPlan(parent, actor);
        default:
            return nullptr;
    }
}
