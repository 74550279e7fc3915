/*
 * Keeps one unowned pointer to the last picked building; a pick that fails the downcast replaces
 * it with null.
 */
#include "game/world/records/menu_building.h"

#include "game/world/records/chiiki_building_data.h"

namespace {
CChiikiBuildingData* g_menuBuilding = nullptr;
}

CChiikiBuildingData* GetMenuBuilding() {
    return g_menuBuilding;
}

void SetMenuBuilding(CMapObjectData* picked) {
    g_menuBuilding = DowncastIfValid<CChiikiBuildingData>(picked);
}
