#pragma once
// The land of the strategic map as land-overlay records: one for each
// square's own ground and one for each neighbour whose ground spills over
// onto the square, in drawing order. Deriving and sorting them touches every
// square, so the records of a map are kept in a cache file per map,
// "D_Land%1d%1d.qv", written the first time the map is shown and read on
// every later showing.
//
// The file: u32 count, u32 invalid flag (0 = valid), then count 13-byte
// records in drawing order. The reader takes a file only when everything in
// it agrees with the current map (size, count, and each record the one that
// the squares give at its place in drawing order); anything else is rebuilt
// from the squares and the file written again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world/records/geometry.h"

class CByteCursor;

// Directions of a record: the neighbour its ground spills in from, or the
// square's own ground.
inline constexpr int kLandFromAbove = 1;       // (x, y - 1)
inline constexpr int kLandFromLeft = 2;        // (x - 1, y)
inline constexpr int kLandFromRight = 3;       // (x + 1, y)
inline constexpr int kLandFromBelow = 4;       // (x, y + 1)
inline constexpr int kLandFromAboveLeft = 5;   // (x - 1, y - 1)
inline constexpr int kLandFromAboveRight = 6;  // (x + 1, y - 1)
inline constexpr int kLandFromBelowLeft = 7;   // (x - 1, y + 1)
inline constexpr int kLandFromBelowRight = 8;  // (x + 1, y + 1)
inline constexpr int kLandOwnGround = 9;

// Mask flags of a spilled-ground record.
inline constexpr uint16_t kLandMaskOntoWater = 1;    // drawn on water, bridge or shallows
inline constexpr uint16_t kLandMaskFromLowland = 2;  // source at height 1, terrain 0 or 5

inline constexpr size_t kLandOverlayFileSize = 13;
inline constexpr size_t kLandCacheHeadSize = 8;
// The record's byte fields hold x and y: larger maps are not cached.
inline constexpr int kLandCacheMaxSide = 256;

struct LandOverlay {
    int x = 0;
    int y = 0;
    int height = 0;
    uint32_t picture = 0;
    int direction = kLandOwnGround;
    int terrain = 0;
    int cornerFlags = 0;
    int landStyle = 0;
    // x + (y + picture x H) x W, taken in 64 bits so that a high picture
    // number on a large map keeps its place instead of wrapping.
    int64_t orderKey = 0;
    uint16_t maskFlags = 0;
    // Diamond centre of (x, y) in map pixels.
    CIntPoint centre;

    // One 13-byte record; both do nothing for a null cursor. Byte fields are
    // written as the value's low byte and read back unsigned; Read fills
    // the centre from x and y and leaves the order key alone.
    void Write(CByteCursor* cursor) const;
    void Read(CByteCursor* cursor);

    friend bool operator==(const LandOverlay&, const LandOverlay&) = default;
};

// The picture number that orders a square's ground among the records
// (terrain t, height level h, corner flags c, land style s).
uint32_t LandPictureOf(int terrain, int height, int corners, int style);

// x + (y + picture x H) x W for the current map.
int64_t LandOrderKey(int x, int y, uint32_t picture);

// Every square's records, rows top to bottom, squares left to right: first
// the spilled ground of its neighbours, then its own ground. Unsorted.
std::vector<LandOverlay> CollectLandOverlays();

// Sorts by order key, ascending, as inserting each record in turn into a
// sorted list would: a record whose key is below the mean of the list's
// first and last keys walks in from the front and goes before its equals,
// any other walks in from the back and goes after them. Equal keys thus keep
// their order in the back half and reverse it in the front half.
void SortLandOverlays(std::vector<LandOverlay>& records);

// "D_Land%1d%1d.qv" of the map number's tens and units.
std::string LandCacheFileName(int mapNumber);

// The file's bytes for the records: count, flag 0, the records.
std::vector<uint8_t> LandCacheBytes(const std::vector<LandOverlay>& records);

// Checks a cache file's bytes against the current map's records in drawing
// order and, when every check passes, replaces `records` with the file's
// records. Otherwise `records` is
// left as it was, the refusing check is reported and the result is false.
[[nodiscard]] bool ReadLandCache(const std::vector<uint8_t>& bytes,
                                 std::vector<LandOverlay>& records);

enum class LandCacheSource {
    kFile,     // the cache file was read
    kBuilt,    // built from the squares and written to the cache file
    kUnsaved,  // built from the squares; no cache written (map too large, or
               // the write failed, which is reported)
};

// The land list of the current map: the cache file `mapNumber` names in
// `folder` when it is valid for the map, else the records built from the
// squares, which are then written to that file.
LandCacheSource BuildLandCache(const std::filesystem::path& folder, int mapNumber,
                               std::vector<LandOverlay>& landList);
