// The list choice on SDL's dummy video driver: its layout, and a run that
// only a choice ends, checked by its callback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/select_dlg.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Checks the choice dialog two ways. The layout cases only create it and compare the positions of
// its buttons, frame and caption with worked-out coordinates; the other tests run it modally
// through a list of script steps. Each step pushes input that the modal loop handles before the
// next step runs, so a later step can see what an earlier click did. Clicks are aimed from a
// button's current position, which ties them to the layout the first tests check.
class SelectDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The buttons' three parts, four phases each.
        AddNumbered(386, 96, 32, 3);
        AddNumbered(387, 32, 32, 4);
        AddNumbered(388, 96, 32, 5);
    }

    // An id without a visual gives (-1, -1), so a position check fails with readable numbers
    // instead of dereferencing null.
    static platform::Point At(CDialog& dialog, int id) {
        const CVisualObject* object = dialog.GetItemVisual(id);
        return object != nullptr ? platform::Point{object->x_, object->y_}
                                 : platform::Point{-1, -1};
    }
    // Matches by the sprite's address, which finds the frame and the caption without an item id.
    // Null means the sprite is not on show; the cases without a caption count on that.
    static const CVisualObject* ObjectOf(CDialog& dialog, const CDIB* sprite) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() == sprite) {
                return object;
            }
        }
        return nullptr;
    }
    // The point is 10 pixels in from the left edge and half way down the 32-pixel height. Call it
    // from a script step, when the dialog has been created and the button has a position.
    static void ClickChoice(CDialog& dialog, int index) {
        const platform::Point at = At(dialog, CSelectDlg::kFirstButtonId + index);
        keldtest::PushClick(at.x + 10, at.y + 16);
    }
};

// Right and bottom are exclusive, so right minus left is the width. The boxes are centred on 1024
// x 768: 440 + 584 = 1024 and 332 + 436 = 768. The frame starts 96 left of the box and 56 above
// it, but its right and bottom margins differ from case to case, so its edges are given in full.
struct LayoutCase {
    const char* name;
    const char* caption;
    std::vector<std::string> choices;
    DibRect box;
    // The first button's top.
    int buttonsTop;
    DibRect frame;
};

class SelectLayoutTest : public SelectDlgTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SelectLayoutTest, ButtonsStackFortyPixelsApartUnderTheCaptionInACentredFrame) {
    const LayoutCase& c = GetParam();
    CSelectDlg dialog(c.choices, c.caption);
    ASSERT_NE(dialog.Create(), 0);
    const int shown = std::min<int>(static_cast<int>(c.choices.size()), CSelectDlg::kMaxChoices);
    EXPECT_EQ(dialog.GetChoiceCount(), shown);
    const DibRect& box = dialog.GetBox();
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    // Goes two ids past the limit, so that with twelve choices the two that were cut are shown to
    // have no button at all.
    for (int i = 0; i < CSelectDlg::kMaxChoices + 2; ++i) {
        SCOPED_TRACE(i);
        const int id = CSelectDlg::kFirstButtonId + i;
        if (i >= shown) {
            EXPECT_EQ(dialog.GetItemVisual(id), nullptr);
            continue;
        }
        EXPECT_EQ(At(dialog, id).x, c.box.left);
        EXPECT_EQ(At(dialog, id).y, c.buttonsTop + 40 * i);
        auto* button = dynamic_cast<CKeldTextPartsBtn*>(dialog.GetItemImage(id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetWidth(), c.box.right - c.box.left);
        EXPECT_EQ(button->GetHeight(), 32);
        EXPECT_NE(button->GetBuiltPicture(), nullptr);
        EXPECT_EQ(button->GetTextColour(4), 15);
        EXPECT_EQ(button->GetOutlineColour(2), 10);
        EXPECT_EQ(button->GetOutlineColour(5), 2);
    }
    const CVisualObject* frame = ObjectOf(dialog, &dialog.GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x_, c.frame.left);
    EXPECT_EQ(frame->y_, c.frame.top);
    EXPECT_EQ(dialog.GetFrame().GetWidth(), c.frame.right - c.frame.left);
    EXPECT_EQ(dialog.GetFrame().GetHeight(), c.frame.bottom - c.frame.top);
    const CVisualObject* caption = ObjectOf(dialog, &dialog.GetCaption());
    if (c.caption != nullptr) {
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->x_, c.box.left);
        EXPECT_EQ(caption->y_, c.box.top);
    } else {
        EXPECT_EQ(caption, nullptr);
    }
    EXPECT_EQ(dialog.GetFocusItemId(), CSelectDlg::kFirstButtonId);
}

// In the first case the width is 144, so left is (1024 - 144) / 2 = 440, and the buttons start at
// 332 + 24 + 16 = 372. In the third the caption's 16 x 12 = 192 beats the choice's 12 + 96 = 108.
// The name becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectLayoutTest,
    ::testing::Values(
        // The widest choice (4 x 12 + 96) sets the width; the buttons start
        // 16 below the caption's line.
        LayoutCase{
            "Caption", "Pick", {"ab", "abcd"}, {440, 332, 584, 436}, 372, {344, 276, 680, 508}},
        LayoutCase{"NoCaption",
                   nullptr,
                   {"a", "bb", "ccc"},
                   {446, 328, 578, 440},
                   328,
                   {350, 272, 686, 504}},
        // A caption wider than every choice sets the width.
        LayoutCase{"WideCaption",
                   "0123456789012345",
                   {"a"},
                   {416, 352, 608, 416},
                   392,
                   {320, 296, 704, 480}},
        LayoutCase{"TwelveChoicesShowTen",
                   nullptr,
                   std::vector<std::string>(12, "x"),
                   {458, 188, 566, 580},
                   188,
                   {362, 132, 674, 652}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(SelectDlgTest, ACallbackAnsweringZeroKeepsTheListOpenWithTheChoiceRecorded) {
    const char* texts[] = {"one", "two", "three"};
    std::vector<std::pair<int, int>> calls;
    int answer = 0;
    Scripted<CSelectDlg> dialog(texts, 3, "Pick", [&](int command, int* value) {
        calls.emplace_back(command, *value);
        // Written only when the run is to end, which shows that DoModal returns the callback's
        // value, 7, while the chosen index stays 1.
        if (answer != 0) {
            *value = 7;
        }
        return answer;
    });
    int recorded = -1;
    bool running = false;
    dialog.script.push_back([](auto& d) { ClickChoice(d, 2); });
    dialog.script.push_back([&](auto& d) {
        recorded = d.GetChosenIndex();
        running = d.IsInModalLoop();
        // Must be set before the click is handled, because the callback reads it by reference.
        answer = 1;
        ClickChoice(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(recorded, 2);
    EXPECT_TRUE(running);
    EXPECT_EQ(dialog.GetChosenIndex(), 1);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2042, 2}, {2041, 1}}));
}

TEST_F(SelectDlgTest, EscapeAndRightClicksDoNothingAChoiceEndsTheRunWithItsIndex) {
    const char* texts[] = {"one", "two"};
    Scripted<CSelectDlg> dialog(texts, 2, nullptr);
    int steps = 0;
    dialog.script.push_back([&](auto&) {
        ++steps;
        keldtest::PushEscape();
    });
    dialog.script.push_back([&](auto&) {
        ++steps;
        keldtest::PushClick(5, 5, SDL_BUTTON_RIGHT);
    });
    dialog.script.push_back([&](auto& d) {
        ++steps;
        ClickChoice(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    // Three steps mean that neither Escape nor the right click ended the run early.
    EXPECT_EQ(steps, 3);
}

TEST_F(SelectDlgTest, AListWithoutChoicesIsNotRun) {
    // A null array counts as no choices, whatever count comes with it.
    Scripted<CSelectDlg> dialog(nullptr, 5, "Pick");
    EXPECT_EQ(dialog.GetChoiceCount(), 0);
    EXPECT_EQ(dialog.DoModal(), CSelectDlg::kNoChoice);
    // No idle step was taken, so the modal loop did not start.
    EXPECT_EQ(dialog.idles, 0);
    Scripted<CSelectDlg> empty(std::vector<std::string>{}, nullptr);
    EXPECT_EQ(empty.DoModal(), CSelectDlg::kNoChoice);
    EXPECT_EQ(empty.idles, 0);
}

}  // namespace
