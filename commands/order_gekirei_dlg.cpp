#include "commands/order_gekirei_dlg.h"

// Unfinished: the layout, set-up, refresh, pickers and advice follow.

COrderGekireiDlg::COrderGekireiDlg(const CPersonList& officers, const CUnitList& units)
    : COrderPersonDlg(nullptr, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    units_.Copy(units);
}

COrderGekireiDlg::~COrderGekireiDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* COrderGekireiDlg::GetItemObject(int id) {
    return COrderPersonDlg::GetItemObject(id);
}

void COrderGekireiDlg::SetupContents() {}

void COrderGekireiDlg::Refresh(int /*flag*/) {}

void COrderGekireiDlg::UpdateExplanations() {}

platform::LRESULT COrderGekireiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderGekireiDlg::OnOK() {
    resultOfficer_ = officer_;
    resultUnit_ = unit_;
    COrderPersonDlg::OnOK();
}

void COrderGekireiDlg::OnStart() {
    COrderPersonDlg::OnStart();
}
