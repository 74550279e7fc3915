#include "ui/yes_no_edit_dlg.h"

#include <iterator>

#include "game/world/fixed_texts.h"

namespace {

using Frame = TextEntryFrame;

LayoutItem g_items[] = {
    MakeLayoutItem(0, 10, 0, CYesNoEditDlg::kPromptId, 0, 160, 488, 32),
    MakeLayoutItem(kItemEdit, 17, 0, Frame::kEditId, 60, 90, 296, 24),
    MakeLayoutItem(kItemButton, 0, 0, Frame::kAcceptId, 180, 212, 112, 48),
    MakeLayoutItem(kItemButton, 0, 0, Frame::kRefuseId, 300, 212, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, Frame::kCloseId, 412, 9, 251, 0),
};

const char* const g_texts[] = {nullptr, nullptr, FixedTextOf(FixedTextId::kAnswerYes),
                               FixedTextOf(FixedTextId::kAnswerNo), nullptr};

LayoutRecord g_record = {723,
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

CYesNoEditDlg::CYesNoEditDlg(const char* title, const char* text, const char* prompt)
    : CKeldDlg(&g_record, 0),
      title_(CopyEntryText(title)),
      text_(CopyEntryText(text)),
      prompt_(CopyEntryText(prompt)) {}

CYesNoEditDlg::~CYesNoEditDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CYesNoEditDlg::GetItemImage(int id) {
    switch (id) {
        case kPromptId:
            return &promptText_;
        case Frame::kAcceptId:
            return &yes_;
        case Frame::kRefuseId:
            return &no_;
        case Frame::kCloseId:
            return &close_;
        case Frame::kEditId:
            return &edit_;
        default:
            return nullptr;
    }
}

int CYesNoEditDlg::CreateItems() {
    CKeldDlg::CreateItems();
    frame_.Build(*this, title_, yes_, no_);
    promptText_.SetText(prompt_, CKeldText::kCentre);
    EnableItem(Frame::kEditId, true);
    edit_.SetInputLimits(kCapacity, -1, 1);
    edit_.SetText(text_);
    return 1;
}

void CYesNoEditDlg::OnIdle() {
    BeginUpdate();
    CKeldDlg::OnIdle();
    EndUpdate();
}

platform::LRESULT CYesNoEditDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    switch (static_cast<int>(wParam)) {
        case Frame::kAcceptId:
            text_ = CopyEntryText(edit_.GetText());
            confirmed_ = 1;
            OnOK();
            return 1;
        case Frame::kRefuseId:
        case Frame::kCloseId:
            OnOK();
            return 1;
        default:
            return 0;
    }
}
