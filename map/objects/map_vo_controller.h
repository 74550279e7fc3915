#pragma once
// MapVOController: turns the display records of the map objects into the
// visual objects that show them on the map view and keeps them in step. A
// unit becomes its soldier figures, a flag, an info plate and markers; a
// building its sprite parts, flags, an info plate and fire or smoke. Every
// object made here carries a flag word that says what it is
// (the kVO bits below), the display record as its data pointer and the
// record's display kind as its tag, so that the objects of a map object are
// found, refreshed and removed by record and kind.
//
// The map view implements the controller (its view rectangle, object list,
// highlighted object, season, delayed sounds and march hold); the
// animation records receive it and call only its operations.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "framework/dib_rect.h"
#include "platform/window/messages.h"
#include "scenes/figures/map_for_effects.h"

class CKeldMapData;
class CKeldMapBuildingData;
class CKeldMapUnitData;
class CMapUnitFlagMotionVO;
class CMapUnitMotionVO;
class CMotionVO;
class CVisualObject;

// Bits of the flag word of the map's visual objects.
inline constexpr std::uint32_t kVOKindMask = 0xFF;
inline constexpr std::uint32_t kVOFreeEffect = 0x100;
// The low byte holds the object's kind within its map object.
inline constexpr std::uint32_t kVOHasKind = 0x200;
// A soldier figure or a building sprite part.
inline constexpr std::uint32_t kVOFigure = 0x400;
inline constexpr std::uint32_t kVOFollowsHighlight = 0x200000;
inline constexpr std::uint32_t kVOLiveMessage = 0x400000;
// Moved and stepped every frame of a running step.
inline constexpr std::uint32_t kVOStepped = 0x2000000;
inline constexpr std::uint32_t kVOWalking = 0x4000000;
inline constexpr std::uint32_t kVOInfoPlate = 0x8000000;
// An effect that belongs to no map object.
inline constexpr std::uint32_t kVOLooseEffect = 0x20000000;
inline constexpr std::uint32_t kVOOfBuilding = 0x40000000;
inline constexpr std::uint32_t kVOOfUnit = 0x80000000;

// The kinds of a unit's objects (the low byte of their flag word).
enum UnitVOKind : int {
    kUnitFlagVO = 1,
    kUnitPlateVO = 2,
    kUnitDustVO = 3,
    kUnitStateMarkerVO = 4,
    kUnitTerritoryVO = 5,
    kUnitVisionVO = 6,
    kUnitWakeVO = 7,
};
inline constexpr int kUnitVOKindCount = 7;
// The kinds of a building's objects.
enum BuildingVOKind : int {
    kBuildingFlagVO = 1,
    kBuildingPlateVO = 2,
    kBuildingFireVO = 3,
    kBuildingRuinVO = 4,
    kBuildingStateMarkerVO = 5,
    kBuildingGarrisonVO = 6,
};
inline constexpr int kBuildingVOKindCount = 6;

// The whole flag words.
inline constexpr std::uint32_t kTagUnitFlag = 0x8A200201;
inline constexpr std::uint32_t kTagUnitPlate = 0x8A200202;
inline constexpr std::uint32_t kTagUnitDust = 0x82000203;
inline constexpr std::uint32_t kTagUnitStateMarker = 0x82000204;
inline constexpr std::uint32_t kTagUnitTerritory = 0x82000205;
inline constexpr std::uint32_t kTagUnitVision = 0x82000206;
inline constexpr std::uint32_t kTagUnitWake = 0x82000207;
inline constexpr std::uint32_t kTagSoldierFigure = 0x82200400;
inline constexpr std::uint32_t kTagBuildingFlag = 0x48200201;
inline constexpr std::uint32_t kTagBuildingPlate = 0x48200202;
inline constexpr std::uint32_t kTagBuildingStateMarker = 0x40000205;
inline constexpr std::uint32_t kTagBuildingBody = 0x40200400;
inline constexpr std::uint32_t kTagBuildingPart = 0x40000400;
inline constexpr std::uint32_t kTagEffect = 0x20000100;
inline constexpr std::uint32_t kTagLiveMessage = 0x22400000;
// The unit info plates, as RebuildInfoVOs finds them.
inline constexpr std::uint32_t kUnitPlateMask = 0x88000200;

// The highlight tint of a building part or a soldier figure.
inline constexpr int kHighlightTint = 4;

// What a part of a unit shows at the start of a move.
struct FigureLook {
    int kind = -1;
    int action = 0;
    int facing = 0;
};

class MapVOController : public IMapVOController {
public:
    // How far around the view objects are still added.
    static constexpr int kAddMarginX = 192;
    static constexpr int kAddMarginY = 96;
    // How far around the view a unit and a building count as in view.
    static constexpr platform::Point kUnitViewMargin{80, 80};
    static constexpr platform::Point kBuildingViewMargin{200, 140};
    // The layers the objects of a map object take above its screen point.
    static constexpr int kPlateLayer = 80000;
    static constexpr int kMarkerLayer = 40000;
    static constexpr int kTerritoryLayer = 30032;
    static constexpr int kGroundLayer = 30000;
    static constexpr int kFlagLayer = 30100;
    static constexpr int kBattleDustSpacingMs = 300;

    // The view's side:
    // The visible rectangle in map pixels.
    virtual void GetViewRect(DibRect* rect) = 0;
    // The record drawn highlighted; null for none.
    virtual const IMapObjectDisplay* GetHighlightedObject() { return nullptr; }
    // The season 0-3 the map is drawn in: the game's.
    virtual int GetDisplaySeason();
    // Plays |sound| at |point| after |delayMs|, owned by two keys; 0 when it
    // was dropped. Without a sound table nothing plays.
    virtual int QueueSound(int sound, platform::Point point, int key1, int key2, int delayMs);
    // Drops the waiting sounds of an owner key.
    virtual void CancelSounds(int key);

    // The services the scenes' map objects ask for.
    void AddVO(CMotionVO* object, std::uint32_t flags) override;
    int AddVisibleVO(CMotionVO* object, std::uint32_t flags) override;
    int LandHeightAt(platform::Point mapPixel) override;
    platform::Point ScreenToSquare(platform::Point mapPixel) override;
    const IMapObjectDisplay* GetBuildingAt(platform::Point square) override;
    platform::Point MapPointToPixel(platform::Point square) override;
    int GetFigureCount(int layout, int part, int kind, int firstKind) override;
    bool GetFigurePlace(platform::Point* offset, int layout, int kind, int part, int index,
                        int firstKind) override;
    platform::Point GetFigureAnchor(int kind) override;
    void DismissLiveMessagesOf(int mapNumber, const CMapLiveMessageVO* except) override;
    int LiveMessageCoverage(const DibRect& rect, const CMapLiveMessageVO* except) override;
    void DismissLiveMessagesIn(const DibRect& rect, const CMapLiveMessageVO* except) override;

    // The view rectangle widened by kAddMarginX and kAddMarginY.
    DibRect GetViewRectWithMargin();
    // Sets the object's flag word and adds it to the view's list.
    void AddVO(CVisualObject* object, std::uint32_t flags);
    // AddVO when the object's rectangle meets the widened view; else the
    // object is deleted. 1 when added.
    int AddVOIfInView(CVisualObject* object, std::uint32_t flags);
    bool IntersectsView(const DibRect& rect);
    // The point lies in the view widened by the unit's or the building's
    // margin (right and bottom edges excluded).
    bool IsPointInView(platform::Point point, bool isUnit);
    // The record exists and is shown; with |checkView| its screen point is
    // also in view.
    bool IsObjectShown(const IMapObjectDisplay* record, bool checkView);

    // The record's objects (by data pointer and display kind).
    std::vector<CVisualObject*> FindObjectVOs(const IMapObjectDisplay* record);
    // Those of them that are soldier figures or building parts.
    std::vector<CVisualObject*> FindFigures(const IMapObjectDisplay* record);
    // Calls |callback| for each soldier figure of the record; 1 when there
    // was one.
    int ForEachFigure(const IMapObjectDisplay* record,
                      const std::function<void(CMapUnitMotionVO&)>& callback);
    void TurnFiguresTo(const IMapObjectDisplay* record, int facing);
    // The figures of |part| (-1 every part) take the action.
    void SetFigureAction(const IMapObjectDisplay* record, int action, int part);
    // The figures of |part| act on |target|: |mode| steps of |action| with
    // sound |sound|, waiting |minWait| to |maxWait| steps between them; a
    // mode above 0 starts them.
    void StartFigureAction(const IMapObjectDisplay* record, int part,
                           const IMapObjectDisplay* target, int mode, int action, int sound,
                           int minWait, int maxWait);
    // Each figure takes the look of its part.
    void StartUnitMove(const IMapObjectDisplay* record, std::span<const FigureLook, 5> looks);
    // The centre of figure |index| of |part|; 0 when there is none.
    int GetFigurePosition(platform::Point* centre, const IMapObjectDisplay* record, int part,
                          int index);

    // Removes and deletes the record's objects of |kind|.
    void RemoveObjectVOsOfKind(const IMapObjectDisplay* record, int kind);
    // Refreshes the record's objects of |kind|, removing those whose
    // refresh ends them.
    void RefreshObjectVOsOfKind(const IMapObjectDisplay* record, int kind);
    // Removes and deletes every object with all bits of |mask| and |kind|
    // in its low byte.
    void RemoveVOsByTag(std::uint32_t mask, int kind);
    // Removes and deletes all the record's objects.
    void RemoveObjectVOs(const IMapObjectDisplay* record);

    // The unit's flag (|variant| 1: the second flag of a kind-19 unit),
    // added; null when it cannot be made.
    CMapUnitFlagMotionVO* CreateUnitFlag(const CKeldMapUnitData* record, int variant);
    // The soldier figures of every part; 1 when any was added.
    int CreateUnitFigures(const CKeldMapUnitData* record);
    // The sprite parts of the building's picture; 1, also without parts.
    int CreateBuildingVOs(const CKeldMapBuildingData* record);
    // The objects of one kind (UnitVOKind, BuildingVOKind).
    void AddUnitVOs(const CKeldMapUnitData* record, int kind);
    void AddBuildingVOs(const CKeldMapBuildingData* record, int kind);
    // Shows a shown record (in view, with |checkView|): its figures or
    // parts and every kind of object. 0 only for a unit without a figure.
    int ShowUnit(const CKeldMapUnitData* record, bool checkView);
    int ShowBuilding(const CKeldMapBuildingData* record, bool checkView);
    int ShowObject(const CKeldMapData* record, bool checkView);

    // Takes the record's objects off the map. With a |cause| (the map
    // object that brought this about), the figures acting on the record let
    // go of it and a unit's soldier figures fall and stay as loose effects,
    // with the unit's falling sound.
    void UpdateObjectVOs(const IMapObjectDisplay* record, const IMapObjectDisplay* cause);
    // Brings the record's objects in or out of view; 1 when anything was
    // done.
    int UpdateVisibility(const CKeldMapData* record, bool wasInView, bool willBeInView);
    // Rebuilds what the change flags of a display record say changed; 1
    // when the objects were made anew.
    int ApplyChanges(const CKeldMapUnitData* record, int flags, bool wasInView);
    int ApplyBuildingChanges(const CKeldMapBuildingData* record, int flags);

    // The start of a move: the figures walk, each trailing a few frames
    // behind by the unit's morale, and the formation's range shows. 0 for
    // a unit without figures.
    int BeginUnitWalk(const CKeldMapUnitData* record);
    // Each frame of a running step, and after its tenth.
    void StepMovingVOs();
    void EndStep();

    // Every unit info plate builds its picture again.
    void RebuildInfoVOs();
    void RecheckFigureCover(const IMapObjectDisplay* record);
    void ReleaseFiguresAttachedTo(const IMapObjectDisplay* record);
    void SetObjectHighlight(const IMapObjectDisplay* record, bool on);
    // Removes every live message; every soldier figure ends its action.
    void ClearAnimeVOs();
    // Removes and deletes every live message whose rectangle holds the
    // point.
    void DismissLiveMessagesAt(platform::Point mapPixel);
    platform::Point LiftByLandHeight(platform::Point mapPixel);
    // A hidden object keeps the complement of its layer (negative).
    static void SetVOShown(CVisualObject* object, bool shown);

private:
    void RemoveAndDelete(const std::vector<CVisualObject*>& objects);
    // An attached map motion object at the record's point + |offset|, layer
    // the point's y + |layerOffset|, following it there.
    void AnchorAt(CMotionVO* object, const IMapObjectDisplay* record, platform::Point offset,
                  int layerOffset);
    void AddUnitPlate(const CKeldMapUnitData* record);
    void AddBattleDust(const CKeldMapUnitData* record);
    void AddStateMarker(const CKeldMapData* record, std::uint32_t flags);
    void AddTerritoryMarker(const CKeldMapUnitData* record);
    void AddBuildingFlags(const CKeldMapBuildingData* record);
    void AddBuildingPlate(const CKeldMapBuildingData* record);
    // An info plate over the record's object at |offset| from its screen point.
    void AddPlate(const CKeldMapData* record, platform::Point offset, std::uint32_t tag);
};
