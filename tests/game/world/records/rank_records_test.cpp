// Official ranks, noble ranks and state titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/area_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::LoadRecord;
using records_test::MessageTable;
using records_test::RankBytes;
using records_test::Words;

// Fixture whose message table stands in as the world's text source while a test runs. The world
// tables are global, so SetUp resets them and a test starts without records left by the one
// before. use_ is declared after messages_ because it is built from it and must be destroyed
// first.
class RankRecords : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }

    // Force i, a top force of official rank 2 led by person i named "甲" + i.
    void MakeRankedForce(int i, const char* given) {
        // The same i numbers the person and the force, so calls with different i give separate
        // forces with separate leaders.
        CPersonData* ruler = records_test::MakePerson(i);
        ruler->SetFamilyNameText(Big5("甲").c_str());
        ruler->SetGivenNameText(Big5(given).c_str());
        CForceData* force = GetForceData(i);
        force->SetIndex(i);
        force->SetLeader(ruler);
        // The force holds its rank as a record number; counting the forces of rank 2 depends on
        // this number.
        force->SetKanshakuIndex(2);
    }

    // Name messages lie two apart per record: rank 2 reads 1584 + 2 * 2 = 1588, title 3 reads 5245
    // + 2 * 3 = 5251, and area 0 reads 72.
    MessageTable messages_{{1584 + 4, "州牧"}, {5245 + 2 * 3, "魏"}, {72, "司隸"}};
    platform::ScopedService<IMessageTextSource> use_{messages_};
};

TEST_F(RankRecords, ForcesOfAnOfficialRank) {
    // The rank records share the same bytes, first word 0 included. Record 2 still finds its own
    // name, because the number passed to LoadRecord decides it, not the stored word.
    for (int i = 0; i < kKanshakuCount; ++i) {
        LoadRecord(*GetKanshakuData(i), &CKanshakuData::Load, RankBytes(100, {0, 1, 2, 3, 4}), i);
    }
    const CKanshakuData& rank = *GetKanshakuData(2);
    EXPECT_EQ(rank.Name(), Big5("州牧"));
    const char* givens[] = {"一", "二", "三", "四", "五"};
    for (int i = 0; i < 3; ++i) {
        MakeRankedForce(i, givens[i]);
    }
    std::string text;
    // Code 7 counts the forces holding this rank, and its text lists the names of their leaders.
    // Three names still fit in full.
    EXPECT_EQ(rank.GetParam(7), 3);
    rank.GetParamText(text, 7);
    EXPECT_EQ(text, Big5("甲一‧甲二‧甲三"));

    for (int i = 3; i < 5; ++i) {
        MakeRankedForce(i, givens[i]);
    }
    EXPECT_EQ(rank.GetParam(7), 5);
    rank.GetParamText(text, 7);
    // Above three forces the text names the first two and counts the rest: 5 - 2 = 3.
    EXPECT_EQ(text, Big5("甲一‧甲二及其他3勢力"));
    EXPECT_EQ(GetKanshakuData(3)->GetParam(7), 0);
    EXPECT_EQ(rank.GetSortCode(6), 1);
}

TEST_F(RankRecords, NobleRankBonusesAndLevel) {
    // Official rank 0 is loaded because the level 0 of noble rank 76 refers to it at the end of
    // the test.
    LoadRecord(*GetKanshakuData(0), &CKanshakuData::Load, RankBytes(1, {0, 0, 0, 0, 0}), 0);
    // Mask 0b0101, bonus 3, level 9 (none).
    LoadRecord(*GetShakuiData(5), &CShakuiData::Load,
               RankBytes(70000, {5, 1, 2, 9, 120, 0b0101, 3}), 5);
    const CShakuiData& rank = *GetShakuiData(5);
    struct Case {
        int code;
        int value;
    };
    // Codes 10 to 13 read mask bits 0 to 3, so 0b0101 with bonus 3 gives 3, 0, 3, 0. Code 3 is -1
    // because level 9 counts as none. Code 4 returns 70000, which does not fit in 16 bits, so both
    // halves of the stored number must be read.
    for (const Case& c : {Case{10, 3}, Case{11, 0}, Case{12, 3}, Case{13, 0}, Case{3, -1},
                          Case{4, 70000}, Case{14, 60}, Case{1, 72}}) {
        EXPECT_EQ(rank.GetParam(c.code), c.value) << c.code;
    }
    EXPECT_EQ(rank.GetLevel(), -1);
    std::string text;
    rank.GetParamText(text, 3);
    EXPECT_EQ(text, "-");

    LoadRecord(*GetShakuiData(76), &CShakuiData::Load, RankBytes(0, {76, 0, 0, 0, 0, 0, 0}), 76);
    EXPECT_EQ(GetShakuiData(76)->GetParamText(text, 8), 0);
    // Level 0 is a real level, unlike the 9 above, and leads to official rank record 0.
    EXPECT_EQ(GetShakuiData(76)->GetLevelRank(), GetKanshakuData(0));
}

TEST_F(RankRecords, StateTitleAreas) {
    // Area word 15 is no area.
    LoadRecord(*GetKokugouData(3), &CKokugouData::Load, Words({3, 0, 0, 2000, 0, 15}), 3);
    // Area 0 must be loaded too, since the title's text for code 4 is the area's name.
    LoadRecord(*GetAreaData(0), &CAreaData::LoadScenario, Words({0, 0, 0}), 0);
    const CKokugouData& title = *GetKokugouData(3);
    // The stored 2000 is no valid person number and is read as -1.
    EXPECT_EQ(title.GetPersonNumber(), -1);
    EXPECT_EQ(title.GetParam(4), 0);
    EXPECT_EQ(title.GetParam(5), -1);
    std::string text;
    title.GetParamText(text, 4);
    EXPECT_EQ(text, Big5("司隸"));
    EXPECT_EQ(title.GetParamText(text, 5), 0);
    EXPECT_EQ(KokugouNameByIndex(3), Big5("魏"));
    // Title 4 is not loaded here and has no message, so its name is an empty string rather than a
    // null pointer.
    EXPECT_STREQ(KokugouNameByIndex(4), "");

    // The title stores its areas as numbers. This pass gives area 0 its pointer back to the title,
    // so it has to follow both loads.
    LinkKokugouToAreas();
    EXPECT_EQ(GetAreaData(0)->GetKokugou(), &title);
    EXPECT_TRUE(title.IsOpenTitle());
    EXPECT_TRUE(title.IsFree());
    EXPECT_FALSE(GetKokugouData(4)->IsFree());  // 4..8 always count as taken
}

TEST_F(RankRecords, ScenarioFormsRoundTrip) {
    // 0x12345 needs more than 16 bits, so the comparison fails if either half is lost on the way
    // in or out.
    const std::vector<uint8_t> official = RankBytes(0x12345, {4, 5, 6, 7, 8});
    LoadRecord(*GetKanshakuData(4), &CKanshakuData::Load, official, 4);
    EXPECT_EQ(fixtures::KanshakuScenarioRecord(*GetKanshakuData(4)), official);

    // Both a real level and the stored "none" 0xFFFF must be written back unchanged.
    for (uint16_t level : {uint16_t{3}, uint16_t{0xFFFF}}) {
        const std::vector<uint8_t> noble = RankBytes(900, {7, 1, 2, level, 30, 0b1010, 4});
        LoadRecord(*GetShakuiData(7), &CShakuiData::Load, noble, 7);
        EXPECT_EQ(fixtures::ShakuiScenarioRecord(*GetShakuiData(7)), noble);
    }

    const std::vector<uint8_t> title = Words({9, 10, 11, 512, 3, 0xFFFF});
    LoadRecord(*GetKokugouData(9), &CKokugouData::Load, title, 9);
    EXPECT_EQ(fixtures::KokugouScenarioRecord(*GetKokugouData(9)), title);
}

}  // namespace
