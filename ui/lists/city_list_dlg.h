#pragma once
// CCityListDlg: the city list. Opened to entrust cities (the page "委任")
// its OK button asks more than a choice: the chosen cities must hold
// officers, and the force must keep at least one city of its own.

#include "ui/lists/map_list_dlg.h"

class CCityListDlg : public CMapListDlg {
public:
    // Explanations of a refused entrusting.
    static constexpr int kNoOfficersMessage = 8324;
    static constexpr int kNoCityLeftMessage = 8328;

    CCityListDlg(const CKeldDataList& records, int maximum, int promptId, int mode,
                 const ListColumnPage* extra);

    void UpdateButtons() override;

private:
    void UpdateEntrustButtons();
    void ShowRefusal(int message);
};
