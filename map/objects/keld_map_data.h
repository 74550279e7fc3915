#pragma once
// The map's display records: for every map object (50 cities and 200
// regional buildings, then 800 units) a copy of exactly the values the map
// shows, taken from the game records when an animation record is queued and
// applied when it plays. The map therefore shows the world as it stood at
// that point of the animation while game logic has moved on. The records
// also answer the scenes' read-only view of a map object.

#include <array>
#include <string>

#include "game/world/records/geometry.h"
#include "scenes/figures/map_object_display.h"

class CChiikiBuildingData;
class CGameData;
struct MapBuildingSnapshot;
struct MapUnitSnapshot;

// Display flags.
inline constexpr int kDisplayShown = IMapObjectDisplay::kShown;
inline constexpr int kDisplayEngaged = IMapObjectDisplay::kEngaged;
inline constexpr int kDisplayMarkA = 0x4;
inline constexpr int kDisplayMarkB = 0x8;
inline constexpr int kDisplayPlayerForce = 0x10;
// Force colour of an object without a force.
inline constexpr int kNoForceColour = 50;
// A force colour the force palettes have an entry for (0..49); any other
// value, as scenario and save fields are wider, counts as no force.
constexpr int PaletteForceColour(int colour) {
    return colour >= 0 && colour < kNoForceColour ? colour : kNoForceColour;
}
// The unit states the records copy (0 unused .. 8 elated); a reset record
// holds "no formation".
inline constexpr int kDisplayStateNormal = 1;
inline constexpr int kDisplayStateEngaged = 2;
inline constexpr int kDisplayStateReset = 5;

// Text widths of the record fields, terminator included.
inline constexpr int kDisplayFamilyNameSize = 5;
inline constexpr int kDisplayGivenNameSize = 7;
inline constexpr int kDisplayTextSize = 12;
inline constexpr int kDisplayShortNameSize = 8;
inline constexpr int kDisplayUnitTextSize = 12;

class CKeldMapBuildingData;
class CKeldMapUnitData;

class CKeldMapData : public IMapObjectDisplay {
public:
    CKeldMapData() = default;
    ~CKeldMapData() override = default;
    CKeldMapData(const CKeldMapData&) = delete;
    CKeldMapData& operator=(const CKeldMapData&) = delete;

    // Back to the reset values.
    virtual void Reset();
    // 0 for the base, kBuildingDisplay or kUnitDisplay.
    int GetDisplayKind() const override { return 0; }
    // The display point in map pixels (a unit's moves with the running
    // step).
    virtual CIntPoint GetPosition() const { return position_; }
    // GetPosition lifted by the land height of the square under it.
    platform::Point GetScreenPoint() const override;
    // The live record the display record copies; null for the base.
    virtual CGameData* GetGameRecord() const { return nullptr; }
    // The name shown on the object's plate and pane.
    virtual std::string GetNameText() const;
    // Where the object's plate and flag hang from: the screen point and a
    // layer step of 0 (a unit: moved to the flag anchor of its first figure
    // kind and facing, |variant| choosing the anchor). Returns 1.
    virtual int GetDrawPoint(CIntPoint* point, int* extra, int variant) const;

    // --- The scenes' view -------------------------------------------------------
    int GetMapNumber() const override { return index_; }
    int GetDisplayFlags() const override { return displayFlags_; }
    int GetFacing() const override { return -1; }
    int GetFormation() const override { return -1; }
    int GetFigureKind(int) const override { return -1; }
    int GetBuildingKind() const override { return -1; }
    platform::Point GetUnitPoint() const override;
    int GetFormationLayout() const override { return 0; }
    int GetPose(int) const override { return 0; }
    // The morale.
    int GetPercentage() const override { return morale_; }
    // The display state: states 4..8 set the figures' motion rows.
    int GetActionCode() const override { return DisplayState(); }
    // The force colour and the leader face.
    void GetFlagLook(int* colour, int* letter) const override;
    void PlaceFlag(platform::Point*, int*, int) const override {}
    CIntRect GetGridRect() const override { return {}; }
    int GetDamage(int) const override { return 0; }
    // Map number + value + the current month 1..12.
    int GetEffectSeed() const override;

    // --- Values ------------------------------------------------------------------
    int GetIndex() const { return index_; }
    // The display key: display kind << 16 | index.
    int GetKey() const { return GetDisplayKind() << 16 | index_; }
    CIntPoint GetStoredPosition() const { return position_; }
    void SetPosition(const CIntPoint& point) { position_ = point; }
    int GetSoldiers() const { return soldiers_; }
    int GetMorale() const { return morale_; }
    int GetForceColour() const { return forceColour_; }
    int GetLeaderFace() const { return leaderFace_; }
    void SetDisplayFlags(int flags) { displayFlags_ = flags; }
    const char* GetLeaderFamilyName() const { return familyName_.data(); }
    const char* GetLeaderGivenName() const { return givenName_.data(); }
    int GetState() const { return state_; }
    int GetValue() const { return value_; }
    const char* GetText() const { return text_.data(); }

    // --- Operations ----------------------------------------------------------------
    bool IsEngaged() const { return (displayFlags_ & kDisplayEngaged) != 0; }
    // 2 when the state is 1 and the object is engaged, else the state.
    int DisplayState() const;
    // The marker picture index of the state: 4..8 give 0..4; -1 otherwise.
    int StateMarker() const;
    // The draw point + (31, 8).
    CIntPoint GetPlatePoint() const;
    // The draw point + (34, 26): the centre of a map object's 68 x 52 box.
    CIntPoint GetBoxCentre() const;

protected:
    friend void CopyBuildingSnapshot(CKeldMapBuildingData&, const MapBuildingSnapshot&);
    friend void CopyUnitSnapshot(CKeldMapUnitData&, const MapUnitSnapshot&);

    int index_ = 0;
    CIntPoint position_;
    int soldiers_ = 0;
    int morale_ = 0;
    int forceColour_ = 0;
    int leaderFace_ = 0;
    int displayFlags_ = 0;
    std::array<char, kDisplayFamilyNameSize> familyName_{};
    std::array<char, kDisplayGivenNameSize> givenName_{};
    int state_ = kDisplayStateReset;
    int value_ = 0;
    std::array<char, kDisplayTextSize> text_{};
};

class CKeldMapBuildingData : public CKeldMapData {
public:
    void Reset() override;
    int GetDisplayKind() const override { return kBuildingDisplay; }
    // The regional building of the map number (valid or not); null outside
    // 0..249.
    CGameData* GetGameRecord() const override;
    // The short name.
    std::string GetNameText() const override;

    int GetBuildingKind() const override { return buildingKind_; }
    // The rectangle in squares.
    CIntRect GetGridRect() const override;
    // City values 1 and 2 (0 for other buildings): the fire grows with the
    // city.
    int GetDamage(int which) const override;

    int IsUnderConstruction() const { return underConstruction_; }
    int GetDurability() const { return durability_; }
    int GetMaxDurability() const { return maxDurability_; }
    // |which| 1..3; 0 outside.
    int GetCityValue(int which) const;
    const char* GetShortName() const { return shortName_.data(); }
    // Left, top, right, bottom in fifths of a square.
    const CIntRect& GetRect() const { return rect_; }
    int GetOfficerCount() const { return officerCount_; }

    // 0..3 by durability against the type's maximum.
    int DamageStage() const;
    // The building sprite set 0..90; -1 for a kind outside 0..16.
    int BuildingPicture() const;
    // The picture of the bare site; -1 for a kind outside 0..16.
    int BuildingBasePicture() const;
    // 0..2 by the larger of city values 1 and 2.
    int CitySizeClass() const;
    // 21 for building kinds below 10 or above 16, else 22.
    int BuildingWorksSound() const;
    // The live regional building of the map number; null outside 0..249.
    CChiikiBuildingData* GetBuildingRecord() const;
    // For the building plate, from the live building: bit 0 of a city's
    // flag word, and whether the emperor's household stays there (0 when
    // the building is not valid); the city's special number, its officer
    // training category (-1 for none and when the building is not valid).
    int GetRecordFirstMark() const;
    int GetRecordIsKeyPersonCity() const;
    int GetRecordSpecialCity() const;
    // The short name followed by the class name of its kind.
    std::string FullNameWithClass() const;

private:
    friend void CopyBuildingSnapshot(CKeldMapBuildingData&, const MapBuildingSnapshot&);

    int underConstruction_ = 0;
    int durability_ = 0;
    int maxDurability_ = 0;
    std::array<int, 3> cityValues_{};
    int buildingKind_ = -1;
    std::array<char, kDisplayShortNameSize> shortName_{};
    CIntRect rect_;
    int officerCount_ = 0;
};

// Marker bits of a unit record.
inline constexpr int kMarkerOwnTerritory = 0x1;
inline constexpr int kMarkerConstructionUnit = 0x2;
inline constexpr int kMarkerTransportUnit = 0x4;
inline constexpr int kMarkerConstructing = 0x8;
inline constexpr int kMarkerObstacleWork = 0x10;

class CKeldMapUnitData : public CKeldMapData {
public:
    void Reset() override;
    int GetDisplayKind() const override { return kUnitDisplay; }
    // The point between the position and the settled position at the map
    // view's step counter (MapDisplayTable::GetStepCounter) / 10.
    CIntPoint GetPosition() const override;
    // The unit record of the index; null outside 0..799.
    CGameData* GetGameRecord() const override;
    // Family and given name followed by "隊".
    std::string GetNameText() const override;
    int GetDrawPoint(CIntPoint* point, int* extra, int variant) const override;

    int GetMapNumber() const override { return index_ + kFirstUnitMapNumber; }
    int GetFacing() const override { return facing_; }
    int GetFormation() const override { return formation_; }
    int GetFigureKind(int part) const override;
    // The count class within the figure tables' 0..6.
    int GetFormationLayout() const override;
    // The part's action.
    int GetPose(int part) const override;
    // Moves the point and layer to the flag anchor of the first figure kind
    // and facing, |part| choosing the anchor.
    void PlaceFlag(platform::Point* point, int* layer, int part) const override;

    int GetMarkerBits() const { return markerBits_; }
    // Width of the rectangle in fifths minus 4, as taken (a unit without
    // soldiers has -4).
    int GetCountClass() const { return countClass_; }
    int GetPartAction(int part) const;
    const char* GetUnitText() const { return unitText_.data(); }
    CIntPoint GetSettledPosition() const { return settled_; }
    void SetSettledPosition(const CIntPoint& point) { settled_ = point; }

    // The facing becomes the direction from the position to the point;
    // returns it.
    int FaceToward(const CIntPoint& point);
    // Stores the five kinds and the count class; 1 when anything changed.
    int SetFigureKinds(const int* kinds, int countClass);
    // Part -1 sets all five.
    void SetPartAction(int action, int part);
    // The loop of a unit at work: 22 building an obstacle, else 21; -1 when
    // not constructing or not in state 1.
    int WorksSound() const;

private:
    friend void CopyUnitSnapshot(CKeldMapUnitData&, const MapUnitSnapshot&);

    int markerBits_ = 0;
    int countClass_ = 0;
    int facing_ = 0;
    int formation_ = 0;
    std::array<int, kPartCount> partActions_{-1, -1, -1, -1, -1};
    std::array<int, kPartCount> figureKinds_{-1, -1, -1, -1, -1};
    std::array<char, kDisplayUnitTextSize> unitText_{};
    CIntPoint settled_;
};
