#pragma once
// CListBaseDlg: the base of the list dialogs. It keeps the rows of a data
// list (their records, selection and cursor) in a row array over a buffer
// its kind provides, and the rules of selection: whether selection is on,
// a maximum, single choice, must choose, and a filter that a candidate
// selection must pass.

#include <cstdint>
#include <span>

#include "ui/dialogs/keld_dlg.h"
#include "ui/lists/list_row_array.h"
#include "ui/lists/list_types.h"

class CKeldDataList;

// What each kind of list hands the list dialog.
struct ListDlgSetup {
    // The picker title: the dialog's caption and the title plate's text.
    const char* title = nullptr;
    // The id of the dialog's layout header, its help key.
    std::uint32_t dialogId = 0;
    std::int32_t framework = 1;
    // The columns shown before a page is chosen.
    std::span<const std::uint8_t> columns;
    // The always-shown first column (the record's name), -1 none.
    std::int32_t firstColumn = ListColumnSet::kNoFixedColumn;
    std::span<const ListColumnPage> pages;
};

// Non-zero when the candidate selection is acceptable.
using ListSelectionFilter = int (*)(CKeldDataList* candidate);

class CListBaseDlg : public CKeldDlg {
public:
    // Mode flags.
    static constexpr std::uint32_t kMustChoose = 0x1;
    static constexpr std::uint32_t kSelectionOn = 0x10000;
    static constexpr std::uint32_t kSingleChoice = 0x20000;
    // Refresh parts.
    static constexpr std::uint32_t kRefreshRows = 0x01;
    static constexpr std::uint32_t kRefreshDisabled = 0x02;
    static constexpr std::uint32_t kRefreshHeaders = 0x10;
    static constexpr std::uint32_t kRefreshRowsAgain = 0x20;
    static constexpr std::uint32_t kRefreshPages = 0x40;
    static constexpr std::uint32_t kRefreshAll = 0x7fffffff;
    // The room the list makes for its lines, whatever its rows.
    static constexpr int kFewestLines = 9;
    static constexpr int kMostLines = 15;
    // GetSelection's modes besides a flag bit.
    static constexpr int kSelectCursor = 0;
    static constexpr int kSelectAllRows = 4;

    // Rows for the records of the list, up to the buffer's size; the
    // maximum selection (0 or below: selection off) and the mode argument.
    CListBaseDlg(std::span<ListRow> rows, const ListDlgSetup& setup, const CKeldDataList& records,
                 int maximum, int mode);
    ~CListBaseDlg() override;

    void SetMustChoose(int flag) { SetMode(kMustChoose, flag); }
    void SetSelectionEnabled(int flag) { SetMode(kSelectionOn, flag); }
    void SetSingleChoice(int flag) { SetMode(kSingleChoice, flag); }
    bool IsMustChoose() const { return (mode_ & kMustChoose) != 0; }
    bool IsSelectionOn() const { return (mode_ & kSelectionOn) != 0; }
    bool IsSingleChoice() const { return (mode_ & kSingleChoice) != 0; }
    std::uint32_t GetMode() const { return mode_; }
    int GetMaximum() const { return maximum_; }
    void SetFilter(ListSelectionFilter filter) { filter_ = filter; }
    std::int32_t GetFrameworkWord() const { return framework_; }
    const char* GetTitle() const { return title_; }

    // Sets flag bit n on the first row of each record of the list, after
    // clearing it on every row unless keep; nothing without rows or for
    // bit 4. Then the rows start again (InitRows).
    void MarkRows(const CKeldDataList& list, int bit, int keep);
    // Empties the list and fills it in row order: mode 0 the cursor row's
    // record, mode 4 every row's, any other n the rows holding flag bit n.
    // Answers the list's count.
    int GetSelection(CKeldDataList& list, int mode) const;

    CListRowArray& GetRows() { return rows_; }
    const CListRowArray& GetRows() const { return rows_; }
    int GetRowCount() const { return rows_.Count(); }
    // The row count held to 9..15.
    int GetLineRoom() const;

    using CKeldDlg::Refresh;
    virtual void Refresh(std::uint32_t parts);
    virtual void InitRows() {}
    // The new flags of a clicked row.
    virtual void ToggleRow(int row);
    virtual void UpdateDisabledRows();
    virtual void ComputeRowDisabled(int row);
    virtual bool HasCheckColumn() const;
    virtual bool IsSinglePick() const;

protected:
    // More records than the maximum, or a filter that refuses them.
    bool IsSelectionRejected(CKeldDataList& candidate) const;
    // The records of the rows holding |bits|, in row order.
    void CollectRows(CKeldDataList& out, std::uint32_t bits) const;
    ListSelectionFilter GetFilter() const { return filter_; }

private:
    void SetMode(std::uint32_t bit, int flag);

    LayoutRecord layout_;
    const char* title_ = nullptr;
    ListRowState state_;
    CListRowArray rows_;
    std::int32_t framework_ = 0;
    std::uint32_t mode_ = 0;
    std::int32_t maximum_ = 0;
    ListSelectionFilter filter_ = nullptr;
};
