#pragma once
// The list dialogs the world's rules run (IDataDialogs), over the list
// kinds: the person pick, and the state-title, person and force lists run
// modally with their selection answered in row order.

#include "game/world/forces/data_dialogs.h"

class CListDataDialogs : public IDataDialogs {
public:
    // |mode| is the most rows the player may choose.
    bool PickPerson(CPersonData*& result, const CKeldDataList& list, int caption,
                    int mode) override;
    int RunKokugouListDlg(const CKeldDataList& titles, int mode, int caption,
                          CKeldDataList& selection) override;
    // The columns open the list as the kinds' person page that holds them.
    int RunPersonListDlg(const CKeldDataList& persons, int mode, int caption,
                         CKeldDataList& selection, std::span<const int> columns) override;
    // Several forces may be chosen whenever |maxPicks| is above one; the
    // choice flag says no more than that.
    int RunForceListDlg(const CKeldDataList& forces, int maxPicks, int caption, int flags,
                        CKeldDataList& selection) override;
};
