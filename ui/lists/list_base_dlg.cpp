/*
 * Fills the rows from a data list and keeps the rules for which of them may be selected. The
 * constructor loads the records into the row buffer and settles the mode flags. After that the row
 * flags are the shared state: ToggleRow and MarkRows change them, ComputeRowDisabled derives the
 * disabled flag from them, and GetSelection reads the answer back. ToggleRow does not recompute
 * the disabled flags itself; Refresh with kRefreshDisabled does.
 */
#include "ui/lists/list_base_dlg.h"

#include <algorithm>

#include "game/world/records/data_list.h"

namespace {

// The dialog's template: the whole screen, a pop-up, its items added at
// construction.
constexpr std::uint32_t kDefaultDialogId = 103;

}  // namespace

CListBaseDlg::CListBaseDlg(std::span<ListRow> rows, const ListDlgSetup& setup,
                           const CKeldDataList& records, int maximum, int mode)
    : CKeldDlg(nullptr, 0), title_(setup.title), rows_(state_, rows) {
    layout_.id = setup.dialogId != 0 ? setup.dialogId : kDefaultDialogId;
    layout_.name = setup.title != nullptr ? setup.title : "";
    layout_.style = kStylePopup;
    layout_.right = kScreenWidth;
    layout_.bottom = kScreenHeight;
    ReadLayout(&layout_);
    framework_ = setup.framework;
    int index = 0;
    // Records beyond the buffer's capacity are left out silently: a buffer of 100 rows given 120
    // records holds the first 100.
    for (CGameData* record : records) {
        if (index >= rows_.GetCapacity()) {
            break;
        }
        rows_.SetRecord(index++, record);
    }
    if (!records.IsEmpty() && rows_.GetCapacity() > 0) {
        rows_.SetFlags(0, kListRowCursor, CListRowArray::kFlagsAdd);
    }
    maximum_ = maximum;
    // A maximum of 0 or below cuts the mode to its low 16 bits, which keeps kSelectionOn (0x10000)
    // out whatever the caller passed. Otherwise selection is on and only the value 4 of the
    // argument is carried over: maximum 1 with mode 2 gives 0x30000, maximum 3 with mode 2 gives
    // 0x10000.
    if (maximum <= 0) {
        mode_ = static_cast<std::uint32_t>(mode) & 0xFFFFu;
    } else {
        mode_ = kSelectionOn | (static_cast<std::uint32_t>(mode) & 4u);
        if ((mode & 2) != 0 && maximum == 1) {
            mode_ |= kSingleChoice;
        }
    }
}

CListBaseDlg::~CListBaseDlg() = default;

// A flag other than 0 or 1 leaves the mode as it was.
void CListBaseDlg::SetMode(std::uint32_t bit, int flag) {
    if (flag == 1) {
        mode_ |= bit;
    } else if (flag == 0) {
        mode_ &= ~bit;
    }
}

int CListBaseDlg::GetLineRoom() const {
    return std::clamp(rows_.Count(), kFewestLines, kMostLines);
}

void CListBaseDlg::MarkRows(const CKeldDataList& list, int bit, int keep) {
    const int count = rows_.Count();
    // GetSelection takes mode 4 to mean every row, so a mark in bit 4 could not be read back
    // through it. The range test also keeps the shift below defined.
    if (count == 0 || bit == 4 || bit < 0 || bit > 31) {
        return;
    }
    const std::uint32_t mask = 1u << bit;
    if (keep == 0) {
        for (int row = 0; row < count; ++row) {
            rows_.SetFlags(row, mask, CListRowArray::kFlagsClear);
        }
    }
    for (const CGameData* record : list) {
        for (int row = 0; row < count; ++row) {
            if (rows_.GetRecord(row) == record) {
                rows_.SetFlags(row, mask, CListRowArray::kFlagsAdd);
                break;
            }
        }
    }
    InitRows();
}

int CListBaseDlg::GetSelection(CKeldDataList& list, int mode) const {
    list.RemoveAll();
    const int count = rows_.Count();
    if (mode == kSelectCursor) {
        const int cursor = rows_.GetCursor();
        if (cursor >= 0 && cursor < count) {
            list.AddTail(rows_.GetRecord(cursor));
        }
    } else if (mode == kSelectAllRows) {
        for (int row = 0; row < count; ++row) {
            list.AddTail(rows_.GetRecord(row));
        }
    } else if (mode > 0 && mode < 32) {
        CollectRows(list, 1u << mode);
    }
    return list.GetCount();
}

void CListBaseDlg::CollectRows(CKeldDataList& out, std::uint32_t bits) const {
    const int count = rows_.Count();
    for (int row = 0; row < count; ++row) {
        if ((rows_.GetFlags(row) & bits) != 0) {
            out.AddTail(rows_.GetRecord(row));
        }
    }
}

void CListBaseDlg::Refresh(std::uint32_t parts) {
    if ((parts & kRefreshDisabled) != 0) {
        UpdateDisabledRows();
    }
}

void CListBaseDlg::ToggleRow(int row) {
    if (!IsSelectionOn() || (rows_.GetFlags(row) & kListRowDisabled) != 0) {
        return;
    }
    // Single choice decides at once: the click ends the modal loop with 1 and the maximum is not
    // consulted.
    if (IsSingleChoice()) {
        rows_.SetFlags(row, kListRowCursor | kListRowSelected, CListRowArray::kFlagsAdd);
        EndModalLoop(1);
        return;
    }
    const bool selected = (rows_.GetFlags(row) & kListRowSelected) != 0;
    if (!selected && rows_.GetCounter(1) < maximum_) {
        rows_.SetFlags(row, kListRowSelected, CListRowArray::kFlagsAdd);
    } else if (selected && maximum_ > 1) {
        rows_.SetFlags(row, kListRowSelected, CListRowArray::kFlagsClear);
    }
}

void CListBaseDlg::UpdateDisabledRows() {
    if (!IsSelectionOn() || IsSingleChoice()) {
        return;
    }
    const int count = rows_.Count();
    for (int row = 0; row < count; ++row) {
        ComputeRowDisabled(row);
    }
}

void CListBaseDlg::ComputeRowDisabled(int row) {
    const std::uint32_t flags = rows_.GetFlags(row);
    // Selected rows are passed over, because ToggleRow ignores a disabled row and the player could
    // then no longer take the choice back.
    if ((flags & kListRowSelected) != 0) {
        return;
    }
    const int selected = rows_.GetCounter(1);
    bool enabled = selected < maximum_;
    if (filter_ != nullptr) {
        CGameData* record = rows_.GetRecord(row);
        if (!IsValidData(record)) {
            return;
        }
        CKeldDataList candidate;
        CollectRows(candidate, kListRowSelected);
        // The filter judges the selection as it would be with this row added. With maximum 3 and 2
        // rows selected the candidate holds 3 records; with 3 selected, enabled is already false
        // and the filter is not called.
        if (candidate.GetCount() < maximum_) {
            candidate.AddTail(record);
        }
        enabled = enabled && filter_(&candidate) != 0;
    }
    rows_.SetFlags(row, kListRowDisabled,
                   enabled ? CListRowArray::kFlagsClear : CListRowArray::kFlagsAdd);
}

bool CListBaseDlg::HasCheckColumn() const {
    return IsSelectionOn() && !IsSingleChoice();
}

bool CListBaseDlg::IsSinglePick() const {
    return IsSelectionOn() && maximum_ <= 1;
}

bool CListBaseDlg::IsSelectionRejected(CKeldDataList& candidate) const {
    if (candidate.GetCount() > maximum_) {
        return true;
    }
    return filter_ != nullptr && filter_(&candidate) == 0;
}
