#pragma once
// The move plan's stationing: how many officers and soldiers a computer
// force wants in each of its buildings, weighed by the frontier, the ruler's
// seat, threats and fighting. The thinker runs the distribution at the
// start of every force turn; other plans read the wants from the
// buildings' AI words. When the plan runs from the think order it moves
// officers, up to ten at a time, from the buildings holding more than
// wanted to those holding fewer, the neediest first.

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CPersonData;

class CAIIdouPlan : public CAIPlan {
public:
    // At most this many officers go in one move.
    static constexpr int kMostMoved = 10;

    CAIIdouPlan(CProcess* parent, CGameData* actor);

    // Writes the wanted officers and soldiers of each usable building the
    // actor holds directly, when the plan may run for the actor.
    void Distribute();

    // The buildings over their want (with the garrison at ease) and under
    // it; 1 when there are both.
    int Start() override;
    bool HasMore() override;
    // One move from the fullest source to the neediest target.
    CProcess* MakeProcess() override;

    const CKeldDataList& GetSurplus() const { return surplus_; }
    const CKeldDataList& GetDeficit() const { return deficit_; }
    // The officers of the last move.
    const CPersonList& GetMoved() const { return moved_; }

private:
    CChiikiBuildingList surplus_;
    CChiikiBuildingList deficit_;
    CPersonList moved_;
};

// The building's share of the force's officers.
int AIBuildingWeight(const CForceData* force, const CChiikiBuildingData* building);
// The soldiers the force wants in the building.
int AISoldierTarget(const CForceData* force, const CChiikiBuildingData* building);
// The serving persons in the building less the officers wanted there; 0
// when nobody serves there or everybody has acted.
int AIOfficerSurplus(CChiikiBuildingData* building);
// How much the person is worth where he goes: mode 1 for a frontier (war
// and half the intelligence, less on a frontier already), mode 0 inside
// (twice the politics less the war); scaled down by a low noble rank.
int AIOfficerValue(const CPersonData* person, int mode);
