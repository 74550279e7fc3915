// The game's message box on SDL's dummy video driver: its layout, its
// answers to buttons, Escape and right clicks, and dragging it by its
// frame, with the options kept in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/message_dlg.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// 100 bytes: a frame 1,320 pixels wide.
constexpr char kLongText[] =
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
// Offsets from a button's top left corner to its middle. With a 92 by 40 button they are 46 and
// 20, so the first button of the short yes/no box, at (416, 384), is pressed at (462, 404).
constexpr int kButtonCentreX = CMessageDlg::kButtonWidth / 2;
constexpr int kButtonCentreY = CMessageDlg::kButtonHeight / 2;

// Keeps the options as a member, so a place stored by one test cannot move the box in the next:
// GoogleTest builds a new fixture for each test. The static helpers read positions from the
// dialog's visual objects and feed it mouse messages directly.
class MessageDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The two faces, four states of 92 x 40.
        AddNumbered(385, 368, 40, 3);
        AddNumbered(389, 368, 40, 4);
    }

    // Gives (-1, -1) for an item without a visual, so a missing button fails the position checks
    // instead of crashing on a null pointer.
    static platform::Point At(CDialog& dialog, int id) {
        const CVisualObject* object = dialog.GetItemVisual(id);
        return object != nullptr ? platform::Point{object->x_, object->y_}
                                 : platform::Point{-1, -1};
    }
    static platform::Point FramePosition(const CMessageDlg& dialog) {
        const CVisualObject* frame = dialog.GetFrameObject();
        return frame != nullptr ? platform::Point{frame->x_, frame->y_} : platform::Point{-1, -1};
    }
    // A left-button drag on the dialog from (x, y) by (dx, dy).
    static void Drag(CKeldDlg& dialog, int x, int y, int dx, int dy) {
        // The press must land on the frame and outside the buttons for a drag to start. Going
        // there in two moves checks that the offset counts from the press: a drag by (-100, 50)
        // passes (-50, 25), and a dialog that added both offsets together would end at (-150, 75).
        Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, x + dx / 2, y + dy / 2);
        Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, x + dx, y + dy);
        // The key state is 0 because the left button is already up when its release is reported.
        Mouse(dialog, WM_LBUTTONUP, 0, x + dx, y + dy);
    }

    fixtures::MemoryOptions options_;
    // Takes options_ by reference, so it must stay declared after it: members are built in order
    // and destroyed in reverse, which keeps the options alive for as long as they are installed.
    ScopedService<IGameOptions> installOptions_{options_};
};

// One dialog and the screen pixels it must occupy. The box and the frame are given as left, top,
// right and bottom. In YesNoShortText two 92 pixel buttons 16 apart make the box 200 wide, and the
// 312 pixel frame starts at (1024 - 312) / 2 = 356.
struct LayoutCase {
    const char* name;
    int kind;
    const char* text;
    DibRect box;
    DibRect frame;
    // Holds places only for the buttons the kind shows; its length tells the test from which index
    // on the buttons must be hidden.
    std::vector<platform::Point> buttons;
    platform::Point textAt;
};

class MessageLayoutTest : public MessageDlgTest,
                          public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MessageLayoutTest, TheBoxFrameTextAndButtonsStandWhereTheTextAndKindPutThem) {
    const LayoutCase& c = GetParam();
    // Three captions are passed whatever the kind, so a caption without a button in that kind must
    // not make one appear.
    CMessageDlg dialog(c.text, c.kind, "A", "B", "C");
    ASSERT_NE(dialog.Create(), 0);
    const DibRect& box = dialog.GetBox();
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    const platform::Point frame = FramePosition(dialog);
    EXPECT_EQ(frame.x, c.frame.left);
    EXPECT_EQ(frame.y, c.frame.top);
    // The frame's place comes from its visual object but its size from the sprite, so the two are
    // checked separately.
    EXPECT_EQ(dialog.GetFrame().GetWidth(), c.frame.right - c.frame.left);
    EXPECT_EQ(dialog.GetFrame().GetHeight(), c.frame.bottom - c.frame.top);
    for (int i = 0; i < CMessageDlg::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        const int id = CMessageDlg::kFirstButtonId + i;
        // Button ids run on from kFirstButtonId. For kind 0 the list has one entry, so index 0 is
        // compared with (466, 384) and the other indexes must be hidden.
        if (i < static_cast<int>(c.buttons.size())) {
            EXPECT_NE(dialog.IsItemShown(id), 0);
            EXPECT_EQ(At(dialog, id).x, c.buttons[i].x);
            EXPECT_EQ(At(dialog, id).y, c.buttons[i].y);
        } else {
            EXPECT_EQ(dialog.IsItemShown(id), 0);
        }
    }
    const CVisualObject* text = nullptr;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        // The text has no item id to look it up by here, so its object is recognised by the
        // address of the sprite it shows.
        if (object->GetSprite() == &dialog.GetMessage()) {
            text = object;
        }
    }
    ASSERT_NE(text, nullptr);
    // The text's left edge stands 4 pixels left of where plain centring would put it. In
    // OkShortText the 120 pixel text fills the box from 452, yet its object is at 448.
    EXPECT_EQ(text->x_, c.textAt.x);
    EXPECT_EQ(text->y_, c.textAt.y);
    EXPECT_EQ(text->layer_, 4);
    EXPECT_EQ(dialog.GetFocusItemId(), CMessageDlg::kFirstButtonId);
}

// The frame is centred on the screen; where its tiles round the text's size
// up, everything moves with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLayoutTest,
    ::testing::Values(LayoutCase{"YesNoShortText",
                                 2,
                                 "0123456789",
                                 {412, 344, 612, 424},
                                 {356, 304, 668, 464},
                                 {{416, 384}, {524, 384}},
                                 {452, 344}},
                      // Wider than the row: the row moves right by (360 - 200) / 2.
                      LayoutCase{"YesNoWideText",
                                 2,
                                 "012345678901234567890123456789",
                                 {332, 344, 692, 424},
                                 {272, 304, 752, 464},
                                 {{412, 384}, {520, 384}},
                                 {328, 344}},
                      LayoutCase{"OkShortText",
                                 0,
                                 "0123456789",
                                 {452, 344, 572, 424},
                                 {392, 304, 632, 464},
                                 {{466, 384}},
                                 {448, 344}},
                      // Two lines narrower than three buttons: the text is centred above.
                      LayoutCase{"ThreeButtonsTwoLines",
                                 4,
                                 "ab\ncd",
                                 {358, 332, 666, 436},
                                 {296, 292, 728, 476},
                                 {{356, 396}, {464, 396}, {572, 396}},
                                 {494, 332}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A face goes with the button's role in its kind, not with its index: index 1 wears picture 385 in
// kind 1 but 389 in kind 5. The outline colour at index 2 follows the picture, 20 with 389 and 10
// with 385, while the other colours checked are the same for both.
TEST_F(MessageDlgTest, ButtonsWearTheirKindsFacesAndColours) {
    struct Face {
        int kind;
        int index;
        std::int32_t picture;
        int outlineDown;
    };
    for (const Face& f :
         {Face{1, 0, 389, 20}, Face{1, 1, 385, 10}, Face{5, 1, 389, 20}, Face{5, 2, 385, 10}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " button " << f.index);
        CMessageDlg dialog("text", f.kind, "A", "B", "C");
        ASSERT_NE(dialog.Create(), 0);
        // The cast gives null both for a missing image and for one of another type, so the
        // assertion below covers both before the button is used.
        auto* button =
            dynamic_cast<CKeldTextBtn*>(dialog.GetItemImage(CMessageDlg::kFirstButtonId + f.index));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetPictureId(), f.picture);
        EXPECT_EQ(button->GetDrawFlags(), 64u);
        EXPECT_EQ(button->GetWidth(), CMessageDlg::kButtonWidth);
        EXPECT_EQ(button->GetHeight(), CMessageDlg::kButtonHeight);
        EXPECT_EQ(button->GetTextColour(0), 13);
        EXPECT_EQ(button->GetTextColour(5), 0);
        EXPECT_EQ(button->GetOutlineColour(2), f.outlineDown);
        EXPECT_EQ(button->GetOutlineColour(5), 7);
        ASSERT_NE(button->GetCaption(), nullptr);
    }
}

// The three buttons must stay first and in this order, because their values are added to
// kFirstButtonId to find the button to click.
enum class Input { kButton0, kButton1, kButton2, kEscape, kRightClick };

struct AnswerCase {
    const char* name;
    int kind;
    // Given in order, one per script step. Those before the last must leave the dialog open, and
    // the last must end it with the result.
    std::vector<Input> inputs;
    int result;
};

class MessageAnswerTest : public MessageDlgTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageAnswerTest, TheRunEndsWithTheKindsAnswerAndIgnoresWhatTheKindLacks) {
    const AnswerCase& c = GetParam();
    Scripted<CMessageDlg> dialog("0123456789", c.kind, "A", "B", "C");
    int given = 0;
    for (const Input input : c.inputs) {
        // The input is captured by value because the step runs inside DoModal, after the loop
        // variable is gone. The counter is captured by reference so that the test can read it
        // afterwards.
        dialog.script.push_back([&given, input](auto& d) {
            ++given;
            if (input == Input::kEscape) {
                keldtest::PushEscape();
            } else if (input == Input::kRightClick) {
                // The point (10, 10) lies far outside the centred frame, which starts at (356,
                // 304) for the short yes/no box, so a right click counts wherever it falls.
                keldtest::PushClick(10, 10, SDL_BUTTON_RIGHT);
            } else {
                const int id = CMessageDlg::kFirstButtonId + static_cast<int>(input);
                // The place is looked up when the step runs, since the buttons have no visuals
                // before DoModal has created the dialog.
                const platform::Point at = At(d, id);
                keldtest::PushClick(at.x + kButtonCentreX, at.y + kButtonCentreY);
            }
        });
    }
    EXPECT_EQ(dialog.DoModal(), c.result);
    // Only the last input ended the run.
    EXPECT_EQ(given, static_cast<int>(c.inputs.size()));
}

// Kind 0 answers 1 to its button, Escape and a right click alike. Kind 2 ignores both ways of
// cancelling and answers 6 or 7. Kind 4 ignores Escape as well, although its third button answers
// 2, the value Escape gives in kind 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageAnswerTest,
    ::testing::Values(AnswerCase{"OkButton", 0, {Input::kButton0}, 1},
                      AnswerCase{"OkEscape", 0, {Input::kEscape}, 1},
                      AnswerCase{"OkRightClick", 0, {Input::kRightClick}, 1},
                      AnswerCase{"RunAbortCancel", 1, {Input::kEscape}, 2},
                      AnswerCase{"YesNoIgnoresCancelYes",
                                 2,
                                 {Input::kEscape, Input::kRightClick, Input::kButton0},
                                 6},
                      AnswerCase{"YesNoIgnoresCancelNo", 2, {Input::kEscape, Input::kButton1}, 7},
                      AnswerCase{"RetryCancel", 3, {Input::kButton0}, 4},
                      AnswerCase{"YesNoCancelThird", 4, {Input::kEscape, Input::kButton2}, 2},
                      AnswerCase{"AbortRetryIgnore", 5, {Input::kRightClick, Input::kButton2}, 5}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Kind 0 keeps its place in the Kakunin options, kinds 1 and 2 share the YN options. The blocks
// end each dialog before the options are read or the next dialog opens, so a place written as late
// as the destructor would still be seen.
TEST_F(MessageDlgTest, ADraggedBoxReopensWhereItWasLeftEachGroupInItsOwnOptions) {
    {
        CMessageDlg dialog("0123456789", 0, "A");
        ASSERT_NE(dialog.Create(), 0);
        const platform::Point frame = FramePosition(dialog);
        const platform::Point button = At(dialog, CMessageDlg::kFirstButtonId);
        // Five pixels inside the frame's corner is well clear of the button, which starts 74
        // pixels further right than the frame.
        Drag(dialog, frame.x + 5, frame.y + 5, -100, 50);
        EXPECT_EQ(FramePosition(dialog).x, frame.x - 100);
        EXPECT_EQ(FramePosition(dialog).y, frame.y + 50);
        // Everything moves with the frame.
        EXPECT_EQ(At(dialog, CMessageDlg::kFirstButtonId).x, button.x - 100);
        EXPECT_EQ(At(dialog, CMessageDlg::kFirstButtonId).y, button.y + 50);
        EXPECT_FALSE(dialog.IsDragging());
        // Moves after the release change nothing.
        Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON, 600, 600);
        EXPECT_EQ(FramePosition(dialog).x, frame.x - 100);
    }
    // The stored place is that of the frame, not of the box or the text: 392 - 100 = 292 and 304 +
    // 50 = 354.
    EXPECT_EQ(options_.Get(GameOption::kKakuninPositionX), 292);
    EXPECT_EQ(options_.Get(GameOption::kKakuninPositionY), 354);
    EXPECT_EQ(options_.Get(GameOption::kYNPositionX), -1);
    EXPECT_EQ(options_.Get(GameOption::kYNPositionY), -1);
    {
        // The yes/no group had no place: centred.
        CMessageDlg dialog("0123456789", 2, "A", "B");
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(FramePosition(dialog).x, 356);
        EXPECT_EQ(FramePosition(dialog).y, 304);
        // The frame goes from (356, 304) to x 396, but y would be -96 and is held at 0. The
        // clamped value is the one stored.
        Drag(dialog, 360, 310, 40, -400);
    }
    EXPECT_EQ(options_.Get(GameOption::kYNPositionX), 396);
    EXPECT_EQ(options_.Get(GameOption::kYNPositionY), 0);
    {
        CMessageDlg dialog("0123456789", 0, "A");
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(FramePosition(dialog).x, 292);
        EXPECT_EQ(FramePosition(dialog).y, 354);
        EXPECT_EQ(At(dialog, CMessageDlg::kFirstButtonId).x, 466 - 100);
    }
    {
        // Kind 1 has never been dragged here, yet it opens at (396, 0), where the kind 2 box was
        // left.
        CMessageDlg dialog("0123456789", 1, "A", "B");
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(FramePosition(dialog).x, 396);
        EXPECT_EQ(FramePosition(dialog).y, 0);
    }
}

TEST_F(MessageDlgTest, ANegativeStoredCoordinateCentresThatAxis) {
    options_.Put(GameOption::kKakuninPositionX, 100);
    // A value other than the -1 of an unset option shows that the sign decides, not one special
    // number. The 160 pixel high frame is then centred at (768 - 160) / 2 = 304, while the valid x
    // of 100 is kept.
    options_.Put(GameOption::kKakuninPositionY, -7);
    CMessageDlg dialog("0123456789", 0, "A");
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(FramePosition(dialog).x, 100);
    EXPECT_EQ(FramePosition(dialog).y, 304);
}

TEST_F(MessageDlgTest, APressOnAButtonDragsNothing) {
    CMessageDlg dialog("0123456789", 2, "A", "B");
    ASSERT_NE(dialog.Create(), 0);
    const platform::Point button = At(dialog, CMessageDlg::kFirstButtonId);
    // The same movement started on the frame would bring it to (256, 204), so the unchanged place
    // shows that the press went to the button.
    Drag(dialog, button.x + kButtonCentreX, button.y + kButtonCentreY, -100, -100);
    EXPECT_EQ(FramePosition(dialog).x, 356);
    EXPECT_EQ(FramePosition(dialog).y, 304);
}

TEST_F(MessageDlgTest, OnlyAMoveWithTheLeftButtonAloneDragsTheBox) {
    CMessageDlg dialog("0123456789", 2, "A", "B");
    ASSERT_NE(dialog.Create(), 0);
    Mouse(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 360, 310);
    ASSERT_TRUE(dialog.IsDragging());
    // Another button held with the left one, or none: the box stays.
    const std::uint32_t others[] = {MK_LBUTTON | MK_RBUTTON, MK_LBUTTON | MK_MBUTTON, 0};
    // The ignored moves leave the drag itself alive: the move with Shift below still counts from
    // the press at (360, 310), and (300, 250) shifts the frame by -60 on both axes to (296, 244).
    for (const std::uint32_t keys : others) {
        Mouse(dialog, WM_MOUSEMOVE, keys, 300, 250);
        EXPECT_EQ(FramePosition(dialog).x, 356) << keys;
        EXPECT_EQ(FramePosition(dialog).y, 304) << keys;
    }
    Mouse(dialog, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 300, 250);
    EXPECT_EQ(FramePosition(dialog).x, 296);
    EXPECT_EQ(FramePosition(dialog).y, 244);
    Mouse(dialog, WM_LBUTTONUP, 0, 300, 250);
}

struct ClampCase {
    const char* name;
    const char* text;
    int dx;
    int dy;
    platform::Point frame;
};

class MessageClampTest : public MessageDlgTest, public ::testing::WithParamInterface<ClampCase> {};

// The halfway move of a long drag already hits the edge, so the second move also checks that the
// clamp holds when pushed further. DownRight reaches x 392 + 450 = 842 at half way and is held at
// 1024 - 240 = 784.
TEST_P(MessageClampTest, ADragNeverTakesTheFrameOffTheScreen) {
    const ClampCase& c = GetParam();
    CMessageDlg dialog(c.text, 0, "A");
    ASSERT_NE(dialog.Create(), 0);
    const platform::Point frame = FramePosition(dialog);
    // The press must be on the screen as well as on the frame, so a negative frame position would
    // count as 0 here. For the wide frame the two axes are independent: x stays at 0 while y
    // follows the drag from 304 to 314 or 294.
    Drag(dialog, std::max(frame.x, 0) + 5, frame.y + 5, c.dx, c.dy);
    EXPECT_EQ(FramePosition(dialog).x, c.frame.x);
    EXPECT_EQ(FramePosition(dialog).y, c.frame.y);
}

// A frame wider than the screen stands at the left edge, whichever way it
// is dragged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageClampTest,
    ::testing::Values(ClampCase{"UpLeft", "0123456789", -900, -900, {0, 0}},
                      ClampCase{"DownRight", "0123456789", 900, 900, {1024 - 240, 768 - 160}},
                      ClampCase{"WiderThanTheScreenRight", kLongText, 50, 10, {0, 314}},
                      ClampCase{"WiderThanTheScreenLeft", kLongText, -50, -10, {0, 294}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

TEST_F(MessageDlgTest, AFrameWiderThanTheScreenOpensAtItsLeftEdge) {
    CMessageDlg dialog(kLongText, 0, "A");
    ASSERT_NE(dialog.Create(), 0);
    // Confirms that the case is really wider than the 1,024 pixel screen. Plain centring would put
    // the frame at (1024 - 1320) / 2 = -148, so the 0 below comes from the limit at the left edge.
    EXPECT_EQ(dialog.GetFrame().GetWidth(), 1320);
    EXPECT_EQ(FramePosition(dialog).x, 0);
}

}  // namespace
