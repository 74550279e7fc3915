/*
 * Pages through a list of marked persons that the caller holds and passes in again at each call.
 * Only the page number is kept between calls: Turn moves it, Show sets plates, card and buttons
 * from it, and RowPerson turns a visible row into a list index.
 */
#include "commands/bases/marked_person_pages.h"

#include <algorithm>

#include "commands/bases/formatted_numbers.h"
#include "commands/bases/order_dlg.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/person_data.h"

CDIB* MarkedPersonPages::GetItemObject(int id) {
    if (IsPageButton(id)) {
        // The two page ids follow each other, so 1001 gives button 0 and 1002 button 1.
        return &buttons_[id - kPreviousPageId];
    }
    if (id == pageTextId_) {
        return &pageText_;
    }
    if (id == countTextId_) {
        return &countText_;
    }
    if (id == kCardId) {
        return &card_;
    }
    return nullptr;
}

void MarkedPersonPages::Turn(int id, int count) {
    // Pages count from 0: 21 persons give 20 / 10 = 2, an empty list 0.
    const int last = std::max(0, (count - 1) / kRowsPerPage);
    page_ = std::clamp(page_ + (id == kNextPageId ? 1 : -1), 0, last);
}

bool MarkedPersonPages::Show(COrderDlg& dialog, const CPersonList& marked,
                             const char* countFormat) {
    const int count = marked.GetCount();
    if (count == 0) {
        dialog.EnableItem(kPreviousPageId, false);
        dialog.EnableItem(kNextPageId, false);
        pageText_.SetText("", CKeldText::kCentre);
        countText_.SetText("", CKeldText::kCentre);
        card_.SetPerson(nullptr);
        dialog.EnableItem(COrderDlg::kExecuteId, false);
        return false;
    }
    card_.SetPerson(static_cast<const CPersonData*>(marked.GetHead()));
    const int pages = (count + kRowsPerPage - 1) / kRowsPerPage;
    pageText_.SetText(FormatNumbers("%d/%d", page_ + 1, pages), CKeldText::kCentre);
    dialog.EnableItem(kPreviousPageId, page_ > 0);
    // Another page exists once a person stands past this one: on page 0 from 11 persons up.
    dialog.EnableItem(kNextPageId, count >= (page_ + 1) * kRowsPerPage + 1);
    countText_.SetText(FormatNumbers(countFormat, count), CKeldText::kCentre);
    dialog.EnableItem(COrderDlg::kExecuteId, true);
    return true;
}

const CPersonData* MarkedPersonPages::RowPerson(const CPersonList& marked, int row) const {
    return static_cast<const CPersonData*>(marked.GetAtIndex(page_ * kRowsPerPage + row));
}
