// The zoom-in scene's demo archives this build wrote: every picture the
// scene names reads back in its shape, and so does every palette; the two
// sides' ground and figures keep apart.

#include "tools/demo_world/pictures/zoom_in_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "ui/pictures/picture_archives.h"

namespace {

class DemoZoomInPictures : public ::testing::Test {
protected:
    DemoZoomInPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    }
    ~DemoZoomInPictures() override { SetInstalledDataFolder(previous_); }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

TEST_F(DemoZoomInPictures, EveryPictureAndPaletteReadsBack) {
    ASSERT_TRUE(LoadPaletteRange(0, "P_ZoomIn.qv", 0, demo::kZoomInPaletteCount - 1));
    PaletteRecord palette = *GetPaletteRecord(0);
    for (int index = 0; index < demo::kZoomInPictureCount; ++index) {
        SCOPED_TRACE(index);
        PixelBuffer picture;
        ASSERT_TRUE(LoadArchiveEntry("G_ZoomIn.qv", picture,
                                     reinterpret_cast<std::uint8_t*>(&palette), index));
        const demo::ZoomInPictureShape shape = demo::ZoomInPictureShapeOf(index);
        EXPECT_EQ(picture.width, shape.cellWidth);
        EXPECT_EQ(picture.height, shape.cellHeight * shape.patterns);
    }
    PixelBuffer past;
    EXPECT_FALSE(LoadArchiveEntry("G_ZoomIn.qv", past, reinterpret_cast<std::uint8_t*>(&palette),
                                  demo::kZoomInPictureCount));
}

// The colour at the middle of the first pattern of picture |index| drawn
// with palette |palette|.
std::array<std::uint8_t, 3> MiddleColour(int index, int palette) {
    PaletteRecord record = *GetPaletteRecord(palette);
    PixelBuffer picture;
    if (!LoadArchiveEntry("G_ZoomIn.qv", picture, reinterpret_cast<std::uint8_t*>(&record),
                          index)) {
        return {};
    }
    const demo::ZoomInPictureShape shape = demo::ZoomInPictureShapeOf(index);
    const std::uint8_t at =
        picture.bits[shape.cellHeight / 2 * picture.stride + shape.cellWidth / 2];
    EXPECT_NE(at, 0) << "picture " << index << " is clear in its middle";
    const std::uint8_t* entry = picture.header + 40 + at * 4;
    return {entry[0], entry[1], entry[2]};
}

// Where the two sides' squares meet, and where their figures mix, each
// side keeps its own colour: the attacker's ground pieces (even) against
// the defender's (odd) of every land and season, the foot soldiers of the
// attacker's kinds against the defender's, and the two name plates.
TEST_F(DemoZoomInPictures, TheTwoSidesGroundAndFiguresDiffer) {
    ASSERT_TRUE(LoadPaletteRange(0, "P_ZoomIn.qv", 0, demo::kZoomInPaletteCount - 1));
    for (int attacker = 0; attacker <= 32; attacker += 2) {
        SCOPED_TRACE(attacker);
        EXPECT_NE(MiddleColour(attacker, attacker), MiddleColour(attacker + 1, attacker + 1));
    }
    // Foot soldiers: the attacker's kind (palette 60, picture 60) and the
    // defender's (palette 75, picture 61).
    EXPECT_NE(MiddleColour(60, 60), MiddleColour(61, 75));
    // The name plates: the attacker's (141, palette 98), the defender's (142,
    // palette 99).
    EXPECT_NE(MiddleColour(141, 98), MiddleColour(142, 99));
}

}  // namespace
