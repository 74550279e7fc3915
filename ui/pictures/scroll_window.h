#pragma once
// ScrollWindow: the rows of a longer list that a window shows, kept around
// a cursor: the first visible row and the cursor's offset within the
// window, with a margin of rows kept above the cursor where the list
// allows.

#include <cstdint>

struct ScrollWindow {
    std::int32_t first = 0;
    std::int32_t offset = 0;
    std::int32_t total = 0;
    std::int32_t visible = 0;
    std::int32_t margin = 0;

    void Clear() { *this = ScrollWindow{}; }
    // |visible| is kept only when positive.
    void Set(int totalRows, int visibleRows, int marginRows);
    // The first visible row for a cursor on row |cursor|.
    int Place(int cursor);
};
