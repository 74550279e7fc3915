/*
 * Serves as a plain order dialog that remembers a map view, destroys its window on destruction if
 * one exists, and passes commands, messages and frames to COrderDlg. The layout, caption and list
 * button hooks do nothing here.
 */
#include "commands/order_unit_dlg.h"

COrderUnitDlg::COrderUnitDlg(LayoutRecord* record, int value, int commandCode, int explanationId,
                             CMainmapView* view)
    : COrderDlg(record, value, commandCode, explanationId, 0), mapView_(view) {
    // During construction this runs the empty Layout of this class, even if a derived class
    // overrides it.
    Layout();
}

COrderUnitDlg::~COrderUnitDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderUnitDlg::OnInitDialog() {
    // Creates the items directly, without going through COrderDlg::OnInitDialog.
    return CKeldDlg::CreateItems();
}

CDIB* COrderUnitDlg::GetItemObject(int id) {
    return COrderDlg::GetItemObject(id);
}

void COrderUnitDlg::Layout() {}

void COrderUnitDlg::OnFrame() {
    COrderDlg::OnFrame();
}

void COrderUnitDlg::ShowDefaultExplanation() {}

void COrderUnitDlg::ShowCaption(std::string_view) {}

void COrderUnitDlg::HideListButton() {}

platform::LRESULT COrderUnitDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return COrderDlg::OnCommand(wParam, lParam);
}

platform::LRESULT COrderUnitDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    return COrderDlg::OnMessage(message, wParam, lParam);
}

void COrderUnitDlg::OnDestroy() {
    COrderDlg::OnDestroy();
}

platform::Hwnd COrderUnitDlg::MapWindow() const {
    return 0;
}
