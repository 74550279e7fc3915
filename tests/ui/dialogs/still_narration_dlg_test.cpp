// The still narration: the picture of each kind in its frame, centred with
// the narration that opens below it, and the frame's pieces.

#include "ui/dialogs/still_narration_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/virtual_window.h"
#include "framework/visual_object_list.h"
#include "game/world/files/scenario_file.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/ui/narration_fixture.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/still_pictures.h"

using namespace platform;
using narrationtest::NarrationTest;

namespace {

// Checks the dialog that shows a framed still together with a narration. The fixture writes an
// archive of stills whose sizes all differ, so a test can tell from width and height which still
// was loaded and work out where it must stand. One test only creates the dialog, one runs it
// modally and looks at the narration from the voice hook, and the last builds a frame alone from
// numbered pieces. The data folder and the still cache outlive a test, so the fixture resets both.
constexpr int kNarrationStillCount = 283;

// The narration window that is open, or null.
CNarrationDlg* OpenNarration() {
    // Handles start at 1, and each is checked to be a live window before it is turned into an
    // object. The cast passes over windows of other classes, the still dialog among them.
    for (Hwnd h = 1; h <= kVwMaxWindows; ++h) {
        if (VwIsWindow(h) != 0) {
            if (auto* narration = dynamic_cast<CNarrationDlg*>(CWnd::FromHandle(h))) {
                return narration;
            }
        }
    }
    return nullptr;
}

// Pass a sprite that is not null: a null one would match the first object that has no sprite.
const CVisualObject* ObjectShowing(CKeldDlg& dialog, const CDIB* sprite) {
    for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

// Still n is (1 + n % 7) x (1 + n / 7) pixels, so its size tells which it is.
class StillNarrationTest : public NarrationTest {
protected:
    void SetUp() override {
        NarrationTest::SetUp();
        // Saved before the first assertion, because TearDown runs even when SetUp fails and would
        // otherwise set an empty folder.
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(folder_.path());
        ASSERT_TRUE(RegisterCommonPictures());
        // Without this a still cached by an earlier test could be served in place of one from this
        // archive.
        ClearStillCache();
        std::vector<fixtures::ArchivePalette> palettes;
        std::vector<fixtures::ArchivePicture> pictures;
        for (int n = 0; n < kNarrationStillCount; ++n) {
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(n)));
            pictures.push_back(fixtures::FlatPicture(static_cast<std::uint32_t>(1 + n % 7),
                                                     static_cast<std::uint32_t>(1 + n / 7), 5));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_Still.qv",
                                               fixtures::MakePackArchive(palettes, pictures)));
    }
    // Undoes SetUp in reverse. The cache goes first, so no still of this archive is left for the
    // tests that follow.
    void TearDown() override {
        ClearStillCache();
        SetInstalledDataFolder(previousFolder_);
        NarrationTest::TearDown();
    }

    fixtures::ScratchFolder folder_;
    std::filesystem::path previousFolder_;
};

TEST_F(StillNarrationTest, ThePictureAndItsFrameAreCentredWithTheNarration) {
    struct Case {
        const char* what;
        int kind;
        int number;
        // The still shown; -1 none.
        int still;
    };
    // Kind 3 counts from still 172, so number 5 is 177, and number 100 falls back to 172. Kind 2
    // counts from 45, so 26 is still 71, the last one it has.
    const Case cases[] = {
        {"item still 5", 3, 5, 177},   {"item still 100 is item still 0", 3, 100, 172},
        {"event still 26", 2, 26, 71}, {"no event still 27", 2, 27, -1},
        {"no kind 4", 4, 0, -1},
    };
    // Two lines: a narration 2 x 24 + 112 high.
    constexpr int kTextHeight = 160;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStillNarrationDlg dialog(c.number, c.kind, "a\nb", -1, 27);
        ASSERT_NE(dialog.Create(), 0);
        if (c.still < 0) {
            EXPECT_EQ(dialog.GetPicture(), nullptr);
            // Without a picture the height is 0, not the 64 that the frame's margins would add.
            EXPECT_EQ(dialog.GetPictureHeight(), 0);
            continue;
        }
        ASSERT_NE(dialog.GetPicture(), nullptr);
        const int w = 1 + c.still % 7;
        const int h = 1 + c.still / 7;
        EXPECT_EQ(dialog.GetPicture()->GetWidth(), w);
        EXPECT_EQ(dialog.GetPicture()->GetHeight(), h);
        EXPECT_EQ(dialog.GetPictureHeight(), h + 64);
        // The frame reaches 32 pixels beyond the picture on each side, hence 960 = 1024 - 64 and
        // 704 = 768 - 64. Still 177 is 3 x 26, so the frame stands at (478, 259) and the picture
        // at (510, 291).
        const int x = (960 - w) / 2;
        const int y = (704 - h - kTextHeight) / 2;
        const CVisualObject* frame = ObjectShowing(dialog, dialog.GetFrameSprite());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ((std::vector<int>{frame->x_, frame->y_, frame->layer_}),
                  (std::vector<int>{x, y, 1}));
        EXPECT_EQ(dialog.GetFrameSprite()->GetWidth(), w + 64);
        EXPECT_EQ(dialog.GetFrameSprite()->GetHeight(), h + 64);
        const CVisualObject* picture = ObjectShowing(dialog, dialog.GetPicture());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ((std::vector<int>{picture->x_, picture->y_, picture->layer_}),
                  (std::vector<int>{x + 32, y + 32, 0}));
    }
}

TEST_F(StillNarrationTest, TheNarrationOpensOnTheFirstTickBelowThePictureAndEndsBoth) {
    struct Case {
        const char* what;
        int kind;
        int number;
        // How far the narration stands below a centred one.
        int down;
        int music;
        // The music the narration is given.
        int narrationMusic;
    };
    // Item still 5 (still 177) is 3 x 26: (26 + 96) / 2 lower; without a
    // picture 16.
    for (const Case c :
         {Case{"item still 5", 3, 5, 61, 4, 4}, Case{"no picture", 2, 99, 16, 27, 27}}) {
        SCOPED_TRACE(c.what);
        SetSpeed(0);
        media_.changedMusicPlays = false;
        int top = -1;
        int music = -1;
        // Runs while the narration is open, the only time its rectangle can be read. A failed
        // assertion leaves just this lambda; top then stays -1 and fails the check after the run.
        media_.onVoice = [&] {
            CNarrationDlg* narration = OpenNarration();
            ASSERT_NE(narration, nullptr);
            top = narration->GetTextRect().top;
            music = narration->GetMusic();
        };
        CStillNarrationDlg dialog(c.number, c.kind, "a", 3, c.music);
        // The narration ends by its timer, then the still window ends too.
        EXPECT_EQ(dialog.DoModal(), 2);
        // One line of text is 24 high, so a centred narration has its top at 372; below still 177
        // it is 372 + 61 = 433.
        EXPECT_EQ(top, (768 - 24) / 2 + c.down);
        EXPECT_EQ(music, c.narrationMusic);
        // The hook refers to locals of this pass, so it must be gone before they are.
        media_.onVoice = nullptr;
    }
}

TEST_F(StillNarrationTest, TheFrameTilesAnOddNumberOfEdgePiecesCentred) {
    // Corners 40 x 40 (tags 1, 3, 6, 8), edges 16 x 16 (tags 2, 4, 5, 7).
    const int tags[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i) {
        // The pieces run row by row: three along the top, the left and right edges, three along
        // the bottom. Indices 0, 2, 5 and 7 are therefore the corners.
        const int side = (i == 0 || i == 2 || i == 5 || i == 7) ? 40 : 16;
        AddNumbered(426 + i, side, side, tags[i]);
    }
    // 200 x 200: (16 + 200 - 177) / 16 = 2 tiles, made odd: 3 from x 76;
    // the sides have 2 from y 88.
    std::unique_ptr<CSprite> frame = CreateStillFrame(200, 200);
    ASSERT_NE(frame, nullptr);
    const CMemDIB* dib = frame->GetMemDIB();
    ASSERT_EQ(dib->GetWidth(), 200);
    EXPECT_EQ(frame->GetDrawFlags(), 64u);
    EXPECT_EQ(PaletteTag(dib), 8);
    struct Probe {
        int x;
        int y;
        int index;
    };
    // Pairs the ends of a run of tiles with the blank pixel beside it. The top run is 3 x 16 = 48
    // wide, from 76 to 123, so 75 and 124 must be 0. The last two arguments of Numbered are the
    // pixel inside the piece: (199, 199) is (39, 39) of a corner that starts at 160.
    const Probe probes[] = {
        {76, 0, Numbered(2, 0, 0)},         {75, 0, 0},
        {76 + 47, 15, Numbered(2, 15, 15)}, {76 + 48, 0, 0},
        {76, 184, Numbered(7, 0, 0)},       {0, 88, Numbered(4, 0, 0)},
        {0, 119, Numbered(4, 0, 15)},       {0, 120, 0},
        {184, 88, Numbered(5, 0, 0)},       {0, 0, Numbered(1, 0, 0)},
        {160, 0, Numbered(3, 0, 0)},        {0, 160, Numbered(6, 0, 0)},
        {199, 199, Numbered(8, 39, 39)},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(dib, p.x, p.y), p.index) << p.x << ", " << p.y;
    }
    // A frame without width is refused with null, not returned as an empty sprite.
    EXPECT_EQ(CreateStillFrame(0, 10), nullptr);
}

}  // namespace
