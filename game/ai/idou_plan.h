#pragma once
// The move plan's stationing: how many officers and soldiers a computer
// force wants in each of its buildings, weighed by the frontier, the ruler's
// seat, threats and fighting. The thinker runs the distribution at the
// start of every force turn; other plans read the wants from the
// buildings' AI words.
//
// The moves themselves (officers from buildings over their want to those
// under it) need the move command's process, which is not part of the
// program yet; until it is, the plan factory makes no move plan.

#include "game/ai/ai_plan.h"

class CChiikiBuildingData;

class CAIIdouPlan : public CAIPlan {
public:
    CAIIdouPlan(CProcess* parent, CGameData* actor);

    // Writes the wanted officers and soldiers of each usable building the
    // actor holds directly, when the plan may run for the actor.
    void Distribute();
};

// The building's share of the force's officers.
int AIBuildingWeight(const CForceData* force, const CChiikiBuildingData* building);
// The soldiers the force wants in the building.
int AISoldierTarget(const CForceData* force, const CChiikiBuildingData* building);
