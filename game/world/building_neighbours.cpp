// What regional buildings and cities know of their neighbours: nearby
// buildings, neighbour cities, the frontier, and the start and end of a
// work on a site (both change what borders what).

#include <string>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/force_frontier.h"
#include "game/world/game_data_around.h"
#include "game/world/order_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

// Work orders 40..50 build the fixed-building types 6..16.
constexpr int kFirstWorkOrder = 40;
constexpr int kLastWorkOrder = 50;
// Subtracted from a work order to get its type index, so order 43 gives type 9.
constexpr int kWorkOrderToType = 34;

// Replaces text, and leaves it empty for an empty list. The separator goes in only when something
// is already there, so three names get two separators.
void JoinNames(const CKeldDataList& list, std::string& text) {
    text.clear();
    for (const CGameData* record : list) {
        if (!text.empty()) {
            text += FixedTextOf(FixedTextId::kSeparatingDot);
        }
        // The cast is unchecked, so the list may hold only records that are CChiikiBuildingData.
        // That has to be true of the cities passed by NeighbourCitiesText as well.
        text += static_cast<const CChiikiBuildingData*>(record)->Name();
    }
}

}  // namespace

// --- Regional buildings ----------------------------------------------------------

int CChiikiBuildingData::CollectNearbyBuildings(CKeldDataList& list, ListPredicate filter,
                                                bool append) const {
    // The neighbours go into a local list first, and the filter then decides which of them reach
    // the caller's list.
    CChiikiBuildingList nearby;
    CChiikiBuildingAround around;
    around.GetNeighbours(nearby, GetNumber(), false);
    ListQueryRef query;
    // Gives the filter this building's top force to judge the candidates against.
    query.InitUnbounded(GetTopForce());
    list.FilterFromWithQuery(nearby, filter, query, append);
    // Counts the whole list, so records kept from before through append are included.
    return list.GetCount();
}

// Starts from an empty list, so the count covers this building's neighbours alone.
int CChiikiBuildingData::CountNearbyBuildings() const {
    CChiikiBuildingList list;
    return CollectNearbyBuildings(list);
}

void CChiikiBuildingData::NearbyBuildingNamesText(std::string& text) const {
    CChiikiBuildingList list;
    CollectNearbyBuildings(list);
    JoinNames(list, text);
}

// A building without a valid top force is on no frontier and gives false.
bool CChiikiBuildingData::IsOnTopForceFrontier() const {
    const CForceData* top = GetTopForce();
    if (!IsValidData(top)) {
        return false;
    }
    CForceFrontier frontier;
    return frontier.IsOnFrontier(top, this);
}

// Every check comes before the first change, so a return of 0 leaves the building as it was. The
// unit supplies both the force that will hold the site and, through its current order, the type
// and the place.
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
    const int typeIndex = work - kWorkOrderToType;
    if (!IsValidData(GetFixedBuildingData(typeIndex))) {
        return 0;
    }
    type_ = typeIndex;
    // The site starts at durability 0 and is marked as under construction.
    durability_ = 0;
    SetUnderConstruction(true);
    garrison_.SetForce(unit->GetForce());
    CIntPoint target;
    order.GetTargetPoint(target);
    SetCenter(target);
    // Done after the garrison's force and the centre are set, so that adjacency worked out from
    // here on sees the new site.
    InvalidateForceAdjacency(unit->GetForce());
    return 1;
}

// HideOnMap comes first, while the type, centre and garrison are still in place. The type then
// becomes -1, which lies outside the 6..16 that StartConstruction can set.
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
    // Works like CollectNearbyBuildings, but looks up neighbours by the city's index instead of
    // the building number.
    CCityList cities;
    CCityAround around;
    around.GetNeighbours(cities, GetIndex(), false);
    ListQueryRef query;
    query.InitUnbounded(GetTopForce());
    list.FilterFromWithQuery(cities, filter, query, append);
    return list.GetCount();
}

// Collects the neighbours anew on each call; to test many cities, collect the list once and search
// that.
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

// Gives -1 when GetNeighbourCity finds no city, so the result must be checked before it is used as
// an index.
int CCityData::GetNeighbourCityIndex(int i) const {
    const CCityData* city = GetNeighbourCity(i);
    return city != nullptr ? city->GetIndex() : -1;
}

// i counts positions in the freshly collected list and is not a city index. The returned pointer
// is to the record itself, so it stays usable after the local list is gone.
CCityData* CCityData::GetNeighbourCity(int i) const {
    CCityList list;
    CollectNeighbourCities(list);
    return static_cast<CCityData*>(list.GetAtIndex(i));
}

// Narrows the city's buildings to those that pass IsOfForceRuler for its top force, then stops at
// the first one on the frontier. A city without a valid top force gives 0.
int CCityData::HasFrontierBuilding() const {
    CForceData* top = GetTopForce();
    if (!IsValidData(top)) {
        return 0;
    }
    CChiikiBuildingList ours;
    ListQueryRef query;
    query.InitUnbounded(top);
    CChiikiBuildingList all;
    CollectBuildings(all);
    ours.FilterFromWithQuery(all, &CChiikiBuildingList::IsOfForceRuler, query, false);
    // One frontier object serves the whole loop, as every building is tested against the same top
    // force.
    CForceFrontier frontier;
    for (const CGameData* b : ours) {
        if (frontier.IsOnFrontier(top, b)) {
            return 1;
        }
    }
    return 0;
}
