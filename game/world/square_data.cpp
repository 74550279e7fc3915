/*
 * Derives a square's terrain class from its type and its position from its number. Both point
 * getters go through GetGridPoint, so a result holds only for the map width at the time of the
 * call.
 */
#include "game/world/square_data.h"

int CSquareData::GetTerrainClass() const {
    switch (terrain_) {
        case 0:
            return kForest;
        case 2:
        case 4:
        case 7:
            return kEarth;
        case 6:
            return kSwamp;
        case 10:
        case 15:
        case 16:
            return kWater;
        case 11:
            return kBridge;
        case 1:
        case 13:
        case 14:
            return kRock;
        case 9:
        case 12:
            return kShallows;
        default:
            return kGrass;
    }
}

void CSquareData::GetGridPoint(CIntPoint& out) const {
    const int width = GetMapWidth();
    const int index = GetIndex();
    // Keeps a zero width out of the division; the answer then looks like that of square 0.
    if (width <= 0 || index < 0) {
        out = CIntPoint(0, 0);
        return;
    }
    // With a width of 200, square 405 lies at (5, 2).
    out = CIntPoint(index % width, index / width);
}

CIntPoint CSquareData::GetPoint() const {
    CIntPoint p;
    GetGridPoint(p);
    return p;
}

CIntPoint CSquareData::GetSubGridCentre() const {
    CIntPoint p = GetPoint();
    SquareToSubGrid(p);
    return p;
}
