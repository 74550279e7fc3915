#pragma once
// MarkedPersonPages: the persons marked in the exile and summon dialogs,
// shown ten rows a page, with the page buttons, the page and count plates
// and the card of the first marked person.

#include "commands/bases/order_dlg_controls.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"

class CDIB;
class COrderDlg;
class CPersonData;
class CPersonList;

class MarkedPersonPages {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kPreviousPageId = 1001;
    static constexpr int kNextPageId = 1002;
    static constexpr int kCardId = 2200;

    // The page and count plates are the items |pageTextId| and
    // |countTextId| of the dialog's layout.
    MarkedPersonPages(int pageTextId, int countTextId)
        : pageTextId_(pageTextId), countTextId_(countTextId) {}

    static bool IsPageButton(int id) { return id == kPreviousPageId || id == kNextPageId; }

    // The control of item |id|, or null when it is none of these.
    CDIB* GetItemObject(int id);
    // Back to the first page (the marked persons were chosen again).
    void FirstPage() { page_ = 0; }
    // Turns to the page before or after (|id| names the button), held to
    // the pages |count| marked persons fill.
    void Turn(int id, int count);
    // Shows the page plate, the count (formatted with |countFormat|), the
    // card and which page buttons work. With nothing marked the plates and
    // the card are cleared, the page buttons and execute made unusable, and
    // false returned; else execute is made usable.
    bool Show(COrderDlg& dialog, const CPersonList& marked, const char* countFormat);
    // The marked person on row |row| of the shown page, or null.
    const CPersonData* RowPerson(const CPersonList& marked, int row) const;

private:
    int pageTextId_;
    int countTextId_;
    COrderDlgCGButton buttons_[2];
    CKeldBasePlateText pageText_;
    CKeldBasePlateText countText_;
    CKeldCardItemCtrl card_;
    int page_ = 0;
};
