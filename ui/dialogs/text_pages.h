#pragma once
// Narration pages: a text cut into pages of a few lines each, and the one
// page store every narration window fills when it is built (narration
// windows are modal, so only one is open at a time).

#include <array>
#include <string>
#include <string_view>

inline constexpr int kNarrationPageLines = 3;
inline constexpr int kNarrationPageCount = 16;
// The bytes of one page; a longer page is cut on a character boundary.
inline constexpr int kNarrationPageBytes = 2048;

struct CTextPageStore {
    std::array<std::string, kNarrationPageCount> pages;
    int count = 0;
};

// Cuts |text| into pages of |linesPerPage| lines in |store|: the newline
// that completes a page's last line is not kept, it ends the page; the end
// of the text ends the last one, so a text ending in such a newline ends
// with an empty page. Pages past |maxPages| (at most the store's 16) are
// dropped, and each page is cut to |pageBytes| on a character boundary. An
// empty text gives no page (the first page is set empty). The page count.
int SplitTextPages(std::string_view text, int linesPerPage, int maxPages, int pageBytes,
                   CTextPageStore* store);

// The narration windows' store.
CTextPageStore& NarrationPageStore();
