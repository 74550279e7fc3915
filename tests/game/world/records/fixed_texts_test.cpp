/*
 * Checks the game's fixed texts against their readable UTF-8 forms, and the word lookups against
 * expected words. The first two tests walk the whole FixedTextTable, so a text added there is
 * covered without a change here. The third uses a hand-picked list of lookups and indexes, which
 * has to be extended by hand.
 */
#include "game/world/records/fixed_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codepage950.h"
#include "tests/fixtures/code_page_932.h"

namespace {

// The UTF-8 form beside each text is what its bytes say: converting it with
// the program's own converter gives the bytes back exactly. The one text in
// code page 932 says it in that code page.
TEST(FixedTexts, EveryUtf8FormConvertsToItsBytes) {
    for (const FixedText& text : FixedTextTable()) {
        SCOPED_TRACE(text.utf8);
        // This entry is decoded instead of encoded and then left, because the code page 950
        // conversion below does not apply to it.
        if (text.id == FixedTextId::kListNoPrompt) {
            EXPECT_EQ(fixtures::Cp932ToUtf8(text.bytes), text.utf8);
            continue;
        }
        std::string error;
        const auto bytes = platform::Utf8ToCp950(text.utf8, &error);
        ASSERT_TRUE(bytes.has_value()) << error;
        EXPECT_EQ(*bytes, text.bytes);
        // Looking the text up by its id must give the same bytes as the table entry, which ties
        // the two ways of access together.
        EXPECT_EQ(FixedTextOf(text.id), std::string(text.bytes));
    }
}

TEST(FixedTexts, EachTextIsHeldOnce) {
    std::set<std::string> seen;
    for (const FixedText& text : FixedTextTable()) {
        // The insertion fails when the same bytes came earlier, whatever ids the two entries have.
        EXPECT_TRUE(seen.insert(text.bytes).second) << text.utf8;
    }
}

struct WordCase {
    // Lookups share one signature, so a plain function pointer lets a single loop test them.
    const char* (*lookup)(int);
    int index;
    const char* utf8;
};

TEST(FixedTexts, WordTablesAnswerEmptyOutsideTheirRange) {
    // Where a lookup has an end to test, the cases take its last index and the one after it, such
    // as 70 and 71 for GetCommandName. Two indexes may share a word, as 44 and 45 do.
    const WordCase cases[] = {
        {MarkText, 0, "×"},
        {MarkText, 2, "◎"},
        {MarkText, 3, ""},
        {MarkText, -1, ""},
        {DoneMarkText, 1, "完"},
        {PolicyName, 3, "攻略設施"},
        {StatusName, 3, "一般"},
        {StatusName, 9, "NPC"},
        {StatusName, 10, ""},
        {GetInjuryName, 2, "重傷"},
        {RowName, 3, ""},
        {GetBuildingTypeName, 10, "石兵"},
        {GetBuildingTypeName, 11, ""},
        {StationName, 0, "不在"},
        {TacticCategoryName, 8, "策略"},
        {GetUnitStateName, 1, "一般"},
        {GetUnitStateName, 9, ""},
        {SeasonNameText, 0, "春"},
        {SeasonNameText, 4, ""},
        {GetCommandName, 0, "巡察"},
        {GetCommandName, 44, "柵欄"},
        {GetCommandName, 45, "柵欄"},
        {GetCommandName, 70, "登庸在野"},
        {GetCommandName, 71, ""},
        {FormationEffectText, 14, "可發動兵法「強攻」「箭嵐」。"},
        {OrientationName, 1, "東西"},
        {TerrainClassName, 7, "淺瀨"},
        {ItemKindName, 12, "裝飾"},
        {StrategyKindName, 5, "Trans."},
        {GetRelationName, 4, "信賴"},
        {SpaceForBuildingClass, 1, " "},
        {SpaceForBuildingClass, 2, ""},
        {SpaceForBuildingClass, 10, " "},
        {SpaceForBuildingClass, 11, ""},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.utf8 << " at " << c.index);
        EXPECT_EQ(platform::Cp950ToUtf8(c.lookup(c.index)), std::string(c.utf8));
    }
}

}  // namespace
