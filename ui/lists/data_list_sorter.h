#pragma once
// Puts a data list in the order of a row comparison, through the list
// dialogs' row array and merge sort, and the comparisons by name that its
// callers use.

#include <vector>

#include "ui/lists/list_row_array.h"
#include "ui/lists/list_row_sorter.h"
#include "ui/lists/list_types.h"

class CKeldDataList;

class CDataListSorter {
public:
    // Rows for the list's records, in its order, with no flags.
    CDataListSorter(const CKeldDataList& list, ListRowCompare compare);
    CDataListSorter(const CDataListSorter&) = delete;
    CDataListSorter& operator=(const CDataListSorter&) = delete;

    // Empties the list and refills it with the records, sorted. Like every
    // row array, the rows end at the first null record.
    void SortInto(CKeldDataList& list, bool descending);

private:
    ListRowState state_;
    std::vector<ListRow> rows_;
    CListRowArray array_;
    ListRowCompare compare_;
};

// Comparisons of names in code page 950 order (for Big5 text, the order of
// its unsigned bytes); a missing record or person reads as the empty name.
// The records' own names (parameter 5; a person's full name).
int CompareRecordsByName(const CGameData* left, const CGameData* right, int user, bool descending);
// The full names of the forces' rulers.
int CompareForcesByRulerName(const CGameData* left, const CGameData* right, int user,
                             bool descending);
// The full names of the forces' own leaders.
int CompareForcesByLeaderName(const CGameData* left, const CGameData* right, int user,
                              bool descending);
// The full names of the units' commanders.
int CompareUnitsByCommanderName(const CGameData* left, const CGameData* right, int user,
                                bool descending);
