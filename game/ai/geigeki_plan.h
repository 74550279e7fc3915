#pragma once
// The interception plan: armies from a computer force's frontier buildings
// meet the hostile units that march on its buildings, the most dangerous
// first.

#include "game/ai/army_plan.h"
#include "game/world/lists/unit_list.h"

class CAIGeigekiPlan : public CAIArmyPlan {
public:
    CAIGeigekiPlan(CProcess* parent, CGameData* actor);

    // Without a hostile policy target the plan looks one time in two; then
    // the hostile units near the force's buildings (and every unit of the
    // policy target) and the frontier buildings able to send.
    int Start() override;
    // One army from the oldest picked source at the latest target unit.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    bool CanContinue() override { return NextTarget(); }
    // The ready buildings until their power passes the unit's, when one of
    // them is near the unit and they are not hopelessly outmatched.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;
    // The candidate with the most attack (parameter 3).
    CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool primary) override;

    bool NextTarget();

    const CKeldDataList& GetSources() const { return sources_; }
    const CKeldDataList& GetTargets() const { return targets_; }
    const CAIDispatchCandidate& GetCandidate() const { return candidate_; }

private:
    CChiikiBuildingList sources_;
    CUnitList targets_;
    CAIDispatchCandidate candidate_;
};

// A unit's danger: its soldiers, more the closer it is to its order
// target; 0 without one.
int AIKeyDanger(ListContext* context);
