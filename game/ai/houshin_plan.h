#pragma once
// The policy plan: what a computer force is about this turn. It keeps a
// standing policy unless the re-decision test says to look again, then
// picks one of the seven policy codes, with a target force, building or
// area for codes 2, 3 and 4, and writes them into the force's own AI word.
// It issues no process; the thinker runs it to its end without a parent.

#include "game/ai/ai_plan.h"
#include "game/world/records/typed_list.h"

class CAreaData;
class CChiikiBuildingData;

class CAIHoushinPlan : public CAIPlan {
public:
    CAIHoushinPlan(CProcess* parent, CGameData* actor);

    // The plan may run and the actor's policy is to be decided again.
    int Start() override;
    // Decides each force of the list, then finishes.
    void Step() override;

    // Whether the force's policy is to be decided again (the reference is
    // the actor); may draw the 8 % roll.
    bool NeedsNewPolicy(CForceData* force);
    void Decide(CForceData* force);
    // The actor's stance toward t, 0 (hostile) .. 4; draws on the global
    // stream when t is a hostile target.
    int StanceToward(const CForceData* t);

    // Each returns true when it changed the word.
    bool SetPolicyCode(CForceData* force, int code);
    bool SetPolicyForce(CForceData* force, const CForceData* target);
    bool SetPolicyBuilding(CForceData* force, const CChiikiBuildingData* building);
    bool SetPolicyArea(CForceData* force, const CAreaData* area);
    // The area with the highest scratch value (the first of equals).
    bool SetPolicyBestArea(CForceData* force, CKeldDataList& areas);

private:
    void DecideFreely(CForceData* force);
    void DecideHidden(CForceData* force);
    void Fallback(CForceData* force);

    CForceList forces_;
};

// The sort key of hostile neighbours (ListQueryRef: the deciding force):
// weaker rank, more contested buildings, worse relation and a player's
// force come first.
int AIPolicyTargetKey(ListContext* context);
// The record's scratch value.
int AIScratchKey(ListContext* context);
