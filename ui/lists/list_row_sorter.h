#pragma once
// The stable merge sort of list rows. The comparison sees only the rows'
// records; each row's flags travel with it.

#include <span>

#include "ui/lists/list_types.h"

// Orders two records: a positive answer puts the right record first in an
// ascending sort, a negative one in a descending sort. `user` is the
// caller's value (the list dialogs pass the column's sort code).
using ListRowCompare = int (*)(const CGameData* left, const CGameData* right, int user,
                               bool descending);

class ListRowSorter {
public:
    ListRowSorter(std::span<ListRow> rows, ListRowCompare compare, int user, bool ascending);

    // Sorts the rows; equal rows keep their order, so sorting again by
    // another column keeps this order among its equal values. Answers 1
    // when a row moved before an earlier one, else 0.
    int Sort();

private:
    int SortRange(int lo, int hi);
    // The right row goes first.
    bool RightFirst(const ListRow& left, const ListRow& right) const;

    std::span<ListRow> rows_;
    std::span<ListRow> buffer_;
    ListRowCompare compare_;
    int user_;
    bool ascending_;
};
