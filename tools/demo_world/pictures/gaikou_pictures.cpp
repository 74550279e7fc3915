/*
 * Builds the pictures and palettes of the two Gaikou archives from plain rectangles.
 * GaikouPictureShapeOf gives each index its cell size and number of patterns, and that number also
 * picks the painter: one pattern makes a panel, more make a strip. WriteGaikouPictures gathers the
 * pictures in index order, then the palettes, and writes the two files one after the other.
 */
#include "tools/demo_world/pictures/gaikou_pictures.h"

#include <cstdint>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

constexpr int kHallLoop = 24;
constexpr int kRulersHallLoop = 20;
constexpr int kRulersHall = 43;
constexpr int kHall = 44;
constexpr int kBandLeft = 48;
constexpr int kBandMiddle = 49;
constexpr int kBandRight = 50;

// Patterns side by side: in each cell a body whose height and colour step
// with the pattern, on colour 0.
ArchivePicture GaikouStrip(const GaikouPictureShape& shape, int index) {
    ArchivePicture picture =
        fixtures::FlatPicture(static_cast<std::uint32_t>(shape.cellWidth * shape.patterns),
                              static_cast<std::uint32_t>(shape.cellHeight), 0);
    for (int p = 0; p < shape.patterns; ++p) {
        const int left = p * shape.cellWidth;
        const int inset = shape.cellWidth / 5;
        // Lowers the top and shortens the body by the same amount, so the foot stays put. In a 64
        // x 112 cell pattern 0 covers rows 14 to 97; pattern 9 bends by 1008 / 40 = 25 and covers
        // 39 to 97.
        const int bend = p * shape.cellHeight / 40;
        // Stays within 16 to 239, clear of the background's 0 and the panels' line colour 250.
        // Index 2, pattern 3 gives 16 + 73 = 89.
        const auto colour = static_cast<std::uint8_t>(16 + (index * 11 + p * 17) % 224);
        Fill(picture, left + inset, shape.cellHeight / 8 + bend, shape.cellWidth - 2 * inset,
             shape.cellHeight * 3 / 4 - bend, colour);
    }
    return picture;
}

// A hall, a piece of it or a part of the band: a framed panel.
ArchivePicture GaikouPanel(const GaikouPictureShape& shape, int index) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(shape.cellWidth),
                                                   static_cast<std::uint32_t>(shape.cellHeight),
                                                   static_cast<std::uint8_t>(40 + index * 3));
    // Lines run along the top and bottom only, so the band's parts show no upright line where they
    // meet.
    Fill(picture, 0, 0, shape.cellWidth, 2, 250);
    Fill(picture, 0, shape.cellHeight - 2, shape.cellWidth, 2, 250);
    return picture;
}

}  // namespace

GaikouPictureShape GaikouPictureShapeOf(int index) {
    switch (index) {
        case kHallLoop:
        case kRulersHallLoop:
            return {48, 64, 10};
        case kRulersHall:
        case kHall:
            return {680, 420, 1};
        case 19:
        case 21:
        case 22:
        case 23:
            return {96, 72, 1};
        case 45:
        case 46:
        case 47:
            return {32, 48, 8};
        case kBandLeft:
        case kBandRight:
            return {48, 96, 1};
        case kBandMiddle:
            return {24, 96, 1};
        default:
            break;
    }
    // The figures (0-18) and their reflections (25-42).
    return {64, 112, 10};
}

bool WriteGaikouPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> pictures;
    for (int index = 0; index < kGaikouPictureCount; ++index) {
        const GaikouPictureShape shape = GaikouPictureShapeOf(index);
        pictures.push_back(shape.patterns == 1 ? GaikouPanel(shape, index)
                                               : GaikouStrip(shape, index));
    }
    std::vector<ArchivePalette> palettes;
    for (int i = 0; i < kGaikouPaletteCount; ++i) {
        // The grade has to fit a byte: 60, 140 and 220 do, while a fourth palette's 300 would wrap
        // to 44.
        ArchivePalette palette = fixtures::GradePalette(static_cast<std::uint8_t>(60 + i * 80));
        if (i == 1) {
            for (auto& colour : palette.colors) {
                // Replaces the fourth component of every entry, colour 0 included.
                colour[3] = 0x40;
            }
        }
        palettes.push_back(palette);
    }
    // When the first write fails, the second is not tried and the first error stands.
    return Write(folder, "G_Gaikou.qv", fixtures::MakeIndexedArchive(pictures), error) &&
           Write(folder, "P_Gaikou.qv", fixtures::MakePaletteSection(palettes), error);
}

}  // namespace demo
