#pragma once
// The base of every plan of the computer player. A plan fills its
// candidate lists in Start and then walks them in its run loop, issuing one
// execution process per candidate; it yields to each process it links and
// resumes its loop when that process has run to its end. When it may run
// and how many attempts it gets come from its type's row.

#include <cstdint>

#include "game/ai/command_issuer.h"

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

    int32_t GetRunState() const { return runState_; }

private:
    int32_t runState_ = kStateStart;
};

// The attempts a plan of the code gets: the type's budget base b scaled by
// m = 1, + 1 unless the difficulty is 0, + 1 unless the realm is in the
// lower group: minmax((m x b + 1) / 3, 1, b).
int AIPlanBudget(int code, int difficulty, bool lowerGroup);
