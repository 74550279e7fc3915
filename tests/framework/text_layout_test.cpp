/*
 * Checks how a text sprite turns a string into positioned runs, which attribute word and glyph
 * cache entry a run carries, and what drawing leaves on the screen. The tests build FixtureText
 * objects, give them text through InitText or SetText, then read back runs, size and surface.
 * Cache entries and run lists are shared between texts, so several tests depend on which texts are
 * still alive and when one is destroyed. The expected numbers rest on the fixture fonts: a half
 * cell is 12 pixels wide in font 0, 8 in font 1 and 6 in font 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/text_base.h"
#include "tests/framework/text_fixture.h"

namespace {

using TextLayoutTest = TextTest;

struct RunAt {
    int x;
    int y;
};

// A size mismatch returns from this helper before a missing element could be indexed, but the
// calling test carries on with its next check.
void ExpectRunsAt(const CTextBase& text, const std::vector<RunAt>& expected) {
    const auto runs = text.GetRuns();
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].x, expected[i].x) << i;
        EXPECT_EQ(runs[i].y, expected[i].y) << i;
    }
}

TEST_F(TextLayoutTest, RunsSitOnMarginsAndAdvanceByHalfAndFullCells) {
    FixtureText text;
    text.InitText("AB", -1, 2, 3, 1);
    // A starts on the left margin at 2 and B one half cell later at 10. The margins count on both
    // sides, so the width is 2 + 16 + 2 = 20 and the height 3 + 16 + 3 = 22.
    ExpectRunsAt(text, {{2, 3}, {10, 3}});
    EXPECT_EQ(text.GetWidth(), 20);
    EXPECT_EQ(text.GetHeight(), 22);
    ASSERT_NE(text.GetMemDIB(), nullptr);
    EXPECT_EQ(text.GetMemDIB()->GetWidth(), 20);
    EXPECT_EQ(text.GetMemDIB()->GetDepth(), 8);

    // A tab moves one pixel, a space half a glyph, CR nothing; a Big5
    // character is a full cell.
    text.SetText("A\tB C\r" + FontCharacters().substr(0, 2) + "D");
    // A ends at 10 and the tab puts B at 11. B ends at 19 and the space puts C at 27. The Big5
    // character starts at 35 and its 16 pixels put D at 51. Tab, space and CR make no run of their
    // own.
    ExpectRunsAt(text, {{2, 3}, {11, 3}, {27, 3}, {35, 3}, {51, 3}});

    // An empty text keeps the margins and one line.
    text.SetText("");
    EXPECT_TRUE(text.GetRuns().empty());
    EXPECT_EQ(text.GetWidth(), 4);
    EXPECT_EQ(text.GetHeight(), 22);
}

TEST_F(TextLayoutTest, LineSpacingMovesTheLinesBelowTheFirst) {
    FixtureText text;
    // Without a text nothing is laid out yet, so the spacing set next is already in force when
    // SetText builds the runs.
    text.InitText(std::nullopt, -1, 0, 0, 1);
    text.SetLineSpacing(4);
    text.SetText("AB\nC");
    // The second line starts at 16 + 4 = 20. The spacing is not added below the last line, so the
    // height is 20 + 16 = 36.
    ExpectRunsAt(text, {{0, 0}, {8, 0}, {0, 20}});
    EXPECT_EQ(text.GetHeight(), 36);
    text.SetLineSpacing(0);
    EXPECT_EQ(text.GetHeight(), 32);
    ExpectRunsAt(text, {{0, 0}, {8, 0}, {0, 16}});
    // A negative spacing gives the same height as zero instead of pulling the lines together.
    text.SetLineSpacing(-1);
    EXPECT_EQ(text.GetHeight(), 32);

    // New margins shift runs that are already laid out: C goes from (0, 16) to (3, 21).
    text.SetMargins(3, 5);
    ExpectRunsAt(text, {{3, 5}, {11, 5}, {3, 21}});
    EXPECT_EQ(text.GetWidth(), 16 + 6);
    EXPECT_EQ(text.GetHeight(), 32 + 10);
}

// One SetLineSpacing call with the runs and the height expected right after it.
struct SpacingStep {
    int spacing;
    std::vector<RunAt> runs;
    int height;
};

struct SpacingCase {
    const char* name;
    std::string text;
    int topMargin;
    // The text is laid out after the first step.
    std::vector<SpacingStep> steps;
};

// Runs sit only on lines with something visible, so a line's offset has to come from its line
// number and not from the runs before it. With spacing 6 and top margin 3, B on the third line of
// "A\n\nB" is at 3 + 2 * 22 = 47, and the height is 47 + 16 + 3 = 66.
TEST_F(TextLayoutTest, LineSpacingCountsBlankLines) {
    const SpacingCase cases[] = {
        {"blank line", "A\n\nB", 0, {{4, {{2, 0}, {2, 40}}, 56}, {0, {{2, 0}, {2, 32}}, 48}}},
        {"leading break", "\nA", 0, {{4, {{2, 20}}, 36}, {0, {{2, 16}}, 32}}},
        {"margin and growth",
         "A\n\nB",
         3,
         {{4, {{2, 3}, {2, 43}}, 62}, {0, {{2, 3}, {2, 35}}, 54}, {6, {{2, 3}, {2, 47}}, 66}}},
    };
    for (const SpacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureText text;
        text.InitText(std::nullopt, -1, 2, c.topMargin, 1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            text.SetLineSpacing(c.steps[i].spacing);
            // Later steps change nothing but the spacing, so they test moving existing runs, while
            // the first step tests laying them out.
            if (i == 0) {
                text.SetText(c.text);
            }
            ExpectRunsAt(text, c.steps[i].runs);
            EXPECT_EQ(text.GetHeight(), c.steps[i].height) << i;
        }
    }
}

struct EscapeCase {
    const char* name;
    std::string text;
    // Colour and attribute word of each run.
    std::vector<std::uint16_t> words;
};

// The word holds the text colour in its low bits and one colour shared by shadow and outline from
// bit 8 up; 0x2000 turns the shadow on and 0x4000 the outline. A shadow of colour 3 on default
// text is thus 0x2000 + 0x300 + 0x20 + 7 = 0x2327. The number of words matters too, since it tells
// which characters of a broken escape are still shown: the eleven-digit case shows "5", "m" and
// "A".
TEST_F(TextLayoutTest, EscapesSetColourShadowAndOutline) {
    // The default colour is 7; bit 0x20 marks escape attributes, 0x40 an
    // escape colour other than the default.
    const EscapeCase cases[] = {
        {"plain", "A", {7}},
        {"colour", "\x1b[5mA", {0x60 | 5}},
        {"colour then reset", "\x1b[5mA\x1b[mB", {0x60 | 5, 0x20 | 7}},
        {"shadow", "\x1b[3sA", {0x2000 | 3 << 8 | 0x20 | 7}},
        {"shadow off keeps its colour", "\x1b[3s\x1b[sA", {3 << 8 | 7}},
        {"outline in colour 9", "\x1b[9m\x1b[4bA", {0x4000 | 4 << 8 | 0x60 | 9}},
        {"outline off keeps colours", "\x1b[9m\x1b[4b\x1b[bA", {4 << 8 | 0x40 | 9}},
        {"u resets", "\x1b[9m\x1b[2uA", {0x20 | 7}},
        {"32 resets", "\x1b[9m\x1b[32mA", {0x20 | 7}},
        // Ten digits whose value wraps to 5 in 32 bits: still a reset.
        {"no overflow", "\x1b[9m\x1b[4294967301mA", {0x20 | 7}},
        // Eleven digits: reading stops at the eleventh, which is shown.
        {"too many digits", "\x1b[00000000005mA", {7, 7, 7}},
        {"no bracket", "\x1bxA", {7, 7}},
        {"unknown terminator", "\x1b[5xA", {7, 7}},
        {"cut off", "A\x1b[5", {7}},
    };
    for (const EscapeCase& c : cases) {
        FixtureText text;
        text.InitText(c.text, -1, 0, 0, 1);
        const auto runs = text.GetRuns();
        ASSERT_EQ(runs.size(), c.words.size()) << c.name;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].attributes, c.words[i]) << c.name << " run " << i;
        }
    }
}

TEST_F(TextLayoutTest, SettersReachTheRunsTheyOwn) {
    FixtureText text;
    // A: object colour; B: escape colour 5; C: escape reset to the default.
    text.InitText("A\x1b[5mB\x1b[mC", -1, 0, 0, 1);
    text.SetTextColor(12);
    // The runs are fetched once and read again after later setters, so these checks need a view of
    // the live list, not a copy.
    auto runs = text.GetRuns();
    EXPECT_EQ(runs[0].attributes, 12);
    EXPECT_EQ(runs[1].attributes, 0x60 | 5);
    // A run reset by an escape follows the object's default colour, while B keeps the colour its
    // escape chose.
    EXPECT_EQ(runs[2].attributes, 0x20 | 12);
    text.SetUnderline(true);
    EXPECT_EQ(runs[0].attributes, 0x80 | 12);
    EXPECT_EQ(runs[1].attributes, 0xE0 | 5);
    // Shadow and outline setters reach runs without escape attributes, so C stays at 0xA0 | 12
    // although its text colour is the default one.
    text.SetShadowColor(2);
    EXPECT_EQ(runs[0].attributes, 0x2000 | 2 << 8 | 0x80 | 12);
    EXPECT_EQ(runs[2].attributes, 0xA0 | 12);
    // A colour out of range switches the shadow off by clearing 0x2000, but the old colour 2 stays
    // in its bits.
    text.SetShadowColor(40);
    EXPECT_EQ(runs[0].attributes, 2 << 8 | 0x80 | 12);
    text.SetOutlineColor(6);
    EXPECT_EQ(runs[0].attributes, 0x4000 | 6 << 8 | 0x80 | 12);
    // The previous word, 0x468C, is returned. The new one replaces the whole word of A, underline
    // included, and leaves the escape run B as it was.
    EXPECT_EQ(text.SetAttributes(3), 0x4000 | 6 << 8 | 0x80 | 12);
    EXPECT_EQ(runs[0].attributes, 3);
    EXPECT_EQ(runs[1].attributes, 0xE0 | 5);

    // A run's colour is the current colour alone, whatever colour bits the
    // object's word holds.
    FixtureText mixed;
    mixed.InitText(std::nullopt, 3, 0, 0, 1);
    mixed.SetAttributes(0x11);
    mixed.SetText("A");
    // Combining both words with OR would give 0x13 here.
    EXPECT_EQ(mixed.GetRuns()[0].attributes, 3);
}

TEST_F(TextLayoutTest, LeadByteAtTheEndEndsTheText) {
    // The text lives in a buffer of exactly its size, so a read past the
    // end would be caught.
    const auto bytes = std::make_unique<char[]>(2);
    bytes[0] = 'A';
    bytes[1] = static_cast<char>(0xA4);
    FixtureText text;
    // The buffer has no terminating zero, so the length must be passed along. The lone lead byte
    // 0xA4 makes no run and adds no width.
    text.InitText(std::string_view(bytes.get(), 2), -1, 0, 0, 1);
    EXPECT_EQ(text.GetRuns().size(), 1u);
    EXPECT_EQ(text.GetWidth(), 8);
    // 0x81-0xA0 and 0xFB-0xFE are single-byte glyphs here.
    text.SetText("\x81\x40\xFE");
    // If 0x81 were taken as a lead byte, it would swallow 0x40 and leave two runs instead of
    // three.
    EXPECT_EQ(text.GetRuns().size(), 3u);
    EXPECT_EQ(text.GetWidth(), 24);
}

TEST_F(TextLayoutTest, ByteFfIsAGlyphOfItsOwn) {
    FixtureText ff;
    ff.InitText("\xFF", -1, 0, 0, 1);
    FixtureText a;
    a.InitText("A", -1, 0, 0, 1);
    ASSERT_EQ(ff.GetRuns().size(), 1u);
    const int entry = ff.GetRuns()[0].glyph;
    EXPECT_NE(a.GetRuns()[0].glyph, entry);
    // A byte read through a signed char would give -1 here instead of 255.
    EXPECT_EQ(GetGlyphCacheEntry(entry).code, 0xFF);
    EXPECT_EQ(GetGlyphCacheEntry(entry).useCount, 1);
}

TEST_F(TextLayoutTest, GlyphsCarryTheCodesOfTheirBytes) {
    // Codes keep the first byte low: a Big5 character is lead | second << 8.
    const std::string text = "A" + FontCharacters() + "\xFF";
    std::vector<int> expected;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // This range must match the one the layout uses for lead bytes. Reading text[i + 1] stays
        // in bounds because the last byte, 0xFF, lies outside the range.
        if (lead >= 0xA1 && lead <= 0xFA) {
            expected.push_back(lead | static_cast<unsigned char>(text[i + 1]) << 8);
            i += 2;
        } else {
            expected.push_back(lead);
            ++i;
        }
    }
    FixtureText shown;
    shown.InitText(text, -1, 0, 0, 1);
    const auto runs = shown.GetRuns();
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(GetGlyphCacheEntry(runs[i].glyph).code, expected[i]) << i;
    }
}

TEST_F(TextLayoutTest, AGlyphShownBeyond32767TimesStaysCached) {
    // Texts with run lists of their own can show one glyph without limit.
    std::vector<std::unique_ptr<FixtureText>> texts;
    for (int i = 0; i < 33; ++i) {
        texts.push_back(std::make_unique<FixtureText>());
        texts.back()->InitText(std::string(1000, 'A'), -1, 0, 0, 2);
    }
    const int entry = texts[0]->GetRuns()[0].glyph;
    // The count goes up per run, not per text: 33 texts of 1000 runs give 33000, which a signed
    // 16-bit counter would hold as -32536.
    EXPECT_EQ(GetGlyphCacheEntry(entry).useCount, 33000);
    texts.pop_back();
    EXPECT_EQ(GetGlyphCacheEntry(entry).useCount, 32000);
    EXPECT_EQ(GetGlyphCacheEntry(entry).code, 'A');
    // The entry becomes free once the last text showing the glyph is gone.
    texts.clear();
    EXPECT_EQ(GetGlyphCacheEntry(entry).code, kFreeGlyph);
}

TEST_F(TextLayoutTest, TextsShareGlyphEntries) {
    auto first = std::make_unique<FixtureText>();
    first->InitText(FontCharacters().substr(0, 2), -1, 0, 0, 0);
    FixtureText second;
    second.InitText(FontCharacters().substr(0, 2), -1, 0, 0, 0);
    FixtureText otherFont;
    otherFont.InitText(FontCharacters().substr(0, 2), -1, 0, 0, 1);
    const int entry = first->GetRuns()[0].glyph;
    EXPECT_EQ(second.GetRuns()[0].glyph, entry);
    // The same character in another font needs an entry of its own, so a lookup by code alone
    // would be wrong.
    EXPECT_NE(otherFont.GetRuns()[0].glyph, entry);
    EXPECT_EQ(GetGlyphCacheEntry(entry).useCount, 2);
    first.reset();
    EXPECT_EQ(GetGlyphCacheEntry(entry).useCount, 1);
    EXPECT_NE(GetGlyphCacheEntry(entry).code, kFreeGlyph);
}

TEST_F(TextLayoutTest, PictureCharactersNameAPicture) {
    FixtureText text;
    text.InitText("A\xFA\xB3", -1, 0, 0, 1);
    const auto runs = text.GetRuns();
    ASSERT_EQ(runs.size(), 2u);
    // For a picture run the glyph field holds the picture's index instead of a cache entry, and
    // kRunPicture takes the place of the colour word.
    EXPECT_EQ(runs[1].glyph, 3);
    EXPECT_EQ(runs[1].attributes, kRunPicture);
    EXPECT_EQ(runs[1].x, 8);
    text.Draw(100, 100, {0, 0, 1024, 768});
    EXPECT_EQ(text.pictures, std::vector<int>{3});
    // Index 4 in colour (24, 0, 0), the left column clear.
    EXPECT_EQ(ScreenAt(109, 100), 3 << 10);
    // Column 108 is the draw position 100 plus the run's x of 8. It must still show the
    // background, so the expected pixel is read from one made afresh.
    CMemDIB background;
    MakeBackground(background, 16, 1024, 768);
    EXPECT_EQ(ScreenAt(108, 100), LoadU16(background.GetPixelAddress(108, 100)));
}

TEST_F(TextLayoutTest, RunListsFollowTheTextLength) {
    FixtureText fifteen;
    fifteen.InitText(std::string(15, 'A'), -1, 0, 0, 1);
    EXPECT_GE(fifteen.GetRunList(), 0);
    EXPECT_LT(fifteen.GetRunList(), 512);
    FixtureText sixteen;
    sixteen.InitText(std::string(16, 'A'), -1, 0, 0, 1);
    // Fifteen characters still fit the first group of lists, numbers 0 to 511; the sixteenth moves
    // the text to the next group, 512 to 607.
    EXPECT_GE(sixteen.GetRunList(), 512);
    EXPECT_LT(sixteen.GetRunList(), 608);
    EXPECT_EQ(sixteen.GetRuns().size(), 16u);
    // Nothing visible: the list goes back.
    FixtureText spaces;
    spaces.InitText("   ", -1, 0, 0, 1);
    EXPECT_EQ(spaces.GetRunList(), -1);
    // Three spaces of 8 pixels still count towards the width although no run exists.
    EXPECT_EQ(spaces.GetWidth(), 24);
}

TEST_F(TextLayoutTest, LongTextsAndFullListsGetRunsOfTheirOwn) {
    FixtureText longText;
    longText.InitText(std::string(2000, 'B'), -1, 0, 0, 2);
    EXPECT_EQ(longText.GetRunList(), -1);
    EXPECT_EQ(longText.GetRuns().size(), 2000u);
    EXPECT_EQ(longText.GetWidth(), 12000);
    longText.Draw(0, 0, {0, 0, 1024, 768});
    // Characters past the 16-bit positions are not shown; the size stops at
    // the largest side a DIB takes.
    FixtureText wide;
    wide.InitText(std::string(3000, 'W'), -1, 0, 0, 0);
    // The last run that fits is number 2730 at 2730 * 12 = 32760; the next would start at 32772,
    // past 32767.
    EXPECT_EQ(wide.GetRuns().size(), 2731u);
    EXPECT_EQ(wide.GetWidth(), CMemDIB::kMaxSide);
    ASSERT_NE(wide.GetMemDIB(), nullptr);
    // The large negative position brings the far end of the text onto the screen, so runs near the
    // 16-bit limit are drawn.
    wide.Draw(-32000, 0, {0, 0, 1024, 768});
    // The surface only marks the sprite drawable: long texts keep their size
    // without a surface of it.
    std::string lines;
    for (int i = 0; i < 1500; ++i) {
        lines += "A\n";
    }
    FixtureText tall;
    tall.InitText(lines, -1, 0, 0, 0);
    EXPECT_EQ(tall.GetHeight(), CMemDIB::kMaxSide);
    EXPECT_EQ(tall.GetWidth(), 12);
    ASSERT_NE(tall.GetMemDIB(), nullptr);
    // The surface stops at 1024 on a side while the sprite reports its full height.
    EXPECT_EQ(tall.GetMemDIB()->GetHeight(), 1024);
    EXPECT_EQ(tall.GetMemDIB()->GetWidth(), 12);
    EXPECT_EQ(wide.GetMemDIB()->GetWidth(), 1024);
    const auto before = Pixels(screen_);
    tall.Draw(0, 0, {0, 0, 1024, 768});
    EXPECT_NE(Pixels(screen_), before);

    // Eight texts take the eight 1,024-run lists; the ninth still shows.
    std::vector<std::unique_ptr<FixtureText>> texts;
    for (int i = 0; i < 9; ++i) {
        texts.push_back(std::make_unique<FixtureText>());
        texts.back()->InitText(std::string(600, 'C'), -1, 0, 0, 1);
    }
    EXPECT_EQ(texts[7]->GetRunList(), 623);
    EXPECT_EQ(texts[8]->GetRunList(), -1);
    EXPECT_EQ(texts[8]->GetRuns().size(), 600u);
    texts[0].reset();
    FixtureText next;
    next.InitText(std::string(600, 'C'), -1, 0, 0, 1);
    // Freeing the first text returns list 616, the lowest of the eight, and the next text of that
    // length picks it up.
    EXPECT_EQ(next.GetRunList(), 616);
}

// 1,100 distinct Big5 codes.
std::string ManyCharacters(int count) {
    std::string text;
    // A lead byte gives 63 codes, 0x40 to 0x7E, so 1,100 codes take 18 lead bytes, 0xA4 to 0xB5.
    // Both loops test count, which stops the output in the middle of a lead byte's row.
    for (int lead = 0xA4; count > 0; ++lead) {
        for (int second = 0x40; second <= 0x7E && count > 0; ++second, --count) {
            text += static_cast<char>(lead);
            text += static_cast<char>(second);
        }
    }
    return text;
}

TEST_F(TextLayoutTest, AFullCacheKeepsShownGlyphs) {
    auto full = std::make_unique<FixtureText>();
    full->InitText(ManyCharacters(kGlyphCacheSize + 76), -1, 0, 0, 2);
    // The 76 characters that find no free entry get no run, yet they still count in the width.
    ASSERT_EQ(full->GetRuns().size(), static_cast<std::size_t>(kGlyphCacheSize));
    EXPECT_EQ(full->GetWidth(), (kGlyphCacheSize + 76) * 12);
    const int firstCode = GetGlyphCacheEntry(0).code;

    FixtureText late;
    late.InitText("AB", -1, 1, 0, 2);
    EXPECT_TRUE(late.GetRuns().empty());
    EXPECT_EQ(late.GetWidth(), 2 + 12);
    // Entry 0 must keep its code: a glyph in use is not evicted for a newcomer, so the late text
    // stays without runs.
    EXPECT_EQ(GetGlyphCacheEntry(0).code, firstCode);
    late.Draw(0, 0, {0, 0, 1024, 768});

    full.reset();
    // The string is the one the text already holds, so SetText must lay it out again even when
    // nothing changed; otherwise the runs would stay empty.
    late.SetText("AB");
    EXPECT_EQ(late.GetRuns().size(), 2u);
}

TEST_F(TextLayoutTest, UnusableGlyphSizesRenderNothing) {
    TestFonts& fonts = TestFonts::Get();
    // Layout still yields two runs for these fonts; it is drawing that must leave the screen
    // untouched.
    for (int font : {5, 6}) {
        FixtureText text;
        text.InitText("AB", -1, 0, 0, font);
        ASSERT_EQ(text.GetRuns().size(), 2u);
        const auto before = Pixels(screen_);
        text.Draw(0, 0, {0, 0, 1024, 768});
        EXPECT_EQ(Pixels(screen_), before) << font;
    }
    for (int sheet : {3, 4}) {
        const auto* begin = fonts.sheets.data() + sheet * kSheetBytes;
        EXPECT_EQ(std::count(begin, begin + kSheetBytes, 0), kSheetBytes) << sheet;
    }
}

}  // namespace
