#pragma once
// The plans that win officers for a computer realm: a search of its own
// buildings for persons not yet discovered, the recruitment of captives and
// free persons, and the headhunting of the policy target's officers. Each
// pairs one free officer of an own city (the agent) with one target per
// process, the target list in the order it is tried.

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CPersonData;

// The headhunt plan's type (a computer-only type).
inline constexpr int32_t kHeadhuntPlan = 56;

// Type 23: an agent of politics 45 or more searches an own building whose
// garrison hides an undiscovered person, unless the strategist foresees
// failure; the best politician goes first.
class CAITansakuPlan : public CAIPlan {
public:
    CAITansakuPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    CProcess* MakeProcess() override;
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetAgents() const { return agents_; }
    const CChiikiBuildingList& GetTargets() const { return targets_; }

private:
    CPersonList agents_;
    CChiikiBuildingList targets_;
};

// What the recruit and headhunt plans share: the agents are tried against
// each target in turn by the recruit command's chance, and a pair makes a
// recruit process.
class CAIRecruitPlanBase : public CAIPlan {
public:
    bool HasMore() override;
    CProcess* MakeProcess() override;
    // The agents whose chance against the target person is at least 20:
    // 100 when the strategist foresees success, 0 when he foresees failure,
    // else the recruit command's success value; ordered by that value.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetAgents() const { return agents_; }
    const CPersonList& GetTargets() const { return targets_; }

protected:
    CAIRecruitPlanBase(CProcess* parent, int32_t kind, CGameData* actor);
    // The free officers of every own city with politics in floor..115.
    int CollectAgents(int floor);

    CPersonList agents_;
    CPersonList targets_;
};

// Type 24: captives held in the realm and free persons the realm may
// approach, the ablest first; agents of politics 35 to 115. A realm in the
// lower group sits out half of its turns.
class CAITouyouPlan : public CAIRecruitPlanBase {
public:
    CAITouyouPlan(CProcess* parent, CGameData* actor);
    int Start() override;
};

// Type 56: the policy target's commanders, strategists and officers of
// loyalty 90 or less, the least loyal first; agents of politics 45 to 115.
// A policy target in the upper group is left alone three times in four.
class CAIEnranPlan : public CAIRecruitPlanBase {
public:
    CAIEnranPlan(CProcess* parent, CGameData* actor);
    int Start() override;
};
