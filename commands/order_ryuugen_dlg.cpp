#include "commands/order_ryuugen_dlg.h"

// Unfinished: the layout, set-up, refresh, pickers and advice follow.

COrderRyuugenDlg::COrderRyuugenDlg(const CPersonList& officers, const CForceList& forces)
    : COrderPersonDlg(nullptr, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    forces_.Copy(forces);
}

COrderRyuugenDlg::~COrderRyuugenDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderRyuugenDlg::GetItemObject(int id) {
    return COrderPersonDlg::GetItemObject(id);
}

void COrderRyuugenDlg::SetupContents() {}

void COrderRyuugenDlg::Refresh(int /*flag*/) {}

void COrderRyuugenDlg::UpdateExplanations() {}

platform::LRESULT COrderRyuugenDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderRyuugenDlg::OnOK() {
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    resultGoal_ = goal_;
    COrderPersonDlg::OnOK();
}
