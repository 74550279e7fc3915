/*
 * Shows data records as a table in a dialog, with a text line per row, a header per column and a
 * column of check boxes when several rows may be picked. The constructor registers the item
 * templates and measures the columns, CreateItems places the items, and Refresh fills in headers
 * and rows. Column widths in character cells drive both the header pixels and the padding of the
 * row text, which is what keeps them aligned. rowRange_ ties the screen to the data: the row on a
 * line is its first row plus the line number. Mouse input reaches the check boxes through
 * OnMessage, while clicks on lines, boxes and headers arrive in OnCommand and end in a toggled row
 * or a sort.
 */
#include "ui/game_list_dlg.h"

#include <algorithm>

#include "framework/text_measure.h"
#include "framework/visual_object.h"
#include "game/world/data_list.h"
#include "platform/codepage950.h"

namespace {

// The width of one half-width character; a full-width one takes two cells.
constexpr int kCellPixels = 8;
constexpr int kCheckHeaderWidth = 40;
// Provisional places of the lines, headers and check boxes; the layout
// places them again before anything is drawn.
constexpr int kGameListLineX = 173;
constexpr int kLineY = 185;
constexpr int kLineStep = 24;
constexpr int kHeaderX = 133;
constexpr int kHeaderY = 159;
constexpr int kBoxX = 141;
constexpr int kBoxY = 186;
constexpr int kStillShiftX = 56;
constexpr int kCheckShiftX = 40;
constexpr int kTabRowShiftY = 32;
constexpr std::uint32_t kLineItemFlags = 0x8400;
constexpr std::uint32_t kBoxItemFlags = 0x0400;

DialogItem ListItem(std::uint32_t flags, int type, int id, int x, int y, int width, int height) {
    DialogItem item =
        MakeLayoutItem(static_cast<std::uint16_t>(flags), static_cast<std::uint8_t>(type), 0, id, x,
                       y, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    return item;
}

}  // namespace

// ---- Columns and cells ------------------------------------------------------------

ListColumnCells MeasureListColumn(int width, int align, int labelLength, bool first) {
    // The column ends up at least two cells wider than its label. With a label of 8, a width of 4
    // gives 10 cells, a width of 9 also gives 10, and a width of 12 stays 12.
    int cells = std::max(width, labelLength);
    if (cells == labelLength) {
        cells += 2;
    } else if (cells == labelLength + 1) {
        cells += 1;
    }
    const int extra = cells - width;
    // A centred column gets an even surplus so that both sides receive the same margin: width 3
    // with label 4 gives 6 cells, a surplus of 3, and is raised to 7. The first column is left out
    // because BuildRowText aligns it to the left.
    if (!first && align == 2 && extra > 0 && extra % 2 == 1) {
        cells += 1;
    }
    return {cells, width, align};
}

int ListHeaderWidth(const ListColumnCells& column) {
    // The extra cell matches the blank that ends the text from ListCellText: a column of 10 cells
    // has a header of 88 pixels and row text 11 characters wide.
    return column.cells * kCellPixels + kCellPixels;
}

std::string ListCellText(std::string_view text, int textWidth, const ListColumnCells& column) {
    const int g = column.cells;
    const int w = column.width;
    // Text too wide for the column is replaced, not cut, so that later columns stay in place. In 6
    // cells it becomes five blanks, a star and a blank, the usual 7 characters.
    if (textWidth > g) {
        std::string cell(static_cast<std::size_t>(std::max(g - 1, 0)), ' ');
        cell += "* ";
        return cell;
    }
    int lead = 0;
    int trail = 0;
    switch (column.align) {
        case 1:
            lead = g - textWidth;
            trail = 1;
            break;
        case 2: {
            // For 7 cells, width 3 and a text of 2, lead is 2 and trail 4; their sum of 6 is then
            // split again into 3 and 3. The total is 3 + 2 + 3 = 8, one more than the cells, as in
            // the other alignments.
            lead = (g - w) / 2 + (w - textWidth) / 2;
            trail = std::max(g - textWidth - lead, 0) + 1;
            const int sum = lead + trail;
            if (sum >= 2) {
                lead = sum / 2;
                trail = sum - lead;
            }
            break;
        }
        default:
            trail = g - textWidth + 1;
            break;
    }
    std::string cell(static_cast<std::size_t>(std::max(lead, 0)), ' ');
    cell += text;
    cell.append(static_cast<std::size_t>(std::max(trail, 0)), ' ');
    return cell;
}

int CGameListDlg::CompareRowsByParam(const CGameData* left, const CGameData* right, int code,
                                     bool descending) {
    // The result follows ascending order whatever the direction, except for hidden values, whose
    // sign turns with it. An invalid record counts as 0.
    const bool leftValid = IsValidData(left);
    const bool rightValid = IsValidData(right);
    const int a = leftValid ? left->GetSortValue(code) : 0;
    const int b = rightValid ? right->GetSortValue(code) : 0;
    // A value of -1 on both sides means there is no number to compare, so left-aligned parameters
    // are compared by their text in Big5 order. With another alignment the two rows come out
    // equal.
    if (a == -1 && b == -1) {
        ParamDesc desc;
        if (leftValid) {
            left->GetParamDesc(code, desc);
        }
        if (desc.align == 0) {
            std::string leftText;
            std::string rightText;
            if (leftValid) {
                left->GetParamText(leftText, code);
            }
            if (rightValid) {
                right->GetParamText(rightText, code);
            }
            return platform::CompareBig5(leftText, rightText);
        }
    }
    if (a == kParamHidden && b == kParamHidden) {
        return 0;
    }
    // The sign flips with the direction so that a sort which reverses the result for descending
    // order still leaves hidden values at the end.
    if (a == kParamHidden) {
        return descending ? -1 : 1;
    }
    if (b == kParamHidden) {
        return descending ? 1 : -1;
    }
    // The sign of the difference, without its overflow.
    return (a > b) - (a < b);
}

// ---- Construction ---------------------------------------------------------------------

CGameListDlg::CGameListDlg(std::span<ListRow> rows, const ListDlgSetup& setup,
                           const CKeldDataList& records, int maximum, int mode)
    : CListBaseDlg(rows, setup, records, maximum, mode) {
    // The prototype supplies the labels and widths of the columns. When the list has no valid
    // first row, the first record of the table takes its place, so an empty list can still have
    // headers.
    prototype_ = GetRows().GetRecord(0);
    if (!IsValidData(prototype_)) {
        prototype_ = records.GetTableRecord(0);
    }
    columns_.Init(setup.columns, setup.firstColumn);
    const int room = GetLineRoom();
    for (int i = 0; i < kLineCount; ++i) {
        DialogItemLink& link = lineLinks_[static_cast<std::size_t>(i)];
        link.item = ListItem(kLineItemFlags, kTypeRowLine, kFirstLineId + i, kHeaderX,
                             kLineY + kLineStep * i, 0, 0);
        // The template is handed over by address, which is why the links are members and not
        // locals.
        AddItemTemplate(&link);
    }
    for (int i = 0; i < kHeaderCount; ++i) {
        DialogItemLink& link = headerLinks_[static_cast<std::size_t>(i)];
        link.item =
            ListItem(kLineItemFlags, kTypeHeader, kFirstHeaderId + i, kHeaderX, kHeaderY, 0, 0);
        AddItemTemplate(&link);
    }
    for (int i = 0; i < room; ++i) {
        DialogItemLink& link = boxLinks_[static_cast<std::size_t>(i)];
        link.item =
            ListItem(kBoxItemFlags, kTypeCheckBox, kFirstCheckBoxId + i, kBoxX,
                     kBoxY + kLineStep * i, CListDlgCheckBox::kSide, CListDlgCheckBox::kSide);
        AddItemTemplate(&link);
    }
    widths_.fill(-1);
    positions_.fill(-1);
    MeasureColumns();
}

CGameListDlg::~CGameListDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int CGameListDlg::GetColumnCount() const {
    // The headers bound the columns: those beyond them are not shown.
    const int room = HasCheckColumn() ? kHeaderCount - 1 : kHeaderCount;
    return std::min(columns_.Count(), room);
}

const ListColumnCells& CGameListDlg::GetColumnCells(int column) const {
    // Static, because the function returns a reference that must outlive the call.
    static const ListColumnCells none;
    return column >= 0 && column < kColumnSlots ? cells_[static_cast<std::size_t>(column)] : none;
}

int CGameListDlg::GetColumnWidth(int column) const {
    return column >= 0 && column < kColumnSlots ? widths_[static_cast<std::size_t>(column)] : -1;
}

void CGameListDlg::SelectColumns(std::span<const std::uint8_t> codes) {
    // This changes the codes and measures but draws nothing: headers and lines keep the old
    // columns until a Refresh with kRefreshHeaders and kRefreshRows.
    columns_.SetColumns(codes);
    MeasureColumns();
}

void CGameListDlg::MeasureColumns() {
    cells_.fill(ListColumnCells{});
    widths_.fill(-1);
    const int count = GetColumnCount();
    for (int column = 0; column < count; ++column) {
        const int code = columns_.GetCode(column);
        ParamDesc desc;
        std::string label;
        if (prototype_ != nullptr) {
            prototype_->GetParamDesc(code, desc);
            prototype_->ParamLabelText(code, label);
        }
        const auto index = static_cast<std::size_t>(column);
        // The label's length in bytes serves as its width in cells, which holds for Big5, where a
        // full-width character has two bytes.
        cells_[index] =
            MeasureListColumn(desc.width, desc.align, static_cast<int>(label.size()), column == 0);
        widths_[index] = ListHeaderWidth(cells_[index]);
    }
}

std::string CGameListDlg::BuildRowText(int row) const {
    const CGameData* record = GetRows().GetRecord(row);
    const bool valid = IsValidData(record);
    std::string line;
    const int count = GetColumnCount();
    for (int column = 0; column < count; ++column) {
        ListColumnCells cells = cells_[static_cast<std::size_t>(column)];
        // The first column is set to the left whatever its parameter asks for; MeasureColumns
        // passes the matching flag to MeasureListColumn.
        if (column == 0) {
            cells.align = 0;
        }
        std::string text;
        if (valid) {
            record->GetParamText(text, columns_.GetCode(column));
        }
        // An invalid record has empty texts but still gets padded cells, so its line keeps the
        // full width. Columns of 10 and 6 cells give 11 + 7 = 18 characters.
        line += ListCellText(text, GetTextWidthChars(text, true), cells);
    }
    return line;
}

bool CGameListDlg::HasCheckColumn() const {
    // With a single row, or a maximum of one pick, the boxes are dropped and a click on the line
    // does the picking.
    return CListBaseDlg::HasCheckColumn() && GetRowCount() > 1 && GetMaximum() > 1;
}

int CGameListDlg::GetShownLineCount() const {
    return std::min(GetRowCount(), kLineCount);
}

// ---- Items and controls ---------------------------------------------------------------

CDIB* CGameListDlg::GetItemImage(int id) {
    // Item ids run in consecutive blocks, so the offset from the first id of a block is the index
    // of the control. The dialog owns these controls as members.
    if (id >= kFirstLineId && id < kFirstLineId + kLineCount) {
        return &lines_[static_cast<std::size_t>(id - kFirstLineId)];
    }
    if (id >= kFirstHeaderId && id < kFirstHeaderId + kHeaderCount) {
        return &headers_[static_cast<std::size_t>(id - kFirstHeaderId)];
    }
    if (id >= kFirstCheckBoxId && id < kFirstCheckBoxId + kLineCount) {
        return &boxes_[static_cast<std::size_t>(id - kFirstCheckBoxId)];
    }
    return nullptr;
}

int CGameListDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    switch (LayoutItemType(*item)) {
        case kTypeRowLine:
            if (auto* line = dynamic_cast<CListItemCtrl*>(control)) {
                // Lines, headers and boxes start out empty; their texts come later from
                // RefreshRowLines and BuildColumnHeaders. A control of the wrong class makes the
                // creation return 0.
                line->SetTextAndStyle(LayoutItemWidth(*item), "", kRowStyle);
                return 1;
            }
            return 0;
        case kTypeHeader:
            if (auto* header = dynamic_cast<CListColumnCtrl*>(control)) {
                header->SetRange(&columnRange_);
                return 1;
            }
            return 0;
        case kTypeCheckBox:
            if (auto* box = dynamic_cast<CListDlgCheckBox*>(control)) {
                box->Create("", CListDlgCheckBox::kClear);
                return 1;
            }
            return 0;
        default:
            return CListBaseDlg::CreateItemControl(control, item);
    }
}

int CGameListDlg::CreateItems() {
    CListBaseDlg::CreateItems();
    // Sets up rowRange_ and the cursor, which the focus step at the end of this method relies on.
    InitRows();
    UpdateDisabledRows();
    const bool check = HasCheckColumn();
    // The lines' x of 173 leaves room for the 40 pixels of check boxes. Without them the lines
    // move to 173 - 40 = 133, directly under the first header; the still shift adds 56 in either
    // case.
    const int shiftX =
        ((layoutFlags_ & kStillShift) != 0 ? kStillShiftX : 0) - (check ? 0 : kCheckShiftX);
    const int shiftY = (layoutFlags_ & kTwoTabRows) != 0 ? kTabRowShiftY : 0;
    const int shown = GetShownLineCount();
    for (int i = 0; i < kLineCount; ++i) {
        const int id = kFirstLineId + i;
        if (i < shown) {
            MoveItem(id, kGameListLineX + shiftX, kLineY + kLineStep * i + shiftY);
            EnableItem(id, true);
            ShowItem(id);
        } else {
            EnableItem(id, false);
            HideItem(id);
        }
        lines_[static_cast<std::size_t>(i)].SetBackgroundShown(IsSelectionOn());
    }
    // The headers stay hidden until BuildColumnHeaders has given them text, width and place.
    for (int i = 0; i < kHeaderCount; ++i) {
        HideItem(kFirstHeaderId + i);
    }
    for (int i = 0; i < kLineCount; ++i) {
        HideItem(kFirstCheckBoxId + i);
        if (check && i < shown) {
            MoveItem(kFirstCheckBoxId + i, kBoxX, kBoxY + kLineStep * i + shiftY);
        }
    }
    const int cursor = GetRows().GetCursor();
    if (cursor >= 0) {
        FocusControl(kFirstLineId + cursor - rowRange_.GetFirst());
    }
    return 1;
}

void CGameListDlg::InitRows() {
    const int count = GetRowCount();
    rowRange_.Init(count, GetLineRoom(), 1);
    // An empty list has no row that could carry the cursor flag or the focus.
    if (count == 0) {
        return;
    }
    int cursor = GetRows().GetCursor();
    if (cursor < 0 || cursor >= count) {
        cursor = 0;
    }
    // The current row is set before GetFirst is read below, because the first visible row may
    // depend on it.
    rowRange_.SetCurrent(cursor);
    GetRows().SetFlags(cursor, kListRowCursor, CListRowArray::kFlagsAdd);
    // Focus needs a window, and the rows can be set up before there is one.
    if (GetSafeHwnd() != 0) {
        FocusControl(kFirstLineId + cursor - rowRange_.GetFirst());
    }
}

void CGameListDlg::FocusControl(int id) {
    SetFocusItem(id);
}

// ---- Refresh ----------------------------------------------------------------------------

void CGameListDlg::Refresh(std::uint32_t parts) {
    CListBaseDlg::Refresh(parts);
    if ((parts & kRefreshHeaders) != 0) {
        BuildColumnHeaders();
    }
    // A change of the disabled flags redraws the lines as well, since SetRow is given the row's
    // flags along with its text.
    if ((parts & (kRefreshRows | kRefreshDisabled | kRefreshRowsAgain)) != 0) {
        RefreshRowLines();
    }
}

void CGameListDlg::BuildColumnHeaders() {
    const int count = GetColumnCount();
    const bool check = HasCheckColumn();
    const bool stillShift = (layoutFlags_ & kStillShift) != 0;
    // The check column pushes the data columns 40 pixels to the right: the first header moves from
    // 133 to 173, the x that CreateItems gives the lines.
    const int shiftX = (stillShift ? kStillShiftX : 0) + (check ? kCheckShiftX : 0);
    const int y = (layoutFlags_ & kTwoTabRows) != 0 ? kHeaderY + kTabRowShiftY : kHeaderY;
    positions_.fill(-1);
    int x = kHeaderX;
    for (int column = 0; column < count; ++column) {
        const auto index = static_cast<std::size_t>(column);
        std::string label;
        if (prototype_ != nullptr) {
            prototype_->ParamLabelText(columns_.GetCode(column), label);
        }
        headers_[index].Set(label, widths_[index], column, IsAlternateSkin(),
                            CListColumnCtrl::kNoArrow);
        // Stored without shiftX, so these are places relative to a table that starts at kHeaderX.
        positions_[index] = x;
        MoveItem(kFirstHeaderId + column, x + shiftX, y);
        ShowItem(kFirstHeaderId + column);
        x += widths_[index];
    }
    int used = count;
    // Reset before the test so that SortByColumn does not take a data column for the check column
    // once the boxes are gone.
    checkColumn_ = kNoCheckColumn;
    if (check) {
        const auto index = static_cast<std::size_t>(count);
        headers_[index].Set(kCheckMark, kCheckHeaderWidth, count, IsAlternateSkin(),
                            CListColumnCtrl::kNoArrow);
        // The check header takes the place that shiftX left free in front of the first column,
        // although its index comes after the data columns.
        MoveItem(kFirstHeaderId + count, stillShift ? kHeaderX + kStillShiftX : kHeaderX, y);
        ShowItem(kFirstHeaderId + count);
        checkColumn_ = count;
        used = count + 1;
    }
    // Headers left over from a wider selection of columns are emptied and hidden.
    for (int i = used; i < kHeaderCount; ++i) {
        headers_[static_cast<std::size_t>(i)].Set("", 0, i, IsAlternateSkin(),
                                                  CListColumnCtrl::kNoArrow);
        HideItem(kFirstHeaderId + i);
    }
    columnRange_.Init(count, kHeaderCount, -1);
    columnRange_.SetCurrent(0);
}

void CGameListDlg::RefreshRowLines() {
    const int lines = std::min(GetRowCount(), GetLineRoom());
    const bool check = HasCheckColumn();
    BeginUpdate();
    for (int line = 0; line < lines && line < kLineCount; ++line) {
        const int row = rowRange_.GetFirst() + line;
        // With selection off the line gets no flags, so cursor and picked rows are not marked; the
        // box below still reads the real flags.
        const std::uint32_t flags = IsSelectionOn() ? GetRows().GetFlags(row) : 0;
        lines_[static_cast<std::size_t>(line)].SetRow(BuildRowText(row), flags, kRowStyle);
        RedrawItem(kFirstLineId + line);
        if (check) {
            const bool selected = (GetRows().GetFlags(row) & kListRowSelected) != 0;
            boxes_[static_cast<std::size_t>(line)].SetText(selected ? kCheckMark : "");
            RedrawItem(kFirstCheckBoxId + line);
        }
    }
    EndUpdate();
}

void CGameListDlg::EnableShownLines() {
    const int shown = GetShownLineCount();
    for (int line = 0; line < shown; ++line) {
        const int row = rowRange_.GetFirst() + line;
        const bool disabled = (GetRows().GetFlags(row) & kListRowDisabled) != 0;
        // Enabling follows the row and not the line, so it has to be renewed whenever flags change
        // or another row moves onto the line.
        EnableItem(kFirstLineId + line, IsSelectionOn() && !disabled);
    }
}

void CGameListDlg::RedrawItem(int id) {
    // An item without a visual object is skipped. The update pair here nests inside those of
    // RefreshRowLines and SortByColumn.
    if (CVisualObject* object = GetItemVisual(id)) {
        BeginUpdate();
        object->Invalidate();
        EndUpdate();
    }
}

// ---- Sorting ----------------------------------------------------------------------------

void CGameListDlg::SortByColumn(int column) {
    // The arrows go first, so sorting by the check column leaves no arrow on a data column.
    for (CListColumnCtrl& header : headers_) {
        header.SetArrow(CListColumnCtrl::kNoArrow);
    }
    columnRange_.SetCurrent(column);
    // The check column's index equals the column count, so it must be handled before the range
    // test below, which would reject it.
    if (column == checkColumn_) {
        GetRows().MoveCheckedToFront();
        RefreshRowLines();
        return;
    }
    const CGameData* first = GetRows().GetRecord(0);
    if (first == nullptr || column < 0 || column >= GetColumnCount()) {
        return;
    }
    const std::uint32_t bit = 1u << (column % 32);
    // Flips this column's bit, so repeated clicks alternate the order. From a clear bit the first
    // click sorts descending, unless the record reports a sort direction of its own, which inverts
    // it. Columns 32 apart would share a bit.
    directions_ ^= bit;
    const int code = columns_.GetCode(column);
    const bool valid = IsValidData(first);
    // A parameter may sort by another code than the one it displays; the comparison receives the
    // sort code.
    const int sortCode = valid ? first->GetSortCode(code) : code;
    bool descending = (directions_ & bit) != 0;
    if (valid && first->GetSortDirection(code) != 0) {
        descending = !descending;
    }
    GetRows().Sort(&CGameListDlg::CompareRowsByParam, sortCode, descending);
    BeginUpdate();
    // Redraws the lines in their new order without kRefreshHeaders, because rebuilding the headers
    // would clear the arrow and set the current column back to 0.
    Refresh(kRefreshDisabled);
    headers_[static_cast<std::size_t>(column)].SetArrow(descending ? CListColumnCtrl::kDescending
                                                                   : CListColumnCtrl::kAscending);
    RedrawItem(kFirstHeaderId + column);
    EndUpdate();
}

// ---- Commands and mouse -----------------------------------------------------------------

int CGameListDlg::RowOfItem(int id) const {
    int line = -1;
    if (id >= kFirstLineId && id < kFirstLineId + kLineCount) {
        line = id - kFirstLineId;
    } else if (id >= kFirstCheckBoxId && id < kFirstCheckBoxId + kLineCount) {
        line = id - kFirstCheckBoxId;
    }
    if (line < 0) {
        return -1;
    }
    const int row = rowRange_.GetFirst() + line;
    return row < GetRowCount() ? row : -1;
}

bool CGameListDlg::OnListCommand(int id) {
    const bool line = id >= kFirstLineId && id < kFirstLineId + kLineCount;
    const bool box = id >= kFirstCheckBoxId && id < kFirstCheckBoxId + kLineCount;
    if (!line && !box) {
        return false;
    }
    const int row = RowOfItem(id);
    if (row < 0) {
        // True means that the id belongs to the list, not that something changed, so OnCommand
        // does not pass it on to the base class.
        return true;
    }
    if (IsSelectionOn()) {
        ToggleRow(row);
        GetRows().SetFlags(row, kListRowCursor, CListRowArray::kFlagsAdd);
        BeginUpdate();
        Refresh(kRefreshDisabled);
        // Toggling a row can change which others are disabled, so the lines are enabled anew after
        // the refresh.
        EnableShownLines();
        EndUpdate();
    }
    UpdateButtons();
    return true;
}

platform::LRESULT CGameListDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (OnListCommand(id)) {
        // In a single pick the click also confirms: once the toggle leaves counter 1 above zero
        // the dialog closes through OnOK, otherwise it stays open.
        if (IsSinglePick() && GetRows().GetCounter(1) > 0) {
            OnOK();
        }
        return 1;
    }
    if (id >= kFirstHeaderId && id < kFirstHeaderId + kHeaderCount) {
        SortByColumn(id - kFirstHeaderId);
        return 1;
    }
    return CListBaseDlg::OnCommand(wParam, lParam);
}

CVisualObject* CGameListDlg::ObjectAt(int x, int y) {
    // Mouse positions are relative to the view while the objects are hit-tested with its origin
    // added: x 50 in a view whose left is 100 tests 150.
    return GetVisualObjectList()->HitTest(x + GetViewRect().left, y + GetViewRect().top);
}

int CGameListDlg::LineItemAt(int x, int y) {
    // Headers and other items give -1 as well, so callers see nothing but lines and boxes.
    const DialogItem* item = ItemOfObject(ObjectAt(x, y));
    if (item == nullptr) {
        return -1;
    }
    const int id = item->id;
    const bool line = id >= kFirstLineId && id < kFirstLineId + kLineCount;
    const bool box = id >= kFirstCheckBoxId && id < kFirstCheckBoxId + kLineCount;
    return line || box ? id : -1;
}

void CGameListDlg::OnBackgroundDown(std::uint32_t flags, int x, int y) {
    const int id = LineItemAt(x, y);
    // LineItemAt also returns line ids and -1; the comparison singles out the boxes because their
    // ids lie above those of the lines.
    if (id >= kFirstCheckBoxId && IsItemShown(id) != 0) {
        CVisualObject* object = GetItemVisual(id);
        DibRect rect;
        object->GetRect(&rect);
        // Remembers the box so that later moves and the release go to it, wherever the mouse is by
        // then.
        pressedBox_ = &boxes_[static_cast<std::size_t>(id - kFirstCheckBoxId)];
        pressedBoxId_ = id;
        BeginUpdate();
        // Press expects a point relative to the box, so the view origin is added and the corner of
        // the object subtracted.
        pressedBox_->Press(x + GetViewRect().left - rect.left, y + GetViewRect().top - rect.top);
        object->Invalidate();
        EndUpdate();
        return;
    }
    CListBaseDlg::OnBackgroundDown(flags, x, y);
}

void CGameListDlg::TrackCheckBox(int x, int y) {
    // Without a box pressed in OnBackgroundDown a drag does nothing here.
    CVisualObject* object = pressedBox_ != nullptr ? GetItemVisual(pressedBoxId_) : nullptr;
    if (object == nullptr) {
        return;
    }
    DibRect rect;
    object->GetRect(&rect);
    if (pressedBox_->Press(x + GetViewRect().left - rect.left, y + GetViewRect().top - rect.top)) {
        RedrawItem(pressedBoxId_);
    }
}

void CGameListDlg::ReleaseCheckBox(int x, int y) {
    CVisualObject* object = pressedBox_ != nullptr ? GetItemVisual(pressedBoxId_) : nullptr;
    CListDlgCheckBox* box = pressedBox_;
    const int id = pressedBoxId_;
    // The press is forgotten before the command is sent, since handling a click on a box can
    // refresh the list or close the dialog.
    pressedBox_ = nullptr;
    pressedBoxId_ = -1;
    if (object == nullptr) {
        return;
    }
    DibRect rect;
    object->GetRect(&rect);
    const int click =
        box->Release(x + GetViewRect().left - rect.left, y + GetViewRect().top - rect.top);
    RedrawItem(id);
    // Toggling the row is left to the command, so a box click takes the same path through
    // OnListCommand as a click on its line.
    if (click != 0) {
        NotifyCommand(id);
    }
}

void CGameListDlg::CancelCheckBox() {
    if (pressedBox_ == nullptr) {
        return;
    }
    // A release far outside keeps the box as it was.
    pressedBox_->Release(-CListDlgCheckBox::kSide, -CListDlgCheckBox::kSide);
    RedrawItem(pressedBoxId_);
    pressedBox_ = nullptr;
    pressedBoxId_ = -1;
}

platform::LRESULT CGameListDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    switch (message) {
        case platform::WM_MOUSEMOVE: {
            const auto flags = static_cast<std::uint32_t>(wParam);
            if ((flags & platform::MK_LBUTTON) != 0) {
                TrackCheckBox(x, y);
            } else {
                const int id = LineItemAt(x, y);
                if (id >= kFirstCheckBoxId && IsItemShown(id) != 0) {
                    // Boxes do not take the focus themselves: hovering over one focuses the line
                    // beside it, if that is enabled. The comparison with the current focus avoids
                    // setting it again on each move.
                    const int line = id - kCheckBoxToLine;
                    if (IsItemEnabled(line) != 0 && GetFocusItemId() != line) {
                        FocusControl(line);
                    }
                }
            }
            break;
        }
        case platform::WM_LBUTTONDOWN: {
            const DialogItem* item = ItemOfObject(ObjectAt(x, y));
            if (item != nullptr && item->id >= kFirstHeaderId &&
                item->id < kFirstHeaderId + kHeaderCount) {
                // Pressing a header makes its column current at once, before the command that
                // sorts by it.
                columnRange_.SetCurrent(item->id - kFirstHeaderId);
            }
            break;
        }
        case platform::WM_LBUTTONUP:
            ReleaseCheckBox(x, y);
            break;
        default:
            break;
    }
    // The base class sees the message in every case; the work above is done in addition to its own
    // handling.
    return CListBaseDlg::OnMessage(message, wParam, lParam);
}
