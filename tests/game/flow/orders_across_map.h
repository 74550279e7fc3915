#pragma once
// Sends the field units of the full-size world (tests/fixtures/full_world.h)
// across the map, for the turn benchmark and the determinism test: every
// `every`-th unit u of force f (home city f) goes, the others stay where
// they are without orders. Of the units that go, one in two attacks the
// city half the map away (f + 25), the other stands by that city and
// marches home. Every order starts at once (no order days).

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

inline void SendFieldUnitsAcrossTheMap(int every = 1) {
    for (int u = 0; u < kUnitCount; ++u) {
        CUnitData* unit = GetUnitData(u);
        CCityData* home = GetCityData(u % fixtures::FullWorld::kCityCount);
        if (!IsValidData(unit) || !IsValidData(home)) {
            continue;
        }
        if (u % every != 0) {
            unit->SetOrderType(-1, true);
            continue;
        }
        CCityData* far = CityAcrossTheMap(home->GetIndex());
        if ((u / every) % 2 == 0) {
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
