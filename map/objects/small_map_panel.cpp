/*
 * Wraps an overview map for a list dialog: the constructor picks the variant, Attach must come
 * first to give the map its window and rows, and the other calls are passed on with the map's
 * results turned into bool.
 */
#include "map/objects/small_map_panel.h"

#include "ui/dialogs/keld_dlg.h"

namespace {

constexpr int kBaseLayer = 2;

}  // namespace

CSmallMapPanel::CSmallMapPanel(bool frontEnd) {
    if (frontEnd) {
        map_ = std::make_unique<CListOverviewMap>();
    } else {
        map_ = std::make_unique<CPanelOverviewMap>();
    }
}

bool CSmallMapPanel::Attach(int kind, CKeldDlg* dialog, CListRowArray* rows, int maximum, int x,
                            int y) {
    if (kind != kCities && kind != kForces) {
        return false;
    }
    return map_->Init(kind, dialog, rows, maximum, x, y, kBaseLayer, false, false, true, true);
}

bool CSmallMapPanel::Click(int x, int y, bool pressOnly) {
    return map_->OnClick(x, y, pressOnly) != 0;
}

bool CSmallMapPanel::OnMouseMove(int x, int y, bool leftButtonOnly) {
    return map_->OnMouseMove(x, y, leftButtonOnly) != 0;
}

void CSmallMapPanel::Redraw(int maximum) {
    // The caller's keep value is translated into the map's own.
    map_->Refresh(maximum == kKeepMaximum ? COverviewMap::kKeepMostChoices : maximum);
}

void CSmallMapPanel::Show(bool shown) {
    map_->SetShown(shown);
}
