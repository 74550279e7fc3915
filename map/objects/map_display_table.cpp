/*
 * Holds one static block of display records and hands out pointers into it by number. RefreshAll
 * refills the records from the world's buildings and units, while SettleAllUnits and ClearMarks
 * change them in place. The step counter shares the block but touches no record;
 * InterpolateStepPoint takes its step as an argument instead of reading that counter.
 */
#include "map/objects/map_display_table.h"

#include <array>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "map/objects/map_snapshots.h"

namespace {

// The display kind sits above bit 15 and the number below it. Numbers stay under 800, so the or in
// DisplayKeyOf never reaches the kind: map number 1049 is unit 799 (0x31F) and gives 0x15031F.
constexpr int kBuildingKey = IMapObjectDisplay::kBuildingDisplay << 16;
constexpr int kUnitKey = IMapObjectDisplay::kUnitDisplay << 16;

struct Records {
    std::array<CKeldMapBuildingData, MapDisplayTable::kBuildingRecordCount> buildings;
    std::array<CKeldMapUnitData, MapDisplayTable::kUnitRecordCount> units;
    int step = 0;
};

// Built on the first call and kept until the program ends, so pointers from the getters stay valid
// across every refresh.
Records& TheRecords() {
    static Records records;
    return records;
}

}  // namespace

CKeldMapBuildingData* MapDisplayTable::GetBuildingData(int n) {
    if (n < 0 || n >= kBuildingRecordCount) {
        return nullptr;
    }
    return &TheRecords().buildings[static_cast<std::size_t>(n)];
}

CKeldMapUnitData* MapDisplayTable::GetUnitData(int i) {
    if (i < 0 || i >= kUnitRecordCount) {
        return nullptr;
    }
    return &TheRecords().units[static_cast<std::size_t>(i)];
}

CKeldMapData* MapDisplayTable::GetData(int n) {
    // Needs no range check of its own: a negative n fails in GetBuildingData, and 1050 becomes
    // unit 800, which GetUnitData turns down.
    if (n >= kBuildingRecordCount) {
        return GetUnitData(n - kBuildingRecordCount);
    }
    return GetBuildingData(n);
}

int MapDisplayTable::DisplayKeyOf(int n) {
    if (n < 0 || n >= kRecordCount) {
        return -1;
    }
    return n < kBuildingRecordCount ? kBuildingKey | n : kUnitKey | (n - kBuildingRecordCount);
}

void MapDisplayTable::RefreshAll() {
    for (int n = 0; n < kBuildingRecordCount; ++n) {
        CKeldMapBuildingData* record = GetBuildingData(n);
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(n);
        if (building != nullptr && building->GetFixedBuildingType() != nullptr) {
            LoadFromBuilding(*record, building);
        } else {
            record->Reset();
        }
    }
    for (int i = 0; i < kUnitRecordCount; ++i) {
        CKeldMapUnitData* record = GetUnitData(i);
        // The leading :: is needed: inside this class the plain name finds the member that returns
        // the display record.
        const CUnitData* unit = ::GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && unit->HasMilitaryOrder()) {
            LoadFromUnit(*record, unit);
        } else {
            record->Reset();
        }
    }
}

void MapDisplayTable::SettleAllUnits() {
    for (CKeldMapUnitData& record : TheRecords().units) {
        record.SetPosition(record.GetSettledPosition());
    }
}

void MapDisplayTable::ClearMarks() {
    for (int n = 0; n < kRecordCount; ++n) {
        CKeldMapData* record = GetData(n);
        record->SetDisplayFlags(record->GetDisplayFlags() & ~(kDisplayMarkA | kDisplayMarkB));
    }
}

void MapDisplayTable::SetStepCounter(int step) {
    TheRecords().step = step;
}

int MapDisplayTable::GetStepCounter() {
    return TheRecords().step;
}

CIntPoint InterpolateStepPoint(const CIntPoint& from, const CIntPoint& to, int step) {
    if (step < 0 || step >= MapDisplayTable::kStepFrames) {
        return to;
    }
    // Multiplies before dividing, as step / 10 alone would be 0. From x 100 to 164 at step 3: 64 *
    // 3 / 10 = 19, so x is 119.
    return CIntPoint(from.x + (to.x - from.x) * step / MapDisplayTable::kStepFrames,
                     from.y + (to.y - from.y) * step / MapDisplayTable::kStepFrames);
}
