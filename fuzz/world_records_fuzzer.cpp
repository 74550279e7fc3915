// The record loaders of scenarios and saves. Selector byte 0 picks the form:
// 0-4 the save form of a force, person, building, city or unit, 5-9 their
// scenario form, 10 the scenario head; 11-14 the scenario form of an area,
// terrain, fixed building or square; 15-20 the record of a tactic,
// formation, rank, title, stratagem or noble rank; 21-24 an item's scenario
// record, save form, registered-item record and registered-item save block.
// The record is then read through its parameters (and the values that sum
// over it), and written back where it has a save form.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

void ReadParams(const CGameData& record) {
    for (int code = 0; code < 128; ++code) {
        record.GetParam(code);
    }
}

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
    ReadParams(record);
    std::vector<uint8_t> bytes(saveSize);
    CByteCursor out(bytes.data(), bytes.size());
    record.SaveState(out);
    if (!out.Ok()) {
        __builtin_trap();  // a loaded record always fits its save form
    }
}

// A reference record: cleared, read by its one loader, read back.
template <class Record, class Load>
void ExerciseReference(Record* record, int index, Load load) {
    record->Clear();
    record->SetIndex(index);
    load(*record, index);
    ReadParams(*record);
}

// The forms an item is read from, each followed by its save form.
void ExerciseItem(int form, int index, CByteCursor& cursor) {
    CItemData& item = *GetItemData(index);
    item.Clear();
    item.SetIndex(index);
    switch (form) {
        case 21:
            item.Load(cursor, index);
            break;
        case 22:
            item.LoadState(cursor, index);
            break;
        case 23:
            (void)item.LoadRegisteredRecord(cursor, index);
            break;
        default:
            (void)item.LoadRegisteredItemBlock(cursor);
            break;
    }
    ReadParams(item);
    std::vector<uint8_t> bytes(CItemData::kSaveRecordSize + CItemData::kRegisteredBlockSize);
    CByteCursor out(bytes.data(), bytes.size());
    item.SaveState(out);
    item.SaveRegisteredItemBlock(out);
    if (!out.Ok()) {
        __builtin_trap();  // a loaded item always fits its save forms
    }
}

// Forms 11-24: the records the game reads from scenario and item files.
void ExerciseReferenceForm(int form, int index, CByteCursor& cursor) {
    switch (form) {
        case 11:
            ExerciseReference(GetAreaData(index % kAreaCount), index % kAreaCount,
                              [&](CAreaData& r, int i) { r.LoadScenario(cursor, i); });
            break;
        case 12:
            ExerciseReference(GetChikeiData(index % kChikeiCount), index % kChikeiCount,
                              [&](CChikeiData& r, int i) { r.LoadScenario(cursor, i); });
            break;
        case 13:
            ExerciseReference(GetFixedBuildingData(index % kFixedBuildingCount),
                              index % kFixedBuildingCount,
                              [&](CFixedBuildingData& r, int i) { r.LoadScenario(cursor, i); });
            break;
        case 14:
            ExerciseReference(GetSquareData(index), index,
                              [&](CSquareData& r, int i) { r.LoadScenario(cursor, i); });
            break;
        case 15:
            ExerciseReference(GetHeihouData(index % kHeihouCount), index % kHeihouCount,
                              [&](CHeihouData& r, int i) { r.Load(cursor, i); });
            break;
        case 16:
            ExerciseReference(GetJinkeiData(index % kJinkeiCount), index % kJinkeiCount,
                              [&](CJinkeiData& r, int i) { r.Load(cursor, i); });
            break;
        case 17:
            ExerciseReference(GetKanshakuData(index % kKanshakuCount), index % kKanshakuCount,
                              [&](CKanshakuData& r, int i) { r.Load(cursor, i); });
            break;
        case 18:
            ExerciseReference(GetKokugouData(index % kKokugouCount), index % kKokugouCount,
                              [&](CKokugouData& r, int i) { r.Load(cursor, i); });
            break;
        case 19:
            ExerciseReference(GetSakuryakuData(index % kSakuryakuCount), index % kSakuryakuCount,
                              [&](CSakuryakuData& r, int i) { r.Load(cursor, i); });
            break;
        case 20:
            ExerciseReference(GetShakuiData(index % kShakuiCount), index % kShakuiCount,
                              [&](CShakuiData& r, int i) { r.Load(cursor, i); });
            break;
        default:
            ExerciseItem(form, index % kItemCount, cursor);
            break;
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
    const int form = data[0] % 25;
    const int index = data[1];
    CByteCursor cursor(data + 2, size - 2);
    if (form >= 11) {
        ExerciseReferenceForm(form, index, cursor);
        return 0;
    }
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
            if (!GetScenarioInfo().LoadScenarioHead(cursor)) {
                return 0;
            }
            break;
    }
    return 0;
}
