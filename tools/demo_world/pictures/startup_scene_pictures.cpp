#include "tools/demo_world/pictures/startup_scene_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

namespace {

using fixtures::ArchivePicture;

// The pieces the view places, by their first and last slot: the top band,
// the bottom band (the music hall and the gallery place it there too), the
// two background parts, the start-up dialogs' title plate and the two
// strips' images.
struct ScenePiece {
    int first;
    int last;
    ScenePlace place;
};
constexpr int kUpperStrip = 3600;
constexpr int kLowerStrip = 3610;
constexpr int kSceneTitlePlate = 3622;
constexpr ScenePiece kScenePieces[] = {
    {3652, 3652, {0, 0}},
    {3620, 3620, {0, 640}},
    {3618, 3618, {504, 472}},
    {3619, 3619, {0, 376}},
    {kSceneTitlePlate, kSceneTitlePlate, {0, 0}},
    {kUpperStrip, 3609, {0, 56}},
    {kLowerStrip, 3617, {352, 556}},
};

constexpr int kSceneTopBand = 56;
constexpr int kSceneBottomBand = 640;
constexpr int kSceneRule = 3;
constexpr std::uint8_t kSceneNavy = CubeIndex(0, 0, 1);
constexpr std::uint8_t kSceneGold = CubeIndex(4, 3, 1);
constexpr std::uint8_t kSceneSky = CubeIndex(0, 0, 0);
constexpr std::uint8_t kSceneFarHills = CubeIndex(0, 1, 1);
constexpr std::uint8_t kSceneNearHills = CubeIndex(0, 1, 0);

// The ridges' heights: the far hills rise no higher than y 480, the near
// ones no higher than 572, so that both stay inside the background parts
// and the strip, whose tops (376, 472, 556) lie in the sky.
int FarRidge(int x) {
    return 520 + static_cast<int>(std::lround(30 * std::sin(x / 110.0) + 10 * std::sin(x / 37.0)));
}
int NearRidge(int x) {
    return 590 + static_cast<int>(std::lround(15 * std::sin(x / 70.0 + 1.0)));
}

// The scene at screen pixel (x, y), without stars and fires.
std::uint8_t ScenePixel(int x, int y) {
    if (y < kSceneTopBand) {
        return y >= kSceneTopBand - kSceneRule ? kSceneGold : kSceneNavy;
    }
    if (y >= kSceneBottomBand) {
        return y < kSceneBottomBand + kSceneRule ? kSceneGold : kSceneNavy;
    }
    if (y >= NearRidge(x)) {
        return kSceneNearHills;
    }
    return y >= FarRidge(x) ? kSceneFarHills : kSceneSky;
}

// The upper strip's stars: each shines in some of the strip's ten images,
// brightest in the first two.
constexpr int kSceneStars = 24;
constexpr int kUpperFrames = 10;
void DrawStars(Canvas& c, int width, int height, int frame) {
    constexpr std::uint8_t kStarTones[] = {235, 245, 255};
    for (int k = 0; k < kSceneStars; ++k) {
        const int phase = (frame + k * 3) % kUpperFrames;
        if (phase < 7) {
            const int side = phase < 2 ? 2 : 1;
            c.FillRect(4 + (k * 181 + 29) % (width - 8), 6 + (k * 67 + 11) % (height - 12), side,
                       side, kStarTones[static_cast<std::size_t>((k + phase) % 3)]);
        }
    }
}

// The lower strip's camp fires on the near hills, their flames a little
// taller or shorter in each of its eight images.
void DrawFires(Canvas& c, const ScenePlace& place, int frame) {
    constexpr int kFireX[] = {420, 520, 610};
    for (int k = 0; k < 3; ++k) {
        const int x = kFireX[k];
        const int ground = NearRidge(x) - place.y;
        const int flame = 6 + (frame * 3 + k * 5) % 7;
        c.FillEllipse(x - place.x, ground - flame / 2, 4, flame / 2 + 1, CubeIndex(4, 1, 0));
        c.FillEllipse(x - place.x, ground - flame / 3, 2, flame / 3 + 1, CubeIndex(5, 4, 1));
    }
}

// The title plate: the top band reaching 8 rows lower under the title,
// rimmed in a line of gold below and to the right, where it stands over
// the band's rule.
ArchivePicture SceneTitlePlate(int width, int height) {
    Canvas c(width, height);
    c.FillRect(0, 0, width, height, kSceneNavy);
    c.FillRect(0, height - 1, width, 1, kSceneGold);
    c.FillRect(width - 1, kSceneTopBand - kSceneRule, 1, height - kSceneTopBand + kSceneRule,
               kSceneGold);
    return c.Take();
}

// A soldier in a cell of |w| x |h| on clear ground: helmet, face, coat in
// the sheet's colour, legs, and a spear whose head rises and falls with
// the cell.
void DrawSoldier(Canvas& c, int w, int h, int cell, std::uint8_t coat) {
    const int cx = w / 2;
    const int lift = (cell % 4 == 3 ? 1 : cell % 4) * 4;
    const std::uint8_t outline = CubeIndex(0, 0, 0);
    // Legs, a stride that changes with the cell.
    const int stride = cell % 2 == 0 ? 4 : 7;
    c.FillRect(cx - stride - 2, h * 3 / 4, 5, h / 4 - 2, outline);
    c.FillRect(cx + stride - 3, h * 3 / 4, 5, h / 4 - 2, outline);
    // Coat, head and helmet.
    c.FillRect(cx - 10, h * 3 / 8, 20, h * 3 / 8 + 2, outline);
    c.FillRect(cx - 9, h * 3 / 8 + 1, 18, h * 3 / 8, coat);
    c.FillEllipse(cx, h * 3 / 8 - 8, 7, 8, CubeIndex(5, 4, 3));
    c.FillRect(cx - 8, h * 3 / 8 - 17, 16, 5, CubeIndex(2, 2, 2));
    // The spear in the right hand.
    const int shaft = cx + 14;
    c.FillRect(shaft, 8 + lift, 2, h - 16 - lift, CubeIndex(3, 2, 1));
    c.FillRect(shaft - 2, 2 + lift, 6, 7, CubeIndex(4, 4, 4));
}

// The extra figure: a standard bearer on clear ground, his red banner on
// his spear, all in the picture's upper rows at its right, so that he stands
// clear of the tutorial's description, which starts 83 rows down and runs
// along the picture's left.
constexpr int kExtraFigure = 3638;
constexpr int kBearerHeight = 72;
constexpr int kBearerWidth = 64;
ArchivePicture ExtraFigure(int width, int height) {
    Canvas c(width, height);
    c.SetCell(width - kBearerWidth, 0, kBearerWidth, kBearerHeight);
    DrawSoldier(c, kBearerWidth, kBearerHeight, 0, CubeIndex(0, 1, 3));
    c.SetCell(0, 0, width, kBearerHeight);
    const int pole = width - kBearerWidth / 2 + 14;
    c.FillRect(pole - 60, 4, 60, 26, CubeIndex(0, 0, 0));
    c.FillRect(pole - 59, 5, 58, 24, CubeIndex(4, 0, 0));
    c.FillRect(pole - 59, 5, 58, 3, CubeIndex(5, 4, 1));
    return c.Take();
}

// The start menu's emblems, the registration hub's and the settings'
// emblem: a gold coin that turns over the strip's cells, narrowing to its
// edge and widening again.
bool IsTurningEmblem(int slot) {
    return (slot >= 3645 && slot <= 3651) || slot == 3718 || slot == 3719;
}
ArchivePicture TurningEmblem(int width, int height, int cells) {
    Canvas c(width, height);
    const int cell = width / std::max(cells, 1);
    const int radius = std::min(cell, height) / 2 - 3;
    for (int n = 0; n < cells; ++n) {
        c.SetCell(n * cell, 0, cell, height);
        const double turn = std::cos(std::numbers::pi * n / std::max(cells, 1));
        const int across = std::max(1, static_cast<int>(std::lround(radius * std::abs(turn))));
        c.FillEllipse(cell / 2, height / 2, across + 1, radius + 1, CubeIndex(2, 1, 0));
        c.FillEllipse(cell / 2, height / 2, across, radius, CubeIndex(5, 4, 1));
        c.FillEllipse(cell / 2, height / 2, std::max(across / 2, 1), radius / 2,
                      CubeIndex(4, 3, 0));
    }
    return c.Take();
}

}  // namespace

bool StartupScenePlace(int slot, ScenePlace* place) {
    for (const ScenePiece& piece : kScenePieces) {
        if (slot >= piece.first && slot <= piece.last) {
            *place = piece.place;
            return true;
        }
    }
    return false;
}

bool IsStartupFigureSheet(int slot) {
    return (slot >= 3640 && slot <= 3644) || slot == kExtraFigure || IsTurningEmblem(slot);
}

bool StartupSceneCarriesNoText(int slot) {
    ScenePlace place{};
    return IsStartupFigureSheet(slot) ||
           (StartupScenePlace(slot, &place) && slot != kSceneTitlePlate);
}

ArchivePicture StartupScenePicture(int slot, int width, int height, int cells) {
    if (slot == kExtraFigure) {
        return ExtraFigure(width, height);
    }
    if (IsTurningEmblem(slot)) {
        return TurningEmblem(width, height, cells);
    }
    if (IsStartupFigureSheet(slot)) {
        Canvas c(width, height);
        const int cell = width / std::max(cells, 1);
        constexpr std::uint8_t kCoats[] = {CubeIndex(3, 0, 0), CubeIndex(0, 2, 3),
                                           CubeIndex(3, 2, 0), CubeIndex(0, 3, 1),
                                           CubeIndex(2, 0, 3)};
        for (int n = 0; n < cells; ++n) {
            c.SetCell(n * cell, 0, cell, height);
            DrawSoldier(c, cell, height, n, kCoats[static_cast<std::size_t>(slot - 3640)]);
        }
        return c.Take();
    }
    ScenePlace place{};
    if (!StartupScenePlace(slot, &place)) {
        return fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                     static_cast<std::uint32_t>(height), 0);
    }
    if (slot == kSceneTitlePlate) {
        return SceneTitlePlate(width, height);
    }
    Canvas c(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            c.Put(x, y, ScenePixel(place.x + x, place.y + y));
        }
    }
    if (slot >= kUpperStrip && slot < kUpperStrip + kUpperFrames) {
        DrawStars(c, width, height, slot - kUpperStrip);
    } else if (slot >= kLowerStrip && slot <= 3617) {
        DrawFires(c, place, slot - kLowerStrip);
    }
    return c.Take();
}

}  // namespace demo
