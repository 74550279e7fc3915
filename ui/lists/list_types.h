#pragma once
// The small value types of the list dialogs: one row of a list and the
// state its row array keeps, the shown columns, the pages of columns, and
// the state of a drag over the rows.

#include <cstdint>
#include <span>

#include "game/world/records/geometry.h"

class CGameData;

// Bits of a row's flag word. The row array gives meaning only to these
// four; the list dialogs read the word as a whole.
inline constexpr uint32_t kListRowCursor = 0x1;    // read, never stored
inline constexpr uint32_t kListRowSelected = 0x2;  // checked
inline constexpr uint32_t kListRowDisabled = 0x4;  // cannot be selected now
inline constexpr uint32_t kListRowMarked = 0x8;    // marked by a running drag

// One row: the record it shows (null for an empty slot) and its flags.
struct ListRow {
    CGameData* record = nullptr;
    uint32_t flags = 0;
};

// What a row array keeps beside its rows.
struct ListRowState {
    int cursor = -1;    // row index of the cursor, -1 none
    int cursorSet = 0;  // 1 once a row has been made the cursor
    int selected = 0;   // rows holding kListRowSelected
    int disabled = 0;   // rows holding kListRowDisabled
    int marked = 0;     // rows holding kListRowMarked
};

// One page of columns: the parameter codes of its columns and the name on
// its tab. The name lives as long as the page.
struct ListColumnPage {
    std::span<const uint8_t> codes;
    const char* name = nullptr;
};

// The shown columns: an optional fixed first column (the record's name)
// followed by the codes of the current page. The codes are borrowed.
class ListColumnSet {
public:
    static constexpr int kNoFixedColumn = -1;

    void Init(std::span<const uint8_t> codes, int fixedFirst);
    void SetColumns(std::span<const uint8_t> codes) { codes_ = codes; }
    // The codes, plus one for the fixed first column.
    int Count() const;
    // The code shown at the position; -1 outside the columns.
    int GetCode(int position) const;

private:
    std::span<const uint8_t> codes_;
    int fixedFirst_ = kNoFixedColumn;
};

// The pages of columns: the kind's page table and a page the caller puts
// before them. Both are borrowed.
class ListPageSet {
public:
    void Init(std::span<const ListColumnPage> table, const ListColumnPage* extra);
    // The table's pages, plus one for the caller's page.
    int Count() const;
    // Null outside the pages.
    const char* GetName(int page) const;
    // The codes of the page; empty outside the pages.
    std::span<const uint8_t> GetPage(int page) const;

private:
    const ListColumnPage* Page(int page) const;

    std::span<const ListColumnPage> table_;
    const ListColumnPage* extra_ = nullptr;
};

// A drag over the rows, from the button press to its release.
struct ListDragState {
    int active = 0;
    int moved = 0;
    int outside = 0;  // no object under the pointer
    int anchor = -1;  // row where the drag began, -1 none
    CIntPoint point;  // last pointer point
    int unselect = 0;

    void Reset() { *this = ListDragState{}; }
};
