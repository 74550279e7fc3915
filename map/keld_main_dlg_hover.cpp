// The main screen panel's hover panes.

#include "map/keld_main_dlg.h"

// unfinished: hover
void CKeldMainDlg::ShowHoverInfo(int, int, const CKeldMapData*, int) {}
