#pragma once
// CFunctionMenuDlg: the menus of the main panel's buttons, 0 the lists,
// 1 the system functions, 2 help and 3 quit, at the point given.

#include "ui/dialogs/menu_dlg.h"

class CFunctionMenuDlg : public CMenuDlg {
public:
    // A number outside 0-3 gives a menu without entries.
    CFunctionMenuDlg(platform::Point click, int menu);

protected:
    void CheckCommand(std::string* explanation, int* enabled, int command) override;
};
