/*
 * Runs an edit field on top of the one shared input manager. StartEdit lends it the field's limits
 * and text, the key and character handlers forward to it, and TakeText copies the result back.
 * Each of these steps depends on IsEditing, since the manager may be serving another field.
 */
#include "framework/edit_ctrl.h"

#include "framework/cell_layout.h"
#include "framework/ime_mgr.h"

CEditCtrl::~CEditCtrl() {
    EndEdit();
}

int CEditCtrl::StartEdit() {
    CImeMgr& manager = GetImeMgr();
    manager.SetCellSize(window_);
    manager.SetEditRect(x_, y_, GetWidth(), GetHeight());
    if (manager.BeginEdit(window_, capacity_, columns_, lines_) == 0) {
        return 0;
    }
    // Must come before TakeText, which copies nothing until the manager names this field as its
    // editor.
    manager.SetEditor(this);
    const int result = manager.SetText(text_);
    // A text cut at the capacity is what the field now holds.
    TakeText();
    return result;
}

void CEditCtrl::EndEdit() {
    // Without this test a field that is not being edited would end another field's editing, also
    // from the destructor.
    if (IsEditing()) {
        GetImeMgr().EndEdit();
    }
}

bool CEditCtrl::IsEditing() const {
    const CImeMgr& manager = GetImeMgr();
    return manager.IsEditing() && manager.GetEditor() == this;
}

int CEditCtrl::OnKeyDown(std::uint32_t key, int repeat, std::uint32_t) {
    // The manager's buffer is another field's while this one is not edited.
    if (!IsEditing()) {
        return 0;
    }
    const int result = GetImeMgr().OnKeyDown(key, repeat);
    TakeText();
    return result;
}

int CEditCtrl::OnChar(std::uint32_t ch, int repeat, std::uint32_t) {
    if (!IsEditing()) {
        return 0;
    }
    const int result = GetImeMgr().OnChar(ch, repeat);
    TakeText();
    return result;
}

void CEditCtrl::TakeText() {
    const CImeMgr& manager = GetImeMgr();
    if (IsEditing() && manager.HasBuffer()) {
        text_ = manager.GetText();
    }
}

void CEditCtrl::SetText(std::string_view text) {
    text_ = text;
    unstripped_ = columns_ <= 0;
    if (!unstripped_) {
        StripSoftBreaks(&text_, columns_, true);
    }
}

void CEditCtrl::SetInputLimits(int capacity, int columns, int lines) {
    capacity_ = capacity;
    columns_ = columns < 0 ? capacity : columns;
    lines_ = lines;
    // The flag is cleared so that a later change of limits does not strip the text again.
    if (unstripped_ && columns_ > 0) {
        unstripped_ = false;
        StripSoftBreaks(&text_, columns_, true);
    }
}

void CEditCtrl::SetEditWindow(platform::Hwnd window, int x, int y) {
    window_ = window;
    x_ = x;
    y_ = y;
}
