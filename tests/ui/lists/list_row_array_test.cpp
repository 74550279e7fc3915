/*
 * Checks how an array of list rows stores records, flag words and a cursor, and how its sort
 * reorders them. The fixture owns the records, the row buffer and the shared state, and the array
 * works directly on the last two, so a test can act through the array and then read the raw words
 * behind it. The cursor is an index in the state and not a bit in a row, which is why rows can
 * move while the cursor stays put. The later tests look at the order the sort gives: ties,
 * direction, extreme answers, and a comparison with the standard stable sort.
 */
#include "ui/lists/list_row_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/world/records/game_data.h"
#include "ui/lists/list_row_sorter.h"

namespace {

// A record with a sort key and a name that tells rows apart.
struct KeyedRecord : CGameData {
    int key = 0;
    char name = '?';
};

// The cast is unchecked, so each record that reaches the comparisons here must really be a
// KeyedRecord.
int KeyOf(const CGameData* record) {
    return static_cast<const KeyedRecord*>(record)->key;
}

// Ignores the direction on purpose: the sort has to turn the order round by itself when
// descending. The difference can't overflow with the small keys used here.
int CompareKeys(const CGameData* left, const CGameData* right, int, bool) {
    return KeyOf(left) - KeyOf(right);
}

// A fixture of `capacity` rows and records 'A', 'B', ... for them.
struct Rows {
    // The array is built from the state and the buffer, so both must be declared before it in this
    // struct; members are initialised in order of declaration.
    explicit Rows(int capacity)
        : records(static_cast<size_t>(capacity)),
          buffer(static_cast<size_t>(capacity)),
          array(state, buffer) {
        for (int i = 0; i < capacity; ++i) {
            // Row names follow the index, so record 3 is 'D' and a name minus 'A' gives the
            // starting index back.
            records[static_cast<size_t>(i)].name = static_cast<char>('A' + i);
        }
    }
    // Fills the leading rows, one for each key.
    void Fill(const std::vector<int>& keys) {
        // There must be no more keys than the capacity, because records[i] is not range checked.
        // Rows after the last key are left as they were.
        for (size_t i = 0; i < keys.size(); ++i) {
            records[i].key = keys[i];
            array.SetRecord(static_cast<int>(i), &records[i]);
        }
    }
    // The names of the records in row order up to the first empty row.
    std::string Order() const {
        std::string names;
        // Count() stops at the first empty row, so a record placed after a gap does not show up in
        // the result.
        for (int i = 0; i < array.Count(); ++i) {
            names += static_cast<const KeyedRecord*>(array.GetRecord(i))->name;
        }
        return names;
    }
    // Counters recounted from the stored words; fails on a stored cursor bit.
    void ExpectCountersTrue() const {
        int counts[4] = {};
        // Goes over the whole buffer and not just Count() rows, since flags on rows past the end
        // are counted too.
        for (const ListRow& row : buffer) {
            EXPECT_EQ(row.flags & kListRowCursor, 0u);
            // Counter k belongs to flag bit k: 1 selected, 2 disabled, 3 marked. Bit 0 is left out
            // because it is never stored in a row; counts[0] stays unused.
            for (int bit = 1; bit <= 3; ++bit) {
                counts[bit] += (row.flags >> bit) & 1;
            }
        }
        for (int bit = 1; bit <= 3; ++bit) {
            EXPECT_EQ(array.GetCounter(bit), counts[bit]) << "bit " << bit;
        }
    }

    // Rows hold plain pointers into this vector, so it must not grow or be reassigned once a
    // record is set.
    std::vector<KeyedRecord> records;
    ListRowState state;
    std::vector<ListRow> buffer;
    CListRowArray array;
};

TEST(ListRowArray, TheListEndsAtTheFirstEmptyRow) {
    Rows rows(10);
    rows.Fill({5, 4, 3, 2, 1});
    // Key 0 is lower than the five keys in front, so this record would come first if the sort
    // reached past the empty row 5.
    rows.records[6].key = 0;
    rows.array.SetRecord(6, &rows.records[6]);
    rows.array.SetFlags(6, kListRowSelected, CListRowArray::kFlagsSet);

    EXPECT_EQ(rows.array.Count(), 5);
    rows.array.Sort(CompareKeys, 0, false);
    EXPECT_EQ(rows.Order(), "EDCBA");
    // Row 6 is past the end: the sort leaves it where it was.
    EXPECT_EQ(rows.array.GetRecord(6), &rows.records[6]);
    EXPECT_EQ(rows.array.GetFlags(6), kListRowSelected);
    EXPECT_EQ(rows.array.GetRecord(5), nullptr);

    // Filling the gap at row 5 joins the row behind it to the list: rows 0 to 6 are now in use,
    // which makes 7 and not 6.
    rows.array.SetRecord(5, &rows.records[5]);
    EXPECT_EQ(rows.array.Count(), 7);
}

TEST(ListRowArray, InitEmptiesEveryRowAndTheState) {
    Rows rows(4);
    rows.Fill({1, 2, 3, 4});
    rows.array.SetFlags(2, kListRowCursor | kListRowSelected | kListRowMarked,
                        CListRowArray::kFlagsSet);
    rows.array.Init(rows.state, rows.buffer);
    EXPECT_EQ(rows.array.Count(), 0);
    EXPECT_EQ(rows.array.GetCursor(), -1);
    EXPECT_EQ(rows.array.GetCursorRecord(), nullptr);
    // Starts at 0 to include the cursor counter, which the SetFlags call above had turned on.
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(rows.array.GetCounter(k), 0) << "counter " << k;
    }
    EXPECT_EQ(rows.array.GetFlags(2), 0u);

    ListRowState state;
    // An array over no rows at all must still answer Count() and Sort() without touching a row.
    CListRowArray none(state, {});
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Sort(CompareKeys, 0, false), 0);
}

TEST(ListRowArray, IndexesOutsideAreIgnored) {
    Rows rows(3);
    rows.Fill({1, 2, 3});
    rows.array.SetFlags(1, kListRowSelected, CListRowArray::kFlagsSet);
    // Covers the nearest index on each side and the two extremes, where careless index arithmetic
    // would overflow.
    for (int index : {-1, 3, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows.array.SetRecord(index, &rows.records[0]), index);
        // The cursor bit is left out here because outside the array it does have an effect: it
        // clears the cursor.
        rows.array.SetFlags(index, kListRowSelected | kListRowDisabled, CListRowArray::kFlagsSet);
        rows.array.SetRow(index, ListRow{&rows.records[0], kListRowMarked});
        EXPECT_EQ(rows.array.GetRecord(index), nullptr);
        EXPECT_EQ(rows.array.GetFlags(index), 0u);
        const ListRow row = rows.array.GetRow(index);
        EXPECT_EQ(row.record, nullptr);
        EXPECT_EQ(row.flags, 0u);
    }
    EXPECT_EQ(rows.Order(), "ABC");
    // Only the selection made on row 1 before the loop is counted; none of the ignored calls added
    // to it.
    EXPECT_EQ(rows.array.GetCounter(1), 1);
    EXPECT_EQ(rows.array.GetCounter(2), 0);
    EXPECT_EQ(rows.array.GetCounter(3), 0);
    // Counter numbers are range checked as well: anything outside 0 to 3 reads as 0.
    EXPECT_EQ(rows.array.GetCounter(-1), 0);
    EXPECT_EQ(rows.array.GetCounter(4), 0);
}

// One SetFlags call and the state after it.
struct FlagStep {
    int index;
    uint32_t value;
    int op;
    // The cursor's index after the step, -1 for none.
    int cursor;
    // Counter 0. It does not count rows: it stays 1 in the table even after the cursor has gone to
    // -1.
    int cursorSet;
    uint32_t read;  // GetFlags(index) afterwards
    // This and the next two are totals over all six rows, not the flags of the row just changed.
    int selected;
    int disabled;
    int marked;
};

TEST(ListRowArray, FlagsMoveTheCursorAndKeepTheCounters) {
    using A = CListRowArray;
    // Every step starts from the one before it, over six rows.
    const FlagStep kSteps[] = {
        {1, 1, A::kFlagsAdd, 1, 1, 1, 0, 0, 0},
        {3, 1, A::kFlagsAdd, 3, 1, 1, 0, 0, 0},    // the cursor moves on
        {3, 1, A::kFlagsClear, 3, 1, 1, 0, 0, 0},  // clearing keeps it
        {1, 1, A::kFlagsClear, 3, 1, 0, 0, 0, 0},  // a word without the bit
        {1, 1, A::kFlagsKeep, 3, 1, 0, 0, 0, 0},   // leaves the cursor alone
        {3, 6, A::kFlagsSet, 3, 1, 7, 1, 1, 0},
        {3, 2, A::kFlagsClear, 3, 1, 5, 0, 1, 0},
        {2, 0xA, A::kFlagsAdd, 3, 1, 0xA, 1, 1, 1},
        {2, 8, A::kFlagsKeep, 3, 1, 8, 0, 1, 1},
        {2, 0xE, A::kFlagsToggle, 3, 1, 6, 1, 2, 0},
        {2, 0xF, A::kFlagsToggle, 2, 1, 9, 0, 1, 1},  // toggling bit 0 on sets it
        {2, 0, 7, 2, 1, 9, 0, 1, 1},                  // no such operation
        {5, 3, A::kFlagsSet, 5, 1, 3, 1, 1, 1},
        {4, 2, A::kFlagsSet, 5, 1, 2, 2, 1, 1},
        {6, 2, A::kFlagsSet, 5, 1, 0, 2, 1, 1},  // outside, no cursor bit
        {-1, 1, A::kFlagsSet, -1, 1, 0, 2, 1, 1},
        {5, 2, A::kFlagsKeep, -1, 1, 2, 2, 1, 1},
    };
    // For example, {3, 6, kFlagsSet} stores 6 in row 3, which raises the selected and disabled
    // counters to 1. GetFlags gives 7, because the cursor is at row 3 and its bit is added on
    // reading.
    Rows rows(6);
    rows.Fill({0, 0, 0, 0, 0, 0});
    int stepNumber = 0;
    for (const FlagStep& step : kSteps) {
        SCOPED_TRACE(stepNumber++);
        // The order of the steps matters. Row 2 holds 8 when 0xE is toggled, giving 6; toggling
        // 0xF then gives 8 again in the stored word and moves the cursor there, so it reads as 9.
        rows.array.SetFlags(step.index, step.value, step.op);
        EXPECT_EQ(rows.array.GetCursor(), step.cursor);
        EXPECT_EQ(rows.array.GetCounter(0), step.cursorSet);
        EXPECT_EQ(rows.array.GetFlags(step.index), step.read);
        EXPECT_EQ(rows.array.GetCounter(1), step.selected);
        EXPECT_EQ(rows.array.GetCounter(2), step.disabled);
        EXPECT_EQ(rows.array.GetCounter(3), step.marked);
        rows.ExpectCountersTrue();
        const CGameData* cursorRecord =
            step.cursor >= 0 ? &rows.records[static_cast<size_t>(step.cursor)] : nullptr;
        EXPECT_EQ(rows.array.GetCursorRecord(), cursorRecord);
        // Just the cursor's row may show the bit, and no row at all when the cursor is -1.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ((rows.array.GetFlags(i) & kListRowCursor) != 0, i == step.cursor) << i;
        }
    }
}

TEST(ListRowArray, TheCursorBitOutsideTheArrayClearsTheCursorWithEveryOp) {
    // Relies on the operations being consecutive integers with kFlagsSet lowest and kFlagsToggle
    // highest.
    for (int op = CListRowArray::kFlagsSet; op <= CListRowArray::kFlagsToggle; ++op) {
        SCOPED_TRACE(op);
        Rows rows(3);
        rows.Fill({0, 0, 0});
        rows.array.SetFlags(1, kListRowCursor, CListRowArray::kFlagsSet);
        // Even the operations that leave the cursor alone inside the array, such as clear and
        // keep, must drop it at index -1.
        rows.array.SetFlags(-1, kListRowCursor, op);
        EXPECT_EQ(rows.array.GetCursor(), -1);
        EXPECT_EQ(rows.array.GetCounter(0), 1);
        EXPECT_EQ(rows.array.GetCursorRecord(), nullptr);
        // Row 1 loses the bit without being written to, as the bit is worked out from the cursor
        // index.
        EXPECT_EQ(rows.array.GetFlags(1), 0u);
    }
}

TEST(ListRowArray, SetRowStoresFlagsThenRecord) {
    Rows rows(4);
    rows.Fill({0, 0});
    rows.array.SetRow(1, ListRow{&rows.records[3], kListRowCursor | kListRowSelected});
    rows.array.SetRow(2, ListRow{&rows.records[2], kListRowDisabled});
    EXPECT_EQ(rows.Order(), "ADC");
    EXPECT_EQ(rows.array.GetCursor(), 1);
    EXPECT_EQ(rows.array.GetCursorRecord(), &rows.records[3]);
    // GetRow returns the stored word, without the cursor bit, whereas GetFlags adds it. The two
    // expectations on flags below differ for that reason.
    const ListRow row = rows.array.GetRow(1);
    EXPECT_EQ(row.record, &rows.records[3]);
    EXPECT_EQ(row.flags, kListRowSelected);
    EXPECT_EQ(rows.array.GetFlags(1), kListRowCursor | kListRowSelected);
    // A copied row set again elsewhere leaves the cursor where it was.
    rows.array.SetRow(3, row);
    EXPECT_EQ(rows.array.GetCursor(), 1);
    EXPECT_EQ(rows.array.GetCounter(1), 2);
    // An empty row also takes its flags away, so the selected counter falls from 2 back to 1.
    rows.array.SetRow(3, ListRow{});
    // Replacing a row takes its old flags out of the counters.
    rows.array.SetRow(1, ListRow{&rows.records[1], 0});
    EXPECT_EQ(rows.array.GetCounter(1), 0);
    EXPECT_EQ(rows.array.GetCounter(2), 1);
    // Flags without the cursor bit do not clear the cursor, even when they are written to the row
    // it is on.
    EXPECT_EQ(rows.array.GetCursor(), 1);
    rows.ExpectCountersTrue();
}

struct FrontCase {
    const char* checks;  // s selected, u not, - an empty row
    const char* order;   // the names of the leading rows afterwards
};

// The checked rows keep their order but the others may not: the results are those of swapping each
// checked row with the first unchecked one. In "susus", C swaps with B to give ACBDE, then E swaps
// with B to give ACEDB.
TEST(ListRowArray, MoveCheckedToFrontKeepsTheCheckedOrder) {
    const FrontCase kCases[] = {
        {"susus", "ACEDB"}, {"ussu", "BCAD"}, {"uuu", "ABC"},   {"sss", "ABC"},
        {"uuus", "DBCA"},   {"", ""},         {"us-s", "BA"},   {"u", "A"},
        {"suu", "ABC"},     {"uus", "CBA"},   {"usus", "BDCA"},
    };
    for (const FrontCase& c : kCases) {
        SCOPED_TRACE(c.checks);
        const std::string checks = c.checks;
        // One row more than the case needs, so that the list ends at an empty row and row 0 exists
        // even for the empty case.
        Rows rows(static_cast<int>(checks.size()) + 1);
        for (size_t i = 0; i < checks.size(); ++i) {
            const int index = static_cast<int>(i);
            if (checks[i] != '-') {
                rows.array.SetRecord(index, &rows.records[i]);
            }
            if (checks[i] == 's') {
                rows.array.SetFlags(index, kListRowSelected, CListRowArray::kFlagsSet);
            }
        }
        // Added rather than set, since setting would wipe the selected flag row 0 may already
        // have.
        rows.array.SetFlags(0, kListRowCursor, CListRowArray::kFlagsAdd);
        rows.array.MoveCheckedToFront();
        EXPECT_EQ(rows.Order(), c.order);
        // Flags travel with the rows; the cursor stays at its index.
        for (int i = 0; i < rows.array.Count(); ++i) {
            const auto* record = static_cast<const KeyedRecord*>(rows.array.GetRecord(i));
            // Finds the check the record started with from its name, wherever its row is now.
            const bool selected = checks[static_cast<size_t>(record->name - 'A')] == 's';
            EXPECT_EQ((rows.buffer[static_cast<size_t>(i)].flags & kListRowSelected) != 0, selected)
                << i;
        }
        EXPECT_EQ(rows.array.GetCursor(), 0);
        rows.ExpectCountersTrue();
    }
}

TEST(ListRowArray, SortCarriesFlagsAndLeavesTheCursorIndex) {
    Rows rows(4);
    rows.Fill({3, 1, 2, 0});
    rows.array.SetFlags(0, kListRowCursor | kListRowSelected, CListRowArray::kFlagsSet);
    rows.array.SetFlags(2, kListRowDisabled, CListRowArray::kFlagsSet);

    // Without a comparison the sort does nothing and reports 0.
    EXPECT_EQ(rows.array.Sort(nullptr, 0, false), 0);
    EXPECT_EQ(rows.Order(), "ABCD");

    // The result is 1 when the sort moved rows and 0 when they were already in order.
    EXPECT_EQ(rows.array.Sort(CompareKeys, 0, false), 1);
    EXPECT_EQ(rows.Order(), "DBCA");
    EXPECT_EQ(rows.buffer[3].flags, kListRowSelected);
    EXPECT_EQ(rows.buffer[2].flags, kListRowDisabled);
    EXPECT_EQ(rows.array.GetCursor(), 0);
    // The cursor is still at index 0 but now points at D, which the sort brought there; its old
    // row went to index 3 with its selected flag.
    EXPECT_EQ(rows.array.GetCursorRecord(), &rows.records[3]);
    // Already in order: no row moves before an earlier one.
    EXPECT_EQ(rows.array.Sort(CompareKeys, 0, false), 0);
    EXPECT_EQ(rows.array.Sort(CompareKeys, 0, true), 1);
    EXPECT_EQ(rows.Order(), "ACBD");
}

// The comparison sees the caller's value and the direction.
int g_seenUser = 0;
bool g_seenDescending = false;
int CompareAndRecord(const CGameData* left, const CGameData* right, int user, bool descending) {
    g_seenUser = user;
    g_seenDescending = descending;
    return CompareKeys(left, right, user, descending);
}

TEST(ListRowSorter, PassesTheUserValueAndDirection) {
    for (bool descending : {false, true}) {
        Rows rows(3);
        rows.Fill({2, 1, 3});
        g_seenUser = 0;
        // Starts as the opposite of the expected value, so the check fails if the comparison is
        // never called.
        g_seenDescending = !descending;
        rows.array.Sort(CompareAndRecord, 77, descending);
        EXPECT_EQ(g_seenUser, 77);
        EXPECT_EQ(g_seenDescending, descending);
        EXPECT_EQ(rows.Order(), descending ? "CAB" : "BAC");
    }
}

TEST(ListRowSorter, TiesKeepTheirOrderInBothDirections) {
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        Rows rows(9);
        rows.Fill({4, 4, 4, 4, 4, 4, 4, 4, 4});
        // Descending must not be done by reversing an ascending result, which would give IHGFEDCBA
        // here.
        EXPECT_EQ(rows.array.Sort(CompareKeys, 0, descending), 0);
        EXPECT_EQ(rows.Order(), "ABCDEFGHI");
    }
}

// A sort by one column after another keeps the first's order among the
// second's equal values.
TEST(ListRowSorter, ASecondSortKeepsTheFirstOrderAmongEquals) {
    Rows rows(8);
    rows.Fill({2, 1, 2, 1, 2, 1, 2, 1});
    // The first column: the rows' names, descending.
    rows.array.Sort(
        [](const CGameData* l, const CGameData* r, int, bool) {
            return static_cast<const KeyedRecord*>(l)->name -
                   static_cast<const KeyedRecord*>(r)->name;
        },
        0, true);
    EXPECT_EQ(rows.Order(), "HGFEDCBA");
    rows.array.Sort(CompareKeys, 0, false);
    // Key 1 belongs to B, D, F and H and key 2 to the rest; within each group the names stay
    // descending from the first sort.
    EXPECT_EQ(rows.Order(), "HFDBGECA");
    rows.array.Sort(CompareKeys, 0, true);
    EXPECT_EQ(rows.Order(), "GECAHFDB");
}

// A comparison may answer INT_MIN (a difference of two values can); a
// descending sort puts the right record first for it, as for any negative
// answer.
int CompareWithExtremes(const CGameData* left, const CGameData* right, int, bool) {
    const int l = KeyOf(left);
    const int r = KeyOf(right);
    if (l == r) {
        return 0;
    }
    // INT_MIN has no positive counterpart in an int, so a descending sort can't simply negate the
    // answer.
    return l < r ? INT_MIN : INT_MAX;
}

TEST(ListRowSorter, ExtremeAnswersOrderBothWays) {
    Rows rows(4);
    rows.Fill({1, 3, 0, 2});
    rows.array.Sort(CompareWithExtremes, 0, true);
    EXPECT_EQ(rows.Order(), "BDAC");
    rows.array.Sort(CompareWithExtremes, 0, false);
    EXPECT_EQ(rows.Order(), "CADB");
}

// Against the standard library's stable sort over lists of every length up
// to 70 with many equal keys, both ways.
TEST(ListRowSorter, MatchesStableSortOverManyLengths) {
    // A fixed seed gives the same keys on each run, so a failing length can be repeated.
    std::mt19937 random(5);
    for (int n = 0; n <= 70; ++n) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (descending ? " descending" : " ascending"));
            // Sized once before any row takes a pointer into it.
            std::vector<KeyedRecord> records(static_cast<size_t>(n));
            std::vector<ListRow> rows;
            for (int i = 0; i < n; ++i) {
                records[static_cast<size_t>(i)].key = static_cast<int>(random() % 6);
                // Keys run from 0 to 5, so more than six rows must contain ties. The flags hold
                // the starting position, which shows whether they travel with their record.
                rows.push_back(ListRow{&records[static_cast<size_t>(i)], static_cast<uint32_t>(i)});
            }
            std::vector<ListRow> expected = rows;
            std::stable_sort(expected.begin(), expected.end(),
                             [descending](const ListRow& a, const ListRow& b) {
                                 return descending ? KeyOf(a.record) > KeyOf(b.record)
                                                   : KeyOf(a.record) < KeyOf(b.record);
                             });
            // The sorter's last argument means ascending, the opposite of the last argument of
            // CListRowArray::Sort.
            ListRowSorter sorter(rows, CompareKeys, 0, !descending);
            sorter.Sort();
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].record, expected[i].record) << i;
                EXPECT_EQ(rows[i].flags, expected[i].flags) << i;
            }
        }
    }
}

}  // namespace
