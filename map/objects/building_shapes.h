#pragma once
// The shapes of the 91 building kinds on the strategic map: the pieces each
// is drawn from (bodies, upper parts drawn over them, ground tiles drawn
// below everything), where its flags and its guard figures stand, and where
// its information plate sits. The tables are drawn with the building
// pictures of "G_LBuild.qv" (slots from 5663) and "G_LBAdd.qv" (slots from
// 5947). Kinds run in families of up to five construction stages; the first
// stage of the city and fort families is the empty site and has no pieces.

#include <span>

#include "game/world/records/geometry.h"

inline constexpr int kBuildingKindCount = 91;
// The picture slots of the two building archives. The ground tiles end
// where the text buttons' parts begin (5975).
inline constexpr int kBuildingPictureFirst = 5663;
inline constexpr int kBuildingPictureCount = 284;
inline constexpr int kBuildingAddFirst = kBuildingPictureFirst + kBuildingPictureCount;
inline constexpr int kBuildingAddCount = 28;

struct BuildingPiece {
    // 1: drawn over the body (roofs, tops).
    int overlay = 0;
    // 1: the picture number is advanced by the building's display variant.
    int variant = 0;
    // 1: a ground tile drawn below everything else.
    int ground = 0;
    int picture = 0;
    // Offset of the picture's top-left from the building's display point.
    int dx = 0;
    int dy = 0;
    // Height of the piece above the ground, for its layer.
    int height = 0;
};

class CBuildingShape {
public:
    CBuildingShape(const BuildingPiece* table, int count);

    const BuildingPiece* pieces;
    int count;
    // The largest and the smallest piece height, each 0 when no piece goes
    // beyond it.
    int highest = 0;
    int lowest = 0;
};

// A place where a guard figure stands while the building holds soldiers:
// offset from the display point, layer offset, figure kind.
struct GuardPoint {
    int dx;
    int dy;
    int z;
    int pose;
};

// The shape of kind 0..90 (its piece table may be null: callers test the
// count); null for any other kind. Built on first use.
const CBuildingShape* GetBuildingShape(int kind);
// Where the kind's flags stand, from its display point; empty for a kind
// outside 0..90.
std::span<const CIntPoint> GetFlagPoints(int kind);
// The information plate's offset from the display point of a building of
// the style (0 the city families, 1 the others); null for another style.
const CIntPoint* GetInfoOffset(int style);
// The style of the kind's information plate; -1 outside 0..90.
int GetBuildingStyle(int kind);
// Where the kind's guard figures stand; empty for a kind outside 0..90.
std::span<const GuardPoint> GetGuardPoints(int kind);
