// The main screen panel's status and list panes, driven as the game and the
// player drive them: the list pane's scroll bar, wheel, drag and jumps, the
// report and operation lines, the report panel's slide, the season picture
// and the force ranking.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "map/objects/overview_map.h"
#include "map/view/anime_panel_records.h"
#include "platform/window/messages.h"
#include "tests/map/main_dlg_fixture.h"
#include "ui/text/keld_text.h"

namespace maptest {
namespace {

constexpr std::uint32_t kDate = 190u << 16 | 5u << 8 | 15u;  // 190, month 5, day 15

class MainDlgPanesTest : public MainDlgTest {
protected:
    // The pictures the panes show, in the bank before the panel is made.
    void SetUp() override {
        for (const std::int32_t part : {6031, 6032, 6033}) {
            ASSERT_NE(AddPicture(part, 8, 12, 4), nullptr);
        }
        for (const std::int32_t season : {6039, 6040, 6041, 6042}) {
            ASSERT_NE(AddPicture(season, 8, 24, 24), nullptr);
        }
        ASSERT_NE(AddPicture(390, 8, 74, 9), nullptr);
        ASSERT_NE(AddPicture(6038, 8, 60, 3), nullptr);
        for (int colour = 0; colour <= 50; ++colour) {
            ASSERT_NE(AddPicture(1050 + colour, 8, 16, 16), nullptr);
        }
        MainDlgTest::SetUp();
    }

    // |count| officers of realm A besides its ruler, in city A's garrison.
    void AddOfficers(int count) {
        for (int n = 0; n < count; ++n) {
            CPersonData* person = realms_.world.AddPerson(nextOfficer_++, kStatusOfficer);
            realms_.cityA->Garrison().AddOfficer(person);
        }
    }
    // Realm A's turn with the officer list showing.
    void OpenOfficerList() {
        panel_->SetCurrentForce(realms_.a);
        ASSERT_EQ(panel_->IsCommandColumnOpen(), 1);
        ClickItem(CKeldMainDlg::kOfficerListButton);
        ASSERT_EQ(panel_->GetListKind(), CKeldMainDlg::kListOfficers);
    }
    // The list's thumb: the 12-pixel wide object of the scroll bar group.
    CVisualObject* Thumb() const {
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupScrollBar)) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetWidth() == 12) {
                return object;
            }
        }
        return nullptr;
    }
    int nextOfficer_ = 10;
    bool Shown(int id) { return panel_->IsItemShown(id) != 0; }
    bool Enabled(int id) { return panel_->IsItemEnabled(id) != 0; }
    CKeldTextPartsBtn* Line(int id) {
        return dynamic_cast<CKeldTextPartsBtn*>(panel_->GetItemImage(id));
    }
    CVisualObject* ReportPicture() const {
        std::vector<CVisualObject*> objects = GroupObjects(CKeldMainDlg::kGroupReportOnly);
        return objects.empty() ? nullptr : objects.front();
    }
    // Group-512 objects that show the bank picture.
    std::vector<CVisualObject*> RankingPictures(std::int32_t picture) const {
        std::vector<CVisualObject*> found;
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupRanking)) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(MainDlgPanesTest, ScrollBarFollowsTheListLength) {
    // The officers are added to the list between the cases.
    const struct {
        int added;
        bool bar;
        int thumb;
    } cases[] = {{13, false, 0}, {1, true, 234}, {286, true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thumb);
        AddOfficers(c.added);
        panel_->SetCurrentForce(nullptr);
        OpenOfficerList();
        EXPECT_EQ(Shown(CKeldMainDlg::kScrollUpButton), c.bar);
        EXPECT_EQ(Shown(CKeldMainDlg::kScrollDownButton), c.bar);
        // At the top: up is disabled, down enabled while more rows follow.
        EXPECT_FALSE(Enabled(CKeldMainDlg::kScrollUpButton));
        EXPECT_EQ(Enabled(CKeldMainDlg::kScrollDownButton), c.bar);
        CVisualObject* thumb = Thumb();
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->layer_ >= 0, c.bar);
        if (c.bar) {
            EXPECT_EQ(thumb->GetSprite()->GetHeight(), c.thumb);
            EXPECT_EQ(thumb->y_, 317);
        }
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupNoScrollBar)) {
            EXPECT_EQ(object->layer_ >= 0, !c.bar);
        }
        // The title row is the ruler; all thirteen rows are filled.
        EXPECT_TRUE(Shown(CKeldMainDlg::kListTitle));
        for (int n = 0; n < CKeldMainDlg::kListRowCount; ++n) {
            EXPECT_TRUE(Shown(CKeldMainDlg::kFirstListRow + n)) << n;
        }
    }
}

TEST_F(MainDlgPanesTest, ShortListHidesTheRowsPastItsEnd) {
    AddOfficers(3);
    OpenOfficerList();
    for (int n = 0; n < CKeldMainDlg::kListRowCount; ++n) {
        EXPECT_EQ(Shown(CKeldMainDlg::kFirstListRow + n), n < 3) << n;
        EXPECT_EQ(Enabled(CKeldMainDlg::kFirstListRow + n), n < 3) << n;
    }
    // Between turns the column closes and the list pane empties.
    panel_->SetCurrentForce(nullptr);
    EXPECT_FALSE(Shown(CKeldMainDlg::kListTitle));
    EXPECT_FALSE(Shown(CKeldMainDlg::kFirstListRow));
}

TEST_F(MainDlgPanesTest, WheelScrollsByTheSignOfWholeNotches) {
    AddOfficers(15);  // two rows to scroll, a 218-pixel thumb over 34 pixels
    OpenOfficerList();
    CVisualObject* thumb = Thumb();
    ASSERT_NE(thumb, nullptr);
    const struct {
        int delta;
        int y;
    } steps[] = {
        {-120, 334},              // a notch toward the user: one row down
        {-240, 351},              // two notches still move one row
        {-120, 351},              // not past the end
        {-60, 334},               // less than a notch counts as up
        {120, 317},  {120, 317},  // not above the top
    };
    for (const auto& step : steps) {
        panel_->OnMouseWheel(0, step.delta, 950, 400);
        EXPECT_EQ(thumb->y_, step.y) << step.delta;
    }
    // Outside the list the wheel leaves it alone.
    panel_->OnMouseWheel(0, -120, 500, 400);
    EXPECT_EQ(thumb->y_, 317);
}

TEST_F(MainDlgPanesTest, TrackPressesPageAndTheThumbDrags) {
    AddOfficers(300);
    OpenOfficerList();
    CVisualObject* thumb = Thumb();
    ASSERT_NE(thumb, nullptr);
    // Below the thumb: a page of 13 rows down (287 rows over 236 pixels).
    Click(1000, 500);
    EXPECT_EQ(thumb->y_, 317 + 236 * 13 / 287);
    // Above it: back to the top.
    Click(1000, 320);
    EXPECT_EQ(thumb->y_, 317);
    // Dragging: the thumb follows the cursor, kept inside the track.
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 1000, 320);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, 1000, 438);
    EXPECT_EQ(thumb->y_, 435);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, 1000, 700);
    EXPECT_EQ(thumb->y_, 553);
    Send(platform::WM_LBUTTONUP, 0, 1000, 700);
    EXPECT_EQ(thumb->y_, 553);
    EXPECT_TRUE(Enabled(CKeldMainDlg::kScrollUpButton));
    EXPECT_FALSE(Enabled(CKeldMainDlg::kScrollDownButton));
    // After the release a move no longer drags.
    Send(platform::WM_MOUSEMOVE, 0, 1000, 320);
    EXPECT_EQ(thumb->y_, 553);
}

TEST_F(MainDlgPanesTest, RowsJumpToTheOfficersPlace) {
    AddOfficers(2);
    // The second officer leads a unit on the march at (6, 1).
    CUnitData* army = realms_.AddArmy(0, realms_.a, 40, realms_.cityA, 500, 6, 1);
    OpenOfficerList();
    auto centreAfter = [&](const CIntPoint& square) {
        view_->ScrollToSquare(square, 0, 0);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        return centre;
    };
    const CIntPoint cityCentre = centreAfter(realms_.cityA->CenterSquare());
    const CIntPoint armyCentre = centreAfter(army->CenterSquare());
    const CIntPoint elsewhere = centreAfter(realms_.cityB->CenterSquare());

    struct Case {
        int id;
        CIntPoint centre;
    };
    // The garrison's officers jump to their city, the army's leader to
    // his army, the title (the ruler in his city's garrison) to the city.
    const Case cases[] = {{CKeldMainDlg::kFirstListRow, cityCentre},
                          {CKeldMainDlg::kFirstListRow + 2, armyCentre},
                          {CKeldMainDlg::kListTitle, cityCentre}};
    for (const Case& c : cases) {
        centreAfter(realms_.cityB->CenterSquare());
        ClickItem(c.id);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        EXPECT_EQ(centre.x, c.centre.x) << c.id;
        EXPECT_EQ(centre.y, c.centre.y) << c.id;
    }
    EXPECT_NE(elsewhere.x, cityCentre.x);
}

TEST_F(MainDlgPanesTest, EachListKindJumpsToItsRecords) {
    // A facility of A's besides the ruler's city, and an army of A's on a
    // military order.
    CChiikiBuildingData* fort = realms_.world.AddBuilding(60, realms_.a, 6, 7, 1, 100);
    CUnitData* army = realms_.AddArmy(0, realms_.a, 40, realms_.cityA, 500, 4, 1);
    army->SetOrderType(40, false);
    panel_->SetCurrentForce(realms_.a);
    auto centreOf = [&](const CIntPoint& square) {
        view_->ScrollToSquare(square, 0, 0);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        return centre;
    };
    const struct {
        int listButton;
        CIntPoint target;
    } cases[] = {
        {CKeldMainDlg::kFacilityListButton, fort->CenterSquare()},
        {CKeldMainDlg::kUnitListButton, army->CenterSquare()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listButton);
        const CIntPoint expected = centreOf(c.target);
        centreOf(realms_.cityB->CenterSquare());
        ClickItem(c.listButton);
        ClickItem(CKeldMainDlg::kFirstListRow);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        EXPECT_EQ(centre.x, expected.x);
        EXPECT_EQ(centre.y, expected.y);
        // One entry: the second row shows nothing and jumps nowhere.
        EXPECT_FALSE(Shown(CKeldMainDlg::kFirstListRow + 1));
    }
}

TEST_F(MainDlgPanesTest, BusyOfficersAreDrawnInTheBusyColour) {
    AddOfficers(2);
    CPersonData* acted = GetPersonData(11);
    acted->SetFlags(acted->GetFlags() | CPersonData::kFlagActed);
    OpenOfficerList();
    const struct {
        int id;
        int colour;
    } rows[] = {{CKeldMainDlg::kFirstListRow, 7}, {CKeldMainDlg::kFirstListRow + 1, 26}};
    for (const auto& row : rows) {
        const CKeldTextPartsBtn* line = Line(row.id);
        ASSERT_NE(line, nullptr);
        for (int state = 0; state < CKeldTextBtn::kStateIndexCount; ++state) {
            EXPECT_EQ(line->GetTextColour(state), row.colour) << row.id << " " << state;
        }
    }
}

TEST_F(MainDlgPanesTest, BusyUnitsAndFacilitiesAreDrawnInTheBusyColour) {
    // Armies 0 and 1 on the march, the second has acted; fort 60 has an
    // officer still to act, fort 61 no officer at all.
    for (int i = 0; i < 2; ++i) {
        CUnitData* army = realms_.AddArmy(i, realms_.a, 40 + i, realms_.cityA, 500, 3 + i, 1);
        army->SetOrderType(40, false);
        army->SetFlags(CUnitData::kFlagActed, i == 1);
    }
    CChiikiBuildingData* manned = realms_.world.AddBuilding(60, realms_.a, 6, 7, 1, 100);
    manned->Garrison().AddOfficer(realms_.world.AddPerson(50, kStatusOfficer));
    realms_.world.AddBuilding(61, realms_.a, 6, 8, 1, 100);
    panel_->SetCurrentForce(realms_.a);
    const struct {
        int listButton;
        int colours[2];
    } cases[] = {
        {CKeldMainDlg::kUnitListButton, {7, 26}},
        {CKeldMainDlg::kFacilityListButton, {7, 26}},
    };
    for (const auto& c : cases) {
        ClickItem(c.listButton);
        for (int n = 0; n < 2; ++n) {
            const CKeldTextPartsBtn* line = Line(CKeldMainDlg::kFirstListRow + n);
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(Shown(CKeldMainDlg::kFirstListRow + n)) << c.listButton << " " << n;
            EXPECT_EQ(line->GetTextColour(0), c.colours[n]) << c.listButton << " " << n;
        }
    }
}

TEST_F(MainDlgPanesTest, EleventhReportLineReusesTheFirstAtTheBottom) {
    panel_->SetReportPanelOpen(0, 0);
    for (int n = 0; n < 11; ++n) {
        panel_->AddReportLine("\xa4\x55\xa6\xaf", CIntPoint(n % 12, 1), n);
    }
    EXPECT_EQ(panel_->IsReportPanelOpen(), 1);
    // Line 0 was written last; line 1 is the oldest, at the top.
    for (int n = 0; n < CKeldMainDlg::kReportLineCount; ++n) {
        const int id = CKeldMainDlg::kFirstReportLine + n;
        CVisualObject* object = panel_->GetItemVisual(id);
        ASSERT_NE(object, nullptr);
        const int age = (CKeldMainDlg::kReportLineCount - n) % CKeldMainDlg::kReportLineCount;
        EXPECT_EQ(object->x_, 34) << n;
        EXPECT_EQ(object->y_, 729 - 16 * age) << n;
        EXPECT_TRUE(Shown(id)) << n;
        EXPECT_TRUE(Enabled(id)) << n;
    }
    // A chosen line scrolls the map to its square (line 0: the eleventh's).
    CIntPoint expected;
    view_->ScrollToSquare(CIntPoint(10, 1), 0, 0);
    view_->GetViewCenter(&expected);
    view_->ScrollToSquare(CIntPoint(0, 0), 0, 0);
    ClickItem(CKeldMainDlg::kFirstReportLine);
    CIntPoint centre;
    view_->GetViewCenter(&centre);
    EXPECT_EQ(centre.x, expected.x);
    EXPECT_EQ(centre.y, expected.y);

    // Closing the panel clears the lines back to their places.
    panel_->SetReportPanelOpen(0, 0);
    for (int n = 0; n < CKeldMainDlg::kReportLineCount; ++n) {
        const int id = CKeldMainDlg::kFirstReportLine + n;
        EXPECT_FALSE(Shown(id)) << n;
        EXPECT_EQ(panel_->GetItemVisual(id)->y_, 585 + 16 * n) << n;
    }
}

AnimeMissionEntry Mission(const char* officer, int days, int colour) {
    AnimeMissionEntry record;
    std::strncpy(record.officerName.data(), officer, record.officerName.size());
    std::strncpy(record.orderText.data(), "ab", record.orderText.size());
    std::strncpy(record.targetText.data(), "cd", record.targetText.size());
    record.square = CIntPoint(3, 1);
    record.remainingDays = days;
    record.forceColour = colour;
    return record;
}

TEST_F(MainDlgPanesTest, OperationLinesStandAtTheBottomWithGaugeOrDashes) {
    panel_->SetDate(kDate, 0);  // day 15: 5 days left in the turn
    const AnimeMissionEntry records[2] = {Mission("a", 5, 3), Mission("b", 6, -1)};
    panel_->SetOperationLines(2, records);
    EXPECT_EQ(panel_->IsReportPanelOpen(), 1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_FALSE(Shown(CKeldMainDlg::kFirstOperationLine + n)) << n;
    }
    CKeldTextPartsBtn* gauge = Line(2028);
    CKeldTextPartsBtn* dashes = Line(2029);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(dashes, nullptr);
    EXPECT_TRUE(Shown(2028));
    EXPECT_TRUE(Shown(2029));
    // Days remaining equal to the days left: the gauge's picture.
    ASSERT_NE(gauge->GetIcon(1), nullptr);
    EXPECT_EQ(gauge->GetIcon(1)->GetPictureId(), 390);
    // The bar: half of its 60-pixel picture for 5 days, 3 pixels high.
    ASSERT_NE(gauge->GetIcon(2), nullptr);
    EXPECT_EQ(gauge->GetIcon(2)->GetWidth(), 30);
    EXPECT_EQ(gauge->GetIcon(2)->GetHeight(), 3);
    // A force colour gives the line its box; none gives none.
    ASSERT_NE(gauge->GetIcon(0), nullptr);
    EXPECT_EQ(gauge->GetIcon(0)->GetWidth(), 12);
    EXPECT_EQ(dashes->GetIcon(0), nullptr);
    // One more: no gauge.
    EXPECT_EQ(dashes->GetIcon(1), nullptr);
    EXPECT_EQ(dashes->GetIcon(2), nullptr);

    // More than five records show the first five; none hides them all.
    std::vector<AnimeMissionEntry> many(7, Mission("c", 1, -1));
    panel_->SetOperationLines(7, many.data());
    for (int n = 0; n < CKeldMainDlg::kOperationLineCount; ++n) {
        EXPECT_TRUE(Shown(CKeldMainDlg::kFirstOperationLine + n)) << n;
    }
    panel_->SetOperationLines(0, many.data());
    for (int n = 0; n < CKeldMainDlg::kOperationLineCount; ++n) {
        EXPECT_FALSE(Shown(CKeldMainDlg::kFirstOperationLine + n)) << n;
    }
}

TEST_F(MainDlgPanesTest, OperationLinesScrollToTheFirstFiveRecordsSquares) {
    auto centreOf = [&](const CIntPoint& square) {
        view_->ScrollToSquare(square, 0, 0);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        return centre;
    };
    const CIntPoint first = realms_.cityA->CenterSquare();
    const CIntPoint fifth = realms_.cityB->CenterSquare();
    const CIntPoint other(3, 1);
    const CIntPoint firstCentre = centreOf(first);
    const CIntPoint fifthCentre = centreOf(fifth);
    const CIntPoint otherCentre = centreOf(other);
    ASSERT_NE(firstCentre.x * 10000 + firstCentre.y, otherCentre.x * 10000 + otherCentre.y);
    ASSERT_NE(fifthCentre.x * 10000 + fifthCentre.y, otherCentre.x * 10000 + otherCentre.y);

    // Seven records: the first five stand in the lines, in order.
    std::vector<AnimeMissionEntry> records(7, Mission("c", 1, -1));
    for (AnimeMissionEntry& record : records) {
        record.square = other;
    }
    records[0].square = first;
    records[4].square = fifth;
    panel_->SetOperationLines(7, records.data());
    const struct {
        int id;
        CIntPoint centre;
    } cases[] = {{CKeldMainDlg::kFirstOperationLine, firstCentre},
                 {CKeldMainDlg::kFirstOperationLine + 4, fifthCentre}};
    for (const auto& c : cases) {
        centreOf(other);
        ClickItem(c.id);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        EXPECT_EQ(centre.x, c.centre.x) << c.id;
        EXPECT_EQ(centre.y, c.centre.y) << c.id;
    }
}

TEST_F(MainDlgPanesTest, ReportPanelSlidesInStepsOfTheClock) {
    panel_->SetReportPanelOpen(0, 0);
    CVisualObject* picture = ReportPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->y_, 778);
    EXPECT_FALSE(Shown(CKeldMainDlg::kPauseButton));

    // 214 pixels at 42 a step of 100 ms: six steps.
    const std::uint32_t start = clock_.NowMs();
    EXPECT_EQ(panel_->SetReportPanelOpen(1, 1), 0);
    EXPECT_EQ(picture->y_, 564);
    EXPECT_EQ(clock_.NowMs() - start, 600u);
    EXPECT_TRUE(Shown(CKeldMainDlg::kPauseButton));
    EXPECT_TRUE(Enabled(CKeldMainDlg::kPauseButton));

    // Without animation the whole way at once, and the same state again
    // moves nothing.
    const std::uint32_t before = clock_.NowMs();
    EXPECT_EQ(panel_->SetReportPanelOpen(0, 0), 1);
    EXPECT_EQ(picture->y_, 778);
    EXPECT_EQ(panel_->SetReportPanelOpen(0, 1), 0);
    EXPECT_EQ(picture->y_, 778);
    EXPECT_EQ(clock_.NowMs(), before);
}

TEST_F(MainDlgPanesTest, ReportPanelStateShowsTheGaugeAndTheReportPicture) {
    // Between turns (column closed): the function button follows the panel.
    const struct {
        int open;
        int gameReport;
    } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open * 10 + c.gameReport);
        options_.Put(GameOption::kGameReport, c.gameReport);
        panel_->SetReportPanelOpen(c.open, 0);
        EXPECT_EQ(Shown(CKeldMainDlg::kPauseButton), c.open != 0);
        EXPECT_EQ(Enabled(CKeldMainDlg::kFunctionButton), c.open != 0);
        const std::vector<CVisualObject*> gauge = GroupObjects(CKeldMainDlg::kGroupGauge);
        ASSERT_FALSE(gauge.empty());
        for (CVisualObject* object : gauge) {
            EXPECT_EQ(object->layer_ >= 0, c.open != 0);
        }
        const std::vector<CVisualObject*> report = GroupObjects(CKeldMainDlg::kGroupReportOnly);
        ASSERT_FALSE(report.empty());
        for (CVisualObject* object : report) {
            EXPECT_EQ(object->layer_ >= 0, c.gameReport != 0);
        }
    }
}

TEST_F(MainDlgPanesTest, SeasonPictureFollowsTheMonth) {
    const struct {
        int month;
        std::int32_t picture;
    } cases[] = {{1, 6039}, {5, 6040}, {9, 6041}, {12, 6042}};
    for (const auto& c : cases) {
        panel_->SetDate(190u << 16 | static_cast<std::uint32_t>(c.month) << 8 | 1u, 1);
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupSeason)) {
            ASSERT_NE(object->GetSprite(), nullptr);
            EXPECT_EQ(object->GetSprite()->GetPictureId(), c.picture) << c.month;
        }
    }
}

// The glyphs a text item shows, beside those its text laid out the same
// way would show.
std::vector<int> Glyphs(const CTextBase* text) {
    std::vector<int> glyphs;
    if (text != nullptr) {
        for (const TextRun& run : text->GetRuns()) {
            glyphs.push_back(run.glyph);
        }
    }
    return glyphs;
}

TEST_F(MainDlgPanesTest, DateAndForceBlocksShowTheirValues) {
    panel_->SetDate(kDate, 1);
    realms_.a->SetStanding(321);
    realms_.a->SetFunds(4567);
    realms_.a->SetFood(89012);
    realms_.a->GetRuler()->SetFamilyNameText("\xb1\x69");  // 張
    realms_.a->GetRuler()->SetGivenNameText("\xa8\xa4");   // 角
    panel_->SetCurrentForce(realms_.a);
    auto expected = [](const std::string& text, int font) {
        CKeldText probe;
        probe.LayoutText(text, 400, 32, 7, font, CKeldText::kLeft);
        return Glyphs(&probe);
    };
    std::string values[3];
    const int codes[3] = {12, 160, 168};
    for (int i = 0; i < 3; ++i) {
        realms_.a->GetParamText(values[i], codes[i]);
    }
    const struct {
        int id;
        std::string text;
    } cases[] = {
        {CKeldMainDlg::kYearText, "190\xa6\x7e"},        // 190年
        {CKeldMainDlg::kMonthText, " 5\xa4\xeb"},        // " 5月"
        {CKeldMainDlg::kThirdText, "\xa4\xa4\xa6\xaf"},  // 中旬
        {CKeldMainDlg::kSeasonText, "\xae\x4c"},         // 夏
        {CKeldMainDlg::kForceNameText, realms_.a->RulerNameText()},
        {CKeldMainDlg::kReputationText, values[0]},
        {CKeldMainDlg::kFundsText, values[1]},
        {CKeldMainDlg::kFoodText, values[2]},
    };
    for (const auto& c : cases) {
        const auto* item = dynamic_cast<const CTextBase*>(panel_->GetItemImage(c.id));
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_FALSE(Glyphs(item).empty()) << c.id;
        EXPECT_EQ(Glyphs(item), expected(c.text, item->GetFont())) << c.id;
    }
}

TEST_F(MainDlgPanesTest, ForceBlockShowsWithACurrentForce) {
    panel_->SetCurrentForce(realms_.a);
    for (int id = 1104; id <= 1110; ++id) {
        EXPECT_TRUE(Shown(id)) << id;
    }
    panel_->SetCurrentForce(nullptr);
    for (int id = 1104; id <= 1110; ++id) {
        EXPECT_FALSE(Shown(id)) << id;
    }
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupForceBlock)) {
        EXPECT_LT(object->layer_, 0);
    }
}

class MainDlgRankingTest : public MainDlgPanesTest {
protected:
    // Realms A and B and three more, A the weakest in every column.
    void SetUp() override {
        MainDlgPanesTest::SetUp();
        const int standings[3] = {900, 800, 700};
        for (int i = 0; i < 3; ++i) {
            CForceData* force = realms_.world.AddForce(3 + i, realms_.world.AddPerson(20 + i, 0));
            force->SetStanding(standings[i]);
            force->SetColour(3 + i);
        }
        realms_.a->SetColour(1);
        realms_.a->SetStanding(10);
        realms_.b->SetColour(7);
        realms_.b->SetStanding(600);
        realms_.corps->SetColour(9);
    }
    // The rows of a column drawn for force colour c.
    std::vector<CVisualObject*> ColumnMarks(int columnX, int colour) const {
        std::vector<CVisualObject*> marks;
        for (CVisualObject* object : RankingPictures(1050 + colour)) {
            if (object->x_ == columnX + 20) {
                marks.push_back(object);
            }
        }
        return marks;
    }
    std::vector<CVisualObject*> ReputationMarks(int colour) const {
        return ColumnMarks(87, colour);
    }
    std::vector<CVisualObject*> CityMarks(int colour) const { return ColumnMarks(264, colour); }
};

TEST_F(MainDlgRankingTest, CurrentForceRankedFourthOrLowerIsDrawnBelowTheTopThree) {
    panel_->SetCurrentForce(realms_.a);
    EXPECT_EQ(panel_->ShowForceRanking(1), 1);
    EXPECT_EQ(panel_->IsRankingShown(), 1);
    const std::vector<CVisualObject*> marks = ReputationMarks(1);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->y_, 603 + 92);
    // The best force is first.
    ASSERT_EQ(ReputationMarks(3).size(), 1u);
    EXPECT_EQ(ReputationMarks(3)[0]->y_, 603);
    EXPECT_TRUE(Shown(CKeldMainDlg::kForceColourButton));
    EXPECT_FALSE(Enabled(CKeldMainDlg::kBorderButton));

    // Hiding takes every ranking object away.
    EXPECT_EQ(panel_->ShowForceRanking(0), 1);
    EXPECT_TRUE(GroupObjects(CKeldMainDlg::kGroupRanking).empty());
    EXPECT_FALSE(Shown(CKeldMainDlg::kForceColourButton));
    EXPECT_TRUE(Enabled(CKeldMainDlg::kBorderButton));
}

TEST_F(MainDlgRankingTest, RowShowsRankNameAndValueInTheirPlaces) {
    realms_.corps->SetStanding(5);                         // A fifth of six by reputation
    realms_.a->GetRuler()->SetFamilyNameText("\xb1\x69");  // 張
    realms_.a->GetRuler()->SetGivenNameText("\xa8\xa4");   // 角
    panel_->SetCurrentForce(realms_.a);
    panel_->ShowForceRanking(1);
    auto textAt = [&](int x, int y) -> const CTextBase* {
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupRanking)) {
            const auto* text = dynamic_cast<const CTextBase*>(object->GetSprite());
            if (text != nullptr && object->x_ == x && object->y_ == y) {
                return text;
            }
        }
        return nullptr;
    };
    auto glyphsOf = [](const std::string& text) {
        CKeldText probe;
        probe.LayoutText(text, 400, 32, 7, 1, CKeldText::kLeft);
        return Glyphs(&probe);
    };
    std::string value;
    realms_.a->GetParamText(value, 12);
    const struct {
        int x;
        std::string text;
    } cases[] = {
        {87, " 5"},
        {87 + 40, realms_.a->NameText()},
        {87 + 112, value},
    };
    for (const auto& c : cases) {
        const CTextBase* text = textAt(c.x, 603 + 92);
        ASSERT_NE(text, nullptr) << c.x;
        EXPECT_FALSE(Glyphs(text).empty()) << c.x;
        EXPECT_EQ(Glyphs(text), glyphsOf(c.text)) << c.x;
    }
}

TEST_F(MainDlgRankingTest, FirstPlaceIsNotRepeated) {
    realms_.a->SetStanding(5000);
    panel_->SetCurrentForce(realms_.a);
    panel_->ShowForceRanking(1);
    const std::vector<CVisualObject*> marks = ReputationMarks(1);
    // A's corps shares its realm's standing and colour: second, not below.
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0]->y_, 603);
    for (const CVisualObject* mark : marks) {
        EXPECT_NE(mark->y_, 603 + 92);
    }
}

TEST_F(MainDlgRankingTest, HiddenForceIsRankedOnlyWhenAPlayerHasIt) {
    // By cities A and its corps hold two, B one, the others none: B is
    // third in the cities column, which shows even a hidden force's count.
    realms_.b->SetRawFlags(realms_.b->RawFlags() | CForceData::kFlagInfoHidden);
    panel_->ShowForceRanking(1);
    EXPECT_TRUE(CityMarks(7).empty());
    panel_->ShowForceRanking(0);

    realms_.b->SetRawFlags(realms_.b->RawFlags() | CForceData::kFlagPlayerControlled);
    panel_->ShowForceRanking(1);
    const std::vector<CVisualObject*> marks = CityMarks(7);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->y_, 603 + 56);
}

}  // namespace
}  // namespace maptest
