// The music hall run modally: music plays there whatever the switch says,
// each way of leaving puts the switch back (and music 1 when it was on),
// the marker and the button colours follow the chosen track, and the
// explanation line follows the pointer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/front/bgm_dlg.h"
#include "tests/app/front_end_dlg_fixture.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

using Log = std::vector<std::string>;

// Steps queued with Push and PushUntil run inside the dialog's modal loop, so a test queues its
// steps first and starts the run afterwards. SetMusic and Music reach the same switch that the
// dialog changes while it is open.
class BgmDlgTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and both texts must stand before a dialog reads them: later
        // checks know 8013 by its three runs and 8014 by its seven.
        FrontEndDlgTest::SetUp();
        // The explanations tell apart by their length.
        engines_.texts[8013] = "abc";
        engines_.texts[8014] = "abcdefg";
    }
    void SetMusic(int on) { options_.Put(GameOption::kPlayBGM, on); }
    int Music() const { return options_.Get(GameOption::kPlayBGM); }
};

// The media log is read in three parts: copied and cleared after opening, checked and cleared
// after the track's click, and read again once the run has returned. Without the clearing, the
// calls of one stage would show up in the check of the next.
TEST_F(BgmDlgTest, WithMusicOffATrackPlaysRepeatingAndLeavingSwitchesMusicOffAgain) {
    SetMusic(0);
    Log opened;
    Push<CBGMDlg>([&](CBGMDlg& dialog) {
        opened = media_.log;
        media_.log.clear();
        EXPECT_EQ(Music(), 1);
        EXPECT_EQ(dialog.GetMarker()->GetInterval(), CMotionVO::kFrozen);
        // Track 14 (1013) stands in the right column's second row.
        keldtest::PushClick(700, 150);
    });
    // The pushed click is handled after its step has returned, so this waits until the dialog has
    // chosen track 14, which GetSelected counts from zero as 13.
    PushUntil<CBGMDlg>([](CBGMDlg& dialog) { return dialog.GetSelected() == 13; });
    Push<CBGMDlg>([&](CBGMDlg& dialog) {
        EXPECT_EQ(media_.log, (Log{"stop:30:0", "play:13:1"}));
        EXPECT_EQ(media_.playing, 13);
        const CMotionVO* marker = dialog.GetMarker();
        EXPECT_EQ(std::make_pair(marker->x_, marker->y_), std::make_pair(762, 144));
        EXPECT_EQ(marker->GetInterval(), 250);
        media_.log.clear();
        keldtest::PushClick(900, 700);
    });
    EXPECT_EQ(RunBgmDlg(), 23);
    EXPECT_EQ(opened, (Log{"stop:30:0", "apply:0 bgm:1"}));
    EXPECT_EQ(media_.log, (Log{"stop:30:0", "apply:0 bgm:0"}));
    EXPECT_EQ(media_.playing, -1);
    EXPECT_EQ(Music(), 0);
}

// The back button, escape and the right click end the run with 23, the close button and a quit
// with -1. The log is compared in order: the track stops, the old switch value is applied, and
// music 1 follows if that value was on.
TEST_F(BgmDlgTest, EveryWayOutRestoresTheSwitchAndMusicOneFollowsWhenItWasOn) {
    struct Case {
        const char* name;
        int musicOn;
        std::function<void(CBGMDlg&)> leave;
        int result;
    };
    const Case cases[] = {
        {"back", 1, [](CBGMDlg&) { keldtest::PushClick(900, 700); }, 23},
        {"escape", 1, [](CBGMDlg&) { keldtest::PushEscape(); }, 23},
        {"right click", 0, [](CBGMDlg&) { keldtest::PushClick(600, 20, SDL_BUTTON_RIGHT); }, 23},
        {"close", 1, [](CBGMDlg&) { keldtest::PushClick(985, 25); }, -1},
        {"close", 0, [](CBGMDlg&) { keldtest::PushClick(985, 25); }, -1},
        // The program quits while the hall is open.
        {"quit", 1, [](CBGMDlg&) { VwPostQuitMessage(0); }, -1},
        {"quit", 0, [](CBGMDlg&) { VwPostQuitMessage(0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.musicOn != 0 ? " with music" : " without music"));
        SetMusic(c.musicOn);
        media_.log.clear();
        Push<CBGMDlg>([&](CBGMDlg& dialog) {
            dialog.NotifyCommand(1004);
            // Choosing 1004 gives the leaving something to stop; clearing here drops the calls
            // made by opening and choosing.
            media_.log.clear();
            c.leave(dialog);
        });
        EXPECT_EQ(RunBgmDlg(), c.result);
        Log expected{"stop:30:0", "apply:0 bgm:" + std::to_string(c.musicOn)};
        if (c.musicOn != 0) {
            expected.push_back("play:1:1");
        }
        EXPECT_EQ(media_.log, expected);
        EXPECT_EQ(Music(), c.musicOn);
        // The cases share one fixture, so a message left over from this case, such as the posted
        // quit, must not reach the next run.
        Drain();
    }
}

// DoModal runs on a local dialog instead of going through RunBgmDlg, so the object is still alive
// after the loop and the restore is checked before its destructor runs. Opening turns the switch
// on, so a final 0 shows that it was put back.
TEST_F(BgmDlgTest, TheCancelAndTheCloseButtonRestoreTheSwitchBeforeTheRunEnds) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"escape", [] { keldtest::PushEscape(); }},
        {"close", [] { keldtest::PushClick(985, 25); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMusic(0);
        CBGMDlg dialog;
        Push<CBGMDlg>([&c](CBGMDlg&) { c.leave(); });
        dialog.DoModal();
        EXPECT_TRUE(dialog.IsMusicRestored());
        EXPECT_EQ(Music(), 0);
        Drain();
    }
}

TEST_F(BgmDlgTest, TheMarkerStandsBesideTheChosenTrackAndOnlyItTakesTheSelectedColours) {
    struct Case {
        int id;
        int x, y;
    };
    Push<CBGMDlg>([](CBGMDlg& dialog) {
        int previous = 1000;
        // Rows stand 42 apart from 102, and the right column begins at 1012: 1011 is row 11, 102 +
        // 11 * 42 = 564, and 1022 is row 10, 102 + 10 * 42 = 522.
        for (const Case& c : {Case{1000, 18, 102}, Case{1011, 18, 564}, Case{1012, 762, 102},
                              Case{1022, 762, 522}, Case{1005, 18, 312}}) {
            SCOPED_TRACE(c.id);
            dialog.NotifyCommand(c.id);
            const CMotionVO* marker = dialog.GetMarker();
            EXPECT_EQ(std::make_pair(marker->x_, marker->y_), std::make_pair(c.x, c.y));
            EXPECT_EQ(marker->layer_, 4);
            EXPECT_EQ(dialog.GetSelected(), c.id - 1000);
            // Normal: text 7, outline 0; selected: 22 and 19.
            EXPECT_EQ(dialog.GetButton(c.id).GetTextColour(0), 22);
            EXPECT_EQ(dialog.GetButton(c.id).GetOutlineColour(0), 19);
            // The first case chooses 1000 itself, so there is no earlier button that should have
            // gone back to normal.
            if (previous != c.id) {
                EXPECT_EQ(dialog.GetButton(previous).GetTextColour(0), 7);
                EXPECT_EQ(dialog.GetButton(previous).GetOutlineColour(0), 0);
            }
            previous = c.id;
        }
        dialog.NotifyCommand(CBGMDlg::kBackId);
    });
    EXPECT_EQ(RunBgmDlg(), 23);
}

TEST_F(BgmDlgTest, TracksAreLabelledAndDrawnAndTheExplanationFollowsThePointer) {
    // Track names start at text 7441, so index 22 reads 7441 + 22 = 7463.
    engines_.texts[7441] = "ab";
    engines_.texts[7463] = "abcd";
    Push<CBGMDlg>([](CBGMDlg& dialog) {
        struct Case {
            int id;
            const char* label;
        };
        for (const Case& c : {Case{1000, " 1 ab"}, Case{1022, "23 abcd"}}) {
            SCOPED_TRACE(c.id);
            const auto* caption =
                dynamic_cast<const CKeldText*>(dialog.GetButton(c.id).GetCaption());
            ASSERT_NE(caption, nullptr);
            CKeldText label;
            label.InitText(c.label, 7, 0, 0, 0);
            // Comparing run counts checks the length of the label, including a number padded to
            // two places, but not its letters.
            EXPECT_EQ(caption->GetRuns().size(), label.GetRuns().size());
        }
        // Tracks 4 and 21 in their normal look: the first column of their
        // pictures.
        EXPECT_EQ(ScreenPixel(2, 216), PicturePixel(3870, 64, 0, 210, 2, 216));
        // Picture numbers are 3867 plus the index, here 3867 + 20 = 3887, and row 8 of the right
        // column puts the top at 84 + 8 * 42 = 420. The neighbour's picture 3886 must differ at
        // this point, or the match would not tell the two apart.
        EXPECT_EQ(ScreenPixel(514, 426), PicturePixel(3887, 64, 512, 420, 514, 426));
        EXPECT_NE(ScreenPixel(514, 426), PicturePixel(3886, 64, 512, 420, 514, 426));
        // The focus starts on the first track.
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), 7u);
        PushPointer(900, 700);
    });
    // The line starts with seven runs, so the change to three over the back button has to be seen
    // first; otherwise the later wait for seven would be met at once.
    PushUntil<CBGMDlg>(
        [](CBGMDlg& dialog) { return dialog.GetExplanation().GetRuns().size() == 3u; });
    Push<CBGMDlg>([](CBGMDlg&) { PushPointer(300, 300); });
    PushUntil<CBGMDlg>(
        [](CBGMDlg& dialog) { return dialog.GetExplanation().GetRuns().size() == 7u; });
    Push<CBGMDlg>([](CBGMDlg& dialog) { dialog.NotifyCommand(CBGMDlg::kBackId); });
    EXPECT_EQ(RunBgmDlg(), 23);
}

}  // namespace
