/*
 * Runs a text-entry dialog on its own copies of the title and text: CreateItems builds the frame
 * and fills the field, and OnCommand ends the run from the buttons.
 */
#include "ui/dialogs/text_entry_dlg.h"

#include <utility>

using Frame = TextEntryFrame;

CTextEntryDlg::CTextEntryDlg(LayoutRecord* record, FieldLimits limits, const char* title,
                             const char* text)
    : CKeldDlg(record, 0),
      limits_(limits),
      title_(CopyEntryText(title)),
      text_(CopyEntryText(text)) {}

CTextEntryDlg::~CTextEntryDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CTextEntryDlg::GetItemImage(int id) {
    switch (id) {
        case Frame::kAcceptId:
            return &accept_;
        case Frame::kRefuseId:
            return &refuse_;
        case Frame::kCloseId:
            return &close_;
        case Frame::kEditId:
            return &edit_;
        default:
            return nullptr;
    }
}

int CTextEntryDlg::CreateItems() {
    CKeldDlg::CreateItems();
    frame_.Build(*this, title_, accept_, refuse_);
    EnableItem(Frame::kEditId, true);
    // The limits go in before the text, so the text is set on a field that already has its
    // capacity and line sizes.
    edit_.SetInputLimits(limits_.capacity, limits_.lineBytes, limits_.lines);
    edit_.SetText(text_);
    return 1;
}

void CTextEntryDlg::OnIdle() {
    BeginUpdate();
    CKeldDlg::OnIdle();
    EndUpdate();
}

platform::LRESULT CTextEntryDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    switch (static_cast<int>(wParam)) {
        case Frame::kAcceptId:
            // A derived dialog may rework the field's text in AcceptedText, such as breaking it
            // into lines. The result and the flag are stored before OnOK ends the run.
            text_ = CopyEntryText(AcceptedText(edit_.GetText()));
            confirmed_ = 1;
            OnOK();
            return 1;
        case Frame::kRefuseId:
        case Frame::kCloseId:
            // Refusing ends through OnOK as accepting does, so the end code can't tell them apart;
            // callers must ask IsConfirmed.
            OnOK();
            return 1;
        default:
            return 0;
    }
}
