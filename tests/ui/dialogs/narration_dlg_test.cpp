// The narration window: its size and place, its pages paced by the window
// timer and the option "MessageSpeed", the player's input, and the music it
// plays and gives back.

#include "ui/dialogs/narration_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/visual_object_list.h"
#include "tests/ui/narration_fixture.h"
#include "ui/dialogs/text_pages.h"
#include "ui/pictures/motion_vo.h"

using namespace platform;
using narrationtest::Log;
using narrationtest::NarrationTest;
using narrationtest::ScriptedNarration;

namespace {

// Pages "abcd\nef\ngh" and "ijklmn": 6 half-width cells by 3 lines at most.
constexpr const char* kFourLines = "abcd\nef\ngh\nijklmn";

// Compares sprite addresses, so the caller must pass the dialog's own sprite and not a copy. The
// result is null when nothing in the list shows it.
const CVisualObject* ObjectShowing(CKeldDlg& dialog, const CDIB* sprite) {
    for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

// The marker is found by its type, as the first CMotionVO in the dialog's list.
const CMotionVO* Marker(CKeldDlg& dialog) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
            return motion;
        }
    }
    return nullptr;
}

class NarrationDlgTest : public NarrationTest {
protected:
    // Sends the timer messages straight to the window while the test clock stands still, so a test
    // counts exact ticks. Each one takes 50 ms off the page's wait.
    static void Timer(CKeldDlg& dialog, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            Send(dialog, WM_TIMER, CNarrationDlg::kTimerId);
        }
    }
    static void Click(CKeldDlg& dialog) {
        // The point lies inside the text of kFourLines, which covers 476 to 548 by 348 to 420.
        Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 500, 380);
        Mouse(dialog, WM_LBUTTONUP, 0, 500, 380);
    }
    static void RightClick(CKeldDlg& dialog) {
        Mouse(dialog, WM_RBUTTONDOWN, MK_RBUTTON, 500, 380);
        Mouse(dialog, WM_RBUTTONUP, 0, 500, 380);
    }
    static void Key(CKeldDlg& dialog, std::uint32_t key) {
        Send(dialog, WM_KEYDOWN, key, 1);
        // In the release message bits 30 and 31 are set, for a key that was down and is now going
        // up, and the low word is a repeat count of 1.
        Send(dialog, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    // The first frame tick: the window takes clicks from then on.
    void FirstFrame(CNarrationDlg& dialog) {
        // One millisecond more than the period is needed: after exactly one period the window is
        // still not ready.
        clock_.Advance(CNarrationDlg::kFramePeriodMs + 1);
        dialog.OnIdle();
        ASSERT_TRUE(dialog.IsReady());
    }
};

// The size comes from the longest line and the fullest page. Six cells of 12 pixels and three
// lines of 24 make 72 by 72, centred at (1024 - 72) / 2 = 476 and (768 - 72) / 2 = 348. Text
// without pages leaves an empty rectangle at the screen's centre.
TEST_F(NarrationDlgTest, TheWindowIsTheWidestPageByTheMostLinesCentred) {
    struct Case {
        const char* what;
        const char* text;
        int placement;
        int shift;
        DibRect rect;
        int pages;
    };
    const Case cases[] = {
        {"four lines", kFourLines, 0, 0, {476, 348, 548, 420}, 2},
        {"placement 1", kFourLines, 1, 100, {476, 414, 548, 486}, 2},
        {"placement 0 ignores the shift", kFourLines, 0, 100, {476, 348, 548, 420}, 2},
        {"escapes count nothing", "\x1b[5mab\x1b[0m", 0, 0, {500, 372, 524, 396}, 1},
        {"empty", "", 0, 0, {512, 384, 512, 384}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangle and the page count are ready after construction, so no window is created
        // here.
        CNarrationDlg dialog(c.text, -1, c.placement, c.shift);
        const DibRect& r = dialog.GetTextRect();
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
        EXPECT_EQ(dialog.GetPageCount(), c.pages);
    }
}

TEST_F(NarrationDlgTest, FramePageAndMarkerStandRoundTheText) {
    CNarrationDlg dialog(kFourLines, -1);
    ASSERT_NE(dialog.Create(), 0);
    const CVisualObject* frame = ObjectShowing(dialog, &dialog.GetFrameSprite());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x_, 476 - 80);
    EXPECT_EQ(frame->y_, 348 - 40);
    // (72 - 32) x (72 - 32) rounded up to 48 x 48, with the corners.
    EXPECT_EQ(dialog.GetFrameSprite().GetWidth(), 48 + 192);
    EXPECT_EQ(dialog.GetFrameSprite().GetHeight(), 48 + 112);
    const CVisualObject* page = ObjectShowing(dialog, &dialog.GetPageText());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ((std::vector<int>{page->x_, page->y_, page->layer_}),
              (std::vector<int>{476, 348, 4}));
    const CMotionVO* marker = Marker(dialog);
    ASSERT_NE(marker, nullptr);
    // The marker hangs on the text's lower right corner, (548, 420), and not on the frame's, so it
    // moves with the size of the text.
    EXPECT_EQ((std::vector<int>{marker->x_, marker->y_, marker->layer_}),
              (std::vector<int>{548 + 8, 420 - 46, 3}));
    EXPECT_EQ(marker->GetPatternCount(), 7);
    EXPECT_EQ(marker->GetInterval(), 100);
    EXPECT_EQ(dialog.GetDialogId(), 300u);
    EXPECT_EQ(dialog.GetLayoutRecord()->style, 0x80800000u);
}

TEST_F(NarrationDlgTest, MessageSpeedSetsTheWaitInTimerTicks) {
    struct Case {
        int speed;
        // Ticks until the second page shows; 0: never.
        int ticks;
    };
    // At 50 ms a tick, 40 ticks are 2,000 ms and 80 are 4,000 ms. With speed 2 even 10,000 ticks,
    // 500 seconds, leave the first page up.
    for (const Case c : {Case{0, 40}, Case{1, 80}, Case{2, 0}}) {
        SCOPED_TRACE(c.speed);
        SetSpeed(c.speed);
        CNarrationDlg dialog(kFourLines, -1);
        ASSERT_NE(dialog.Create(), 0);
        if (c.ticks == 0) {
            Timer(dialog, 10000);
            EXPECT_EQ(dialog.GetCurrentPage(), 0);
            continue;
        }
        // Stopping one tick short and then sending one more pins the turn to the exact tick.
        Timer(dialog, c.ticks - 1);
        EXPECT_EQ(dialog.GetCurrentPage(), 0);
        Timer(dialog, 1);
        EXPECT_EQ(dialog.GetCurrentPage(), 1);
        // The last page waits as long, then the timer closes the window.
        Timer(dialog, c.ticks - 1);
        EXPECT_NE(dialog.GetSafeHwnd(), 0u);
        Timer(dialog, 1);
        EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    }
}

TEST_F(NarrationDlgTest, TheWindowTimerIsTheOnePacingThePages) {
    SetSpeed(0);
    CNarrationDlg dialog(kFourLines, -1);
    ASSERT_NE(dialog.Create(), 0);
    // 2,000 ms of the clock in 50 ms steps, each step pumped: 40 ticks of
    // timer 300.
    for (int i = 0; i < 40 && dialog.GetCurrentPage() == 0; ++i) {
        clock_.Advance(CNarrationDlg::kTimerPeriodMs);
        Pump();
    }
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
}

TEST_F(NarrationDlgTest, AClickBeforeTheFirstFrameDoesNothing) {
    SetSpeed(0);
    CNarrationDlg dialog(kFourLines, -1);
    ASSERT_NE(dialog.Create(), 0);
    clock_.Advance(CNarrationDlg::kFramePeriodMs);
    dialog.OnIdle();
    ASSERT_FALSE(dialog.IsReady());
    Click(dialog);
    Timer(dialog, 1);
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    // The tick only counted down, 2000 - 50, so the early click was dropped and not kept for
    // later.
    EXPECT_EQ(dialog.GetWait(), 1950);

    FirstFrame(dialog);
    Click(dialog);
    Timer(dialog, 1);
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
    // The full wait shows that the tick after the click turned the page and started a new count,
    // where a mere countdown would have left 1,900.
    EXPECT_EQ(dialog.GetWait(), 2000);
}

TEST_F(NarrationDlgTest, ItsOwnMusicStartsAfterTheEffectsFadeOut) {
    CNarrationDlg dialog(kFourLines, 164);
    dialog.SetBgm(5);
    ASSERT_NE(dialog.Create(), 0);
    // The whole log is compared, so the order counts. The sound state is saved before the volume
    // is lowered, and the volume is back at 100 before the music starts. Position, volume and
    // repeat of the old music are read before ChangeBgm replaces it.
    EXPECT_EQ(log_, (Log{"PlayVoice 164", "SaveSoundState", "SetSoundVolume 50", "Sleep 250",
                         "SetSoundVolume 25", "Sleep 250", "StopAllSounds", "SetSoundVolume 100",
                         "GetBgmPosition", "GetBgmVolume", "GetBgmRepeat", "ChangeBgm 5 0"}));
    EXPECT_EQ(dialog.GetPreviousMusic(), 9);
    EXPECT_TRUE(dialog.IsWaitingForMusic());
}

TEST_F(NarrationDlgTest, OnlySounds0To164PlayAndMusic27IsNone) {
    // These are the values just outside the range on either side.
    for (const int sound : {-1, 165}) {
        log_.clear();
        CNarrationDlg dialog(kFourLines, sound);
        dialog.SetBgm(27);
        ASSERT_NE(dialog.Create(), 0);
        // The window is closed before the log is compared, so this also shows that without music
        // of its own it has nothing to give back.
        dialog.DestroyWindow();
        EXPECT_EQ(log_, Log{}) << sound;
    }
}

TEST_F(NarrationDlgTest, WithMusicThePagesWaitForItsEndOrAClick) {
    SetSpeed(0);
    CNarrationDlg dialog(kFourLines, -1);
    dialog.SetBgm(5);
    ASSERT_NE(dialog.Create(), 0);
    FirstFrame(dialog);
    // These 5,000 ms are well past the 2,000 ms of speed 0, so only the music can be holding the
    // page.
    Timer(dialog, 100);
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    // The music ended: the next tick moves on.
    media_.playing = false;
    // OnIdle runs first so that the window can notice the end of the music. One tick is then
    // enough; no fresh wait of 2,000 ms begins.
    dialog.OnIdle();
    Timer(dialog, 1);
    EXPECT_EQ(dialog.GetCurrentPage(), 1);

    // A click ends the waiting for the music for the rest of the window.
    CNarrationDlg again("a\nb\nc\nd\ne\nf\ng", -1);
    again.SetBgm(5);
    ASSERT_NE(again.Create(), 0);
    FirstFrame(again);
    Timer(again, 100);
    EXPECT_EQ(again.GetCurrentPage(), 0);
    Click(again);
    Timer(again, 1);
    EXPECT_EQ(again.GetCurrentPage(), 1);
    // The music must still be playing here, or the next turn could be put down to its end. After
    // the click the page waits its ordinary 40 ticks again.
    ASSERT_TRUE(media_.IsBgmPlaying());
    again.OnIdle();
    Timer(again, 40);
    EXPECT_EQ(again.GetCurrentPage(), 2);
}

TEST_F(NarrationDlgTest, Music26HoldsEverythingButEnterWhileItPlays) {
    SetSpeed(0);
    // Ten lines make four pages, so the three turns below end on the last page with the window
    // still open.
    CNarrationDlg dialog("a\nb\nc\nd\ne\nf\ng\nh\ni\nj", -1);
    dialog.SetBgm(26);
    ASSERT_NE(dialog.Create(), 0);
    FirstFrame(dialog);
    Click(dialog);
    Key(dialog, VK_ESCAPE);
    RightClick(dialog);
    Timer(dialog, 100);
    EXPECT_EQ(dialog.GetCurrentPage(), 0);
    // Enter turns the page at once, without a timer tick, as Escape does below. A click needs the
    // tick that follows it.
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
    // Once the music has ended, Escape and clicks work again.
    media_.playing = false;
    dialog.OnIdle();
    Key(dialog, VK_ESCAPE);
    EXPECT_EQ(dialog.GetCurrentPage(), 2);
    Click(dialog);
    Timer(dialog, 1);
    EXPECT_EQ(dialog.GetCurrentPage(), 3);
}

TEST_F(NarrationDlgTest, ClosingGivesThePreviousMusicAndLoopingSoundsBack) {
    struct Case {
        const char* what;
        bool playingAtClose;
        Log log;
    };
    const Case cases[] = {
        {"the window's music ended",
         false,
         {"FadeBgmDown 30 0", "SetBgmVolume 0", "SetBgmDelay 1234 -1", "PlayBgm 9 0",
          "FadeBgmUp 30 70", "SetBgmVolume 70", "RestoreSoundState 42"}},
        {"the window's music plays on",
         true,
         {"SetBgmVolume 0", "SetBgmDelay 1234 -1", "PlayBgm 9 0", "FadeBgmUp 30 70",
          "SetBgmVolume 70", "RestoreSoundState 42"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Create, which reads the repeat setting of the old music; it comes back as the
        // 0 in "PlayBgm 9 0".
        media_.repeat = 0;
        CNarrationDlg dialog("a", -1);
        dialog.SetBgm(12);
        ASSERT_NE(dialog.Create(), 0);
        // Set after Create has started the window's music, and the log is cleared next, so that it
        // holds the closing calls alone. Music that has ended adds a leading FadeBgmDown; the rest
        // is the same, with the old music started at volume 0 and the sound state restored last.
        media_.playing = c.playingAtClose;
        log_.clear();
        Key(dialog, VK_RETURN);
        EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
        EXPECT_EQ(log_, c.log);
    }
}

TEST_F(NarrationDlgTest, EnterPastTheLastPageEnds1EscapeAndTheTimer2) {
    struct Case {
        const char* what;
        std::uint32_t key;
        int result;
    };
    for (const Case& c :
         {Case{"Enter", VK_RETURN, 1}, Case{"Escape", VK_ESCAPE, 2}, Case{"timer", 0, 2}}) {
        SCOPED_TRACE(c.what);
        // A key of 0 stands for the timer case. The key cases use speed 2, at which the timer
        // turns no page, so only the keys can end the window.
        SetSpeed(c.key == 0 ? 0 : 2);
        ScriptedNarration dialog(kFourLines, -1);
        // Two presses for two pages: the first shows the second page, the other goes past it. That
        // leaves the current page at 2, equal to the page count, however the window ended.
        for (int i = 0; i < 2 && c.key != 0; ++i) {
            dialog.script.push_back([&](ScriptedNarration& d) { Key(d, c.key); });
        }
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.GetCurrentPage(), 2);
    }
}

}  // namespace
