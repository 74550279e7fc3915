#include "commands/order_gihou_dlg.h"

// Unfinished: the layout, set-up, refresh, pickers and advice follow.

COrderGihouDlg::COrderGihouDlg(const CPersonList& officers, const CUnitList& units)
    : COrderPersonDlg(nullptr, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    units_.Copy(units);
}

COrderGihouDlg::~COrderGihouDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderGihouDlg::GetItemObject(int id) {
    return COrderPersonDlg::GetItemObject(id);
}

void COrderGihouDlg::SetupContents() {}

void COrderGihouDlg::Refresh(int /*flag*/) {}

void COrderGihouDlg::UpdateExplanations() {}

platform::LRESULT COrderGihouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderGihouDlg::OnOK() {
    resultOfficer_ = officer_;
    resultUnit_ = unit_;
    COrderPersonDlg::OnOK();
}

void COrderGihouDlg::OnStart() {
    COrderPersonDlg::OnStart();
}
