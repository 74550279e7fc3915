#pragma once
// What the toolkit and the media manager ask of the main map view: whether it is the shown
// view, the map rectangle it shows, where an owner of positional sounds is
// on the screen, the window that takes the player's input on the map, and a
// picture of the map around a map point.
// The map screen implements it while its main map view is the first pane.
//
// With none installed the map is never shown: the listening rectangle is
// the whole screen (0, 0, 1024, 768), no owner has a position, there is
// no input window and no picture.

#include "platform/service.h"
#include "platform/window/messages.h"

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
};

template <>
IMainMapView& platform::Service<IMainMapView>::Null();
