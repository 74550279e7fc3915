// The front-end layouts' captions, the records of the registration hub and
// the face chooser, and the new-officer editor's layout: the shared caption
// texts, the editor's 76 items in their order, and its radio runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/front/front_end_layouts.h"
#include "framework/dialog_template.h"
#include "game/world/records/touroku_person_data.h"

namespace {

// Written as byte escapes, two bytes to a character, so the comparison does not depend on the
// encoding this source is saved in.
const std::string kDecide = "\xa8\x4d\xa9\x77";  // 決定
const std::string kBack = "\xaa\xf0\xa6\x5e";    // 返回
const std::string kChange = "\xc5\xdc\xa7\xf3";  // 變更

// Takes the two captions of layout 715 as the reference, checks their text once, then checks that
// the other layouts hand out the very same strings.
TEST(FrontEndLayoutsTest, DecideAndBackAreOneTextAcrossLayouts) {
    struct Use {
        std::uint32_t layout;
        // Indices into the layout's caption list. Where a layout has both captions, decide comes
        // directly before back.
        std::size_t decide;  // SIZE_MAX: none
        std::size_t back;
    };
    const char* decide = FrontEndCaptions(715)[0];
    const char* back = FrontEndCaptions(715)[1];
    // A char pointer against a std::string compares the text, unlike the pointer comparisons in
    // the loop below.
    ASSERT_EQ(decide, kDecide);
    ASSERT_EQ(back, kBack);
    for (const Use& u :
         {Use{713, 5, 6}, Use{714, 24, 25}, Use{716, 6, 7}, Use{722, 0, 1},
          Use{kNewOfficerLayoutId, 74, 75}, Use{701, SIZE_MAX, 13}, Use{712, SIZE_MAX, 10},
          Use{719, SIZE_MAX, 23}, Use{720, SIZE_MAX, 8}, Use{721, SIZE_MAX, 6}}) {
        SCOPED_TRACE(u.layout);
        const auto captions = FrontEndCaptions(u.layout);
        // Checking the back index covers both lookups, since decide is one less than back wherever
        // it is present.
        ASSERT_GT(captions.size(), u.back);
        // Both sides are char pointers, so this compares addresses: an equal text stored a second
        // time would fail.
        EXPECT_EQ(captions[u.back], back);
        if (u.decide != SIZE_MAX) {
            EXPECT_EQ(captions[u.decide], decide);
        }
    }
    EXPECT_EQ(FrontEndCaptions(711).size(), 7u);
    EXPECT_EQ(FrontEndCaptions(711)[6], std::string("\xb5\xb2\xa7\xf4\xa5\xbb\xb9\x43\xc0\xb8"));
    // A layout number without captions gives an empty list.
    EXPECT_TRUE(FrontEndCaptions(700).empty());
}

TEST(FrontEndLayoutsTest, TheNewOfficerLayoutHoldsItsSeventySixItemsInOrder) {
    const LayoutRecord& record = NewOfficerLayout();
    // Fatal on purpose: the fixed indices below reach up to 75 and would run past the items of a
    // shorter record.
    ASSERT_EQ(record.itemCount, 76u);
    EXPECT_EQ(record.id, 717u);
    EXPECT_EQ(record.style, 0x80000000u);
    EXPECT_EQ(record.right, 1024);
    EXPECT_EQ(record.bottom, 768);
    std::vector<int> ids;
    for (std::uint32_t i = 0; i < record.itemCount; ++i) {
        ids.push_back(record.items[i].id);
    }
    const std::vector<int> head = {1200, 1201, 1202, 1000, 1102, 1001, 1103, 1002,
                                   1104, 1003, 1105, 1004, 1005, 1006, 1100, 1007};
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 16), head);
    // Indices 41 and 71 are the two ends of a run in which the id is the index plus 984: 41 gives
    // 1025 and 71 gives 1055.
    EXPECT_EQ(ids[41], 1025);
    EXPECT_EQ(ids[71], 1055);
    // These are items 72 to 75. The last two are the decide and back buttons, at the same indices
    // 74 and 75 as their captions in the first test.
    EXPECT_EQ(std::vector<int>(ids.end() - 4, ids.end()),
              (std::vector<int>{1022, 1115, 1023, 1024}));
    EXPECT_EQ(LayoutItemText(record, &record.items[3]), kChange);
    EXPECT_EQ(LayoutItemText(record, &record.items[0]), "");

    struct Place {
        int index;
        int type;
        int x, y, w, h;
        std::uint32_t flags;
    };
    // A sample of items of different types. The tactics' rows fit a step of 50 from y 106: row 5
    // gives 106 + 250 = 356, and item 71 at y 506 is in row 8.
    for (const Place& p :
         {Place{1, 17, 176, 296, 32, 16, 0x4400}, Place{5, 1, 432, 142, 48, 48, 0x8400},
          Place{26, 46, 91, 407, 0, 0, 0x0400}, Place{41, 3, 775, 106, 48, 48, 0x8400},
          // Tactic 18: row 5's fourth.
          Place{41 + 18, 3, 900, 356, 48, 48, 0x8400}, Place{71, 3, 900, 506, 48, 48, 0x8400},
          Place{73, 8, 729, 576, 288, 80, 0x0400}, Place{75, 0, 856, 672, 104, 56, 0x8400}}) {
        SCOPED_TRACE(p.index);
        const LayoutItem& item = record.items[p.index];
        EXPECT_EQ(LayoutItemType(item), p.type);
        EXPECT_EQ(item.x, p.x);
        EXPECT_EQ(item.y, p.y);
        EXPECT_EQ(LayoutItemWidth(item), p.w);
        EXPECT_EQ(LayoutItemHeight(item), p.h);
        // The upper half is masked off because its top byte holds the item's group kind, which the
        // radio test below reads separately.
        EXPECT_EQ(item.flags & 0xFFFF, p.flags);
        EXPECT_EQ(LayoutItemPicture(item), -1);
    }
}

// The registration hub's and the face chooser's records: full screen, each
// item a command button in its place with its layout's caption.
TEST(FrontEndLayoutsTest, TheHubAndTheFaceChooserStandInTheirRecords) {
    const std::string stop = "\xa4\xa4\xa4\xee";  // 中止
    struct Place {
        // Points at one of the two records, so that a single table and loop can serve both
        // layouts.
        const LayoutRecord* record;
        int index;
        int id;
        int x, y, w, h;
        std::string caption;
    };
    const LayoutRecord& hub = RegistrationHubLayout();
    const LayoutRecord& faces = FaceChooserLayout();
    // In both records the id is 1000 plus the index. The face cells are eight to a row with steps
    // of 104 and 128 from (84, 96), so cell 13 stands at 84 + 5 * 104 = 604 and 96 + 128 = 224. A
    // cell measures 128 by 144, more than the step, so neighbours overlap by 24 and 16 pixels.
    const Place places[] = {
        {&hub, 0, 1000, 0, 180, 488, 36, "\xb3\xd0\xa7@\xb5n\xbf\xfd\xaaZ\xb1N"},  // 創作登錄武將
        {&hub, 5, 1005, 0, 390, 480, 36, "\xb8\xfc\xa4JMorvane "},
        {&hub, 6, 1006, 744, 672, 104, 56, kDecide},
        {&hub, 7, 1007, 856, 672, 104, 56, kBack},
        {&faces, 0, 1000, 84, 96, 128, 144, ""},
        // Cell 13: column 5, row 1.
        {&faces, 13, 1013, 604, 224, 128, 144, ""},
        {&faces, 31, 1031, 812, 480, 128, 144, ""},
        {&faces, 32, 1032, 40, 344, 48, 48, ""},
        {&faces, 33, 1033, 936, 344, 48, 48, ""},
        {&faces, 34, 1034, 856, 672, 104, 56, stop},
    };
    EXPECT_EQ(hub.id, 716u);
    EXPECT_EQ(hub.itemCount, 8u);
    EXPECT_EQ(faces.id, 718u);
    EXPECT_EQ(faces.itemCount, 35u);
    for (const LayoutRecord* record : {&hub, &faces}) {
        EXPECT_EQ(record->style, 0x80000000u);
        EXPECT_EQ(record->right, 1024);
        EXPECT_EQ(record->bottom, 768);
    }
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        const LayoutItem& item = p.record->items[p.index];
        EXPECT_EQ(item.id, p.id);
        EXPECT_EQ(LayoutItemType(item), 0);
        EXPECT_EQ(item.x, p.x);
        EXPECT_EQ(item.y, p.y);
        EXPECT_EQ(LayoutItemWidth(item), p.w);
        EXPECT_EQ(LayoutItemHeight(item), p.h);
        EXPECT_EQ(item.flags & 0xFFFF, 0x8400u);
        // Compares the text itself; the face cells and the two small buttons beside them are
        // expected to have an empty one.
        EXPECT_EQ(LayoutItemText(*p.record, &item), p.caption);
    }
}

// Collects the ids of neighbouring radio items into runs. What separates two runs is an item
// between them that is not a radio button: item 14, id 1100, stands between 1006 and 1007, and
// without it the first two groups would merge.
TEST(FrontEndLayoutsTest, TheRadioRunsOfTheEditorAreSexTypeCodeAndPersonality) {
    const LayoutRecord& record = NewOfficerLayout();
    std::vector<std::vector<int>> runs;
    bool inRun = false;
    for (std::uint32_t i = 0; i < record.itemCount; ++i) {
        const LayoutItem& item = record.items[i];
        // The top byte is a value, not a set of bits, so it is compared whole, and the item must
        // be a button as well.
        const bool radio = (item.flags & kItemButton) != 0 && (item.flags >> 24) == kGroupRadio;
        // A run opens at the first radio item after a different one, so runs.back() below has an
        // element to add to.
        if (radio && !inRun) {
            runs.emplace_back();
        }
        if (radio) {
            runs.back().push_back(item.id);
        }
        inRun = radio;
    }
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{
                        {1005, 1006}, {1007, 1008, 1009, 1010, 1011}, {1012, 1013, 1014, 1015}}));
}

TEST(FrontEndLayoutsTest, TheEditedOfficerIsOneRecord) {
    // Compares addresses, so an accessor that returned equal but separate records would fail.
    EXPECT_EQ(&EditedOfficer(), &EditedOfficer());
}

}  // namespace
