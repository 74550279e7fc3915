/*
 * Plans soldier transports inside one realm from a balance kept for each building. Start computes
 * the balances and splits the buildings into sources and destinations, NextPair narrows and sorts
 * both lists, and MakeProcess sends one load from the head of one to the head of the other and
 * books it in the balances. The lists and the balance array live on between these calls, so Start
 * has to come first. NextPair also copies balances into the buildings' link words, which the sort
 * keys and the source test read.
 */
#include "game/ai/unit_transport_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/houshin_plan.h"
#include "game/flow/execution/transport_retreat.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"

namespace {

constexpr int kTransportPlanType = 51;
// Start asks for 10001 to list a source, while later attempts accept 10000. A source at 18000 that
// sends 8000 is left at exactly 10000 and still passes the balance test.
constexpr int kSourceBalance = 10001;
constexpr int kSendableBalance = 10000;
constexpr int kSourceSoldiers = 3000;
constexpr int kSourceMorale = 70;
constexpr int kKeptSoldiers = 3000;
constexpr int kMaxLoad = 10000;
constexpr int kOfficerPlace = 4;
constexpr int kShortfallKeyOffset = 500000;
constexpr int kFirstWorkOrder = 40;
constexpr int kLastWorkOrder = 43;

// The offset lifts negative balances above zero without changing their order. A balance of -2000
// gives 498000 and one of -9000 gives 491000, so a descending sort puts the smaller shortfall
// first.
int ShortfallKey(ListContext* context) {
    return context->item->GetLinkWord() + kShortfallKeyOffset;
}

// Reads the balance from the link word, so the caller must have written it there just before.
bool IsTransportSource(const CChiikiBuildingData* building) {
    CPersonList officers;
    return building->GetSoldiers() >= kSourceSoldiers && building->GetMorale() >= kSourceMorale &&
           building->CopyGarrisonPersons(officers) > 0 &&
           building->GetLinkWord() >= kSendableBalance;
}

}  // namespace

CAIUnitTransportPlan::CAIUnitTransportPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kTransportPlanType, actor) {}

bool CAIUnitTransportPlan::HasMore() {
    return GetBudget() > 0 && !sources_.IsEmpty() && !destinations_.IsEmpty();
}

// The building's number is the index into balance_, and the range check keeps any other number
// away from the array. AddToBalance turns a null into no change, BalanceOfRecord into 0.
int32_t* CAIUnitTransportPlan::BalanceOf(const CGameData* record) {
    const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
    if (building == nullptr) {
        return nullptr;
    }
    const int number = building->GetNumber();
    return number >= 0 && number < kChiikiBuildingNumberCount
               ? &balance_[static_cast<size_t>(number)]
               : nullptr;
}

void CAIUnitTransportPlan::AddToBalance(const CGameData* record, int amount) {
    if (int32_t* balance = BalanceOf(record)) {
        *balance += amount;
    }
}

int CAIUnitTransportPlan::BalanceOfRecord(const CGameData* record) {
    const int32_t* balance = BalanceOf(record);
    return balance != nullptr ? *balance : 0;
}

int CAIUnitTransportPlan::GetBalance(int number) const {
    return number >= 0 && number < kChiikiBuildingNumberCount
               ? balance_[static_cast<size_t>(number)]
               : 0;
}

// Two passes whose order matters: units first add what they bring, then the building pass adds
// each garrison or wipes the entry. Without an actor force all balances stay 0.
void CAIUnitTransportPlan::ComputeBalances() {
    balance_.fill(0);
    const CForceData* actor = GetActorForce();
    if (actor == nullptr) {
        return;
    }
    // What is on its way or stands about counts toward the building it
    // serves; a unit bound for or standing on no building counts nowhere.
    // The units are the realm's, as the buildings below are, so that a
    // corps sees the transports already under way too.
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || unit->GetTopForce() != actor->GetTopForce() ||
            (unit->GetFlags() & CUnitData::kFlagMission) != 0) {
            continue;
        }
        const int order = unit->GetOrderType();
        if (order >= kFirstWorkOrder && order <= kLastWorkOrder) {
            continue;
        }
        const int soldiers = unit->GetSoldiers() + unit->GetReserveSoldiers();
        // A transport counts in full at its target, other units count half where they stand. With
        // 4000 soldiers and 1000 in reserve, the first adds 5000 and the second 2500.
        if (order == CUnitData::kCommandTransport) {
            AddToBalance(AIOrderTargetOf(unit), soldiers);
        } else {
            AddToBalance(unit->GetCurrentBuilding(), soldiers / 2);
        }
    }
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        int32_t& balance = balance_[static_cast<size_t>(i)];
        if (AIIsUsableBuilding(building) && building->IsOfForceRuler(actor)) {
            // Only the reserves are halved. With 12000 soldiers, 2000 in reserve and 8000 wanted,
            // the building adds 12000 + 1000 - 8000 = 5000 to what the units brought.
            balance += building->GetSoldiers() + building->GetGarrisonReserveSoldiers() / 2 -
                       AIWordOf(building).GetAmount();
        } else {
            // Units may have added soldiers to a building that is unusable or not the realm's;
            // setting it to 0 keeps it out of both lists.
            balance = 0;
        }
    }
}

int CAIUnitTransportPlan::Start() {
    if (IsAvailable() == 0 || GetActorForce() == nullptr) {
        return 0;
    }
    ComputeBalances();
    sources_.RemoveAll();
    destinations_.RemoveAll();
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        const int balance = balance_[static_cast<size_t>(i)];
        if (building == nullptr) {
            continue;
        }
        // Balances from 0 to 10000 put a building in neither list.
        if (balance >= kSourceBalance) {
            sources_.AddTail(building);
        } else if (balance < 0) {
            destinations_.AddTail(building);
        }
    }
    return !sources_.IsEmpty() && !destinations_.IsEmpty() ? 1 : 0;
}

// Refreshes both lists from the current balances. The members are replaced only at the end, once
// both new lists have entries, so a call that returns false leaves them as they were.
bool CAIUnitTransportPlan::NextPair() {
    const CForceData* actor = GetActorForce();
    if (actor == nullptr) {
        return false;
    }
    CChiikiBuildingList lacking;
    for (CGameData* record : destinations_) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        building->SetLinkWord(BalanceOfRecord(building));
        // A destination drops out once its balance is above 0: one at -4000 that is sent 5000
        // stands at 1000 and is not served again.
        if (building->GetLinkWord() <= 0 && AIIsUsableBuilding(building) &&
            actor->IsRulerOf(building) && AIIsFrontierBuilding(actor, building)) {
            lacking.AddTail(record);
        }
    }
    lacking.SortByKey(ShortfallKey, kSortDescending);
    if (lacking.IsEmpty()) {
        return false;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, &sources_);
    CChiikiBuildingList able;
    for (CGameData* record : own) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        building->SetLinkWord(BalanceOfRecord(building));
        if (IsTransportSource(building)) {
            able.AddTail(record);
        }
    }
    able.SortByKey(AIScratchKey, kSortDescending);
    if (able.IsEmpty()) {
        return false;
    }
    destinations_.Copy(lacking);
    sources_.Copy(able);
    return true;
}

CProcess* CAIUnitTransportPlan::MakeProcess() {
    auto* source = DowncastIfValid<CChiikiBuildingData>(sources_.GetHead());
    auto* destination = DowncastIfValid<CChiikiBuildingData>(destinations_.GetHead());
    if (source == nullptr || destination == nullptr) {
        return nullptr;
    }
    CPersonList persons;
    int count = 0;
    if (AICollectFreeOfficersOfBuilding(persons, count, source) == 0) {
        return nullptr;
    }
    // Ascending by ability sum, so the head taken below is the weakest free officer.
    persons.SortByKey(CPersonList::KeyAbilitySum, kSortAscending);
    CUnitDispatchOrder order;
    // At least 3000 soldiers stay behind and at most 10000 leave: 11000 gives a load of 8000,
    // 20000 gives 10000. A garrison of 5000 could send only 2000, which is under the smallest load
    // of 3000, so no process is made.
    order.soldiers = std::min(limsub(source->GetSoldiers(), kKeptSoldiers), kMaxLoad);
    if (order.soldiers < kKeptSoldiers) {
        return nullptr;
    }
    auto* officer = static_cast<CPersonData*>(persons.GetHead());
    order.officers.AddTail(officer);
    order.SetOfficerPosition(officer, kOfficerPlace);
    // Booked as soon as the order is issued, after the last check that can fail, so the next
    // NextPair already sees the soldiers as moved.
    AddToBalance(source, -order.soldiers);
    AddToBalance(destination, order.soldiers);
    order.target = destination;
    return new CYusouProcess(this, GetActorLeader(), order);
}
