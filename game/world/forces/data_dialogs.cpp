/*
 * Gives the world's rules their list dialogs, with a fallback that opens nothing: a pick fails,
 * and a modal run empties the selection and returns kDialogNotRun.
 */
#include "game/world/forces/data_dialogs.h"

#include "game/world/records/data_list.h"

namespace {

class NullDataDialogs : public IDataDialogs {
public:
    bool PickPerson(CPersonData*&, const CKeldDataList&, int, int) override { return false; }
    int RunKokugouListDlg(const CKeldDataList&, int, int, CKeldDataList& selection) override {
        // Emptied so that a caller who reuses the list finds no rows from an earlier run.
        selection.RemoveAll();
        return kDialogNotRun;
    }
    int RunPersonListDlg(const CKeldDataList&, int, int, CKeldDataList& selection,
                         std::span<const int>) override {
        selection.RemoveAll();
        return kDialogNotRun;
    }
    int RunForceListDlg(const CKeldDataList&, int, int, int, CKeldDataList& selection) override {
        selection.RemoveAll();
        return kDialogNotRun;
    }
};

}  // namespace

template <>
IDataDialogs& platform::Service<IDataDialogs>::Null() {
    // Built on the first call, then shared by later ones.
    static NullDataDialogs dialogs;
    return dialogs;
}

IDataDialogs& DataDialogs() {
    return platform::Service<IDataDialogs>::Get();
}
