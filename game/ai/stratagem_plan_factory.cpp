// The plan factory's rows of the stratagem plans.

#include "game/ai/plan_factory.h"
#include "game/ai/stratagem_plans.h"
#include "game/flow/execution/stratagems.h"

// Turns a stratagem's command code into a newly allocated plan for the actor, with one plan class
// per code. The raw pointer is handed to the caller, and nothing here keeps a copy. Any other code
// gives null, so the result needs a check before use.
CAIPlan* CreateStratagemPlan(int32_t type, CProcess* parent, CGameData* actor) {
    switch (type) {
        case kFalseReportCode:
            return new CAIGihouPlan(parent, actor);
        case kDisturbCode:
            return new CAIKakuranPlan(parent, actor);
        case kEncourageCode:
            return new CAIGekireiPlan(parent, actor);
        case kReliefCode:
            return new CAIKyuuenPlan(parent, actor);
        case kDiscordCode:
            return new CAIRikanPlan(parent, actor);
        case kFireCode:
            return new CAIYakiuchiPlan(parent, actor);
        case kSeizeCode:
            return new CAIDasshuPlan(parent, actor);
        case kRumourCode:
            return new CAIRyuugenPlan(parent, actor);
        default:
            return nullptr;
    }
}
