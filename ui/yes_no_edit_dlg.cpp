/*
 * Lays out a dialog with a prompt, an edit field, two answer buttons and a close button. The
 * static tables feed one layout record, which the constructor hands to the base; this class itself
 * adds only the prompt's text and image.
 */
#include "ui/yes_no_edit_dlg.h"

#include "game/world/fixed_texts.h"

namespace {

LayoutItem g_yesNoEditItems[] = {
    MakeLayoutItem(0, 10, 0, CYesNoEditDlg::kPromptId, 0, 160, 488, 32),
    MakeLayoutItem(kItemEdit, 17, 0, TextEntryFrame::kEditId, 60, 90, 296, 24),
    MakeLayoutItem(kItemButton, 0, 0, TextEntryFrame::kAcceptId, 180, 212, 112, 48),
    MakeLayoutItem(kItemButton, 0, 0, TextEntryFrame::kRefuseId, 300, 212, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, TextEntryFrame::kCloseId, 412, 9, 251, 0),
};

// Runs parallel to g_yesNoEditItems: entries 2 and 3 caption the accept and refuse buttons, so
// reorder both arrays together.
const char* const g_yesNoEditTexts[] = {nullptr, nullptr, FixedTextOf(FixedTextId::kAnswerYes),
                                        FixedTextOf(FixedTextId::kAnswerNo), nullptr};

LayoutRecord g_yesNoEditRecord = MakeTextEntryRecord(723, g_yesNoEditItems, g_yesNoEditTexts);

}  // namespace

CYesNoEditDlg::CYesNoEditDlg(const char* title, const char* text, const char* prompt)
    : CTextEntryDlg(&g_yesNoEditRecord, {kCapacity, -1, 1}, title, text),
      prompt_(CopyEntryText(prompt)) {}

CYesNoEditDlg::~CYesNoEditDlg() {
    // The prompt is one of the window's objects: the window goes first.
    if (GetSafeHwnd() != 0) {
        // Members are destroyed before the base destructor runs, so leaving this to the base would
        // be too late for promptText_.
        DestroyWindow();
    }
}

CDIB* CYesNoEditDlg::GetItemImage(int id) {
    return id == kPromptId ? &promptText_ : CTextEntryDlg::GetItemImage(id);
}

int CYesNoEditDlg::CreateItems() {
    CTextEntryDlg::CreateItems();
    // Uses the dialog's own copy, so the caller's prompt need not outlive the constructor.
    promptText_.SetText(prompt_, CKeldText::kCentre);
    return 1;
}
