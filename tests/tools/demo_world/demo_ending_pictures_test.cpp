// The ending's demo pictures and the event stills this build wrote: each
// scene is a picture, not a plain plate; the frames laid over a picture
// leave it showing; the logo carries its name.

#include "tools/demo_world/pictures/ending_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "framework/picture_bank.h"
#include "framework/pixel_buffer.h"
#include "tests/tools/demo_world/demo_picture_loading.h"
#include "tools/demo_world/pictures/demo_pictures.h"
#include "ui/pictures/still_pictures.h"

namespace {

// The share of the most common value among a picture's pixels, and how many
// values it holds: a plain plate is one fill inside a light and a dark edge.
struct PixelSpread {
    int values = 0;
    double commonest = 1.0;
};

PixelSpread SpreadOf(const PixelBuffer& picture) {
    std::map<std::uint8_t, int> counts;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = picture.bits + static_cast<std::ptrdiff_t>(y) * picture.stride;
        for (int x = 0; x < picture.width; ++x) {
            ++counts[row[x]];
        }
    }
    int most = 0;
    for (const auto& [value, count] : counts) {
        most = std::max(most, count);
    }
    return {static_cast<int>(counts.size()),
            static_cast<double>(most) / (picture.width * picture.height)};
}

// Whether the picture's pixels can be read: an archive that held nothing
// leaves a picture without any, and reading them would end the test program
// instead of failing its test.
::testing::AssertionResult HasPixels(const PixelBuffer* picture) {
    if (picture == nullptr) {
        return ::testing::AssertionFailure() << "no picture";
    }
    if (picture->bits == nullptr || picture->width <= 0 || picture->height <= 0 ||
        picture->stride < picture->width) {
        return ::testing::AssertionFailure()
               << "a picture without pixels (" << picture->width << " x " << picture->height << ", "
               << picture->stride << " bytes a row)";
    }
    return ::testing::AssertionSuccess();
}

// A picture that shows something: many values, none covering most of it.
void ExpectAPicture(const PixelBuffer* picture) {
    ASSERT_TRUE(HasPixels(picture));
    const PixelSpread spread = SpreadOf(*picture);
    EXPECT_GE(spread.values, 8);
    EXPECT_LT(spread.commonest, 0.6);
}

class DemoEndingPictures : public ::testing::Test {
protected:
    DemoEndingPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ResetCommonPicturesReady();
    }
    ~DemoEndingPictures() override {
        PurgeImages(false);
        ClearStillCache();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previous_);
    }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

// The ending's scenes (its backgrounds, the conquest's sets and every
// section picture) are pictures; the frames a section's picture stands
// under have a clear middle, so the picture shows through them.
TEST_F(DemoEndingPictures, TheEndingsScenesArePicturesAndItsFramesShowThem) {
    std::vector<PictureRegistration> ending;
    for (int slot = demo::kEndingFirstSlot;
         slot < demo::kEndingFirstSlot + demo::kEndingPictureCount; ++slot) {
        ending.push_back({slot, 0});
    }
    ASSERT_TRUE(RegisterPictureSlots(ending, false));
    ASSERT_TRUE(LoadPackArchive("G_Ending.qv", 0, demo::kEndingFirstSlot));
    const int scenes[] = {3000, 3003, 3035, 3047, 3049};
    for (int slot : scenes) {
        SCOPED_TRACE(slot);
        ExpectAPicture(GetImageBuffer(slot));
    }
    // The conquest's sets and every section picture, 3036 (the sixth
    // section's failure) among them.
    for (int slot = 3010; slot <= 3036; ++slot) {
        SCOPED_TRACE(slot);
        ExpectAPicture(GetImageBuffer(slot));
    }
    // The conquest's four captions (3036 + k) are plaques, not frames.
    for (int slot = 3037; slot <= 3040; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_FALSE(demo::IsClearFramedEndingSlot(slot));
        const PixelBuffer* caption = GetImageBuffer(slot);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->width, 256);
        EXPECT_EQ(caption->height, 48);
    }
    // The prosperity's frames (3040 + n) and the page's.
    for (int slot : {3041, 3042, 3043, 3044, 3045}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(demo::IsClearFramedEndingSlot(slot));
        const PixelBuffer* frame = GetImageBuffer(slot);
        ASSERT_TRUE(HasPixels(frame));
        const std::uint8_t middle =
            frame->bits[static_cast<std::ptrdiff_t>(frame->height / 2) * frame->stride +
                        frame->width / 2];
        EXPECT_EQ(middle, 0);
    }
}

// The event stills the ending and the realms' falls stand over are
// pictures.
TEST_F(DemoEndingPictures, TheEventStillsArePictures) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    for (int code = 0; code < kEventStillCount; ++code) {
        SCOPED_TRACE(code);
        ExpectAPicture(GetImageBuffer(GetEventStillSlot(code)));
    }
}

// The logo that stands as the program ends carries a name on its plate:
// across the plate's middle row lie more values than a plain plate's.
TEST_F(DemoEndingPictures, TheLogosPlateCarriesItsName) {
    const PictureRegistration logo[] = {{3000, 0}};
    ASSERT_TRUE(RegisterPictureSlots(logo, false));
    ASSERT_TRUE(LoadPackArchive("G_VLogo.qv", 0, 3000));
    const PixelBuffer* picture = GetImageBuffer(3000);
    ASSERT_TRUE(HasPixels(picture));
    ASSERT_GE(picture->width, 300);
    std::vector<std::uint8_t> row;
    const std::uint8_t* bits =
        picture->bits + static_cast<std::ptrdiff_t>(picture->height / 2) * picture->stride;
    for (int x = picture->width / 2 - 150; x < picture->width / 2 + 150; ++x) {
        row.push_back(bits[x]);
    }
    std::sort(row.begin(), row.end());
    EXPECT_GE(std::unique(row.begin(), row.end()) - row.begin(), 3);
}

}  // namespace
