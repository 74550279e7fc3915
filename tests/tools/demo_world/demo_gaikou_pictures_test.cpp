// The diplomacy scene's demo archives this build wrote: every picture reads
// back in its shape, with both palettes, and the scene's sprites cut them
// into whole patterns.

#include "tools/demo_world/pictures/gaikou_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "ui/pictures/picture_archives.h"

namespace {

class DemoGaikouPictures : public ::testing::Test {
protected:
    DemoGaikouPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    }
    ~DemoGaikouPictures() override { SetInstalledDataFolder(previous_); }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

TEST_F(DemoGaikouPictures, EveryPictureAndPaletteReadsBack) {
    ASSERT_TRUE(LoadPaletteRange(0, "P_Gaikou.qv", 0, demo::kGaikouPaletteCount - 1));
    PaletteRecord palette = *GetPaletteRecord(0);
    for (int index = 0; index < demo::kGaikouPictureCount; ++index) {
        SCOPED_TRACE(index);
        PixelBuffer picture;
        ASSERT_TRUE(LoadArchiveEntry("G_Gaikou.qv", picture,
                                     reinterpret_cast<std::uint8_t*>(&palette), index));
        const demo::GaikouPictureShape shape = demo::GaikouPictureShapeOf(index);
        EXPECT_EQ(picture.width, shape.cellWidth * shape.patterns);
        EXPECT_EQ(picture.height, shape.cellHeight);
    }
    PixelBuffer past;
    EXPECT_FALSE(LoadArchiveEntry("G_Gaikou.qv", past, reinterpret_cast<std::uint8_t*>(&palette),
                                  demo::kGaikouPictureCount));
    // The reflections' palette is drawn at half alpha.
    EXPECT_EQ(GetPaletteRecord(1)->colors[5].alpha, 0x40);
    EXPECT_EQ(GetPaletteRecord(0)->colors[5].alpha, 0x80);
}

}  // namespace
