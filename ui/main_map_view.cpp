/*
 * Gives callers a main map view that answers every question with nothing to show, one shared
 * static object made on first use, so they need not test for null.
 */
#include "ui/main_map_view.h"

namespace {

class NoMainMapView : public IMainMapView {
public:
    bool IsShownView() override { return false; }
    platform::Rect GetVisibleRect() override { return {0, 0, 1024, 768}; }
    bool GetOwnerPosition(int, platform::Point*) override { return false; }
    platform::Hwnd GetInputWindow() override { return 0; }
    CMemDIB* TakeMapPicture(platform::Point, int, int) override { return nullptr; }
};

}  // namespace

template <>
IMainMapView& platform::Service<IMainMapView>::Null() {
    static NoMainMapView none;
    return none;
}
