#pragma once
// IMapObjectDisplay: the read-only view that the map's effect objects take
// of a map object's display record (a city or building, or a unit): the
// copy of what the map shows of the object at the point of the animation
// being played. The map screen's display records implement it; the objects
// of the scenes only read it.

#include "game/world/records/geometry.h"
#include "platform/window/messages.h"

class IMapObjectDisplay {
public:
    // Display kinds; a map object's key is kind << 16 | index.
    static constexpr int kBuildingDisplay = 20;
    static constexpr int kUnitDisplay = 21;
    // Display flags.
    static constexpr int kShown = 0x1;
    static constexpr int kEngaged = 0x2;
    // Unit parts, each with its own figure kind.
    static constexpr int kPartCount = 5;

    virtual ~IMapObjectDisplay() = default;

    // kBuildingDisplay or kUnitDisplay.
    virtual int GetDisplayKind() const = 0;
    // Buildings 0-249 (cities first), units 250 + their index.
    virtual int GetMapNumber() const = 0;
    // Where the object stands on the map picture: its display point lifted
    // by the land height under it. Effects over the object start from here
    // and take its y for their layers.
    virtual platform::Point GetScreenPoint() const = 0;
    virtual int GetDisplayFlags() const = 0;
    // A unit's direction 0-7 (0 right, then clockwise); -1 for a building.
    virtual int GetFacing() const = 0;
    // A unit's formation index 0-27; -1 for a building.
    virtual int GetFormation() const = 0;
    // A unit part's figure kind 0-19; -1 for no figures and for buildings.
    virtual int GetFigureKind(int part) const = 0;
    // A building's kind code; -1 for a unit.
    virtual int GetBuildingKind() const = 0;

    // What a unit's soldier figures read:
    // The unit's point on the map picture before the land lifts it; the
    // figures stand around it.
    virtual platform::Point GetUnitPoint() const = 0;
    // How the figures stand, 0-6 (the formation tables' layout).
    virtual int GetFormationLayout() const = 0;
    // A part's pose 0-7.
    virtual int GetPose(int part) const = 0;
    // 0-100; at 100 the figures stand still.
    virtual int GetPercentage() const = 0;
    // The display action: codes 4-8 set the figures' motion rows 0-4.
    virtual int GetActionCode() const = 0;
    // The colour and letter of the unit's flag.
    virtual void GetFlagLook(int* colour, int* letter) const = 0;
    // Moves the unit's screen point and layer to where the flag of |part|
    // stands.
    virtual void PlaceFlag(platform::Point* point, int* layer, int part) const = 0;

    // What the effects over a building read:
    // The squares the building stands on (right and bottom exclusive).
    virtual CIntRect GetGridRect() const = 0;
    // Its two damage values (|which| 0 or 1).
    virtual int GetDamage(int which) const = 0;
    // Its map number + its display value + the current month 1-12: the
    // seed that keeps its smoke and fire alike for a month.
    virtual int GetEffectSeed() const = 0;

    bool IsUnit() const { return GetDisplayKind() == kUnitDisplay; }
    bool IsShown() const { return (GetDisplayFlags() & kShown) != 0; }
    int GetDisplayKey() const {
        return GetDisplayKind() << 16 |
               (IsUnit() ? GetMapNumber() - kFirstUnitMapNumber : GetMapNumber());
    }

    static constexpr int kFirstUnitMapNumber = 250;
};
