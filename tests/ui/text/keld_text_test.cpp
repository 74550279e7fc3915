/*
 * Checks where laid-out text lands in its box, which colour, font and style it keeps, and what
 * reaches the screen. Layout tests compare run positions and counts with worked pixel values.
 * Drawing tests copy the screen into a second bitmap, draw, and compare the two in full. The
 * fixture's screen is both background and target, so a test that draws several times has to
 * restore it or try the clipped draw first.
 */
#include "ui/text/keld_text.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/sprite.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/font_fixture.h"

namespace {

using KeldTextTest = FontTest;

// Font 0 is 24 high and 12 wide for each half-width character, so "AB" is 24 wide. Alignment 1
// keeps a 4 pixel margin at the right, 100 - 24 - 4 = 72, and alignment 2 centres at (100 - 24) /
// 2 = 38 without a margin. The first y is (40 - 24) / 2 = 8, while alignment 3 starts at the top
// margin.
TEST_F(KeldTextTest, LayoutPlacesTheTextInItsBox) {
    struct Case {
        const char* text;
        int width;
        int height;
        int font;
        int alignment;
        bool plain;
        int firstX;  // of the first run shown
        int firstY;
        int runs;
    };
    // Each visible character makes one run. Escape sequences and line breaks make none, but a
    // break still adds a line: two lines of font 2 are 24 high, which gives y = 8.
    const Case cases[] = {
        {"AB", 100, 40, 0, 1, false, 72, 8, 2},
        {"AB", 100, 40, 0, 0, false, 4, 8, 2},
        {"AB", 100, 40, 0, 3, false, 4, 4, 2},
        {"AB", 100, 40, 0, 2, false, 38, 8, 2},
        {"AB", 100, 40, 0, 7, false, 0, 8, 2},
        // Wider than the box: centred starts at -28 (the runs before 0 are
        // not shown), right-aligned at 0.
        {"ABCDEFGH", 40, 40, 0, 2, false, 8, 8, 5},
        {"ABCDEFGH", 40, 40, 0, 1, false, 0, 8, 8},
        {"ABCDEFGH", 100, 40, 0, 1, false, 0, 8, 8},
        // Top alignment in a box lower than size + margin starts at 0.
        {"A", 100, 19, 1, 3, false, 4, 0, 1},
        {"A", 100, 20, 1, 3, false, 4, 4, 1},
        {"A\nB", 100, 40, 2, 0, false, 4, 8, 2},
        {"\x1b[5mAB\x1b[m", 100, 40, 0, 1, false, 72, 8, 2},
        // Font 5: size 24, no margin.
        {"AB", 100, 40, 5, 0, false, 0, 8, 2},
        {"AB", 100, 40, 5, 1, false, 76, 8, 2},
        {"AB", 100, 40, 0, 1, true, 76, 8, 2},
        {"AB", 100, 40, 0, 0, true, 0, 8, 2},
        {"AB", 100, 40, 0, 2, true, 38, 8, 2},
        {"AB", 100, 40, 0, 3, true, 0, 8, 2},
        {"ABCDEFGH", 40, 40, 0, 1, true, 0, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " font " << c.font << " align " << c.alignment
                                        << (c.plain ? " plain" : ""));
        CKeldText text;
        if (c.plain) {
            // The plain layout has no margins, so right-aligned "AB" starts at 76 instead of 72.
            // Alignment 3 is also not a top alignment here: y stays at the centred 8.
            text.LayoutTextPlain(c.text, c.width, c.height, -1, c.font, c.alignment);
        } else {
            text.LayoutText(c.text, c.width, c.height, -1, c.font, c.alignment);
        }
        // This must stop the test on a wrong count, because run 0 is read next and an empty list
        // has none.
        ASSERT_EQ(text.GetRuns().size(), static_cast<std::size_t>(c.runs));
        EXPECT_EQ(text.GetRuns()[0].x, c.firstX);
        EXPECT_EQ(text.GetRuns()[0].y, c.firstY);
        EXPECT_EQ(text.GetWidth(), c.width);
        EXPECT_EQ(text.GetHeight(), c.height);
        // A colour of -1 stands for the default, 7.
        EXPECT_EQ(text.GetDefaultColor(), 7);
    }
}

TEST_F(KeldTextTest, SetTextKeepsTheBoxColourAndFont) {
    CKeldText text;
    text.LayoutText("A", 100, 40, 12, 1, 0);
    // The second argument is the new alignment; box, colour 12 and font 1 come from the earlier
    // layout. Two characters of 8 pixels give x = 100 - 16 - 4 = 80 and y = (40 - 16) / 2 = 12.
    text.SetText("AB", 1);
    ASSERT_EQ(text.GetRuns().size(), 2u);
    EXPECT_EQ(text.GetRuns()[0].x, 100 - 16 - 4);
    EXPECT_EQ(text.GetRuns()[0].y, 12);
    EXPECT_EQ(text.GetRuns()[0].attributes & kRunColorMask, 12);
    EXPECT_EQ(text.GetFont(), 1);
    EXPECT_EQ(text.GetWidth(), 100);
    text.SetTextPlain("AB", 1);
    EXPECT_EQ(text.GetRuns()[0].x, 100 - 16);
}

TEST_F(KeldTextTest, FontsOutsideTheThreeDrawFontZero) {
    CKeldText five;
    five.LayoutText("A", 100, 40, 7, 5, 0);
    CKeldText zero;
    zero.LayoutText("A", 100, 40, 7, 0, 0);
    EXPECT_EQ(five.GetGlyphSize(5), 24);
    const FontInfo a = five.GetFontInfo(5);
    const FontInfo b = zero.GetFontInfo(0);
    EXPECT_EQ(a.sheet, b.sheet);
    EXPECT_EQ(a.fullWidth, b.fullWidth);
    EXPECT_EQ(a.halfWidth, b.halfWidth);
    EXPECT_EQ(SheetCell(0, five.GetRuns()[0].glyph), SheetCell(0, zero.GetRuns()[0].glyph));
    EXPECT_EQ(CKeldText::FontSize(1), 16);
    EXPECT_EQ(CKeldText::FontSize(2), 12);
    EXPECT_EQ(CKeldText::FontSize(-1), 24);
}

TEST_F(KeldTextTest, TextIsDrawnOnlyWhereItsBoxMeetsTheClip) {
    CMemDIB background;
    background.CopyFrom(screen_);
    CKeldText text;
    text.LayoutText(*platform::Utf8ToCp950("中文"), 60, 30, 7, 1, 0);
    // The clip's right edge is exclusive: it ends at 100, where the box begins, so nothing may be
    // drawn.
    text.Draw(100, 100, {0, 0, 100, 768});
    EXPECT_TRUE(Pixels(screen_) == Pixels(background));
    text.Draw(100, 100, kScreen);
    EXPECT_TRUE(Pixels(screen_) != Pixels(background));
}

TEST_F(KeldTextTest, PrivateCharactersShowTheirPictures) {
    // Picture 32: 24 x 24 of indices 0-6, in colours far from the
    // background's.
    AddPicture(32, 8, 24, 24);
    PaletteRecord* palette = GetPaletteRecord(5);
    for (int i = 0; i < 256; ++i) {
        // The picture uses indices 0 to 6 only, so red reaches at most 6 * 40 = 240; entries from
        // 7 on wrap around in the cast.
        palette->colors[i] = {static_cast<std::uint8_t>(i * 40), 200,
                              static_cast<std::uint8_t>(255 - i * 30), 128};
    }
    CMemDIB background;
    background.CopyFrom(screen_);
    CSprite picture;
    ASSERT_TRUE(picture.SetImage(32));
    picture.Draw(100, 100, kScreen);
    const auto expected = Pixels(screen_);
    ASSERT_NE(expected, Pixels(background));

    struct Case {
        int font;
        const char* text;
        bool drawn;
    };
    const Case cases[] = {{0, "\xFA\xCD", true},  {5, "\xFA\xCD", true},  {2, "\xFA\xCD", false},
                          {0, "\xFA\xCE", false}, {2, "\xFA\xFC", false}, {1, "\xFA\xFC", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " " << (int)(unsigned char)c.text[1]);
        // Without this the picture drawn by an earlier case would still be on the screen.
        screen_.CopyFrom(background);
        CKeldText text;
        text.LayoutText(c.text, 24, 24, 7, c.font, 0);
        // The reference sprite was drawn exactly at 100, 100, so the text has to give up its
        // margins to match it.
        text.SetMargins(0, 0);
        text.Draw(100, 100, kScreen);
        EXPECT_TRUE(Pixels(screen_) == (c.drawn ? expected : Pixels(background)));
    }
}

TEST_F(KeldTextTest, StylesAreTwoThreeOrNone) {
    CKeldText text;
    EXPECT_EQ(text.GetStyle(), -1);
    // Only the state after the whole sequence is checked. Styles 2 and 3 are set on the way, yet
    // -1 is back at the end and the final 4 is not taken as a style.
    for (const int style : {2, 5, 3, 0, -1, 4}) {
        text.SetStyle(style);
    }
    EXPECT_EQ(text.GetStyle(), -1);
    text.SetStyle(3);
    text.SetStyle(1);
    EXPECT_EQ(text.GetStyle(), 3);
}

TEST_F(KeldTextTest, ALinkIsACentredUnderlinedOutlinedText) {
    CKeldStaticLink link;
    link.Create("www", 120, 30, 1);
    EXPECT_EQ(link.GetLink(), "www");
    EXPECT_EQ(link.GetWidth(), 120);
    EXPECT_EQ(link.GetHeight(), 30);
    const CKeldText& text = link.GetText();
    ASSERT_EQ(text.GetRuns().size(), 3u);
    // Three characters of 8 pixels are 24 wide, so the first run starts at 48.
    EXPECT_EQ(text.GetRuns()[0].x, (120 - 24) / 2);
    const std::uint16_t attributes = text.GetAttributes();
    EXPECT_EQ(attributes & kRunColorMask, 7);
    EXPECT_NE(attributes & kRunUnderline, 0);
    EXPECT_NE(attributes & kRunOutline, 0);
    // The effect colour sits in the bits from 8 up, apart from the text colour 7 checked above.
    EXPECT_EQ((attributes & kRunEffectColorMask) >> 8, 9);
    CMemDIB background;
    background.CopyFrom(screen_);
    link.Draw(10, 10, kScreen);
    EXPECT_TRUE(Pixels(screen_) != Pixels(background));
}

}  // namespace
