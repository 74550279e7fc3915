/*
 * Checks the two text helpers that ready a help page for showing, by feeding them short byte
 * strings and comparing the whole output. ConvertHelpEscapes copies plain bytes and rewrites the
 * sequences that start with an escape byte and a bracket, while PadToLines adds newlines up to a
 * wanted line count. Neither needs a dialog or message data, so the cases are independent of each
 * other.
 */
#include "ui/help/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(HelpText, EscapesAreRewritten) {
    struct Case {
        const char* what;
        std::string source;
        std::string converted;
    };
    // The number is first cut to eight bits and then to two digits: 300 becomes 300 - 256 = 44,
    // while 205 fits and keeps only its 5.
    const Case cases[] = {
        {"plain text is copied", "ab\xa4\xa4", "ab\xa4\xa4"},
        {"number 4 becomes 27", "a\x1b[4mb", "a\x1b[27mb"},
        {"number 1 and 'b' become 28, 'm' and the closing escape", "\x1b[1bx", "\x1b[28m\x1b[0bx"},
        {"'s' closes as 'b' does", "\x1b[12s", "\x1b[12m\x1b[0b"},
        {"other numbers stay", "\x1b[35m", "\x1b[35m"},
        {"the number is kept below 100", "\x1b[123m", "\x1b[23m"},
        {"a tens digit of 0 is left out", "\x1b[205m", "\x1b[5m"},
        {"the number wraps at eight bits", "\x1b[300m", "\x1b[44m"},
        {"'u' ends a number and is copied", "\x1b[7u", "\x1b[7u"},
        {"no number: 'm' is copied", "\x1b[m.", "\x1b[m."},
        {"no number: 'b' closes without the 0", "\x1b[b.", "\x1b[m\x1b[b."},
        // Cut off by the end of the text: nothing past it is read.
        {"the text ends after the escape", "a\x1b", "a\x1b"},
        {"the text ends after the bracket", "a\x1b[", "a\x1b["},
        {"the text ends inside the number", "a\x1b[12", "a\x1b["},
        {"the text ends after a digit", "a\x1b[1", "a\x1b["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from old text shows that the result replaces what the string held and is not
        // appended to it.
        std::string out = "old";
        ConvertHelpEscapes(c.source, &out);
        EXPECT_EQ(out, c.converted);
    }
}

TEST(HelpText, NothingPastTheEndOfTheTextIsRead) {
    // The text is the head of a longer buffer: the bytes after it must not
    // complete its escape.
    const std::string buffer = "a\x1b[1m";
    std::string out;
    // The four bytes end at the digit 1, while the 'm' still follows in the buffer; reading it
    // would give a finished escape instead of a bare bracket.
    ConvertHelpEscapes(std::string_view(buffer).substr(0, 4), &out);
    EXPECT_EQ(out, "a\x1b[");
}

TEST(HelpText, TextIsPaddedToWholeLines) {
    std::string out;
    // Three newlines are there already, so 12 - 3 = 9 are added.
    PadToLines(&out, "a\nb\nc\n", 12);
    EXPECT_EQ(out, "a\nb\nc\n" + std::string(9, '\n'));
    PadToLines(&out, "", 12);
    EXPECT_EQ(out, std::string(12, '\n'));
    // Fourteen newlines are already more than the twelve asked for, so the text must come back
    // uncut.
    const std::string full(14, '\n');
    PadToLines(&out, full, 12);
    EXPECT_EQ(out, full);
}

}  // namespace
