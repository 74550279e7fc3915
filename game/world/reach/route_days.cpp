// Days along the unit route between two points or two map objects.

#include "game/world/records/data_list.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"

namespace {

// The square of a sub-grid point; null off the map.
CSquareData* SquareOfPoint(CIntPoint point) {
    // The point is a copy, so converting it in place does not touch the caller's coordinates.
    SubGridToSquare(point);
    return point.IsOnMap() ? GetSquareAt(point) : nullptr;
}

}  // namespace

int RouteDaysBetweenPoints(const CIntPoint& p1, const CIntPoint& p2, int landSpeed,
                           int waterSpeed) {
    CSquareData* from = SquareOfPoint(p1);
    CSquareData* to = SquareOfPoint(p2);
    CKeldDataList route;
    CUnitSquareMapping map(from, to);
    map.GetResultList(route);
    // Both end squares are taken out, so only the squares between them cost days: a route A, B, C,
    // D is charged for B and C.
    route.Remove(from);
    route.Remove(to);
    return RouteDaysOfSquares(route, landSpeed, waterSpeed);
}

int RouteDaysBetweenObjects(CMapObjectData* object1, CMapObjectData* object2, int landSpeed,
                            int waterSpeed) {
    CSquareData* from = IsValidData(object1) ? object1->GetSquare() : nullptr;
    CSquareData* to = IsValidData(object2) ? object2->GetSquare() : nullptr;
    CKeldDataList route;
    // The search starts from the object itself, not from its square, but aims at the other
    // object's square.
    CUnitSquareMapping map(object1, to);
    map.GetResultList(route);
    route.Remove(from);
    route.Remove(to);
    // The squares inside a city or building cost no days: drop them from the
    // head of the route until the route leaves the building's rectangle.
    const CIntRect rect = IsValidData(object2) ? object2->GetRect() : CIntRect();
    if (IsValidData(object2) && object2->IsChiikiBuildingKind() && !rect.IsEmpty()) {
        CKeldDataList rest;
        bool walking = true;
        for (CGameData* record : route) {
            const auto* square = static_cast<const CSquareData*>(record);
            CIntRect cells;
            square->GetSubGridRect(cells);
            // The first square clear of the rectangle ends the walk for good. Until then a square
            // wholly inside is dropped and one that only overlaps is kept: inside, overlapping,
            // outside, inside becomes overlapping, outside, inside.
            if (walking && !cells.Intersects(rect)) {
                walking = false;
            }
            if (!walking || !rect.ContainsRect(cells)) {
                rest.AddTail(record);
            }
        }
        route.Copy(rest);
    }
    return RouteDaysOfSquares(route, landSpeed, waterSpeed);
}

// Gives 0 when either object is invalid, which a caller can't tell from a route without squares
// between its ends. Unlike RouteDaysBetweenObjects it keeps the squares inside a target building,
// so the two can differ.
int MarchDaysEstimate(CMapObjectData* from, CMapObjectData* to, int landMobility,
                      int waterMobility) {
    if (!IsValidData(from) || !IsValidData(to)) {
        return 0;
    }
    CSquareData* start = from->GetSquare();
    CSquareData* end = to->GetSquare();
    CKeldDataList route;
    CUnitSquareMapping map(from, end);
    map.GetResultList(route);
    route.Remove(start);
    route.Remove(end);
    return RouteDaysOfSquares(route, landMobility, waterMobility);
}
