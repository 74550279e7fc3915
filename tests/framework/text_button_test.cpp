/*
 * Covers text measuring, the caption a text button builds and draws, and the link control. The
 * measuring functions count in half-width cells, and centring turns those into pixels; the button
 * test then expects the same offsets for its caption. To check drawing, it paints the state's fill
 * and the caption into a copy of the background and compares that with what Draw leaves on the
 * screen.
 */
#include "framework/text_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/text_measure.h"
#include "tests/framework/text_fixture.h"

namespace {

struct WidthCase {
    std::string text;
    bool skipEscapes;
    int width;
};

TEST(TextMeasure, WidthIsTheLongestLineInHalfWidthCells) {
    // A two-byte character takes two cells. The escape \x1b[5m is four bytes, so "AB" behind it
    // measures 2 with escapes skipped and 6 with them counted.
    const WidthCase cases[] = {
        {"", true, 0},
        {"OK", true, 2},
        {"AB\nABCD\nA", true, 4},
        {"\xA4\xA4\xA4\xE5", true, 4},
        {"\x1b[5mAB\x1b[m", true, 2},
        {"\x1b[5mAB", false, 6},
        {"AB\x1b[5", true, 2},  // an escape cut off ends the count
        {"ABC\nAB\x1b[5", true, 3},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(GetTextWidthChars(c.text, c.skipEscapes), c.width) << c.text;
    }
    EXPECT_EQ(CountTextLines(""), 1);
    // A newline at the end opens one more, empty line.
    EXPECT_EQ(CountTextLines("A\nB\n"), 3);
}

TEST(TextMeasure, CentringNeverGoesNegative) {
    // "OK" is two cells of 8 pixels, so (100 - 16) / 2 = 42. Text larger than its box starts at 0,
    // and so does empty text, which isn't put in the middle.
    EXPECT_EQ(CenterTextX(100, "OK", 16), 42);
    EXPECT_EQ(CenterTextY(24, "OK", 16), 4);
    EXPECT_EQ(CenterTextX(10, "A long caption", 16), 0);
    EXPECT_EQ(CenterTextY(10, "A\nB", 16), 0);
    EXPECT_EQ(CenterTextX(100, "", 16), 0);
    EXPECT_EQ(CenterTextY(100, "", 16), 0);
}

// Makes captions of FixtureText, so that they are measured and drawn with the test fonts.
class FixtureButton : public CTextBtn {
public:
    std::unique_ptr<CTextBase> CreateText(std::string_view text, int color, int font) override {
        auto caption = std::make_unique<FixtureText>();
        caption->InitText(text, color, 0, 0, font);
        return caption;
    }
};

using TextButtonTest = TextTest;

TEST_F(TextButtonTest, CaptionIsCentredAndDrawnOverTheStateColour) {
    FixtureButton button;
    button.SetColorRect(100, 24, 0x80101010);
    button.SetText("OK", 5, 1, 0x80203040);
    ASSERT_NE(button.GetCaption(), nullptr);
    EXPECT_EQ(button.GetCaptionLeft(), 42);
    EXPECT_EQ(button.GetCaptionTop(), 4);

    struct StateCase {
        int state;
        std::uint32_t fill;
    };
    // The normal state takes the fill given to SetText, not the one from SetColorRect; states 2
    // and 3 look the same.
    const StateCase states[] = {{0, 0x80203040},
                                {1, CTextBtn::kFocusColor},
                                {2, CTextBtn::kDownColor},
                                {3, CTextBtn::kDownColor}};
    for (const StateCase& s : states) {
        MakeBackground(screen_, 16, 1024, 768);
        CMemDIB expected;
        expected.CopyFrom(screen_);
        expected.FillRect16(10, 20, 100, 24, s.fill);
        // The caption offset (42, 4) is added to the button's position (10, 20). It is drawn after
        // the fill, which would cover it otherwise.
        button.GetCaption()->DrawTextTo(52, 24, {0, 0, 1024, 768}, expected);
        button.SetState(s.state);
        button.Draw(10, 20, {0, 0, 1024, 768});
        EXPECT_EQ(Pixels(screen_), Pixels(expected)) << s.state;
    }

    button.SetTextOutlineColor(4);
    EXPECT_NE(button.GetCaption()->GetAttributes() & kRunOutline, 0);
    // Empty text removes the caption, so GetCaption can return null and callers must check it.
    button.SetText("", 5, 1, 0);
    EXPECT_EQ(button.GetCaption(), nullptr);
    button.SetText("OK", 5, 1, 0);
    button.ReleaseText();
    EXPECT_EQ(button.GetCaption(), nullptr);
}

TEST(StaticLink, KeepsItsTextUnlessNoneIsGiven) {
    CStaticLink link;
    link.SetLink("http://example.org", 80, 12);
    EXPECT_EQ(link.GetWidth(), 80);
    EXPECT_EQ(link.GetHeight(), 12);
    // Without a text the link keeps its old one but still takes the new size.
    link.SetLink(std::nullopt, 90, 14);
    EXPECT_EQ(link.GetLink(), "http://example.org");
    EXPECT_EQ(link.GetWidth(), 90);
    EXPECT_TRUE(link.HitTest(90, 14));
}

}  // namespace
