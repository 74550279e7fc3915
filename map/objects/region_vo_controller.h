#pragma once
// CRegionVOController: the object controller that fills a visual-object
// list with the map objects inside one map-pixel rectangle, for a picture
// of a region of the map. Nothing is highlighted, the map is drawn in
// autumn and no sound plays.

#include "framework/dib_rect.h"
#include "map/objects/map_vo_controller.h"

class CRegionVOController : public MapVOController {
public:
    CRegionVOController(CMotionVOList& list, const DibRect& rect) : list_(list), rect_(rect) {}

    static constexpr int kRegionSeason = 2;

    void GetViewRect(DibRect* rect) override { *rect = rect_; }
    CMotionVOList& GetVisualObjectList() override { return list_; }
    const IMapObjectDisplay* GetHighlightedObject() override { return nullptr; }
    int GetDisplaySeason() override { return kRegionSeason; }
    int QueueSound(int, platform::Point, int, int, int) override { return 0; }
    void CancelSounds(int) override {}
    bool IsMarchHeld() override { return false; }

private:
    CMotionVOList& list_;
    DibRect rect_;
};
