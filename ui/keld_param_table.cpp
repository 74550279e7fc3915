/*
 * Draws a grid of texts on a plate, with separators between the columns and a header plate over
 * each column whose flag is 1. Create comes first, because SetShape sizes the separators from the
 * table's height. SetShape comes before the other setters, because it replaces the arrays they
 * write to. Text setters and drawing also wait on ColumnsKnown(), and header widths are taken from
 * the column edges when the text is set.
 */
#include "ui/keld_param_table.h"

#include <algorithm>

#include "framework/dib_rect.h"

namespace {

constexpr int kCellFont = 1;
constexpr int kSeparatorShortening = 16;
constexpr int kHeaderPadding = 16;
constexpr int kParamTableHeaderCharWidth = 8;

}  // namespace

// One header, cell, alignment and flag exist from the start, so the arrays are not null before
// SetShape.
CKeldParamTable::CKeldParamTable() {
    headers_ = std::make_unique<CKeldHeaderPlateText[]>(1);
    cells_ = std::make_unique<CKeldText[]>(1);
    aligns_.assign(1, kCentred);
    headerFlags_.assign(1, 1);
}

void CKeldParamTable::Create(int width, int height) {
    // The clamp comes before the narrowing to 16 bits: a negative size becomes 0 and a large one
    // kMaxSide.
    width_ = static_cast<std::int16_t>(std::clamp(width, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
    plate_.CreateStyled(width, height, 0);
}

// A shape without rows or columns is refused and the old one stays. An accepted shape discards
// earlier texts, edges, alignments and flags.
void CKeldParamTable::SetShape(int rows, int columns) {
    if (rows < 1 || columns < 1) {
        return;
    }
    rows_ = rows;
    columns_ = columns;
    // One entry per column keeps the array non-empty, but only the first columns - 1 are created,
    // since the last column has no separator on its right.
    separators_ = std::make_unique<CKeldBasePlateSeparator[]>(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns - 1; ++i) {
        separators_[static_cast<std::size_t>(i)].Create(GetHeight() - kSeparatorShortening);
    }
    headers_ = std::make_unique<CKeldHeaderPlateText[]>(static_cast<std::size_t>(columns));
    edges_.clear();
    aligns_.assign(static_cast<std::size_t>(columns), kCentred);
    headerFlags_.assign(static_cast<std::size_t>(columns), 1);
    cells_ = std::make_unique<CKeldText[]>(static_cast<std::size_t>(rows) *
                                           static_cast<std::size_t>(columns));
}

// Edge i is the boundary between columns i and i + 1, so the last valid index is columns_ - 2.
void CKeldParamTable::SetColumnEdge(int index, int x) {
    if (index < 0 || index > columns_ - 2) {
        return;
    }
    // The first edge set creates the others as 0. With three columns and only edge 0 set to 100,
    // column 1 has width 0 - 100 = -100 until edge 1 follows.
    if (edges_.empty()) {
        edges_.assign(static_cast<std::size_t>(columns_ - 1), 0);
    }
    edges_[static_cast<std::size_t>(index)] = x;
}

void CKeldParamTable::SetColumnAlign(int column, int value) {
    if (HasColumn(column)) {
        aligns_[static_cast<std::size_t>(column)] = value;
    }
}

void CKeldParamTable::SetColumnFlag(int column, int value) {
    if (HasColumn(column)) {
        headerFlags_[static_cast<std::size_t>(column)] = value;
    }
}

// The column must be below columns_, as only the lower bound is checked here.
int CKeldParamTable::ColumnLeft(int column) const {
    if (column <= 0 || edges_.empty()) {
        return 0;
    }
    return edges_[static_cast<std::size_t>(column - 1)];
}

// In a table 300 wide with edges 100 and 180 the widths are 100, 80 and 300 - 180 = 120.
int CKeldParamTable::ColumnWidth(int column) const {
    const int c = columns_;
    if (c <= 1) {
        return GetWidth();
    }
    if (edges_.empty() || !HasColumn(column)) {
        return 0;
    }
    if (column == c - 1) {
        return GetWidth() - edges_[static_cast<std::size_t>(c - 2)];
    }
    if (column == 0) {
        return edges_[0];
    }
    return edges_[static_cast<std::size_t>(column)] - edges_[static_cast<std::size_t>(column - 1)];
}

void CKeldParamTable::SetHeaderText(int column, std::string_view text) {
    if (!HasColumn(column) || !ColumnsKnown()) {
        return;
    }
    const int length = static_cast<int>(std::min<std::size_t>(text.size(), CMemDIB::kMaxSide));
    // The plate fills the column less the padding, but grows for a long text: 10 characters in a
    // column of 80 give max(64, 96) = 96, which is wider than the column.
    const int width = std::max(ColumnWidth(column) - kHeaderPadding,
                               kParamTableHeaderCharWidth * length + kHeaderPadding);
    headers_[static_cast<std::size_t>(column)].Create(text, width, kHeaderHeight);
}

void CKeldParamTable::SetCellText(int column, int row, std::string_view text) {
    if (!HasColumn(column) || row < 0 || row >= rows_ || !ColumnsKnown()) {
        return;
    }
    // Cells are stored row by row: with 3 columns, column 2 of row 1 is cell 2 + 1 * 3 = 5.
    cells_[static_cast<std::size_t>(column + row * columns_)].InitText(text, -1, 0, 0, kCellFont);
}

void CKeldParamTable::ClearCells() {
    const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    for (std::size_t i = 0; i < count; ++i) {
        cells_[i].SetText("", CKeldText::kCentre);
    }
}

// The pointer lasts until the next accepted SetShape, which replaces the array. The same goes for
// GetCell.
const CKeldHeaderPlateText* CKeldParamTable::GetHeader(int column) const {
    return HasColumn(column) ? &headers_[static_cast<std::size_t>(column)] : nullptr;
}

const CKeldText* CKeldParamTable::GetCell(int column, int row) const {
    if (!HasColumn(column) || row < 0 || row >= rows_) {
        return nullptr;
    }
    return &cells_[static_cast<std::size_t>(column + row * columns_)];
}

// Gives the position relative to the table's corner. On false, x and y are left unwritten.
bool CKeldParamTable::CellOrigin(int column, int row, int* x, int* y) const {
    const CKeldText* cell = GetCell(column, row);
    if (cell == nullptr || !ColumnsKnown()) {
        return false;
    }
    const int width = ColumnWidth(column);
    const int textWidth = cell->GetWidth();
    int offset = 0;
    switch (aligns_[static_cast<std::size_t>(column)]) {
        case kCentred:
            // A text wider than its column gets a negative offset and overhangs on both sides.
            offset = (width - textWidth) / 2;
            break;
        case kLeft:
            offset = kMargin;
            break;
        case kRight:
            offset = width - textWidth - kMargin;
            break;
        // An unknown alignment puts the text flush with the column's left edge, without the
        // margin.
        default:
            break;
    }
    *x = ColumnLeft(column) + offset;
    *y = (headerFlags_[static_cast<std::size_t>(column)] == 1 ? kFirstRowWithHeader
                                                              : kFirstRowWithoutHeader) +
         row * kRowHeight;
    return true;
}

void CKeldParamTable::Draw(int x, int y, const DibRect& clip) {
    if (!RectsMeet({x, y, x + GetWidth(), y + GetHeight()}, clip)) {
        return;
    }
    plate_.Draw(x, y, clip);
    if (!ColumnsKnown()) {
        return;
    }
    for (int i = 0; i < columns_ - 1; ++i) {
        separators_[static_cast<std::size_t>(i)].Draw(x + edges_[static_cast<std::size_t>(i)],
                                                      y + kMargin, clip);
    }
    for (int i = 0; i < columns_; ++i) {
        // The test is for exactly 1, as in CellOrigin, so a column without a header also starts
        // its rows at kFirstRowWithoutHeader.
        if (headerFlags_[static_cast<std::size_t>(i)] == 1) {
            headers_[static_cast<std::size_t>(i)].Draw(x + ColumnLeft(i) + kMargin, y + kMargin,
                                                       clip);
        }
    }
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            int cx = 0;
            int cy = 0;
            if (CellOrigin(column, row, &cx, &cy)) {
                cells_[static_cast<std::size_t>(column + row * columns_)].Draw(x + cx, y + cy,
                                                                               clip);
            }
        }
    }
}
