#include "app/force_menu_dlg.h"

int RunForceMenu() {
    // Unfinished: the menu is not shown yet; back to the scenario choice.
    return CForceMenuDlg::kResultBack;
}
