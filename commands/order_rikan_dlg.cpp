#include "commands/order_rikan_dlg.h"

// Unfinished: the layout, set-up, refresh, pickers and advice follow.

COrderRikanDlg::COrderRikanDlg(const CPersonList& officers, const CPersonList& targets)
    : COrderPersonDlg(nullptr, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    targets_.Copy(targets);
}

COrderRikanDlg::~COrderRikanDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderRikanDlg::GetItemObject(int id) {
    return COrderPersonDlg::GetItemObject(id);
}

void COrderRikanDlg::SetupContents() {}

void COrderRikanDlg::Refresh(int /*flag*/) {}

void COrderRikanDlg::UpdateExplanations() {}

platform::LRESULT COrderRikanDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderRikanDlg::OnOK() {
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    COrderPersonDlg::OnOK();
}

void COrderRikanDlg::OnStart() {
    COrderPersonDlg::OnStart();
}
