/*
 * Keeps display copies of the map's buildings and units and works out from them what the map
 * shows: positions, names, pictures, markers and sounds. A shared base holds the common fields and
 * turns a position into a screen point lifted by the land height, from which the draw, plate and
 * box points follow. Buildings choose pictures from kind, durability and city values; units move
 * between two points and place their flag by figure and facing. Most answers come from the copied
 * fields, while the record getters look up the game's own data through index_. The derived Reset
 * methods run the base Reset first and then clear their own fields.
 */
#include "map/keld_map_data.h"

#include <algorithm>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/game_state.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "map/map_display_table.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "map/unit_tables.h"

namespace {

// The plate hangs this far from the draw point; a map object's 68 x 52 box
// has its centre here.
constexpr CIntPoint kPlateOffset{31, 8};
constexpr CIntPoint kBoxCentreOffset{34, 26};

// The marker pictures cover the states from "false report" to "elated".
constexpr int kFirstMarkedState = 4;
constexpr int kLastMarkedState = 8;

// Building kinds: 0 the city (kCityKind), 1..16 the other types.
constexpr int kLastBuildingKind = 16;
// The first picture of each kind's sprite sets.
constexpr int kPictureBase[kLastBuildingKind + 1] = {0,  15, 19, 24, 29, 34, 39, 43, 48,
                                                     53, 58, 62, 66, 71, 76, 81, 86};
// The damage stages' rows by building class 0..11.
constexpr int kStageRows[] = {4, 3, 4, 3, 4, 3, 4, 3, 4, 4, 4, 0};
constexpr int kFourStageRow = 4;
// The city's pictures come in three looks, five pictures apart.
constexpr int kCityLookStride = 5;
// City size classes by the larger of city values 1 and 2.
constexpr int kSmallCityMost = 300;
constexpr int kMiddleCityMost = 600;
// Loops of a site at work: field works, and the larger works from kind 10.
constexpr int kWorksSound = 21;
constexpr int kObstacleWorksSound = 22;
constexpr int kFirstObstacleKind = 10;
// The class whose name follows a kind's short name; 0 for none.
constexpr int kKindClass[kLastBuildingKind + 1] = {0, 1, 0, 0, 0, 0, 3, 4, 5,
                                                   6, 7, 7, 8, 8, 9, 9, 10};

CIntPoint Offset(const CIntPoint& point, const CIntPoint& by) {
    return CIntPoint(point.x + by.x, point.y + by.y);
}

platform::Point ToPlatform(const CIntPoint& point) {
    return {point.x, point.y};
}

// The look of a city by city value 3: 1 gives the third look, 2 the first,
// anything else the second.
int CityLook(int value3) {
    if (value3 == 1) {
        return 2;
    }
    return value3 == 2 ? 0 : 1;
}

}  // namespace

// --- CKeldMapData -----------------------------------------------------------------

void CKeldMapData::Reset() {
    index_ = 0;
    position_ = CIntPoint();
    soldiers_ = 0;
    morale_ = 0;
    forceColour_ = 0;
    leaderFace_ = 0;
    displayFlags_ = 0;
    familyName_.fill('\0');
    givenName_.fill('\0');
    state_ = kDisplayStateReset;
    value_ = 0;
    text_.fill('\0');
}

platform::Point CKeldMapData::GetScreenPoint() const {
    return ToPlatform(LiftByLandHeight(GetPosition()));
}

// The two parts are joined without a space. Both arrays must stay zero-terminated, as they are
// read as C strings.
std::string CKeldMapData::GetNameText() const {
    return std::string(familyName_.data()) + givenName_.data();
}

// The plain version draws at the lifted screen point with no extra layer and ignores the variant;
// the unit version shifts the point to a flag anchor.
int CKeldMapData::GetDrawPoint(CIntPoint* point, int* extra, int /*variant*/) const {
    const platform::Point screen = GetScreenPoint();
    *point = CIntPoint(screen.x, screen.y);
    *extra = 0;
    return 1;
}

// Unlike GetScreenPoint, this leaves out the lift by land height.
platform::Point CKeldMapData::GetUnitPoint() const {
    return ToPlatform(GetPosition());
}

void CKeldMapData::GetFlagLook(int* colour, int* letter) const {
    *colour = forceColour_;
    *letter = leaderFace_;
}

// The sum stays the same through a month while value_ is unchanged, so an effect seeded with it
// does not vary from one redraw to the next.
int CKeldMapData::GetEffectSeed() const {
    return GetMapNumber() + value_ + GetGameState().GetMonth();
}

// Being engaged replaces the normal state alone; any other state is returned as it is, even during
// an engagement.
int CKeldMapData::DisplayState() const {
    return state_ == kDisplayStateNormal && IsEngaged() ? kDisplayStateEngaged : state_;
}

// Counts marker pictures from 0: state 4 gives 0 and state 8 gives 4. States outside that range
// give -1, for no marker.
int CKeldMapData::StateMarker() const {
    return state_ >= kFirstMarkedState && state_ <= kLastMarkedState ? state_ - kFirstMarkedState
                                                                     : -1;
}

CIntPoint CKeldMapData::GetPlatePoint() const {
    CIntPoint point;
    int extra = 0;
    GetDrawPoint(&point, &extra, 0);
    return Offset(point, kPlateOffset);
}

CIntPoint CKeldMapData::GetBoxCentre() const {
    CIntPoint point;
    int extra = 0;
    GetDrawPoint(&point, &extra, 0);
    return Offset(point, kBoxCentreOffset);
}

// --- CKeldMapBuildingData -----------------------------------------------------------

void CKeldMapBuildingData::Reset() {
    CKeldMapData::Reset();
    underConstruction_ = 0;
    durability_ = 0;
    maxDurability_ = 0;
    cityValues_.fill(0);
    buildingKind_ = -1;
    shortName_.fill('\0');
    rect_ = CIntRect();
    officerCount_ = 0;
}

CGameData* CKeldMapBuildingData::GetGameRecord() const {
    return GetBuildingRecord();
}

std::string CKeldMapBuildingData::GetNameText() const {
    return shortName_.data();
}

CIntRect CKeldMapBuildingData::GetGridRect() const {
    // The conversion changes its argument in place, so it works on a copy and rect_ keeps its
    // sub-grid units.
    CIntRect squares = rect_;
    SubGridRectToSquares(squares);
    return squares;
}

// Damage 0 and 1 are city values 1 and 2; any other number gives 0.
int CKeldMapBuildingData::GetDamage(int which) const {
    return which == 0 || which == 1 ? GetCityValue(which + 1) : 0;
}

int CKeldMapBuildingData::GetCityValue(int which) const {
    return which >= 1 && which <= 3 ? cityValues_[static_cast<std::size_t>(which - 1)] : 0;
}

// Stage 0 is the worst. With a type maximum of 1000, four-stage classes change at 200, 400 and
// 600, and the others at 200 and 600; a durability exactly on a limit belongs to the better stage.
// The maximum comes from the building type, not from maxDurability_. For an unknown type it is 0,
// so a durability of 0 or more reaches the top stage.
int CKeldMapBuildingData::DamageStage() const {
    const CFixedBuildingData* type = GetFixedBuildingData(buildingKind_);
    const int most = type != nullptr ? type->GetMaxDurability() : 0;
    const int durability = durability_;
    if (durability < most * 20 / 100) {
        return 0;
    }
    const int cls = FixedBuildingClassOf(buildingKind_);
    // The class is checked against the table before indexing; a class outside it counts as
    // three-stage.
    const bool fourStages = cls >= 0 && cls < static_cast<int>(std::size(kStageRows)) &&
                            kStageRows[cls] == kFourStageRow;
    if (fourStages) {
        if (durability < most * 40 / 100) {
            return 1;
        }
        return durability < most * 60 / 100 ? 2 : 3;
    }
    return durability < most * 60 / 100 ? 1 : 2;
}

// Each kind's set starts with its construction picture, followed by the damage stages. A city at
// stage 3 with city value 3 equal to 1 gets 0 + 3 + 1 + 5 * 2 = 14, the last number before kind 1
// starts at 15.
int CKeldMapBuildingData::BuildingPicture() const {
    if (buildingKind_ < 0 || buildingKind_ > kLastBuildingKind) {
        return -1;
    }
    const int base = kPictureBase[buildingKind_];
    if (underConstruction_ != 0) {
        return base;
    }
    int picture = base + DamageStage() + 1;
    if (buildingKind_ == kCityKind) {
        picture += kCityLookStride * CityLook(GetCityValue(3));
    }
    return picture;
}

// This numbering is separate from BuildingPicture's: the city's looks take 0 to 2, and kinds 1 to
// 16 follow as 3 to 18.
int CKeldMapBuildingData::BuildingBasePicture() const {
    if (buildingKind_ == kCityKind) {
        return CityLook(GetCityValue(3));
    }
    return buildingKind_ >= 1 && buildingKind_ <= kLastBuildingKind ? buildingKind_ + 2 : -1;
}

// The limits belong to the lower class: 300 gives 0, 301 and 600 give 1, and 601 gives 2.
int CKeldMapBuildingData::CitySizeClass() const {
    const int size = std::max(GetCityValue(1), GetCityValue(2));
    if (size <= kSmallCityMost) {
        return 0;
    }
    return size <= kMiddleCityMost ? 1 : 2;
}

int CKeldMapBuildingData::BuildingWorksSound() const {
    return buildingKind_ < kFirstObstacleKind || buildingKind_ > kLastBuildingKind
               ? kWorksSound
               : kObstacleWorksSound;
}

// The cast does not check the type; it relies on numbers below the building count belonging to
// buildings. The result can be null, so callers test it before use.
CChiikiBuildingData* CKeldMapBuildingData::GetBuildingRecord() const {
    if (index_ < 0 || index_ >= kChiikiBuildingNumberCount) {
        return nullptr;
    }
    return static_cast<CChiikiBuildingData*>(GetMapObjectByNumber(index_));
}

int CKeldMapBuildingData::GetRecordFirstMark() const {
    const CChiikiBuildingData* building = GetBuildingRecord();
    // The kind must be checked before the cast below, since city flags exist on city records
    // alone.
    if (!IsValidData(building) || !building->IsCityKind()) {
        return 0;
    }
    return (static_cast<const CCityData*>(building)->GetCityFlags() & 1u) != 0 ? 1 : 0;
}

int CKeldMapBuildingData::GetRecordIsKeyPersonCity() const {
    const CChiikiBuildingData* building = GetBuildingRecord();
    return IsValidData(building) ? building->IsKeyPersonCity() : 0;
}

// Without a valid record the answer is -1, whereas the two getters above fall back to 0.
int CKeldMapBuildingData::GetRecordSpecialCity() const {
    const CChiikiBuildingData* building = GetBuildingRecord();
    return IsValidData(building) ? building->GetTrainingCategory() : -1;
}

std::string CKeldMapBuildingData::FullNameWithClass() const {
    std::string text = shortName_.data();
    // The range check comes first because the kind is -1 after a reset. Kinds with a 0 in the
    // table, such as 2 to 5, keep the short name alone.
    if (buildingKind_ >= 0 && buildingKind_ <= kLastBuildingKind &&
        kKindClass[buildingKind_] != 0) {
        text += GetBuildingTypeName(kKindClass[buildingKind_]);
    }
    return text;
}

// --- CKeldMapUnitData -------------------------------------------------------------------

void CKeldMapUnitData::Reset() {
    CKeldMapData::Reset();
    markerBits_ = 0;
    countClass_ = 0;
    facing_ = 0;
    formation_ = 0;
    // Actions and figure kinds start at -1, the same value the getters return for a part that does
    // not exist.
    partActions_.fill(-1);
    figureKinds_.fill(-1);
    unitText_.fill('\0');
    settled_ = CIntPoint();
}

// The point lies between position_ and settled_ according to the shared step counter, so
// everything placed from GetPosition moves along with the unit.
CIntPoint CKeldMapUnitData::GetPosition() const {
    return InterpolateStepPoint(position_, settled_, MapDisplayTable::GetStepCounter());
}

CGameData* CKeldMapUnitData::GetGameRecord() const {
    return GetUnitData(index_);
}

std::string CKeldMapUnitData::GetNameText() const {
    return CKeldMapData::GetNameText() + FixedTextOf(FixedTextId::kUnitSuffix);
}

int CKeldMapUnitData::GetDrawPoint(CIntPoint* point, int* extra, int variant) const {
    const platform::Point screen = GetScreenPoint();
    int x = screen.x;
    int y = screen.y;
    int layer = 0;
    // The anchor adjusts x, y and the layer, starting from the lifted point. Its result is not
    // looked at here, so without an anchor the point is still returned.
    GetFlagAnchor(x, y, layer, figureKinds_[0], facing_, variant);
    *point = CIntPoint(x, y);
    *extra = layer;
    return 1;
}

int CKeldMapUnitData::GetFigureKind(int part) const {
    return part >= 0 && part < kPartCount ? figureKinds_[static_cast<std::size_t>(part)] : -1;
}

// The clamp keeps the count class usable as an index of the figure size classes, whatever was
// stored.
int CKeldMapUnitData::GetFormationLayout() const {
    return std::clamp(countClass_, 0, kFigureSizeClassCount - 1);
}

int CKeldMapUnitData::GetPose(int part) const {
    return GetPartAction(part);
}

// Works on copies, so the caller's point and layer stay untouched when no anchor is found.
void CKeldMapUnitData::PlaceFlag(platform::Point* point, int* layer, int part) const {
    int x = point->x;
    int y = point->y;
    int z = *layer;
    if (GetFlagAnchor(x, y, z, figureKinds_[0], facing_, part)) {
        *point = {x, y};
        *layer = z;
    }
}

int CKeldMapUnitData::GetPartAction(int part) const {
    return part >= 0 && part < kPartCount ? partActions_[static_cast<std::size_t>(part)] : -1;
}

int CKeldMapUnitData::FaceToward(const CIntPoint& point) {
    // The direction is taken from the stored position, not the interpolated one, so the facing
    // does not depend on how far a step has got.
    facing_ = DirectionCode(position_, point);
    return facing_;
}

// Returns 1 if the count class or any figure kind differs from before, else 0, so a caller can
// tell whether anything changed. kinds must hold at least as many entries as figureKinds_.
int CKeldMapUnitData::SetFigureKinds(const int* kinds, int countClass) {
    int changed = countClass_ != countClass ? 1 : 0;
    for (std::size_t i = 0; i < figureKinds_.size(); ++i) {
        if (figureKinds_[i] != kinds[i]) {
            figureKinds_[i] = kinds[i];
            changed = 1;
        }
    }
    countClass_ = countClass;
    return changed;
}

// Part -1 sets the action for the whole unit; other numbers outside the parts are ignored.
void CKeldMapUnitData::SetPartAction(int action, int part) {
    if (part == -1) {
        partActions_.fill(action);
    } else if (part >= 0 && part < kPartCount) {
        partActions_[static_cast<std::size_t>(part)] = action;
    }
}

// A unit sounds only while constructing in the normal display state. DisplayState is used rather
// than state_, so an engaged unit gives -1, no sound, even with its marker still set.
int CKeldMapUnitData::WorksSound() const {
    if ((markerBits_ & kMarkerConstructing) == 0 || DisplayState() != kDisplayStateNormal) {
        return -1;
    }
    return (markerBits_ & kMarkerObstacleWork) != 0 ? kObstacleWorksSound : kWorksSound;
}
