/*
 * Builds a CMenuDlg from a menu number, which picks the entries but not the layout.
 */
#include "ui/dialogs/function_menu_dlg.h"

CFunctionMenuDlg::CFunctionMenuDlg(platform::Point click, int menu)
    : CMenuDlg(click, FunctionMenuItems(menu), FunctionMenuLayout()) {}

void CFunctionMenuDlg::CheckCommand(std::string* explanation, int* enabled, int command) {
    CheckFunctionMenuCommand(command, explanation, enabled);
}
