// The tutorial chooser, the music hall and the gallery over the demo data:
// the front end's four archives loaded into their slots as the start-up
// scene loads them, each dialog draws its pictures as they are.

#include <gtest/gtest.h>

#include <vector>

#include "app/bgm_dlg.h"
#include "app/gallery_dlg.h"
#include "app/tutorial_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "ui/picture_archives.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

// Loads the demo archives over the numbered pictures of the base fixture, then compares single
// screen pixels of each dialog with the same picture drawn alone. SetUp walks kArchives to fill
// the slots, and ExpectShown does the comparing from inside a step, while the dialog is still
// running. Each test then sends the back command and checks the number its run returns.
struct Archive {
    const char* name;
    int palette;
    int firstSlot;
    int count;
};
// The slot ranges join without gap or overlap: 3600 + 52 = 3652, + 1 = 3653, + 212 = 3865, and the
// last ends at 3927.
constexpr Archive kArchives[] = {{"G_Start.qv", 0, 3600, 52},
                                 {"G_LocalS.qv", 50, 3652, 1},
                                 {"G_Start2.qv", 51, 3653, 212},
                                 {"G_BGGAL.qv", 136, 3865, 63}};

// Where a picture stands, how it is drawn, and a point of it that nothing
// covers.
struct Shown {
    std::int32_t picture;
    std::uint32_t flags;
    int left, top;
    int x, y;
};

void ExpectShown(std::initializer_list<Shown> pictures) {
    for (const Shown& s : pictures) {
        SCOPED_TRACE(s.picture);
        ASSERT_NE(GetImageBuffer(s.picture), nullptr);
        // PicturePixel draws on the back buffer but puts the pixel back, so the two arguments may
        // be evaluated in either order.
        EXPECT_EQ(ScreenPixel(s.x, s.y), PicturePixel(s.picture, s.flags, s.left, s.top, s.x, s.y));
    }
}

class FrontEndDemoTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        for (const Archive& archive : kArchives) {
            SCOPED_TRACE(archive.name);
            std::vector<PictureRegistration> slots;
            for (int i = 0; i < archive.count; ++i) {
                slots.push_back({archive.firstSlot + i, archive.palette});
            }
            // A failure here ends SetUp, and the test's body is then not run.
            ASSERT_TRUE(RegisterPictureSlots(slots, false));
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.palette, archive.firstSlot));
        }
    }
};

TEST_F(FrontEndDemoTest, TheTutorialChooserShowsItsStillPanelAndButtons) {
    Push<CTutorialDlg>([](CTutorialDlg& dialog) {
        ExpectShown({{3661, 0, 602, 478, 610, 490},
                     {3725, 0, 512, 96, 900, 380},
                     {3628, 0, 0, 222, 5, 230}});
        dialog.NotifyCommand(CTutorialDlg::kBackId);
    });
    EXPECT_EQ(RunTutorialDlg(), 6);
}

TEST_F(FrontEndDemoTest, TheMusicHallShowsItsTrackButtonsAndSideStrip) {
    Push<CBGMDlg>([](CBGMDlg& dialog) {
        ExpectShown(
            {{3870, 64, 0, 210, 2, 216}, {3887, 64, 512, 420, 514, 426}, {3891, 64, 0, 0, 50, 70}});
        dialog.NotifyCommand(CBGMDlg::kBackId);
    });
    EXPECT_EQ(RunBgmDlg(), 23);
}

TEST_F(FrontEndDemoTest, TheGalleryShowsTheSelectedThumbnailAndItsPageButtons) {
    options_.SetArt(4, true);
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        // The check follows in the same step, so the thumbnail must be on the screen by the time
        // this call returns.
        dialog.NotifyCommand(1005);
        ExpectShown({{3912, 64, 375, 88, 600, 150}, {3895, 0, 480, 631, 540, 660}});
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

}  // namespace
