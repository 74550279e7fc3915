#pragma once
// The building records: a building's new state and a building taken off
// the map.

#include "map/anime/anime_data.h"
#include "map/objects/map_snapshots.h"

class CAnimeBuildingData : public CAnimeData {
public:
    CAnimeBuildingData() : CAnimeData(kAnimeBuilding) {}
    ~CAnimeBuildingData() override = default;

    // The builder fills it (TakeBuildingSnapshot).
    MapBuildingSnapshot& GetSnapshot() { return snapshot_; }
    const MapBuildingSnapshot& GetSnapshot() const { return snapshot_; }

    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    MapBuildingSnapshot snapshot_{};
};

// Actor: the building; target: what brought this about, or none.
class CAnimeHideBuildingData : public CAnimeExecuteData {
public:
    CAnimeHideBuildingData() : CAnimeExecuteData(kAnimeHideBuilding) {}
    ~CAnimeHideBuildingData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
};
