/*
 * Checks the pictures that plates, bars, separators and tables put together from smaller parts,
 * and the geometry of a table's headers and cells. Part pictures are registered under fixed
 * numbers with a tag, and their pixels encode tag and position, so one pixel of a rendered plate
 * tells which part it came from and which column and row of it. The plate and separator tests read
 * the rendered bitmap, while the bevel, clip and table drawing tests read the screen. Pictures
 * have to be registered before the plate that uses them is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/dib_rect.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/plate_pictures.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"

namespace {

// Says that the plate's pixel at x, y must equal pixel px, py of the part with this tag.
struct PixelCase {
    const char* where;
    int x;
    int y;
    int tag;  // 0: the fill, index 0
    int px;
    int py;
};

// A tag of 0 expects index 0, which is what the plate holds where no part was drawn.
void ExpectPixels(const CMemDIB* dib, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(At(dib, c.x, c.y), c.tag == 0 ? 0 : Numbered(c.tag, c.px, c.py));
    }
}

// Nine parts of 16 x 16 from |first|, tagged 1 to 9 in part order.
class BasePlateTest : public PlateTest {
protected:
    // Picture first + i gets tag i + 1, so with a first of 242 the centre part is picture 246 with
    // tag 5.
    void AddNine(std::int32_t first) {
        for (int i = 0; i < 9; ++i) {
            AddNumbered(first + i, 16, 16, i + 1);
        }
    }
};

// Top and left parts lose their first 8 rows or columns, bottom and right parts their last 8. On a
// plate 100 wide the right parts therefore start at 92, and x = 99 shows column 7. Tiling is
// counted from the plate's origin and not from the inner edge of the corner: x = 40 on the top
// edge shows column 40 mod 16 = 8, and y = 30 on the left edge shows row 14.
TEST_F(BasePlateTest, StyleZeroCutsTheOuterEightPixelsOffCornersAndEdges) {
    AddNine(242);
    CKeldBasePlate plate;
    plate.CreateStyled(100, 60, 0);
    ASSERT_EQ(plate.GetWidth(), 100);
    ASSERT_EQ(plate.GetHeight(), 60);
    const CMemDIB* dib = plate.GetRendered();
    ASSERT_NE(dib, nullptr);
    // Tags: 1 top-left, 2 top, 3 top-right, 4 left, 5 centre, 6 right,
    // 7 bottom-left, 8 bottom, 9 bottom-right.
    ExpectPixels(dib, {{"top-left corner", 0, 0, 1, 8, 8},
                       {"top-left inner", 7, 7, 1, 15, 15},
                       {"top edge", 8, 0, 2, 8, 8},
                       {"top edge tiled", 40, 3, 2, 8, 11},
                       {"top-right corner", 99, 0, 3, 7, 8},
                       {"top-right inner", 92, 7, 3, 0, 15},
                       {"left edge", 0, 30, 4, 8, 14},
                       {"centre", 50, 30, 5, 2, 14},
                       {"right edge", 99, 30, 6, 7, 14},
                       {"bottom-left corner", 0, 59, 7, 8, 7},
                       {"bottom edge", 50, 59, 8, 2, 7},
                       {"bottom edge inner", 50, 52, 8, 2, 0},
                       {"bottom-right corner", 99, 59, 9, 7, 7},
                       {"bottom-right inner", 92, 52, 9, 0, 0}});
    EXPECT_EQ(PaletteTag(dib), 9);
    EXPECT_EQ(plate.GetPart(CKeldBasePlate::kBottomRight), 250);
    // An index just past the last part gives -1 instead of a picture number.
    EXPECT_EQ(plate.GetPart(CKeldBasePlate::kPartCount), -1);
}

// Whole 16 pixel corners put the right and bottom parts at 40 - 16 = 24, so pixel 39 shows column
// 15. Tiles again count from the origin: x = 20 shows column 4. Style 1 and a base of 6007 both
// draw from the same nine pictures.
TEST_F(BasePlateTest, FromBaseAndStyleOneUseTheWholeParts) {
    AddNine(6007);
    CKeldBasePlate plate;
    plate.CreateStyled(40, 40, 1);
    ExpectPixels(plate.GetRendered(), {{"top-left", 0, 0, 1, 0, 0},
                                       {"top", 20, 0, 2, 4, 0},
                                       {"bottom-right", 39, 39, 9, 15, 15},
                                       {"centre", 20, 20, 5, 4, 4}});
    CKeldBasePlate fromBase;
    fromBase.CreateFromBase(40, 40, 6007);
    ExpectPixels(fromBase.GetRendered(),
                 {{"top-left", 0, 0, 1, 0, 0}, {"right", 39, 20, 6, 15, 4}});
}

TEST_F(BasePlateTest, MissingPartsAreSkippedAndLargePartsAreCutToThePlate) {
    AddNumbered(700, 40, 40, 1);
    AddNumbered(701, 40, 40, 9);
    CKeldBasePlate plate;
    // Only the corners, each larger than the plate: the top-left one is cut
    // at the plate's far side, the bottom-right one starts before the
    // plate's origin.
    plate.Create(20, 20, {700, -1, -1, -1, -1, -1, -1, -1, -1});
    ExpectPixels(plate.GetRendered(), {{"top-left", 19, 19, 1, 19, 19}});
    plate.Create(20, 20, {-1, -1, -1, -1, -1, -1, -1, -1, 701});
    // The part starts at 20 - 40 = -20, so the plate's first pixel shows the part's pixel 20, 20.
    ExpectPixels(plate.GetRendered(), {{"bottom-right", 0, 0, 9, 20, 20}});
    // A part that is not loaded is skipped like -1.
    plate.Create(20, 20, {-1, -1, -1, -1, 555, -1, -1, -1, -1});
    ExpectPixels(plate.GetRendered(), {{"nothing", 10, 10, 0, 0, 0}});
    // The same plate object has rendered pictures before, so a null result also shows that a zero
    // or negative side drops the earlier picture.
    for (const int side : {0, -5}) {
        plate.CreateStyled(side, 20, 0);
        EXPECT_EQ(plate.GetRendered(), nullptr);
        plate.CreateStyled(20, side, 0);
        EXPECT_EQ(plate.GetRendered(), nullptr);
    }
}

TEST_F(BasePlateTest, APlateIsDrawnOnlyWhereItMeetsTheClip) {
    AddNine(242);
    CKeldBasePlate plate;
    plate.CreateStyled(40, 40, 0);
    const std::uint16_t before = ScreenAt(210, 210);
    // The clip ends at 200, exclusive, exactly where the plate begins, so the pixel inside the
    // plate must stay as it was.
    plate.Draw(200, 200, {0, 0, 200, 200});
    EXPECT_EQ(ScreenAt(210, 210), before);
    plate.Draw(200, 200, kScreen);
    EXPECT_NE(ScreenAt(210, 210), before);
}

// Only columns 3 and 4 of each 10 x 20 part are used. The top end shows its last 12 rows, 8 to 19,
// and the bottom end its first 12, starting at 60 - 12 = 48. The middle begins at row 12 and
// repeats every 20 rows, so row 32 shows its row 0 again.
TEST_F(PlateTest, TheSeparatorIsTwoColumnsOfItsEndsAndTiledMiddle) {
    AddNumbered(279, 10, 20, 1);
    AddNumbered(280, 10, 20, 2);
    AddNumbered(281, 10, 20, 3);
    CKeldBasePlateSeparator separator;
    separator.Create(60);
    ASSERT_EQ(separator.GetWidth(), 2);
    ASSERT_EQ(separator.GetHeight(), 60);
    const CMemDIB* dib = separator.GetRendered();
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(dib->GetWidth(), 2);
    ExpectPixels(dib, {{"top end", 0, 0, 1, 3, 8},
                       {"top end last row", 1, 11, 1, 4, 19},
                       {"middle", 0, 12, 2, 3, 0},
                       {"middle tiled", 1, 32, 2, 4, 0},
                       {"bottom end", 0, 48, 3, 3, 0},
                       {"bottom end last row", 1, 59, 3, 4, 11}});
    EXPECT_EQ(PaletteTag(dib), 2);
    separator.Create(0);
    EXPECT_EQ(separator.GetRendered(), nullptr);
}

class PlateCtrlTest : public PlateTest {
protected:
    // The screen holds 16-bit pixels, so a 32-bit colour has to be converted the same way before
    // the two can be compared.
    std::uint16_t Native(std::uint32_t color) {
        return static_cast<std::uint16_t>(screen_.ToNativeColor(color));
    }
};

// The top byte stays as it is and the other channels are truncated: 128 * 7 / 10 = 89.6 gives
// 0x59. The light shade stops at 255, as 200 * 14 / 10 = 280 gives 0xFF.
TEST_F(PlateCtrlTest, ShadesAreSevenAndFourteenTenthsOfEachChannel) {
    EXPECT_EQ(CKeldPlateCtrl::DarkShade(0x80C86432u), 0x808C4623u);
    EXPECT_EQ(CKeldPlateCtrl::LightShade(0x80C86432u), 0x80FF8C46u);
    EXPECT_EQ(CKeldPlateCtrl::DarkShade(0x80808080u), 0x80595959u);
    EXPECT_EQ(CKeldPlateCtrl::LightShade(0x80808080u), 0x80B3B3B3u);
}

// A raised plate has a light line at the top left, a near-black line on the outer right and
// bottom, and a dark line just inside that. A sunken one has near-black at the top left, light
// outside at the right and bottom, and dark inside. The outer right and bottom lines stop before
// the last corner, so 9, 9 shows the fill in both styles. Style 2 has no bevel.
TEST_F(PlateCtrlTest, RaisedAndSunkenBevels) {
    constexpr std::uint32_t kGrey = 0x80808080u;
    const std::uint16_t light = Native(CKeldPlateCtrl::LightShade(kGrey));
    const std::uint16_t dark = Native(CKeldPlateCtrl::DarkShade(kGrey));
    const std::uint16_t black = Native(CKeldPlateCtrl::kNearBlack);
    const std::uint16_t fill = Native(kGrey);
    struct Case {
        int style;
        int dx;
        int dy;
        std::uint16_t color;
    };
    const Case cases[] = {
        {0, 0, 0, light}, {0, 0, 8, light}, {0, 8, 1, dark},  {0, 8, 7, dark}, {0, 1, 8, dark},
        {0, 9, 0, black}, {0, 9, 8, black}, {0, 0, 9, black}, {0, 9, 9, fill}, {0, 4, 4, fill},
        {1, 0, 0, black}, {1, 9, 0, light}, {1, 0, 9, light}, {1, 1, 1, dark}, {1, 1, 7, dark},
        {1, 8, 1, dark},  {1, 9, 9, fill},  {1, 4, 4, fill},  {2, 0, 0, fill}, {2, 9, 9, fill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.dx << ", " << c.dy);
        CKeldPlateCtrl plate;
        plate.Create(10, 10, c.style, kGrey, -1);
        plate.Draw(300, 200, kScreen);
        EXPECT_EQ(ScreenAt(300 + c.dx, 200 + c.dy), c.color);
    }
}

// A 4 x 4 picture in a 10 x 10 plate starts at (10 - 4) / 2 = 3 and covers 303 to 306, so 307 is
// the first pixel past it. The corner staying unchanged shows that neither fill nor bevel is drawn
// in this style.
TEST_F(PlateCtrlTest, ThePictureStyleDrawsOnlyThePictureCentred) {
    AddNumbered(720, 4, 4, 3);
    const std::uint16_t corner = ScreenAt(300, 200);
    const std::uint16_t inside = ScreenAt(303, 203);
    const std::uint16_t past = ScreenAt(307, 207);
    CKeldPlateCtrl plate;
    plate.Create(10, 10, CKeldPlateCtrl::kPictureOnly, 0x80808080u, 720);
    plate.Draw(300, 200, kScreen);
    EXPECT_EQ(ScreenAt(300, 200), corner);
    EXPECT_NE(ScreenAt(303, 203), inside);
    EXPECT_EQ(ScreenAt(307, 207), past);
}

// Each end of 16 gives up its outer 8 columns, so the right end starts at 50 - 8 = 42. Unlike the
// nine-part plates, the middle is tiled from where it begins: x = 41 is 33 columns in and shows
// column 1.
TEST_F(PlateTest, ThreePartPlatesTrimTheirEnds) {
    AddNumbered(273, 16, 24, 1);
    AddNumbered(274, 16, 24, 2);
    AddNumbered(275, 16, 24, 3);
    CKeldHeaderPlateText header;
    header.Create("AB", 50, 24);
    EXPECT_EQ(header.GetSideTrim(), 8);
    const CMemDIB* dib = header.GetRendered();
    ASSERT_NE(dib, nullptr);
    ExpectPixels(dib, {{"left end", 0, 0, 1, 8, 0},
                       {"left end last", 7, 3, 1, 15, 3},
                       {"middle", 8, 0, 2, 0, 0},
                       {"middle tiled", 41, 5, 2, 1, 5},
                       {"right end", 42, 0, 3, 0, 0},
                       {"right end last", 49, 23, 3, 7, 23}});
    EXPECT_EQ(PaletteTag(dib), 2);
    // A part of -1 prevents the plate.
    CKeldPartsPlateText parts;
    // The pictures of both ends are loaded, so it is the -1 in the middle alone that leaves the
    // plate without a picture.
    parts.SetText("AB", 50, 24, 1, 273, -1, 275);
    EXPECT_EQ(parts.GetRendered(), nullptr);
}

// Kind 0 draws pictures 256 to 258 and kind 1 draws 239 to 241, with whole ends: the right one
// starts at 60 - 16 = 44, so x = 59 shows column 15. Changing the kind or the width renders again
// and keeps the other setting, and kind 2 has no picture at all.
TEST_F(PlateTest, CaptionPlatesByKind) {
    AddNumbered(256, 16, 16, 1);
    AddNumbered(257, 16, 16, 2);
    AddNumbered(258, 16, 16, 3);
    AddNumbered(239, 16, 16, 4);
    AddNumbered(240, 16, 16, 5);
    AddNumbered(241, 16, 16, 6);
    CKeldCaptionPlateText caption;
    caption.Create("AB", 60, 16, 5, 0);
    EXPECT_EQ(caption.GetWidth(), 60);
    ExpectPixels(caption.GetRendered(),
                 {{"left, untrimmed", 0, 0, 1, 0, 0}, {"right", 59, 0, 3, 15, 0}});
    EXPECT_EQ(caption.GetRendered()->GetWidth(), 60);
    caption.SetKind(1);
    ExpectPixels(caption.GetRendered(), {{"kind 1", 0, 0, 4, 0, 0}});
    caption.SetWidth(80);
    ExpectPixels(caption.GetRendered(), {{"wider", 79, 0, 6, 15, 0}});
    caption.SetKind(2);
    EXPECT_EQ(caption.GetRendered(), nullptr);
}

// Kind 1 repeats one picture, while kind 2 has a left end, a tiled middle and a right end. Only
// whole middle copies are drawn, which can leave a gap before the last part. The parts are 8 high
// but the bar is only 4.
TEST_F(PlateTest, PlateTextBarsEndTwoPixelsBeforeTheRightEdge) {
    AddNumbered(189, 10, 8, 1);
    AddNumbered(186, 6, 8, 2);
    AddNumbered(187, 10, 8, 3);
    AddNumbered(188, 8, 8, 4);
    CKeldBasePlateText one;
    one.Create("AB", 50, 30, 5, CKeldText::kCentre, 1);
    const CMemDIB* bar = one.GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetHeight(), 4);
    // Copies at 0, 10 and 20 fit before the last one at 50 - 10 - 2.
    ExpectPixels(bar, {{"first", 0, 0, 1, 0, 0},
                       {"tiled", 29, 3, 1, 9, 3},
                       {"gap", 31, 0, 0, 0, 0},
                       {"last", 38, 0, 1, 0, 0},
                       {"after the last", 48, 0, 0, 0, 0}});
    CKeldBasePlateText two;
    two.Create("AB", 50, 30, 5, CKeldText::kCentre, 2);
    // The right end starts at 50 - 8 - 2 = 40. Middle copies at 6, 16 and 26 end at 36, and a
    // fourth would run past 40, so 36 to 39 stay empty.
    ExpectPixels(two.GetBar(), {{"left", 0, 0, 2, 0, 0},
                                {"middle", 6, 0, 3, 0, 0},
                                {"middle tiled", 35, 0, 3, 9, 0},
                                {"gap", 37, 0, 0, 0, 0},
                                {"right", 40, 0, 4, 0, 0}});
    CKeldBasePlateText none;
    none.Create("AB", 50, 30, 5, CKeldText::kCentre, 0);
    EXPECT_EQ(none.GetBar(), nullptr);
}

TEST_F(PlateTest, ParamPlateTextTakesItsOwnSize) {
    AddNumbered(276, 16, 20, 1);
    AddNumbered(277, 16, 20, 2);
    AddNumbered(278, 16, 20, 3);
    CKeldParamPlateText param;
    param.Create("AB", 40, 20);
    ASSERT_NE(param.GetRendered(), nullptr);
    EXPECT_EQ(param.GetRendered()->GetWidth(), 40);
    ExpectPixels(param.GetRendered(), {{"left", 0, 0, 1, 8, 0}, {"right", 39, 0, 3, 7, 0}});
}

// The width is the larger of the column's width less 16 and 8 pixels per byte plus 16. Column 2 is
// 300 - 180 = 120 wide: "AB" gets 104, as 32 is less, but 12 letters need 112. With a single
// column the edges set below have no effect, and the header is 300 - 16 = 284 wide.
TEST_F(PlateTest, HeaderPlatesAreAtLeastEightPixelsPerByteAndSixteen) {
    struct Case {
        int columns;
        int column;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {1, 0, "AB", 300 - 16}, {3, 0, std::string(20, 'A'), 176},
        {3, 1, "AB", 80 - 16},  {3, 2, "ABCDEFGHIJKL", 8 * 12 + 16},
        {3, 2, "AB", 120 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CKeldParamTable table;
        table.Create(300, 200);
        table.SetShape(4, c.columns);
        table.SetColumnEdge(0, 100);
        table.SetColumnEdge(1, 180);
        table.SetHeaderText(c.column, c.text);
        EXPECT_EQ(table.GetHeader(c.column)->GetWidth(), c.width);
        EXPECT_EQ(table.GetHeader(c.column)->GetHeight(), 24);
    }
}

// Header and cell sizes are worked out when their text is set. Text set while the column's edge is
// still unknown gets width 0, and the cell has no origin, so the test sets the cell's text again
// after the edge.
TEST_F(PlateTest, ASingleColumnNeedsNoEdgesButSeveralDo) {
    CKeldParamTable table;
    table.Create(300, 200);
    EXPECT_EQ(table.ColumnWidth(0), 300);
    table.SetCellText(0, 0, "AB");
    EXPECT_EQ(table.GetCell(0, 0)->GetWidth(), 16);
    table.SetShape(2, 2);
    table.SetHeaderText(1, "AB");
    table.SetCellText(1, 1, "AB");
    EXPECT_EQ(table.GetHeader(1)->GetWidth(), 0);
    EXPECT_EQ(table.GetCell(1, 1)->GetWidth(), 0);
    int x = 0;
    int y = 0;
    EXPECT_FALSE(table.CellOrigin(1, 1, &x, &y));
    table.SetColumnEdge(0, 120);
    table.SetCellText(1, 1, "AB");
    EXPECT_EQ(table.GetCell(1, 1)->GetWidth(), 16);
    EXPECT_EQ(table.ColumnWidth(0), 120);
    EXPECT_EQ(table.ColumnWidth(1), 180);
}

// Alignments 1 and 2 keep 8 pixels from the column's side, 0 centres, and 7 starts at the column's
// edge. Rows are 20 apart from y = 8, and a column flag of 1 moves them down by 32: row 2 is at 8
// + 40 + 32 = 80 with the flag and at 48 without.
TEST_F(PlateTest, CellsArePlacedByAlignmentAndHeaderFlag) {
    struct Case {
        int column;
        int align;
        int flag;
        int row;
        int x;
        int y;
    };
    // Columns 0-100, 100-180, 180-300; the text is 16 pixels wide.
    const Case cases[] = {
        {0, 0, 1, 0, (100 - 16) / 2, 40},     {0, 1, 1, 0, 8, 40},
        {0, 2, 1, 0, 100 - 16 - 8, 40},       {0, 7, 1, 0, 0, 40},
        {1, 0, 1, 2, 100 + 32, 80},           {1, 1, 0, 2, 108, 48},
        {2, 2, 1, 1, 180 + 120 - 16 - 8, 60}, {2, 2, 0, 0, 180 + 120 - 16 - 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "column " << c.column << " align " << c.align << " flag " << c.flag);
        CKeldParamTable table;
        table.Create(300, 200);
        table.SetShape(3, 3);
        table.SetColumnEdge(0, 100);
        table.SetColumnEdge(1, 180);
        table.SetColumnAlign(c.column, c.align);
        table.SetColumnFlag(c.column, c.flag);
        table.SetCellText(c.column, c.row, "AB");
        int x = -1;
        int y = -1;
        ASSERT_TRUE(table.CellOrigin(c.column, c.row, &x, &y));
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(PlateTest, TableSettersIgnoreIndexesOutsideTheShape) {
    CKeldParamTable table;
    table.Create(300, 200);
    table.SetShape(2, 3);
    table.SetColumnEdge(0, 100);
    table.SetColumnEdge(1, 180);
    // With 2 rows and 3 columns, 3 is the first column outside. The first row outside is 2, and so
    // is the first edge, because the last column ends at the table's own width.
    for (const int bad : {-1, 3, 1000}) {
        SCOPED_TRACE(bad);
        table.SetColumnEdge(bad == 3 ? 2 : bad, 50);
        table.SetColumnAlign(bad, 1);
        table.SetColumnFlag(bad, 0);
        table.SetHeaderText(bad, "AB");
        table.SetCellText(bad, 0, "AB");
        table.SetCellText(0, bad == 3 ? 2 : bad, "AB");
    }
    EXPECT_EQ(table.ColumnWidth(0), 100);
    EXPECT_EQ(table.ColumnWidth(1), 80);
    EXPECT_EQ(table.ColumnWidth(2), 120);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(table.CellOrigin(0, 1, &x, &y));
    // 8 + 20 + 32 = 60 means that the column flag is 1 without having been set.
    EXPECT_EQ(y, 60);
    // A shape without rows is refused as a whole, so the 5 columns are not taken either.
    table.SetShape(0, 5);
    EXPECT_EQ(table.GetColumns(), 3);
    table.ClearCells();
    EXPECT_EQ(table.GetCell(2, 1)->GetWidth(), 0);
}

TEST_F(PlateTest, TheTableDrawsItsCellsWhereTheyArePlaced) {
    // No part pictures are loaded: only the cell's text shows.
    CKeldParamTable table;
    table.Create(300, 200);
    table.SetShape(2, 2);
    table.SetColumnEdge(0, 120);
    table.SetColumnFlag(1, 0);
    table.SetColumnAlign(1, CKeldParamTable::kRight);
    table.SetCellText(1, 1, "AB");
    CMemDIB background;
    ASSERT_TRUE(background.CopyFrom(screen_));
    table.Draw(100, 100, {0, 0, 100, 100});
    EXPECT_TRUE(Pixels(screen_) == Pixels(background)) << "outside the clip";
    table.Draw(100, 100, kScreen);
    const auto drawn = Pixels(screen_);
    ASSERT_TRUE(screen_.CopyFrom(background));
    CKeldText cell;
    cell.InitText("AB", -1, 0, 0, 1);
    // Column 1 starts at 120 and is 180 wide, so right alignment gives 120 + 180 - 16 - 8 = 276
    // inside the table. Row 1 without the header offset is at 8 + 20. The same text drawn alone at
    // that place has to give the same screen.
    cell.Draw(100 + 120 + 180 - 16 - 8, 100 + 8 + 20, kScreen);
    EXPECT_FALSE(Pixels(screen_) == Pixels(background));
    EXPECT_TRUE(drawn == Pixels(screen_));
}

TEST_F(PlateTest, AnInsetTextKeepsTheBox) {
    CKeldBasePlateText text;
    text.Create("AB", 120, 40, 5, CKeldText::kCentre, 0);
    // The new text is longer, yet the plate keeps its 120 x 40 box instead of growing with it.
    text.SetTextInset("ABCD");
    EXPECT_EQ(text.GetWidth(), 120);
    EXPECT_EQ(text.GetHeight(), 40);
    EXPECT_EQ(text.GetDefaultColor(), 7);
    EXPECT_EQ(text.GetFont(), 1);
}

}  // namespace
