/*
 * Cuts a text into pages in one pass over its bytes: the current page grows in a local string and
 * is moved into the store when its lines are full or the text ends.
 */
#include "ui/dialogs/text_pages.h"

#include <algorithm>

#include "platform/codepage950.h"

int SplitTextPages(std::string_view text, int linesPerPage, int maxPages, int pageBytes,
                   CTextPageStore* store) {
    // Slots after the first keep the strings of an earlier split, so count decides which pages are
    // current.
    store->count = 0;
    store->pages[0].clear();
    const int limit = std::clamp(maxPages, 0, kNarrationPageCount);
    if (text.empty() || limit == 0) {
        return 0;
    }
    const auto bytes = static_cast<std::size_t>(std::max(pageBytes, 0));
    std::string page;
    int line = 1;
    const auto endPage = [&] {
        store->pages[static_cast<std::size_t>(store->count)] = std::move(page);
        ++store->count;
        page.clear();
        line = 1;
        return store->count < limit;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            ++i;
            // With 3 lines per page, "a\nb\nc\nd" gets here at the third newline: page one is
            // "a\nb\nc" and d opens page two.
            if (line >= linesPerPage) {
                if (!endPage()) {
                    return store->count;
                }
                continue;
            }
            ++line;
            if (page.size() < bytes) {
                page.push_back('\n');
            }
            continue;
        }
        std::size_t length = 1;
        if (platform::IsLeadByte(text[i])) {
            // A lead byte that closes the text, or a line, is no character.
            if (i + 1 >= text.size()) {
                break;
            }
            if (text[i + 1] == '\n') {
                ++i;
                continue;
            }
            length = 2;
        }
        // A character that does not fit whole is dropped: the page's field
        // is full, only its line ends still count.
        if (page.size() + length <= bytes) {
            page.append(text.substr(i, length));
        }
        i += length;
    }
    // A full store has already returned above, so a free slot is left here for the rest, even an
    // empty one.
    endPage();
    return store->count;
}

CTextPageStore& NarrationPageStore() {
    static CTextPageStore store;
    return store;
}
