// The passes over the whole unit table: the daily decisions of the units in
// the field, the re-choice of every unit's leader, and the rebuild of the
// squares the buildings' rocks reach.

#include "game/world/lists/unit_proximity.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

template <typename Step>
void ForEachValidUnit(Step step) {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit)) {
            step(unit);
        }
    }
}

}  // namespace

// Nothing moves while the units look out, so their places are taken once.
void CheckEnemiesInSightAllUnits() {
    const CUnitProximity nearby;
    ForEachValidUnit([&nearby](CUnitData* unit) { unit->CheckEnemiesInSight(nearby); });
}

void CheckRetreatAllUnits() {
    ForEachValidUnit([](CUnitData* unit) { unit->CheckRetreat(); });
}

void CheckAllUnitsAgainstRetreatingTargets() {
    ForEachValidUnit([](CUnitData* unit) { unit->CheckRetreatingTarget(); });
}

void ReselectCommandersOfAllUnits(bool report) {
    for (int number = 0; number < kMapUnitCount; ++number) {
        CMapObjectData* object = GetMapObjectByNumber(number);
        CUnitData* unit = object != nullptr ? object->GetUnit() : nullptr;
        if (IsValidData(unit) && (!unit->Officers().empty() || unit->HasCaptives())) {
            unit->ChooseLeader(report);
        }
    }
}

void RebuildAllBuildingSquareLists() {
    for (int i = 0; i < kSquareCount; ++i) {
        GetSquareData(i)->SetFlags(CSquareData::kFlagRocks, false);
    }
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city)) {
            city->BuildRockSquares();
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        CBuildingData* building = GetBuildingData(i);
        if (IsValidData(building)) {
            building->BuildRockSquares();
        }
    }
}

void RehomeUnitsWithLostBase() {
    ForEachValidUnit([](CUnitData* unit) { unit->RehomeUnit(); });
}
