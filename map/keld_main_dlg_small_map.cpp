// The main screen panel's small map and its overview map.

#include "map/keld_main_dlg.h"

// unfinished: smallmap
void CKeldMainDlg::Refresh(int) {}
// unfinished: smallmap
void CKeldMainDlg::BuildSmallMap() {}
// unfinished: smallmap
void CKeldMainDlg::DrawCityDot(int) {}
// unfinished: smallmap
void CKeldMainDlg::UpdateViewFrame() {}
// unfinished: smallmap
bool CKeldMainDlg::HitSmallMap(const CIntPoint&) const {
    return false;
}
// unfinished: smallmap
void CKeldMainDlg::BlinkSmallMapSquare(const CIntPoint&, int) {}
// unfinished: smallmap
void CKeldMainDlg::SetSmallMapCursor(int, const CIntPoint&) {}
// unfinished: smallmap
int CKeldMainDlg::OnSmallMapClick(const CIntPoint&) {
    return 0;
}
