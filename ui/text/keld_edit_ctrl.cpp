/*
 * Puts the game's look on the framework's edit control, which keeps the buffer while a separate
 * text control displays it. Create makes that text control, and until then drawing stops after the
 * filled box. Each later draw takes a fresh copy of the buffer, wraps it and lays it out again, so
 * typed text shows without a notification from the buffer.
 */
#include "ui/text/keld_edit_ctrl.h"

#include <algorithm>
#include <string>

#include "framework/back_buffer.h"
#include "framework/virtual_window.h"
#include "ui/text/wrap_text.h"

CKeldEditCtrl::CKeldEditCtrl() = default;

CKeldEditCtrl::~CKeldEditCtrl() = default;

void CKeldEditCtrl::Create(int x, int y, int width, int height, int color, int font) {
    text_ = std::make_unique<CKeldText>();
    text_->LayoutText({}, width, height, color, font, CKeldText::kTop);
    // Clamped before the narrowing cast, so an oversized or negative request cannot wrap round in
    // 16 bits.
    width_ = static_cast<std::int16_t>(std::clamp(width + 2 * kMargin, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height + 2 * kMargin, 0, CMemDIB::kMaxSide));
    SetEditWindow(GetEditWindow(), x + kMargin, y + kMargin);
}

void CKeldEditCtrl::SetText(std::string_view text) {
    if (text_ != nullptr) {
        text_->SetText(text, CKeldText::kTop);
    }
    CEditCtrl::SetText(text);
}

int CKeldEditCtrl::StartEdit() {
    // The window set in Create is replaced here, while the caret origin is passed back unchanged.
    SetEditWindow(VwGetRealMainWnd(), GetEditX(), GetEditY());
    return CEditCtrl::StartEdit();
}

void CKeldEditCtrl::Draw(int x, int y, const DibRect& clip) {
    // Either of the two lowest state bits counts as focus.
    const bool focused = (GetState() & 3) != 0;
    const int width = GetWidth() + (IsMultiLine() ? kMultiLineExtraWidth : 0);
    const int left = std::max(x, clip.left);
    const int top = std::max(y, clip.top);
    const int right = std::min(x + width, clip.right);
    const int bottom = std::min(y + GetHeight(), clip.bottom);
    CMemDIB* target = GetBackBuffer();
    // A field wholly outside the clip gives right <= left or bottom <= top, which would make a
    // negative size for the fill.
    if (target != nullptr && right > left && bottom > top) {
        target->FillRect16(left, top, right - left, bottom - top,
                           focused ? kFocusFillColor : kFillColor);
    }
    if (text_ == nullptr) {
        return;
    }
    // The copy is what shows: the buffer keeps no breaks or marks.
    std::string shown = GetText();
    // A field whose limits are not set yet has no line width to wrap at.
    if (GetColumns() > 0) {
        WrapTextInPlace(&shown, GetColumns(), true, true);
    }
    text_->SetText(shown, CKeldText::kTop);
    text_->SetTextColor(focused ? kFocusTextColor : kTextColor);
    text_->Draw(x, y, clip);
}
