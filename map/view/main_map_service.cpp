/*
 * Passes requests about the strategic map on to the one view it holds by reference, converting
 * rectangles, points and results where the two sides differ, and keeps no map state itself.
 */
#include "map/view/main_map_service.h"

#include "map/objects/map_geometry.h"
#include "map/objects/small_map_panel.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"

platform::Rect CMainmapService::GetVisibleRect() {
    DibRect rect{};
    view_.GetViewRect(&rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

bool CMainmapService::GetOwnerPosition(int owner, platform::Point* position) {
    return view_.GetSoundOwnerPoint(position, owner) != 0;
}

platform::Hwnd CMainmapService::GetInputWindow() {
    return view_.GetSafeHwnd();
}

CMemDIB* CMainmapService::TakeMapPicture(platform::Point mapPoint, int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const CIntPoint centre = SquareToScreenCenter(CIntPoint(mapPoint.x, mapPoint.y));
    // Right and bottom are counted from left and top, so an odd size stays exact: width 101 around
    // centre 500 runs from 450 to 551.
    const int left = centre.x - width / 2;
    const int top = centre.y - height / 2;
    return view_.RenderRegionToDIB(DibRect{left, top, left + width, top + height}, -1);
}

void CMainmapService::FrameTick() {
    view_.FrameTick();
}

void CMainmapService::LoadSeasonPalette(int season) {
    view_.LoadSeasonPalette(season);
}

void CMainmapService::RedrawMap() {
    view_.BeginUpdate();
    // Redraw reuses land still in view unless a full redraw is pending. LoadSeasonPalette requests
    // one for a season it accepts, so new colours need that call first.
    view_.Redraw();
    view_.EndUpdate();
}

void CMainmapService::RefreshDateDisplay() {
    view_.ShowPanelDate();
}

void CMainmapService::ClearHoverInfo() {
    if (CKeldMainDlg* panel = view_.GetMainDlg()) {
        panel->ShowHoverInfo(0, 0, nullptr, kNoHoverType);
    }
}

std::unique_ptr<ISmallMapPanel> CMainmapService::CreateSmallMap(bool frontEnd) {
    return std::make_unique<CSmallMapPanel>(frontEnd);
}

IMainMapView& CMainmapView::GetMainMapService() {
    return mainMapService_;
}
