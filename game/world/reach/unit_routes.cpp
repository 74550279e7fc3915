// The routes of units and of buildings' garrisons over the squares of the
// map, and the codes by which lists sort places by route length.

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"

namespace {

constexpr int kRouteLengthShift = 12;

// (route squares) << 12 | fine distance. A missing square has no fine
// distance: its part is 0 rather than a -1 that would fill every bit.
int RouteCode(int squares, const CSquareData* target, const CSquareData* own) {
    const int fine = IsValidData(target) ? target->FineDistanceTo(own) : -1;
    return (squares << kRouteLengthShift) | (fine > 0 ? fine : 0);
}

}  // namespace

int CUnitData::SquareRouteTo(CKeldDataList& list, CSquareData* target) {
    CUnitSquareMapping map(this, target);
    return map.GetResultList(list);
}

int CUnitData::RouteCodeTo(CSquareData* target) {
    CKeldDataList route;
    return RouteCode(SquareRouteTo(route, target), target, GetSquare());
}

void CUnitData::StoreRouteCodeTo(CSquareData* target) {
    SetLinkWord(RouteCodeTo(target));
}

int CChiikiBuildingData::RouteCodeTo(CSquareData* target) {
    CKeldDataList route;
    CUnitSquareMapping map(this, target);
    return RouteCode(map.GetResultList(route), target, GetSquare());
}
