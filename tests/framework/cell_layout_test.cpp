// The fixed-cell layout of typed text: wrapping, blanks at the limit,
// escapes, line marks, lead bytes, and taking the wrapping out again.

#include "framework/cell_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 中 and 文 in code page 950.
const std::string kZhong = "\xA4\xA4";
// Its second byte could itself be a lead byte, as could that of kZhong, so text has to be walked
// from its start to tell the halves apart.
const std::string kWen = "\xA4\xE5";

struct LayoutCase {
    const char* name;
    std::string text;
    // Width of a line in cells; a double-byte character takes two.
    int columns;
    // Breaks are written as "\r\n", and a carriage return in the text takes no width.
    bool carriageReturn;
    // Puts the two bytes FA D4 before a line feed of the text.
    bool lineMark;
    std::string out;
    // The expected return value; empty text still counts as one line.
    int lines;
    // Positions as "column,row" per input byte and the end.
    std::vector<CharPosition> positions;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, LaysOutAndPlacesEveryByte) {
    const LayoutCase& c = GetParam();
    std::string out;
    std::vector<CharPosition> positions;
    EXPECT_EQ(LayoutText(c.text, &out, &positions, c.columns, c.carriageReturn, c.lineMark),
              c.lines);
    EXPECT_EQ(out, c.out);
    ASSERT_EQ(positions.size(), c.text.size() + 1) << "one per byte and one for the end";
    // Empty means the case does not check positions. It cannot be a real expectation, as even
    // empty text has the end's entry.
    if (!c.positions.empty()) {
        EXPECT_EQ(positions, c.positions);
    }
}

// A break is written only when a character arrives that does not fit: "abcd" stays one line, and
// in "abcdef" the e goes to (0, 1). A double-byte character at column 3 would need 5 cells, so it
// moves down whole and both its bytes get (0, 1). Positions follow the input, so dropped blanks
// and an incomplete lead byte still have entries, while inserted breaks and marks have none.
// Escape bytes are separate literals because a hex escape would swallow the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "", 4, false, false, "", 1, {{0, 0}}},
        LayoutCase{"WrapsAtTheLimit",
                   "abcdef",
                   4,
                   false,
                   false,
                   "abcd\nef",
                   2,
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}},
        LayoutCase{"FullLineDoesNotBreakYet", "abcd", 4, false, false, "abcd", 1, {}},
        LayoutCase{"BlankPastTheLimitIsDroppedWithoutANewLine",
                   "abcd ",
                   4,
                   false,
                   false,
                   "abcd",
                   1,
                   {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 0}}},
        LayoutCase{"BlanksBeforeALineFeedMakeNoEmptyLine",
                   "abcd \t\nxy",
                   4,
                   false,
                   false,
                   "abcd\nxy",
                   2,
                   {}},
        LayoutCase{"DoubleByteThatWouldCrossTheLimitMovesDown",
                   "abc" + kZhong,
                   4,
                   false,
                   false,
                   "abc\n" + kZhong,
                   2,
                   {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 1}, {2, 1}}},
        LayoutCase{
            "LowLeadBytesAreDoubleByteToo", "abc\x81\x40", 4, false, false, "abc\n\x81\x40", 2, {}},
        LayoutCase{"BreakWithCarriageReturn", "abcdef", 4, true, false, "abcd\r\nef", 2, {}},
        LayoutCase{"CarriageReturnTakesNoWidthWithTheFlag",
                   "ab\rcd",
                   4,
                   true,
                   false,
                   "ab\rcd",
                   1,
                   {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {4, 0}}},
        LayoutCase{
            "CarriageReturnIsAByteWithoutTheFlag", "ab\rcd", 4, false, false, "ab\rc\nd", 2, {}},
        LayoutCase{"LineMark",
                   "a\nb",
                   4,
                   false,
                   true,
                   "a\xFA\xD4\nb",
                   2,
                   {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        LayoutCase{"EscapeTakesNoWidth",
                   "\x1b"
                   "12mabcd",
                   4,
                   false,
                   false,
                   "\x1b"
                   "12mabcd",
                   1,
                   {}},
        LayoutCase{"EscapeWithoutItsLetterStopsAtTheEnd",
                   "ab\x1b"
                   "12",
                   4,
                   false,
                   false,
                   "ab\x1b"
                   "12",
                   1,
                   {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}}},
        LayoutCase{"LeadByteAtTheEndEndsTheText",
                   "ab\xA4",
                   4,
                   false,
                   false,
                   "ab",
                   1,
                   {{0, 0}, {1, 0}, {2, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

struct StripCase {
    const char* name;
    std::string text;
    int columns;
    bool carriageReturn;
    // The expected text; its size is the expected return value too.
    std::string stripped;
};

class StripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripTest, TakesOutOnlyTheWrapping) {
    const StripCase& c = GetParam();
    // A copy, since the text is edited in place and the parameter is const.
    std::string text = c.text;
    EXPECT_EQ(StripSoftBreaks(&text, c.columns, c.carriageReturn), c.stripped.size());
    EXPECT_EQ(text, c.stripped);
}

// A line feed goes only if the next character would not have fitted on the line before it. After
// "abc" a d makes 4 cells and fits, so the break stays; a double-byte character makes 5, so it
// goes. If escapes had width, "ab" after one would seem to end at column 5 and its line feed would
// be lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTest,
    ::testing::Values(StripCase{"LineFeedAtAWrapPointGoes", "abcd\nef", 4, false, "abcdef"},
                      StripCase{"LineFeedWithRoomAfterItStays", "ab\ncd", 4, false, "ab\ncd"},
                      // The next character would have filled the line exactly.
                      StripCase{"LineFeedBeforeTheLastColumnStays", "abc\nd", 4, false, "abc\nd"},
                      StripCase{"DoubleByteThatDidNotFitMeansAWrap", "abc\n" + kZhong, 4, false,
                                "abc" + kZhong},
                      StripCase{"CarriageReturnsGoWithTheFlag", "abcd\r\nef", 4, true, "abcdef"},
                      StripCase{"EscapesTakeNoWidth",
                                "\x1b"
                                "1mab\ncd",
                                4, false,
                                "\x1b"
                                "1mab\ncd"},
                      StripCase{"LeadByteAtTheEndIsDropped", "ab\xA4", 4, false, "ab"}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return info.param.name; });

// A hard break right after a full line looks the same as a wrap and is taken out, so the round
// trip holds only for texts whose own breaks leave room for the next character.
TEST(StripSoftBreaks, UndoesTheLayoutOfTextsWithHardBreaks) {
    // None has blanks at the limit or a lone lead byte, which the layout drops for good. In the
    // last text, d and the first double-byte character fill 3 cells, so the second one wraps.
    const std::vector<std::string> texts = {
        "abcdefghij",
        "ab\ncdefgh\n\nij",
        kZhong + "a" + kWen + kZhong + "bc",
        "abc\nd" + kZhong + kWen + "xyz",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string laid;
        // No line marks, as StripSoftBreaks has no parameter for them; the column limit and the
        // carriage return flag must be the same in both calls.
        LayoutText(text, &laid, nullptr, 4, true, false);
        StripSoftBreaks(&laid, 4, true);
        EXPECT_EQ(laid, text);
    }
}

}  // namespace
