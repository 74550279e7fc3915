#include "app/startup_all_ok_dlg.h"

// Unfinished: the dialog is not run yet; the close result.
int RunStartupAllOKDlg() {
    return -1;
}
