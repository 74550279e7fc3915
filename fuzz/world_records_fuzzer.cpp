// The record loaders of scenarios and saves. Selector byte 0 picks the form:
// 0-4 the save form of a force, person, building, city or unit, 5-9 their
// scenario form, 10 the scenario head. The record is then read through the
// values that sum over it, and written back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/scenario_info.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace {

// The world starts empty once; each input then clears the one record it
// loads, so no input sees what an earlier one left.
template <class Record>
void Exercise(Record& record, CByteCursor& cursor, bool scenario, size_t saveSize) {
    const int index = record.GetIndex();
    record.Clear();
    record.SetIndex(index);
    if (scenario) {
        record.LoadScenario(cursor, record.GetIndex());
    } else {
        record.LoadState(cursor, record.GetIndex());
    }
    for (int code = 0; code < 128; ++code) {
        record.GetParam(code);
    }
    std::vector<uint8_t> bytes(saveSize);
    CByteCursor out(bytes.data(), bytes.size());
    record.SaveState(out);
    if (!out.Ok()) {
        __builtin_trap();  // a loaded record always fits its save form
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    static const bool worldReady = [] {
        ResetWorld();
        return true;
    }();
    (void)worldReady;
    GetScenarioInfo().Clear();
    SetMapSize(100, 100);
    const int form = data[0] % 11;
    const int index = data[1];
    CByteCursor cursor(data + 2, size - 2);
    const bool scenario = form >= 5;
    switch (form % 5 + (form == 10 ? 5 : 0)) {
        case 0: {
            CForceData& force = *GetForceData(index % kForceCount);
            force.SetIndex(index % kForceCount);
            Exercise(force, cursor, scenario, CForceData::kSaveRecordSize);
            force.GetTotalSoldiers();
            force.GetFoodNeed(365);
            force.SumFoodOfRuler();
            force.GetRulerPopulation();
            break;
        }
        case 1: {
            CPersonData& person = *GetPersonData(index);
            person.SetIndex(index);
            Exercise(person, cursor, scenario, CPersonData::kSaveRecordSize);
            break;
        }
        case 2: {
            CBuildingData& building = *GetBuildingData(index % kBuildingCount);
            building.SetIndex(index % kBuildingCount);
            Exercise(building, cursor, scenario, CBuildingData::kSaveRecordSize);
            building.GetTotalSoldiers();
            break;
        }
        case 3: {
            CCityData& city = *GetCityData(index % kCityCount);
            city.SetIndex(index % kCityCount);
            Exercise(city, cursor, scenario, CCityData::kSaveRecordSize);
            city.GetIncome(90);
            city.GetHarvest(360);
            city.GetConscriptGrowth(-1);
            city.GetPopulation();
            break;
        }
        case 4: {
            CUnitData& unit = *GetUnitData(index % kUnitCount);
            unit.SetIndex(index % kUnitCount);
            Exercise(unit, cursor, scenario, CUnitData::kSaveRecordSize);
            break;
        }
        default:
            GetScenarioInfo().LoadScenarioHead(cursor);
            break;
    }
    return 0;
}
