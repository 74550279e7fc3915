#pragma once
// The sortie plan: a computer force with a policy target attacks, region
// by region, a hostile or empty building near its strongest cities, sending
// up to five armies from its ready buildings at each target. When the
// target is a vacant building site, the army goes there to build instead.

#include "game/ai/army_plan.h"

class CSquareData;

class CAIShutsujinPlan : public CAIArmyPlan {
public:
    CAIShutsujinPlan(CProcess* parent, CGameData* actor);

    // The plan may run, the actor has 500 funds and a policy target, and
    // ready frontier buildings; their cities become the source cities.
    int Start() override;
    // One army from the head of the sources at the target; null when the
    // source cannot field one.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    // Keeps the target while sources are left, else moves to the next
    // source city and picks its target and sources.
    bool CanContinue() override { return NextTarget(); }
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;
    // The candidate with the most siege (parameter 4).
    CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool primary) override;

    bool NextTarget();
    // One army from the source at the target: a sortie, or a construction
    // at a vacant site; null when the source cannot field one.
    CProcess* MakeArmy(CChiikiBuildingData* source, CChiikiBuildingData* target);
    // The cities of the neighbour cities' policy targets into out, the
    // weakest (by the sum of their targets' values) first; the count.
    int RankNeighbourCities(CKeldDataList& out, const CKeldDataList& neighbours);
    // The first hostile (or, by its area share, vacant) building on the
    // short route from the city to the preferred one; else the preferred.
    CChiikiBuildingData* ChooseTarget(CChiikiBuildingData* city, CChiikiBuildingData* preferred);
    // The square of the target site nearest to both the source and the
    // site by route; null for a site without squares.
    CSquareData* ChooseSiteSquare(CGameData* source, CChiikiBuildingData* site);
    // The work type the officers build on the square with the budget,
    // whose cost it then takes; -1 when nothing is buildable.
    int ChooseWork(int& budget, const CKeldDataList& officers, const CSquareData* square);

    const CKeldDataList& GetSourceCities() const { return sourceCities_; }
    const CKeldDataList& GetSources() const { return sources_; }
    CChiikiBuildingData* GetTarget() const { return target_; }

private:
    // Officers and soldiers of an army from the source; false when it
    // cannot field one.
    bool ChooseOfficersAndSoldiers(CAIDispatchCandidate& candidate, CChiikiBuildingData* source);

    CCityList sourceCities_;
    CChiikiBuildingList sources_;
    CChiikiBuildingData* target_ = nullptr;
};
