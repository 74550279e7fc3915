/*
 * Checks the arithmetic that sizes a list dialog and places its controls on a 1024 x 768 screen,
 * without building any dialog. ComputeFrame turns the list's width, line room, tabs and button
 * widths into a frame, and PositionControls turns a frame into the points of the controls. The two
 * have to agree on button places, because the frame is widened until the button groups stand
 * apart; ButtonGap measures that by placing the buttons in the computed frame. The expected
 * numbers are fixed pixel values, so a changed offset must be changed here as well.
 */
#include "ui/lists/list_dlg_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/font_fixture.h"

namespace {

// The captions of the list buttons as the dialogs show them.
const std::string kOk = "\xa8\x4d\xa9\x77";                         // 決定
// The captions are written as bytes because the button widths count bytes, not characters. Each
// character here takes two, so this caption counts as 4 and 總括選擇 as 8.
const std::string kCancel = "\xa4\xa4\xa4\xee";                     // 中止
const std::string kMap = "\xa6\x61\xb9\xcf";                        // 地圖
const std::string kSelectAll = "\xc1\x60\xac\x41\xbf\xef\xbe\xdc";  // 總括選擇

// A person list with a check column: a 600-pixel line, OK and Cancel of
// 80, both groups of list buttons of 112.
ListFrameInputs PersonList(int rows) {
    ListFrameInputs in;
    in.widestLine = 600;
    in.rowCount = rows;
    // The frame's height follows this value and not rowCount, which decides about the scroll bar.
    // The caller has to clamp it, as here: 3 rows give 9 lines and 800 give 15.
    in.lineRoom = std::clamp(rows, kListLeastLines, kListShownLines);
    in.checkColumn = true;
    in.pageCount = 5;
    // In order: Cancel's width, OK shown and its width, Map button present and its width, left
    // group shown and the widths of Select all and Clear all.
    in.buttons = {80, true, 80, false, 112, true, 112, 112};
    return in;
}

TEST(ListDlgLayout, ListWidthAddsTheScrollBarAndTheCheckColumn) {
    struct Case {
        int line;
        int rows;
        bool check;
        int width;
    };
    // Fifteen rows fit without scrolling, so the bar's 16 pixels are added from the sixteenth row
    // on. The check column adds 40: 300 + 16 + 40 = 356.
    const Case cases[] = {
        {300, 15, false, 300},
        {300, 16, false, 316},
        {300, 3, true, 340},
        {300, 800, true, 356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(GetListWidth(c.line, c.rows, c.check), c.width);
    }
}

TEST(ListDlgLayout, TabAreaHoldsSevenTabsARow) {
    EXPECT_EQ(GetPageTabAreaWidth(1), 90);
    // A tab adds 70 to a base of 20, so seven give 7 * 70 + 20 = 510. Further tabs go to the
    // second row and add no width.
    EXPECT_EQ(GetPageTabAreaWidth(7), 510);
    EXPECT_EQ(GetPageTabAreaWidth(13), 510);
    EXPECT_EQ(GetPageTabAreaHeight(false), 48);
    EXPECT_EQ(GetPageTabAreaHeight(true), 80);
}

TEST(ListDlgLayout, FrameHeightFollowsTheLineRoom) {
    struct Case {
        int rows;
        bool twoTabRows;
        int height;
    };
    // Fewer than 9 rows still take 9 lines, more than 15 only 15.
    const Case cases[] = {
        {3, false, 442},  {9, false, 442},   {12, false, 514},
        {15, false, 586}, {800, false, 586}, {800, true, 618},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ListFrameInputs in = PersonList(c.rows);
        in.twoTabRows = c.twoTabRows;
        const ListFrameRect frame = ComputeFrame(in);
        // A line takes 24 pixels and everything else 226: 12 * 24 + 226 = 514. A second row of
        // tabs adds 32.
        EXPECT_EQ(frame.Height(), c.height);
        EXPECT_EQ(frame.top, (768 - c.height) / 2);
    }
}

TEST(ListDlgLayout, FrameWidthIsTheWiderOfListAndTabsCentred) {
    struct Case {
        const char* what;
        int line;
        int rows;
        bool check;
        int pages;
        int width;
    };
    // The frame is 80 wider than the list or the tab area, whichever is wider. Five tabs need 370,
    // so the line of 600 decides and gives 680; seven need 510 against a line of 300 and give 590.
    const Case cases[] = {
        {"line", 600, 3, false, 5, 680},
        {"line of 15 rows, no scroll bar", 600, 15, false, 5, 680},
        {"line and scroll bar", 600, 16, false, 5, 696},
        {"line, scroll bar and check column", 600, 16, true, 5, 736},
        {"tabs wider than the line", 300, 3, false, 7, 590},
        {"tabs of 13 pages", 300, 3, false, 13, 590},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFrameInputs in;
        in.widestLine = c.line;
        in.rowCount = c.rows;
        in.checkColumn = c.check;
        in.pageCount = c.pages;
        in.buttons.cancelWidth = 80;
        const ListFrameRect frame = ComputeFrame(in);
        EXPECT_EQ(frame.Width(), c.width);
        // The same as (1024 - width) / 2, so the frame is centred on the screen: a width of 680
        // gives 172.
        EXPECT_EQ(frame.left, (944 - (c.width - 80)) / 2);
    }
}

TEST(ListDlgLayout, MapViewFrameIsFixedWhateverTheRows) {
    for (int rows : {0, 3, 800}) {
        SCOPED_TRACE(rows);
        ListFrameInputs in = PersonList(rows);
        // Far wider than the screen, so the test would fail if the line still had a say in the map
        // view.
        in.widestLine = 2000;
        in.mapView = true;
        in.buttons.mapButton = true;
        EXPECT_EQ(ComputeFrame(in), (ListFrameRect{56, 24, 968, 744}));
        in.alternate = true;
        EXPECT_EQ(ComputeFrame(in), (ListFrameRect{56, 30, 968, 738}));
    }
}

// The pixels between the end of Clear all and the start of the leftmost
// button of the right group, with the buttons where the placement puts them.
int ButtonGap(const ListFrameRect& frame, const ListButtonRoom& b) {
    ListPlacementInputs in;
    in.frame = frame;
    in.okShown = b.okShown;
    in.cancelWidth = b.cancelWidth;
    in.okWidth = b.okWidth;
    in.mapWidth = b.mapWidth;
    in.selectAllWidth = b.selectAllWidth;
    const ListPlacement p = PositionControls(in);
    // The right group is laid out from the right, so its leftmost button is Map if there is one,
    // else OK, else Cancel.
    const int rightGroup = b.mapButton ? p.mapAndList.x : b.okShown ? p.ok.x : p.cancel.x;
    // Without the left group the gap is measured from the frame's left edge, so a lone Cancel is
    // kept away from that edge too.
    const int leftGroup = b.leftGroupShown ? p.clearAll.x + b.clearAllWidth : frame.left;
    return rightGroup - leftGroup;
}

TEST(ListDlgLayout, NarrowListWidensUntil32PixelsPartTheButtonGroups) {
    struct Case {
        const char* what;
        int line;
        ListButtonRoom buttons;
        int widening;  // pixels added to the frame, 0 for none
        int gap;       // between the groups afterwards
    };
    // The frame grows in steps of 32 until the gap is at least 32. A line of 511 gives a frame of
    // 591 and a gap of 31, so one step is added and the gap becomes 63, not 32; at 512 the gap is
    // 32 and nothing is added. The overlapping groups start at a gap of -576 and need 19 steps,
    // 608 pixels.
    const Case cases[] = {
        {"overlapping groups", 100, {80, true, 80, true, 112, true, 112, 112}, 608, 32},
        {"Cancel alone with room", 300, {80, false, 0, false, 0, false, 0, 0}, 0, 220},
        {"Cancel alone near the left edge", 100, {80, false, 0, false, 0, false, 0, 0}, 32, 52},
        {"groups 31 apart", 511, {80, true, 80, false, 0, true, 112, 112}, 32, 63},
        {"groups 32 apart", 512, {80, true, 80, false, 0, true, 112, 112}, 0, 32},
        {"groups touching", 480, {80, true, 80, false, 0, true, 112, 112}, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListFrameInputs in;
        in.widestLine = c.line;
        in.rowCount = 3;
        in.pageCount = 1;
        // Copied before the buttons are filled in, so it gives the width that list and tabs alone
        // ask for, from which the widening is measured.
        ListFrameInputs bare = in;
        in.buttons = c.buttons;
        const ListFrameRect before = ComputeFrame(bare);
        const ListFrameRect after = ComputeFrame(in);
        EXPECT_EQ(after.Width() - before.Width(), c.widening);
        EXPECT_EQ(after.left, (1024 - after.Width()) / 2);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.bottom, before.bottom);
        EXPECT_EQ(ButtonGap(after, c.buttons), c.gap);
    }
}

TEST(ListDlgLayout, ControlsStandWhereTheTablePutsThem) {
    ListPlacementInputs in;
    in.frame = {100, 163, 836, 605};
    in.checkColumn = true;
    in.okShown = true;
    in.cancelWidth = 80;
    in.okWidth = 80;
    in.mapWidth = 112;
    in.selectAllWidth = 112;
    in.rowLineWidth = 600;
    const ListPlacement p = PositionControls(in);
    struct Case {
        const char* what;
        ListPoint at;
        ListPoint expected;
    };
    const Case cases[] = {
        {"list background", p.listBackground, {139, 278}},
        {"tab background", p.pageTabBackground, {140, 227}},
        {"title plate", p.titlePlate, {60, 147}},
        {"close", p.closeButton, {796, 195}},
        {"help", p.helpButton, {764, 171}},
        {"cancel", p.cancel, {676, 557}},
        {"ok", p.ok, {588, 557}},
        {"map", p.mapAndList, {392, 541}},
        {"select all", p.selectAll, {180, 541}},
        {"clear all", p.clearAll, {300, 541}},
        {"first header", p.firstHeader, {140, 279}},
        {"row line 0", p.rowLines[0], {180, 307}},
        {"row line 14", p.rowLines[14], {180, 643}},
        {"check box 0", p.checkBoxes[0], {152, 307}},
        {"check box 5", p.checkBoxes[5], {152, 427}},
        {"tab 0", p.pageTabs[0], {186, 238}},
        {"tab 6", p.pageTabs[6], {558, 238}},
        {"tab 7", p.pageTabs[7], {186, 270}},
        {"tab 12", p.pageTabs[12], {496, 270}},
        {"scroll bar", p.scrollBar, {780, 303}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.at, c.expected);
    }
    // Without OK the Map button follows Cancel; without a check column the
    // rows start where the check boxes' column was.
    in.okShown = false;
    in.checkColumn = false;
    const ListPlacement q = PositionControls(in);
    EXPECT_EQ(q.mapAndList, (ListPoint{480, 541}));
    EXPECT_EQ(q.rowLines[3], (ListPoint{140, 379}));
    // The scroll bar follows the end of the row lines, so it moves left by the same 40 pixels: 140
    // + 600 = 740.
    EXPECT_EQ(q.scrollBar, (ListPoint{740, 303}));
}

TEST(ListDlgLayout, SecondRowOfTabsMovesEverythingBelowThemDown32) {
    // 13 pages: 7 tabs on the first row, 6 on the second.
    ListFrameInputs one = PersonList(20);
    one.pageCount = 13;
    ListFrameInputs two = one;
    two.twoTabRows = true;
    const ListFrameRect f1 = ComputeFrame(one);
    const ListFrameRect f2 = ComputeFrame(two);
    EXPECT_EQ(f2.Height() - f1.Height(), 32);
    // The same frame placed both ways.
    ListPlacementInputs in;
    // Using one frame for both placements leaves out the change of the frame's own top, so the
    // differences below come from the second row of tabs alone.
    in.frame = f2;
    in.checkColumn = true;
    in.rowLineWidth = 600;
    const ListPlacement a = PositionControls(in);
    in.twoTabRows = true;
    const ListPlacement b = PositionControls(in);
    const auto down32 = [](ListPoint p) { return ListPoint{p.x, p.y + 32}; };
    EXPECT_EQ(b.listBackground, down32(a.listBackground));
    EXPECT_EQ(b.firstHeader, down32(a.firstHeader));
    EXPECT_EQ(b.scrollBar, down32(a.scrollBar));
    for (int i = 0; i < kListShownLines; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.rowLines[i], down32(a.rowLines[i]));
        EXPECT_EQ(b.checkBoxes[i], down32(a.checkBoxes[i]));
    }
    // The still is placed by its own function, which has to make the same shift to stay level with
    // the list.
    EXPECT_EQ(GetStillPosition(f2, true, 96).y, GetStillPosition(f2, false, 96).y + 32);
    // The tabs and their background stay; the second row is 32 lower.
    EXPECT_EQ(b.pageTabBackground, a.pageTabBackground);
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(b.pageTabs[k], a.pageTabs[k]);
        // The places of the second row's tabs are filled in even when twoTabRows is false, which
        // is why the line above can compare all 13.
        EXPECT_EQ(b.pageTabs[k].y, k < 7 ? f2.top + 75 : f2.top + 107);
    }
    EXPECT_EQ(b.pageTabs[7].x, b.pageTabs[0].x);
    EXPECT_EQ(b.pageTabs[12].x, b.pageTabs[5].x);
}

TEST(ListDlgLayout, HeadersKeepTheirOffsetsFromTheLeftmost) {
    // Provisional places: the check column's header first at 133, the
    // columns from 173.
    std::vector<ListPoint> headers = {{173, 159}, {253, 159}, {133, 159}, {341, 159}};
    // The leftmost header is found by its x and not by its index, here the third. It moves from
    // 133 to 140, and the others shift by the same 7, so 173 becomes 180 and the gaps between
    // columns stay.
    PlaceHeaders(headers, {140, 279});
    const std::vector<ListPoint> expected = {{180, 279}, {260, 279}, {140, 279}, {348, 279}};
    EXPECT_EQ(headers, expected);
    std::vector<ListPoint> none;
    // An empty list has no leftmost header, so it must be handled before one is looked for.
    PlaceHeaders(none, {140, 279});
    EXPECT_TRUE(none.empty());
}

TEST(ListDlgLayout, StillStandsLeftOfTheFrame) {
    // The x may be negative and is not held to the screen's edge. -4 + 144 = 140 is the x where
    // the first header stands in this frame, and 279 is that header's y.
    EXPECT_EQ(GetStillPosition({100, 163, 836, 605}, false, 144), (ListPoint{-4, 279}));
}

TEST(ListDlgLayout, ButtonWidthsFollowTheirCaptions) {
    const std::string longCancel = "Cancel!!";
    EXPECT_EQ(GetDecisionButtonWidth(kOk, kCancel, true), 80);
    // The longer caption decides the width, at 12 pixels a byte plus 32, so that both buttons come
    // out equally wide: 9 bytes give 140.
    EXPECT_EQ(GetDecisionButtonWidth("Decide it", "No", true), 12 * 9 + 32);
    // Without direct pick or a check column only Cancel's caption counts.
    EXPECT_EQ(GetDecisionButtonWidth("Decide it", "No", false), 12 * 2 + 32);
    EXPECT_EQ(GetDecisionButtonWidth("OK", longCancel, false), 12 * 8 + 32);
    // The longest of the four captions sets one common width, at 8 pixels a byte plus 48. The 8
    // bytes of 總括選擇 give 112.
    EXPECT_EQ(GetListButtonWidth(kMap, kMap, kSelectAll, kSelectAll), 112);
    EXPECT_EQ(GetListButtonWidth("Mapping", "L", "S", "C"), 8 * 7 + 48);
}

TEST(ListDlgLayout, ButtonBarHoldsOneOrTwoButtons) {
    // With two buttons the longer caption counts twice, hence 24 a byte. The result, 348, is the
    // bar width that the frame tests pass in.
    EXPECT_EQ(GetButtonBarWidth(kOk, kCancel, true), 24 * 4 + 252);
    EXPECT_EQ(GetButtonBarWidth("Decide it", "No", true), 24 * 9 + 252);
    // With one button only Cancel's caption counts, so the longer first caption has no effect.
    EXPECT_EQ(GetButtonBarWidth("Decide it", "No", false), 12 * 2 + 212);
    struct Case {
        bool directPick;
        bool checkColumn;
        int maximum;
        bool singleChoice;
        bool wide;
    };
    // The bar is wide when direct pick or the check column is on, or when more than one entry may
    // be chosen. A maximum of 5 alone makes it wide, but singleChoice takes that away again.
    const Case cases[] = {
        {false, false, 0, false, false}, {false, false, 1, false, false},
        {true, false, 1, false, true},   {false, true, 5, false, true},
        {false, false, 5, false, true},  {false, false, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(IsWideButtonBar(c.directPick, c.checkColumn, c.maximum, c.singleChoice), c.wide);
    }
}

class ListDlgLayoutText : public FontTest {};

TEST_F(ListDlgLayoutText, WidestRowLineMeasuresEachLineAsARowLine) {
    // Font style 1 lays text out in 8-pixel cells; escapes take no room.
    const std::vector<std::string> lines = {"ABC", "\x1b[5mABCDEF\x1b[m", "AB"};
    // The second line has 13 bytes, but only its six letters are measured: 6 * 8 = 48. It stands
    // in the middle, so neither the first nor the last line can pass for the widest.
    EXPECT_EQ(GetWidestRowLine(lines), 48);
    EXPECT_EQ(GetWidestRowLine({}), 0);
}

}  // namespace
