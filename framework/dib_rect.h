#pragma once
// Rectangle arithmetic on DibRect (right and bottom exclusive). A rectangle
// is empty when left >= right or top >= bottom.

#include <algorithm>

#include "framework/mem_dib.h"

inline bool IsEmptyRect(const DibRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

inline bool operator==(const DibRect& a, const DibRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The smallest rectangle holding both; an empty one counts for nothing.
inline DibRect UnionRect(const DibRect& a, const DibRect& b) {
    if (IsEmptyRect(a)) {
        return b;
    }
    if (IsEmptyRect(b)) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The overlap; (0, 0, 0, 0) when there is none.
inline DibRect IntersectRect(const DibRect& a, const DibRect& b) {
    DibRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? DibRect{0, 0, 0, 0} : r;
}

inline DibRect OffsetRect(const DibRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline bool RectsMeet(const DibRect& a, const DibRect& b) {
    return !IsEmptyRect(IntersectRect(a, b));
}
