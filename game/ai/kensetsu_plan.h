#pragma once
// The construction plan: a computer force with a hostile policy target
// fortifies the common frontier, sending 10,000 soldiers from a strong
// frontier building of its own to a vacant site that lies on both its own
// and the enemy's frontier, to build a camp or a fort there.

#include "game/ai/army_plan.h"
#include "game/world/lists/square_list.h"

class CAIKensetsuPlan : public CAIArmyPlan {
public:
    CAIKensetsuPlan(CProcess* parent, CGameData* actor);

    // The plan may run, the actor has 3,000 funds and a hostile policy
    // target, construction-ready frontier buildings and sites on both
    // frontiers.
    int Start() override;
    // One construction army from the head of the sources; null when the
    // source has no site square in reach, no army to send or nothing is
    // buildable.
    CProcess* MakeProcess() override;
    bool HasMore() override;

    const CKeldDataList& GetSources() const { return sources_; }
    const CKeldDataList& GetSquares() const { return squares_; }

private:
    CChiikiBuildingList sources_;
    CSquareList squares_;
};

// Officers for a construction: leadership plus war, 230 more for one who
// knows tactic 19.
int AIKeyBuilder(ListContext* context);
