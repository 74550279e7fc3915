#pragma once
// CKeldParamTable: a table of text cells on a nine-part plate, in columns
// split by separator lines at set edges, each column with an optional
// header plate and its own alignment; rows follow every 20 pixels.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text.h"

class CKeldParamTable : public CSprite {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kMargin = 8;
    // Where the first row starts with and without the column's header.
    static constexpr int kFirstRowWithHeader = 40;
    static constexpr int kFirstRowWithoutHeader = 8;
    enum Align { kCentred = 0, kLeft = 1, kRight = 2 };

    // One row of one column, no edges.
    CKeldParamTable();

    // Size and background.
    void Create(int width, int height);
    // Replaces the separators, header plates, edges (then unset),
    // alignments (0), header flags (1) and cells (empty); a shape below
    // 1 x 1 changes nothing.
    void SetShape(int rows, int columns);
    // The setters ignore a column or row outside the shape.
    void SetColumnEdge(int index, int x);
    void SetColumnAlign(int column, int value);
    void SetColumnFlag(int column, int value);
    // Nothing on a table of several columns whose edges were never set.
    void SetHeaderText(int column, std::string_view text);
    void SetCellText(int column, int row, std::string_view text);
    void ClearCells();

    void Draw(int x, int y, const DibRect& clip) override;

    int GetRows() const { return rows_; }
    int GetColumns() const { return columns_; }
    // The column's width; 0 when it cannot be known (no edges).
    int ColumnWidth(int column) const;
    // The column's left edge within the table.
    int ColumnLeft(int column) const;
    // Where the cell's text is drawn, relative to the table; false for a
    // cell outside the shape or while the columns are unknown.
    bool CellOrigin(int column, int row, int* x, int* y) const;
    const CKeldHeaderPlateText* GetHeader(int column) const;
    const CKeldText* GetCell(int column, int row) const;
    const CKeldBasePlate& GetPlate() const { return plate_; }

private:
    bool HasColumn(int column) const { return column >= 0 && column < columns_; }
    // One column, or edges set.
    bool ColumnsKnown() const { return columns_ <= 1 || !edges_.empty(); }

    std::int32_t rows_ = 1;
    std::int32_t columns_ = 1;
    CKeldBasePlate plate_;
    std::unique_ptr<CKeldBasePlateSeparator[]> separators_;
    std::unique_ptr<CKeldHeaderPlateText[]> headers_;
    std::unique_ptr<CKeldText[]> cells_;
    // Empty until an edge is set, then columns - 1 values.
    std::vector<std::int32_t> edges_;
    std::vector<std::int32_t> aligns_;
    std::vector<std::int32_t> headerFlags_;
};
