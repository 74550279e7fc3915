// The front end's dialogs over the demo data:
// the front end's four archives loaded into their slots as the start-up
// scene loads them, each dialog draws its pictures as they are.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/front/bgm_dlg.h"
#include "app/front/gallery_dlg.h"
#include "app/front/select_scenario_dlg.h"
#include "app/front/startup_all_ok_dlg.h"
#include "app/front/startup_env_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/front/tutorial_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/small_world.h"
#include "ui/pictures/picture_archives.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

// Ties an archive to the run of slots registered for it, firstSlot up to firstSlot + count - 1.
// SetUp hands palette and firstSlot to the registration and to the load alike, so a change here
// moves both together.
struct Archive {
    const char* name;
    int palette;
    int firstSlot;
    int count;
};
// The four runs join without a gap or an overlap: 3600 + 52 = 3652, 3652 + 1 = 3653, 3653 + 212 =
// 3865, and the last run ends at 3927. Changing one count shifts the start of the runs after it,
// and the picture numbers in the tests below depend on those starts.
constexpr Archive kArchives[] = {{"G_Start.qv", 0, 3600, 52},
                                 {"G_LocalS.qv", 50, 3652, 1},
                                 {"G_Start2.qv", 51, 3653, 212},
                                 {"G_BGGAL.qv", 136, 3865, 63}};

// Where a picture stands, how it is drawn, and a point of it that nothing
// covers.
struct Shown {
    std::int32_t picture;
    // Passed on to PicturePixel, so the expected pixel is worked out with the same drawing flags
    // the dialog is expected to use.
    std::uint32_t flags;
    int left, top;
    // Screen coordinates, not offsets into the picture. With left 602 and x 610 the sampled column
    // is the picture's column 8.
    int x, y;
};

// Samples one screen pixel per picture and compares it with the pixel that picture would give
// there if drawn at left, top. It must run while the dialog is up, which is why the tests call it
// from inside their pushed steps.
void ExpectShown(std::initializer_list<Shown> pictures) {
    for (const Shown& s : pictures) {
        SCOPED_TRACE(s.picture);
        // A missing picture ends this helper alone: the rest of the list goes unchecked, but the
        // calling step still goes on to the command that closes the dialog.
        ASSERT_NE(GetImageBuffer(s.picture), nullptr);
        EXPECT_EQ(ScreenPixel(s.x, s.y), PicturePixel(s.picture, s.flags, s.left, s.top, s.x, s.y));
    }
}

class FrontEndDemoTest : public FrontEndDlgTest {
protected:
    // The base fixture is set up before the data folder is chosen and the archives are read. A
    // fatal failure here makes GoogleTest skip the test's body, so the tests can count on all four
    // archives having loaded.
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        for (const Archive& archive : kArchives) {
            SCOPED_TRACE(archive.name);
            std::vector<PictureRegistration> slots;
            for (int i = 0; i < archive.count; ++i) {
                slots.push_back({archive.firstSlot + i, archive.palette});
            }
            // The slots have to be known before the archive is loaded into them, so registration
            // comes first for each archive.
            ASSERT_TRUE(RegisterPictureSlots(slots, false));
            ASSERT_TRUE(LoadPackArchive(archive.name, archive.palette, archive.firstSlot));
        }
    }
};

TEST_F(FrontEndDemoTest, TheTutorialChooserShowsItsStillPanelAndButtons) {
    // The step is queued before the dialog exists and runs inside RunTutorialDlg below, once the
    // dialog is up. Its last act is the Back command, which lets the modal run return.
    Push<CTutorialDlg>([](CTutorialDlg& dialog) {
        ExpectShown({{3661, 0, 602, 478, 610, 490},
                     {3725, 0, 512, 96, 900, 120},
                     {3628, 0, 0, 222, 5, 230}});
        dialog.NotifyCommand(CTutorialDlg::kBackId);
    });
    EXPECT_EQ(RunTutorialDlg(), 6);
}

TEST_F(FrontEndDemoTest, TheMusicHallShowsItsTrackButtonsAndSideStrip) {
    Push<CBGMDlg>([](CBGMDlg& dialog) {
        // All three pictures come from G_BGGAL.qv, whose slots begin at 3865: 3870 is the sixth of
        // them.
        ExpectShown(
            {{3870, 64, 0, 210, 2, 216}, {3887, 64, 512, 420, 514, 426}, {3891, 64, 0, 0, 50, 70}});
        dialog.NotifyCommand(CBGMDlg::kBackId);
    });
    EXPECT_EQ(RunBgmDlg(), 23);
}

TEST_F(FrontEndDemoTest, TheGalleryShowsTheSelectedThumbnailAndItsPageButtons) {
    // Movie 4 belongs to the first button of the first page, so marking it seen gives that page a
    // movie to select and a thumbnail, 3912, to draw.
    options_.SetArt(4, true);
    Push<CGalleryDlg>([](CGalleryDlg& dialog) {
        // The gallery keeps its page between runs, so the first page is chosen explicitly before
        // anything is compared.
        dialog.NotifyCommand(1005);
        ExpectShown({{3912, 64, 375, 88, 600, 150}, {3895, 0, 480, 631, 540, 660}});
        dialog.NotifyCommand(CGalleryDlg::kBackId);
    });
    EXPECT_EQ(RunGalleryDlg(), 8);
}

TEST_F(FrontEndDemoTest, TheStartMenuShowsItsButtonsAndItsEmblem) {
    Push<CStartupMainDlg>([](CStartupMainDlg& dialog) {
        ExpectShown({{3629, 64, 0, 264, 5, 270}, {3633, 64, 0, 432, 5, 440}});
        // The emblem shows one 48-pixel cell of its strip.
        DibRect rect{};
        // The size of the object is checked rather than its pixels: a rect as wide as the whole
        // strip would mean that the cell was not cut out.
        dialog.GetEmblemObject()->GetRect(&rect);
        EXPECT_EQ(std::make_pair(rect.right - rect.left, rect.bottom - rect.top),
                  std::make_pair(48, 48));
        dialog.NotifyCommand(CStartupMainDlg::kQuitId);
    });
    EXPECT_EQ(RunStartMenu(true), -1);
}

TEST_F(FrontEndDemoTest, TheEnvironmentDialogShowsItsRowsFrameAndButtons) {
    Push<CStartupEnvDlg>([](CStartupEnvDlg& dialog) {
        ExpectShown({{3729, 0, 0, 180, 300, 230},
                     {3734, 0, 0, 600, 300, 650},
                     {3728, 0, 80, 175, 81, 176}});
        // The OK button in one of its four looks, whichever the focus
        // gives it.
        bool shown = false;
        // The four looks lie side by side in picture 3625, 104 pixels apart. Moving the picture's
        // assumed left edge by 104 per look brings another look under the same screen point: x 750
        // falls on picture column 6, 110, 214 or 318.
        for (int look = 0; look < 4; ++look) {
            shown = shown || ScreenPixel(750, 674) ==
                                 PicturePixel(3625, 64, 744 - 104 * look, 672, 750, 674);
        }
        EXPECT_TRUE(shown);
        dialog.NotifyCommand(CStartupEnvDlg::kStartId);
    });
    EXPECT_EQ(RunStartupEnvDlg(), 0);
}

TEST_F(FrontEndDemoTest, TheScenarioChooserShowsItsPanelsMapAndMarkers) {
    // Each of these three objects takes the address of the one before it, so the order is fixed.
    // They are destroyed in reverse, after the dialog's modal run has returned.
    FiguresView view;
    ViewDocument document(&view);
    ActiveDocument active(&document);
    // The page is static state of the class, set before the run so that GetEntry(0, ...) below
    // reads the page on show.
    CSelectScenarioDlg::SetCurrentPage(0);
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        ExpectShown({{3639, 64, 448, 48, 1010, 60},
                     {3723, 64, 0, 120, 420, 164},
                     {3725, 64, 512, 96, 900, 120},
                     {3722, 64, 552, 432, 960, 600},
                     {3720, 0, 456, 136, 470, 465}});
        // A city below the decorations shows its owner's marker.
        const int owner = dialog.GetEntry(0, dialog.GetSelected()).Owner(43);
        // The owner is added to kFirstMarker to get the picture number, so a negative owner would
        // name a picture before the markers.
        ASSERT_GE(owner, 0);
        const CVisualObject* marker = dialog.GetOwnerMap().GetMarker(43);
        ASSERT_NE(marker, nullptr);
        // The place is read from the marker object itself, so this checks which owner's picture is
        // drawn and that it reaches the screen, not where city 43 lies. The sample is two pixels
        // in from the corner.
        ExpectShown({{CStartupCityMap::kFirstMarker + owner, 0, marker->x_, marker->y_,
                      marker->x_ + 2, marker->y_ + 2}});
        dialog.NotifyCommand(CSelectScenarioDlg::kBackId);
    });
    EXPECT_EQ(RunScenarioChooser(), CSelectScenarioDlg::kBackResult);
}

TEST_F(FrontEndDemoTest, TheConfirmationShowsItsPanelsRowsAndMap) {
    // Declared first, so the world outlives the view, the document and the modal run.
    fixtures::SmallWorld world;
    FiguresView view;
    ViewDocument document(&view);
    ActiveDocument active(&document);
    Push<CStartupAllOKDlg>([](CStartupAllOKDlg& dialog) {
        // Picture 3720 is also drawn by the scenario chooser, there with its left edge at 456 and
        // here at 0.
        ExpectShown({{3726, 64, 496, 128, 1010, 500},
                     {3705, 64, 504, 240, 1010, 244},
                     {3727, 64, 0, 96, 480, 100},
                     {3735, 64, 0, 474, 480, 476},
                     {3738, 64, 0, 600, 480, 636},
                     {3720, 0, 0, 136, 10, 460}});
        dialog.NotifyCommand(CStartupAllOKDlg::kBackId);
    });
    EXPECT_EQ(RunStartupAllOKDlg(), CStartupAllOKDlg::kBackResult);
}

// The start-up view's pictures: strips of whole images, the figures'
// sheets as many cells wide as their strips have frames.
TEST_F(FrontEndDemoTest, TheStartUpViewsPicturesHaveTheirCells) {
    // A range of pictures, both ends included, that share a number of cells across.
    struct Case {
        std::int32_t first;
        std::int32_t last;
        int columns;
    };
    for (const Case& c :
         {Case{3600, 3619, 1}, Case{3638, 3638, 1}, Case{3640, 3641, 6}, Case{3642, 3642, 4},
          Case{3643, 3644, 8}, Case{3652, 3652, 1}, Case{3620, 3620, 1}}) {
        for (std::int32_t picture = c.first; picture <= c.last; ++picture) {
            SCOPED_TRACE(picture);
            const PixelBuffer* buffer = GetImageBuffer(picture);
            ASSERT_NE(buffer, nullptr);
            // The width must divide evenly into the cells, and a cell must be at least 32 pixels
            // wide. For 3640 with 6 columns that means a multiple of 6 and no less than 192.
            EXPECT_EQ(buffer->width % c.columns, 0);
            EXPECT_GE(buffer->width / c.columns, 32);
            EXPECT_GE(buffer->height, 32);
        }
    }
    // The strips' images are alike in size, so that one place shows each.
    for (std::int32_t picture = 3601; picture <= 3617; ++picture) {
        // Each picture is compared with the one before it. Skipping 3610 leaves two separate
        // groups, 3600 to 3609 and 3610 to 3617, that may differ in size from each other.
        if (picture == 3610) {
            continue;
        }
        SCOPED_TRACE(picture);
        // No null check is needed here: the loop above has already asserted the buffers of 3600 to
        // 3619, and a failure there would have left the test.
        EXPECT_EQ(GetImageBuffer(picture)->width, GetImageBuffer(picture - 1)->width);
        EXPECT_EQ(GetImageBuffer(picture)->height, GetImageBuffer(picture - 1)->height);
    }
}

}  // namespace
