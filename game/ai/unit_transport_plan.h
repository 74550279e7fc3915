#pragma once
// The transport plan: soldiers move from a computer force's buildings with
// a surplus to its frontier buildings with a shortfall. The balance of each
// building (what it holds and what is on the way to it, less what the
// stationing wants there) is computed once and follows every transport the
// plan issues, so repeated attempts spread the surplus.

#include <array>
#include <cstdint>

#include "game/ai/army_plan.h"
#include "game/world/records/world_tables.h"

class CAIUnitTransportPlan : public CAIArmyPlan {
public:
    CAIUnitTransportPlan(CProcess* parent, CGameData* actor);

    // The balances; buildings above 10,000 are sources, those below 0
    // destinations.
    int Start() override;
    // 3,000 to 10,000 soldiers from the first source to the first
    // destination under its weakest free officer.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    bool CanContinue() override { return NextPair(); }

    void ComputeBalances();
    // The destinations that still fall short, the smallest shortfall first,
    // and the sources able to send, the largest surplus first.
    bool NextPair();

    int GetBalance(int number) const;
    const CKeldDataList& GetSources() const { return sources_; }
    const CKeldDataList& GetDestinations() const { return destinations_; }

private:
    // The balance entry of a regional building or city; null for anything
    // else, which then counts toward no balance.
    int32_t* BalanceOf(const CGameData* record);
    void AddToBalance(const CGameData* record, int amount);
    // 0 for a record that is no building.
    int BalanceOfRecord(const CGameData* record);

    CChiikiBuildingList sources_;
    CChiikiBuildingList destinations_;
    std::array<int32_t, kChiikiBuildingNumberCount> balance_{};
};
