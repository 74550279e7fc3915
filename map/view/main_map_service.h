#pragma once
// CMainmapService: the strategic map as the toolkit, the media manager and
// the season change ask it of the main map (IMainMapView). The view
// installs it while it is shown. The panel's date and hover pane are the
// view's main screen panel's; without a panel they do nothing.

#include "ui/pictures/main_map_view.h"

class CMainmapView;

class CMainmapService : public CNullMainMapView {
public:
    explicit CMainmapService(CMainmapView& view) : view_(view) {}

    bool IsShownView() override { return true; }
    // The view rectangle in map pixels.
    platform::Rect GetVisibleRect() override;
    // Where the owner's display record is shown, in map pixels.
    bool GetOwnerPosition(int owner, platform::Point* position) override;
    platform::Hwnd GetInputWindow() override;
    // The map's buildings, units and land in the width x height rectangle
    // centred on the diamond centre of square |mapPoint|.
    CMemDIB* TakeMapPicture(platform::Point mapPoint, int width, int height) override;
    // One frame of the view's clock.
    void FrameTick() override;
    void LoadSeasonPalette(int season) override;
    // The whole land painted again, in one update.
    void RedrawMap() override;
    // The view hands the date on to its main panel.
    void RefreshDateDisplay() override;
    // The panel's hover pane hidden (type 22: nothing to show).
    void ClearHoverInfo() override;
    // An overview map for a list dialog, in the front end's look or the
    // main panel's.
    std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool frontEnd) override;

private:
    static constexpr int kNoHoverType = 22;

    CMainmapView& view_;
};
