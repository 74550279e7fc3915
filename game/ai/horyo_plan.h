#pragma once
// Type 55: the computer realm's ruler judges the captives held in the
// realm's buildings. Captives he could still win over are kept, unless
// their former realm is bitterly hostile; friends' captives are let go;
// the mediocre and disliked captives of enemies face execution, which is
// rare for a computer realm's men and ten times likelier for a player's.

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"

class CPersonData;

// The captive plan's type (a computer-only type).
inline constexpr int32_t kCaptivePlan = 55;

// The captive's former realm's relation as the actor sees it; 100 when
// that realm is gone.
int AICaptiveRelation(const CForceData* actor, const CPersonData* captive);
// One of the four abilities is 90 or more.
bool AIHasOutstandingAbility(const CPersonData* person);

class CAIHoryoPlan : public CAIPlan {
public:
    CAIHoryoPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    // The first execute candidate whose draw succeeds is executed; with
    // none left, the first release candidate whose draw succeeds goes.
    // Every candidate drawn leaves its list, chosen or not.
    CProcess* MakeProcess() override;

    const CPersonList& GetExecuteList() const { return execute_; }
    const CPersonList& GetReleaseList() const { return release_; }

private:
    CPersonList execute_;
    CPersonList release_;
};
