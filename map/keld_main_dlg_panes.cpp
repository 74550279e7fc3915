// The main screen panel's status and list panes: the date and force
// blocks, the list pane, the report and operation lines and the ranking.

#include "map/keld_main_dlg.h"

// unfinished: panes
void CKeldMainDlg::RedrawDateBlock() {}
// unfinished: panes
void CKeldMainDlg::RedrawForceBlock() {}
// unfinished: panes
void CKeldMainDlg::RebuildList() {}
// unfinished: panes
void CKeldMainDlg::RedrawList() {}
// unfinished: panes
void CKeldMainDlg::JumpToOwnEntry() {}
// unfinished: panes
void CKeldMainDlg::JumpToRow(int) {}
// unfinished: panes
void CKeldMainDlg::AddReportLine(std::string_view, const CIntPoint&, int) {}
// unfinished: panes
void CKeldMainDlg::SetOperationLines(int, const AnimeMissionEntry*) {}
// unfinished: panes
void CKeldMainDlg::ClearReportLines() {}
// unfinished: panes
void CKeldMainDlg::ClearOperationLines() {}
// unfinished: panes
int CKeldMainDlg::SetReportPanelOpen(int open, int) {
    const int previous = reportPanelOpen_;
    reportPanelOpen_ = open;
    return previous;
}
// unfinished: panes
int CKeldMainDlg::ShowForceRanking(int) {
    return 0;
}
// unfinished: panes
void CKeldMainDlg::ScrollToReportLine(int) {}
// unfinished: panes
void CKeldMainDlg::ScrollToOperationLine(int) {}
// unfinished: panes
void CKeldMainDlg::ScrollListBy(int) {}
// unfinished: panes
int CKeldMainDlg::PressListTrack(int, int) {
    return 0;
}
// unfinished: panes
int CKeldMainDlg::DragListThumb(int) {
    return 0;
}
// unfinished: panes
int CKeldMainDlg::EndListDrag() {
    return 0;
}
// unfinished: panes
void CKeldMainDlg::WheelList(int) {}
