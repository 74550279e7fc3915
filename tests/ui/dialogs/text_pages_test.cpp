#include "ui/dialogs/text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, int pageBytes = kNarrationPageBytes) {
    CTextPageStore store;
    const int count =
        SplitTextPages(text, kNarrationPageLines, kNarrationPageCount, pageBytes, &store);
    EXPECT_EQ(count, store.count);
    return {store.pages.begin(), store.pages.begin() + count};
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text.append(i > 0 ? "\n" : "").append(std::to_string(i));
    }
    return text;
}

TEST(TextPages, ThreeLinesAPage) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"one line", "ab", {"ab"}},
        {"four lines", "a\nb\nc\nd", {"a\nb\nc", "d"}},
        {"three lines and a newline", "a\nb\nc\n", {"a\nb\nc", ""}},
        {"a newline inside a page is kept", "a\n\nb", {"a\n\nb"}},
        {"seven lines", Lines(7), {"0\n1\n2", "3\n4\n5", "6"}},
        {"double-byte characters stay whole", "\xa4\xa4\n\xa4\xe5", {"\xa4\xa4\n\xa4\xe5"}},
        {"a lead byte at the end is no character", "ab\xa4", {"ab"}},
        {"nor one before a newline", "a\xa4\nb", {"a\nb"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Split(c.text), c.pages);
    }
}

TEST(TextPages, SixteenPagesAreKeptAndTheRestDropped) {
    const std::vector<std::string> pages = Split(Lines(3 * 17));
    ASSERT_EQ(pages.size(), 16u);
    EXPECT_EQ(pages[15], "45\n46\n47");
    // Sixteen full pages and their closing newline: no empty page past them.
    EXPECT_EQ(Split(Lines(3 * 16) + "\n").size(), 16u);
}

TEST(TextPages, AnEmptyTextLeavesTheFirstPageEmpty) {
    CTextPageStore store;
    store.pages[0] = "old";
    store.count = 5;
    EXPECT_EQ(SplitTextPages("", 3, 16, kNarrationPageBytes, &store), 0);
    EXPECT_EQ(store.pages[0], "");
    EXPECT_EQ(store.count, 0);
}

TEST(TextPages, ALongPageIsCutToItsFieldOnACharacterBoundary) {
    // "x" and 1,024 double-byte characters: the last would end at byte
    // 2,049, so it goes whole, never half of it; the newline still fits, the
    // rest of the page does not, and its line ends still count.
    std::string line = "x";
    for (int i = 0; i < 1024; ++i) {
        line += "\xa4\xa4";
    }
    const std::vector<std::string> pages = Split(line + "\nb\nc\nd");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 2048u);
    EXPECT_EQ(pages[0].substr(2045), "\xa4\xa4\n");
    EXPECT_EQ(pages[1], "d");
    // Line ends past the limit are dropped with the text they close.
    EXPECT_EQ(Split("abcd\nef\ngh\nij", 5), (std::vector<std::string>{"abcd\n", "ij"}));
}

}  // namespace
