// The number entry over a running application on SDL's dummy video
// driver: commands, keys and the held step buttons on a fake clock, the
// looks, the preview rows, the frozen screen and the hidden windows, and
// the amount an event asks for through the toolkit's installed entry.

#include <SDL.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/mem_dib.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/events/amount_entry_service.h"
#include "game/events/search_event.h"
#include "platform/clock.h"
#include "platform/window/sdl_window.h"
#include "tests/fixtures/bounded_fake_clock.h"
#include "tests/game/events/search_stage.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/recording_help.h"
#include "ui/dialogs/calc_amount_entry.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/pictures/background_dib.h"

using namespace platform;
using keldtest::KeldDlgTest;

using keldtest::kDialogLeft;
using keldtest::kDialogTop;

namespace {

// Bit 30 of a key message is set when the key was already down, which marks an automatic repeat.
constexpr LPARAM kRepeated = 1 << 30;

class CalcDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The look-0 pictures in their sizes: four states side by side for
        // the buttons, one cell for the rest.
        struct Picture {
            int id;
            int width;
            int height;
        };
        const Picture pictures[] = {
            {0, 16, 72},   {1, 16, 72},   {2, 16, 72},  {3, 408, 552}, {4, 8, 8},
            {5, 16, 40},   {6, 16, 40},   {7, 16, 40},  {8, 384, 48},  {9, 384, 48},
            {19, 384, 40}, {20, 384, 40}, {21, 96, 24}, {22, 96, 24},  {23, 120, 16},
            {24, 288, 40}, {25, 72, 18},  {26, 72, 18}, {27, 288, 40}, {28, 256, 40},
            {29, 256, 40},
        };
        for (const Picture& p : pictures) {
            // The tag keeps the pictures apart and stays within 1 to 9: id 8 gets 9, and id 9
            // starts again at 1.
            AddNumbered(p.id, p.width, p.height, 1 + p.id % 9);
        }
        for (int id = 10; id <= 18; ++id) {
            AddNumbered(id, 256, 48, 1 + id % 9);
        }
    }

    // Stands in for a click on an item: the dialog receives the same kind of WM_COMMAND without
    // any mouse position.
    static void Command(CCalcDlg& dialog, int id) { Send(dialog, WM_COMMAND, id); }
    // Sends the press alone, with a repeat count of 1; no release follows. Pass kRepeated to make
    // it a repeat of a held key.
    static void Key(CCalcDlg& dialog, std::uint32_t key, LPARAM flags = 0) {
        Send(dialog, WM_KEYDOWN, key, 1 | flags);
    }
    // Where an item's object lies on the screen.
    static void Position(CCalcDlg& dialog, int id, int* x, int* y) {
        CVisualObject* object = dialog.GetItemVisual(id);
        // On failure this leaves the helper before x and y are written, so the caller keeps its
        // own starting values.
        ASSERT_NE(object, nullptr);
        *x = object->x_;
        *y = object->y_;
    }

    // The clock stands still until a test advances it, which makes the repeat times exact. It is
    // declared before the service that installs it and so outlives the installation.
    fixtures::BoundedFakeClock clock_{1000};
    ScopedService<Clock> useClock_{clock_};
};

// ---- Start value and commands -----------------------------------------------------------

struct StartCase {
    int minimum;
    int maximum;
    int initial;
    int value;
};

// Both sides go to the maximum: 9 in a range of 10 to 100 starts at 100 and not at the nearer 10.
// The value is settled by the constructor, so no window is needed here.
TEST_F(CalcDlgTest, AnInitialValueOutsideTheRangeStartsAtTheMaximum) {
    const StartCase cases[] = {
        {0, 100, 50, 50}, {0, 100, 100, 100}, {0, 100, 101, 100}, {10, 100, 9, 100}, {5, 5, 5, 5},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " from " << c.initial);
        CCalcDlg dialog(c.minimum, c.maximum, c.initial, 0, false, nullptr);
        EXPECT_EQ(dialog.GetValue(), c.value);
    }
}

struct CommandCase {
    const char* name;
    int maximum;
    int initial;
    std::vector<int> commands;
    int value;
    bool okEnabled;
};

// Runs each list of commands on a fresh dialog and checks the value together with the state of OK.
TEST_F(CalcDlgTest, CommandsEditTheValueAndOkFollowsTheRange) {
    // Ids 1001 to 1009 append the digit id - 1000, so 1001, 1002, 1003 turn 0 into 1, 12 and 123.
    // Typing is not held to the maximum: 99 stays in a range up to 50 and just turns OK off, and
    // 1015 then drops the last digit, leaving 9, which is allowed again.
    const CommandCase cases[] = {
        {"digits append", 999, 0, {1001, 1002, 1003}, 123, true},
        {"seven digits take no digit", 9999999, 1234567, {1008}, 1234567, true},
        {"seven digits take no 00", 9999999, 1234567, {1010}, 1234567, true},
        {"00 from six digits adds one 0", 9999999, 123456, {1010}, 1234560, true},
        {"00 from two digits adds two", 9999999, 12, {1010}, 1200, true},
        {"backspace at 0", 100, 0, {1015}, 0, true},
        {"clear at 0", 100, 0, {1016}, 0, true},
        {"backspace drops the last digit", 999, 123, {1015}, 12, true},
        {"clear", 999, 123, {1016}, 0, true},
        {"typed above the maximum stays, OK off", 50, 0, {1009, 1009}, 99, false},
        {"back into the range turns OK on", 50, 0, {1009, 1009, 1015}, 9, true},
        {"set maximum", 50, 7, {1014}, 50, true},
        {"set minimum", 50, 7, {1014, 1013}, 0, true},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCalcDlg dialog(0, c.maximum, c.initial, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        for (int id : c.commands) {
            Command(dialog, id);
        }
        EXPECT_EQ(dialog.GetValue(), c.value);
        EXPECT_EQ(dialog.IsItemEnabled(CCalcDlg::kOk) != 0, c.okEnabled);
    }
}

// Repeated "00" stops at seven digits on both sides of 0, so a negative
// value never grows past the int.
TEST_F(CalcDlgTest, DoubleZeroStopsAtSevenDigitsEitherSideOfZero) {
    struct Case {
        int initial;
        int value;
    };
    // From 1, three presses give 100, 10000 and 1000000; the remaining three find seven digits and
    // change nothing. -1234567 has seven digits from the start and is left as it is.
    const Case cases[] = {{1, 1000000}, {-1, -1000000}, {-1234567, -1234567}, {-12, -12000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        CCalcDlg dialog(-99999999, 99999999, c.initial, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        for (int i = 0; i < 6; ++i) {
            Command(dialog, CCalcDlg::kDoubleZero);
        }
        EXPECT_EQ(dialog.GetValue(), c.value);
    }
}

// Covers both directions. A typed 7 has to move the slider, and a moved slider has to change the
// value.
TEST_F(CalcDlgTest, TheSliderSetsTheValueAndFollowsIt) {
    CCalcDlg dialog(0, 120, 0, 0, false, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    auto* slider = dynamic_cast<CKeldCGSliderCtrl*>(dialog.GetItemImage(CCalcDlg::kSlider));
    ASSERT_NE(slider, nullptr);
    Command(dialog, 1007);
    EXPECT_EQ(slider->GetValue(), 7);
    slider->SetValue(60);
    // Setting the slider does not tell the dialog by itself here; the value is taken over when the
    // slider's command arrives, as it would after a drag.
    Command(dialog, CCalcDlg::kSlider);
    EXPECT_EQ(dialog.GetValue(), 60);
}

// ---- Held step buttons on the frame clock -------------------------------------------------

TEST_F(CalcDlgTest, AHeldStepButtonRepeatsFasterAndInBiggerSteps) {
    // The maximum is far above the 6000000 reached at the end, so the range does not cut the run
    // short.
    CCalcDlg dialog(0, 99999999, 0, 0, false, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    int x = 0;
    int y = 0;
    Position(dialog, CCalcDlg::kStepUp, &x, &y);
    // Five pixels in from the corner puts the cursor on the button. It stays pressed for the whole
    // loop below.
    Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, x + 5, y + 5);

    // The value after each repeat and the time of each repeat, on the
    // 16 ms frame clock.
    std::vector<int> values;
    std::vector<std::uint32_t> times;
    // Stops at 186 repeats. The limit of 2000 frames ends the loop if the button does not repeat;
    // the 186 repeats need about 600 frames.
    for (int frame = 0; frame < 2000 && values.size() < 186; ++frame) {
        const int before = dialog.GetButtonRepeats();
        dialog.OnFrame();
        // Most frames bring no repeat, so the counter is compared before and after the frame and a
        // change is what gets recorded.
        if (dialog.GetButtonRepeats() != before) {
            values.push_back(dialog.GetValue());
            times.push_back(clock_.NowMs());
        }
        clock_.Advance(16);
    }
    ASSERT_EQ(values.size(), 186u);
    struct Checkpoint {
        int repeats;
        int value;
    };
    // The step grows tenfold after 30 repeats, and again after 60, 90 and so on, but waits until
    // the value is a multiple of the new step. After 60 repeats the value is 330, so steps of 10
    // go on to 400 at repeat 67 and 68 gives 500. After 120 it is 30000, already a multiple of
    // 10000, and the step changes at once.
    const Checkpoint checkpoints[] = {
        {1, 1},         {30, 30},       {31, 40},      {60, 330},      {67, 400},
        {68, 500},      {90, 2700},     {93, 3000},    {94, 4000},     {120, 30000},
        {150, 330000},  {157, 400000},  {158, 500000}, {180, 2700000}, {183, 3000000},
        {184, 4000000}, {186, 6000000},
    };
    for (const Checkpoint& c : checkpoints) {
        // Repeats are counted from 1, the vector from 0.
        EXPECT_EQ(values[static_cast<std::size_t>(c.repeats - 1)], c.value)
            << "after " << c.repeats << " repeats";
    }
    // The first two gaps are 21 frames of 16 ms, and from the third on a repeat comes every 3
    // frames. The gaps have to be whole frames, as a repeat is noticed in OnFrame.
    EXPECT_EQ(times[1] - times[0], 336u);
    EXPECT_EQ(times[2] - times[1], 336u);
    for (std::size_t i = 3; i < times.size(); ++i) {
        ASSERT_EQ(times[i] - times[i - 1], 48u) << "repeat " << i;
    }
    EXPECT_EQ(dialog.GetButtonRepeats(), 186);

    // Released, the count starts again.
    Mouse(dialog, WM_LBUTTONUP, 0, x + 5, y + 5);
    // The count goes back to 0 at the frame after the release, so the next press begins with steps
    // of 1.
    dialog.OnFrame();
    EXPECT_EQ(dialog.GetButtonRepeats(), 0);
}

// Each button starts one step from its limit and is held for 100 frames, 1600 ms. That leaves time
// for many repeats after the limit is reached, and none may pass it.
TEST_F(CalcDlgTest, AHeldStepButtonStopsAtTheLimits) {
    struct Case {
        int id;
        int initial;
        int value;
    };
    const Case cases[] = {{CCalcDlg::kStepUp, 9, 10}, {CCalcDlg::kStepDown, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CCalcDlg dialog(3, 10, c.initial, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        int x = 0;
        int y = 0;
        Position(dialog, c.id, &x, &y);
        Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, x + 5, y + 5);
        for (int frame = 0; frame < 100; ++frame) {
            dialog.OnFrame();
            clock_.Advance(16);
        }
        EXPECT_EQ(dialog.GetValue(), c.value);
        Mouse(dialog, WM_LBUTTONUP, 0, x + 5, y + 5);
    }
}

// ---- Keys -----------------------------------------------------------------------------

TEST_F(CalcDlgTest, ArrowKeysStepLikeTheHeldButtons) {
    // A repeated key counts like a held button: one press and 29 repeats give 30, and the next
    // repeat is worth 10. That repeat comes from another key, VK_ADD, and still continues the
    // count.
    CCalcDlg dialog(0, 1000, 0, 0, false, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    Key(dialog, VK_RIGHT);
    for (int i = 0; i < 29; ++i) {
        Key(dialog, VK_RIGHT, kRepeated);
    }
    EXPECT_EQ(dialog.GetValue(), 30);
    Key(dialog, VK_ADD, kRepeated);
    EXPECT_EQ(dialog.GetValue(), 40);
    // A fresh press starts at step 1 again.
    Key(dialog, VK_LEFT);
    EXPECT_EQ(dialog.GetValue(), 39);
    Key(dialog, VK_SUBTRACT);
    EXPECT_EQ(dialog.GetValue(), 38);
    // At either end of the range a further step leaves the value alone.
    Key(dialog, VK_HOME);
    Key(dialog, VK_LEFT);
    EXPECT_EQ(dialog.GetValue(), 0);
    Key(dialog, VK_END);
    Key(dialog, VK_RIGHT);
    EXPECT_EQ(dialog.GetValue(), 1000);
}

struct KeyCase {
    const char* name;
    int initial;
    std::vector<std::uint32_t> keys;
    int value;
};

TEST_F(CalcDlgTest, KeysMapOntoTheButtons) {
    // Delete clears to 0 although the minimum is 10, so that 4 and 42 can be typed from nothing.
    // Space goes to the maximum unless the value is there already, then to the minimum: 42, 500,
    // 10. Up and Down set the same two ends.
    const KeyCase cases[] = {
        {"digits and numpad digits", 10, {VK_DELETE, '4', VK_NUMPAD0 + 2}, 42},
        {"backspace", 42, {VK_BACK}, 4},
        {"delete clears", 42, {VK_DELETE}, 0},
        {"space goes to the maximum", 42, {VK_SPACE}, 500},
        {"space at the maximum goes to the minimum", 42, {VK_SPACE, VK_SPACE}, 10},
        {"up and down", 42, {VK_UP, VK_DOWN}, 10},
        {"tab does nothing", 42, {VK_TAB}, 42},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCalcDlg dialog(10, 500, c.initial, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        for (std::uint32_t key : c.keys) {
            Key(dialog, key);
        }
        EXPECT_EQ(dialog.GetValue(), c.value);
    }
}

// The button and the key must lead to the same topic, once each. The lambdas capture nothing,
// which lets them convert to the plain function pointer in Case.
TEST_F(CalcDlgTest, TheHelpButtonAndF1OpenTheEntrysTopic) {
    struct Case {
        const char* name;
        void (*press)(CCalcDlg&);
    };
    const Case cases[] = {
        {"button", [](CCalcDlg& d) { Command(d, CCalcDlg::kHelp); }},
        {"F1", [](CCalcDlg& d) { Key(d, VK_F1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts with an empty list, and it is created before the
        // service that refers to it.
        keldtest::RecordingHelp help;
        ScopedService<IDialogHelp> useHelp(help);
        CCalcDlg dialog(0, 500, 0, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        c.press(dialog);
        EXPECT_EQ(help.shown, (std::vector<int>{18}));
    }
}

TEST_F(CalcDlgTest, KeysWaitWhileAMouseButtonIsHeld) {
    // The second press of a double click holds the button as well.
    for (std::uint32_t press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        SCOPED_TRACE(press);
        CCalcDlg dialog(0, 500, 0, 0, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        // A release first, so that the case starts with no button held.
        Mouse(dialog, WM_LBUTTONUP, 0, 2, 2);
        Mouse(dialog, press, MK_LBUTTON, 2, 2);
        // The key is dropped and not kept for later: after the release a second 5 gives 5, where a
        // stored one would make 55.
        Key(dialog, '5');
        EXPECT_EQ(dialog.GetValue(), 0);
        Mouse(dialog, WM_LBUTTONUP, 0, 2, 2);
        Key(dialog, '5');
        EXPECT_EQ(dialog.GetValue(), 5);
    }
}

// 99 is above the maximum of 50, which disables OK, so Enter may not close the entry. Backspace
// brings it to 9 and the same key then works.
TEST_F(CalcDlgTest, EnterDoesNothingWhileOkIsDisabled) {
    CCalcDlg dialog(0, 50, 0, 0, false, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    Key(dialog, '9');
    Key(dialog, '9');
    Key(dialog, VK_RETURN);
    // Outside a modal run the OK action closes the window.
    EXPECT_NE(dialog.GetSafeHwnd(), 0u);
    Key(dialog, VK_BACK);
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    // The value can still be read after the window is gone; the caller takes its answer from the
    // dialog object.
    EXPECT_EQ(dialog.GetValue(), 9);
}

// Enter held from before the entry (or while OK was disabled) answers
// nothing at its repeats: only a fresh press takes the number.
TEST_F(CalcDlgTest, ARepeatOfEnterTakesNothing) {
    CCalcDlg dialog(0, 50, 0, 0, false, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    Key(dialog, '9');
    // OK is enabled at this point, so the repeat flag is the one thing that can hold Enter back.
    ASSERT_NE(dialog.IsItemEnabled(CCalcDlg::kOk), 0);
    Key(dialog, VK_RETURN, kRepeated);
    EXPECT_NE(dialog.GetSafeHwnd(), 0u);
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    EXPECT_EQ(dialog.GetValue(), 9);
}

// ---- Cancel -----------------------------------------------------------------------------

struct CancelCase {
    const char* name;
    bool noCancel;
    std::vector<std::uint32_t> messages;
    WPARAM wParam;
};

// INT_MAX marks a cancelled entry, which a caller has to check before using the value. Where
// cancelling is not allowed, the three ways out leave both the value of 20 and the window as they
// were.
TEST_F(CalcDlgTest, CancelLeavesTheLargestIntUnlessItIsNotAllowed) {
    const CancelCase cases[] = {
        {"cancel button", false, {WM_COMMAND}, CCalcDlg::kCancel},
        {"close button", false, {WM_COMMAND}, CCalcDlg::kClose},
        {"escape", false, {WM_KEYDOWN, WM_KEYUP}, VK_ESCAPE},
        {"no cancel: cancel button", true, {WM_COMMAND}, CCalcDlg::kCancel},
        {"no cancel: close button", true, {WM_COMMAND}, CCalcDlg::kClose},
        {"no cancel: escape", true, {WM_KEYDOWN, WM_KEYUP}, VK_ESCAPE},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCalcDlg dialog(0, 50, 20, 0, c.noCancel, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.IsItemEnabled(CCalcDlg::kCancel) != 0, !c.noCancel);
        auto* close = dynamic_cast<CKeldSysBtn*>(dialog.GetItemImage(CCalcDlg::kClose));
        ASSERT_NE(close, nullptr);
        // The close button is asked through its own image, in addition to the item state checked
        // for the cancel button.
        EXPECT_EQ(close->IsEnabled(), !c.noCancel);
        for (std::uint32_t message : c.messages) {
            // Escape is sent as a press and a release. The release has bits 30 and 31 set, as
            // Windows reports a key going up; the other messages carry 1.
            Send(dialog, message, c.wParam, message == WM_KEYUP ? LPARAM{3} << 30 : 1);
        }
        EXPECT_EQ(dialog.GetValue(), c.noCancel ? 20 : INT_MAX);
        EXPECT_EQ(dialog.GetSafeHwnd() != 0, c.noCancel);
    }
}

// ---- Looks, preview rows and the frozen screen ---------------------------------------------

// The darkening built as a layer of its own: a full-screen 16-bit bitmap of
// the translucent near-black, blended over |screen| at half level.
void DarkenAsALayer(const CMemDIB& screen, CMemDIB* darkened) {
    // The work is done on a copy, so the caller keeps the untouched screen for comparison. A
    // failed check returns from this helper alone.
    ASSERT_TRUE(darkened->CopyFrom(screen));
    CMemDIB layer;
    ASSERT_TRUE(layer.Create(16, 1024, 768, nullptr, true));
    layer.Fill(0x80080808u);
    layer.SetDrawFlags(0x8002);
    ASSERT_EQ(layer.BlitTo(*darkened, 0, 0, 1024, 768, 0, 0, -1), 1);
}

std::uint16_t Pixel(const CMemDIB& dib, int x, int y) {
    return *reinterpret_cast<const std::uint16_t*>(dib.GetPixelAddress(x, y));
}

// The expected differences from look 0: how far the items are moved, which picture shows the
// digits and whether part of the screen stays bright.
struct LookCase {
    int look;
    int dx;
    int dy;
    int digitZeroPicture;
    // Whether (8, 88)-(632, 336) is left as the screen was.
    bool clearArea;
};

TEST_F(CalcDlgTest, LooksPlaceTheObjectsAndDarkenTheFrozenScreen) {
    const LookCase cases[] = {
        {0, 0, 0, 9, false},
        {1, CCalcDlg::kLookShiftX, CCalcDlg::kLookShiftY, 3805, true},
        {2, 0, 0, 3805, true},
    };
    // Looks 1 and 2 take their digits from this picture, which the fixture does not add.
    AddNumbered(3805, 384, 48, 2);
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "look " << c.look);
        // A first dialog puts its panel on the screen that the second
        // freezes.
        CCalcDlg plain(0, 50, 20, 0, false, nullptr);
        ASSERT_NE(plain.Create(), 0);
        CMemDIB screen;
        // The copy has to be made between the two dialogs: after the first has drawn its panel and
        // before the second freezes the screen. It is what the snapshot is compared with.
        CopyBackBufferToDIB(&screen);
        CCalcDlg dialog(0, 50, 20, c.look, false, nullptr);
        ASSERT_NE(dialog.Create(), 0);

        // The items are compared with those of the look-0 dialog, so the look must move them all
        // by one common distance.
        for (int id : {1000, 1010, 1013, 1017, 1018, 1019, 1020, 1100, 1106, 1300}) {
            SCOPED_TRACE(id);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            Position(plain, id, &x0, &y0);
            Position(dialog, id, &x1, &y1);
            EXPECT_EQ(x1 - x0, c.dx);
            EXPECT_EQ(y1 - y0, c.dy);
        }
        EXPECT_EQ(dialog.GetSnapshotObject()->x_, 0);
        EXPECT_EQ(dialog.GetSnapshotObject()->y_, 0);
        EXPECT_EQ(dialog.GetItemImage(CCalcDlg::kDigit0)->GetPictureId(), c.digitZeroPicture);
        int x = 0;
        int y = 0;
        Position(plain, 1000, &x, &y);
        // One absolute position anchors the relative ones above.
        EXPECT_EQ(x, kDialogLeft + 107);
        EXPECT_EQ(y, kDialogTop + 436);

        // The frozen screen is darkened as a half-level layer would; the
        // later looks keep (8, 88)-(632, 336) as the screen was. The
        // points lie on the first dialog's panel.
        CMemDIB darkened;
        DarkenAsALayer(screen, &darkened);
        const CMemDIB* shot = dialog.GetSnapshot();
        ASSERT_NE(shot, nullptr);
        struct Point {
            int x;
            int y;
            bool inArea;
        };
        // The area takes in its left and top edges but not its right and bottom ones: x = 631 and
        // y = 335 are inside, while 632 and 336 are outside.
        const Point points[] = {{320, 120, true},  {631, 200, true},  {400, 335, true},
                                {632, 200, false}, {400, 336, false}, {600, 500, false}};
        for (const Point& p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            // Where darkening does not change a pixel, the next comparison could not tell the two
            // results apart, so such a point fails the test.
            ASSERT_NE(Pixel(screen, p.x, p.y), Pixel(darkened, p.x, p.y));
            const bool clear = c.clearArea && p.inArea;
            EXPECT_EQ(Pixel(*shot, p.x, p.y), Pixel(clear ? screen : darkened, p.x, p.y));
        }
        // With no bright area the whole snapshot can be compared with the darkened screen, pixel
        // by pixel. The differences are counted to give one result and not up to 786432 messages.
        if (!c.clearArea) {
            int differing = 0;
            for (int py = 0; py < 768; ++py) {
                for (int px = 0; px < 1024; ++px) {
                    differing += Pixel(*shot, px, py) != Pixel(darkened, px, py) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// A row needs both a label and a function. Of the three passed first, two lack one of them, so the
// remaining row moves up to index 0 and the count is 1.
TEST_F(CalcDlgTest, PreviewRowsShowTheirFunctionOfTheClampedValue) {
    const CalcPreviewRow gold{"\xaa\xf7", 300, [](int v) { return v * 2; }};
    const CalcPreviewRow noFunction{"x", 1, {}};
    const CalcPreviewRow noLabel{nullptr, 1, [](int v) { return v; }};
    const CalcPreviewRow food{"food", 7, [](int v) { return -v; }};
    CCalcDlg dialog(0, 50, 20, 0, false, nullptr, &noFunction, &gold, &noLabel);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.GetPreviewRowCount(), 1);
    // The label is set right in 8 bytes and followed by two fixed bytes; the current amount takes
    // 9 places and the function's result 12. For the value 20 the result is 20 * 2 = 40.
    EXPECT_EQ(dialog.PreviewText(0), "      \xaa\xf7\xa1\x47      300          40");
    // Typed past the maximum, the row shows the maximum's worth.
    Command(dialog, 1009);
    // 20 * 10 + 9 = 209 is kept as the value, but the row works with the maximum: 50 * 2 = 100. An
    // index past the last row gives an empty text.
    EXPECT_EQ(dialog.GetValue(), 209);
    EXPECT_EQ(dialog.PreviewText(0), "      \xaa\xf7\xa1\x47      300         100");
    EXPECT_EQ(dialog.PreviewText(1), "");

    // This dialog is not created: count and texts come from the constructor's arguments alone. The
    // start value of 5 gives -5 in the second row.
    CCalcDlg three(0, 50, 5, 0, false, nullptr, &gold, &food, &gold);
    EXPECT_EQ(three.GetPreviewRowCount(), 3);
    EXPECT_EQ(three.PreviewText(1), "    food\xa1\x47        7          -5");
}

// The dialog hides the visible child window and has to remember which ones it hid. Showing all of
// them again would also bring up a window that was hidden before.
TEST_F(CalcDlgTest, TheWindowsHiddenAtConstructionComeBackAsTheyWere) {
    const Hwnd main = VwGetMainWindow();
    const Hwnd shown = VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                        10, 10, main, 0, 0, 0);
    const Hwnd hidden =
        VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr, WS_CHILD, 0, 0, 10, 10, main, 0, 0, 0);
    ASSERT_NE(shown, 0u);
    ASSERT_NE(hidden, 0u);
    {
        CCalcDlg dialog(0, 50, 20, 0, false, nullptr);
        // Already hidden after construction, before Create is called.
        EXPECT_FALSE(VwIsWindowVisible(shown));
        EXPECT_FALSE(VwIsWindowVisible(hidden));
        EXPECT_TRUE(VwIsWindowVisible(main));
        ASSERT_NE(dialog.Create(), 0);
    }
    // The dialog was destroyed at the end of the block, and its destruction is what brings the
    // window back.
    EXPECT_TRUE(VwIsWindowVisible(shown));
    EXPECT_FALSE(VwIsWindowVisible(hidden));
    VwDestroyWindow(shown);
    VwDestroyWindow(hidden);
}

// ---- The amount an event asks for ------------------------------------------------------------

// A clock that types its keys at the first sleep of a modal run, once the
// dialog has the keyboard.
class TypingClock : public fixtures::BoundedFakeClock {
public:
    // Stores the keys for the next sleep and does not send them yet; events pushed before the
    // dialog runs could go to another window.
    void Type(std::vector<SDL_Keycode> keys) { keys_ = std::move(keys); }
    void SleepMs(std::uint32_t ms) override {
        // The base clock moves on first, so time passes in the run as it would without the typing.
        BoundedFakeClock::SleepMs(ms);
        SDL_Window* window = sys::GetSdlWindow(VwGetRealMainWnd());
        for (SDL_Keycode key : keys_) {
            for (const bool down : {true, false}) {
                SDL_Event e{};
                e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.windowID = SDL_GetWindowID(window);
                e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = key;
                SDL_PushEvent(&e);
            }
        }
        // Without this the same keys would be typed again at every sleep.
        keys_.clear();
        // A run that misses its keys fails its test instead of waiting.
        if (++sleeps_ > 5000) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
            e.type = SDL_KEYUP;
            e.key.state = SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    }
    // Public, because one clock serves several runs and the test sets the count back between them.
    int sleeps_ = 0;

private:
    std::vector<SDL_Keycode> keys_;
};

struct AmountCase {
    const char* name;
    std::vector<SDL_Keycode> keys;
    int result;
    int value;
};

TEST_F(CalcDlgTest, AnAmountAskedThroughTheServiceIsTypedIntoTheRealDialog) {
    // The range is 100 to 1000 and the start 100. In the first case Delete clears and 2, 5, 0 make
    // 250. In the second 9 makes 1009, above the maximum, so Enter is ignored; Backspace returns
    // to 100 and the second Enter takes it. The third is cancelled, which gives result 2 and
    // INT_MAX.
    const AmountCase cases[] = {
        {"typed and confirmed", {SDLK_DELETE, SDLK_2, SDLK_5, SDLK_0, SDLK_RETURN}, 1, 250},
        {"out of range: Enter waits", {SDLK_9, SDLK_RETURN, SDLK_BACKSPACE, SDLK_RETURN}, 1, 100},
        {"cancelled", {SDLK_3, SDLK_ESCAPE}, 2, INT_MAX},
    };
    CAmountEntryInstall install;
    TypingClock typing;
    ScopedService<Clock> useTyping(typing);
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        typing.Type(c.keys);
        typing.sleeps_ = 0;
        int value = 0;
        // Blocks until the typed keys have ended the dialog; the keys were stored just before, as
        // nothing else can act during the call.
        const int result = AmountEntry().RunCalcDlg("\xaa\xf7", 100, 1000, 100, value);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_LE(typing.sleeps_, 5000);
    }
}

// The investment search event asks its amount through the installed entry:
// the real dialog runs, and the amount typed into it is what the force pays.
TEST_F(CalcDlgTest, AnInvestmentEventTakesTheAmountTypedIntoTheDialog) {
    eventtest::SearchStage stage(0);  // trade goods at place 0 pay in funds
    stage.SetAbility(CSearchEvent::kPolitics, 60);
    stage.scene.recorder.selectRows = {0};
    CAmountEntryInstall install;  // over the stage's scripted entry
    TypingClock typing;
    ScopedService<Clock> useTyping(typing);
    typing.Type({SDLK_DELETE, SDLK_2, SDLK_5, SDLK_0, SDLK_RETURN});
    // The offer is met and the investment succeeds.
    eventtest::EventScene::SeedSoThat(
        [] { return rnd(100) < CSearchEvent::ChanceOf(60, 12) && rnd(100) < 60; });
    ASSERT_TRUE(stage.Run(61));
    // The stage's own entry would have recorded a call; none shows that the installed one
    // answered.
    EXPECT_TRUE(stage.scene.CallsOf("RunCalcDlg").empty());
    // The force gets back 250 + 125 + 240 = 615 for the 250 it paid, so its funds end at 50365.
    const int returned = 250 + 250 / 2 + 60 * 4;
    EXPECT_EQ(stage.force->GetFunds(), 50000 - 250 + returned);
    EXPECT_LE(typing.sleeps_, 5000);
}

// The install lasts as long as its object. Once it is gone, a request gives -1 and leaves the
// caller's value at 4, which keeps it distinct from the results 1 and 2 of a dialog that ran.
TEST_F(CalcDlgTest, WithoutTheInstallTheEntryCannotRun) {
    {
        CAmountEntryInstall install;
        EXPECT_TRUE(Service<IAmountEntry>::IsInstalled());
    }
    EXPECT_FALSE(Service<IAmountEntry>::IsInstalled());
    int value = 0;
    EXPECT_EQ(AmountEntry().RunCalcDlg("x", 1, 9, 4, value), -1);
    EXPECT_EQ(value, 4);
}

}  // namespace
