/*
 * Runs modal list dialogs from which the player picks records. The public functions choose the
 * list kind and options and hand everything to one shared helper, which builds the dialog, runs it
 * and copies the picked rows out. Callers learn the outcome from the returned code, and the
 * selection list holds records only after a confirmed run.
 */
#include "ui/list_data_dialogs.h"

#include "game/world/person_data.h"
#include "ui/list_picks.h"
#include "ui/ui_shared.h"

namespace {

// The kind's dialog over the records run modally with the list options;
// the selected rows go into |selection| when the player decides.
int RunList(int kind, const CKeldDataList& records, int maximum, int caption,
            CKeldDataList& selection, int options = 0) {
    // Cleared before anything can fail, so that a cancelled run, or one whose dialog could not be
    // made, leaves no earlier pick behind.
    selection.RemoveAll();
    std::unique_ptr<CKeldListDlg> dialog = CreateListDlg(kind, records, maximum, caption, nullptr);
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

}  // namespace

// An empty list counts as no pick and opens no dialog. The result is written only after a
// confirmed run, and becomes null then if the first picked record is not a valid person.
bool CListDataDialogs::PickPerson(CPersonData*& result, const CKeldDataList& list, int caption,
                                  int mode) {
    CKeldDataList selection;
    if (list.IsEmpty() ||
        RunList(kPersonListKind, list, mode, caption, selection) != kDialogConfirmed) {
        return false;
    }
    result = DowncastIfValid<CPersonData>(selection.GetHead());
    return result != nullptr;
}

int CListDataDialogs::RunKokugouListDlg(const CKeldDataList& titles, int mode, int caption,
                                        CKeldDataList& selection) {
    return RunList(kStateTitleListKind, titles, mode, caption, selection);
}

int CListDataDialogs::RunPersonListDlg(const CKeldDataList& persons, int mode, int caption,
                                       CKeldDataList& selection) {
    return RunList(kPersonListKind, persons, mode, caption, selection);
}

int CListDataDialogs::RunForceListDlg(const CKeldDataList& forces, int maxPicks, int caption,
                                      int flags, CKeldDataList& selection) {
    // Without the multiple-choice flag a click on a row decides.
    const int options = (flags & kListMultipleChoice) != 0 ? 0 : CKeldListDlg::kOptionSingleChoice;
    return RunList(kForceListKind, forces, maxPicks, caption, selection, options);
}
