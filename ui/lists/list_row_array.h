#pragma once
// The rows of a list with their selection and cursor, over a row buffer and
// a state that its owner provides (a list dialog, or a sorter of a data
// list); the array owns neither.
//
// The cursor is kept in the state, not in the rows: a row reads
// kListRowCursor when it is the cursor row, and no stored word holds it.
// The state's counters equal the number of rows holding each of the other
// three bits as long as flags change only through SetFlags and SetRow. The
// list ends at the first row without a record.

#include <cstdint>
#include <span>

#include "ui/lists/list_row_sorter.h"
#include "ui/lists/list_types.h"

class CListRowArray {
public:
    // How SetFlags combines the value with the stored word.
    enum FlagOp : int {
        kFlagsSet = 0,     // the word becomes the value
        kFlagsClear = 1,   // the value's bits are cleared
        kFlagsKeep = 2,    // only the value's bits are kept
        kFlagsAdd = 3,     // the value's bits are set
        kFlagsToggle = 4,  // the value's bits are toggled
    };

    CListRowArray(ListRowState& state, std::span<ListRow> rows) { Init(state, rows); }

    // Every row empty, no cursor, the counters 0.
    void Init(ListRowState& state, std::span<ListRow> rows);

    int GetCapacity() const { return static_cast<int>(rows_.size()); }
    // Stores the record in a row of the array; returns the index.
    int SetRecord(int index, CGameData* record);
    // Null outside the array.
    CGameData* GetRecord(int index) const;
    // The stored word, with kListRowCursor on the cursor row; 0 outside.
    uint32_t GetFlags(int index) const;
    // A copy of the row as stored (never with kListRowCursor, so that it
    // can be set again elsewhere without moving the cursor); an empty row
    // outside.
    ListRow GetRow(int index) const;
    // The leading rows that have a record.
    int Count() const;
    // 0: the cursor-set flag; 1, 2, 3: the rows holding bit 1, 2, 3; 0 for
    // any other k.
    int GetCounter(int k) const;
    int GetCursor() const { return state_->cursor; }
    CGameData* GetCursorRecord() const;

    // Combines the value with the row's word (FlagOp) and recounts it. A
    // result holding kListRowCursor makes the row the cursor; clearing that
    // bit leaves the cursor where it is. Outside the array only the cursor
    // bit acts: it leaves no row as the cursor.
    void SetFlags(int index, uint32_t value, int op);
    // The row's flags (SetFlags with kFlagsSet), then its record.
    void SetRow(int index, const ListRow& row);

    // The selected rows among the leading rows move before the others,
    // keeping their order; the others may change order. The cursor index
    // stays as it was.
    void MoveCheckedToFront();
    // Sorts the leading rows stably with the comparison (nothing without
    // one); flags travel with their rows, the cursor index stays. Answers
    // the sorter's answer.
    int Sort(ListRowCompare compare, int user, bool descending);

private:
    bool Contains(int index) const { return index >= 0 && index < GetCapacity(); }
    void CountFlags(uint32_t flags, int sign);

    ListRowState* state_ = nullptr;
    std::span<ListRow> rows_;
};
