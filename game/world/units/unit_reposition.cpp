// A unit that overlaps a hostile building (after a change of relations or
// owners) steps out of it along its route home.
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

// Moves a unit off a hostile building to the open square on its way home that lies nearest to
// where it stood. If that building is the home itself, the route leads to a ruler's place of its
// top force instead. Without a valid goal or a fitting square the unit stays put. Reposition
// applies this to the building the unit is at, and RepositionAllUnits to every valid unit.
void CUnitData::RepositionNear(CChiikiBuildingData* building) {
    if (!TouchesHostilePlace(building)) {
        return;
    }
    CChiikiBuildingData* goal = GetHome();
    if (goal == building) {
        const CForceData* top = GetTopForce();
        goal = IsValidData(top) ? top->NearestRulerPlace(GetSquare(), &goal->Garrison(), false)
                                : nullptr;
    }
    if (!IsValidData(goal)) {
        return;
    }
    CKeldDataList route;
    SquareRouteTo(route, goal->GetSquare());
    const CIntPoint former = CenterPoint();
    const CSquareData* formerSquare = GetSquare();
    const bool wasOnWater = IsOnWater();
    const CSquareData* best = nullptr;
    int bestDistance = 0;
    for (CGameData* record : route) {
        const CSquareData* square = DowncastIfValid<CSquareData>(record);
        if (square == nullptr || square->HasClosedSide()) {
            continue;
        }
        // The unit is placed on each square for trial, because the overlap test reads its own
        // rectangle; former must be restored when nothing fits.
        SetCenter(square->GetSubGridCentre());
        if (GetRect().Intersects(building->GetRect())) {
            continue;
        }
        const int distance = square->FineDistanceTo(formerSquare);
        // On equal distance the square met first on the route is kept.
        if (best == nullptr || distance < bestDistance) {
            best = square;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        SetCenter(former);
        return;
    }
    SetCenter(best->GetSubGridCentre());
    if (IsOnWater() != wasOnWater) {
        UpdateRect();
    }
    RefreshOnMap();
}

void CUnitData::Reposition() {
    RepositionNear(GetCurrentBuilding());
}

void RepositionAllUnits() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit)) {
            unit->Reposition();
        }
    }
}
