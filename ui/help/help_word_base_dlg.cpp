/*
 * Builds the two-column frame, names on the left and page text on the right, and leaves what they
 * show to the derived window. CreateItems lays down the plate, panels and buttons, then hands over
 * to OnOpen for the first view. From then on the derived window fills single buttons with
 * ShowListName, sets how many are visible with ShowListButtons and writes the page through
 * PageText.
 */
#include "ui/help/help_word_base_dlg.h"

#include "game/messages/message_engine.h"

#include "ui/text/ui_shared.h"

namespace {

// Holds twelve buttons 20 pixels apart, 240 in all, with 4 to spare above and below; the page
// text's box fits the same way.
constexpr int kPanelHeight = 248;

// The order within each array matters: ShowListName passes the five values on by position.
struct ListLook {
    int colour;
    int text[5];
    int outline[5];
};
constexpr ListLook kPlain{15, {13, 29, 7, 15, 15}, {-1, 9, 9, 0, 0}};
constexpr ListLook kChosen{7, {7, 7, 7, 0, 0}, {9, 9, 9, 0, 0}};

LayoutItem g_glossaryBaseItems[] = {
    MakeLayoutItem(0, kTypeText, 0, CHelpBaseDlg::kPageTextId, 172, 116,
                   CHelpBaseDlg::kPageTextWidth, CHelpBaseDlg::kPageTextHeight),
};

LayoutRecord g_glossaryBaseRecord{CHelpBaseDlg::kLayoutId,
                                  "CHelpWordBaseDlg",
                                  CKeldDlg::kStylePopup,
                                  0,
                                  0,
                                  1,
                                  g_glossaryBaseItems,
                                  CHelpBaseDlg::kLeft,
                                  CHelpBaseDlg::kTop,
                                  CHelpBaseDlg::kLeft + CHelpBaseDlg::kWidth,
                                  CHelpBaseDlg::kTop + CHelpBaseDlg::kHeight,
                                  nullptr};

}  // namespace

CHelpWordBaseDlg::CHelpWordBaseDlg(std::string_view title)
    : CHelpBaseDlg(&g_glossaryBaseRecord, title) {}

CHelpWordBaseDlg::~CHelpWordBaseDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CHelpWordBaseDlg::GetItemImage(int id) {
    return id == kPageTextId ? &pageText_ : CHelpBaseDlg::GetItemImage(id);
}

int CHelpWordBaseDlg::CreateItems() {
    CHelpBaseDlg::CreateItems();
    // The plate spans 300 to 724 across, which leaves 8 pixels outside each panel and 16 between
    // them.
    pagePlate_.CreateStyled(424, 264, 0);
    AddVisualObject(&pagePlate_, 300, 229, 1, 0);
    pagePanel_.SetText("", 272, kPanelHeight, 1, kPagePanelParts[0], kPagePanelParts[1],
                       kPagePanelParts[2]);
    AddVisualObject(&pagePanel_, 444, 237, 2, 0);
    listPanel_.SetText("", 120, kPanelHeight, 1, kListPanelParts[0], kListPanelParts[1],
                       kListPanelParts[2]);
    AddVisualObject(&listPanel_, 308, 237, 2, 0);
    PlaceListButtons(kListX, kListY);
    AddTitlePlate();
    // Comes last, since the first view needs the frame's controls in place.
    OnOpen();
    return 1;
}

// Sets only the text and colours; whether the button is visible is up to ShowListButtons.
void CHelpWordBaseDlg::ShowListName(int index, std::int32_t nameId, Look look) {
    const ListLook& colours = look == Look::kChosen ? kChosen : kPlain;
    CKeldTextPartsBtn& button = ListButton(index);
    button.SetText(FormatMessageText(static_cast<std::uint32_t>(nameId)), colours.colour, kListFont,
                   kButtonFill);
    const int* t = colours.text;
    const int* o = colours.outline;
    button.SetTextColours(t[0], t[1], t[2], t[3], t[4]);
    button.SetOutlineColours(o[0], o[1], o[2], o[3], o[4]);
}

// A count of 0 hides the whole column, and one above twelve shows no more than twelve.
void CHelpWordBaseDlg::ShowListButtons(int count) {
    for (int k = 0; k < kListCount; ++k) {
        ShowListButton(k, k < count);
    }
}
