#include "ui/lists/list_row_sorter.h"

#include <vector>

ListRowSorter::ListRowSorter(std::span<ListRow> rows, ListRowCompare compare, int user,
                             bool ascending)
    : rows_(rows), compare_(compare), user_(user), ascending_(ascending) {}

int ListRowSorter::Sort() {
    const int n = static_cast<int>(rows_.size());
    if (n < 2 || compare_ == nullptr) {
        return 0;
    }
    // The left half of any run is at most (n + 1) / 2 rows.
    std::vector<ListRow> buffer(static_cast<size_t>(n / 2 + 1));
    buffer_ = buffer;
    const int moved = SortRange(0, n - 1);
    buffer_ = {};
    return moved;
}

bool ListRowSorter::RightFirst(const ListRow& left, const ListRow& right) const {
    const int order = compare_(left.record, right.record, user_, !ascending_);
    // The sign of the answer, turned for a descending sort; comparing the
    // sign rather than negating the answer keeps INT_MIN in range.
    return ascending_ ? order > 0 : order < 0;
}

int ListRowSorter::SortRange(int lo, int hi) {
    if (lo >= hi) {
        return 0;
    }
    const int mid = lo + (hi - lo) / 2;
    int moved = SortRange(lo, mid);
    moved |= SortRange(mid + 1, hi);

    const int j = mid - lo + 1;
    for (int k = 0; k < j; ++k) {
        buffer_[static_cast<size_t>(k)] = rows_[static_cast<size_t>(lo + k)];
    }
    int k = 0;
    int i = mid + 1;
    int w = lo;
    while (i <= hi && k < j) {
        const ListRow& right = rows_[static_cast<size_t>(i)];
        if (RightFirst(buffer_[static_cast<size_t>(k)], right)) {
            rows_[static_cast<size_t>(w)] = right;
            ++i;
            moved = 1;
        } else {
            rows_[static_cast<size_t>(w)] = buffer_[static_cast<size_t>(k)];
            ++k;
        }
        ++w;
    }
    // What is left of the right run is already in place.
    while (k < j) {
        rows_[static_cast<size_t>(w++)] = buffer_[static_cast<size_t>(k++)];
    }
    return moved;
}
