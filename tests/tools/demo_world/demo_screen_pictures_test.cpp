// The demo pictures where the screens place them: the dialogs' close box
// inside the frames, the settings rows clear of the titles that stand on
// them, the turn banners with their words and the start-up view's pieces
// joining into one scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/picture_bank.h"
#include "map/land/map_picture_tables.h"
#include "tests/framework/bank_fixture.h"
#include "tests/tools/demo_world/demo_picture_loading.h"
#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/front_end_pictures.h"
#include "tools/demo_world/pictures/map_view_pictures.h"

namespace {

class DemoScreenPictures : public BankTest {
protected:
    DemoScreenPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ResetCommonPicturesReady();
    }
    ~DemoScreenPictures() override {
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previous_);
    }

    static void LoadBothLooks() {
        BareView view;
        ASSERT_TRUE(ReloadPicturesForView(view));
        LoadFrontEndArchive();
    }

    std::filesystem::path previous_;
};

// The dialogs' close box (four looks side by side) stands inside each
// frame that places it 9 pixels below its top and this far from its left:
// the yes-no and biography boxes (456 x 272), the version box (568 x 344)
// and the settings (479 x 360).
TEST_F(DemoScreenPictures, TheCloseBoxStandsInsideItsFrames) {
    LoadBothLooks();
    const PixelBuffer* box = GetImageBuffer(251);
    ASSERT_NE(box, nullptr);
    struct Frame {
        const char* what;
        int x;
        int width;
        int height;
    };
    const Frame frames[] = {
        {"yes-no box", 412, 456, 272}, {"version box", 521, 568, 344}, {"settings", 435, 479, 360}};
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        EXPECT_LE(frame.x + box->width / 4, frame.width);
        EXPECT_LE(9 + box->height, frame.height);
    }
}

// The start-up settings' six rows: each row's background stands 84 pixels
// below the last from y 180, and its title 24 pixels above it. A
// background is one plate, no line round it crossing its title, and it
// ends above the next row's title.
TEST_F(DemoScreenPictures, TheSettingsRowsLeaveTheirTitlesClear) {
    LoadBothLooks();
    constexpr int kFirstRow = 3729;
    constexpr int kRows = 6;
    constexpr int kRowTop = 180;
    constexpr int kPitch = 84;
    constexpr int kTitleAbove = 24;
    for (int r = 0; r < kRows; ++r) {
        SCOPED_TRACE(r);
        const PixelBuffer* row = GetImageBuffer(kFirstRow + r);
        ASSERT_NE(row, nullptr);
        std::set<std::uint8_t> tones;
        for (int y = 0; y < row->height; ++y) {
            for (int x = 0; x < row->width; ++x) {
                tones.insert(*row->PixelAddress(x, y));
            }
        }
        EXPECT_EQ(tones.size(), 1u) << "lines cross the row's title";
        const int bottom = kRowTop + kPitch * r + row->height;
        EXPECT_LE(bottom, kRowTop + kPitch * (r + 1) - kTitleAbove)
            << "the row reaches under the next row's title";
    }
}

// The turn banners: the first opens the forces' commands, the second
// their execution. Each held picture (6075, 6076) and the last cell of
// its sweep (6073, 6074) carry the banner's words on its band: light
// letters on the band's middle, the same on both, and the two banners'
// words differ.
TEST_F(DemoScreenPictures, TheTurnBannersCarryTheirWords) {
    const MapPictureArchive& local = *std::find_if(
        std::begin(kMapViewArchives), std::end(kMapViewArchives),
        [](const MapPictureArchive& a) { return std::string_view(a.name) == "G_LocalM.qv"; });
    ASSERT_TRUE(RegisterPictureSlots(
        MapViewPictureTable().subspan(
            static_cast<std::size_t>(local.firstPicture - kMapViewPictureFirst),
            static_cast<std::size_t>(demo::kLocalPictureCount)),
        false));
    ASSERT_TRUE(LoadPackArchive(local.name, local.firstPalette, local.firstPicture));
    // The band's middle half of |width| columns from |left|: where it
    // differs from the band's own tone.
    const auto lettering = [](const PixelBuffer& picture, int left, int width) {
        const int top = picture.height * 3 / 8;
        const int bottom = picture.height * 5 / 8;
        const std::uint8_t band = *picture.PixelAddress(left + 4, top);
        std::vector<bool> ink;
        for (int y = top; y < bottom; ++y) {
            for (int x = left + width / 4; x < left + width * 3 / 4; ++x) {
                ink.push_back(*picture.PixelAddress(x, y) != band);
            }
        }
        return ink;
    };
    std::set<std::vector<bool>> words;
    for (const int held : {6075, 6076}) {
        SCOPED_TRACE(held);
        const PixelBuffer* picture = GetImageBuffer(held);
        const PixelBuffer* sweep = GetImageBuffer(held - 2);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(sweep, nullptr);
        const std::vector<bool> ink = lettering(*picture, 0, picture->width);
        int inked = 0;
        for (const bool pixel : ink) {
            inked += pixel ? 1 : 0;
        }
        EXPECT_GE(inked, 200) << "the band carries no words";
        const int cell = sweep->width / 3;
        EXPECT_EQ(lettering(*sweep, 2 * cell, cell), ink) << "the sweep ends on other words";
        words.insert(ink);
    }
    EXPECT_EQ(words.size(), 2u) << "both banners show the same words";
}

// The start-up view's bands, background parts and strips' images: none
// has a line round it (its outermost row and column go on as the ones
// inside them); where a part meets the bare view's black above it, its
// top row is that black; the lower strip's images, standing over both
// parts, show what the parts show where they lie; and its figures and
// emblems are drawn on clear ground.
TEST_F(DemoScreenPictures, TheStartupViewsPiecesShowNoSeam) {
    for (const demo::FrontEndArchive& archive : demo::kFrontEndArchives) {
        LoadFrontEndArchive(archive);
    }
    // The share of a piece's outer line that differs from the line inside
    // it: the ridges of the hills cross a side here and there.
    const auto seam = [](const PixelBuffer& picture, bool rows, bool far) {
        const int length = rows ? picture.width : picture.height;
        const int outer = far ? (rows ? picture.height : picture.width) - 1 : 0;
        const int inner = far ? outer - 1 : 1;
        int differ = 0;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t a =
                rows ? *picture.PixelAddress(i, outer) : *picture.PixelAddress(outer, i);
            const std::uint8_t b =
                rows ? *picture.PixelAddress(i, inner) : *picture.PixelAddress(inner, i);
            differ += a != b ? 1 : 0;
        }
        return static_cast<double>(differ) / length;
    };
    const int pieces[] = {3652, 3620, 3618, 3619, 3600, 3605, 3610, 3614};
    for (const int slot : pieces) {
        SCOPED_TRACE(slot);
        const PixelBuffer* picture = GetImageBuffer(slot);
        ASSERT_NE(picture, nullptr);
        for (const bool rows : {true, false}) {
            for (const bool far : {false, true}) {
                EXPECT_LT(seam(*picture, rows, far), 0.05)
                    << (rows ? "row" : "column")
                    << (far ? " at the far side" : " at the near side");
            }
        }
    }
    // The parts below the open view, at (504, 472) and (0, 376).
    struct Part {
        int slot;
        int x;
        int y;
    };
    const Part parts[] = {{3618, 504, 472}, {3619, 0, 376}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.slot);
        const PixelBuffer* picture = GetImageBuffer(part.slot);
        ASSERT_NE(picture, nullptr);
        std::set<std::uint8_t> top;
        for (int x = 0; x < picture->width; ++x) {
            top.insert(*picture->PixelAddress(x, 0));
        }
        EXPECT_EQ(top, std::set<std::uint8_t>{demo::CubeIndex(0, 0, 0)});
    }
    // The lower strip at (352, 556): its images' top row is the parts'
    // row there.
    for (int slot = 3610; slot <= 3617; ++slot) {
        SCOPED_TRACE(slot);
        const PixelBuffer* strip = GetImageBuffer(slot);
        ASSERT_NE(strip, nullptr);
        int differ = 0;
        for (int x = 0; x < strip->width; ++x) {
            const Part& under = 352 + x < 504 ? parts[1] : parts[0];
            const PixelBuffer* part = GetImageBuffer(under.slot);
            differ +=
                *strip->PixelAddress(x, 0) != *part->PixelAddress(352 + x - under.x, 556 - under.y)
                    ? 1
                    : 0;
        }
        EXPECT_EQ(differ, 0);
    }
    // The figures, the extra figure and the start-up dialogs' turning
    // emblems stand on clear ground: each cell's corners are clear and
    // something is drawn in it.
    struct Sheet {
        int slot;
        int cells;
    };
    const Sheet sheets[] = {{3640, 6}, {3642, 4}, {3643, 8}, {3638, 1},
                            {3645, 8}, {3718, 8}, {3719, 8}};
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.slot);
        const PixelBuffer* picture = GetImageBuffer(sheet.slot);
        ASSERT_NE(picture, nullptr);
        const int cell = picture->width / sheet.cells;
        for (int n = 0; n < sheet.cells; ++n) {
            const int left = n * cell;
            for (const auto& [x, y] : {std::pair{left, 0}, std::pair{left + cell - 1, 0},
                                       std::pair{left, picture->height - 1},
                                       std::pair{left + cell - 1, picture->height - 1}}) {
                EXPECT_EQ(*picture->PixelAddress(x, y), 0)
                    << "cell " << n << " at " << x << ", " << y;
            }
            int drawn = 0;
            for (int y = 0; y < picture->height; ++y) {
                for (int x = left; x < left + cell; ++x) {
                    drawn += *picture->PixelAddress(x, y) != 0 ? 1 : 0;
                }
            }
            EXPECT_GE(drawn, 40) << "cell " << n << " is empty";
        }
    }
}

// The version box's emblem (208 x 96 at 244, 276) shows the game's
// name, not an empty plate: its middle holds letters in a tone of their
// own; and the link's mark (at 484, 284) stays clear of the link's plate
// at y 304 and of the caption on it.
TEST_F(DemoScreenPictures, TheVersionBoxsEmblemAndLinkMarkShowThemselves) {
    LoadBothLooks();
    const PixelBuffer* emblem = GetImageBuffer(446);
    ASSERT_NE(emblem, nullptr);
    const std::uint8_t plate = *emblem->PixelAddress(8, emblem->height / 2);
    int lettered = 0;
    for (int y = emblem->height / 4; y < emblem->height * 3 / 4; ++y) {
        for (int x = emblem->width / 4; x < emblem->width * 3 / 4; ++x) {
            lettered += *emblem->PixelAddress(x, y) != plate ? 1 : 0;
        }
    }
    EXPECT_GE(lettered, 200) << "the emblem is an empty plate";
    const PixelBuffer* mark = GetImageBuffer(442);
    ASSERT_NE(mark, nullptr);
    int shown = 0;
    for (int y = 0; y < mark->height; ++y) {
        for (int x = 0; x < mark->width; ++x) {
            const bool drawn = *mark->PixelAddress(x, y) != 0;
            shown += drawn ? 1 : 0;
            EXPECT_FALSE(drawn && 284 + y >= 304) << "the mark reaches the link's plate at " << y;
        }
    }
    EXPECT_GE(shown, 20) << "the mark shows nothing";
}

// The scenario and tutorial choosers: the title's tab at (512, 96) hides
// none of the scenario's map (448 x 336 at 456, 136) below its title, and
// the box at (552, 432) stands under the whole of the tutorial's still
// (160 x 120 at 602, 478) and the scenario's description starting there,
// reaching left of them, without covering the map; the tab closes on the
// title's last row (24 rows from y 108) and ends above the lines of the
// tutorial's description (its picture at 458, 131, its first line 2 rows
// or more into it). They and the start-up dialogs' panels are of one look.
TEST_F(DemoScreenPictures, TheChoosersTabAndBoxFrameTheirContents) {
    for (const demo::FrontEndArchive& archive : demo::kFrontEndArchives) {
        LoadFrontEndArchive(archive);
    }
    const PixelBuffer* tab = GetImageBuffer(3725);
    const PixelBuffer* box = GetImageBuffer(3722);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(box, nullptr);
    const auto drawn = [](const PixelBuffer& picture, int atX, int atY, int x, int y) {
        const int px = x - atX;
        const int py = y - atY;
        return px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
               *picture.PixelAddress(px, py) != 0;
    };
    int mapHidden = 0;
    for (int y = 136; y < 472; ++y) {
        for (int x = 456; x < 904; ++x) {
            mapHidden += drawn(*tab, 512, 96, x, y) || drawn(*box, 552, 432, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(mapHidden, 0) << "pixels of the map hidden";
    int bare = 0;
    for (int y = 478; y < 478 + 120; ++y) {
        for (int x = 590; x < 602 + 160; ++x) {
            bare += drawn(*box, 552, 432, x, y) ? 0 : 1;
        }
    }
    EXPECT_EQ(bare, 0) << "pixels of the still's place with no box under them";
    int titled = 0;
    for (int x = 512; x < 912; ++x) {
        titled += drawn(*tab, 512, 96, x, 120) ? 1 : 0;
    }
    EXPECT_EQ(titled, 400) << "the title's row is not all on the tab";
    // The tab is drawn right across the last of the title's rows (y 131),
    // which the title's words leave clear: its rim closes it there.
    for (int x = 512; x < 912; ++x) {
        ASSERT_TRUE(drawn(*tab, 512, 96, x, 131)) << x;
    }
    // The tutorial's description's lines start at y 133: no line of the
    // tab crosses them.
    for (int y = 133; y < 96 + tab->height; ++y) {
        for (int x = 512; x < 912; ++x) {
            ASSERT_FALSE(drawn(*tab, 512, 96, x, y)) << x << ", " << y;
        }
    }
    // The start-up dialogs' panels, the tab and the box are of one look:
    // the same two tones, a plate and its rim, besides clear.
    std::set<std::set<std::uint8_t>> looks;
    for (const int slot :
         {3639, 3723, 3653, 3660, 3706, 3707, 3711, 3726, 3727, 3735, 3725, 3722}) {
        const PixelBuffer* panel = GetImageBuffer(slot);
        ASSERT_NE(panel, nullptr) << slot;
        std::set<std::uint8_t> tones;
        for (int y = 0; y < panel->height; ++y) {
            for (int x = 0; x < panel->width; ++x) {
                if (*panel->PixelAddress(x, y) != 0) {
                    tones.insert(*panel->PixelAddress(x, y));
                }
            }
        }
        EXPECT_EQ(tones.size(), 2u) << slot;
        looks.insert(tones);
    }
    EXPECT_EQ(looks.size(), 1u) << "the panels differ in look";
}

}  // namespace
