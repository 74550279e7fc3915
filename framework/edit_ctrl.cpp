#include "framework/edit_ctrl.h"

#include "framework/cell_layout.h"
#include "framework/ime_mgr.h"

int CEditCtrl::StartEdit() {
    CImeMgr& manager = GetImeMgr();
    manager.SetCellSize(window_);
    manager.SetEditRect(x_, y_, GetWidth(), GetHeight());
    if (manager.BeginEdit(window_, capacity_, columns_, lines_) == 0) {
        editing_ = false;
        return 0;
    }
    editing_ = true;
    const int result = manager.SetText(text_);
    // A text cut at the capacity is what the field now holds.
    TakeText();
    return result;
}

void CEditCtrl::EndEdit() {
    if (editing_) {
        editing_ = false;
        GetImeMgr().EndEdit();
    }
}

int CEditCtrl::OnKeyDown(std::uint32_t key, int repeat, std::uint32_t) {
    const int result = GetImeMgr().OnKeyDown(key, repeat);
    TakeText();
    return result;
}

int CEditCtrl::OnChar(std::uint32_t ch, int repeat, std::uint32_t) {
    const int result = GetImeMgr().OnChar(ch, repeat);
    TakeText();
    return result;
}

void CEditCtrl::TakeText() {
    const CImeMgr& manager = GetImeMgr();
    if (editing_ && manager.IsEditing() && manager.HasBuffer()) {
        text_ = manager.GetText();
    }
}

void CEditCtrl::SetText(std::string_view text) {
    text_ = text;
    StripSoftBreaks(&text_, columns_, true);
}

void CEditCtrl::SetInputLimits(int capacity, int columns, int lines) {
    capacity_ = capacity;
    columns_ = columns < 0 ? capacity : columns;
    lines_ = lines;
}

void CEditCtrl::SetEditWindow(platform::Hwnd window, int x, int y) {
    window_ = window;
    x_ = x;
    y_ = y;
}
