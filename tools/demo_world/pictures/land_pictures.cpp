/*
 * Paints the land scene's demo pictures by arithmetic and writes them, with their palettes, as
 * archive files. WriteLandPictures gives each picture file a run of slots between 10000 and 11067,
 * and LandPicture chooses the painter for each slot. Outside the masks, painters store indices
 * made from a ramp and a shade, so a palette's colour order must match the ramp numbers they use.
 * Ground slots first pass through a table, built once, that turns a slot back into terrain,
 * height, style and slope; GroundTerrainOf reads the same table. LandPictureSizeOf repeats the
 * slot ranges and sizes, so it must change together with the painters.
 */
#include "tools/demo_world/pictures/land_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/pictures/picture_canvas.h"
#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// Terrain numbers 0-16 index the four tables below, so a further terrain needs an entry in each of
// them, and its own case in GroundPixel unless the default grass suits it.
constexpr int kTerrains = 17;

// How the ground picture of a square is chosen: the first picture of each
// terrain, its styles, and its lowest and highest height level; the
// slope shape of each set of corner flags.
constexpr int kFirstGround[kTerrains] = {10331, 10006, 10525, 10198, 10717, 10255,
                                         10523, 10774, 10312, 10315, 10319, 10315,
                                         10315, 10006, 10006, 10323, 10327};
constexpr int kStyles[kTerrains] = {3, 3, 3, 3, 3, 3, 2, 3, 3, 4, 4, 1, 1, 3, 3, 4, 4};
constexpr int kLowest[kTerrains] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1};
constexpr int kHighest[kTerrains] = {7, 7, 7, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 7, 7, 1, 1};
constexpr int kSlopeShapes = 9;

// These terrains have slope pictures at every level below their highest. The answer sets the slot
// stride in GroundLooks and decides whether GroundTexture brightens the ground with height, so
// both must keep using this one test.
bool Sloped(int t) {
    return t <= 5 || t == 13 || t == 14;
}

// A terrain of -1 marks a table entry that no terrain has claimed yet; GroundLooks relies on that
// default to let the first claim win.
struct GroundLook {
    int terrain = -1;
    int height = 0;
    int style = 0;
    int shape = 0;
};

// The look that each ground slot shows: the first (terrain, height, style,
// slope) that the choice above gives it.
const std::array<GroundLook, 10777 - 10006>& GroundLooks() {
    // Built on the first call and kept for the whole run. The terrain runs join without a gap from
    // 10006 to 10776, so each entry ends up with a real terrain.
    static const auto looks = [] {
        std::array<GroundLook, 10777 - 10006> table{};
        for (int t = 0; t < kTerrains; ++t) {
            for (int h = kLowest[t]; h <= kHighest[t]; ++h) {
                // The highest level has flat pictures only, so it takes one slot for each style
                // instead of nine.
                const bool slopes = Sloped(t) && h < kHighest[t];
                for (int v = 0; v < kStyles[t]; ++v) {
                    for (int shape = 0; shape < (slopes ? kSlopeShapes : 1); ++shape) {
                        // A full level of a sloped terrain takes 9 slots for each style. Terrain 3
                        // at height 1, style 2, shape 4 gives base 10198 + 1 * 9 * 3 = 10225 and
                        // slot 10225 + 18 + 4 = 10247; at its top height 2 the base is 10252 and
                        // style 2 is slot 10254.
                        const int base =
                            kFirstGround[t] + (h - kLowest[t]) * (Sloped(t) ? 9 : 1) * kStyles[t];
                        const int slot = slopes ? base + 9 * v + shape : base + v;
                        GroundLook& look = table[static_cast<std::size_t>(slot - 10006)];
                        // Some terrains start at the same slot: 13 and 14 share 10006 with terrain
                        // 1, and 11 and 12 share 10315 with terrain 9. The lowest terrain number
                        // keeps the slot because the outer loop reaches it first.
                        if (look.terrain == -1) {
                            look = {t, h, v, shape};
                        }
                    }
                }
            }
        }
        return table;
    }();
    return looks;
}

// Ramps of the ground palettes.
enum GroundRamp : int {
    // These numbers are positions in the rows of kSeasons, so moving one means moving its colour
    // in all four seasons.
    kCanopy = 0,
    kForestFloor = 1,
    kGrass = 2,
    kEarth = 3,
    kSwamp = 4,
    kWater = 5,
    kRock = 6,
    kShallows = 7,
    kSnow = 8,
    kSand = 9,
};

// The season must be 0-3 and is not checked. Only the colours differ between seasons; the textures
// hold ramp and shade indices, so one set of ground pictures serves all four palettes.
ArchivePalette GroundPalette(int season) {
    static constexpr Rgb kSeasons[4][10] = {
        {{90, 170, 70},
         {90, 120, 50},
         {140, 200, 90},
         {170, 130, 80},
         {90, 120, 80},
         {60, 120, 200},
         {150, 150, 150},
         {120, 190, 210},
         {250, 250, 250},
         {220, 200, 150}},
        {{40, 120, 40},
         {60, 90, 40},
         {90, 170, 60},
         {160, 120, 70},
         {70, 110, 70},
         {50, 110, 190},
         {140, 140, 140},
         {110, 190, 210},
         {250, 250, 250},
         {220, 200, 150}},
        {{190, 110, 40},
         {120, 80, 40},
         {190, 170, 80},
         {150, 100, 60},
         {110, 100, 60},
         {50, 100, 170},
         {140, 130, 120},
         {110, 170, 190},
         {250, 250, 250},
         {200, 180, 130}},
        {{200, 210, 215},
         {170, 170, 175},
         {225, 230, 235},
         {190, 180, 175},
         {160, 170, 170},
         {90, 130, 180},
         {210, 210, 215},
         {160, 200, 220},
         {250, 250, 250},
         {230, 225, 215}},
    };
    const Rgb* c = kSeasons[season];
    return RampPalette({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]});
}

// A repeatable scatter of the three inputs: the same arguments give the same value in every run,
// so the pictures do not change between runs. The arithmetic is unsigned because it is meant to
// wrap, and negative inputs convert cleanly to unsigned values. Callers use different seeds to get
// unrelated patterns at the same coordinates.
std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(seed) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Wrapped distance on the texture's period.
int Wrap(int d) {
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again. A distance of -3 becomes kGroundPeriod - 3, and the shorter way round
    // is then 3, which lets a crown or pool cross the texture's edge and continue on the other
    // side.
    d = ((d % kGroundPeriod) + kGroundPeriod) % kGroundPeriod;
    return std::min(d, kGroundPeriod - d);
}

// Ramp and shade of texture pixel (x, y) of terrain t in style v: each
// terrain has a look of its own, repeating every period.
std::pair<int, int> GroundPixel(int t, int v, int x, int y) {
    // Ranges from -2 to 2. Halved with truncation it is only -1, 0 or 1, which the smoother
    // surfaces use. Terrain and style are part of the seed, so each style has its own grain.
    const int noise = static_cast<int>(Hash(x, y, t * 8 + v) % 5) - 2;
    switch (t) {
        case 0: {  // forest: round crowns on a dark floor
            // Four crowns of radius 6, one in each 16 x 16 quarter, moved by 0-5 pixels each way
            // according to the style. Where crowns overlap, the lower k wins because the loop
            // returns at once.
            for (int k = 0; k < 4; ++k) {
                const int tx = (k % 2) * 16 + 8 + static_cast<int>(Hash(k, v, 1) % 6);
                const int ty = (k / 2) * 16 + 8 + static_cast<int>(Hash(k, v, 2) % 6);
                const int dx = Wrap(x - tx);
                const int dy = Wrap(y - ty);
                if (dx * dx + dy * dy <= 36) {
                    // Pixels up and left of the centre are 3 shades lighter, which makes the crown
                    // look round. This offset is the plain one, not the wrapped one, because its
                    // sign is needed.
                    const int light = (x - tx) + (y - ty) < 0 ? 3 : 0;
                    return {kCanopy, 9 + light + noise / 2};
                }
            }
            return {kForestFloor, 6 + noise};
        }
        case 1:
        case 13:
        case 14: {  // rock: blocks of stone with dark joints
            // Courses are 8 rows high and each is shifted 4 pixels against the one above. The
            // remainder by 4 joins the halves of a block split at a 32-pixel edge: in row 10, x 28
            // gives 32 / 8 = 4, hence 0, the same block as x 0.
            const int bx = ((x + (y / 8) * 4) / 8) % 4;
            const int by = y / 8;
            if ((x + (y / 8) * 4) % 8 == 0 || y % 8 == 0) {
                return {kRock, 4};
            }
            const int shade = 8 + static_cast<int>(Hash(bx, by, t + v) % 5) - (t == 13 ? 2 : 0);
            if (t == 14 && (Hash(x / 2, y / 2, v) % 7) == 0) {
                return {kSnow, 14};
            }
            return {kRock, shade + noise / 2};
        }
        case 2:
        case 4:
        case 7: {  // earth: plain, ploughed, stony
            // Slanting furrows 2 pixels wide in every 8, moving 2 pixels left with each row: x 0
            // and 1 in row 0, x 6 and 7 in row 1.
            if (t == 4 && (x + 2 * y) % 8 < 2) {
                return {kEarth, 6};
            }
            // Dividing by 3 makes the hash constant over a 3 x 3 patch, so stones appear as small
            // blocks rather than single pixels.
            if (t == 7 && Hash(x / 3, y / 3, v) % 9 == 0) {
                return {kRock, 11};
            }
            return {kEarth, 9 + noise - (t == 7 ? 2 : 0)};
        }
        case 6: {  // swamp: dark grass round pools
            const int dx = Wrap(x - 10 - v * 6);
            const int dy = Wrap(y - 12);
            // A flat ellipse reaching 6 pixels to each side (36 <= 40) and 3 up and down (27 <=
            // 40). The style moves its centre 6 pixels to the right.
            if (dx * dx + 3 * dy * dy <= 40) {
                return {kWater, 8 + noise / 2};
            }
            return {kSwamp, 8 + noise};
        }
        case 9:
        case 12: {  // shallows: light water over sand
            if (Hash(x, y, 31 + v) % 11 == 0) {
                return {kSand, 12};
            }
            return {kShallows, 10 + ((y + v) % 6 == 0 ? 3 : 0) + noise / 2};
        }
        case 10:
        case 11:
        case 15:
        case 16: {  // water: ripples along the rows
            const int base = t == 15 ? 6 : (t == 16 ? 11 : 8);
            // The offset is cut to whole pixels from -2 to 2 over a wave 16 pixels long, and each
            // style shifts it by 3 pixels. In the top rows y + ripple can be negative, but the
            // test below only asks whether the remainder is zero, so the sign does not matter.
            const int ripple =
                static_cast<int>(2.5 * std::sin((x + 3 * v) * 2 * std::numbers::pi / 16.0));
            return {kWater, (y + ripple) % 8 == 0 ? base + 4 : base + noise / 2};
        }
        // Terrains 3, 5 and 8 arrive here. Terrain 5 gets sand-coloured specks at about one pixel
        // in 13, the others bright grass at about one in 23, and terrain 8 is 2 shades lighter
        // throughout.
        default: {  // grass, with tufts; meadow with flowers; the plain
            if (Hash(x, y, 17 + v) % (t == 5 ? 13 : 23) == 0) {
                return t == 5 ? std::pair<int, int>{kSand, 14} : std::pair<int, int>{kGrass, 14};
            }
            return {kGrass, 9 + noise + (t == 8 ? 2 : 0)};
        }
    }
}

// Light of a slope shape: facing up-left is brighter, down-right darker.
constexpr int kSlopeLight[kSlopeShapes] = {0, 2, -2, 1, -1, 3, -3, 2, -3};

// Works for slots 10006-10776 only, since the slot indexes the table directly.
ArchivePicture GroundTexture(int slot) {
    const GroundLook& look = GroundLooks()[static_cast<std::size_t>(slot - 10006)];
    Canvas c(kGroundTextureWidth, kGroundPeriod);
    // Height adds a shade for every three levels: 0 for levels 0-2, 1 for 3-5 and 2 for 6-7. Slot
    // 10247, with shape 4 at height 1, gets -1 + 0 = -1.
    const int light = kSlopeLight[look.shape] + (Sloped(look.terrain) ? look.height / 3 : 0);
    for (int y = 0; y < kGroundPeriod; ++y) {
        for (int x = 0; x < kGroundTextureWidth; ++x) {
            // The column is reduced to one period before the lookup, so the pattern repeats
            // exactly across the wider texture.
            const auto [ramp, shade] = GroundPixel(look.terrain, look.style, x % kGroundPeriod, y);
            c.Put(x, y, Shade(ramp, shade + light));
        }
    }
    return c.Take();
}

// A quadrilateral, filled row by row through the pixel centres.
template <typename Plot>
void FillQuad(const std::array<std::array<double, 2>, 4>& p, int height, Plot plot) {
    for (int y = 0; y < height; ++y) {
        // Sampling at the row's centre: for the flat diamond at top 0, row 0 has cy 0.5 and
        // crosses the edges at 31 and 33, which fills pixels 31 and 32.
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (int i = 0; i < 4; ++i) {
            const auto& a = p[static_cast<std::size_t>(i)];
            const auto& b = p[static_cast<std::size_t>((i + 1) % 4)];
            // Each edge includes its upper end and excludes its lower one, so a corner lying
            // exactly on the sampled line is not counted twice by an edge running on through it.
            // Level edges never pass the test, which also keeps the division below from having a
            // zero divisor.
            if ((a[1] <= cy && b[1] > cy) || (b[1] <= cy && a[1] > cy)) {
                xs.push_back(a[0] + (cy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Takes the pixels whose centres lie between the two crossings. Rows outside 0 to
            // height - 1 are never visited, so a shape reaching above the picture is cut off
            // there.
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                 x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x) {
                plot(x, y);
            }
        }
    }
}

// The corners (top, right, bottom, left) of a square's diamond whose flat
// top corner is at height |top| of the picture; raised corners (bits 1
// top, 2 bottom, 4 left, 8 right) 10 pixels higher.
std::array<std::array<double, 2>, 4> Diamond(int corners, int top) {
    const double t = top;
    // The corners go round the outline, because FillQuad joins each one to the next. With corners
    // 9 and top 10, the top corner is at 0 and the right one at 16, while the bottom stays at 42
    // and the left at 26.
    return {{{32.0, t - ((corners & 1) != 0 ? 10 : 0)},
             {64.0, t + 16 - ((corners & 8) != 0 ? 10 : 0)},
             {32.0, t + 32 - ((corners & 2) != 0 ? 10 : 0)},
             {0.0, t + 16 - ((corners & 4) != 0 ? 10 : 0)}}};
}

// The painting anchors of the land records: (dx, dy) by corner flags and
// direction 0-8.
constexpr int kAnchor[16][9][2] = {
    {{32, 48}, {0, 64}, {64, 64}, {0, 32}, {64, 32}, {32, 80}, {0, 48}, {95, 48}, {32, 23}},
    {{32, 36}, {0, 64}, {64, 64}, {4, 15}, {64, 15}, {32, 80}, {0, 48}, {96, 48}, {32, 10}},
    {{32, 47}, {0, 64}, {64, 64}, {0, 32}, {64, 32}, {32, 66}, {0, 48}, {96, 48}, {32, 23}},
    {{32, 36}, {0, 64}, {64, 64}, {4, 15}, {64, 15}, {32, 66}, {0, 48}, {96, 48}, {32, 10}},
    {{32, 48}, {4, 53}, {64, 64}, {0, 30}, {64, 32}, {32, 80}, {0, 38}, {96, 48}, {32, 27}},
    {{32, 37}, {4, 53}, {64, 64}, {0, 22}, {64, 15}, {32, 80}, {0, 38}, {96, 48}, {32, 13}},
    {{32, 38}, {0, 54}, {64, 64}, {0, 30}, {64, 32}, {32, 66}, {0, 38}, {96, 48}, {32, 23}},
    {{32, 37}, {0, 53}, {64, 63}, {0, 21}, {64, 16}, {32, 66}, {0, 37}, {96, 47}, {32, 13}},
    {{32, 48}, {0, 64}, {64, 53}, {0, 32}, {64, 30}, {32, 80}, {0, 48}, {96, 38}, {32, 27}},
    {{32, 37}, {0, 64}, {64, 53}, {4, 15}, {64, 22}, {32, 80}, {0, 48}, {96, 38}, {32, 13}},
    {{32, 38}, {0, 64}, {64, 54}, {0, 32}, {64, 30}, {32, 66}, {0, 48}, {96, 38}, {32, 23}},
    {{32, 37}, {0, 63}, {64, 53}, {4, 16}, {64, 21}, {32, 66}, {0, 47}, {96, 37}, {32, 13}},
    {{32, 45}, {4, 54}, {64, 54}, {0, 29}, {64, 29}, {32, 79}, {0, 37}, {96, 37}, {32, 27}},
    {{32, 37}, {4, 54}, {64, 54}, {0, 21}, {64, 21}, {32, 79}, {0, 37}, {96, 37}, {32, 13}},
    {{32, 56}, {0, 63}, {64, 63}, {0, 39}, {64, 39}, {32, 80}, {0, 47}, {96, 47}, {32, 37}},
    {{32, 38}, {0, 54}, {64, 54}, {0, 22}, {64, 22}, {32, 70}, {0, 38}, {96, 38}, {32, 13}},
};

// Mask |slot| - 10806 = 9 c + d (the last two runs are the flat square's
// bleeds over water and from low forest or grass). The own mask (d 0) is
// the diamond at full strength; a bleed mask is the same diamond shading
// off from a point moved back towards the square the mask is painted over,
// more softly for the low-ground run and more sharply over water.
ArchivePicture Mask(int slot) {
    // There are 18 runs of nine slots. Runs 0-15 are the corner flags themselves; 16 and 17 reuse
    // the flat diamond and its anchors, and differ only in how far they reach.
    const int run = (slot - 10806) / 9;
    const int d = (slot - 10806) % 9;
    const int corners = run < 16 ? run : 0;
    // Places the diamond so that its own anchor comes out at row 48. For corners 14 that alone
    // would give 48 - 56 = -8 and lose the upper rows, so 10 is added and the top becomes 2.
    const int top = 48 - kAnchor[corners][0][1] + (corners == 14 ? 10 : 0);
    Canvas c(kMaskWidth, kMaskHeight);
    const auto diamond = Diamond(corners, top);
    if (d == 0) {
        FillQuad(diamond, kMaskHeight, [&](int x, int y) { c.Put(x, y, 255); });
        return c.Take();
    }
    // Half the step between the two anchors, reversed. On the flat square direction 1 steps from
    // (32, 48) to (0, 64), so the shift is (16, -8) and the centre is (48, 8), the middle of the
    // upper right edge.
    const double shiftX = -(kAnchor[corners][d][0] - kAnchor[corners][0][0]) / 2.0;
    const double shiftY = -(kAnchor[corners][d][1] - kAnchor[corners][0][1]) / 2.0;
    const double cx = 32 + shiftX;
    const double cy = top + 16 + shiftY;
    // The strength falls to zero at half this distance: 12, 24 or 18 rows from the centre.
    const double reach = run == 16 ? 24.0 : (run == 17 ? 48.0 : 36.0);
    FillQuad(diamond, kMaskHeight, [&](int x, int y) {
        // The diamond is twice as wide as it is high, so halving the horizontal distance makes the
        // fading follow its proportions.
        const double dx = (x + 0.5 - cx) / 2.0;
        const double dy = y + 0.5 - cy;
        const double strength = 1.0 - std::sqrt(dx * dx + dy * dy) / reach * 2.0;
        if (strength > 0) {
            // Adding 1 keeps every painted pixel at 1-255, apart from index 0. With a reach of 36,
            // a distance of 9 gives strength 0.5 and index 1 + 127 = 128.
            c.Put(x, y, static_cast<std::uint8_t>(1 + std::min(254.0, strength * 254.0)));
        }
    });
    return c.Take();
}

// Mesh kinds by block of 16 slots from 10972.
constexpr int kMeshKindOfBlock[6] = {0, 4, 1, 3, 2, 5};

ArchivePicture Mesh(int slot) {
    // The block's kind is also the ramp number in the P_MESH.qv palette. Slot 10990 is 18 past the
    // start, so it is block 1, kind 4, with corners 2.
    const int kind = kMeshKindOfBlock[(slot - 10972) / 16];
    const int corners = (slot - 10972) % 16;
    Canvas c(kMeshWidth, kMeshHeight);
    // A top of 10 leaves room for a raised top corner, which then lies at row 0.
    FillQuad(Diamond(corners, 10), kMeshHeight, [&](int x, int y) {
        // Two sets of crossing lines. Halving x gives them the 2:1 slope of the diamond's edges,
        // and 64 is a multiple of 4, so it does not move them.
        const bool lattice = (x / 2 + y) % 4 == 0 || (x / 2 - y + 64) % 4 == 0;
        c.Put(x, y, Shade(kind, lattice ? 15 : 10));
    });
    return c.Take();
}

// The frames lie one below another. Drawing coordinates restart at each cell, and pixels that are
// neither ripple nor glint are left unpainted.
ArchivePicture Water(int slot) {
    const int parity = slot - 10000;
    Canvas c(kWaterFrameWidth, kWaterFrameHeight * kWaterFrames);
    for (int frame = 0; frame < kWaterFrames; ++frame) {
        c.SetCell(0, frame * kWaterFrameHeight, kWaterFrameWidth, kWaterFrameHeight);
        FillQuad(Diamond(0, 0), kWaterFrameHeight, [&](int x, int y) {
            // The phase makes one full turn over the frames, so the wave's shape closes its loop,
            // and each of the four slots starts one frame further on.
            const double phase = (frame + parity) * 2 * std::numbers::pi / kWaterFrames;
            const int ripple =
                static_cast<int>(2.0 * std::sin(x * 2 * std::numbers::pi / 32.0 + phase));
            if ((y + ripple + frame) % 6 == 0) {
                c.Put(x, y, Shade(1, 10 + frame % 3));
            } else if ((x + y * 3 + frame * 5 + parity * 7) % 29 == 0) {
                c.Put(x, y, Shade(1, 15));
            }
        });
    }
    return c.Take();
}

// A bridge along the square's x axis (0) or y axis (1), its box at (64, 0)
// of the picture: planks with rails from the edge it shares with one bank
// to the edge it shares with the other, reaching a little onto each.
ArchivePicture Bridge(int slot) {
    const int along = slot - 10004;
    Canvas c(192, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 192; ++x) {
            // The horizontal distance from the bridge's centre line, which passes through (96,
            // 16), the middle of the box, with the 2:1 slope of the square's edges. At row 16 it
            // is simply x - 96, so the deck covers x 82-110, with rails on the outer 3 pixels of
            // each side.
            const int u = along == 0 ? (x - 96) - 2 * (y - 16) : (x - 96) + 2 * (y - 16);
            if (std::abs(u) > 14 || std::abs(x - 96) > 36) {
                continue;
            }
            c.Put(x, y, std::abs(u) >= 12 ? Shade(1, 8) : Shade(0, 10 + (y % 3 == 0 ? 3 : 0)));
        }
    }
    return c.Take();
}

// Seven overlapping ellipses placed by the hash of the slot, so the slot alone fixes the outline.
// Later puffs paint over earlier ones.
ArchivePicture Cloud(int slot, bool thin) {
    Canvas c(192, 96);
    const int seed = slot;
    for (int k = 0; k < 7; ++k) {
        const int cx = 40 + static_cast<int>(Hash(k, seed, 3) % 112);
        const int cy = 36 + static_cast<int>(Hash(k, seed, 4) % 32);
        const int rx = 24 + static_cast<int>(Hash(k, seed, 5) % 20);
        const int ry = 14 + static_cast<int>(Hash(k, seed, 6) % 10);
        for (int y = -ry; y <= ry; ++y) {
            for (int x = -rx; x <= rx; ++x) {
                // The ellipse equation multiplied out, which avoids fractions; with radii up to 43
                // and 23 the products stay well within an int.
                if (x * x * ry * ry + y * y * rx * rx > rx * rx * ry * ry) {
                    continue;
                }
                // The holes follow picture coordinates, not the puff's own, so they line up where
                // puffs overlap and no later puff fills them. About a third of the pixels remain.
                if (thin && ((cx + x + cy + y) % 2 != 0 || (cy + y) % 3 == 0)) {
                    continue;
                }
                // The shade falls from 15 in a puff's middle row to 9 at its top and bottom, and
                // the lower half takes the second ramp as its shadow side.
                c.Put(cx + x, cy + y, Shade(y < 0 ? 0 : 1, 15 - std::abs(y) * 6 / ry));
            }
        }
    }
    return c.Take();
}

// The wave's phase repeats every 96 pixels across and 48 down, and the crests come every 12 rows,
// so the crest pattern repeats over the same 96 x 48 block.
ArchivePicture Outside() {
    Canvas c(kOutsideTextureWidth, kOutsideTextureHeight);
    for (int y = 0; y < kOutsideTextureHeight; ++y) {
        for (int x = 0; x < kOutsideTextureWidth; ++x) {
            const int wave = static_cast<int>(
                3 * std::sin(x * 2 * std::numbers::pi / 96.0 + y * 2 * std::numbers::pi / 48.0));
            const bool crest = (y + wave) % 12 == 0;
            c.Put(x, y, crest ? Shade(1, 9) : Shade(0, 8 + static_cast<int>(Hash(x, y, 9) % 3)));
        }
    }
    return c.Take();
}

// Border mark: an edge of a square's diamond, drawn in the 32 x 16 box
// the edge spans, its upper end at the top of the picture: rising (lower
// left to upper right) or falling, with its upper end raised (e 1: the
// picture is placed 10 higher, so the lower end lies 10 further down) or
// its lower end raised (e 2). The second kind is a double line.
ArchivePicture BorderMark(int slot) {
    // Slots 10794-10805 are two kinds of six: three rising and three falling, each in the order
    // flat, upper end raised, lower end raised. Slot 10801 is n 7: second kind, rising, e 1,
    // running from (0, 26) to (32, 0).
    const int n = slot - 10794;
    const bool second = n >= 6;
    const bool rising = n % 6 < 3;
    const int e = n % 3;
    const int upperX = rising ? 32 : 0;
    const int lowerX = rising ? 0 : 32;
    const int lowerY = e == 1 ? 26 : (e == 2 ? 6 : 16);
    Canvas c(34, 28);
    for (int w = 0; w <= 1; ++w) {
        c.Line(lowerX, lowerY + w, upperX, w, Shade(second ? 2 : 1, 12 + 3 * w));
    }
    if (second) {
        c.Line(lowerX, lowerY + 1 + 2, upperX, 1 + 2, Shade(0, 15));
    }
    return c.Take();
}

// A cover of the season's wipe: a band that widens, then stays with an
// emblem.
ArchivePicture Cover(int slot) {
    const int n = slot - 10968;
    Canvas c(1024, 160);
    // Multiplying before dividing keeps the thirds accurate: the widths are 341, 682, 1024 and
    // 1024. The last two covers have the same full band, and only the fourth gets the emblem,
    // centred on it at row 80.
    const int shown = 1024 * std::min(n + 1, 3) / 3;
    const int left = (1024 - shown) / 2;
    c.FillRect(left, 16, shown, 128, Shade(0, 9));
    c.FillRect(left, 16, shown, 4, Shade(0, 15));
    c.FillRect(left, 140, shown, 4, Shade(0, 15));
    if (n == 3) {
        c.FillEllipse(512, 80, 48, 48, Shade(1, 13));
        c.FillEllipse(512, 80, 30, 30, Shade(3, 14));
    }
    return c.Take();
}

// The face shade steps through 8-11 over slots 10784-10787, so the four pictures can be told
// apart.
ArchivePicture Spare(int slot) {
    Canvas c(16, 16);
    c.Bevel(0, 0, 16, 16, Shade(0, 8 + slot % 4), Shade(0, 15), Shade(0, 3));
    return c.Take();
}

// The tests run upwards and each relies on those before it having failed, so their order matters.
// Slots must be 10000-11067; there is no answer for others.
ArchivePicture LandPicture(int slot) {
    if (slot < 10004) {
        return Water(slot);
    }
    if (slot < 10006) {
        return Bridge(slot);
    }
    if (slot < 10777) {
        return GroundTexture(slot);
    }
    if (slot < 10783) {
        // Adding 11 gives slots 10777-10782 the seeds of 10788-10793, so each thin cloud has
        // exactly the outline of a full one.
        return Cloud(slot + 11, true);
    }
    if (slot == 10783) {
        return Outside();
    }
    if (slot < 10788) {
        return Spare(slot);
    }
    if (slot < 10794) {
        return Cloud(slot, false);
    }
    if (slot < 10806) {
        return BorderMark(slot);
    }
    if (slot < 10968) {
        return Mask(slot);
    }
    if (slot < 10972) {
        return Cover(slot);
    }
    return Mesh(slot);
}

// Both ends are included, and the pictures are listed in slot order.
std::vector<ArchivePicture> LandPictures(int first, int last) {
    std::vector<ArchivePicture> pictures;
    pictures.reserve(static_cast<std::size_t>(last - first + 1));
    for (int slot = first; slot <= last; ++slot) {
        pictures.push_back(LandPicture(slot));
    }
    return pictures;
}

// Red falls as green and blue rise with the index, so a mask's strength is readable from any of
// these channels: 255 gives (0, 255, 255) and 128 gives (127, 128, 128).
ArchivePalette MaskPalette() {
    ArchivePalette palette;
    for (int i = 0; i < 256; ++i) {
        palette.colors[i][0] = static_cast<std::uint8_t>(255 - i);
        palette.colors[i][1] = static_cast<std::uint8_t>(i);
        palette.colors[i][2] = static_cast<std::uint8_t>(i);
        palette.colors[i][3] = 0x80;
    }
    return palette;
}

// The small map's colours: entries 1-8 the terrain classes forest, earth,
// grass, swamp, water, bridge, rock and shallows.
ArchivePalette SmallMapPalette() {
    static constexpr Rgb kClassColours[8] = {{40, 120, 40},   {160, 120, 70}, {110, 180, 70},
                                             {70, 110, 70},   {50, 110, 190}, {150, 100, 50},
                                             {140, 140, 140}, {110, 190, 210}};
    // The grey ramp fills the palette first; only the three colour channels of entries 1-8 are
    // then replaced, so their fourth value stays as the ramp set it.
    ArchivePalette palette = RampPalette({{200, 200, 200}});
    for (int n = 0; n < 8; ++n) {
        palette.colors[n + 1][0] = static_cast<std::uint8_t>(kClassColours[n].r);
        palette.colors[n + 1][1] = static_cast<std::uint8_t>(kClassColours[n].g);
        palette.colors[n + 1][2] = static_cast<std::uint8_t>(kClassColours[n].b);
    }
    return palette;
}

bool WritePictures(const std::filesystem::path& folder, const char* name, int first, int last,
                   std::string& error) {
    return WriteNamingPath(folder, name, fixtures::MakePackArchive({}, LandPictures(first, last)),
                           error);
}

bool WritePalettes(const std::filesystem::path& folder, const char* name,
                   const std::vector<ArchivePalette>& palettes, std::string& error) {
    return WriteNamingPath(folder, name, fixtures::MakePaletteSection(palettes), error);
}

}  // namespace

// Answers without painting. Slots outside 10000-11067 give 0 x 0.
LandPictureSize LandPictureSizeOf(int slot) {
    if (slot >= 10000 && slot < 10004) {
        return {kWaterFrameWidth, kWaterFrameHeight * kWaterFrames};
    }
    if (slot >= 10004 && slot < 10006) {
        return {192, 64};
    }
    if (slot >= 10006 && slot < 10777) {
        return {kGroundTextureWidth, kGroundPeriod};
    }
    if (slot == 10783) {
        return {kOutsideTextureWidth, kOutsideTextureHeight};
    }
    if ((slot >= 10777 && slot < 10783) || (slot >= 10788 && slot < 10794)) {
        return {192, 96};
    }
    if (slot > 10783 && slot < 10788) {
        return {16, 16};
    }
    if (slot >= 10794 && slot < 10806) {
        return {34, 28};
    }
    if (slot >= 10806 && slot < 10968) {
        return {kMaskWidth, kMaskHeight};
    }
    if (slot >= 10968 && slot < 10972) {
        return {1024, 160};
    }
    if (slot >= 10972 && slot < 11068) {
        return {kMeshWidth, kMeshHeight};
    }
    return {0, 0};
}

// Where terrains share a picture the lowest number is returned: 10315 gives 9, although 11 and 12
// start there too. Slots that are not ground give -1.
int GroundTerrainOf(int slot) {
    if (slot < 10006 || slot > 10776) {
        return -1;
    }
    return GroundLooks()[static_cast<std::size_t>(slot - 10006)].terrain;
}

bool WriteLandPictures(const std::filesystem::path& folder, std::string& error) {
    const ArchivePalette summer = GroundPalette(1);
    // The chain stops at the first failed write, leaving the files already written in place. The
    // picture runs follow one another without gap or overlap, so moving a boundary means changing
    // both neighbours, LandPicture and LandPictureSizeOf.
    return WritePictures(folder, "G_LMask.qv", 10000, 10003, error) &&
           WritePictures(folder, "G_LHashi.qv", 10004, 10005, error) &&
           WritePictures(folder, "G_LLand.qv", 10006, 10776, error) &&
           WritePictures(folder, "G_LCloud.qv", 10777, 10793, error) &&
           WritePictures(folder, "G_MapMkr.qv", 10794, 10805, error) &&
           WritePictures(folder, "G_MASK.qv", 10806, 10967, error) &&
           WritePictures(folder, "G_MapCov.qv", 10968, 10971, error) &&
           WritePictures(folder, "G_MESH.qv", 10972, 11067, error) &&
           WritePalettes(folder, "P_LndAdd.qv",
                         {RampPalette({{160, 110, 60}, {90, 60, 30}, {170, 170, 160}}),
                          RampPalette({{60, 120, 200}, {235, 245, 255}}), GroundPalette(0), summer,
                          summer, summer, summer},
                         error) &&
           WritePalettes(
               folder, "P_MapEtc.qv",
               {SmallMapPalette(),
                RampPalette({{250, 240, 200}, {200, 120, 60}, {90, 140, 200}, {240, 240, 250}})},
               error) &&
           WritePalettes(
               folder, "P_LCloud.qv",
               {RampPalette({{250, 250, 255}, {180, 190, 210}}),
                RampPalette({{30, 50, 90}, {120, 130, 150}}), RampPalette({{160, 160, 160}}),
                RampPalette({{250, 250, 255}, {180, 190, 210}})},
               error) &&
           WritePalettes(
               folder, "P_MapMkr.qv",
               {RampPalette({{255, 255, 255}, {230, 50, 40}, {240, 200, 60}, {40, 40, 40}})},
               error) &&
           WritePalettes(folder, "P_MASK.qv", {MaskPalette()}, error) &&
           WritePalettes(folder, "P_MESH.qv",
                         {RampPalette({{240, 80, 60},
                                       {250, 230, 90},
                                       {80, 160, 250},
                                       {90, 220, 120},
                                       {230, 120, 230},
                                       {255, 255, 255}})},
                         error) &&
           WritePalettes(folder, "P_Land_S.qv", {GroundPalette(0)}, error) &&
           WritePalettes(folder, "P_Land_N.qv", {GroundPalette(1)}, error) &&
           WritePalettes(folder, "P_Land_A.qv", {GroundPalette(2)}, error) &&
           WritePalettes(folder, "P_Land_W.qv", {GroundPalette(3)}, error);
}

}  // namespace demo
