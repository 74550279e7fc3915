#pragma once
// A short list of changed rectangles (right and bottom exclusive). A
// rectangle that meets one in the list, or comes within kRectListGap pixels
// of it, joins it; past kRectListMax rectangles the list becomes their one
// union. Small changes far apart (animations at opposite edges of the
// screen) then cost their own areas, not the whole rectangle between them.
// Works on any rectangle with left, top, right and bottom.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::sys {

inline constexpr int kRectListGap = 16;
inline constexpr std::size_t kRectListMax = 8;

// The smallest rectangle holding both (neither empty).
template <class R>
R RectListUnion(const R& a, const R& b) {
    R u = a;
    u.left = std::min(a.left, b.left);
    u.top = std::min(a.top, b.top);
    u.right = std::max(a.right, b.right);
    u.bottom = std::max(a.bottom, b.bottom);
    return u;
}

// The smallest rectangle holding every one in the list; all zero for none.
template <class R>
R RectListBounds(const std::vector<R>& list) {
    if (list.empty()) {
        return R{};
    }
    R all = list.front();
    for (const R& r : list) {
        all = RectListUnion(all, r);
    }
    return all;
}

template <class R>
void AddToRectList(std::vector<R>* list, R rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        return;
    }
    for (std::size_t i = 0; i < list->size();) {
        const R& r = (*list)[i];
        if (rect.left <= r.right + kRectListGap && r.left <= rect.right + kRectListGap &&
            rect.top <= r.bottom + kRectListGap && r.top <= rect.bottom + kRectListGap) {
            rect = RectListUnion(rect, r);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            // The grown rectangle may now reach one already passed.
            i = 0;
        } else {
            ++i;
        }
    }
    list->push_back(rect);
    if (list->size() > kRectListMax) {
        const R all = RectListBounds(*list);
        list->assign(1, all);
    }
}

}  // namespace platform::sys
