/*
 * Sets up a text entry dialog from a static layout record and the size limits of its class, and
 * wraps the text that is accepted.
 */
#include "ui/retsuden_dlg.h"

#include "game/world/fixed_texts.h"
#include "ui/wrap_text.h"

namespace {

LayoutItem g_biographyItems[] = {
    MakeLayoutItem(kItemEdit, 17, 0, TextEntryFrame::kEditId, 64, 90, 288, 72),
    MakeLayoutItem(kItemButton, 0, 0, TextEntryFrame::kAcceptId, 180, 212, 112, 48),
    MakeLayoutItem(kItemButton, 0, 0, TextEntryFrame::kRefuseId, 300, 212, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, TextEntryFrame::kCloseId, 412, 9, 251, 0),
};

// Matched to g_biographyItems by position, so both tables must keep the same order; null marks an
// item without a caption.
const char* const g_biographyTexts[] = {nullptr, FixedTextOf(FixedTextId::kExecute),
                                        FixedTextOf(FixedTextId::kAbort), nullptr};

LayoutRecord g_biographyRecord = MakeTextEntryRecord(724, g_biographyItems, g_biographyTexts);

}  // namespace

CRetsudenDlg::CRetsudenDlg(const char* title, const char* text)
    : CTextEntryDlg(&g_biographyRecord, {kCapacity, kLineBytes, kLines}, title, text) {}

// The parameter is a copy, so wrapping in place leaves the caller's string alone.
std::string CRetsudenDlg::AcceptedText(std::string text) const {
    WrapTextInPlace(&text, kLineBytes, true, false);
    return text;
}
