// The personnel base and the delegation of cities to a corps: creating,
// changing and dissolving a corps, and choosing its commander.

#include <algorithm>
#include <vector>

#include "game/flow/flow_shared.h"
#include "game/flow/personnel_commands.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"

namespace {

// Checks an order about a corps and carries it out. CIninProcess::IsAvailable tests the order by
// its mode, and OnFinish passes it to CreateCorps, ChangeCorps or DissolveCorps. The check and the
// two building steps share ChooseCorpsCommander, so the commander is derived from the order's
// cities and never stored in the order. Funds and food only move between the realm's top force and
// the corps, within what the two hold together.
constexpr uint32_t kCorpsChangedMessage = 5480;
constexpr uint32_t kCorpsCreatedMessage = 5481;

// The number of the order's cities that the force itself holds.
int CountOwnCitiesOf(const CForceData& force, const CKeldDataList& cities) {
    return static_cast<int>(
        std::count_if(force.Cities().begin(), force.Cities().end(),
                      [&cities](const CCityData* city) { return cities.Contains(city) != 0; }));
}

// The standing places of the cities (of each city's ruler, not his own base)
// pass to the force, with the field units based at them.
void HandOverCities(const CKeldDataList& cities, CForceData* to) {
    CChiikiBuildingList buildings;
    buildings.SelectSubordinateBuildingsOfCities(cities);
    CKeldDataList units;
    for (CGameData* record : buildings) {
        auto* building = DowncastIfValid<CChiikiBuildingData>(record);
        if (building == nullptr) {
            continue;
        }
        // The units are gathered before their building changes hands, so the list reflects who was
        // based there until now. They change sides themselves only after all buildings have.
        building->CollectHomeUnits(units, true);
        building->ChangeGarrisonForce(to, true);
    }
    for (CGameData* record : units) {
        if (auto* unit = DowncastIfValid<CUnitData>(record)) {
            unit->ChangeForce(to, true, nullptr);
        }
    }
}

// Replaces the whole list of player forces; callers pass the complete list and not just the
// change.
void SetTurnList(const std::vector<CForceData*>& forces) {
    CForceList list;
    for (CForceData* force : forces) {
        list.AddTail(force);
    }
    GetGameState().SetPlayerForces(list);
}

// A free force record with its table index set.
CForceData* TakeFreeForceRecord() {
    CForceData* record = FindFreeForceSlot();
    if (record == nullptr) {
        return nullptr;
    }
    // The search yields only a pointer, so the index is found by comparing it with the table. It
    // is set after Clear, so that clearing cannot wipe it.
    for (int i = 0; i < kForceCount; ++i) {
        if (GetForceData(i) == record) {
            record->Clear();
            record->SetIndex(i);
            return record;
        }
    }
    return nullptr;
}

}  // namespace

// Gathers the serving persons based at any building under the cities and takes the one highest in
// precedence. With nobody there the result is not valid, and IsAvailable refuses the order for
// that reason.
CPersonData* ChooseCorpsCommander(const CKeldDataList& cities) {
    CChiikiBuildingList buildings;
    buildings.SelectSubordinateBuildingsOfCities(cities);
    CPersonList candidates;
    for (CGameData* building : buildings) {
        CPersonList based;
        based.SelectPersonsBasedAt(building, &CPersonList::IsServing, false);
        candidates.UnionWith(based);
    }
    candidates.SortByKey(&CPersonList::KeyPrecedence, kSortDescending);
    return DowncastIfValid<CPersonData>(candidates.GetHead());
}

// Only a top force may give these orders; a corps is itself a force but gets 0 here.
int CPersonnelCommandProcess::IsPersonnelAvailable() {
    const CForceData* force = GetCommandForce();
    return CCommandProcess::IsAvailable() != 0 && IsValidData(force) && force->IsTopForce() ? 1 : 0;
}

int CIninProcess::IsAvailable() {
    if (IsPersonnelAvailable() == 0) {
        return 0;
    }
    CForceData* top = GetCommandTopForce();
    const CPersonData* ruler = GetCommandRuler();
    if (!IsValidData(top) || !IsValidData(ruler)) {
        return 0;
    }
    switch (order_.mode) {
        case CIninOrder::kCreate:
            // Only creating adds a force under the ruler, so only this mode is held to the limit.
            if (top->CountRulerForces() >= kMaxRulerForces) {
                return 0;
            }
            break;
        case CIninOrder::kChange:
        case CIninOrder::kDissolve:
            break;
        default:
            // An unknown mode would do nothing.
            return 0;
    }
    // Dissolving needs no cities, commander or policy, so these checks are left out for it.
    if (order_.mode != CIninOrder::kDissolve) {
        for (CGameData* record : order_.cities) {
            if (!top->IsRulerOf(record)) {
                return 0;
            }
        }
        // The city where the ruler himself stays cannot be handed to a corps.
        const auto* rulerCity = DowncastIfValid<CCityData>(ruler->GetLocationHome());
        if (rulerCity != nullptr && order_.cities.Contains(rulerCity) != 0) {
            return 0;
        }
        // The top force must keep at least one city of its own. With 5 own cities an order that
        // names 4 of them passes and one that names all 5 fails; cities a corps already holds do
        // not count.
        if (CountOwnCitiesOf(*top, order_.cities) >= top->CountOwnCities()) {
            return 0;
        }
        if (!IsValidData(ChooseCorpsCommander(order_.cities)) || order_.policy < 0 ||
            order_.policy >= CIninOrder::kPolicyCount) {
            return 0;
        }
    }
    // The corps must be another valid force under the same ruler. Validity is tested before
    // HasSameRuler is called on it.
    if (order_.mode != CIninOrder::kCreate &&
        (order_.corps == top || !IsValidData(order_.corps) || !order_.corps->HasSameRuler(top))) {
        return 0;
    }
    return 1;
}

void CIninProcess::OnFinish() {
    switch (order_.mode) {
        case CIninOrder::kCreate:
            CreateCorps();
            return;
        case CIninOrder::kChange:
            ChangeCorps();
            return;
        case CIninOrder::kDissolve:
            DissolveCorps();
            return;
        default:
            return;
    }
}

void CIninProcess::CreateCorps() {
    CForceData* top = GetCommandTopForce();
    CPersonData* commander = ChooseCorpsCommander(order_.cities);
    CForceData* corps = TakeFreeForceRecord();
    // Leaving here costs nothing, as neither the buildings nor the stores have been touched.
    if (corps == nullptr || !IsValidData(top)) {
        return;
    }
    CChiikiBuildingList buildings;
    buildings.SelectSubordinateBuildingsOfCities(order_.cities);
    // The corps is given only what the realm holds.
    const int funds = std::clamp(order_.funds, 0, top->GetFunds());
    const int food = std::clamp(order_.food, 0, top->GetFood());
    if (corps->SetupCorps(top, commander, buildings, order_.policy, order_.policyTarget, funds,
                          food) == 0) {
        return;
    }
    // The stores are taken only after the corps has been set up; a failed setup leaves the realm's
    // funds and food whole.
    top->SubFunds(funds);
    top->SubFood(food);
    if (IsPlayerRealm(top)) {
        WorldMessages().ShowNarration({kCorpsCreatedMessage, {commander, corps}}, kMessagePosition,
                                      kDefaultStyle);
    }
    std::vector<CForceData*> turns = GetGameState().GetPlayerForces();
    turns.push_back(corps);
    SetTurnList(turns);
}

// Brings an existing corps in line with the order: commander, cities, policy, then stores. The
// message goes out first and so names the leader from before the change.
void CIninProcess::ChangeCorps() {
    CForceData* top = GetCommandTopForce();
    CForceData* corps = order_.corps;
    if (!IsValidData(top) || !IsValidData(corps)) {
        return;
    }
    if (IsPlayerRealm(top)) {
        WorldMessages().ShowNarration({kCorpsChangedMessage, {corps->GetLeader(), corps}},
                                      kMessagePosition, kDefaultStyle);
    }
    CPersonData* commander = ChooseCorpsCommander(order_.cities);
    // A missing or unchanged commander leaves the present leader in place.
    if (IsValidData(commander) && commander != corps->GetLeader()) {
        corps->AppointLeader(commander);
    }
    // Both lists are complete before any city is handed over, because the handover changes the
    // corps' own list of cities. Cities found on both sides stay untouched.
    CCityList leaving;
    for (CCityData* city : corps->Cities()) {
        if (order_.cities.Contains(city) == 0) {
            leaving.AddTail(city);
        }
    }
    CCityList joining;
    for (CGameData* city : order_.cities) {
        if (std::find(corps->Cities().begin(), corps->Cities().end(), city) ==
            corps->Cities().end()) {
            joining.AddTail(city);
        }
    }
    HandOverCities(leaving, top);
    HandOverCities(joining, corps);
    corps->SetCorpsPolicy(order_.policy);
    corps->SetPolicyTarget(order_.policyTarget);

    // The stores move between realm and corps; the corps gets no more than
    // the realm can give.
    const int oldFunds = corps->GetFunds();
    // The limit is what corps and realm hold together. With 2000 in the corps and 1000 in the
    // realm, an order of 5000 gives the corps 3000 and takes 1000 from the realm; an order of 500
    // returns 1500.
    const int funds = std::max(0, std::min(order_.funds, oldFunds + top->GetFunds()));
    corps->SetFunds(funds);
    if (funds < oldFunds) {
        top->AddFunds(oldFunds - funds, kMaxForceStores);
    } else {
        top->SubFunds(funds - oldFunds);
    }
    // Food is balanced by the same rule as funds, with returns to the realm capped at
    // kMaxForceStores.
    const int oldFood = corps->GetFood();
    const int food = std::max(0, std::min(order_.food, oldFood + top->GetFood()));
    corps->SetFood(food);
    if (food < oldFood) {
        top->AddFood(oldFood - food, kMaxForceStores);
    } else {
        top->SubFood(food - oldFood);
    }
}

void CIninProcess::DissolveCorps() {
    CForceData* corps = order_.corps;
    std::vector<CForceData*> turns = GetGameState().GetPlayerForces();
    // The corps leaves the list of player forces before its record is dealt with, so the list does
    // not keep pointing to it. The list is written back only if the corps was in it.
    if (std::erase(turns, corps) > 0) {
        SetTurnList(turns);
    }
    if (IsValidData(corps)) {
        corps->CheckExtinction(true, nullptr, nullptr);
    }
}
