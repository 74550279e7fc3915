#pragma once
// What the overlays of the strategic map show, apart from the view that
// holds them: the range meshes and their blend levels, the looks and places
// of the unit and building markers, the building kinds of the previews, the
// force-border marks of a square, the squares a rectangle's border walk
// visits, the area a square belongs to, and which map objects a pick
// includes.

#include <vector>

#include "game/world/records/geometry.h"

class CSquareData;

// Tags and layers of the overlay objects.
inline constexpr int kTagRangeMark = 23;
inline constexpr int kTagHoverArea = 24;
inline constexpr int kTagPreviewAtPointer = 30;
inline constexpr int kTagTargetMark = 31;
inline constexpr int kTagPreviewOnSquare = 32;
inline constexpr int kTagMarker = 33;
inline constexpr int kLayerRangeMark = 5000;
inline constexpr int kLayerTargetMark = 8000;
inline constexpr int kLayerPreview = 100000;
inline constexpr int kLayerMarker = 120000;

inline constexpr int kRangeKindCount = 6;
// The hover area draws the mesh of this range kind.
inline constexpr int kHoverAreaMeshKind = 1;
// Target marks: one column of 8 frames; markers: one column of 4 frames.
inline constexpr int kTargetMarkPicture = 1251;
inline constexpr int kTargetMarkFrames = 8;
inline constexpr int kMarkerFrames = 4;
inline constexpr int kOverlayFrameMs = 200;
// Draw modes of a building preview.
inline constexpr unsigned kPreviewLook = 0x6002;
inline constexpr unsigned kPreviewPressedLook = 0xC002;

// The mesh picture of range kind 0-5 for a square with those corner flags;
// -1 for a kind outside 0..5.
int MeshPicture(int kind, int corners);
// The blend level (0-256) the mesh of a range kind is drawn with; 0 for a
// kind outside 0..5.
int MeshBlendLevel(int kind);

// A marker's picture and its offset from the point it marks.
struct MarkerLook {
    int picture = 0;
    CIntPoint offset;
};
// Marker lists are 0-3 (the operations call them 1-4).
inline constexpr int kMarkerListOwn = 0;
inline constexpr int kMarkerListOther = 1;
inline constexpr int kMarkerListOtherPlain = 2;
inline constexpr int kMarkerListOwnPlain = 3;
// A unit's marker, offset from its display point; false in the fourth list,
// which only buildings fill.
bool UnitMarkerLook(int list, MarkerLook* look);
// A building's marker, offset from its square's diamond centre by the
// fixed-building type (0-16); false for a list or type outside the tables.
bool BuildingMarkerLook(int list, int fixedType, MarkerLook* look);

// The building kind of preview 0-10; -1 for any other.
int PreviewBuildingKind(int preview);

// One force-border mark: a picture at a map pixel.
struct BorderMark {
    int picture = 0;
    CIntPoint position;
};
// The border marks of a square on its side of the map's middle diagonal.
// everyEdge (city record 45 valid) counts every edge the border byte marks;
// else only edges between city regions (or the map's edge).
void BorderMarksOfSquare(const CSquareData& square, bool everyEdge, std::vector<BorderMark>* marks);
// The map squares of the diagonal band under a map-pixel rectangle, from
// the squares under its top-left, top-right and bottom-left corners; each
// once.
void SquaresUnderRect(const CIntRect& rect, std::vector<CIntPoint>* squares);

// The area a square belongs to: its regional-building index, or
// kNoAreaIndex for none (off the map, no region, or bit 10 of its flags).
inline constexpr int kNoAreaIndex = 250;
int AreaIndexOfSquare(const CSquareData* square);
// The squares of each regional building's area, index by index.
std::vector<std::vector<const CSquareData*>> BuildAreaSquares();

// Whether a pick includes a building or a unit. The include flags: 1 the
// player's own buildings, 4 the player's subordinate forces' buildings,
// 0x10 other forces' buildings; 2, 8 and 0x20 the same for units.
inline constexpr int kPickOwnBuildings = 0x1;
inline constexpr int kPickOwnUnits = 0x2;
inline constexpr int kPickSubordinateBuildings = 0x4;
inline constexpr int kPickSubordinateUnits = 0x8;
inline constexpr int kPickOtherBuildings = 0x10;
inline constexpr int kPickOtherUnits = 0x20;
// topIsPlayer: the record's top force is the player's; ownIsPlayer: its own
// force is the player's force itself.
bool PickIncludes(bool isUnit, bool topIsPlayer, bool ownIsPlayer, int include);
