// The game dialog's mouse, wheel, keys and timer: scroll bars, sliders and
// system buttons driven through the dialog's messages.

#include <gtest/gtest.h>

#include <vector>

#include "framework/edit_ctrl.h"
#include "platform/clock.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_slider_ctrl.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text_btn.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::MainWindowSeen;
using keldtest::TestKeldDlg;

using keldtest::kButtonItem;
using keldtest::kDialogLeft;
using keldtest::kDialogTop;

namespace {

// The chained scroll bar: item 30 at (380, 40), 200 high.
constexpr int kBarId = 30;
// The dialog's window covers the whole screen, so mouse messages carry screen coordinates, while a
// layout item is placed relative to the dialog's corner. The corner is added here to turn the
// item's place into a point for messages.
constexpr int kBarX = kDialogLeft + 380;
constexpr int kBarY = kDialogTop + 40;

// Holds what a dialog refers to as members, because the dialog is built from the addresses of the
// record and of the chained link. A test either calls Open for the usual dialog or fills items_,
// record_ and dialog_ itself.
class InputTest : public KeldDlgTest {
protected:
    // The arguments are flags, type, group and id, then x, y, width and height. Type 22 is the
    // factory's row for a scroll bar.
    InputTest() { bar_.item = MakeLayoutItem(0, 22, 0, kBarId, 380, 40, 16, 200); }

    // A dialog of three buttons (11, 12, 13 at x 10, 110, 210; 14 skipped
    // by focus moves), a plate and the chained scroll bar (page 10, range
    // 0 to 90, position |position|).
    void Open(int position = 45) {
        // items_ has to be filled before record_ is made from it, because a record points at its
        // items instead of holding them.
        items_ = {MakeLayoutItem(kButtonItem, 0, 0, 11, 10, 20, 80, 24),
                  MakeLayoutItem(kButtonItem, 0, 0, 12, 110, 20, 80, 24),
                  MakeLayoutItem(kButtonItem, 0, 0, 13, 210, 20, 80, 24),
                  MakeLayoutItem(kButtonItem | kItemNoTab, 0, 0, 14, 10, 60, 80, 24),
                  MakeLayoutItem(0, 36, 0, 20, 10, 100, 300, 150)};
        record_ = Record(items_);
        dialog_ = std::make_unique<TestKeldDlg>(&record_);
        for (int id : {11, 12, 13, 14}) {
            dialog_->Add<CKeldTextBtn>(id);
        }
        dialog_->Add<CKeldBasePlate>(20);
        dialog_->Add<CKeldScrollBarCtrl>(kBarId);
        // The bar is missing from items_ on purpose: linking it here, before Create, makes it an
        // item of the chain. The wheel tests depend on that, since the wheel does not move a bar
        // listed in the record.
        dialog_->AddItemTemplate(&bar_);
        ASSERT_NE(dialog_->Create(), 0);
        CKeldScrollBarCtrl& bar = Bar();
        bar.SetOwner(dialog_.get());
        // The range is set before the position. None of these calls may count as a scroll change,
        // because the wheel cases expect exactly one after their single message.
        bar.SetMin(0);
        bar.SetPage(10);
        bar.SetMax(90);
        bar.SetPos(position);
    }
    CKeldScrollBarCtrl& Bar() { return dialog_->Control<CKeldScrollBarCtrl>(kBarId); }
    void MouseAt(std::uint32_t message, std::uint32_t flags, int x, int y) {
        Mouse(*dialog_, message, flags, x, y);
    }
    void Wheel(int delta, LRESULT* answer = nullptr) {
        // The delta travels as a signed 16-bit value in the high word. Going through uint16_t
        // keeps the sign extension out of the bits above it: -120 becomes 0xFF88 and then
        // 0xFF880000.
        const auto wParam = static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16;
        const LRESULT result =
            VwSendMessage(dialog_->GetSafeHwnd(), WM_MOUSEWHEEL, wParam, MakeLParam(kBarX, kBarY));
        if (answer != nullptr) {
            *answer = result;
        }
    }
    void Key(std::uint32_t key) { Send(*dialog_, WM_KEYDOWN, key, 1); }

    // Members are destroyed in reverse order, so dialog_ goes first, while the record, the items
    // and the link it was given still exist. Keep this order.
    DialogItemLink bar_;
    std::vector<LayoutItem> items_;
    LayoutRecord record_;
    std::unique_ptr<TestKeldDlg> dialog_;
};

// ---- Wheel ----------------------------------------------------------------------------

TEST_F(InputTest, AWheelNotchMovesAChainedBarByTheLinesSetting) {
    struct Case {
        int lines;
        int position;
        int delta;
        int expected;
        LRESULT answer;
    };
    // A notch is 120, and a negative delta raises the position: -240 at three lines gives 45 + 2 *
    // 3 = 51. Results are held in 0 to 90, so 89 + 3 stops at 90 and 1 - 3 at 0. Half a notch, 60,
    // moves nothing, so the lines are not applied to parts of a notch. The answer is 1 when the
    // position changed and 0 when it did not, as with a bar already at 0.
    const Case cases[] = {
        {3, 45, -120, 48, 1}, {3, 89, -120, 90, 1}, {3, 45, 120, 42, 1},  {3, 1, 120, 0, 1},
        {3, 45, 60, 45, 0},   {3, 45, -240, 51, 1}, {1, 45, -120, 46, 1}, {3, 0, 120, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lines << " lines, " << c.position << ", delta " << c.delta);
        SetWheelScrollLines(c.lines);
        Open(c.position);
        LRESULT answer = -1;
        Wheel(c.delta, &answer);
        EXPECT_EQ(Bar().GetPos(), c.expected);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(dialog_->scrollChanges, 1) << "told even when nothing moved";
        // The old dialog has to go before the next Open, which overwrites items_ and record_ while
        // dialog_ would still refer to them.
        dialog_.reset();
    }
    // The lines setting lives outside the dialog, so it is put back whatever the last case used.
    SetWheelScrollLines(3);
}

// Two separate reasons to ignore the wheel are checked: first a chained bar that is hidden, then a
// visible bar that belongs to the record. In the first half the dialog must not be told of a
// change either.
TEST_F(InputTest, TheWheelLeavesHiddenBarsAndBarsOfTheRecordAlone) {
    Open();
    dialog_->HideItem(kBarId);
    Wheel(-120);
    EXPECT_EQ(Bar().GetPos(), 45);
    EXPECT_EQ(dialog_->scrollChanges, 0);
    dialog_.reset();

    // The same bar, id and place as in Open, but now as the record's own item and without
    // AddItemTemplate, so being in the record is what makes the difference.
    items_ = {MakeLayoutItem(0, 22, 0, kBarId, 380, 40, 16, 200)};
    record_ = Record(items_);
    dialog_ = std::make_unique<TestKeldDlg>(&record_);
    dialog_->Add<CKeldScrollBarCtrl>(kBarId);
    ASSERT_NE(dialog_->Create(), 0);
    Bar().SetOwner(dialog_.get());
    Bar().SetPage(10);
    Bar().SetMax(90);
    Bar().SetPos(45);
    Wheel(-120);
    EXPECT_EQ(Bar().GetPos(), 45);
}

// ---- Keys and hover ---------------------------------------------------------------------

TEST_F(InputTest, ArrowKeysMoveTheFocusOverFocusableItems) {
    Open();
    ASSERT_EQ(dialog_->GetFocusItemId(), 11);
    struct Step {
        std::uint32_t key;
        int focus;
    };
    // Down and right go forward, up and left go back, and both directions wrap around: right from
    // 13 reaches 11 and left from 11 reaches 13. Item 14 is passed over for its kItemNoTab flag,
    // and the plate and the bar are not stops either. Space leaves the focus where it is.
    const Step steps[] = {{VK_DOWN, 12}, {VK_RIGHT, 13}, {VK_RIGHT, 11},
                          {VK_LEFT, 13}, {VK_UP, 12},    {VK_SPACE, 12}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(dialog_->GetFocusItemId(), s.focus) << "key " << s.key;
    }
}

TEST_F(InputTest, ArrowKeysMoveTheFocusWhileThePointerRestsOnAButton) {
    Open();
    // Hovering a button focuses it, and the dialog holds the mouse while
    // the pointer is over an item; the keys still move the focus.
    MouseAt(WM_MOUSEMOVE, 0, kDialogLeft + 120, kDialogTop + 30);
    ASSERT_EQ(dialog_->GetFocusItemId(), 12);
    Key(VK_RIGHT);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    // After a click on a button that keeps the dialog up, too.
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kDialogLeft + 20, kDialogTop + 30);
    MouseAt(WM_LBUTTONUP, 0, kDialogLeft + 20, kDialogTop + 30);
    // The press moved the focus from 13 to 11. The click's command does not close the dialog, so
    // the next key still has a focus to move.
    ASSERT_EQ(dialog_->GetFocusItemId(), 11);
    Key(VK_DOWN);
    EXPECT_EQ(dialog_->GetFocusItemId(), 12);
    // While a button is held by the mouse or by Enter, the keys leave the
    // focus alone.
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kDialogLeft + 220, kDialogTop + 30);
    Key(VK_LEFT);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    MouseAt(WM_LBUTTONUP, 0, kDialogLeft + 220, kDialogTop + 30);
    Key(VK_RETURN);
    Key(VK_LEFT);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    // Enter was pressed without a release, so its key-up is sent here to end the hold. In a key-up
    // message the top two bits say that the key was down and is now released, and the low word is
    // a repeat count of 1.
    Send(*dialog_, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
}

TEST_F(InputTest, ArrowKeysStayInAnEnabledEditField) {
    items_ = {MakeLayoutItem(kButtonItem, 0, 0, 11, 10, 20, 80, 24),
              MakeLayoutItem(kItemEdit, 6, 0, 15, 110, 20, 80, 24),
              MakeLayoutItem(kButtonItem, 0, 0, 13, 210, 20, 80, 24)};
    record_ = Record(items_);
    dialog_ = std::make_unique<TestKeldDlg>(&record_);
    dialog_->Add<CKeldTextBtn>(11);
    dialog_->Add<CKeldTextBtn>(13);
    CEditCtrl& edit = dialog_->Add<CEditCtrl>(15);
    // The factory has no row for type 6 and leaves such a control as it was, so the field gets its
    // size by hand, equal to the 80 x 24 of its layout item.
    edit.SetColorRect(80, 24, 0x80202020u);
    edit.SetInputLimits(8, -1, 1);
    edit.SetEditWindow(VwGetRealMainWnd(), kDialogLeft + 110, kDialogTop + 20);
    ASSERT_NE(dialog_->Create(), 0);
    dialog_->SetFocusItem(15);
    Key(VK_RIGHT);
    EXPECT_EQ(dialog_->GetFocusItemId(), 15);
    // Hovering a button does not take the focus from the field either.
    MouseAt(WM_MOUSEMOVE, 0, kDialogLeft + 220, kDialogTop + 30);
    EXPECT_EQ(dialog_->GetFocusItemId(), 15);
    // Moves the pointer off button 13, so that the focus seen at the end comes from the key and
    // not from hovering.
    MouseAt(WM_MOUSEMOVE, 0, 5, 5);
    dialog_->EnableItem(15, false);
    Key(VK_RIGHT);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
}

TEST_F(InputTest, HoverFocusesButtonsOnly) {
    Open();
    MouseAt(WM_MOUSEMOVE, 0, kDialogLeft + 220, kDialogTop + 30);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    // The plate is no button.
    MouseAt(WM_MOUSEMOVE, 0, kDialogLeft + 100, kDialogTop + 200);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    // With a button held, nothing is focused by the pointer.
    MouseAt(WM_MOUSEMOVE, MK_RBUTTON, kDialogLeft + 120, kDialogTop + 30);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
    // A hidden button must not take the focus although the pointer is inside its rectangle, x 110
    // to 190.
    dialog_->HideItem(12);
    MouseAt(WM_MOUSEMOVE, 0, kDialogLeft + 120, kDialogTop + 30);
    EXPECT_EQ(dialog_->GetFocusItemId(), 13);
}

// ---- Scroll bar through the dialog ------------------------------------------------------------

class BarTimerTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        clock_.Set(5000);
    }
    // One repeat period, then one pump pass that delivers the tick.
    void Tick() {
        // The clock has to move before the pump, because the pump pass delivers a timer message
        // only once its time has come.
        clock_.Advance(CKeldScrollBarCtrl::kRepeatInterval);
        Pump();
    }
    // Asks by killing: the call succeeds only if the timer existed, and afterwards it is gone. Use
    // it as the last check of a test.
    bool TimerRuns() { return VwKillTimer(dialog_->GetSafeHwnd(), 560) != 0; }

    FakeClock clock_;
    ScopedService<Clock> useClock_{clock_};
};

TEST_F(BarTimerTest, AHeldDownArrowStepsOnThePressAndThenEveryPeriodFromTheSecondTick) {
    Open(45);
    // The arrows take 16 pixels at either end of the 200, so y 190 falls on the down arrow, which
    // starts at 184.
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 190);
    EXPECT_EQ(Bar().GetPos(), 46);
    EXPECT_EQ(dialog_->scrollChanges, 1);
    struct Step {
        int position;
        int changes;
    };
    // The first tick only starts the repeat, so position and count stay at the values of the
    // press; from then on a tick adds one to both.
    for (const Step s : {Step{46, 1}, Step{47, 2}, Step{48, 3}, Step{49, 4}}) {
        Tick();
        EXPECT_EQ(Bar().GetPos(), s.position);
        EXPECT_EQ(dialog_->scrollChanges, s.changes);
    }
}

TEST_F(BarTimerTest, AtTheMaximumTheRepeatStillTellsTheDialog) {
    Open(89);
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 190);
    EXPECT_EQ(Bar().GetPos(), 90);
    // The first count is still that of the press, which moved 89 to 90. Later ticks raise it
    // although the position can go no further.
    for (int changes : {1, 2, 3}) {
        Tick();
        EXPECT_EQ(Bar().GetPos(), 90);
        EXPECT_EQ(dialog_->scrollChanges, changes);
    }
}

TEST_F(BarTimerTest, AReleaseOnTheArrowEndsTheRepeatAtTheNextTick) {
    Open(45);
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 190);
    Tick();
    Tick();
    ASSERT_EQ(Bar().GetPos(), 47);
    MouseAt(WM_LBUTTONUP, 0, kBarX + 8, kBarY + 190);
    EXPECT_EQ(Bar().GetPressState(), CKeldScrollBarCtrl::kReleased);
    // The release is the bar's click.
    EXPECT_EQ(dialog_->commands, (std::vector<int>{kBarId}));
    const int changes = dialog_->scrollChanges;
    Tick();
    // The released state lasts until the timer's next tick, which turns it to idle and ends the
    // timer without another step.
    EXPECT_EQ(Bar().GetPressState(), CKeldScrollBarCtrl::kIdle);
    Tick();
    Tick();
    EXPECT_EQ(Bar().GetPos(), 47);
    EXPECT_EQ(dialog_->scrollChanges, changes);
    EXPECT_FALSE(TimerRuns());
}

TEST_F(BarTimerTest, AReleaseAwayFromTheBarStopsTheTimerAtTheNextTick) {
    Open(45);
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 190);
    Tick();
    MouseAt(WM_LBUTTONUP, 0, 5, 5);
    // Away from the bar the press state is idle at once and no command is sent, but the timer
    // itself is left for the next tick to stop.
    EXPECT_EQ(Bar().GetPressState(), CKeldScrollBarCtrl::kIdle);
    EXPECT_EQ(Bar().GetPressedPart(), CKeldScrollBarCtrl::kNone);
    EXPECT_TRUE(dialog_->commands.empty());
    Tick();
    EXPECT_EQ(Bar().GetPos(), 46);
    EXPECT_FALSE(TimerRuns());
}

TEST_F(BarTimerTest, ATrackClickPagesOnce) {
    Open(45);
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 30);
    // At 45 the thumb begins at 84, so y 30 lies on the track between the up arrow and the thumb.
    // The click goes back by one page: 45 - 10 = 35.
    EXPECT_EQ(Bar().GetPos(), 35);
    Tick();
    Tick();
    EXPECT_EQ(Bar().GetPos(), 35);
}

TEST_F(BarTimerTest, TheDraggedThumbTicksTheDialog) {
    Open(45);
    // Thumb 32 long at 84: grabbed 4 pixels in.
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, kBarX + 8, kBarY + 88);
    ASSERT_EQ(Bar().GetPressedPart(), CKeldScrollBarCtrl::kThumb);
    // The clock is not advanced in this test, so the change counted below comes from the two mouse
    // moves themselves.
    const int before = dialog_->scrollChanges;
    // The track is 200 - 2 * 16 = 168 long and leaves the 32 long thumb 136 to travel; position 45
    // therefore puts it at 16 + 68 = 84. With the grab 4 pixels in, y 20 sets its top to 16,
    // position 0, and y 156 sets it to 152, position 90.
    MouseAt(WM_MOUSEMOVE, MK_LBUTTON, kBarX + 8, kBarY + 4 + 16);
    EXPECT_EQ(Bar().GetPos(), 0);
    MouseAt(WM_MOUSEMOVE, MK_LBUTTON, kBarX + 8, kBarY + 4 + 16 + 136);
    EXPECT_EQ(Bar().GetPos(), 90);
    // The first tick starts the repeat, the second tells the dialog.
    EXPECT_EQ(dialog_->scrollChanges, before + 1);
    // The dialog handled its timer: the main window heard nothing.
    EXPECT_TRUE(MainWindowSeen().empty());
}

// ---- Slider and system buttons --------------------------------------------------------------

TEST_F(KeldDlgTest, ASliderSendsACommandOnlyWhenItsValueChanges) {
    AddNumbered(800, 100, 12, 1);
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24),
                                     MakeLayoutItem(0, 46, 0, 40, 20, 300, 100, 12)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    auto& slider = dialog.Add<CKeldCGSliderCtrl>(40);
    dialog.handled = {40};
    ASSERT_NE(dialog.Create(), 0);
    // The slider is set up after the dialog's Create, because it needs the item's visual, which
    // exists from then on. It runs from 0 to 10 over a picture 100 wide and starts at 5.
    slider.Create(dialog.GetItemVisual(40), 800, 0, 10, 5, false, nullptr);
    const int x = kDialogLeft + 20;
    const int y = kDialogTop + 300 + 5;
    Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, x + 50, y);
    EXPECT_TRUE(slider.IsDragging());
    Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, x + 52, y);
    EXPECT_TRUE(dialog.commands.empty());
    Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, x + 75, y);
    EXPECT_EQ(slider.GetValue(), 7);
    EXPECT_EQ(dialog.commands, (std::vector<int>{40}));
    Mouse(dialog, WM_LBUTTONUP, 0, x + 75, y);
    EXPECT_FALSE(slider.IsDragging());
    // The move reports the left button as down, yet no press on the slider came before it, so the
    // value stays: dragging depends on the press and not on the flag.
    Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, x + 10, y);
    EXPECT_EQ(slider.GetValue(), 7);
    // A press that changes the value tells it at once.
    Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, x + 20, y);
    EXPECT_EQ(dialog.commands, (std::vector<int>{40, 40}));
    Mouse(dialog, WM_LBUTTONUP, 0, x + 20, y);
}

TEST_F(KeldDlgTest, ASystemButtonClicksWhenReleasedOnIt) {
    AddNumbered(251, 80, 18, 1);
    // For type 35 the width field carries the picture's number, 251, and no width. The button's
    // size, 20 x 18, is one of four columns of that 80 x 18 picture.
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24),
                                     MakeLayoutItem(0, 35, 0, 50, 380, 4, 251, 0)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    auto& close = dialog.Add<CKeldSysBtn>(50);
    dialog.handled = {50};
    ASSERT_NE(dialog.Create(), 0);
    const int x = kDialogLeft + 380 + 5;
    const int y = kDialogTop + 4 + 5;
    struct Step {
        std::uint32_t message;
        std::uint32_t flags;
        int dx;
        int look;
        std::size_t commands;
    };
    // Sliding off the held button and back shows it normal and pressed again without a command.
    // The command comes with a release on the button; the last release, 100 pixels to the right,
    // adds none.
    const Step steps[] = {
        {WM_MOUSEMOVE, 0, 0, CKeldSysBtn::kHover, 0},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0, CKeldSysBtn::kPressed, 0},
        {WM_MOUSEMOVE, MK_LBUTTON, 100, CKeldSysBtn::kNormal, 0},
        {WM_MOUSEMOVE, MK_LBUTTON, 0, CKeldSysBtn::kPressed, 0},
        {WM_LBUTTONUP, 0, 0, CKeldSysBtn::kNormal, 1},
        {WM_LBUTTONDOWN, MK_LBUTTON, 0, CKeldSysBtn::kPressed, 1},
        {WM_LBUTTONUP, 0, 100, CKeldSysBtn::kPressed, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "message " << s.message << " at +" << s.dx);
        Mouse(dialog, s.message, s.flags, x + s.dx, y);
        EXPECT_EQ(close.GetLook(), s.look);
        EXPECT_EQ(dialog.commands.size(), s.commands);
        if (s.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(GetPressedSysBtn(), &close);
        } else if (s.message == WM_LBUTTONUP) {
            // The pressed button is shared state outside the dialog, so a release has to clear it
            // even when it happens away from the button.
            EXPECT_EQ(GetPressedSysBtn(), nullptr);
        }
    }
}

}  // namespace
