#pragma once
// The reinforcement plan: armies go to the building named in the computer
// force's alliance, the better the relation with the ally the likelier.

#include "game/ai/army_plan.h"

class CAIEngunPlan : public CAIArmyPlan {
public:
    CAIEngunPlan(CProcess* parent, CGameData* actor);

    // An ally, a passed relation roll, the alliance building held by a
    // hostile force (or nobody) on the force's frontier, and ready sources.
    int Start() override;
    // One army of exactly 10,000 soldiers and 1 to 5 ordinary officers from
    // the oldest picked source.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    bool CanContinue() override { return NextPick(); }
    // The ready buildings until their power passes the target's; 0 when all
    // of them together fall short.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;
    // The candidate with the most siege (parameter 4).
    CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool primary) override;

    bool NextPick();

    const CKeldDataList& GetSources() const { return sources_; }
    CChiikiBuildingData* GetTarget() const { return target_; }
    const CAIDispatchCandidate& GetCandidate() const { return candidate_; }

private:
    CChiikiBuildingList sources_;
    CChiikiBuildingData* target_ = nullptr;
    CAIDispatchCandidate candidate_;
};
