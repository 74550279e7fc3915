#include "ui/retsuden_dlg.h"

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

LayoutRecord g_record = MakeTextEntryRecord(724, g_items, g_texts);

}  // namespace

CRetsudenDlg::CRetsudenDlg(const char* title, const char* text)
    : CTextEntryDlg(&g_record, {kCapacity, kLineBytes, kLines}, title, text) {}

std::string CRetsudenDlg::AcceptedText(std::string text) const {
    WrapTextInPlace(&text, kLineBytes, true, false);
    return text;
}
