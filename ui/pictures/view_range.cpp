/*
 * Keeps a scrolling window inside its list: total 10, shown 4, margin 1 and index 9 give first 6,
 * offset 3.
 */
#include "ui/pictures/view_range.h"

#include <algorithm>

void CViewRange::Init(int total, int shown, int margin) {
    total_ = total;
    if (shown > 0) {
        shown_ = shown;
    }
    margin_ = margin;
}

int CViewRange::SetCurrent(int index) {
    const int limit = std::max(total_ - shown_, 0);
    first_ = std::clamp(index - std::max(margin_, 0), 0, limit);
    offset_ = index - first_;
    return first_;
}
