/*
 * Two parallel lists pair each window with what hiding it returned, so RestoreAll can walk them by
 * one index, in the order HideAll collected.
 */
#include "ui/pictures/hidden_window_list.h"

#include "framework/virtual_window.h"

void CHiddenWindowList::HideAll() {
    if (!windows_.empty()) {
        RestoreAll();
    }
    ClearPaintOrderList();
    const platform::Hwnd main = VwGetMainWindow();
    CollectPaintOrder(main);
    const std::uint32_t count = GetPaintOrderCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const platform::Hwnd window = VwGetPaintListEntry(i);
        windows_.push_back(window);
        // The main window's 0 only keeps the two lists in step; RestoreAll skips that window by
        // its handle.
        wasVisible_.push_back(window == main ? 0 : VwShowWindow(window, platform::SW_HIDE));
    }
}

void CHiddenWindowList::RestoreAll() {
    const platform::Hwnd main = VwGetMainWindow();
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i] != main) {
            VwShowWindow(windows_[i], wasVisible_[i] != 0 ? platform::SW_SHOW : platform::SW_HIDE);
        }
    }
    Clear();
}

void CHiddenWindowList::Clear() {
    windows_.clear();
    wasVisible_.clear();
}
