#pragma once
// The pictures the land of the strategic map is painted from: a square's
// ground texture by terrain, height level, corner flags and land style; the
// masks that cut a square's own ground and the ground spilling onto it from
// a neighbour; and where a land-overlay record's mask is placed relative to
// its square.

#include <cstdint>

#include "game/world/records/geometry.h"
#include "map/land/map_picture_tables.h"

struct LandOverlay;

inline constexpr int kLandTerrainCount = 17;
// Only these bits of a square's corner flags shape its ground.
inline constexpr int kLandCornerBits = 0x0F;
inline constexpr int kLandCornerTop = 1;
inline constexpr int kLandCornerBottom = 2;
inline constexpr int kLandCornerLeft = 4;
inline constexpr int kLandCornerRight = 8;

// Land masks from kMaskPictureFirst: 9 for each corner-flag combination,
// then the two runs below.
inline constexpr int kLandMaskCount = 162;
// Bleed masks of a flat square drawn on water, and of a flat square whose
// ground comes from low land.
inline constexpr int kLandMaskOntoWaterBase = 10950;
inline constexpr int kLandMaskFromLowlandBase = 10959;
// A cloud over a map object is drawn with its thinner picture.
inline constexpr int kCloudThinning = 11;
// Masks are 64 pixels wide; a texture is its repeat period + this wide.
inline constexpr int kLandMaskWidth = 64;
inline constexpr int kTextureOverhang = 64;

// The ground texture of a square (terrain t, height level h, corner flags
// c, land style s); 0 for a terrain outside 0..16, which paints nothing.
int GroundPicture(int terrain, int height, int corners, int style);

// The mask a record is painted through: the own ground's mask for
// direction 9, else the bleed mask of its direction.
int LandMaskPicture(const LandOverlay& record);

// Where the record's mask goes, in map pixels, by its corner flags and
// direction and the height level of the square it is painted on (not of
// the square its ground comes from). Own ground is placed from its square's
// diamond centre; spilled ground from the centre of the neighbour it comes
// from: the direction's offsets then bring the spill mask, which holds the
// painted-on square's diamond shaded off from the source's edge, onto the
// painted-on square.
CIntPoint LandAnchor(const LandOverlay& record, int squareHeight);

// Where the ground of a record comes from, in squares from its square.
CIntPoint LandSourceOffset(int direction);

// Non-negative remainder: the texture position of a map pixel.
constexpr int WrapPositive(int value, int period) {
    const int r = value % period;
    return r < 0 ? r + period : r;
}
