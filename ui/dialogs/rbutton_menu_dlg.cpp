/*
 * Fits the general menu to a right click on the map: the menu number picks the entries, and
 * commands are checked against the clicked record.
 */
#include "ui/dialogs/rbutton_menu_dlg.h"

namespace {

// Past the margin to the entry's own edge.
constexpr int kCursorInset = 2;

}  // namespace

CRButtonMenuDlg::CRButtonMenuDlg(platform::Point click, int menu, CGameData* clicked)
    : CMenuDlg(click, RButtonMenuItems(menu), RButtonMenuLayout()), clicked_(clicked) {}

void CRButtonMenuDlg::Place(DibRect* frame) {
    const MenuLayout& layout = RButtonMenuLayout();
    // With a margin of 8 the frame moves 10 left; both edges shift alike, so its size stays.
    const int dx = layout.marginX + kCursorInset;
    const int dy = layout.marginY + kCursorInset;
    *frame = {frame->left - dx, frame->top - dy, frame->right - dx, frame->bottom - dy};
    CMenuDlg::Place(frame);
}

void CRButtonMenuDlg::CheckCommand(std::string* explanation, int* enabled, int command) {
    CheckRButtonMenuCommand(command, clicked_, explanation, enabled);
}
