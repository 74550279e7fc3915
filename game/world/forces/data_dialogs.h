#pragma once
// The list dialogs of the UI toolkit that the world's rules run: the player
// picks a person or a state title. The toolkit lives above the world and
// installs its dialogs here. With none installed no dialog can run: a pick
// is left without a choice and a modal run ends with kDialogNotRun.

#include <span>

#include "platform/service.h"

class CKeldDataList;
class CPersonData;

// The end code of a modal run that ends with the execute or confirm button,
// and of one that could not run at all. A dialog that runs never ends with
// kDialogNotRun: callers that show a dialog again after a cancel stop on it.
inline constexpr int kDialogConfirmed = 1;
inline constexpr int kDialogNotRun = -1;

// Selection modes of the list dialogs.
inline constexpr int kSelectOneRow = 1;
// Choice flag of a list dialog in which the player picks several rows.
inline constexpr int kListMultipleChoice = 1;

class IDataDialogs {
public:
    virtual ~IDataDialogs() = default;
    // The person list dialog over the list with the caption message; true
    // and the chosen person in `result` when the player picks one, false
    // when the dialog is left without a pick.
    virtual bool PickPerson(CPersonData*& result, const CKeldDataList& list, int caption,
                            int mode) = 0;
    // The state-title list dialog over the titles, run modally; the rows the
    // player selected go into `selection`. Returns the end code.
    virtual int RunKokugouListDlg(const CKeldDataList& titles, int mode, int caption,
                                  CKeldDataList& selection) = 0;

    // --- The person list dialog run modally (training, the ending's posts) -
    // The dialog over the persons with the selection mode and caption
    // message; the rows the player selected go into `selection`. Returns the
    // end code. `columns` are the person parameters the caller wants shown
    // first, as the kinds keep them for their callers; none, or a set the
    // kinds do not keep, leaves the list's own pages.
    virtual int RunPersonListDlg(const CKeldDataList& persons, int mode, int caption,
                                 CKeldDataList& selection, std::span<const int> columns) = 0;

    // --- The force list dialog run modally (forces offered to the player) ---
    // The dialog over the forces with the caption message and choice flags,
    // at most `maxPicks` rows chosen; the chosen forces go into `selection`
    // in the dialog's order. Returns the end code.
    virtual int RunForceListDlg(const CKeldDataList& forces, int maxPicks, int caption, int flags,
                                CKeldDataList& selection) = 0;
};

template <>
IDataDialogs& platform::Service<IDataDialogs>::Null();

// The installed dialogs, else the ones that never run.
IDataDialogs& DataDialogs();
