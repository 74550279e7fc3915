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

// --- Armies that meet -----------------------------------------------------------
// Every fourth field unit (u = 0, 4, 8, ...) stands beside the next unit
// (u + 1, of another force, standing by the city across the map) and attacks
// it, so that the day's combat has a resolver for each such pair from the
// first day on. Call it after SendFieldUnitsAcrossTheMap.
inline void SendArmiesIntoBattle() {
    for (int u = 0; u + 1 < kUnitCount; u += 4) {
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
