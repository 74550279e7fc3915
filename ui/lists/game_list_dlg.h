#pragma once
// CGameListDlg: the list dialog's columns and row lines. Each shown column
// is a parameter code of the records; its width in character cells comes
// from the code's descriptor and its label, its header is a button that
// sorts the rows by it, and every row line is one text of fixed-width
// cells under the headers. With a check column a check box stands in front
// of each line and an extra header moves the selected rows to the top.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/lists/list_base_dlg.h"
#include "ui/lists/list_button_ctrls.h"
#include "ui/lists/list_check_box.h"
#include "ui/lists/list_item_ctrl.h"
#include "ui/pictures/view_range.h"

// The cells of one column: its width in character cells (cells), the
// descriptor's width and its alignment (0 left, 1 right, 2 centred).
struct ListColumnCells {
    int cells = 0;
    int width = 0;
    int align = 0;
};

// The cells of a column of descriptor width |width| and |align| whose label
// is |labelLength| bytes; the first column never takes the centred
// column's extra cell.
ListColumnCells MeasureListColumn(int width, int align, int labelLength, bool first);
// The header's pixel width: 8 a cell and 8 more.
int ListHeaderWidth(const ListColumnCells& column);
// A text of |textWidth| cells laid out in the column's cells and one more:
// too wide, it shows as "*" at the right end.
std::string ListCellText(std::string_view text, int textWidth, const ListColumnCells& column);

class CGameListDlg : public CListBaseDlg {
public:
    static constexpr int kLineCount = 15;
    static constexpr int kHeaderCount = 20;
    static constexpr int kColumnSlots = 32;
    static constexpr int kFirstLineId = 7401;
    static constexpr int kFirstHeaderId = 7421;
    static constexpr int kFirstCheckBoxId = 7461;
    static constexpr int kCheckBoxToLine = kFirstCheckBoxId - kFirstLineId;
    // The check-column index when there is none: never a header's index.
    static constexpr int kNoCheckColumn = 7440;
    // Layout flags.
    static constexpr std::uint8_t kTwoTabRows = 0x1;
    static constexpr std::uint8_t kStillShift = 0x2;
    // Layout part types.
    static constexpr int kTypeRowLine = 47;
    static constexpr int kTypeHeader = 48;
    static constexpr int kTypeCheckBox = 49;
    // The style the row lines are laid out with.
    static constexpr int kRowStyle = 1;

    CGameListDlg(std::span<ListRow> rows, const ListDlgSetup& setup, const CKeldDataList& records,
                 int maximum, int mode);
    ~CGameListDlg() override;

    // The columns of a page after the fixed first column; their cells are
    // measured again.
    void SelectColumns(std::span<const std::uint8_t> codes);
    // The columns shown: at most the headers there are, one fewer with a
    // check column.
    int GetColumnCount() const;
    int GetColumnCode(int column) const { return columns_.GetCode(column); }
    const ListColumnCells& GetColumnCells(int column) const;
    // A header's pixel width, -1 for an unused slot.
    int GetColumnWidth(int column) const;
    int GetCheckColumn() const { return checkColumn_; }
    // The text of a row's line, one cell group per shown column.
    std::string BuildRowText(int row) const;
    // A header click: sorts by the column, or with the check column's
    // header moves the selected rows to the top.
    void SortByColumn(int column);
    std::uint32_t GetSortDirections() const { return directions_; }
    void SetSortDirections(std::uint32_t bits) { directions_ = bits; }

    // Orders two records by a parameter's sort value: hidden values last
    // in both directions, left-aligned columns of -1 by their texts.
    static int CompareRowsByParam(const CGameData* left, const CGameData* right, int code,
                                  bool descending);

    bool HasCheckColumn() const override;
    void InitRows() override;
    using CListBaseDlg::Refresh;
    void Refresh(std::uint32_t parts) override;
    // Moves the dialog's focus to an item.
    virtual void FocusControl(int id);
    virtual void UpdateButtons() {}

    const CViewRange& GetRowRange() const { return rowRange_; }
    // The lines shown: min(rows, 15).
    int GetShownLineCount() const;
    CListItemCtrl& GetRowLine(int line) { return lines_[static_cast<std::size_t>(line)]; }
    CListColumnCtrl& GetHeader(int index) { return headers_[static_cast<std::size_t>(index)]; }
    CListDlgCheckBox& GetCheckBox(int line) { return boxes_[static_cast<std::size_t>(line)]; }
    std::uint8_t GetLayoutFlags() const { return layoutFlags_; }
    void SetLayoutFlags(std::uint8_t flags) { layoutFlags_ = flags; }
    bool IsAlternateSkin() const { return alternate_ != 0; }
    void SetAlternateSkin(bool on) { alternate_ = on ? 1 : 0; }

    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    // The dialog's initialisation: rows, lines and focus.
    int CreateItems() override;
    void OnBackgroundDown(std::uint32_t flags, int x, int y) override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // A row line's or check box's command; whether it was one.
    bool OnListCommand(int id);
    void BuildColumnHeaders();
    void RefreshRowLines();
    // Each shown line enabled when selection is on and its row is not
    // disabled.
    void EnableShownLines();
    // Invalidates an item's object inside an update bracket.
    void RedrawItem(int id);
    // The item id of the row line or check box at a dialog point, -1 none.
    int LineItemAt(int x, int y);
    // The row a line or check box id stands for, -1 for none.
    int RowOfItem(int id) const;
    // The pressed check box follows the pointer while the button is held.
    void TrackCheckBox(int x, int y);
    // The press on a check box ends: a release over it sends its command.
    void ReleaseCheckBox(int x, int y);
    // The pressed check box lets go without a click.
    void CancelCheckBox();
    CListDlgCheckBox* GetPressedCheckBox() const { return pressedBox_; }
    // The record that answers for the columns' descriptors and labels.
    const CGameData* GetPrototype() const { return prototype_; }
    CViewRange& RowRange() { return rowRange_; }

private:
    void MeasureColumns();
    // A point of the dialog's client area in the screen's pixels.
    CVisualObject* ObjectAt(int x, int y);

    const CGameData* prototype_ = nullptr;
    std::uint32_t directions_ = 0;
    CViewRange rowRange_;
    CViewRange columnRange_;
    ListColumnSet columns_;
    std::array<ListColumnCells, kColumnSlots> cells_{};
    std::array<std::int32_t, kColumnSlots> widths_{};
    std::array<std::int32_t, kColumnSlots> positions_{};
    std::int32_t checkColumn_ = kNoCheckColumn;
    std::uint8_t layoutFlags_ = 0;
    std::int32_t alternate_ = 0;
    std::array<CListItemCtrl, kLineCount> lines_;
    std::array<CListColumnCtrl, kHeaderCount> headers_;
    std::array<CListDlgCheckBox, kLineCount> boxes_;
    std::array<DialogItemLink, kLineCount> lineLinks_{};
    std::array<DialogItemLink, kHeaderCount> headerLinks_{};
    std::array<DialogItemLink, kLineCount> boxLinks_{};
    CListDlgCheckBox* pressedBox_ = nullptr;
    int pressedBoxId_ = -1;
};
