#pragma once
// The personnel plans of a computer realm: a new strategist, the noble
// ranks reshuffled, rewards, a treasure granted and a treasure taken. Each
// runs for a top force only, makes at most one command a run and lets the
// realm's leader give it.

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CItemData;
class CPersonData;

// A person's main ability class: 3 politics, 2 intelligence, 1 war, 0
// leadership; each must beat the abilities of the lower classes (ties go
// to the lower class).
int AIMainAbility(const CPersonData* person);

// An officer (status 3) of loyalty 80 or more and intelligence between the
// floor and 115 becomes strategist when he ranks above the present one by
// intelligence and years in office; a realm with fewer than five officers
// appoints none.
class CAIGunshiPlan : public CAIPlan {
public:
    CAIGunshiPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    CProcess* MakeProcess() override;

    const CPersonList& GetCandidates() const { return candidates_; }

private:
    CPersonList candidates_;
};

// The best military and civil officers in garrisons take the best ranks
// the realm has free or frees by the reshuffle; those beyond the ranks lose
// theirs. Each person's new rank travels in his scratch value.
class CAIShakuiPlan : public CAIPlan {
public:
    CAIShakuiPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    CProcess* MakeProcess() override;

    const CPersonList& GetCandidates() const { return candidates_; }
    const CShakuiList& GetRanks() const { return ranks_; }

private:
    CPersonList candidates_;
    CShakuiList ranks_;
};

// Funds above 2,000 reward up to one person per 100 beyond, at most 20.
class CAIHoubiPlan : public CAIPlan {
public:
    CAIHoubiPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override { return GetBudget() > 0; }
    CProcess* MakeProcess() override;

    int GetRewardCount() const { return rewardCount_; }

private:
    int32_t rewardCount_ = 0;
};

// The least loyal of the loyal officers (70 and more) receives one of the
// items the ruler can spare, while the ruler holds more than two.
class CAIJuyoPlan : public CAIPlan {
public:
    CAIJuyoPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    CProcess* MakeProcess() override;

    CPersonData* GetRecipient() const { return recipient_; }
    CItemData* GetItem() const { return item_; }

private:
    CPersonData* recipient_ = nullptr;
    CItemData* item_ = nullptr;
};

// Captives of a hostile or vanished realm and disloyal officers holding two
// items or more give one of them up; never the most valuable of several,
// never one tied to its holder.
class CAIBosshuuPlan : public CAIPlan {
public:
    CAIBosshuuPlan(CProcess* parent, CGameData* actor);
    int Start() override;
    bool HasMore() override { return GetBudget() > 0 && !candidates_.IsEmpty(); }
    CProcess* MakeProcess() override;

    const CPersonList& GetCandidates() const { return candidates_; }

private:
    CPersonList candidates_;
};
