/*
 * Checks the lookup from a dialog id to its help topic, and the tables behind the topics, glossary
 * and tutorial. Pages of topics and glossary categories hold indices into the term titles, while
 * tutorial pages hold indices into the lessons. One test walks the rows for indices out of range;
 * another pins sampled rows, so that a shifted or wrongly joined row is noticed even when its
 * indices are in range.
 */
#include "ui/dialogs/help_tables.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HelpTables, DialogIdsFindTheirTopics) {
    struct Case {
        std::uint32_t dialogId;
        int topic;
    };
    // Several dialogs may share a topic, as 400, 466 and 468 do, and -1 means that no topic
    // belongs to the id. The last id is 65536 + 210 = 65746; a lookup that cut it to 16 bits would
    // see 210 and answer topic 0.
    const Case cases[] = {
        {210, 0},
        {400, 45},
        {466, 45},
        {468, 45},
        {570, 52},
        {718, 73},
        {264, 44},
        {999, -1},
        {0, -1},
        {0xFFFF, -1},
        // A wide id is not the id of its low half.
        {0x10000u + 210, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogId);
        EXPECT_EQ(HelpTopicOfDialog(c.dialogId), c.topic);
    }
}

TEST(HelpTables, EveryIndexStaysInsideItsTable) {
    // The counts serve as index limits below, so they must equal the real table sizes before the
    // range checks prove anything.
    ASSERT_EQ(HelpTopics().size(), std::size_t{kHelpTopicCount});
    ASSERT_EQ(HelpTermTitles().size(), std::size_t{kHelpTermCount});
    ASSERT_EQ(GlossaryCategories().size(), std::size_t{kGlossaryCategoryCount});
    ASSERT_EQ(TutorialCategories().size(), std::size_t{kTutorialCategoryCount});
    ASSERT_EQ(HelpLessons().size(), std::size_t{kHelpLessonCount});
    // The limit is exclusive. A topic needs at least one page, but a page may have no entries.
    const auto check = [](const HelpTopic& topic, int limit) {
        EXPECT_FALSE(topic.pages.empty());
        for (const HelpPage& page : topic.pages) {
            EXPECT_LE(page.entries.size(), std::size_t{kHelpListSize});
            for (const std::int16_t entry : page.entries) {
                EXPECT_GE(entry, 0);
                EXPECT_LT(entry, limit);
            }
        }
    };
    for (const HelpTopic& topic : HelpTopics()) {
        check(topic, kHelpTermCount);
    }
    for (const HelpTopic& category : GlossaryCategories()) {
        check(category, kHelpTermCount);
    }
    for (const HelpTopic& category : TutorialCategories()) {
        EXPECT_EQ(category.pages.size(), 1u);
        // Tutorial entries are bounded by the lesson count, not the term count.
        check(category, kHelpLessonCount);
    }
    for (const HelpLesson& lesson : HelpLessons()) {
        EXPECT_GE(lesson.pageTexts.size(), 1u);
        EXPECT_LE(lesson.pageTexts.size(), 2u);
    }
}

TEST(HelpTables, RowsJoinTheirPagesAndEntries) {
    const HelpTopic& first = HelpTopics()[0];
    EXPECT_EQ(first.titleId, 8368);
    // A fatal check, because pages[2] is read below.
    ASSERT_EQ(first.pages.size(), 3u);
    EXPECT_EQ(first.pages[0].textId, 8369);
    EXPECT_EQ(first.pages[0].entries.size(), 12u);
    EXPECT_EQ(first.pages[0].entries.back(), 19);
    EXPECT_EQ(first.pages[2].textId, 8371);
    EXPECT_EQ(first.pages[2].entries.front(), 162);
    EXPECT_TRUE(HelpTopics()[18].pages[0].entries.empty());
    const HelpTopic& last = HelpTopics()[73];
    EXPECT_EQ(last.titleId, 8950);
    ASSERT_EQ(last.pages.size(), 1u);
    EXPECT_EQ(last.pages[0].textId, 8951);
    ASSERT_EQ(last.pages[0].entries.size(), 1u);
    EXPECT_EQ(last.pages[0].entries[0], 11);

    EXPECT_EQ(HelpTermTitles().front(), 8446);
    EXPECT_EQ(HelpTermTitles()[6], 8930);
    EXPECT_EQ(HelpTermTitles().back(), 8781);

    EXPECT_EQ(GlossaryCategories()[0].pages.size(), 3u);
    EXPECT_EQ(GlossaryCategories()[0].pages[2].entries.size(), 4u);
    EXPECT_EQ(GlossaryCategories()[0].pages[0].textId, kNoHelpText);
    // The items', titles' and events' categories each open a page of terms.
    for (const std::size_t category : {6u, 7u, 8u}) {
        EXPECT_FALSE(GlossaryCategories()[category].pages[0].entries.empty()) << category;
    }
    EXPECT_EQ(GlossaryCategories()[7].pages[0].entries.front(), 141);
    EXPECT_EQ(GlossaryCategories()[9].titleId, 8780);
    EXPECT_EQ(GlossaryCategories()[9].pages[1].entries.back(), 195);

    // Entries 32 to 36 make the five expected here, and 36 is also the last lesson sampled below.
    const HelpPage& group = TutorialCategories()[7].pages[0];
    ASSERT_EQ(group.entries.size(), 5u);
    EXPECT_EQ(group.entries.front(), 32);
    EXPECT_EQ(group.entries.back(), 36);
    EXPECT_EQ(HelpLessons()[0].pageTexts.size(), 1u);
    EXPECT_EQ(HelpLessons()[6].titleId, 8786);
    ASSERT_EQ(HelpLessons()[6].pageTexts.size(), 2u);
    EXPECT_EQ(HelpLessons()[6].pageTexts[1], 9554);
    EXPECT_EQ(HelpLessons()[36].pageTexts[1], 9611);
}

}  // namespace
