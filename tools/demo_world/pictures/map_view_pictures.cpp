#include "tools/demo_world/pictures/map_view_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/pictures/canvas_text.h"
#include "tools/demo_world/pictures/panel_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"
#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// The figure kinds: the first slot of each (the last entry ends the
// figures), the size of one figure and its class (0 on foot, 1 mounted, 2
// engines and ships).
constexpr int kFigureKinds = 20;
constexpr int kFigureFirst[kFigureKinds + 1] = {5000, 5040, 5080, 5120, 5160, 5200, 5232,
                                                5272, 5312, 5336, 5368, 5384, 5408, 5432,
                                                5456, 5480, 5504, 5528, 5552, 5576, 5608};
constexpr int kFigureSize[kFigureKinds][2] = {{17, 28}, {17, 28}, {17, 28}, {17, 28}, {17, 28},
                                              {23, 35}, {23, 35}, {23, 35}, {17, 28}, {17, 28},
                                              {31, 46}, {17, 28}, {35, 49}, {35, 49}, {35, 57},
                                              {35, 57}, {31, 46}, {31, 46}, {47, 70}, {63, 92}};
constexpr int kFigureClass[kFigureKinds] = {0, 0, 0, 0, 0, 1, 1, 1, 0, 0,
                                            2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int kFigureFrames = 8;
constexpr int kFacings = 8;

// The kinds' uniform colours, one hue each.
constexpr Rgb kUniforms[kFigureKinds] = {
    {200, 60, 50},  {60, 120, 210}, {70, 170, 80},   {210, 180, 60},  {150, 80, 190},
    {220, 120, 40}, {60, 180, 190}, {180, 60, 130},  {120, 120, 200}, {160, 200, 80},
    {140, 100, 60}, {90, 150, 150}, {170, 140, 110}, {110, 90, 70},   {130, 130, 130},
    {100, 120, 90}, {160, 110, 70}, {120, 90, 60},   {140, 100, 80},  {110, 80, 60}};

// Ramps of a figure palette.
enum FigureRamp : int {
    kUniform = 0,
    kSkin = 1,
    kMetal = 2,
    kFigureWood = 3,
    kHorse = 4,
    kSail = 5,
    kOutline = 6,
};

ArchivePalette FigurePalette(int kind) {
    return RampPalette({kUniforms[kind],
                        {240, 200, 160},
                        {200, 205, 215},
                        {150, 100, 50},
                        {130, 80, 40},
                        {245, 240, 225},
                        {60, 50, 50}});
}

// The unit vector of facing |d| (0 up, then clockwise in eighths).
void FacingVector(int d, int steps, double* x, double* y) {
    const double angle = 2.0 * std::numbers::pi * d / steps;
    *x = std::sin(angle);
    *y = -std::cos(angle);
}

void DrawFootFigure(Canvas& c, int w, int h, int pose, int facing, int frame) {
    const double bob = frame % 2;
    const int stride = (frame % 4 == 1) ? 2 : (frame % 4 == 3 ? -2 : 0);
    const int head = std::max(w / 5, 2);
    const int body = static_cast<int>(h * 0.32 + bob);
    const int cx = w / 2;
    // Legs, then body, head and weapon.
    c.Line(cx - 2, h * 7 / 10, cx - 2 - stride, h - 1, Shade(kOutline, 8));
    c.Line(cx + 2, h * 7 / 10, cx + 2 + stride, h - 1, Shade(kOutline, 8));
    c.FillRect(cx - w / 4, body, w / 2, h * 7 / 10 - body, Shade(kUniform, 12 + pose % 4));
    c.FillRect(cx - w / 4, body, w / 2, 2, Shade(kUniform, 15));
    c.FillEllipse(cx, body - head, head, head, Shade(kSkin, 13));
    double fx = 0;
    double fy = 0;
    FacingVector(facing, kFacings, &fx, &fy);
    const int reach = w / 2 + pose % 3;
    c.Line(cx, body + 3, cx + static_cast<int>(fx * reach), body + 3 + static_cast<int>(fy * reach),
           Shade(kMetal, 14));
}

void DrawMountedFigure(Canvas& c, int w, int h, int pose, int facing, int frame) {
    const int cx = w / 2;
    const int gallop = frame % 2;
    double fx = 0;
    double fy = 0;
    FacingVector(facing, kFacings, &fx, &fy);
    // The horse: legs, body and the head towards the facing.
    for (int leg = 0; leg < 4; ++leg) {
        const int x = cx - w / 3 + leg * w / 5;
        c.Line(x, h * 3 / 4, x + ((leg + frame) % 2 == 0 ? 1 : -1), h - 1, Shade(kHorse, 6));
    }
    c.FillEllipse(cx, h * 2 / 3 - gallop, w / 2 - 1, h / 7, Shade(kHorse, 11));
    c.FillEllipse(cx + static_cast<int>(fx * w / 3), h * 2 / 3 - h / 6 - gallop, w / 8, h / 10,
                  Shade(kHorse, 13));
    // The rider.
    c.FillRect(cx - w / 6, h / 4, w / 3, h / 3, Shade(kUniform, 12 + pose % 3));
    c.FillEllipse(cx, h / 4 - 3, std::max(w / 8, 2), std::max(w / 8, 2), Shade(kSkin, 13));
    c.Line(cx, h / 3, cx + static_cast<int>(fx * w / 2), h / 3 + static_cast<int>(fy * h / 4),
           Shade(kMetal, 14));
}

void DrawEngineFigure(Canvas& c, int kind, int w, int h, int pose, int facing, int frame) {
    const int cx = w / 2;
    double fx = 0;
    double fy = 0;
    FacingVector(facing, kFacings, &fx, &fy);
    if (kind >= 16) {
        // A ship: hull, mast and a sail that fills by turns.
        const int deck = h * 2 / 3;
        for (int y = deck; y < h - 2; ++y) {
            const int inset = (y - deck) * w / (3 * std::max(h - deck, 1));
            c.FillRect(inset + 1, y, w - 2 * inset - 2, 1, Shade(kFigureWood, 8 + (y - deck) % 3));
        }
        c.FillRect(cx - 1, h / 8, 2, deck - h / 8, Shade(kFigureWood, 5));
        const int billow = frame % 4;
        c.FillRect(cx - w / 4 + static_cast<int>(fx * 3), h / 6 + billow / 2, w / 2,
                   deck - h / 6 - h / 8, Shade(kSail, 12 + billow));
        c.FillRect(cx - w / 4, h / 6, w / 2, 2, Shade(kUniform, 13 + pose % 2));
        c.FillRect(0, h - 2, w, 2, Shade(kSail, 4 + frame % 2 * 3));
        return;
    }
    // An engine: a wooden frame on two wheels, its arm towards the facing.
    c.FillRect(w / 6, h / 2, w * 2 / 3, h / 3, Shade(kFigureWood, 10 + pose % 3));
    c.FillRect(w / 6, h / 2, w * 2 / 3, 2, Shade(kUniform, 14));
    c.FillEllipse(w / 4, h * 5 / 6, w / 8, w / 8, Shade(kOutline, 9 + frame % 2 * 3));
    c.FillEllipse(w * 3 / 4, h * 5 / 6, w / 8, w / 8, Shade(kOutline, 12 - frame % 2 * 3));
    const int arm = h / 3 + frame % 4;
    c.Line(cx, h / 2, cx + static_cast<int>(fx * arm), h / 2 + static_cast<int>(fy * arm) - h / 6,
           Shade(kFigureWood, 14));
}

// A ring of |index| one pixel wide round what is drawn in each cell of
// the picture, inside the cell.
void RingCells(ArchivePicture& picture, int cellWidth, int cellHeight, std::uint8_t index) {
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    const std::vector<std::uint8_t> drawn = picture.pixels;
    const auto opaque = [&](int x, int y) {
        return drawn[static_cast<std::size_t>(y * width + x)] != 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (opaque(x, y)) {
                continue;
            }
            const int cx = x % cellWidth;
            const int cy = y % cellHeight;
            const bool rim =
                (cx > 0 && opaque(x - 1, y)) || (cx + 1 < cellWidth && opaque(x + 1, y)) ||
                (cy > 0 && opaque(x, y - 1)) || (cy + 1 < cellHeight && opaque(x, y + 1));
            if (rim) {
                picture.pixels[static_cast<std::size_t>(y * width + x)] = index;
            }
        }
    }
}

// A dark rim round every figure and a pale one round that, so that a
// figure stands out from any ground at the map's scale, dark or light.
void OutlineCells(ArchivePicture& picture, int cellWidth, int cellHeight) {
    RingCells(picture, cellWidth, cellHeight, Shade(kOutline, 2));
    RingCells(picture, cellWidth, cellHeight, Shade(kSail, 15));
}

int FigureKindOf(int slot) {
    for (int kind = 0; kind < kFigureKinds; ++kind) {
        if (slot < kFigureFirst[kind + 1]) {
            return kind;
        }
    }
    return -1;
}

ArchivePicture FigurePicture(int slot) {
    const int kind = FigureKindOf(slot);
    const int w = kFigureSize[kind][0];
    const int h = kFigureSize[kind][1];
    const int pose = (slot - kFigureFirst[kind]) / kFacings;
    const int facing = (slot - kFigureFirst[kind]) % kFacings;
    Canvas c(w * kFigureFrames, h);
    for (int frame = 0; frame < kFigureFrames; ++frame) {
        c.SetCell(frame * w, 0, w, h);
        switch (kFigureClass[kind]) {
            case 0:
                DrawFootFigure(c, w, h, pose, facing, frame);
                break;
            case 1:
                DrawMountedFigure(c, w, h, pose, facing, frame);
                break;
            default:
                DrawEngineFigure(c, kind, w, h, pose, facing, frame);
                break;
        }
    }
    ArchivePicture picture = c.Take();
    OutlineCells(picture, w, h);
    return picture;
}

// The shapes of slots 5608-5662, 5975-6076 that are not figures.
struct ShapeRow {
    int first;
    int last;
    MapPictureShape shape;
};
constexpr ShapeRow kShapes[] = {
    {5608, 5608, {12, 12, 16, 1}},
    {5609, 5609, {32, 32, 4, 1}},
    {5610, 5610, {24, 24, 16, 1}},
    {5611, 5615, {40, 48, 8, 1}},
    // The tactic effects, each as tall as it rises above the unit.
    {5616, 5616, {80, 124, 8, 1}},
    {5617, 5617, {80, 125, 8, 1}},
    {5618, 5618, {80, 106, 8, 1}},
    {5619, 5619, {80, 136, 8, 1}},
    {5620, 5620, {80, 102, 8, 1}},
    {5621, 5621, {80, 56, 8, 1}},
    {5622, 5622, {80, 90, 8, 1}},
    {5623, 5623, {80, 114, 8, 1}},
    {5624, 5624, {80, 108, 8, 1}},
    {5625, 5625, {80, 110, 4, 1}},
    {5626, 5626, {80, 144, 8, 1}},
    {5627, 5627, {80, 108, 8, 1}},
    {5628, 5628, {80, 88, 8, 1}},
    {5629, 5629, {80, 78, 8, 1}},
    {5630, 5630, {80, 129, 8, 1}},
    {5631, 5631, {80, 122, 8, 1}},
    {5632, 5632, {80, 118, 8, 1}},
    {5633, 5633, {16, 16, 1, 1}},
    {5634, 5634, {48, 48, 4, 1}},
    {5635, 5635, {32, 24, 4, 1}},
    {5636, 5636, {24, 24, 4, 1}},
    {5637, 5637, {32, 24, 4, 1}},
    {5638, 5638, {48, 48, 8, 1}},
    {5639, 5639, {32, 24, 4, 1}},
    {5640, 5640, {40, 30, 8, 1}},
    {5641, 5641, {48, 36, 8, 1}},
    {5642, 5642, {64, 48, 8, 1}},
    {5643, 5643, {48, 24, 8, 1}},
    {5644, 5644, {64, 32, 8, 1}},
    {5645, 5645, {96, 48, 8, 1}},
    // The territory markers by count class: their offsets put the point
    // at the picture's centre near the foot.
    {5646, 5646, {78, 102, 8, 1}},
    {5647, 5647, {88, 114, 8, 1}},
    {5648, 5648, {112, 140, 8, 1}},
    {5649, 5649, {128, 156, 8, 1}},
    // The live messages' frames: left end, middle, right end for each of
    // the four placements, as high as the plate.
    {5650, 5650, {48, 108, 1, 1}},
    {5651, 5651, {16, 108, 1, 1}},
    {5652, 5652, {24, 108, 1, 1}},
    {5653, 5653, {48, 108, 1, 1}},
    {5654, 5654, {16, 108, 1, 1}},
    {5655, 5655, {24, 108, 1, 1}},
    {5656, 5656, {48, 108, 1, 1}},
    {5657, 5657, {16, 108, 1, 1}},
    {5658, 5658, {24, 108, 1, 1}},
    {5659, 5659, {48, 108, 1, 1}},
    {5660, 5660, {16, 108, 1, 1}},
    {5661, 5661, {24, 108, 1, 1}},
    // The rising numbers: digits 0-9, plus and minus; a pair of rows (gain,
    // loss) for each of four colour sets.
    {5662, 5662, {12, 20, 12, 8}},
    // Text-button parts of styles 7-12 (four looks each); the command
    // menu's frame (top, a middle tiled downward, bottom: as wide as a menu
    // may be, since the frame cuts them to its width), its icon frame (the
    // icon sits at (14, 18)) and its explanation frame (a 168 x 104 text at
    // (2, 6)); the parts of styles 4-6, the two menu frames' nine parts,
    // the separator.
    {5975, 5992, {8, 28, 4, 1}},
    {5993, 5993, {512, 16, 1, 1}},
    {5994, 5994, {512, 8, 1, 1}},
    {5995, 5995, {512, 16, 1, 1}},
    {5996, 5996, {64, 72, 1, 1}},
    {5997, 5997, {172, 116, 1, 1}},
    {5998, 6006, {8, 24, 4, 1}},
    {6007, 6024, {16, 16, 1, 1}},
    {6025, 6025, {8, 4, 1, 1}},
    // The main panel (panel_pictures.h): its two list scroll buttons (four
    // looks), the list bar's and the thumb's parts, the report and
    // operations panels, the operation lines' day bar, the season pictures,
    // its buttons, each look the size of its button (the border button with
    // six looks, the order dialogs' cancel and list buttons), the right
    // frame, the command column, the list bar, the
    // top band, the turn gauge's back and bar, the parts plates, the current
    // force's block, the small map's cursor and blink marks (five patterns
    // one under the other) and the region line's back; the others small
    // plates.
    {6026, 6027, {12, 12, 4, 1}},
    {6028, 6030, {16, 16, 1, 1}},
    {6031, 6033, {12, 12, 1, 1}},
    {6034, 6034, {600, 196, 1, 1}},
    {6035, 6035, {32, 32, 1, 1}},
    {6036, 6036, {280, 150, 1, 1}},
    {6037, 6037, {32, 32, 1, 1}},
    {6038, 6038, {68, 3, 1, 1}},
    {6039, 6042, {64, 64, 1, 1}},
    {6043, 6043, {64, 36, 6, 1}},
    {6044, 6046, {56, 32, 4, 1}},
    {6047, 6047, {64, 36, 4, 1}},
    {6048, 6049, {80, 40, 4, 1}},
    {6050, 6050, {56, 40, 4, 1}},
    {6051, 6052, {88, 44, 4, 1}},
    {6053, 6056, {32, 32, 1, 1}},
    {6057, 6057, {400, 768, 1, 1}},
    {6058, 6058, {32, 32, 1, 1}},
    {6059, 6059, {188, 440, 1, 1}},
    {6060, 6060, {16, 280, 1, 1}},
    {6061, 6061, {44, 44, 4, 1}},
    {6062, 6062, {60, 60, 4, 1}},
    {6063, 6063, {624, 56, 1, 1}},
    {6064, 6065, {88, 8, 1, 1}},
    {6066, 6068, {16, 24, 1, 1}},
    {6069, 6069, {340, 40, 1, 1}},
    {6070, 6071, {16, 16, 1, 5}},
    {6072, 6072, {200, 24, 1, 1}},
    // The turn banners: three cells that sweep in, then the held picture.
    {6073, 6074, {480, 96, 3, 1}},
    {6075, 6076, {480, 96, 1, 1}},
};

// Effect palettes 21-32: smoke, fire and glows, dust, water, banners.
ArchivePalette EffectPalette(int n) {
    static constexpr Rgb kTones[] = {{180, 180, 180}, {250, 150, 60},  {120, 200, 250},
                                     {240, 230, 120}, {200, 120, 240}, {230, 90, 80},
                                     {150, 240, 150}, {200, 170, 130}, {255, 255, 230},
                                     {110, 170, 230}, {230, 60, 60},   {250, 250, 250}};
    const Rgb tone = kTones[n % std::size(kTones)];
    return RampPalette({tone,
                        {tone.g, tone.b, tone.r},
                        {240, 240, 240},
                        {60, 60, 60},
                        {250, 220, 80},
                        {80, 160, 250}});
}

// A growing, fading puff in each cell; |ring| draws a ring instead.
void DrawPuffs(Canvas& c, const MapPictureShape& s, int ramp, bool ring) {
    for (int row = 0; row < s.rows; ++row) {
        for (int col = 0; col < s.columns; ++col) {
            c.SetCell(col * s.cellWidth, row * s.cellHeight, s.cellWidth, s.cellHeight);
            const int n = std::max(s.columns - 1, 1);
            const int rx =
                std::max(s.cellWidth / 6 + col * (s.cellWidth / 2 - s.cellWidth / 6) / n, 2);
            const int ry = std::max(rx * s.cellHeight / std::max(s.cellWidth, 1), 2);
            const int cx = s.cellWidth / 2;
            const int cy = s.cellHeight - ry - 1;
            c.FillEllipse(cx, cy, rx, ry, Shade(ramp, 13 - col * 8 / n));
            if (ring) {
                c.FillEllipse(cx, cy, rx * 2 / 3, ry * 2 / 3, 0);
            } else {
                c.FillEllipse(cx - rx / 3, cy - ry / 3, rx / 2, ry / 2, Shade(ramp, 15));
            }
        }
    }
}

// A column of light rising through the cells, with sparks: the tactic
// effects.
void DrawRising(Canvas& c, const MapPictureShape& s, int ramp, int seed) {
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        const int top = s.cellHeight - (col + 1) * s.cellHeight / s.columns;
        const int half = s.cellWidth / 4 + (seed % 3) * 4;
        for (int y = top; y < s.cellHeight; ++y) {
            const int w = half * (s.cellHeight - y + top) / std::max(s.cellHeight, 1);
            c.FillRect(s.cellWidth / 2 - w, y, 2 * w, 1,
                       Shade(ramp, 6 + (y - top) * 9 / std::max(s.cellHeight - top, 1)));
        }
        for (int k = 0; k < 6; ++k) {
            const int x = (k * 29 + col * 13 + seed * 7) % s.cellWidth;
            const int y = (k * 17 + col * 23 + seed * 5) % s.cellHeight;
            c.FillRect(x, y, 2, 2, Shade(ramp + 1, 15));
        }
    }
}

// A projectile turning through the cells: a dot, a rock or an arrow.
void DrawProjectile(Canvas& c, const MapPictureShape& s, int slot) {
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        const int cx = s.cellWidth / 2;
        const int cy = s.cellHeight / 2;
        double fx = 0;
        double fy = 0;
        FacingVector(col, s.columns, &fx, &fy);
        if (slot == 5610) {
            const int r = s.cellWidth / 2 - 1;
            c.Line(cx - static_cast<int>(fx * r), cy - static_cast<int>(fy * r),
                   cx + static_cast<int>(fx * r), cy + static_cast<int>(fy * r),
                   Shade(kFigureWood, 12));
            c.FillRect(cx + static_cast<int>(fx * r) - 1, cy + static_cast<int>(fy * r) - 1, 3, 3,
                       Shade(kMetal, 15));
        } else {
            const int r = s.cellWidth / 2 - 1;
            c.FillEllipse(cx, cy, r, r, Shade(kMetal, 8));
            c.FillEllipse(cx + static_cast<int>(fx * r / 2), cy + static_cast<int>(fy * r / 2),
                          std::max(r / 3, 1), std::max(r / 3, 1), Shade(kMetal, 14));
        }
    }
}

// A pole with a banner waving through the cells.
void DrawMarker(Canvas& c, const MapPictureShape& s, int slot) {
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        const int pole = s.cellWidth / 2;
        c.FillRect(pole - 1, s.cellHeight / 6, 3, s.cellHeight * 5 / 6 - 2, Shade(3, 8));
        const int bw = s.cellWidth / 3 + slot % 4 * 2;
        const int bh = s.cellHeight / 4;
        for (int x = 0; x < bw; ++x) {
            const int wave = static_cast<int>(
                3 * std::sin((x + col * 4) * 2 * std::numbers::pi / std::max(bw, 1)));
            c.FillRect(pole + 2 + x, s.cellHeight / 6 + wave, 1, bh,
                       Shade(5, 10 + x * 5 / std::max(bw, 1)));
        }
        c.FillEllipse(pole, s.cellHeight - 4, s.cellWidth / 3, 3, Shade(0, 5));
    }
}

// Seven-segment digits, plus and minus, in the colour set's ramps.
void DrawNumberStrip(Canvas& c, const MapPictureShape& s) {
    // Segments a-g of 0-9.
    static constexpr std::uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                        0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int row = 0; row < s.rows; ++row) {
        const int ramp = row % 6;
        for (int col = 0; col < s.columns; ++col) {
            c.SetCell(col * s.cellWidth, row * s.cellHeight, s.cellWidth, s.cellHeight);
            const std::uint8_t ink = Shade(ramp, row % 2 == 0 ? 15 : 10);
            const int l = 2;
            const int r = s.cellWidth - 4;
            const int t = 2;
            const int m = s.cellHeight / 2 - 1;
            const int b = s.cellHeight - 4;
            std::uint8_t segments = 0;
            if (col < 10) {
                segments = kDigitSegments[col];
            } else {
                segments = col == 10 ? 0xC0 : 0x40;  // plus: the middle and a bar
            }
            if (segments & 0x01)
                c.FillRect(l, t, r - l + 2, 2, ink);
            if (segments & 0x02)
                c.FillRect(r, t, 2, m - t + 1, ink);
            if (segments & 0x04)
                c.FillRect(r, m, 2, b - m + 2, ink);
            if (segments & 0x08)
                c.FillRect(l, b, r - l + 2, 2, ink);
            if (segments & 0x10)
                c.FillRect(l, m, 2, b - m + 2, ink);
            if (segments & 0x20)
                c.FillRect(l, t, 2, m - t + 1, ink);
            if (segments & 0x40)
                c.FillRect(l, m, r - l + 2, 2, ink);
            if (segments & 0x80)
                c.FillRect(s.cellWidth / 2 - 1, t + 3, 2, b - t - 4, ink);
        }
    }
}

// Bevelled cells, each look a shade of its own.
void DrawPlates(Canvas& c, const MapPictureShape& s, int ramp) {
    for (int row = 0; row < s.rows; ++row) {
        for (int col = 0; col < s.columns; ++col) {
            c.SetCell(col * s.cellWidth, row * s.cellHeight, s.cellWidth, s.cellHeight);
            c.Bevel(0, 0, s.cellWidth, s.cellHeight, Shade(ramp, 9 + col * 2), Shade(ramp, 15),
                    Shade(ramp, 3));
        }
    }
}

// The live messages' frames: for each placement a left end, a middle
// repeated between the ends and a right end, cut from one dark speech
// plate (rows 16 to 99) with a light rim above and left and a dark one
// below and right; the left end's plate starts 36 columns in, the right
// end's stops 12 columns before its edge, so the plate holds the face at
// (52, 25), the name and the message, and no line runs down through the
// message where the middles join.
constexpr int kFirstSpeechPiece = 5650;
constexpr int kLastSpeechPiece = 5661;
constexpr int kSpeechTop = 16;
constexpr int kSpeechBottom = 100;
constexpr int kSpeechLeft = 36;
constexpr int kSpeechRightMargin = 12;

void DrawSpeechPiece(Canvas& c, const MapPictureShape& s, int slot) {
    const int piece = (slot - kFirstSpeechPiece) % 3;
    const int left = piece == 0 ? kSpeechLeft : 0;
    const int right = piece == 2 ? s.cellWidth - kSpeechRightMargin : s.cellWidth;
    c.FillRect(left, kSpeechTop, right - left, kSpeechBottom - kSpeechTop, Shade(3, 4));
    c.FillRect(left, kSpeechTop, right - left, 1, Shade(2, 15));
    c.FillRect(left, kSpeechBottom - 1, right - left, 1, Shade(3, 1));
    if (piece == 0) {
        c.FillRect(left, kSpeechTop, 1, kSpeechBottom - kSpeechTop, Shade(2, 15));
    }
    if (piece == 2) {
        c.FillRect(right - 1, kSpeechTop, 1, kSpeechBottom - kSpeechTop, Shade(3, 1));
    }
}

// A banner that sweeps in across its cells: a band with a bright edge
// that widens from cell to cell, its words (|words|) standing on it once
// it is wide enough to hold them, in the light ramp after the band's.
void DrawBanner(Canvas& c, const MapPictureShape& s, int ramp, const CanvasText& words) {
    constexpr int kWordsMargin = 16;
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        const int shown = s.cellWidth * (col + 1) / s.columns;
        const int left = (s.cellWidth - shown) / 2;
        c.FillRect(left, s.cellHeight / 4, shown, s.cellHeight / 2, Shade(ramp, 7));
        c.FillRect(left, s.cellHeight / 4, shown, 3, Shade(ramp, 15));
        c.FillRect(left, s.cellHeight * 3 / 4 - 3, shown, 3, Shade(ramp, 15));
        if (shown >= words.Width() + 2 * kWordsMargin) {
            const int x = (s.cellWidth - words.Width()) / 2;
            const int y = (s.cellHeight - words.Height()) / 2;
            words.Draw(c, x + 2, y + 2, Shade(ramp, 1));
            words.Draw(c, x, y, Shade(ramp + 1, 15));
        }
    }
}

// The text buttons' parts of styles 4-12 (the command menu's groups and
// entries among them), tiled side by side at any width: each look a flat
// plate of one of the palette's dark ramps, dark enough for every caption
// colour (the grey of a disabled one too), with a lighter top edge and a
// dark bottom edge and no side edges, so that the tiles join.
constexpr int kButtonRamps[] = {1, 3, 4};

void DrawButtonParts(Canvas& c, const MapPictureShape& s, int slot) {
    const int ramp = kButtonRamps[slot % 3];
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        c.FillRect(0, 0, s.cellWidth, s.cellHeight, Shade(ramp, 1 + col % 2));
        c.FillRect(0, 0, s.cellWidth, 1, Shade(ramp, 9));
        c.FillRect(0, s.cellHeight - 1, s.cellWidth, 1, Shade(1, 1));
    }
}

bool IsButtonPart(int slot) {
    return (slot >= 5975 && slot <= 5992) || (slot >= 5998 && slot <= 6006);
}

ArchivePicture OtherPicture(int slot) {
    const MapPictureShape s = MapViewPictureShape(slot);
    Canvas c(s.cellWidth * s.columns, s.cellHeight * s.rows);
    if (slot <= 5610) {
        DrawProjectile(c, s, slot);
    } else if (slot <= 5615) {
        DrawPuffs(c, s, slot <= 5613 ? 0 : 4, false);
    } else if (slot <= 5632) {
        DrawRising(c, s, slot % 2 == 0 ? 0 : 4, slot - 5616);
    } else if (slot <= 5642) {
        DrawPuffs(c, s, slot % 3, slot == 5634 || slot == 5638);
    } else if (slot <= 5645) {
        DrawPuffs(c, s, 5, true);
    } else if (slot <= 5649) {
        DrawMarker(c, s, slot);
    } else if (slot >= kFirstSpeechPiece && slot <= kLastSpeechPiece) {
        DrawSpeechPiece(c, s, slot);
    } else if (slot == 5662) {
        DrawNumberStrip(c, s);
    } else if (IsPanelPicture(slot)) {
        return PanelPicture(slot, s);
    } else if (IsButtonPart(slot)) {
        DrawButtonParts(c, s, slot);
    } else {
        DrawPlates(c, s, slot % 5);
    }
    return c.Take();
}

// The turn banners: the first (slots 6073 and 6075) opens the turn, when
// the forces give their commands, with "命令階段"; the second (6074 and
// 6076) opens the commands' execution with "執行階段".
constexpr int kFirstBanner = 6073;
constexpr int kBannerWordsSize = 40;
constexpr const char* kBannerWords[2] = {"\xa9\x52\xa5\x4f\xb6\xa5\xac\x71",
                                         "\xb0\xf5\xa6\xe6\xb6\xa5\xac\x71"};

bool BannerPicture(int slot, ArchivePicture& picture, std::string& error) {
    const int banner = (slot - kFirstBanner) % 2;
    CanvasText words;
    if (!words.Render(kBannerWords[banner], kBannerWordsSize, error)) {
        return false;
    }
    const MapPictureShape s = MapViewPictureShape(slot);
    Canvas c(s.cellWidth * s.columns, s.cellHeight * s.rows);
    DrawBanner(c, s, banner == 0 ? 2 : 0, words);
    picture = c.Take();
    return true;
}

std::vector<ArchivePicture> Pictures(int first, int count) {
    std::vector<ArchivePicture> pictures;
    pictures.reserve(static_cast<std::size_t>(count));
    for (int slot = first; slot < first + count; ++slot) {
        pictures.push_back(slot < kFigureFirst[kFigureKinds] ? FigurePicture(slot)
                                                             : OtherPicture(slot));
    }
    return pictures;
}

}  // namespace

MapPictureShape MapViewPictureShape(int slot) {
    if (slot >= kFigureFirst[0] && slot < kFigureFirst[kFigureKinds]) {
        const int kind = FigureKindOf(slot);
        return {kFigureSize[kind][0], kFigureSize[kind][1], kFigureFrames, 1};
    }
    for (const ShapeRow& row : kShapes) {
        if (slot >= row.first && slot <= row.last) {
            return row.shape;
        }
    }
    return {0, 0, 0, 0};
}

bool WriteMapViewPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> banners(kLocalPictureCount);
    for (int i = 0; i < kLocalPictureCount; ++i) {
        if (!BannerPicture(kLocalPictureFirst + i, banners[static_cast<std::size_t>(i)], error)) {
            return false;
        }
    }
    std::vector<ArchivePalette> unitPalettes;
    for (int kind = 0; kind < kFigureKinds; ++kind) {
        unitPalettes.push_back(FigurePalette(kind));
    }
    unitPalettes.push_back(FigurePalette(0));
    std::vector<ArchivePalette> effectPalettes;
    for (int n = 0; n < kEffectPaletteCount; ++n) {
        effectPalettes.push_back(EffectPalette(n));
    }
    const std::vector<ArchivePalette> mainPalettes = {
        RampPalette(
            {{200, 170, 120}, {120, 90, 60}, {230, 210, 160}, {90, 110, 150}, {170, 60, 50}}),
        PanelPalette()};
    const std::vector<ArchivePalette> localPalettes = {
        RampPalette({{230, 190, 90}, {250, 240, 220}, {170, 60, 50}, {250, 250, 240}}),
        RampPalette({{120, 170, 230}, {250, 240, 220}, {60, 90, 170}, {250, 250, 240}})};
    return WriteNamingPath(folder, "G_UnitS.qv",
                           fixtures::MakePackArchive(
                               unitPalettes, Pictures(kUnitPictureFirst, kUnitPictureCount)),
                           error) &&
           WriteNamingPath(folder, "G_Effect.qv",
                           fixtures::MakePackArchive(
                               effectPalettes, Pictures(kEffectPictureFirst, kEffectPictureCount)),
                           error) &&
           WriteNamingPath(folder, "G_Main.qv",
                           fixtures::MakePackArchive(
                               mainPalettes, Pictures(kMainPictureFirst, kMainPictureCount)),
                           error) &&
           WriteNamingPath(folder, "G_LocalM.qv",
                           fixtures::MakePackArchive(localPalettes, std::move(banners)), error);
}

}  // namespace demo
