/*
 * Makes the map's building pieces and ground tiles from plain shapes, with colours that follow
 * from the index alone, so that neighbouring pictures differ. WriteBuildingPictures builds both
 * sets in index order, which is the order they are handed to the archives, and writes the palettes
 * to files of their own, since the pack archives get none. The size of a piece depends on the run
 * its index falls in.
 */
#include "tools/demo_world/pictures/building_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// Index runs of "G_LBuild.qv": towers 0-13, bodies 14-104, spires 105-160,
// upper parts 161-251, spare pieces after them.
constexpr int kBodiesFirst = 14;
constexpr int kSpiresFirst = 105;
constexpr int kUppersFirst = 161;
constexpr int kSparesFirst = 252;

// A block on colour 0 (the key): walls in the lower part, a roof of a
// lighter tone narrowing to the top.
ArchivePicture Block(int width, int height, int index) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    const int roof = height * 2 / 5;
    // The remainder is taken before the sum, so this is 16 + (index * 11) % 200, from 16 to 215.
    // The roof's 24 more reaches 239 at most, so both fit a byte and neither is the key colour 0.
    const auto wall = static_cast<std::uint8_t>(16 + index * 11 % 200);
    const auto top = static_cast<std::uint8_t>(wall + 24);
    for (int y = 0; y < height; ++y) {
        // For a 176 x 94 body, roof is 37 and the inset runs from 58 in row 0 to 1 in row 36, then
        // jumps to 17 for the walls, so the eaves overhang them. A roof of 0 rows never reaches
        // the division.
        const int inset = y < roof ? (roof - y) * width / (3 * roof) : width / 10;
        for (int x = inset; x < width - inset; ++x) {
            picture.pixels[static_cast<std::size_t>(y * width + x)] = y < roof ? top : wall;
        }
    }
    return picture;
}

// A ground tile: a diamond filling the picture, on colour 0.
ArchivePicture Tile(int index) {
    const int width = kBuildingTileSize[0];
    const int height = kBuildingTileSize[1];
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    const auto colour = static_cast<std::uint8_t>(40 + index * 5 % 180);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances are doubled and scaled by the other side, which keeps pixel centres and
            // the slope in whole numbers. In an 84 x 44 tile the top row fills only columns 41 and
            // 42.
            const int dx = std::abs(2 * x + 1 - width) * height;
            const int dy = std::abs(2 * y + 1 - height) * width;
            if (dx + dy <= width * height) {
                picture.pixels[static_cast<std::size_t>(y * width + x)] = colour;
            }
        }
    }
    return picture;
}

}  // namespace

std::array<int, 2> BuildingPieceSize(int index) {
    if (index >= kBodiesFirst && index < kSpiresFirst) {
        return {176, 94};
    }
    if (index >= kUppersFirst && index < kSparesFirst) {
        return {88, 48};
    }
    // Towers, spires and spare pieces share this size.
    return {48, 64};
}

bool WriteBuildingPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> pieces;
    for (int index = 0; index < kBuildingPieceCount; ++index) {
        const std::array<int, 2> size = BuildingPieceSize(index);
        pieces.push_back(Block(size[0], size[1], index));
    }
    std::vector<ArchivePicture> tiles;
    for (int index = 0; index < kBuildingTileCount; ++index) {
        tiles.push_back(Tile(index));
    }
    const std::vector<ArchivePalette> palettes(kBuildingPaletteCount, fixtures::GradePalette(96));
    return Write(folder, "G_LBuild.qv", fixtures::MakePackArchive({}, pieces), error) &&
           Write(folder, "G_LBAdd.qv", fixtures::MakePackArchive({}, tiles), error) &&
           Write(folder, "P_LBuild.qv", fixtures::MakePaletteSection(palettes), error) &&
           Write(folder, "P_BAdd.qv", fixtures::MakePaletteSection(palettes), error);
}

}  // namespace demo
