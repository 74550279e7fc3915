#pragma once
// The eight plans that send a computer force's officers on stratagems:
// false report, disturb, encourage, relief, sow discord, fire attack, seize
// and rumour. Each gathers its targets (enemy or own units, enemy officers
// or buildings, or a pair of realms) and the free officers of the own
// cities within reach of them, then pairs one officer with one target at a
// time: the first target, in the plan's order, for which an officer near it
// has a good enough chance gets the best of them. An officer's chance is
// the strategist's advice when he has a firm one, else the stratagem's
// success value. What each plan varies is one row of a table; the rumour
// plan pairs an officer with two realms instead of one target.

#include <cstdint>
#include <vector>

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/geometry.h"

class CForceData;
class CPersonData;
struct AIStratagemRow;

// An officer's chance from the strategist's advice on a process built for
// it: success 100, failure 0, anything else (impossible, no strategist) the
// command's success value.
int AIChanceFromAdvice(int advice, int successValue);

class CAIStratagemPlan : public CAIPlan {
public:
    // The plan of the command code 25..32.
    CAIStratagemPlan(CProcess* parent, int32_t code, CGameData* actor);

    // May run (a lower-group realm only half the time), then the targets,
    // the own cities within reach of one and their free officers able
    // enough; nonzero when there are agents.
    int Start() override;
    // One agent and the first target it suits, both used up; null when no
    // target finds an agent.
    CProcess* MakeProcess() override;
    // Budget left and both lists non-empty.
    bool HasMore() override;
    // The agents near the target whose chance reaches the plan's threshold,
    // best success value first.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetAgents() const { return agents_; }
    const CKeldDataList& GetTargets() const { return targets_; }

protected:
    // Start's first two steps: may run, and a lower-group realm passes the
    // half-time draw.
    bool MayStart();
    // The policy target's realm, left alone three times in four when it is
    // in the upper group; null without one.
    CForceData* DrawPolicyTarget() const;
    // The own free cities (with the row's garrison floor) within the plan's
    // radius of at least one of the points (any when the radius is 255),
    // and their free officers whose key ability is in the window, in the
    // row's order; whether any.
    bool CollectAgents(const std::vector<CIntPoint>& places);
    // The agent's chance with the second target too (the rumour's other
    // realm), kept at the threshold and ranked by success value.
    int RankAgents(CKeldDataList& out, const CKeldDataList& agents, CGameData* target,
                   CGameData* second);

    const AIStratagemRow& row_;
    CPersonList agents_;
    CKeldDataList targets_;
};

class CAIGihouPlan : public CAIStratagemPlan {
public:
    CAIGihouPlan(CProcess* parent, CGameData* actor);
};

class CAIKakuranPlan : public CAIStratagemPlan {
public:
    CAIKakuranPlan(CProcess* parent, CGameData* actor);
};

class CAIGekireiPlan : public CAIStratagemPlan {
public:
    CAIGekireiPlan(CProcess* parent, CGameData* actor);
};

// A relief from a city with fewer than 6,000 soldiers takes that city's
// other officers out of the run, so a weak city sends one relief at most.
class CAIKyuuenPlan : public CAIStratagemPlan {
public:
    CAIKyuuenPlan(CProcess* parent, CGameData* actor);
};

class CAIRikanPlan : public CAIStratagemPlan {
public:
    CAIRikanPlan(CProcess* parent, CGameData* actor);
};

class CAIYakiuchiPlan : public CAIStratagemPlan {
public:
    CAIYakiuchiPlan(CProcess* parent, CGameData* actor);
};

class CAIDasshuPlan : public CAIStratagemPlan {
public:
    CAIDasshuPlan(CProcess* parent, CGameData* actor);
};

// The rumour sets the policy target's realm against the neighbour that
// likes it least among those it does not hate; the pair stays for the whole
// run, so several agents may be sent at it.
class CAIRyuugenPlan : public CAIStratagemPlan {
public:
    CAIRyuugenPlan(CProcess* parent, CGameData* actor);

    int Start() override;
    // An agent against (first, second), else, when the second realm is an
    // enemy too with two serving persons, against (second, first); only the
    // agent is used up.
    CProcess* MakeProcess() override;
    // Budget left, agents left and both realms valid.
    bool HasMore() override;
    // The parameter is the table index of the other realm.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    CForceData* GetFirstForce() const { return first_; }
    CForceData* GetSecondForce() const { return second_; }

private:
    CForceData* first_ = nullptr;
    CForceData* second_ = nullptr;
};
