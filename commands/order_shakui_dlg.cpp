/*
 * Provides an order dialog on top of the person order dialog and a table on top of the parameter
 * table. Both lean on their bases: the table's clearing and drawing, and the dialog's start-up,
 * control lookup, control creation, commands and confirmation, pass straight through. The dialog's
 * constructor gives its base no layout record and then takes over the two lists handed to it.
 */
#include "commands/order_shakui_dlg.h"

// Unfinished: bodies come next.

void CShakuiTable::SetMark(int, int) {}
int CShakuiTable::GetMark(int) const { return 0; }
void CShakuiTable::Clear() { ClearCells(); }
int CShakuiTable::MarkX() const { return 0; }
int CShakuiTable::MarkY(int) { return 0; }
void CShakuiTable::Draw(int x, int y, const DibRect& clip) { CKeldParamTable::Draw(x, y, clip); }
int ShakuiChangeKind(int, int) { return 0; }
int ShakuiLinkOf(const CShakuiData*) { return 0; }
int ShakuiIndexOfLink(int) { return -1; }

COrderShakuiDlg::COrderShakuiDlg(const CPersonList& officers, const CShakuiList& ranks)
    : COrderPersonDlg(nullptr, 0, kCommandCode, kExplanationMessage) {
    // result_ begins as the officers passed in, not as an empty list. This happens after the base
    // constructor has run, so it replaces whatever that constructor left in the member.
    result_ = officers;
    ranks_ = ranks;
}
COrderShakuiDlg::~COrderShakuiDlg() = default;
int COrderShakuiDlg::FillTest() const { return 2; }
int COrderShakuiDlg::PromotionTest() const { return 2; }
int COrderShakuiDlg::DismissalTest() const { return 1; }
void COrderShakuiDlg::OnOK() { COrderPersonDlg::OnOK(); }
int COrderShakuiDlg::OnInitDialog() { return COrderPersonDlg::OnInitDialog(); }
CDIB* COrderShakuiDlg::GetItemObject(int id) { return COrderPersonDlg::GetItemObject(id); }
int COrderShakuiDlg::CreateControl(CDIB* c, DialogItem* i) { return COrderPersonDlg::CreateControl(c, i); }
void COrderShakuiDlg::SetupContents() {}
void COrderShakuiDlg::Refresh(int) {}
void COrderShakuiDlg::UpdateExplanations() {}
platform::LRESULT COrderShakuiDlg::OnCommand(platform::WPARAM w, platform::LPARAM l) {
    return COrderPersonDlg::OnCommand(w, l);
}
void COrderShakuiDlg::AppointOne() {}
void COrderShakuiDlg::FillVacant() {}
void COrderShakuiDlg::PromoteAlongVacant() {}
void COrderShakuiDlg::DismissAll() {}
void COrderShakuiDlg::Prune() {}
void COrderShakuiDlg::CollectAfterBulk(SavedPersonList&) {}
void COrderShakuiDlg::AddChanged(CPersonData*) {}
CShakuiList COrderShakuiDlg::VacantRanks() const { return {}; }
CPersonList COrderShakuiDlg::UnrankedOfficers() const { return {}; }
CPersonList COrderShakuiDlg::Holders() const { return {}; }
