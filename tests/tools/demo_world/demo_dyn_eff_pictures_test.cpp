// The dynamic effects' demo archives this build wrote: each effect's
// palette and its four pictures read back in their shape.

#include "tools/demo_world/pictures/dyn_eff_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "ui/pictures/picture_archives.h"

namespace {

// Points the data folder at the built archives for one test. previous_ reads the old folder in the
// initializer list, before the body changes it, so the destructor can put it back.
class DemoDynEffPictures : public ::testing::Test {
protected:
    DemoDynEffPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        // Ties each slot to 108, the number the test loads the palettes under.
        for (int i = 0; i < demo::kDynEffPicturesPerEffect; ++i) {
            RegisterImage({30000 + i, 108}, false);
        }
    }
    ~DemoDynEffPictures() override { SetInstalledDataFolder(previous_); }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

TEST_F(DemoDynEffPictures, EveryEffectLoadsItsFourPictures) {
    for (int effect = 0; effect < demo::kDynEffEffectCount; ++effect) {
        SCOPED_TRACE(effect);
        // The pictures lie effect after effect and the range's end is included: at four per
        // effect, effect 2 reads entries 8 to 11. Each pass reuses the slots from 30000, so an
        // effect is checked before the next is loaded.
        const int first = effect * demo::kDynEffPicturesPerEffect;
        ASSERT_TRUE(LoadPaletteRange(108, "P_DynEff.qv", effect, -1));
        ASSERT_TRUE(LoadPictureRange(30000, "G_DynEff.qv", first,
                                     first + demo::kDynEffPicturesPerEffect - 1));
        for (int i = 0; i < demo::kDynEffPicturesPerEffect; ++i) {
            const PixelBuffer* picture = GetImageBuffer(30000 + i);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->width, demo::kDynEffPictureWidth);
            EXPECT_EQ(picture->height, demo::kDynEffPictureHeight);
        }
    }
}

}  // namespace
