#pragma once
// The envoys of a computer realm: a gift to a stronger neighbour, a request
// to a third realm to take one of the enemy's strong frontier buildings, a
// request to hand back one of the realm's people held captive, and an urge
// to a weaker neighbour to submit. Each makes at most one attempt a run and
// sends one free officer of an own city, chosen on the strategist's advice
// of a trial of the same mission.

#include "game/ai/ai_plan.h"
#include "game/flow/process/goods_bundle.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CForceData;
class CPersonData;

// The gift's limits: what the realm keeps back, the least and the most it
// gives of each of gold and food.
const CGoodsBundle& AIGiftReserve();
const CGoodsBundle& AISmallestGift();
const CGoodsBundle& AILargestGift();

// Whether the captor would hand the captive back to the envoy's realm:
// freely, or on terms the envoy's realm takes.
bool AIReturnWouldBeAccepted(const CPersonData* envoy, const CForceData* captor,
                             const CPersonData* captive);
// The realm that holds the captive: the top force of his building.
CForceData* AICaptorOf(const CPersonData* captive);

// Type 33: gold and food, half of the realm's store beyond the reserve, go
// to a higher-ranked neighbour on fair terms (or to the coalition the realm
// follows).
class CAIZouteiPlan : public CAIPlan {
public:
    CAIZouteiPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    CProcess* MakeProcess() override;
    // The envoys whose gift (the smallest) scores 33 or more, best by their
    // gift value.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    // The gift for the next target: the pool held between the smallest and
    // the largest gift, drawn in steps of 100 gold and 1,000 food (draws
    // twice on the global stream).
    CGoodsBundle DrawGift() const;

    const CGoodsBundle& GetPool() const { return pool_; }
    const CPersonList& GetEnvoys() const { return envoys_; }
    const CForceList& GetTargets() const { return targets_; }

private:
    CPersonList envoys_;
    CForceList targets_;
    CGoodsBundle pool_;
};

// Type 34: a realm that borders the policy target and dislikes it is asked
// to take one of the target's strong frontier buildings that borders it.
class CAIYouseiPlan : public CAIPlan {
public:
    CAIYouseiPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    CProcess* MakeProcess() override;
    // source: buildings, reference: the partner, parameter: the person
    // number of the envoy asked. The buildings bordering the partner that
    // score 20 or more, the likeliest first.
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetEnvoys() const { return envoys_; }
    const CForceList& GetPartners() const { return partners_; }
    const CChiikiBuildingList& GetBuildings() const { return buildings_; }

private:
    CPersonList envoys_;
    CForceList partners_;
    CChiikiBuildingList buildings_;
};

// Type 35: the realm's ablest captive held by another realm is asked back.
class CAIHenkanPlan : public CAIPlan {
public:
    CAIHenkanPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    CProcess* MakeProcess() override;
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetEnvoys() const { return envoys_; }
    const CPersonList& GetCaptives() const { return captives_; }

private:
    CPersonList envoys_;
    CPersonList captives_;
};

// Type 36: a lower-ranked neighbour on bad terms is urged to submit; never
// by a realm of the lower group.
class CAIKankokuPlan : public CAIPlan {
public:
    CAIKankokuPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override;
    CProcess* MakeProcess() override;
    int RankCandidates(CKeldDataList& out, const CKeldDataList& source, CGameData* reference,
                       int parameter) override;

    const CPersonList& GetEnvoys() const { return envoys_; }
    const CForceList& GetTargets() const { return targets_; }

private:
    CPersonList envoys_;
    CForceList targets_;
};
