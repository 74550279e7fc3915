#pragma once
// A square of the map, one of at most 40,000, numbered y * width + x. It
// knows its terrain type; its position follows from its number and the
// current map width.

#include "game/world/geometry.h"
#include "game/world/kind_record.h"

inline constexpr int kSquareCount = 40000;

class CSquareData : public CKindRecord<kKindSquare> {
public:
    // Terrain classes.
    enum TerrainClass {
        kForest = 0,
        kEarth = 1,
        kGrass = 2,
        kSwamp = 3,
        kWater = 4,
        kBridge = 5,
        kRock = 6,
        kShallows = 7,
    };

    void Clear() override {
        CKindRecord::Clear();
        terrain_ = 0;
    }
    int GetTerrain() const { return terrain_; }
    void SetTerrain(int terrain) { terrain_ = terrain; }
    // The class of the terrain type (grass for any type not listed).
    int GetTerrainClass() const;
    bool IsWater() const { return GetTerrainClass() == kWater; }
    // (index mod map width, index / map width).
    void GetGridPoint(CIntPoint& out) const;
    CIntPoint GetPoint() const;
    // The centre cell (5x + 2, 5y + 2).
    CIntPoint GetSubGridCentre() const;

private:
    int terrain_ = -1;
};
