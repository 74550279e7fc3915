#pragma once
// A stand-in for the map view in the map's tests: the object controller
// over its own object list and visible rectangle, with a highlighted record,
// a season and a note of the sounds it was asked to play or cancel.

#include <cstdint>
#include <vector>

#include "framework/dib_rect.h"
#include "map/objects/map_vo_controller.h"
#include "scenes/figures/map_object_display.h"
#include "ui/pictures/motion_vo.h"

namespace maptest {

struct QueuedSound {
    int sound;
    platform::Point point;
    int key1;
    int key2;
    int delayMs;
};

class MapViewDouble : public MapVOController {
public:
    ~MapViewDouble() override { list.RemoveAll(true); }

    void GetViewRect(DibRect* rect) override { *rect = view; }
    CMotionVOList& GetVisualObjectList() override { return list; }
    const IMapObjectDisplay* GetHighlightedObject() override { return highlighted; }
    int GetDisplaySeason() override { return season; }
    int QueueSound(int sound, platform::Point point, int key1, int key2, int delayMs) override {
        sounds.push_back({sound, point, key1, key2, delayMs});
        return 1;
    }
    void CancelSounds(int key) override { cancelled.push_back(key); }
    bool IsMarchHeld() override { return false; }

    // The objects of the list whose flag word is |flags|.
    std::vector<CVisualObject*> WithFlags(std::uint32_t flags) const {
        std::vector<CVisualObject*> found;
        for (CVisualObject* object : list.GetObjects()) {
            if (object->userFlags_ == flags) {
                found.push_back(object);
            }
        }
        return found;
    }
    int CountFlags(std::uint32_t flags) const { return static_cast<int>(WithFlags(flags).size()); }

    CMotionVOList list;
    DibRect view{0, 0, 1024, 768};
    const IMapObjectDisplay* highlighted = nullptr;
    int season = 0;
    std::vector<QueuedSound> sounds;
    std::vector<int> cancelled;
};

}  // namespace maptest
