#pragma once
// A square of the map, one of at most 40,000, numbered y * width + x. It
// knows its terrain type, its height, the regional building whose area holds
// it, which of its eight sides are closed and the flags that mark
// construction sites. Squares come only from the scenario; the flags the
// buildings compute (rock squares, city territory) are rebuilt after every
// load.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/world/records/geometry.h"
#include "game/world/records/kind_record.h"

class CByteCursor;
class CChiikiBuildingData;
class CCityData;

inline constexpr int kSquareCount = 40000;

// Whether a map of width x height squares has squares at all and fits the
// square table (squares are numbered y * width + x within it). Taken in 64
// bits: a file may give each side up to 65,535.
inline constexpr bool MapSizeFits(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width * height <= kSquareCount;
}

class CSquareData : public CKindRecord<kKindSquare> {
public:
    static constexpr size_t kScenarioRecordSize = 14;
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
    // Flag word.
    static constexpr uint16_t kFlagWorkSite = 0x0001;
    static constexpr uint16_t kFlagSides = 0x01FE;  // bit d + 1: side toward direction d closed
    static constexpr uint16_t kFlagExcluded = 0x0400;
    static constexpr uint16_t kFlagRocks = 0x0800;
    static constexpr uint16_t kFlagEastWestSite = 0x1000;
    static constexpr uint16_t kFlagNorthSouthSite = 0x2000;
    static constexpr uint16_t kFlagMarked = 0x4000;
    static constexpr uint16_t kFlagTerritory = 0x8000;

    int GetNumber() const override { return GetIndex(); }
    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;

    void LoadScenario(CByteCursor& cursor, int index);

    int GetTerrain() const { return terrain_; }
    void SetTerrain(int terrain) { terrain_ = terrain; }
    int GetHeight() const { return height_; }
    int GetPictureA() const { return pictureA_; }
    int GetPictureB() const { return pictureB_; }
    int GetPictureC() const { return pictureC_; }
    int GetBuildingNumber() const { return building_; }
    int GetValueD() const { return valueD_; }
    int GetValueE() const { return valueE_; }
    uint16_t GetFlags() const { return flags_; }
    void SetFlags(uint16_t mask, bool on);
    uint8_t GetSideBits() const { return sideBits_; }

    // The class of the terrain type (grass for any type not listed).
    int GetTerrainClass() const;
    bool IsWater() const { return GetTerrainClass() == kWater; }
    // The regional building or city whose area holds the square; null for
    // a number outside 0..249.
    CChiikiBuildingData* GetBuilding() const;
    CCityData* GetCity() const;
    // GetBuilding when it is valid, not vacant, and covers the square's
    // sub-grid centre.
    CChiikiBuildingData* GetBuildingCovering() const;
    bool IsInCityTerritory(const CCityData* city) const;
    bool IsFlag12Set() const { return (flags_ & kFlagEastWestSite) != 0; }
    bool IsFlag13Set() const { return (flags_ & kFlagNorthSouthSite) != 0; }
    // The masked flag bits shifted down to bit 0.
    int GetFlagField(uint16_t mask) const;
    static bool IsValidDirection(int d) { return d >= 0 && d <= 7; }
    bool IsSideClosed(int d) const;
    bool IsFullyClosed() const;
    bool HasClosedSide() const { return (flags_ & kFlagSides) != 0; }
    bool IsSideBitLow(int n) const;
    bool IsSideBitHigh(int n) const;

    // (index mod map width, index / map width).
    void GetGridPoint(CIntPoint& out) const;
    void GetGridXY(int& x, int& y) const;
    CIntPoint GetPoint() const;
    // The centre cell (5x + 2, 5y + 2).
    CIntPoint GetSubGridCentre() const;
    void GetSubGridRect(CIntRect& out) const;
    // The square n steps away in direction d, null off the map.
    CSquareData* GetNeighbourInDirection(int d, int n) const;
    bool IsNeighbourOf(const CSquareData* square) const;
    bool IsNotHigherThan(const CSquareData* square) const;
    // -1 for an invalid square.
    int DistanceTo(const CSquareData* square) const;
    int FineDistanceTo(const CSquareData* square) const;
    bool IsOpenForRocks() const;

private:
    int terrain_ = 0;
    int height_ = 0;
    int pictureA_ = 0;
    int pictureB_ = 0;
    int pictureC_ = 0;
    int building_ = -1;
    int valueD_ = 0;
    int valueE_ = 0;
    uint16_t flags_ = 0;
    uint8_t sideBits_ = 0;
};
