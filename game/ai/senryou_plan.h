#pragma once
// The occupation plan: while a computer force has no hostile policy target
// it takes the buildings on its frontier that nobody owns, sending one army
// of exactly 10,000 soldiers at a time from its ready border buildings.

#include "game/ai/army_plan.h"

class CAISenryouPlan : public CAIArmyPlan {
public:
    CAISenryouPlan(CProcess* parent, CGameData* actor);

    // The ruler's ambition decides whether to look at all; then the
    // unowned frontier buildings, largest first, and the ready own
    // buildings on the border, strongest first.
    int Start() override;
    // One army from the oldest source picked at the current target.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    // The next target that the ready sources can take.
    bool CanContinue() override { return NextTarget(); }
    // The ready buildings, in order, until their power passes half the
    // target's; 0 when all of them together fall short.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;
    // Land: formation 6; water: the candidate with the most mobility.
    CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool primary) override;

    bool NextTarget();

    const CKeldDataList& GetSources() const { return sources_; }
    const CKeldDataList& GetTargets() const { return targets_; }
    const CAIDispatchCandidate& GetCandidate() const { return candidate_; }

private:
    CChiikiBuildingList sources_;
    CChiikiBuildingList targets_;
    CAIDispatchCandidate candidate_;
};
