#include "app/make_new_force_dlg.h"

// Unfinished: the dialog is not run yet; the close result.
int RunNewForceDlg() {
    return -1;
}
