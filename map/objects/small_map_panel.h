#pragma once
// The small map a list dialog asks of the map screen: an overview map over
// the dialog's rows, in the main panel's look or the front end's.

#include <memory>

#include "map/objects/overview_map.h"
#include "ui/pictures/small_map_panel_service.h"

class CSmallMapPanel : public ISmallMapPanel {
public:
    // The front end's look (the list variant) or the main panel's.
    explicit CSmallMapPanel(bool frontEnd);

    // Cities (kind 0) or forces (kind 1) of the rows, hidden, base layer 2,
    // with the region colours and the city marks on and no units.
    bool Attach(int kind, CKeldDlg* dialog, CListRowArray* rows, int maximum, int x,
                int y) override;
    bool Click(int x, int y, bool pressOnly) override;
    bool OnMouseMove(int x, int y, bool leftButtonOnly) override;
    void Redraw(int maximum) override;
    void Show(bool shown) override;

    COverviewMap& GetMap() { return *map_; }

private:
    std::unique_ptr<COverviewMap> map_;
};
