#pragma once
// Sends the field units of the full-size world (tests/fixtures/full_world.h)
// across the map, for the turn benchmark and the determinism test: every
// `every`-th unit u of force f (home city f) goes, the others stay where
// they are without orders. Of the units that go, one in two attacks the
// city half the map away (f + 25), the other stands by that city and
// marches home. Every order starts at once (no order days).

#include "game/world/records/city_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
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

// --- Armies that meet -----------------------------------------------------------
// Every fourth field unit from `first` on (u = first, first + 4, ...) stands
// beside the next unit (u + 1, of another force, wherever the call above left
// it) and attacks it, so that the day's combat has a resolver for each such
// pair from the first day on. Call it after SendFieldUnitsAcrossTheMap; with
// `first` 2 beside a stride of 4 there, the walkers keep their marches.
inline void SendArmiesIntoBattle(int first = 0) {
    for (int u = first; u + 1 < kUnitCount; u += 4) {
        CUnitData* unit = GetUnitData(u);
        CUnitData* foe = GetUnitData(u + 1);
        if (!IsValidData(unit) || !IsValidData(foe)) {
            continue;
        }
        const CIntPoint square = foe->CenterSquare();
        unit->SetCenterSquare(square.x + 1, square.y);
        unit->UpdateRect();
        CKougekiOrder attack(foe->GetTypedId());
        attack.SetSecondId(foe->GetTypedId());
        unit->SetCurrentOrder(attack);
        unit->SetOrderDays(0);
    }
}

}  // namespace flowtest
