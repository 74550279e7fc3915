// The zoom-in scene's demo archives this build wrote: every picture the
// scene names reads back in its shape, and so does every palette.

#include "tools/demo_world/pictures/zoom_in_pictures.h"

#include <gtest/gtest.h>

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

}  // namespace
