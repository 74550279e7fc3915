#pragma once
// The display records of all 1,050 map objects for the whole run: 250
// building records (map numbers 0..249, cities first), then 800 unit
// records (map number = 250 + unit index). It also holds the map view's
// ten-frame step counter, which places a unit that moves during a step.

#include "map/objects/keld_map_data.h"

class MapDisplayTable {
public:
    static constexpr int kBuildingRecordCount = 250;
    static constexpr int kUnitRecordCount = 800;
    static constexpr int kRecordCount = kBuildingRecordCount + kUnitRecordCount;
    // The steps of one move; at the last the unit stands where it settles.
    static constexpr int kStepFrames = 10;

    // Null outside 0..249, 0..799 and 0..1049.
    static CKeldMapBuildingData* GetBuildingData(int n);
    static CKeldMapUnitData* GetUnitData(int i);
    // n >= 250: unit n - 250, else building n.
    static CKeldMapData* GetData(int n);

    // 0x140000 | n for a building number, 0x150000 | (n - 250) for a unit's;
    // -1 outside 0..1049.
    static int DisplayKeyOf(int n);

    // Every building record whose building exists and has a type is loaded
    // from it, the others reset; every unit record whose unit is a valid
    // unit of its own on a military order is loaded from it, the others
    // reset.
    static void RefreshAll();
    // Every unit record's position becomes its settled position.
    static void SettleAllUnits();
    // Clears marks A and B on every record.
    static void ClearMarks();

    // The map view's step counter: 0 when a step starts, 10 (or more) when
    // it has run out. The map view sets it every frame of a step.
    static void SetStepCounter(int step);
    static int GetStepCounter();
};

// The point of step |step| of kStepFrames between two points: from + (to -
// from) x step / 10 per axis (toward zero) while 0 <= step < 10, else to.
CIntPoint InterpolateStepPoint(const CIntPoint& from, const CIntPoint& to, int step);
