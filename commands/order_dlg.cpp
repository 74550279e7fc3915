/*
 * Gives order dialogs a common base over CKeldDlg. CreateItems leads to OnInitDialog and from
 * there back to CKeldDlg, so a derived dialog can add its own setup at that point. Many of the
 * other methods are hooks with empty or neutral bodies, and closing_ stops the idle updates after
 * OK or Cancel.
 */
#include "commands/order_dlg.h"

#include "framework/vo_window.h"

COrderDlg::COrderDlg(LayoutRecord* record, int, int commandCode, int explanationId, int flag)
    : CKeldDlg(record, -1, flag),
      commandCode_(commandCode),
      shownExplanationId_(explanationId),
      baseExplanationId_(explanationId) {}

COrderDlg::~COrderDlg() {
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderDlg::CreateItems() {
    // An overriding OnInitDialog must call down to the one here, or CKeldDlg never creates the
    // items.
    return OnInitDialog();
}

CDIB* COrderDlg::GetItemImage(int id) {
    return GetItemObject(id);
}

int COrderDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    return CreateControl(control, item);
}

void COrderDlg::OnClose() {
    OnCancel();
}

void COrderDlg::OnIdle() {
    // Explanations are no longer updated once OK or Cancel has set closing_.
    if (closing_ == 0) {
        UpdateExplanations();
    }
    CKeldDlg::OnIdle();
}

int COrderDlg::QueryText(std::string* text, int) {
    text->clear();
    return 1;
}

void COrderDlg::ShowToolTip(std::string_view, int) {}

int COrderDlg::OnInitDialog() {
    return CKeldDlg::CreateItems();
}

CDIB* COrderDlg::GetItemObject(int) {
    return nullptr;
}

int COrderDlg::CreateControl(CDIB* control, DialogItem* item) {
    return CKeldDlg::CreateItemControl(control, item);
}

void COrderDlg::OnOK() {
    CKeldDlg::OnOK();
    closing_ = 1;
}

void COrderDlg::OnCancel() {
    // This calls the CKeldDlg version by name. The OnClose of this class calls OnCancel, so using
    // it here would recurse without end.
    CKeldDlg::OnClose();
    closing_ = 1;
}

void COrderDlg::Layout() {}

int COrderDlg::RunNumberEntry(const NumberEntryRequest&, int*) {
    return 0;
}

void COrderDlg::ShowExplanation(int, bool) {}

void COrderDlg::SetToolTipAnchor(int id, const CIntPoint& point) {
    toolTipControl_ = id;
    toolTipPoint_ = point;
}

std::string_view COrderDlg::GetCommandName() const {
    return {};
}

platform::LRESULT COrderDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return CKeldDlg::OnCommand(wParam, lParam);
}

platform::LRESULT COrderDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void COrderDlg::AddExplanationItem() {}

std::string_view COrderDlg::OrderItemText(const DialogItem* item) const {
    return ItemText(item);
}

void COrderDlg::ExplainAt(int, int) {}

void COrderDlg::HideToolTip() {}

std::string COrderDlg::ExplanationText(int) const {
    return {};
}

UpdateGuard::UpdateGuard(CVOWindow* window) : window_(window) {}

UpdateGuard::~UpdateGuard() = default;

DlgRefreshGuard::~DlgRefreshGuard() {
    // The refresh happens when the guard leaves its scope; a null dialog_ skips it.
    if (dialog_ != nullptr) {
        dialog_->Refresh(1);
    }
}
