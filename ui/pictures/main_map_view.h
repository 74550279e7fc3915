#pragma once
// What the toolkit and the media manager ask of the main map view: whether
// it is the shown view, the map rectangle it shows, where an owner of
// positional sounds is on the screen, the window that takes the player's
// input on the map, a picture of the map around a map point, the small
// overview maps of the city and force lists, a frame of the map's
// animation, the clearing of the panel's hover information, and the season
// change's hold on the map (its season palette, its redraw, the main
// panel's date). The map screen implements it while its main map view is
// the first pane.
//
// With none installed the map is never shown: the listening rectangle is
// the whole screen (0, 0, 1024, 768), no owner has a position, there is no
// input window, no picture and no small map, and a frame, a clearing, a
// palette, a redraw and the date do nothing.

#include <memory>

#include "platform/service.h"
#include "platform/window/messages.h"
#include "ui/pictures/small_map_panel_service.h"

class CMemDIB;

class IMainMapView {
public:
    virtual ~IMainMapView() = default;
    virtual bool IsShownView() = 0;
    // The visible map rectangle in screen pixels.
    virtual platform::Rect GetVisibleRect() = 0;
    // The owner's screen position; false when the object does not exist or
    // is not shown. Owners: 20 (city or building display number) or 21
    // (unit, display number = index + 250) in the high 16 bits, the index in
    // the low 16.
    virtual bool GetOwnerPosition(int owner, platform::Point* position) = 0;
    virtual platform::Hwnd GetInputWindow() = 0;
    // A width x height picture of the map view centred on the screen
    // position of the map point (a square's x and y), with one reference
    // for the caller; null without a main map or when it cannot be made.
    virtual CMemDIB* TakeMapPicture(platform::Point mapPoint, int width, int height) = 0;
    // A small map for a list dialog: the main panel's look, or the front
    // end's (frontEnd). Null when there is none to make.
    virtual std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool frontEnd) = 0;
    // One frame of the map's animation, for a pop-up that runs its own
    // loop over the map.
    virtual void FrameTick() = 0;
    // Loads the season's map palette (0 to 3; 4 the current season) into
    // the map's palette slot; the next redraw paints the map with it.
    virtual void LoadSeasonPalette(int season) = 0;
    // Repaints the whole map view.
    virtual void RedrawMap() = 0;
    // The main panel's date display shows the current year, month and day,
    // when the panel exists.
    virtual void RefreshDateDisplay() = 0;
    // Clears the main panel's information about what the pointer is over
    // (a pop-up over the map takes the pointer).
    virtual void ClearHoverInfo() = 0;
};

// What answers with no map screen. Test fakes derive from it and override
// what they note.
class CNullMainMapView : public IMainMapView {
public:
    bool IsShownView() override { return false; }
    platform::Rect GetVisibleRect() override { return {0, 0, 1024, 768}; }
    bool GetOwnerPosition(int, platform::Point*) override { return false; }
    platform::Hwnd GetInputWindow() override { return 0; }
    CMemDIB* TakeMapPicture(platform::Point, int, int) override { return nullptr; }
    std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool) override { return nullptr; }
    void FrameTick() override {}
    void LoadSeasonPalette(int) override {}
    void RedrawMap() override {}
    void RefreshDateDisplay() override {}
    void ClearHoverInfo() override {}
};

// With none installed: CNullMainMapView.
template <>
IMainMapView& platform::Service<IMainMapView>::Null();
