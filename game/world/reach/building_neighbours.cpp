// What regional buildings and cities know of their neighbours: nearby
// buildings, neighbour cities, the frontier, and the start and end of a
// work on a site (both change what borders what).

#include <algorithm>
#include <string>
#include <vector>

#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Work orders 40..50 build the fixed-building types 6..16.
constexpr int kFirstWorkOrder = 40;
// CCityData::SumCityTotals passes over buildings still under construction, so a work started here
// adds nothing to its city until its flag is down.
constexpr int kLastWorkOrder = 50;
constexpr int kWorkOrderToType = 34;

// The text is cleared first, so an empty list leaves an empty string. Each record is cast without
// a check: pass only lists of regional buildings or cities, as the two callers here do.
void JoinNames(const CKeldDataList& list, std::string& text) {
    text.clear();
    for (const CGameData* record : list) {
        if (!text.empty()) {
            text += FixedTextOf(FixedTextId::kSeparatingDot);
        }
        text += static_cast<const CChiikiBuildingData*>(record)->Name();
    }
}

}  // namespace

// --- Regional buildings ----------------------------------------------------------

int CChiikiBuildingData::CollectNearbyBuildings(CKeldDataList& list, ListPredicate filter,
                                                bool append) const {
    CChiikiBuildingList nearby;
    CChiikiBuildingAround around;
    // The neighbours go into a local list first, since the filter is applied while copying into
    // the caller's list, with this building's top force as its argument.
    around.GetNeighbours(nearby, GetNumber(), false);
    list.FilterFromAbout(nearby, filter, GetTopForce(), append);
    // The count is that of the whole list, so after an append it can include entries that were
    // there before the call.
    return list.GetCount();
}

int CChiikiBuildingData::CountNearbyBuildings() const {
    CChiikiBuildingList list;
    return CollectNearbyBuildings(list);
}

void CChiikiBuildingData::NearbyBuildingNamesText(std::string& text) const {
    CChiikiBuildingList list;
    CollectNearbyBuildings(list);
    JoinNames(list, text);
}

// A building without a valid top force has no frontier to stand on and gives false. The frontier
// object is built anew for each call.
bool CChiikiBuildingData::IsOnTopForceFrontier() const {
    const CForceData* top = GetTopForce();
    if (!IsValidData(top)) {
        return false;
    }
    CForceFrontier frontier;
    return frontier.IsOnFrontier(top, this);
}

// Turns this record into the building site that the unit's current order asks for. Every check
// comes before the first write, so a return of 0 leaves the building unchanged; 1 means the site
// is set up.
int CChiikiBuildingData::StartConstruction(const CUnitData* unit) {
    if (!IsValidData(unit) || !IsValidData(unit->GetForce())) {
        return 0;
    }
    // A work order aims at the square where the work is to stand.
    CSquareOrder order;
    unit->GetCurrentOrder(order, true);
    const int work = order.GetType();
    if (work < kFirstWorkOrder || work > kLastWorkOrder) {
        return 0;
    }
    // For example, order 43 gives type 43 - 34 = 9. The range test above keeps the result within
    // 6..16, and the type must still have a valid record.
    const int typeIndex = work - kWorkOrderToType;
    if (!IsValidData(GetFixedBuildingData(typeIndex))) {
        return 0;
    }
    type_ = typeIndex;
    durability_ = 0;
    SetUnderConstruction(true);
    // The site belongs to the builder's force from the start, through its garrison.
    garrison_.SetForce(unit->GetForce());
    CIntPoint target;
    order.GetTargetPoint(target);
    SetCenter(target);
    // This comes after the force and the centre are set, so adjacency worked out afresh sees the
    // site in its new place and hands.
    InvalidateForceAdjacency(unit->GetForce());
    return 1;
}

void CChiikiBuildingData::Demolish() {
    HideOnMap();
    ResetGarrison();
    durability_ = 0;
    SetBuildingType(-1);
    InvalidateForceAdjacency(GetTopForce());
}

// --- Cities -------------------------------------------------------------------------

int CCityData::CollectNeighbourCities(CKeldDataList& list, ListPredicate filter,
                                      bool append) const {
    CCityList cities;
    CCityAround around;
    // Cities are looked up by their index here, while CollectNearbyBuildings uses the building
    // number; the two must not be swapped.
    around.GetNeighbours(cities, GetIndex(), false);
    list.FilterFromAbout(cities, filter, GetTopForce(), append);
    return list.GetCount();
}

bool CCityData::IsNeighbourCity(const CCityData* city) const {
    if (!IsValidData(city)) {
        return false;
    }
    CCityList list;
    CollectNeighbourCities(list);
    return list.Contains(city) != 0;
}

int CCityData::CountNeighbourCities() const {
    CCityList list;
    return CollectNeighbourCities(list);
}

void CCityData::NeighbourCitiesText(std::string& text) const {
    CCityList list;
    CollectNeighbourCities(list);
    JoinNames(list, text);
}

int CCityData::GetNeighbourCityIndex(int i) const {
    const CCityData* city = GetNeighbourCity(i);
    return city != nullptr ? city->GetIndex() : -1;
}

// The whole neighbour list is built again for each call, so a loop over i is cheaper over one list
// from CollectNeighbourCities. GetNeighbourCityIndex turns a null from here into -1.
CCityData* CCityData::GetNeighbourCity(int i) const {
    CCityList list;
    CollectNeighbourCities(list);
    return static_cast<CCityData*>(list.GetAtIndex(i));
}

// Takes the city's buildings, keeps those held under the ruler of the city's top force, and stops
// at the first one on the frontier.
int CCityData::HasFrontierBuilding() const {
    CForceData* top = GetTopForce();
    if (!IsValidData(top)) {
        return 0;
    }
    CChiikiBuildingList all;
    CollectBuildings(all);
    CChiikiBuildingList ours;
    ours.FilterFromAbout(all, &CChiikiBuildingList::IsOfForceRuler, top, false);
    CForceFrontier frontier;
    for (const CGameData* b : ours) {
        if (frontier.IsOnFrontier(top, b)) {
            return 1;
        }
    }
    return 0;
}

namespace {

// A quarter's funds and a year's food.
constexpr int kFundsDays = 90;
constexpr int kFoodDays = 360;

// Adds to the running sums without clearing them. Upkeep and food eaten are subtracted, so funds
// and food can end below zero.
void AddUnitTotals(const CUnitData& unit, int& officers, int& troops, int& funds, int& food) {
    officers += static_cast<int>(unit.Officers().size());
    troops += unit.GetSoldiers() + unit.GetReserveSoldiers();
    funds -= unit.OfficerUpkeep(kFundsDays);
    food -= unit.FoodConsumption(kFoodDays);
}

}  // namespace

// Works in two passes: first the city's buildings with their own units, then the units whose home
// is one of the buildings counted. The outputs are overwritten, whatever they held before.
void CCityData::SumCityTotals(int& officers, int& troops, int& funds, int& food) const {
    officers = 0;
    troops = 0;
    funds = 0;
    food = 0;
    std::vector<const CChiikiBuildingData*> counted;
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
        if (!IsValidData(b) || b->IsVacant() || b->IsUnderConstruction() || b->IsObstacle() ||
            b->GetCity() != this || !b->HasSameRulerAs(this)) {
            continue;
        }
        counted.push_back(b);
        // Only class 0 brings in funds and food, but the unit of every counted building is
        // charged. With an income of 900 and an upkeep of 300, such a building adds 600 funds; one
        // of another class would add -300.
        if (b->GetBuildingClass() == 0) {
            funds += b->GetIncome(kFundsDays);
            food += b->GetHarvest(kFoodDays);
        }
        AddUnitTotals(*b->GetUnit(), officers, troops, funds, food);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        // A unit counts by its home and not by where it stands. A null home matches nothing,
        // because only valid buildings were put in the list.
        if (IsValidData(unit) &&
            std::find(counted.begin(), counted.end(), unit->GetHome()) != counted.end()) {
            AddUnitTotals(*unit, officers, troops, funds, food);
        }
    }
}

void CCityList::SumCityTotals(int& officers, int& troops, int& funds, int& food) const {
    officers = 0;
    troops = 0;
    funds = 0;
    food = 0;
    for (CGameData* entry : *this) {
        const auto* city = DowncastIfValid<CCityData>(entry);
        if (city == nullptr) {
            continue;
        }
        // The city's own method zeroes its outputs, so it needs fresh variables. Cities with 5 and
        // 7 officers give 12; handing it the running sums would leave only the last city's 7.
        int o = 0;
        int t = 0;
        int f = 0;
        int d = 0;
        city->SumCityTotals(o, t, f, d);
        officers += o;
        troops += t;
        funds += f;
        food += d;
    }
}
