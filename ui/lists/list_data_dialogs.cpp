/*
 * Runs the list dialogs for the world's rules. Each public method picks a list kind and its
 * options, and RunList builds the dialog, runs it modally and collects the chosen records. The
 * result code tells a confirmed choice from one that was not made.
 */
#include "ui/lists/list_data_dialogs.h"

#include <algorithm>

#include "game/world/records/person_data.h"
#include "ui/lists/list_picks.h"
#include "ui/text/ui_shared.h"

namespace {

// The kind's dialog over the records run modally with the list options;
// the selected rows go into |selection| when the player decides.
int RunList(int kind, const CKeldDataList& records, int maximum, int caption,
            CKeldDataList& selection, int options = 0, const ListColumnPage* extra = nullptr) {
    // Emptied before the dialog is built, so a cancelled or failed run leaves no old records
    // behind. It must therefore not be the same list as the records, which would be emptied too.
    selection.RemoveAll();
    std::unique_ptr<CKeldListDlg> dialog = CreateListDlg(kind, records, maximum, caption, extra);
    if (dialog == nullptr) {
        return kDialogNotRun;
    }
    dialog->ApplyOptions(options, nullptr);
    const int result = dialog->DoModal();
    if (result == kDialogConfirmed) {
        dialog->GetSelection(selection, kSelectedRows);
    }
    return result;
}

// The kind's page for its callers whose codes are the columns, else null.
const ListColumnPage* PageOfColumns(int kind, std::span<const int> columns) {
    for (const ListColumnPage& page : GetExtraPages(kind)) {
        // The codes must match in number and order; the same columns in another order find no
        // page.
        if (std::ranges::equal(page.codes, columns)) {
            return &page;
        }
    }
    return nullptr;
}

}  // namespace

bool CListDataDialogs::PickPerson(CPersonData*& result, const CKeldDataList& list, int caption,
                                  int mode) {
    CKeldDataList selection;
    // An empty list opens no dialog, and on this path the caller's result keeps its old value.
    if (list.IsEmpty() ||
        RunList(kPersonListKind, list, mode, caption, selection) != kDialogConfirmed) {
        return false;
    }
    // Only the first selected row in row order is answered, even when the maximum allows more.
    // Here the result is overwritten even if the method then answers false.
    result = DowncastIfValid<CPersonData>(selection.GetHead());
    return result != nullptr;
}

int CListDataDialogs::RunKokugouListDlg(const CKeldDataList& titles, int mode, int caption,
                                        CKeldDataList& selection) {
    return RunList(kStateTitleListKind, titles, mode, caption, selection);
}

int CListDataDialogs::RunPersonListDlg(const CKeldDataList& persons, int mode, int caption,
                                       CKeldDataList& selection, std::span<const int> columns) {
    return RunList(kPersonListKind, persons, mode, caption, selection, 0,
                   PageOfColumns(kPersonListKind, columns));
}

int CListDataDialogs::RunForceListDlg(const CKeldDataList& forces, int maxPicks, int caption,
                                      int flags, CKeldDataList& selection) {
    // Without the multiple-choice flag a click on a row decides.
    const int options = (flags & kListMultipleChoice) != 0 ? 0 : CKeldListDlg::kOptionSingleChoice;
    return RunList(kForceListKind, forces, maxPicks, caption, selection, options);
}
