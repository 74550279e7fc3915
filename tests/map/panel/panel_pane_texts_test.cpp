// The main panel's pane texts and measures: the date block, list rows and
// the scroll thumb, report and operation lines, and the ranking's ranks.

#include "map/panel/panel_pane_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/world/records/force_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "map/view/anime_panel_records.h"
#include "tests/fixtures/small_world.h"

namespace {

std::string Pads(int n) {
    return std::string(static_cast<std::size_t>(n), '\t');
}

TEST(PanelDateBlock, YearMonthAndThirdOfTheMonth) {
    EXPECT_EQ(PanelYearText(190), "190\xa6\x7e");  // 190年
    EXPECT_EQ(PanelYearText(5), "  5\xa6\x7e");
    EXPECT_EQ(PanelMonthText(5), " 5\xa4\xeb");  // " 5月"
    EXPECT_EQ(PanelMonthText(12), "12\xa4\xeb");

    const struct {
        int day;
        const char* third;
    } thirds[] = {
        {1, "\xa4\x57\xa6\xaf"},   // 上旬
        {10, "\xa4\x57\xa6\xaf"},  // 上旬
        {11, "\xa4\xa4\xa6\xaf"},  // 中旬
        {15, "\xa4\xa4\xa6\xaf"},  // 中旬
        {21, "\xa4\x55\xa6\xaf"},  // 下旬
        {31, "\xa4\x55\xa6\xaf"},  // 下旬: the 31st joins the last third
        {0, "\xa4\x57\xa6\xaf"},   // a day 0 stays in the first third
    };
    for (const auto& c : thirds) {
        EXPECT_EQ(PanelThirdText(c.day), c.third) << c.day;
    }
}

TEST(PanelDateBlock, SeasonsByMonth) {
    const int seasons[13] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(PanelSeason(month), seasons[month]) << month;
    }
}

TEST(PanelListPane, RowTextsAndMarks) {
    EXPECT_EQ(ListRowText(true, "\xa6\xa8\xb3\xa3"), "\xFA\xD0\xa6\xa8\xb3\xa3      ");
    EXPECT_EQ(ListRowText(false, "ab"), "  ab        ");
    // A name of ten bytes or more is neither padded nor cut.
    EXPECT_EQ(ListRowText(false, "abcdefghijkl"), "  abcdefghijkl");
}

TEST(PanelListPane, ScrollBarByListLength) {
    const struct {
        int count;
        int maximum;
        int thumb;
    } cases[] = {
        {0, 0, 252},  {13, 0, 252},                   // no bar: the thumb is never shown
        {14, 1, 234}, {26, 13, 126}, {300, 287, 16},  // 252 x 13 / 300 = 10, raised to 16
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListMaximum(c.count), c.maximum) << c.count;
        if (c.count > kListVisibleRows) {
            EXPECT_EQ(ListThumbHeight(c.count), c.thumb) << c.count;
        }
    }
}

TEST(PanelListPane, ThumbPlaceAndDragPosition) {
    // 14 entries: the thumb travels 18 pixels for its one row.
    EXPECT_EQ(ListThumbY(0, 1, 234), 317);
    EXPECT_EQ(ListThumbY(1, 1, 234), 335);
    EXPECT_EQ(ListThumbY(0, 0, 252), 317);
    // 300 entries: 236 pixels of travel for 287 rows.
    EXPECT_EQ(ListThumbY(287, 287, 16), 553);
    EXPECT_EQ(ListPositionForThumb(317, 287, 16), 0);
    EXPECT_EQ(ListPositionForThumb(553, 287, 16), 287);
    EXPECT_EQ(ListPositionForThumb(435, 287, 16), 143);
    // Out of the track and without travel the position stays in range.
    EXPECT_EQ(ListPositionForThumb(600, 287, 16), 287);
    EXPECT_EQ(ListPositionForThumb(300, 287, 16), 0);
    EXPECT_EQ(ListPositionForThumb(317, 0, 252), 0);
}

TEST(PanelReportLines, TextIsPaddedToTheLineWidth) {
    // Two double-byte characters: 4 cells of 6 pixels.
    const std::string text = "\xa4\x55\xa6\xaf";
    EXPECT_EQ(ReportLineText(text), Pads(16) + text + Pads(376 - (24 + 16)));
    // Too long a text is not padded further.
    const std::string longText(70, 'a');
    EXPECT_EQ(ReportLineText(longText), Pads(16) + longText);
}

AnimeMissionEntry Record(const char* officer, const char* order, const char* target, int days) {
    AnimeMissionEntry record;
    std::strncpy(record.officerName.data(), officer, record.officerName.size());
    std::strncpy(record.orderText.data(), order, record.orderText.size());
    std::strncpy(record.targetText.data(), target, record.targetText.size());
    record.remainingDays = days;
    return record;
}

TEST(PanelOperationLines, DaysLeftInTheTurn) {
    const struct {
        int day;
        int left;
    } cases[] = {{1, 9}, {5, 5}, {10, 0}, {11, 9}, {20, 0}, {29, 1}, {30, 0}, {31, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysLeftInTurn(c.day), c.left) << c.day;
    }
}

TEST(PanelOperationLines, GaugeUpToTheDaysLeftDashesBeyond) {
    const std::string columns = Pads(14) + "ab" + Pads(74 - (14 + 12)) + "cd" +
                                Pads(110 - (74 + 12)) + "ef" + Pads(56 - 12);
    // Remaining days equal to the days left: the gauge, the line padded
    // past the gauge's place.
    const OperationLineLayout gauge = LayOutOperationLine(Record("ab", "cd", "ef", 5), 5);
    EXPECT_TRUE(gauge.showsGauge);
    EXPECT_EQ(gauge.barTenths, 5);
    EXPECT_EQ(gauge.text, columns + Pads(244 - 166));
    // One day more: "-------" centred in the next 74 pixels.
    const OperationLineLayout dashes = LayOutOperationLine(Record("ab", "cd", "ef", 6), 5);
    EXPECT_FALSE(dashes.showsGauge);
    EXPECT_EQ(dashes.text, columns + Pads(16) + "-------" + Pads(244 - (166 + 16 + 42)));
    // Ten days or more fill the bar.
    EXPECT_EQ(LayOutOperationLine(Record("a", "b", "c", 12), 12).barTenths, 10);
}

TEST(PanelOperationLines, FieldsStopAtTheirSizeAndNeverEndInALeadByte) {
    const char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(BoundedField(full, sizeof full), "abcd");
    const char cut[4] = {'a', 'b', '\xa4', '\0'};
    EXPECT_EQ(BoundedField(cut, sizeof cut), "ab");
    const char pair[5] = {'a', '\xa4', '\x55', 'b', '\xa6'};
    EXPECT_EQ(BoundedField(pair, sizeof pair),
              "a\xa4\x55"
              "b");
    // A record whose names fill their fields reads no further.
    AnimeMissionEntry record;
    record.officerName.fill('x');
    record.orderText.fill('y');
    record.targetText.fill('z');
    // Full fields leave no room before the next column.
    EXPECT_EQ(LayOutOperationLine(record, 9).text,
              Pads(14) + std::string(kMissionOfficerNameSize, 'x') +
                  std::string(kMissionOrderTextSize, 'y') +
                  std::string(kMissionTargetTextSize, 'z') + Pads(56 - 54) + Pads(244 - 166));
}

class PanelRanking : public ::testing::Test {
protected:
    // Five top forces whose standings are given, force i ruled by person i.
    void MakeForces(std::initializer_list<int> standings) {
        int i = 0;
        for (const int standing : standings) {
            CForceData* force = world_.AddForce(i, world_.AddPerson(i, 0));
            force->SetStanding(standing);
            forces_.AddTail(force);
            ++i;
        }
        forces_.SortByParam(kStanding, kSortDescending);
    }
    CForceData* Force(int i) const { return GetForceData(i); }

    static constexpr int kStanding = 12;
    fixtures::SmallWorld world_;
    CForceList forces_;
};

TEST_F(PanelRanking, CurrentForceBelowTheTopThreeIsDrawnAtOffset92) {
    MakeForces({500, 400, 300, 200, 100});
    const std::vector<RankingLine> lines = RankingLines(forces_, kStanding, Force(3));
    ASSERT_EQ(lines.size(), 4u);
    const int offsets[4] = {0, 28, 56, 92};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(lines[n].force, Force(static_cast<int>(n))) << n;
        EXPECT_EQ(lines[n].rank, static_cast<int>(n) + 1) << n;
        EXPECT_EQ(lines[n].yOffset, offsets[n]) << n;
    }
}

TEST_F(PanelRanking, CurrentForceAmongTheTopThreeIsNotRepeated) {
    MakeForces({500, 400, 300, 200});
    EXPECT_EQ(RankingLines(forces_, kStanding, Force(0)).size(), 3u);
    EXPECT_EQ(RankingLines(forces_, kStanding, Force(2)).size(), 3u);
}

TEST_F(PanelRanking, EqualValuesShareTheFirstOnesRank) {
    MakeForces({500, 400, 400, 400, 100});
    const std::vector<RankingLine> lines = RankingLines(forces_, kStanding, Force(4));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rank, 1);
    EXPECT_EQ(lines[1].rank, 2);
    EXPECT_EQ(lines[2].rank, 2);
    EXPECT_EQ(lines[3].rank, 5);
    EXPECT_EQ(lines[3].force, Force(4));
}

TEST_F(PanelRanking, UnrankedCurrentForceShowsRankZero) {
    MakeForces({500, 400, 300, 200});
    CForceData* outsider = world_.AddForce(9, world_.AddPerson(9, 0));
    const std::vector<RankingLine> lines = RankingLines(forces_, kStanding, outsider);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].force, outsider);
    EXPECT_EQ(lines[3].rank, 0);
    EXPECT_EQ(lines[3].yOffset, 92);
    // Between turns there is no current force to add.
    EXPECT_EQ(RankingLines(forces_, kStanding, nullptr).size(), 3u);
}

}  // namespace
