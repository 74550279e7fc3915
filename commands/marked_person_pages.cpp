/*
 * Shows a list of marked persons ten to a page. Turn moves the page within its limits, Show sets
 * the plates, the card and the buttons from the list, and RowPerson finds the person for a row.
 * They share only the page number, so Show has to follow Turn for a turned page to appear.
 */
#include "commands/marked_person_pages.h"

#include <algorithm>

#include "commands/formatted_numbers.h"
#include "commands/order_dlg.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"

void MarkedPersonPages::Turn(int id, int count) {
    // The index of the last page: 10 marked give 0, 11 give 1, and none give 0.
    const int last = std::max(0, (count - 1) / kRowsPerPage);
    page = std::clamp(page + (id == kNextPageId ? 1 : -1), 0, last);
}

bool MarkedPersonPages::Show(COrderDlg& dialog, const CPersonList& marked,
                             const char* countFormat) {
    const int count = marked.GetCount();
    if (count == 0) {
        dialog.EnableItem(kPreviousPageId, false);
        dialog.EnableItem(kNextPageId, false);
        pageText.SetText("", CKeldText::kCentre);
        countText.SetText("", CKeldText::kCentre);
        card.SetPerson(nullptr);
        dialog.EnableItem(COrderDlg::kExecuteId, false);
        return false;
    }
    card.SetPerson(static_cast<const CPersonData*>(marked.GetHead()));
    // Rounds up: 10 persons fill one page, 11 need two.
    const int pages = (count + kRowsPerPage - 1) / kRowsPerPage;
    pageText.SetText(FormatNumbers("%d/%d", page + 1, pages), CKeldText::kCentre);
    dialog.EnableItem(kPreviousPageId, page > 0);
    // Usable only if somebody stands on the next page: on page 0 that takes at least 11 marked.
    dialog.EnableItem(kNextPageId, count >= (page + 1) * kRowsPerPage + 1);
    countText.SetText(FormatNumbers(countFormat, count), CKeldText::kCentre);
    dialog.EnableItem(COrderDlg::kExecuteId, true);
    return true;
}

const CPersonData* MarkedPersonPages::RowPerson(const CPersonList& marked, int row) const {
    // Row 3 of page 1 is index 13 of the list.
    return static_cast<const CPersonData*>(marked.GetAtIndex(page * kRowsPerPage + row));
}
