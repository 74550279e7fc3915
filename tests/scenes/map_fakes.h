#pragma once
// Stand-ins for the map screen in the scenes' tests: a map object's display
// record with public fields, and a map view's object controller over its own
// object list, with a visible rectangle, one land height for every square,
// and a record of the squares asked for. Tests of other folders that make
// map effect objects may use them too.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/dib_rect.h"
#include "scenes/effects/live_message_vo.h"
#include "scenes/figures/map_for_effects.h"
#include "scenes/figures/map_object_display.h"
#include "ui/pictures/motion_vo.h"

namespace scenetest {

class FakeMapObject : public IMapObjectDisplay {
public:
    int GetDisplayKind() const override { return kind; }
    int GetMapNumber() const override { return mapNumber; }
    platform::Point GetScreenPoint() const override { return point; }
    int GetDisplayFlags() const override { return flags; }
    int GetFacing() const override { return facing; }
    int GetFormation() const override { return formation; }
    int GetFigureKind(int part) const override {
        return part >= 0 && part < kPartCount ? figureKinds[part] : -1;
    }
    int GetBuildingKind() const override { return buildingKind; }
    platform::Point GetUnitPoint() const override { return unitPoint; }
    int GetFormationLayout() const override { return layout; }
    int GetPose(int part) const override {
        return part >= 0 && part < kPartCount ? poses[part] : 0;
    }
    int GetPercentage() const override { return percentage; }
    int GetActionCode() const override { return actionCode; }
    void GetFlagLook(int* colour, int* letter) const override {
        *colour = flagColour;
        *letter = flagLetter;
    }
    // The flag of part p stands (p, -20) from the point, 100 layers higher.
    void PlaceFlag(platform::Point* at, int* layer, int part) const override {
        at->x += part;
        at->y -= 20;
        *layer += 100;
    }
    CIntRect GetGridRect() const override { return gridRect; }
    int GetDamage(int which) const override { return which == 0 ? damage[0] : damage[1]; }
    int GetEffectSeed() const override { return effectSeed; }

    // A shown unit (map number 250) with figures of kind 0 in part 0.
    int kind = kUnitDisplay;
    int mapNumber = kFirstUnitMapNumber;
    platform::Point point{400, 300};
    int flags = kShown;
    int facing = 0;
    int formation = 27;
    int figureKinds[kPartCount] = {0, -1, -1, -1, -1};
    int buildingKind = -1;
    platform::Point unitPoint{400, 320};
    int layout = 0;
    int poses[kPartCount] = {};
    int percentage = 100;
    int actionCode = 0;
    int flagColour = 3;
    int flagLetter = 0;
    CIntRect gridRect;
    int damage[2] = {};
    int effectSeed = 0;
};

// A shown building of |kind| at |point|.
inline FakeMapObject MakeFakeBuilding(int buildingKind, platform::Point point, int mapNumber = 60) {
    FakeMapObject building;
    building.kind = IMapObjectDisplay::kBuildingDisplay;
    building.mapNumber = mapNumber;
    building.point = point;
    building.facing = -1;
    building.formation = -1;
    building.figureKinds[0] = -1;
    building.buildingKind = buildingKind;
    return building;
}

class FakeMapVOController : public IMapVOController {
public:
    ~FakeMapVOController() override { list.RemoveAll(true); }

    CMotionVOList& GetVisualObjectList() override { return list; }
    void AddVO(CMotionVO* object, std::uint32_t flags) override {
        object->userFlags_ = flags;
        list.Add(object);
    }
    int AddVisibleVO(CMotionVO* object, std::uint32_t flags) override {
        DibRect rect;
        object->GetRect(&rect);
        if (!RectsMeet(rect, visible)) {
            ++deletedOutside;
            delete object;
            return 0;
        }
        AddVO(object, flags);
        return 1;
    }
    int LandHeightAt(platform::Point) override { return landHeight; }
    // A plain grid of 64 x 32 pixels a square.
    platform::Point ScreenToSquare(platform::Point pixel) override {
        return {pixel.x / 64, pixel.y / 32};
    }
    const IMapObjectDisplay* GetBuildingAt(platform::Point square) override {
        for (const auto& [at, building] : buildings) {
            if (at.x == square.x && at.y == square.y) {
                return building;
            }
        }
        return nullptr;
    }
    // Every part of every layout holds figureCount figures, the leader on the
    // unit's point and the others around it (FakePlace).
    int GetFigureCount(int, int, int, int) override { return figureCount; }
    bool GetFigurePlace(platform::Point* offset, int, int, int part, int index, int) override {
        if (index < 0 || index >= figureCount) {
            return false;
        }
        *offset = FakePlace(part, index);
        return true;
    }
    platform::Point GetFigureAnchor(int) override { return anchor; }
    static platform::Point FakePlace(int part, int index) {
        return {10 * index - 5 * part, 6 * part + 2 * index};
    }
    bool IsMarchHeld() override { return marchHeld; }
    // A plain grid of 64 x 32 pixels a square.
    platform::Point MapPointToPixel(platform::Point square) override {
        return {square.x * 64, square.y * 32};
    }
    void DismissLiveMessagesOf(int mapNumber, const CMapLiveMessageVO* except) override {
        DismissLiveMessagesOfIn(list, mapNumber, except);
    }
    int LiveMessageCoverage(const DibRect& rect, const CMapLiveMessageVO* except) override {
        return LiveMessageCoverageIn(list, rect, except);
    }
    void DismissLiveMessagesIn(const DibRect& rect, const CMapLiveMessageVO* except) override {
        DismissLiveMessagesInRect(list, rect, except);
    }

    // The motion objects of the list, in the order they were added.
    std::vector<CMotionVO*> Objects() const {
        return {list.GetMotionObjects().begin(), list.GetMotionObjects().end()};
    }

    CMotionVOList list;
    DibRect visible{0, 0, 1024, 768};
    int landHeight = 0;
    bool marchHeld = false;
    int deletedOutside = 0;
    int figureCount = 4;
    platform::Point anchor{8, 14};
    // The buildings standing on squares.
    std::vector<std::pair<platform::Point, const IMapObjectDisplay*>> buildings;
};

}  // namespace scenetest
