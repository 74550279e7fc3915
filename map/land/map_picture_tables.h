#pragma once
// The pictures of the map views: the (picture id, palette slot) pairs that
// a view registers before it loads its archives, and the archives that fill
// them. The map base owns slots 5000-6076 (unit figures, effects, building
// pieces and ground tiles, the panel's and menus' parts, the turn banners;
// palettes 0-82); the strategic map adds slots 10000-11067 (water, bridges,
// ground textures, clouds, border marks, masks, covers, meshes; palettes
// 83-107, the season's ground colours in 85). A sheet of equal cells is
// registered with the sheet flag (bit 31) and its grid: columns in bits
// 16-23, rows in bits 24-30.

#include <cstdint>
#include <span>

#include "framework/picture_bank.h"

// One archive a map view loads: its palettes go into consecutive palette
// slots from firstPalette and its pictures into consecutive picture slots
// from firstPicture (-1: none). An archive the map cannot be played without
// is required; any other that cannot be read leaves its pictures empty.
struct MapPictureArchive {
    const char* name;
    int firstPalette;
    int firstPicture;
    bool required = false;
};

// The map base: "G_UnitS.qv" to "P_BAdd.qv", in loading order. Only the
// panel's archive is required: it holds the panel, the text buttons and
// the menu frames every order is given through. Without the others the
// figures, effects, buildings or banners show empty.
inline constexpr MapPictureArchive kMapViewArchives[] = {
    {"G_UnitS.qv", 0, 5000},  {"G_Effect.qv", 21, 5611},     {"G_LBuild.qv", -1, 5663},
    {"G_LBAdd.qv", -1, 5947}, {"G_Main.qv", 60, 5975, true}, {"G_LocalM.qv", 81, 6073},
    {"P_LBuild.qv", 41, -1},  {"P_BAdd.qv", 53, -1},
};
inline constexpr int kMapViewPictureFirst = 5000;
inline constexpr int kMapViewPictureCount = 1077;

// The strategic map: its picture archives, then its palette files, in
// loading order. The ground textures and the land masks that cut them are
// required: without either no ground is painted and the map shows black.
// Without the others the bridges, water, clouds, marks, meshes or covers
// show empty, or pictures show in whatever colours their palette slots
// held before. The season palette follows them into slot 85.
inline constexpr MapPictureArchive kMainmapArchives[] = {
    {"G_LHashi.qv", -1, 10004}, {"G_LLand.qv", -1, 10006, true}, {"G_LCloud.qv", -1, 10777},
    {"G_LMask.qv", -1, 10000},  {"G_MapMkr.qv", -1, 10794},      {"G_MASK.qv", -1, 10806, true},
    {"G_MESH.qv", -1, 10972},   {"G_MapCov.qv", -1, 10968},      {"P_LndAdd.qv", 83, -1},
    {"P_MapEtc.qv", 106, -1},   {"P_LCloud.qv", 98, -1},         {"P_MapMkr.qv", 103, -1},
    {"P_MASK.qv", 104, -1},     {"P_MESH.qv", 105, -1},
};
inline constexpr int kMainmapPictureFirst = 10000;
inline constexpr int kMainmapPictureCount = 1068;

// The season palettes (spring, summer, autumn, winter), each loaded into
// the ground's palette slot.
inline constexpr const char* kSeasonPaletteArchives[4] = {"P_Land_S.qv", "P_Land_N.qv",
                                                          "P_Land_A.qv", "P_Land_W.qv"};
inline constexpr int kSeasonPaletteSlot = 85;

// Picture slots of the strategic map's land.
inline constexpr int kWaterPictureFirst = 10000;   // 4, by square parity
inline constexpr int kBridgePictureFirst = 10004;  // 2, by the bridge byte
inline constexpr int kGroundPictureFirst = 10006;  // 771 textures
inline constexpr int kGroundPictureLast = 10776;
inline constexpr int kThinCloudPictureFirst = 10777;   // 6
inline constexpr int kOutsidePicture = 10783;          // 384 x 192, tiled
inline constexpr int kCloudPictureFirst = 10788;       // 6
inline constexpr int kBorderMarkPictureFirst = 10794;  // 12
inline constexpr int kMaskPictureFirst = 10806;        // 162: 18 runs of 9
inline constexpr int kCoverPictureFirst = 10968;       // 4
inline constexpr int kMeshPictureFirst = 10972;        // 96

// The registrations of slots 5000-6076, one for each slot in order.
std::span<const PictureRegistration> MapViewPictureTable();
// The registrations of slots 10000-11067, one for each slot in order.
std::span<const PictureRegistration> MainmapPictureTable();
