/*
 * Checks the placeholder texts, which replace the old content, and the shared ring of ten
 * temporary name buffers.
 */
#include "game/world/records/name_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(NameText, Placeholders) {
    std::string t = "old";
    FillTextWithDashes(t, 5);
    EXPECT_EQ(t, "-----");
    FillTextWithDashes(t, 0);
    EXPECT_EQ(t, "");
    FillTextWithAsterisks(t, 3);
    EXPECT_EQ(t, "***");
    // A full-width character takes two bytes, so a count of 2 gives four bytes.
    FillTextWithFullWidthDashes(t, 2);
    EXPECT_EQ(t, "\xA1\xD0\xA1\xD0");
    FillTextWithFullWidthAsterisks(t, 1);
    EXPECT_EQ(t, "\xA1\xAF");
    // A negative count acts like zero and empties the text.
    FillTextWithAsterisks(t, -4);
    EXPECT_EQ(t, "");
}

TEST(NameText, NameBufferRing) {
    std::set<char*> seen;
    char* first = GetTempNameBuffer();
    seen.insert(first);
    strcpy(first, "D_Sav001.QV");
    for (int i = 1; i < 10; ++i) {
        seen.insert(GetTempNameBuffer());
    }
    EXPECT_EQ(seen.size(), 10u);
    // The eleventh request reuses the first buffer and clears it, so a name must be copied before
    // ten more requests are made.
    char* eleventh = GetTempNameBuffer();
    EXPECT_EQ(eleventh, first);
    EXPECT_EQ(eleventh[0], '\0');
}

}  // namespace
