#pragma once
// CHiddenWindowList: while a full-screen dialog or scene runs, the other
// visible windows are hidden, and afterwards each comes back as it was.
// The main window is remembered with the others but never hidden or shown.

#include <cstdint>
#include <vector>

#include "platform/window/messages.h"

class CHiddenWindowList {
public:
    // Restores a set still held, then hides every visible window in paint
    // order from the main window down, remembering whether each was
    // visible.
    void HideAll();
    // Shows again each remembered window that was visible (hides the
    // others), then forgets them.
    void RestoreAll();
    // Forgets the windows without touching them.
    void Clear();

    int GetCount() const { return static_cast<int>(windows_.size()); }

private:
    std::vector<platform::Hwnd> windows_;
    std::vector<std::int32_t> wasVisible_;
};
