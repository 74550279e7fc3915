/*
 * Chooses the pictures of the ground and of the masks that blend neighbouring grounds, and works
 * out where a mask is painted. GroundPicture goes by terrain, height, corners and style, while
 * LandMaskPicture and LandAnchor read the same overlay record and so agree on its corners and
 * direction. LandAnchor takes the neighbour's place from LandSourceOffset. Nothing is kept between
 * calls; the results come from the arguments and the constant tables.
 */
#include "map/ground_pictures.h"

#include <array>

#include "map/land_overlay.h"

#include "map/map_shared.h"

namespace {

// A terrain's block of pictures: its first number, the styles per level and the lowest and highest
// heights it covers, both included.
struct TerrainGround {
    int first;
    int styles;
    int lowest;
    int highest;
};

// Indexed by terrain, so the order of the rows matters. Some terrains share a block, as 13 and 14
// do with 1.
constexpr std::array<TerrainGround, kLandTerrainCount> kTerrains = {{
    {10331, 3, 0, 7},
    {10006, 3, 0, 7},
    {10525, 3, 0, 7},
    {10198, 3, 0, 2},
    {10717, 3, 0, 2},
    {10255, 3, 0, 2},
    {10523, 2, 1, 1},
    {10774, 3, 1, 1},
    {10312, 3, 1, 1},
    {10315, 4, 1, 1},
    {10319, 4, 1, 1},
    {10315, 1, 1, 1},
    {10315, 1, 1, 1},
    {10006, 3, 0, 7},
    {10006, 3, 0, 7},
    {10323, 4, 1, 1},
    {10327, 4, 1, 1},
}};

// The slope picture of each corner-flag combination.
constexpr std::array<int, 16> kSlopeShape = {0, 5, 8, 0, 7, 2, 4, 7, 6, 1, 3, 6, 0, 5, 8, 0};

// These are the terrains whose rows in kTerrains span several heights; the two lists have to
// change together.
bool IsSloped(int terrain) {
    return (terrain >= 0 && terrain <= 5) || terrain == 13 || terrain == 14;
}

// Folds the style into an offset of 0 to 3: 5 counts as 1, 4 as 2, and any unlisted style as 0.
int StyleNumber(int style) {
    switch (style) {
        case 1:
        case 5:
            return 1;
        case 2:
        case 4:
            return 2;
        case 3:
            return 3;
        default:
            return 0;
    }
}

// Mask offset within the square's box by corner flags and direction (own
// ground counts as direction 0). The top-left of the painted mask is the
// diamond centre + this - (64, 54).
constexpr int kAnchorDirections = 9;
// The row is the corner flags, the column the direction.
constexpr std::array<std::array<CIntPoint, kAnchorDirections>, 16> kAnchors = {{
    {{{32, 48}, {0, 64}, {64, 64}, {0, 32}, {64, 32}, {32, 80}, {0, 48}, {95, 48}, {32, 23}}},
    {{{32, 36}, {0, 64}, {64, 64}, {4, 15}, {64, 15}, {32, 80}, {0, 48}, {96, 48}, {32, 10}}},
    {{{32, 47}, {0, 64}, {64, 64}, {0, 32}, {64, 32}, {32, 66}, {0, 48}, {96, 48}, {32, 23}}},
    {{{32, 36}, {0, 64}, {64, 64}, {4, 15}, {64, 15}, {32, 66}, {0, 48}, {96, 48}, {32, 10}}},
    {{{32, 48}, {4, 53}, {64, 64}, {0, 30}, {64, 32}, {32, 80}, {0, 38}, {96, 48}, {32, 27}}},
    {{{32, 37}, {4, 53}, {64, 64}, {0, 22}, {64, 15}, {32, 80}, {0, 38}, {96, 48}, {32, 13}}},
    {{{32, 38}, {0, 54}, {64, 64}, {0, 30}, {64, 32}, {32, 66}, {0, 38}, {96, 48}, {32, 23}}},
    {{{32, 37}, {0, 53}, {64, 63}, {0, 21}, {64, 16}, {32, 66}, {0, 37}, {96, 47}, {32, 13}}},
    {{{32, 48}, {0, 64}, {64, 53}, {0, 32}, {64, 30}, {32, 80}, {0, 48}, {96, 38}, {32, 27}}},
    {{{32, 37}, {0, 64}, {64, 53}, {4, 15}, {64, 22}, {32, 80}, {0, 48}, {96, 38}, {32, 13}}},
    {{{32, 38}, {0, 64}, {64, 54}, {0, 32}, {64, 30}, {32, 66}, {0, 48}, {96, 38}, {32, 23}}},
    {{{32, 37}, {0, 63}, {64, 53}, {4, 16}, {64, 21}, {32, 66}, {0, 47}, {96, 37}, {32, 13}}},
    {{{32, 45}, {4, 54}, {64, 54}, {0, 29}, {64, 29}, {32, 79}, {0, 37}, {96, 37}, {32, 27}}},
    {{{32, 37}, {4, 54}, {64, 54}, {0, 21}, {64, 21}, {32, 79}, {0, 37}, {96, 37}, {32, 13}}},
    {{{32, 56}, {0, 63}, {64, 63}, {0, 39}, {64, 39}, {32, 80}, {0, 47}, {96, 47}, {32, 37}}},
    {{{32, 38}, {0, 54}, {64, 54}, {0, 22}, {64, 22}, {32, 70}, {0, 38}, {96, 38}, {32, 13}}},
}};

constexpr int kRaisedTopAndSides = 14;
constexpr int kRaisedLift = 10;
constexpr int kAnchorLeft = 64;
constexpr int kAnchorUp = 54;
constexpr int kMasksPerCorners = 9;

}  // namespace

// An unknown terrain gives 0, and a height outside the terrain's range gives the first picture of
// its block.
int GroundPicture(int terrain, int height, int corners, int style) {
    if (terrain < 0 || terrain >= kLandTerrainCount) {
        return 0;
    }
    const TerrainGround& ground = kTerrains[static_cast<std::size_t>(terrain)];
    if (height < ground.lowest || height > ground.highest) {
        return ground.first;
    }
    const int v = StyleNumber(style);
    const int level = height - ground.lowest;
    if (IsSloped(terrain)) {
        // Each level below the top takes nine slope shapes for each style. Terrain 1 has 3 styles,
        // so its height 2 starts at 10006 + 2 * 9 * 3 = 10060.
        const int base = ground.first + level * kMasksPerCorners * ground.styles;
        // The top level has one picture per style and no slopes, so the corners don't count.
        if (height == ground.highest) {
            return base + v;
        }
        // Continuing with terrain 1 at height 2, style 2 and corners 5: 10060 + 9 * 2 + 2 = 10080.
        return base + kMasksPerCorners * v +
               kSlopeShape[static_cast<std::size_t>(corners & kLandCornerBits)];
    }
    // The terrains that get here have equal lowest and highest heights, so level is 0 and only the
    // style moves the number.
    return ground.first + level * ground.styles + v;
}

// Each corner combination has nine masks, its own ground first and then the directions. Only level
// squares (corners 0) switch to the water or lowland set, and water wins when both flags are set.
int LandMaskPicture(const LandOverlay& record) {
    const int corners = record.cornerFlags & kLandCornerBits;
    const int own = kMaskPictureFirst + kMasksPerCorners * corners;
    if (record.direction == kLandOwnGround) {
        return own;
    }
    int base = own;
    if (corners == 0 && (record.maskFlags & kLandMaskOntoWater) != 0) {
        base = kLandMaskOntoWaterBase;
    } else if (corners == 0 && (record.maskFlags & kLandMaskFromLowland) != 0) {
        base = kLandMaskFromLowlandBase;
    }
    return base + record.direction;
}

// Top-left point for painting the mask. Own ground with corners 0, height 0 and centre (100, 200)
// gives (100 + 32 - 64, 200 + 48 - 54) = (68, 194).
CIntPoint LandAnchor(const LandOverlay& record, int squareHeight) {
    const int corners = record.cornerFlags & kLandCornerBits;
    // A direction outside the table uses the own-ground column, which keeps the index in range.
    const int direction =
        record.direction >= 1 && record.direction < kAnchorDirections ? record.direction : 0;
    const CIntPoint offset =
        kAnchors[static_cast<std::size_t>(corners)][static_cast<std::size_t>(direction)];
    const int lift = corners == kRaisedTopAndSides ? kRaisedLift : 0;
    const CIntPoint source = LandSourceOffset(record.direction);
    // The source's diamond centre: 32 across and 16 down per square of x,
    // 32 back and 16 down per square of y.
    const int cx = record.centre.x + 32 * (source.x - source.y);
    const int cy = record.centre.y + 16 * (source.x + source.y);
    return {cx + offset.x - kAnchorLeft,
            cy + offset.y - lift - kLiftPerLevel * squareHeight - kAnchorUp};
}

// Step in map squares from the painted square to the one its ground comes from; own ground and
// unknown directions give no step.
CIntPoint LandSourceOffset(int direction) {
    switch (direction) {
        case kLandFromAbove:
            return {0, -1};
        case kLandFromLeft:
            return {-1, 0};
        case kLandFromRight:
            return {1, 0};
        case kLandFromBelow:
            return {0, 1};
        case kLandFromAboveLeft:
            return {-1, -1};
        case kLandFromAboveRight:
            return {1, -1};
        case kLandFromBelowLeft:
            return {-1, 1};
        case kLandFromBelowRight:
            return {1, 1};
        default:
            return {0, 0};
    }
}
