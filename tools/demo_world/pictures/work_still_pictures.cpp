/*
 * Draws small pictures of military works from rectangles, lines and ellipses on a square canvas.
 * WorkStill turns a still number into a position in kWorks, paints sky and ground, has Draw put
 * one work over them and returns the canvas's picture. That order matters, since later shapes
 * cover earlier ones. The coordinates in Draw are fixed pixels for a side of 120, so changing
 * kWorkStillSide does not scale the works.
 */
#include "tools/demo_world/pictures/work_still_pictures.h"

#include <array>

#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {
namespace {

enum class Work { kCamp, kFort, kTower, kFortress, kFence, kMound, kRampart, kStones };

// Position n in kWorks belongs to still 272 + n, so moving an entry there changes which still
// shows it.
constexpr int kFirstWorkStill = 272;
// Stills 272-282 by the building codes that look them up: 14, 15, 12, 13,
// 6, 9, 10, 11, 16, 7, 8.
constexpr std::array<Work, 11> kWorks = {
    Work::kFortress, Work::kFortress, Work::kRampart, Work::kStones, Work::kCamp,  Work::kFortress,
    Work::kFence,    Work::kMound,    Work::kFence,   Work::kFort,   Work::kTower,
};

constexpr int kSide = kWorkStillSide;
// The ground begins six rows above y 90, where walls and posts end, so that they stand in it and
// not on its far edge.
constexpr int kHorizon = 84;
constexpr std::uint8_t kSky = CubeIndex(2, 3, 5);
constexpr std::uint8_t kGround = CubeIndex(1, 3, 1);
constexpr std::uint8_t kWood = CubeIndex(3, 2, 1);
constexpr std::uint8_t kDarkWood = CubeIndex(2, 1, 0);
constexpr std::uint8_t kStone = CubeIndex(4, 4, 4);
constexpr std::uint8_t kDarkStone = CubeIndex(2, 2, 2);
constexpr std::uint8_t kEarth = CubeIndex(3, 2, 0);
constexpr std::uint8_t kCloth = CubeIndex(5, 5, 4);
constexpr std::uint8_t kBanner = CubeIndex(5, 0, 0);

void Banner(Canvas& c, int x, int top) {
    c.Line(x, top, x, top + 24, kDarkWood);
    c.FillRect(x + 1, top, 12, 8, kBanner);
}

void Crenels(Canvas& c, int left, int width, int top, std::uint8_t colour) {
    // A tooth is drawn only where all six of its pixels fit: a width of 40 from x 40 gives teeth
    // at 40, 50, 60 and 70, none past the wall's end at 80.
    for (int x = left; x + 6 <= left + width; x += 10) {
        c.FillRect(x, top - 6, 6, 6, colour);
    }
}

void Draw(Canvas& c, Work work) {
    switch (work) {
        case Work::kCamp:
            for (int row = 0; row < 40; ++row) {
                // The tent widens by two pixels a row, from 1 at y 50 to 79 at y 89; its last two
                // rows form a dark hem.
                c.FillRect(60 - row, 50 + row, 2 * row + 1, 1, row < 38 ? kCloth : kDarkWood);
            }
            c.FillRect(55, 74, 10, 16, kDarkWood);
            Banner(c, 60, 26);
            break;
        case Work::kFort:
            for (int x = 14; x < 106; x += 8) {
                c.FillRect(x, 54, 6, 36, kWood);
                c.FillRect(x + 1, 50, 4, 4, kDarkWood);
            }
            c.FillRect(48, 66, 24, 24, kDarkWood);
            Banner(c, 22, 26);
            break;
        case Work::kTower:
            c.FillRect(44, 30, 32, 60, kWood);
            c.FillRect(38, 22, 44, 10, kDarkWood);
            c.FillRect(52, 40, 16, 8, kDarkWood);
            c.Line(44, 90, 76, 30, kDarkWood);
            c.Line(76, 90, 44, 30, kDarkWood);
            Banner(c, 60, 0);
            break;
        case Work::kFortress:
            c.FillRect(10, 58, 100, 32, kStone);
            Crenels(c, 10, 100, 58, kStone);
            c.FillRect(40, 30, 40, 28, kStone);
            Crenels(c, 40, 40, 30, kStone);
            c.FillRect(52, 70, 16, 20, kDarkStone);
            c.FillRect(56, 40, 8, 10, kDarkStone);
            Banner(c, 60, 6);
            break;
        case Work::kFence:
            for (int x = 12; x < 110; x += 14) {
                c.FillRect(x, 56, 5, 34, kWood);
                c.Line(x + 2, 52, x + 2, 56, kDarkWood);
            }
            c.FillRect(8, 64, 104, 4, kDarkWood);
            c.FillRect(8, 78, 104, 4, kDarkWood);
            break;
        case Work::kMound:
            c.FillEllipse(60, 90, 48, 30, kEarth);
            c.FillEllipse(46, 80, 10, 6, kDarkWood);
            break;
        case Work::kRampart:
            for (int row = 0; row < 30; ++row) {
                // The last row, 29, spans x 1 to 118, which nearly fills the canvas; a higher bank
                // must start narrower.
                c.FillRect(30 - row, 60 + row, 60 + 2 * row, 1, kEarth);
            }
            c.FillRect(30, 58, 60, 3, kDarkWood);
            break;
        case Work::kStones:
            for (int i = 0; i < 4; ++i) {
                const int x = 18 + 24 * i;
                // Odd stones start 8 pixels lower and are 8 shorter, so all four end at y 90: 46 +
                // 44 and 54 + 36.
                c.FillRect(x, 46 + (i % 2) * 8, 14, 44 - (i % 2) * 8, kStone);
                c.FillEllipse(x + 7, 44 + (i % 2) * 8, 6, 5, kStone);
                c.Line(x + 13, 50 + (i % 2) * 8, x + 13, 89, kDarkStone);
            }
            break;
    }
}

}  // namespace

std::optional<fixtures::ArchivePicture> WorkStill(int still) {
    const int n = still - kFirstWorkStill;
    // Both ends are checked before the table is read: still 271 gives -1 and still 283 gives 11,
    // one past the last work.
    if (n < 0 || n >= static_cast<int>(kWorks.size())) {
        return std::nullopt;
    }
    Canvas c(kSide, kSide);
    c.FillRect(0, 0, kSide, kHorizon, kSky);
    c.FillRect(0, kHorizon, kSide, kSide - kHorizon, kGround);
    Draw(c, kWorks[static_cast<std::size_t>(n)]);
    return c.Take();
}

}  // namespace demo
