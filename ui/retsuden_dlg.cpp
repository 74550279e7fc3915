#include "ui/retsuden_dlg.h"

#include <iterator>

#include "game/world/fixed_texts.h"
#include "ui/wrap_text.h"

namespace {

using Frame = TextEntryFrame;

LayoutItem g_items[] = {
    MakeLayoutItem(kItemEdit, 17, 0, Frame::kEditId, 64, 90, 288, 72),
    MakeLayoutItem(kItemButton, 0, 0, Frame::kAcceptId, 180, 212, 112, 48),
    MakeLayoutItem(kItemButton, 0, 0, Frame::kRefuseId, 300, 212, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, Frame::kCloseId, 412, 9, 251, 0),
};

const char* const g_texts[] = {nullptr, FixedTextOf(FixedTextId::kExecute),
                               FixedTextOf(FixedTextId::kAbort), nullptr};

LayoutRecord g_record = {724,
                         "",
                         CKeldDlg::kStylePopup,
                         0,
                         0,
                         std::size(g_items),
                         g_items,
                         Frame::kLeft,
                         Frame::kTop,
                         Frame::kLeft + Frame::kWidth,
                         Frame::kTop + Frame::kHeight,
                         g_texts};

}  // namespace

CRetsudenDlg::CRetsudenDlg(const char* title, const char* text)
    : CKeldDlg(&g_record, 0), title_(CopyEntryText(title)), text_(CopyEntryText(text)) {}

CRetsudenDlg::~CRetsudenDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CRetsudenDlg::GetItemImage(int id) {
    switch (id) {
        case Frame::kAcceptId:
            return &execute_;
        case Frame::kRefuseId:
            return &abort_;
        case Frame::kCloseId:
            return &close_;
        case Frame::kEditId:
            return &edit_;
        default:
            return nullptr;
    }
}

int CRetsudenDlg::CreateItems() {
    CKeldDlg::CreateItems();
    frame_.Build(*this, title_, execute_, abort_);
    EnableItem(Frame::kEditId, true);
    edit_.SetInputLimits(kCapacity, kLineBytes, kLines);
    edit_.SetText(text_);
    return 1;
}

void CRetsudenDlg::OnIdle() {
    BeginUpdate();
    CKeldDlg::OnIdle();
    EndUpdate();
}

platform::LRESULT CRetsudenDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    switch (static_cast<int>(wParam)) {
        case Frame::kAcceptId: {
            std::string text = edit_.GetText();
            WrapTextInPlace(&text, kLineBytes, true, false);
            text_ = CopyEntryText(text);
            confirmed_ = 1;
            OnOK();
            return 1;
        }
        case Frame::kRefuseId:
        case Frame::kCloseId:
            OnOK();
            return 1;
        default:
            return 0;
    }
}
