/*
 * Checks conversion between code page 950 and UTF-8, and the helpers that recognise lead bytes,
 * compare texts and shorten them. The cases turn on characters of two bytes whose second byte can
 * equal an ASCII one, such as the backslash, so that a byte's meaning depends on the one before
 * it.
 */
#include "platform/codepage950.h"

#include <gtest/gtest.h>

namespace {

using platform::CompareBig5;
using platform::Cp950ToUtf8;
using platform::CutAtByteLimit;
using platform::IsLeadByte;
using platform::Utf8ToCp950;

TEST(Codepage950, RoundTrips) {
    struct Case {
        std::string cp950, utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"Keld 1.0", "Keld 1.0"},
        {"\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},  // two characters
        {"\xB3\x5C", "\xE8\xA8\xB1"},                      // second byte 0x5C
        {"a\xA4\x40z", "a\xE4\xB8\x80z"},                  // second byte '@'
        {"\xA1\x40", "\xE3\x80\x80"},                      // ideographic space
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Cp950ToUtf8(c.cp950, &error), c.utf8) << error;
        EXPECT_EQ(Utf8ToCp950(c.utf8, &error), c.cp950) << error;
    }
    // Long texts go through the converter's buffer more than once.
    std::string longCp950;
    std::string longUtf8;
    for (int i = 0; i < 5000; ++i) {
        // Three bytes a round, 15000 in all, against 20000 in UTF-8. The odd length shifts the
        // characters against an even buffer size, so one can straddle the buffer's end.
        longCp950 += "\xA4\xA4x";
        longUtf8 += "\xE4\xB8\xADx";
    }
    EXPECT_EQ(Cp950ToUtf8(longCp950), longUtf8);
    EXPECT_EQ(Utf8ToCp950(longUtf8), longCp950);
}

TEST(Codepage950, InvalidInputIsRefusedWithAReason) {
    // In turn: a lead byte with nothing after it, one followed by a space, a byte that cannot
    // lead, and a second byte out of range.
    for (const char* bad : {"\xA4", "ab\xA4\x20", "\xFF", "\xA4\x7F"}) {
        std::string error;
        EXPECT_EQ(Cp950ToUtf8(bad, &error), std::nullopt) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(Cp950ToUtf8("ab\xA4", &error), std::nullopt);
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
    // Offsets count from 0, so the lone lead byte after "ab" is byte 2.
    EXPECT_NE(error.find("byte 2"), std::string::npos) << error;
    // Broken UTF-8, and a character code page 950 does not have.
    for (const char* bad : {"\xC3\x28", "\xE4\xB8", "\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(Utf8ToCp950(bad, &error), std::nullopt) << bad;
    }
}

TEST(Codepage950, LeadBytes) {
    struct Case {
        unsigned char byte;
        bool lead;
    };
    const Case cases[] = {{0x00, false}, {0x41, false}, {0x5C, false}, {0x7F, false}, {0x80, false},
                          {0x81, true},  {0xA4, true},  {0xFE, true},  {0xFF, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeadByte(c.byte), c.lead) << int{c.byte};
        // Where char is signed, 0x81 arrives as -127 and must still count as a lead byte.
        EXPECT_EQ(IsLeadByte(static_cast<char>(c.byte)), c.lead) << int{c.byte};
    }
}

TEST(Codepage950, CompareIsByteOrderOfUnsignedBytes) {
    EXPECT_EQ(CompareBig5("\xA4\xA4", "\xA4\xA4"), 0);
    EXPECT_LT(CompareBig5("\xA4\xA4", "\xA4\xE5"), 0);
    EXPECT_GT(CompareBig5("\xA5\x40", "\xA4\xFE"), 0);
    // Compared as signed chars, 0xA4 would be -92 and sort before 'z'.
    EXPECT_LT(CompareBig5("z", "\xA4\x40"), 0);  // bytes above 0x7F sort after ASCII
    EXPECT_LT(CompareBig5("\xA4", "\xA4\xA4"), 0);
    EXPECT_GT(CompareBig5("\xA4\xA4", ""), 0);
    EXPECT_EQ(CompareBig5("", ""), 0);
}

TEST(Codepage950, CutNeverLeavesALoneLeadByte) {
    struct Case {
        std::string text;
        size_t limit;
        std::string expected;
    };
    // Some literals are split before "b", which is a hex digit and would otherwise be read into
    // the escape.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 10, "abc"},
        {"a\xA4\xA4"
         "b",
         2, "a"},  // would split the character
        {"a\xA4\xA4"
         "b",
         3, "a\xA4\xA4"},
        {"\xB3\x5C\xB3\x5C", 3, "\xB3\x5C"},
        {"\xA4\xA4", 1, ""},
        {"\xA4\xA4", 0, ""},
        {"ab\xA4", 10, "ab"},             // text itself ends in a lead byte
        {"\xA4\x41\x42", 2, "\xA4\x41"},  // a second byte that looks like ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutAtByteLimit(c.text, c.limit), c.expected) << c.text << " " << c.limit;
    }
}

}  // namespace
