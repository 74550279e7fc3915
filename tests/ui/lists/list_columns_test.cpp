// The list dialogs' column cells, row-line cells and the comparison of
// rows by a parameter.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/world/records/game_data.h"
#include "ui/lists/game_list_dlg.h"

namespace {

struct WidthCase {
    int width;
    int label;
    int align;
    bool first;
    int cells;
};

TEST(ListColumns, CellsComeFromTheWiderOfDescriptorAndLabel) {
    const WidthCase cases[] = {
        // The label decides: two cells more, or one when just shorter.
        {4, 4, 1, false, 6},
        {3, 6, 0, false, 8},
        {5, 4, 1, false, 6},
        // The descriptor decides.
        {8, 4, 1, false, 8},
        {8, 0, 0, true, 8},
        // Centred: an odd difference from the descriptor takes one more
        // cell, except in the first column.
        {5, 4, 2, false, 7},
        {5, 4, 2, true, 6},
        {3, 4, 2, false, 7},
        {4, 4, 2, false, 6},
        {8, 4, 2, false, 8},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.width << " L " << c.label << " A " << c.align
                                        << (c.first ? " first" : ""));
        const ListColumnCells cells = MeasureListColumn(c.width, c.align, c.label, c.first);
        EXPECT_EQ(cells.cells, c.cells);
        EXPECT_EQ(ListHeaderWidth(cells), c.cells * 8 + 8);
        // Every cell is one wider than the column's cells, whatever the
        // text, so that the cells line up under the headers.
        for (const char* text : {"", "1", "12345678", "123456789012"}) {
            const std::string cell =
                ListCellText(text, static_cast<int>(std::string(text).size()), cells);
            EXPECT_EQ(static_cast<int>(cell.size()), c.cells + 1) << text;
        }
    }
}

struct CellCase {
    const char* name;
    int cells;
    int width;
    int align;
    const char* text;
    const char* cell;
};

TEST(ListColumns, CellTextsByAlignment) {
    const CellCase cases[] = {
        {"too wide shows a star", 4, 4, 1, "12345", "   * "},
        {"too wide centred", 6, 4, 2, "1234567", "     * "},
        {"left", 6, 4, 0, "ab", "ab     "},
        {"right", 6, 4, 1, "ab", "    ab "},
        {"right full", 6, 4, 1, "abcdef", "abcdef "},
        // lead (6 - 4) / 2 + (4 - 2) / 2 = 2, trail 3: split again 2 and 3.
        {"centred", 6, 4, 2, "ab", "  ab   "},
        // lead 1 + 1 = 2, trail 3 + 1 = 4: split again as 3 and 3.
        {"centred split", 7, 4, 2, "ab", "   ab   "},
        // A text wider than the descriptor pulls the lead back.
        {"centred wide", 8, 4, 2, "abcdef", " abcdef  "},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ListColumnCells cells{c.cells, c.width, c.align};
        EXPECT_EQ(ListCellText(c.text, static_cast<int>(std::string(c.text).size()), cells),
                  c.cell);
    }
}

// A record with a sort value, a text and an alignment per code.
struct ValueRecord : CGameData {
    ValueRecord(int v, const char* t = "", int a = 1) : value(v), text(t), align(a) { SetKind(1); }
    int GetSortValue(int) const override { return value; }
    int GetParamText(std::string& out, int) const override {
        out = text;
        return static_cast<int>(out.size());
    }
    void GetParamDesc(int code, ParamDesc& desc) const override {
        desc = ParamDesc{};
        desc.code = code;
        desc.width = 4;
        desc.align = static_cast<std::uint8_t>(align);
    }
    int value;
    std::string text;
    int align;
};

int Sign(int v) {
    return (v > 0) - (v < 0);
}

struct CompareCase {
    const char* name;
    ValueRecord left;
    ValueRecord right;
    bool descending;
    int sign;
};

TEST(ListColumns, RowsCompareByValueHiddenLastAndLeftAlignedNonesByText) {
    const CompareCase cases[] = {
        {"smaller first", {3}, {7}, false, -1},
        {"the direction is the sorter's", {3}, {7}, true, -1},
        {"extremes do not overflow", {INT32_MIN + 1}, {INT32_MAX}, false, -1},
        {"hidden left, ascending", {-3}, {7}, false, 1},
        {"hidden left, descending", {-3}, {7}, true, -1},
        {"hidden right, ascending", {7}, {-3}, false, -1},
        {"hidden right, descending", {7}, {-3}, true, 1},
        {"both hidden", {-3}, {-3}, true, 0},
        {"left-aligned nones by text", {-1, "\xA5\x40", 0}, {-1, "\xA4\x40", 0}, false, 1},
        {"right-aligned nones are equal", {-1, "\xA5\x40", 1}, {-1, "\xA4\x40", 1}, false, 0},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(CGameListDlg::CompareRowsByParam(&c.left, &c.right, 9, c.descending)),
                  c.sign);
    }
    // A missing record counts as 0 with an empty text.
    const ValueRecord five(5);
    EXPECT_EQ(Sign(CGameListDlg::CompareRowsByParam(nullptr, &five, 9, false)), -1);
}

}  // namespace
