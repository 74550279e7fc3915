#pragma once
// The base of every plan of the computer player. A plan fills its
// candidate lists in Start and then walks them in its run loop, issuing one
// execution process per candidate; it yields to each process it links and
// resumes its loop when that process has run to its end. When it may run
// and how many attempts it gets come from its type's row.

#include <cstdint>

#include "game/ai/command_issuer.h"

class CChiikiBuildingData;
class CForceData;
class CKeldDataList;

// A receiver of picked candidates: Add for each, then Close with the
// reference they were picked for.
class CAICandidateSink {
public:
    virtual ~CAICandidateSink() = default;
    virtual void Add(CGameData* record) = 0;
    virtual void Close(CGameData* reference) = 0;
};

class CAIPlan : public CCommandIssuer {
public:
    // The actor's attempts come from its type's row: the budget base
    // scaled by the difficulty and by whether its realm is in the lower
    // group.
    CAIPlan(CProcess* parent, int32_t kind, CGameData* actor);

    void Step() override { AIPlanRunLoop(); }
    int IsAvailable() override { return AIPlanMayRun(); }

    // The run loop keeps going while this holds.
    virtual bool CanContinue() { return true; }
    // Fills out with the candidates of source that suit the reference, best
    // first; nonzero when it filled any. The base ranks none.
    virtual int RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                               CGameData* reference, int parameter);

    // Issues attempts until one links a process (then yields to it), the
    // budget is spent or CanContinue fails.
    void AIPlanRunLoop();
    // The actor is valid and no player's, the type is due today, and the
    // type's flags admit a hidden realm or a corps.
    int AIPlanMayRun();

    // The first count ranked candidates for the reference go to the sink,
    // then it is closed; 0 when the source is empty, the reference is not
    // valid, count is 0 or less, or nothing was ranked.
    int AIPickBestCandidates(CAICandidateSink& sink, const CKeldDataList& source,
                             CGameData* reference, int parameter, int count);
    // AIPickBestCandidates for each reference in order, up to the first
    // that succeeds; 0 when none does.
    int AIPickBestForEach(CAICandidateSink& sink, const CKeldDataList& source,
                          const CKeldDataList& references, int parameter, int count);

    // The type's search radius (255: none).
    int GetSearchRadius() const;
    // The actor as a force record (null when it is none).
    CForceData* GetActorForce() const;
    // The relation of a valid force toward the actor, else 50.
    int RelationWith(const CForceData* force) const;
    // The relation band of a valid force toward the actor, else 2.
    int RelationBandWith(const CForceData* force) const;

    // --- The actor's frontier, groups and policy --------------------------
    bool IsActorFrontier(const CChiikiBuildingData* building) const;
    bool IsActorUpperGroup() const;
    bool IsActorLowerGroup() const;
    // The actor's policy names a valid force (2), building (3) or area (4).
    bool HasPolicyTarget() const;
    // The realm of the policy's target force or building, when the actor
    // treats it as hostile; else null.
    CForceData* PolicyTargetTopForce() const;
    // Empties out (a typed list), then by the actor's policy: 2 the records
    // of out's table held by the target's ruler, 3 the target building, 4
    // the records of out's table in the target area; with a filter only
    // records that it holds. The count.
    int CollectPolicyTargets(CKeldDataList& out, const CKeldDataList* filter) const;
    // The cities the actor holds directly whose garrison is free (display
    // state 1), only those of the filter when one is given, in table order;
    // the count.
    int CollectOwnCities(CKeldDataList& out, const CKeldDataList* filter) const;
    // The same of every regional building the actor holds directly, cities
    // included.
    int CollectOwnBuildings(CKeldDataList& out, const CKeldDataList* filter) const;

    int32_t GetRunState() const { return runState_; }

private:
    int32_t runState_ = kStateStart;
};

// The attempts a plan of the code gets: the type's budget base b scaled by
// m = 1, + 1 unless the difficulty is 0, + 1 unless the realm is in the
// lower group: minmax((m x b + 1) / 3, 1, b).
int AIPlanBudget(int code, int difficulty, bool lowerGroup);
