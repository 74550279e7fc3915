#pragma once
// Sends every field unit of the full-size world (tests/fixtures/full_world.h)
// across the map, for the turn benchmark and the determinism test: unit u
// of force f (home city f) attacks, when u is even, the city half the map
// away (f + 25); when u is odd it stands by that city and marches home.
// Every order starts at once (no order days).

#include "game/world/city_data.h"
#include "game/world/order_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "tests/fixtures/full_world.h"

namespace flowtest {

inline CCityData* CityAcrossTheMap(int city) {
    return GetCityData((city + fixtures::FullWorld::kCityCount / 2) %
                       fixtures::FullWorld::kCityCount);
}

inline void SendFieldUnitsAcrossTheMap() {
    for (int u = 0; u < kUnitCount; ++u) {
        CUnitData* unit = GetUnitData(u);
        CCityData* home = GetCityData(u % fixtures::FullWorld::kCityCount);
        if (!IsValidData(unit) || !IsValidData(home)) {
            continue;
        }
        CCityData* far = CityAcrossTheMap(home->GetIndex());
        if (u % 2 == 0) {
            unit->SetCurrentOrder(CKougekiOrder(far->GetTypedId()));
        } else {
            const CIntPoint square = far->CenterSquare();
            unit->SetCenterSquare(square.x + 2, square.y + 2);
            unit->UpdateRect();
            CShingunOrder march(home);
            march.SetType(CUnitData::kCommandMarch);
            unit->SetCurrentOrder(march);
        }
        unit->SetOrderDays(0);
    }
}

}  // namespace flowtest
