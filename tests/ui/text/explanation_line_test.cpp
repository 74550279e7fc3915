/*
 * Checks the explanation line with its background strip, the bordered tool tip, and a sprite that
 * takes no hits. The strip is put together from three pictures, a left end, a repeated middle and
 * a right end, each filled with one palette index, so a column of the finished background tells
 * which part covers it. Lines share a static counter: a line takes a turn with its first text,
 * gives it back when destroyed, and only the newest one draws. The tests therefore depend on the
 * order in which lines get their texts and go away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/font_fixture.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_no_hit_ctrl.h"
#include "ui/text/keld_tool_tips.h"

namespace {

class ExplanationLineTest : public FontTest {
protected:
    ExplanationLineTest() {
        // Left end 5 wide of index 1, middle 3 wide of index 2, right end 4
        // wide of index 3; palette 6 maps index i to grey 40 i.
        Flat(165, 5, 1);
        Flat(166, 3, 2);
        Flat(167, 4, 3);
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i * 40);
            GetPaletteRecord(6)->colors[i] = {v, v, v, 0x80};
        }
    }

    void Flat(int slot, int width, std::uint8_t index) {
        CFrmBufElement* e = AddPicture(slot, 8, width, 32, 6);
        ASSERT_NE(e, nullptr);
        std::fill(e->Buffer().bits, e->Buffer().bits + width * 32, index);
    }

    // One row is enough, since each part picture has the same index from top to bottom.
    static int Column(const CKeldExplanationItem& line, int x) {
        return *line.GetBackground()->GetMemDIB()->GetPixelAddress(x, 10);
    }

    // Whether drawing the line at (0, 736) changed the screen at the strip's
    // left end.
    bool Drawn(CKeldExplanationItem& line) {
        // The marker is laid down anew for each call, so a strip left on the screen by an earlier
        // draw can't count as drawn. For a one-letter text the left end covers columns 448 to 452,
        // so the marked column is its last.
        screen_.FillRect16(452, 736, 1, 32, 0x80123456u);
        const std::uint16_t marked = ScreenAt(452, 740);
        line.Draw(0, 736, kScreen);
        return ScreenAt(452, 740) != marked;
    }
};

TEST_F(ExplanationLineTest, TheStripSurroundsTheTextsColumns) {
    struct Case {
        std::string text;
        int left;  // the left end's first column
    };
    // Each character widens the strip by 8 and moves its left end 4 to the left: 452 - 4 * 2 is
    // 444 for two letters and 452 - 4 * 7 is 424 for seven.
    const Case cases[] = {{"", 452}, {"AB", 444}, {"ABCDEFG", 424}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CKeldExplanationItem line;
        line.SetText(c.text);
        ASSERT_NE(line.GetBackground(), nullptr);
        // The middle is the text's width plus 8, at 8 pixels a character, so an empty text still
        // has a middle of 8. Its centre stays at column 461: 457 + 4 for no text, 449 + 12 for two
        // letters.
        const int middle = 8 * static_cast<int>(c.text.size()) + 8;
        EXPECT_EQ(Column(line, c.left - 1), 0);
        for (int x = c.left; x < c.left + 5; ++x) {
            EXPECT_EQ(Column(line, x), 1) << x;
        }
        for (int x = c.left + 5; x < c.left + 5 + middle; ++x) {
            EXPECT_EQ(Column(line, x), 2) << x;
        }
        for (int x = c.left + 5 + middle; x < c.left + 9 + middle; ++x) {
            EXPECT_EQ(Column(line, x), 3) << x;
        }
        EXPECT_EQ(Column(line, c.left + 9 + middle), 0);
        EXPECT_EQ(line.GetBackground()->GetDrawFlags(), 64u);
        // Index 3 is grey 3 * 40 = 120 in palette 6, which shows that the strip took the part
        // pictures' palette.
        EXPECT_EQ(line.GetBackground()->GetMemDIB()->GetHeader()->colors[3].red, 120);
        EXPECT_EQ(line.GetWidth(), 1024);
        EXPECT_EQ(line.GetHeight(), 32);
    }
}

TEST_F(ExplanationLineTest, AMissingOrEmptyMiddleGivesNoStrip) {
    {
        CKeldExplanationItem line;
        // The picture must go before the text is set, because SetText is what builds the strip.
        UnregisterImage(166);
        line.SetText("AB");
        EXPECT_EQ(line.GetBackground(), nullptr);
    }
    RegisterImage({166, 6}, false);  // registered, no pixels
    CKeldExplanationItem line;
    line.SetText("AB");
    EXPECT_EQ(line.GetBackground(), nullptr);
    // A strip wider than the screen is cut at its edge.
    Flat(166, 3, 2);
    // The middle would be 8 * 200 + 8 = 1608 wide, more than the 1024 columns of the background.
    // The same line had no strip a moment ago, so each SetText tries again.
    line.SetText(std::string(200, 'A'));
    ASSERT_NE(line.GetBackground(), nullptr);
    EXPECT_EQ(Column(line, 1023), 2);
}

TEST_F(ExplanationLineTest, TheNewestLineIsTheOneDrawn) {
    // The counter is shared by all lines, so the checks at the end are relative to this starting
    // value.
    const int counter = CKeldExplanationItem::GetExplanationCounter();
    // Held by pointer so that it can be destroyed before the test ends and the counter read
    // afterwards.
    auto older = std::make_unique<CKeldExplanationItem>();
    older->SetText("A");
    {
        CKeldExplanationItem newer;
        newer.SetText("B");
        EXPECT_TRUE(Drawn(newer));
        EXPECT_FALSE(Drawn(*older));
        // The newer line's later texts keep it on top; the older line's
        // later texts do not raise it.
        newer.SetTextColoured("C", 0);
        ASSERT_FALSE(newer.GetRuns().empty());
        EXPECT_EQ(newer.GetRuns()[0].attributes & kRunColorMask, 2);
        EXPECT_EQ(newer.GetStoredText(), "B");
        older->SetText("D");
        older->SetTextColoured("E", 1);
        EXPECT_TRUE(Drawn(newer));
        EXPECT_FALSE(Drawn(*older));
        newer.ShowStoredText();
        EXPECT_EQ(newer.GetRuns()[0].attributes & kRunColorMask, 7);
    }
    // The newer line has given its turn back on leaving the scope, so the older one is the newest
    // again without a new text.
    EXPECT_TRUE(Drawn(*older));
    // A line that never had a text gives nothing back when it goes.
    { CKeldExplanationItem unused; }
    EXPECT_TRUE(Drawn(*older));
    EXPECT_EQ(CKeldExplanationItem::GetExplanationCounter(), counter + 1);
    older.reset();
    EXPECT_EQ(CKeldExplanationItem::GetExplanationCounter(), counter);
}

TEST_F(ExplanationLineTest, ALineShownOnlyColouredStillTakesItsTurn) {
    CKeldExplanationItem dialog;
    dialog.SetText("A");
    // Declared after the dialog's line and so destroyed before it, which gives the turns back in
    // the reverse of the order they were taken.
    CKeldExplanationItem menu;
    menu.SetTextColoured("B", 1);
    EXPECT_TRUE(Drawn(menu));
    EXPECT_FALSE(Drawn(dialog));
    dialog.SetHideBackground(true);
    EXPECT_FALSE(Drawn(dialog));
}

TEST_F(ExplanationLineTest, ATipIsOneLineInABorderedBox) {
    CKeldToolTips tip;
    tip.SetText("AB");
    CKeldText plain;
    plain.InitText("AB", 0, 0, 0, 1);
    // The extra 2 is a border one pixel wide on each side of the text.
    EXPECT_EQ(tip.GetWidth(), plain.GetWidth() + 2);
    EXPECT_EQ(tip.GetHeight(), plain.GetHeight() + 2);
    EXPECT_EQ(tip.GetLabel().GetFont(), 1);
    tip.Draw(100, 50, kScreen);
    // Colours are compared in the screen's own 16-bit form, since converting them loses low bits.
    EXPECT_EQ(ScreenAt(100, 50), screen_.ToNativeColor(0x80000000u));
    EXPECT_EQ(ScreenAt(100 + tip.GetWidth() - 1, 50 + tip.GetHeight() - 1),
              screen_.ToNativeColor(0x80000000u));
    EXPECT_EQ(ScreenAt(101, 51), screen_.ToNativeColor(0x8080E1F5u));
    // Clipped: nothing outside the clip.
    const std::uint16_t outside = ScreenAt(299, 199);
    // At (299, 199) the border's top row and left column fall outside the clip, so (300, 200) is
    // the first pixel inside the border.
    tip.Draw(299, 199, {300, 200, 1024, 768});
    EXPECT_EQ(ScreenAt(299, 199), outside);
    EXPECT_EQ(ScreenAt(300, 200), screen_.ToNativeColor(0x8080E1F5u));

    const std::uint16_t before = ScreenAt(500, 500);
    tip.SetText("");
    // An empty tip has no size at all, not even the 2 pixels of its border, and draws nothing.
    EXPECT_EQ(tip.GetWidth(), 0);
    EXPECT_EQ(tip.GetHeight(), 0);
    tip.Draw(500, 500, kScreen);
    EXPECT_EQ(ScreenAt(500, 500), before);
}

TEST_F(ExplanationLineTest, TheInertSpriteIsNeverHit) {
    AddPicture(900, 8, 10, 10);
    CVisualObjectList list;
    auto* below = new CVisualObject;
    auto* button = new CSprite;
    button->SetImage(900);
    button->SetRectHit(true);
    below->SetSprite(button);
    auto* above = new CVisualObject;
    auto* inert = new CKeldNoHitCtrl;
    // It has the same picture and rectangle hit setting as the button below, so only its type can
    // explain why the hit passes through it.
    inert->SetImage(900);
    inert->SetRectHit(true);
    above->SetSprite(inert);
    list.Add(below);
    list.Add(above);
    // The object added last lies on top, yet the point, inside both 10 x 10 pictures, is answered
    // by the lower one.
    EXPECT_EQ(list.HitTest(3, 3), below);
    // The objects leave the list first, and the sprites they pointed at are then deleted by hand.
    list.RemoveAll(true);
    delete button;
    delete inert;
}

}  // namespace
