/*
 * Keeps the rows' flag words, the cursor and the counters of the shared state in step. After Init,
 * flag changes go through SetFlags, which takes the old word out of the counters and puts the new
 * one in. The cursor is an index in the state, merged into a word only when GetFlags reads it.
 * Reordering moves whole rows, so the counters stay true, but the cursor index may then stand on
 * another record.
 */
#include "ui/lists/list_row_array.h"

#include <algorithm>
#include <utility>

void CListRowArray::Init(ListRowState& state, std::span<ListRow> rows) {
    state_ = &state;
    rows_ = rows;
    for (ListRow& row : rows_) {
        row = ListRow{};
    }
    state = ListRowState{};
}

int CListRowArray::SetRecord(int index, CGameData* record) {
    if (Contains(index)) {
        rows_[static_cast<size_t>(index)].record = record;
    }
    return index;
}

CGameData* CListRowArray::GetRecord(int index) const {
    return Contains(index) ? rows_[static_cast<size_t>(index)].record : nullptr;
}

uint32_t CListRowArray::GetFlags(int index) const {
    if (!Contains(index)) {
        return 0;
    }
    const uint32_t flags = rows_[static_cast<size_t>(index)].flags;
    return index == state_->cursor ? flags | kListRowCursor : flags;
}

ListRow CListRowArray::GetRow(int index) const {
    if (!Contains(index)) {
        return ListRow{};
    }
    return rows_[static_cast<size_t>(index)];
}

// A gap ends the list: with records in rows 0, 1 and 3 the answer is 2.
int CListRowArray::Count() const {
    int n = 0;
    while (n < GetCapacity() && rows_[static_cast<size_t>(n)].record != nullptr) {
        ++n;
    }
    return n;
}

int CListRowArray::GetCounter(int k) const {
    switch (k) {
        case 0:
            return state_->cursorSet;
        case 1:
            return state_->selected;
        case 2:
            return state_->disabled;
        case 3:
            return state_->marked;
        default:
            return 0;
    }
}

CGameData* CListRowArray::GetCursorRecord() const {
    return GetRecord(state_->cursor);
}

void CListRowArray::CountFlags(uint32_t flags, int sign) {
    if ((flags & kListRowSelected) != 0) {
        state_->selected += sign;
    }
    if ((flags & kListRowDisabled) != 0) {
        state_->disabled += sign;
    }
    if ((flags & kListRowMarked) != 0) {
        state_->marked += sign;
    }
}

void CListRowArray::SetFlags(int index, uint32_t value, int op) {
    if (!Contains(index)) {
        if ((value & kListRowCursor) != 0) {
            state_->cursor = -1;
        }
        return;
    }
    ListRow& row = rows_[static_cast<size_t>(index)];
    const uint32_t old = row.flags;
    // The old word leaves the counters before the new one enters, so a bit that stays set nets to
    // zero and an unknown op changes no count.
    CountFlags(old, -1);
    uint32_t flags = old;
    switch (op) {
        case kFlagsSet:
            flags = value;
            break;
        case kFlagsClear:
            flags = old & ~value;
            break;
        case kFlagsKeep:
            flags = old & value;
            break;
        case kFlagsAdd:
            flags = old | value;
            break;
        case kFlagsToggle:
            flags = old ^ value;
            break;
        default:
            break;
    }
    row.flags = flags & ~kListRowCursor;
    CountFlags(row.flags, 1);
    // Tests the combined word, since the stored one has just lost the bit. The old word never
    // holds it either, so toggling it makes the row the cursor even when it already was.
    if ((flags & kListRowCursor) != 0) {
        state_->cursor = index;
        state_->cursorSet = 1;
    }
}

void CListRowArray::SetRow(int index, const ListRow& row) {
    SetFlags(index, row.flags, kFlagsSet);
    SetRecord(index, row.record);
}

// With rows a, b, c, d and b and d checked, the first swap gives b, a, c, d and the second b, d,
// c, a: the checked rows keep their order, while a and c trade theirs.
void CListRowArray::MoveCheckedToFront() {
    const int count = Count();
    auto checked = [&](int i) {
        return (rows_[static_cast<size_t>(i)].flags & kListRowSelected) != 0;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n += checked(i) ? 1 : 0;
    }
    // j: the first unchecked row; k: the first checked row after it. Each
    // swap leaves the rows between them unchecked, so both only move on.
    int j = 0;
    int k = 0;
    while (true) {
        while (j < count && checked(j)) {
            ++j;
        }
        if (j >= n) {
            return;
        }
        k = std::max(k, j + 1);
        // Needs no bound: rows 0 to j - 1 are checked and j is below n, so at least one checked
        // row still lies ahead.
        while (!checked(k)) {
            ++k;
        }
        std::swap(rows_[static_cast<size_t>(j)], rows_[static_cast<size_t>(k)]);
    }
}

int CListRowArray::Sort(ListRowCompare compare, int user, bool descending) {
    if (compare == nullptr) {
        return 0;
    }
    // Only the leading rows are passed, so the comparison never gets a null record. The sorter
    // takes an ascending flag, hence the negation.
    ListRowSorter sorter(rows_.first(static_cast<size_t>(Count())), compare, user, !descending);
    return sorter.Sort();
}
