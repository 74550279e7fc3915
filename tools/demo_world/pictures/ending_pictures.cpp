/*
 * Paints the ending's pictures and the event stills by rule, with every position and tone worked
 * out from a slot or code, so the same number gives the same pixels each time. EndingPicture takes
 * the slot's size, sends the special slots to their own painters and turns the rest into a Scene
 * through SceneOf; EventStillPicture builds its Scene from the code. Both kinds of scene end in
 * DrawScene. Painting runs from back to front, later fills covering earlier ones, so the order of
 * calls inside a painter is its layering.
 */
#include "tools/demo_world/pictures/ending_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {
namespace {

using fixtures::ArchivePicture;

// The values index kHours and come from casts of a number modulo 3, so dawn, day and dusk must
// stay 0 to 2. Night is out of reach of those casts and is set only for fallen scenes.
enum Hour { kDawnHour, kDayHour, kDuskHour, kNightHour };
enum Seat { kPalace, kTown, kCamp };

struct Scene {
    Hour hour;
    Seat seat;
    // Broken walls, no banner, smoke.
    bool fallen;
    // Shifts the ridges, the sun, the building and the stars. It must not be negative, because the
    // positions are remainders and would turn negative with it.
    int seed;
};

struct HourTones {
    // From the top of the picture down; the last tone also fills the lowest fifth.
    std::uint8_t sky[4];
    std::uint8_t sun;
    std::uint8_t far;
    std::uint8_t near;
    std::uint8_t ground;
};

// One row for each Hour, in the order of the enum, since DrawScene indexes the table with it.
constexpr HourTones kHours[] = {
    {{CubeIndex(1, 1, 3), CubeIndex(2, 2, 3), CubeIndex(4, 3, 3), CubeIndex(5, 4, 2)},
     CubeIndex(5, 4, 1),
     CubeIndex(2, 2, 3),
     CubeIndex(1, 2, 1),
     CubeIndex(1, 1, 0)},
    {{CubeIndex(1, 2, 5), CubeIndex(2, 3, 5), CubeIndex(3, 4, 5), CubeIndex(4, 5, 5)},
     CubeIndex(5, 5, 3),
     CubeIndex(2, 3, 3),
     CubeIndex(1, 3, 1),
     CubeIndex(2, 2, 0)},
    {{CubeIndex(1, 0, 2), CubeIndex(2, 1, 2), CubeIndex(4, 2, 1), CubeIndex(5, 3, 1)},
     CubeIndex(5, 4, 1),
     CubeIndex(2, 1, 2),
     CubeIndex(1, 1, 0),
     CubeIndex(1, 0, 0)},
    {{CubeIndex(0, 0, 1), CubeIndex(0, 0, 1), CubeIndex(0, 0, 2), CubeIndex(1, 1, 2)},
     CubeIndex(5, 5, 4),
     CubeIndex(0, 1, 1),
     CubeIndex(0, 1, 0),
     CubeIndex(0, 0, 0)},
};

constexpr std::uint8_t kRimGold = CubeIndex(5, 4, 1);
constexpr std::uint8_t kRimDarkGold = CubeIndex(2, 1, 0);
constexpr std::uint8_t kLacquer = CubeIndex(4, 0, 0);
constexpr std::uint8_t kLightLacquer = CubeIndex(5, 1, 1);
constexpr std::uint8_t kDarkLacquer = CubeIndex(2, 0, 0);
constexpr std::uint8_t kNavy = CubeIndex(0, 0, 1);
constexpr std::uint8_t kSceneOutline = CubeIndex(0, 0, 0);
constexpr std::uint8_t kGleam = CubeIndex(5, 5, 5);
constexpr std::uint8_t kSmoke = CubeIndex(2, 2, 2);
constexpr std::uint8_t kClear = 0;

// A wave that repeats |periods| times across |width|, so that a strip
// scrolled past its width joins itself.
double Wave(int x, int width, int periods, double phase) {
    // The product starts with a double, so the division by width keeps its fraction. The join
    // holds only because periods is a whole number: x and x + width then differ by full turns.
    return std::sin(2.0 * std::numbers::pi * periods * x / width + phase);
}

int FarRidgeTop(int x, int w, int h, int seed) {
    // The two waves move the top by at most 0.075 of the height, so it stays between 0.445 and
    // 0.595. The near ridge keeps between 0.66 and 0.74, which always leaves a band of the far one
    // in view.
    return static_cast<int>(h * 0.52 + h * 0.05 * Wave(x, w, 2, seed) +
                            h * 0.025 * Wave(x, w, 5, 2.0 * seed));
}

int NearRidgeTop(int x, int w, int h, int seed) {
    return static_cast<int>(h * 0.70 + h * 0.04 * Wave(x, w, 3, 1.7 * seed));
}

// A triangle standing on (cx, base), |half| wide each side, |height| high.
void Triangle(Canvas& c, int cx, int base, int half, int height, std::uint8_t tone) {
    for (int row = 0; row < height; ++row) {
        // The reach grows to the full half width on the last row, which is base - 1, so base
        // itself stays unpainted. With half 8 and height 20 the tip is 8 * 1 / 20 = 0, one pixel
        // wide, and the foot is 17 wide.
        const int reach = half * (row + 1) / height;
        c.FillRect(cx - reach, base - height + row, 2 * reach + 1, 1, tone);
    }
}

void Banner(Canvas& c, int x, int top, int u) {
    // Below a unit of 6 the division gives 0, and the pole would vanish without the minimum of 1.
    c.FillRect(x, top, std::max(1, u / 6), 2 * u, kSceneOutline);
    c.FillRect(x + 1, top, u + u / 2, u, kLightLacquer);
}

void Town(Canvas& c, int cx, int base, int u, const Scene& s) {
    const std::uint8_t wall = s.hour == kNightHour ? CubeIndex(2, 1, 1) : CubeIndex(3, 2, 1);
    const int left = cx - 4 * u;
    const int top = base - 3 * u;
    c.FillRect(left, top, 8 * u, 3 * u, wall);
    for (int x = left; x < left + 8 * u; x += u) {
        c.FillRect(x + u / 2, top - u / 2, u / 2 + 1, u / 2, wall);
    }
    c.FillRect(cx - u / 2, base - 3 * u / 2, u, 3 * u / 2, kSceneOutline);
    c.FillRect(cx - u, top - 3 * u, 2 * u, 3 * u, wall);
    Triangle(c, cx, top - 3 * u, 3 * u / 2, u, kDarkLacquer);
    if (s.fallen) {
        // Breaches in the wall, and smoke over them.
        for (int breach : {left + u, left + 6 * u}) {
            // The near ridge's tone makes the gap look like a view through the wall. It reaches
            // 3u/2 below the wall's top, leaving the lower half standing, and the two gaps lie
            // clear of the gate and the tower between them.
            c.FillRect(breach, top - u / 2, u + u / 2, 2 * u, kHours[s.hour].near);
            c.FillEllipse(breach + u, top - 2 * u, u, u / 2 + 1, kSmoke);
            c.FillEllipse(breach + 2 * u, top - 3 * u, u + u / 2, u / 2 + 1, kSmoke);
        }
    } else {
        Banner(c, cx, top - 6 * u, u);
    }
}

void Camp(Canvas& c, int cx, int base, int u, const Scene& s) {
    const std::uint8_t cloth = s.hour == kNightHour ? CubeIndex(3, 3, 2) : CubeIndex(5, 5, 4);
    for (int k = -1; k <= 1; ++k) {
        Triangle(c, cx + k * 4 * u, base, 3 * u / 2 + 1, 2 * u, cloth);
        c.FillRect(cx + k * 4 * u, base - u, 1, u, kSceneOutline);
    }
    if (s.fallen) {
        Triangle(c, cx + 2 * u, base, u, u / 2 + 1, kSmoke);
        c.FillEllipse(cx, base - 4 * u, 2 * u, u, kSmoke);
    } else {
        Banner(c, cx, base - 5 * u, u);
    }
}

void Palace(Canvas& c, int cx, int base, int u, const Scene& s) {
    const std::uint8_t roof = s.fallen ? CubeIndex(2, 2, 1) : kRimGold;
    c.FillRect(cx - 6 * u, base - u, 12 * u, u, CubeIndex(4, 4, 4));
    for (int k = -2; k <= 2; ++k) {
        c.FillRect(cx + k * 2 * u - u / 4, base - 4 * u, std::max(1, u / 2), 3 * u, kLacquer);
    }
    Triangle(c, cx, base - 4 * u, 7 * u, 2 * u, roof);
    // Drawn after the lower roof, whose tip reaches base - 6u, so that the upper storey covers the
    // tip instead of being cut by it.
    c.FillRect(cx - 2 * u, base - 7 * u, 4 * u, u + u / 2, kLacquer);
    Triangle(c, cx, base - 7 * u, 4 * u, 3 * u / 2, roof);
    if (s.fallen) {
        c.FillEllipse(cx + 3 * u, base - 9 * u, 2 * u, u, kSmoke);
    } else {
        Banner(c, cx, base - 11 * u, u);
    }
}

void DrawSky(Canvas& c, int w, int h, const HourTones& tones) {
    const int bands = static_cast<int>(std::size(tones.sky));
    for (int b = 0; b < bands; ++b) {
        // The extra row closes the gaps that rounding leaves. At a height of 103 the bands start
        // at 0, 20, 41 and 61; with only 20 rows the second would end at 39 and miss row 40.
        c.FillRect(0, h * b / (bands + 1), w, h / (bands + 1) + 1, tones.sky[b]);
    }
    c.FillRect(0, h * bands / (bands + 1), w, h, tones.sky[bands - 1]);
}

void DrawScene(Canvas& c, int w, int h, const Scene& s) {
    const HourTones& tones = kHours[s.hour];
    DrawSky(c, w, h, tones);
    if (s.hour == kNightHour) {
        for (int k = 0; k < 24; ++k) {
            // The remainders scatter the stars over the upper half without a random source. They
            // go down before the sun and the ridges, which cover those in their way.
            c.Put((k * 131 + s.seed * 17) % w, (k * 71 + s.seed * 5) % (h / 2), kGleam);
        }
    }
    // The remainder is taken before the sum, so the sun stands 20 to 79 percent across. Seed 3
    // gives 87 % 60 = 27, hence 47 percent. At 22 percent of the height it stays above the far
    // ridge.
    const int sunX = w * (20 + s.seed * 29 % 60) / 100;
    c.FillEllipse(sunX, h * 22 / 100, std::max(2, h / 12), std::max(2, h / 12), tones.sun);
    for (int x = 0; x < w; ++x) {
        const int far = FarRidgeTop(x, w, h, s.seed);
        c.FillRect(x, far, 1, h - far, tones.far);
        const int near = NearRidgeTop(x, w, h, s.seed);
        c.FillRect(x, near, 1, h - near, tones.near);
    }
    c.FillRect(0, h * 88 / 100, w, h, tones.ground);
    // The unit all buildings are measured in. The tallest part, the palace's banner, starts 11
    // units above the base, which is under half the picture's height.
    const int u = std::max(2, h / 24);
    const int cx = w * (30 + s.seed * 37 % 40) / 100;
    // One unit below the ridge's top at the building's centre, which sets the foot into the slope.
    // It must use the same seed and size as the ridge loop above, or the building would leave the
    // ridge.
    const int base = NearRidgeTop(cx, w, h, s.seed) + u;
    switch (s.seat) {
        case kPalace:
            Palace(c, cx, base, u, s);
            break;
        case kTown:
            Town(c, cx, base, u, s);
            break;
        case kCamp:
            Camp(c, cx, base, u, s);
            break;
    }
}

ArchivePicture ScenePicture(int w, int h, const Scene& s) {
    Canvas c(w, h);
    DrawScene(c, w, h, s);
    return c.Take();
}

// A scrolling strip on clear ground: clouds, a far ridge or fields under a
// near ridge.
enum EndingStrip { kCloudStrip, kRidgeStrip, kFieldStrip };

ArchivePicture StripPicture(int w, int h, EndingStrip strip, int seed) {
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, kClear);
    if (strip == kCloudStrip) {
        for (int k = 0; k < 6; ++k) {
            const int x = (k * 173 + seed * 41) % w;
            const int y = h / 4 + (k * 37) % (h / 2);
            // The + 1 keeps the divisor above zero on strips narrower than 30 pixels.
            const int rx = w / 20 + (k * 13) % (w / 30 + 1);
            // Drawn again a width to the left, so the strip joins itself.
            for (int shift : {0, -w}) {
                c.FillEllipse(x + shift, y, rx, h / 10 + 2, kGleam);
                c.FillEllipse(x + shift + rx / 2, y - h / 12, rx / 2 + 1, h / 12 + 2, kGleam);
            }
        }
        return c.Take();
    }
    for (int x = 0; x < w; ++x) {
        // Both waves make whole turns over the width, 4 and 9, so the right edge meets the left
        // one. The top stays between 0.07 and 0.63 of the height.
        const int top = static_cast<int>(h * 0.35 + h * 0.2 * Wave(x, w, 4, seed) +
                                         h * 0.08 * Wave(x, w, 9, 2.0 * seed));
        c.FillRect(x, top, 1, h - top,
                   strip == kRidgeStrip ? CubeIndex(1, 2, 2) : CubeIndex(1, 3, 1));
        if (strip == kFieldStrip) {
            // Counted from the ridge's top in each column, so the furrows follow its outline
            // instead of running level.
            for (int y = top + 6; y < h; y += 12) {
                c.Put(x, y, CubeIndex(4, 4, 1));
                c.Put(x, y + 1, CubeIndex(4, 4, 1));
            }
        }
    }
    return c.Take();
}

ArchivePicture RimmedFrame(int w, int h, int thickness, std::uint8_t rim, std::uint8_t middle) {
    Canvas c(w, h);
    DrawRimmedPlate(c, w, h, thickness, rim, middle);
    return c.Take();
}

ArchivePicture Pillar(int w, int h) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        const std::uint8_t tone =
            x < w / 4 ? kLightLacquer : (x < 3 * w / 4 ? kLacquer : kDarkLacquer);
        c.FillRect(x, 0, 1, h, tone);
    }
    // The height must be at least 4, or the step would be 0 and the loop would not end. A height
    // that 4 does not divide starts one more band in the last 3 rows, which the foot's 16 gold
    // rows then cover.
    for (int y = 0; y < h; y += h / 4) {
        c.FillRect(0, y, w, 12, kRimGold);
        c.FillRect(0, y + 12, w, 2, kRimDarkGold);
    }
    c.FillRect(0, h - 16, w, 16, kRimGold);
    return c.Take();
}

ArchivePicture Plaque(int w, int h) {
    ArchivePicture plaque = RimmedFrame(w, h, 6, kRimGold, kDarkLacquer);
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, kClear);
    Triangle(c, w / 2, h / 2, h / 4, h / 4, kRimGold);
    const ArchivePicture mark = c.Take();
    // The mark is painted on a clear canvas of the plaque's size, so one index serves both
    // pictures. Copying its clear pixels too would wipe out the plate.
    for (std::size_t i = 0; i < plaque.pixels.size(); ++i) {
        if (mark.pixels[i] != kClear) {
            plaque.pixels[i] = mark.pixels[i];
        }
    }
    return plaque;
}

ArchivePicture PageBand(int w, int h) {
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, kNavy);
    c.FillRect(0, 0, w, 3, kRimGold);
    c.FillRect(0, 3, w, 1, kRimDarkGold);
    c.FillRect(0, h - 4, w, 4, kRimGold);
    return c.Take();
}

// Red folds hanging to a gold fringe with tassels.
ArchivePicture Curtain(int w, int h) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        const double fold = Wave(x, w, 16, 0.0);
        const std::uint8_t tone =
            fold > 0.4 ? kLightLacquer : (fold > -0.4 ? kLacquer : kDarkLacquer);
        c.FillRect(x, 0, 1, h, tone);
    }
    c.FillRect(0, h - 32, w, 12, kRimGold);
    for (int x = 16; x < w; x += 32) {
        // The tassels' tips start at h - 22, two rows inside the gold band that ends at h - 21, so
        // they hang from it without a gap.
        Triangle(c, x, h - 2, 8, 20, kRimGold);
    }
    return c.Take();
}

// The scene of each picture that is one, by slot; the seed the slot.
Scene SceneOf(int slot) {
    constexpr int kFallen[] = {3025, 3029, 3032, 3033, 3034, 3036};
    const bool fallen =
        std::find(std::begin(kFallen), std::end(kFallen), slot) != std::end(kFallen);
    // The hour changes with each slot and the seat with every third, so nine slots in a row show
    // nine pairings. Slot 3010 gives 3010 % 3 = 1, day, and 1003 % 3 = 1, a town, with seed 3. A
    // fallen slot keeps its seat and loses only its hour.
    const Hour hour = fallen ? kNightHour : static_cast<Hour>(slot % 3);
    return {hour, static_cast<Seat>(slot / 3 % 3), fallen, slot % 97};
}

}  // namespace

void DrawRimmedPlate(Canvas& c, int w, int h, int thickness, std::uint8_t rim,
                     std::uint8_t middle) {
    c.FillRect(0, 0, w, h, rim);
    c.FillRect(2, 2, w - 4, 1, kGleam);
    c.FillRect(2, 2, 1, h - 4, kGleam);
    // Three pixels wider than the middle on each side, so the middle painted next leaves a dark
    // line of 3. At thickness 16 it takes columns 13 to 15. Below a thickness of 6 it would cover
    // the light line at 2.
    c.FillRect(thickness - 3, thickness - 3, w - 2 * thickness + 6, h - 2 * thickness + 6,
               kRimDarkGold);
    c.FillRect(thickness, thickness, w - 2 * thickness, h - 2 * thickness, middle);
    // Studs at the corners and the middles of the sides.
    for (int x : {thickness / 2, w / 2, w - thickness / 2}) {
        for (int y : {thickness / 2, h / 2, h - thickness / 2}) {
            // The centre would put a stud on the middle, which in a clear frame has to let the
            // picture under it through.
            if (x == w / 2 && y == h / 2) {
                continue;
            }
            c.FillEllipse(x, y, thickness / 4 + 1, thickness / 4 + 1, kGleam);
        }
    }
}

ArchivePicture EndingPicture(int slot) {
    const auto size = EndingPictureSize(slot);
    const int w = size[0];
    const int h = size[1];
    switch (slot) {
        case 3001:
        case 3002:
            return Pillar(w, h);
        case 3004:
        case 3009:
            return StripPicture(w, h, kCloudStrip, slot);
        case 3005:
        case 3007:
            return StripPicture(w, h, kRidgeStrip, slot);
        case 3006:
        case 3008:
            return StripPicture(w, h, kFieldStrip, slot);
        case 3045:
            // Has to return before the IsClearFramedEndingSlot test below, which is also true for
            // this slot and would give it the gold rim.
            return RimmedFrame(w, h, 12, kLacquer, kClear);
        case 3046:
            return PageBand(w, h);
        case 3048:
            return Curtain(w, h);
        case 3050:
            return RimmedFrame(w, h, 16, kRimGold, kNavy);
        default:
            break;
    }
    if (slot >= 3037 && slot <= 3040) {
        return Plaque(w, h);
    }
    if (IsClearFramedEndingSlot(slot)) {
        return RimmedFrame(w, h, 16, kRimGold, kClear);
    }
    return ScenePicture(w, h, SceneOf(slot));
}

ArchivePicture EventStillPicture(int code) {
    // The realm's fall and ruined walls under a night sky; the others at
    // the hours and seats of their numbers.
    const bool fallen = code == 19 || code == 25;
    // Hour and seat use the same remainder, so dawn goes with the palace, day with the town and
    // dusk with the camp. Codes 19 and 25 both leave 1, so both ruins are towns. Code 4 is a town
    // by day with seed 31.
    const Scene scene{fallen ? kNightHour : static_cast<Hour>(code % 3),
                      static_cast<Seat>(code % 3), fallen, code * 7 + 3};
    return ScenePicture(kStillWidth, kStillHeight, scene);
}

bool IsClearFramedEndingSlot(int slot) {
    return slot == 3045 || (slot >= 3041 && slot <= 3044);
}

}  // namespace demo
