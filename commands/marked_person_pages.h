#pragma once
// MarkedPersonPages: the persons marked in the exile and summon dialogs,
// shown ten rows a page, with the page buttons, the page and count plates
// and the card of the first marked person.

#include "commands/order_dlg_controls.h"
#include "ui/keld_card_item_ctrl.h"
#include "ui/keld_plate_text.h"

class COrderDlg;
class CPersonData;
class CPersonList;

struct MarkedPersonPages {
    static constexpr int kRowsPerPage = 10;
    static constexpr int kPreviousPageId = 1001;
    static constexpr int kNextPageId = 1002;

    static bool IsPageButton(int id) { return id == kPreviousPageId || id == kNextPageId; }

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
    COrderDlgCGButton& Button(int id) { return buttons[id - kPreviousPageId]; }

    COrderDlgCGButton buttons[2];
    CKeldBasePlateText pageText;
    CKeldBasePlateText countText;
    CKeldCardItemCtrl card;
    int page = 0;
};
