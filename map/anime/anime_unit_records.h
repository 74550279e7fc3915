#pragma once
// The unit records: a march to a destination, a unit's new state and a
// unit taken off the map.

#include <array>

#include "game/world/records/geometry.h"
#include "map/anime/anime_data.h"
#include "map/objects/map_snapshots.h"

class CAnimeIdouData : public CAnimeData {
public:
    CAnimeIdouData() : CAnimeData(kAnimeIdou) {}
    ~CAnimeIdouData() override = default;

    // |destination| in map pixels.
    void Set(int unitIndex, CIntPoint destination,
             const std::array<int, kSnapshotPartCount>& figureKinds, int countClass);

    int GetUnitIndex() const { return unitIndex_; }
    CIntPoint GetDestination() const { return destination_; }
    const std::array<int, kSnapshotPartCount>& GetFigureKinds() const { return figureKinds_; }
    int GetCountClass() const { return countClass_; }

    // Settles the unit at the destination and starts its figures walking
    // there; the walk runs in the next ten-frame step.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int unitIndex_ = -1;
    CIntPoint destination_{-1, -1};
    std::array<int, kSnapshotPartCount> figureKinds_{};
    int countClass_ = 0;
};

class CAnimeUnitData : public CAnimeData {
public:
    // A position change this far (map pixels) or more rebuilds the unit's
    // objects at the new place; a shorter one lets the figures walk there.
    static constexpr int kRebuildDistance = 288;

    CAnimeUnitData() : CAnimeData(kAnimeUnit) {}
    ~CAnimeUnitData() override = default;

    // The builder fills it (TakeUnitSnapshot).
    MapUnitSnapshot& GetSnapshot() { return snapshot_; }
    const MapUnitSnapshot& GetSnapshot() const { return snapshot_; }

    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    MapUnitSnapshot snapshot_{};
};

// Actor: the unit; target: what brought this about, or none.
class CAnimeHideUnitData : public CAnimeExecuteData {
public:
    CAnimeHideUnitData() : CAnimeExecuteData(kAnimeHideUnit) {}
    ~CAnimeHideUnitData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
};

// The distance between two map points, the square root taken in 64 bits
// (rounded down; INT32_MAX at most).
int MapPixelDistance(CIntPoint a, CIntPoint b);
