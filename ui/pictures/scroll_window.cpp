/*
 * Derives the first visible row from the cursor, the margin and the end of the list.
 */
#include "ui/pictures/scroll_window.h"

#include <algorithm>

void ScrollWindow::Set(int totalRows, int visibleRows, int marginRows) {
    total = totalRows;
    margin = marginRows;
    if (visibleRows > 0) {
        visible = visibleRows;
    }
}

int ScrollWindow::Place(int cursor) {
    // With total 20, visible 8 and margin 2, cursor 19 gives first 12, offset 7.
    first = std::clamp(cursor - std::max(margin, 0), 0, std::max(total - visible, 0));
    offset = cursor - first;
    return first;
}
