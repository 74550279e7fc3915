#include "tools/demo_world/pictures/panel_pictures.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>

#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// Ramps of the panel palette.
enum PanelRamp : int {
    kSteel = 0,
    kWood = 1,
    kGreen = 2,
    kParchment = 3,
    kRed = 4,
    kWhite = 5,
    kGold = 6,
    kOrange = 7,
    kNight = 8,
};

std::uint8_t S(int ramp, int shade) {
    return Shade(ramp, shade);
}

// A raised plate of wood.
void Raised(Canvas& c, int x, int y, int w, int h) {
    c.Bevel(x, y, w, h, S(kWood, 9), S(kWood, 14), S(kWood, 4));
    c.Bevel(x + 2, y + 2, w - 4, h - 4, S(kWood, 10), S(kWood, 12), S(kWood, 6));
}

// A sunken well of night blue, where texts and the map stand.
void Well(Canvas& c, int x, int y, int w, int h) {
    c.Bevel(x, y, w, h, S(kNight, 4), S(kNight, 1), S(kWood, 14));
}

// A gold trim line.
void Trim(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x, y, w, h, S(kGold, 13));
}

// The panel's top band: its height in the frames.
constexpr int kBandHeight = 46;

// Left frame (6063): the top band from the screen's left edge to x 624,
// with the date's and the force block's wells; below the band it is clear.
void DrawLeftFrame(Canvas& c, int w) {
    Raised(c, 0, 0, w, kBandHeight);
    Trim(c, 0, kBandHeight, w, 2);
    Well(c, 98, 10, 174, 30);
}

// Right frame (6057, at x 624): the top band on, the block that carries the
// small map (its window at (19, 31), 320 x 160) and the buttons, the strip
// down the right edge and the region line's footing; clear between.
void DrawRightFrame(Canvas& c, int w, int h) {
    constexpr int kBlockHeight = 204;
    constexpr int kStrip = 22;
    constexpr int kFooting = 32;
    Raised(c, 0, 0, w, kBlockHeight);
    Well(c, 17, 29, 324, 164);
    Trim(c, 0, kBlockHeight, w - kStrip, 2);
    Raised(c, w - kStrip, kBlockHeight, kStrip, h - kBlockHeight);
    Raised(c, w / 2, h - kFooting, w / 2 - kStrip, kFooting);
    Trim(c, w / 2, h - kFooting - 2, w / 2 - kStrip, 2);
}

// Command column (6059, at (836, 167)): a raised column whose well holds
// the list pane (screen (891, 303) to (1008, 583)).
void DrawColumn(Canvas& c, int w, int h) {
    Raised(c, 0, 0, w, h);
    Trim(c, 0, 0, 2, h);
    Well(c, 53, 134, 121, 284);
}

// A raised panel with a well inset by |inset| and a |top| title strip.
void DrawPanel(Canvas& c, int w, int h, int inset, int top) {
    Raised(c, 0, 0, w, h);
    Trim(c, 0, 0, w, 2);
    Well(c, inset, top, w - 2 * inset, h - top - inset);
}

// Gauge back (6064) and bar (6065): the bar's left part is shown.
void DrawGauge(Canvas& c, int w, int h, bool bar) {
    if (!bar) {
        c.Bevel(0, 0, w, h, S(kNight, 3), S(kNight, 1), S(kWood, 13));
        return;
    }
    for (int x = 0; x < w; ++x) {
        c.FillRect(x, 0, 1, h,
                   x < w / 2 ? S(kGreen, 9 + 6 * x / std::max(w / 2, 1))
                             : S(kGold, 9 + 6 * (x - w / 2) / std::max(w / 2, 1)));
    }
    c.FillRect(0, 0, w, 1, S(kWhite, 15));
}

// Season pictures (6039-6042): a landscape in the season's colours.
void DrawSeason(Canvas& c, int w, int h, int season) {
    static constexpr int kSky[4] = {kSteel, kSteel, kOrange, kNight};
    static constexpr int kGround[4] = {kGreen, kGreen, kOrange, kWhite};
    static constexpr int kBloom[4] = {kRed, kGold, kRed, kWhite};
    c.Bevel(0, 0, w, h, S(kSky[season], 12), S(kWhite, 15), S(kWood, 4));
    c.FillEllipse(w / 2, h, w / 2 + 8, h / 3, S(kGround[season], 9));
    c.FillEllipse(w / 4, h * 2 / 3, 4, 4, S(kBloom[season], 14));
    c.FillEllipse(w * 3 / 4, h * 3 / 4, 4, 4, S(kBloom[season], 14));
    c.FillEllipse(w * 3 / 4, h / 4, 7, 7, S(season == 3 ? kWhite : kGold, 15));
}

// A button: one look a cell, the states normal, hover, down, disabled,
// then (for six looks) checked and checked hover.
void DrawButton(Canvas& c, const MapPictureShape& s, int ramp) {
    for (int col = 0; col < s.columns; ++col) {
        c.SetCell(col * s.cellWidth, 0, s.cellWidth, s.cellHeight);
        const int w = s.cellWidth;
        const int h = s.cellHeight;
        const int look = col % 4;
        const bool checked = col >= 4;
        const int r = look == 3 ? kNight : ramp;
        const int fill = look == 1 ? 13 : look == 2 ? 7 : 10;
        const bool down = look == 2 || checked;
        c.Bevel(0, 0, w, h, S(r, fill), S(r, down ? 4 : 15), S(r, down ? 15 : 3));
        c.Bevel(2, 2, w - 4, h - 4, S(r, fill - 1), S(r, down ? 6 : 13), S(r, down ? 13 : 5));
        if (checked) {
            c.FillRect(4, h - 6, w - 8, 2, S(kGold, 15));
        }
    }
}

// A ring that grows through the rows: the small map's blink (6071) and the
// cursor mark (6070).
void DrawRings(Canvas& c, const MapPictureShape& s, int ramp) {
    for (int row = 0; row < s.rows; ++row) {
        c.SetCell(0, row * s.cellHeight, s.cellWidth, s.cellHeight);
        const int r = 2 + row * (s.cellWidth / 2 - 3) / std::max(s.rows - 1, 1);
        c.FillEllipse(s.cellWidth / 2, s.cellHeight / 2, r, r, S(ramp, 15));
        if (r > 2) {
            c.FillEllipse(s.cellWidth / 2, s.cellHeight / 2, r - 2, r - 2, 0);
        }
    }
}

// Plain parts: plates of the panel's wood.
void DrawParts(Canvas& c, const MapPictureShape& s) {
    for (int row = 0; row < s.rows; ++row) {
        for (int col = 0; col < s.columns; ++col) {
            c.SetCell(col * s.cellWidth, row * s.cellHeight, s.cellWidth, s.cellHeight);
            c.Bevel(0, 0, s.cellWidth, s.cellHeight, S(kWood, 9 + col), S(kWood, 14), S(kWood, 4));
        }
    }
}

// The report and operation lines' plate, tiled along a line at any width
// and cut to the line's height: a flat dark look for each of the line
// button's four states (8 columns each) with no edges, so that the tiles
// join and every caption colour reads on it.
void DrawLinePlate(Canvas& c, int w, int h) {
    constexpr std::uint8_t kLooks[4][2] = {{kNight, 2}, {kSteel, 3}, {kNight, 3}, {kNight, 1}};
    const int look = std::max(w / 4, 1);
    for (int k = 0; k < 4; ++k) {
        c.FillRect(k * look, 0, look, h, S(kLooks[k][0], kLooks[k][1]));
    }
}

// --- Common pictures ---------------------------------------------------------

// Index 0 is clear; 1-216 the common palette's 6 x 6 x 6 colour cube;
// 217-255 greys.
constexpr std::uint8_t Cube(int r, int g, int b) {
    return static_cast<std::uint8_t>(1 + r * 36 + g * 6 + b);
}
constexpr std::uint8_t kBlack = Cube(0, 0, 0);
constexpr std::uint8_t kWhiteIndex = 255;
constexpr std::uint8_t kGreyIndex = 236;
constexpr std::uint8_t kDarkGreyIndex = 226;
constexpr std::uint8_t kLightIndex = 250;
constexpr std::uint8_t kDarkIndex = 222;

// The region lines' index (the recolouring keeps it opaque).
constexpr std::uint8_t kRegionLineIndex = 64;

// The overview pictures' mark positions of the 50 cities: the panel's
// overview and the list dialogs' overview.
constexpr std::array<std::pair<int, int>, 50> kPanelMarks = {{
    {696, 185}, {652, 167}, {614, 120}, {610, 168}, {566, 190}, {538, 148}, {546, 102}, {490, 122},
    {608, 231}, {512, 175}, {472, 189}, {539, 240}, {517, 214}, {421, 188}, {432, 217}, {452, 157},
    {390, 128}, {422, 98},  {346, 86},  {354, 38},  {410, 36},  {472, 247}, {422, 270}, {504, 289},
    {542, 320}, {488, 331}, {384, 291}, {401, 162}, {349, 185}, {359, 211}, {296, 235}, {394, 234},
    {295, 292}, {247, 258}, {281, 318}, {221, 282}, {318, 154}, {248, 197}, {298, 128}, {232, 159},
    {160, 159}, {170, 196}, {114, 216}, {66, 190},  {158, 264}, {656, 271}, {666, 140}, {316, 67},
    {408, 361}, {60, 227},
}};
constexpr std::array<std::pair<int, int>, 50> kListMarks = {{
    {490, 33},  {386, 55},  {308, 52},  {374, 89},  {371, 117}, {305, 137}, {252, 95},  {258, 141},
    {457, 117}, {332, 160}, {320, 193}, {424, 189}, {387, 181}, {298, 217}, {352, 245}, {270, 190},
    {193, 208}, {138, 177}, {68, 193},  {34, 157},  {47, 108},  {398, 251}, {383, 301}, {446, 282},
    {487, 262}, {507, 318}, {375, 351}, {265, 227}, {282, 254}, {265, 281}, {277, 318}, {319, 302},
    {304, 387}, {242, 364}, {319, 426}, {245, 416}, {211, 251}, {192, 307}, {160, 245}, {105, 296},
    {69, 334},  {119, 353}, {81, 417},  {29, 399},  {188, 449}, {559, 426}, {397, 18},  {23, 200},
    {437, 426}, {56, 470},
}};

constexpr int kOverviewWidth = 800;
constexpr int kOverviewHeight = 400;
constexpr int kListOverviewWidth = 608;
constexpr int kListOverviewHeight = 500;

// Inside the panel overview's diamond of the map: |x - 400| / 2 + |y - 200|
// within 200.
bool InPanelDiamond(int x, int y) {
    return std::abs(x - kOverviewWidth / 2) / 2 + std::abs(y - kOverviewHeight / 2) <=
           kOverviewHeight / 2;
}

// Inside the list overview's land: all but a narrow sea along the edges
// (its marks reach the picture's corners).
bool InListLand(int x, int y) {
    constexpr int kSea = 4;
    return x >= kSea && y >= kSea && x < kListOverviewWidth - kSea &&
           y < kListOverviewHeight - kSea;
}

// The city (0-49) whose mark lies nearest to the point.
int NearestCity(const std::array<std::pair<int, int>, 50>& marks, int x, int y) {
    int best = 0;
    long bestDistance = LONG_MAX;
    for (int n = 0; n < static_cast<int>(marks.size()); ++n) {
        const long dx = x - marks[static_cast<std::size_t>(n)].first;
        const long dy = y - marks[static_cast<std::size_t>(n)].second;
        const long distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    return best;
}

ArchivePicture Flat(int width, int height, std::uint8_t index) {
    return fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                 static_cast<std::uint32_t>(height), index);
}

std::uint8_t& At(ArchivePicture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + static_cast<std::size_t>(x)];
}

// Region picture: every pixel of the land takes its city's number + 1 (the
// city of the nearest mark); lines: the pixels where two regions meet.
ArchivePicture RegionPicture(bool list, bool lines) {
    const int w = list ? kListOverviewWidth : kOverviewWidth;
    const int h = list ? kListOverviewHeight : kOverviewHeight;
    const auto& marks = list ? kListMarks : kPanelMarks;
    std::vector<int> city(static_cast<std::size_t>(w * h), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (list ? InListLand(x, y) : InPanelDiamond(x, y)) {
                city[static_cast<std::size_t>(y * w + x)] = NearestCity(marks, x, y);
            }
        }
    }
    ArchivePicture p = Flat(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int n = city[static_cast<std::size_t>(y * w + x)];
            if (n < 0) {
                continue;
            }
            if (!lines) {
                At(p, x, y) = static_cast<std::uint8_t>(n + 1);
                continue;
            }
            const bool edge = (x + 1 < w && city[static_cast<std::size_t>(y * w + x + 1)] != n) ||
                              (y + 1 < h && city[static_cast<std::size_t>((y + 1) * w + x)] != n);
            if (edge) {
                At(p, x, y) = kRegionLineIndex;
            }
        }
    }
    return p;
}

// Background of an overview: sea around the land.
ArchivePicture OverviewBackground(bool list) {
    const int w = list ? kListOverviewWidth : kOverviewWidth;
    const int h = list ? kListOverviewHeight : kOverviewHeight;
    ArchivePicture p = Flat(w, h, Cube(0, 1, 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (list ? InListLand(x, y) : InPanelDiamond(x, y)) {
                At(p, x, y) = (x / 16 + y / 16) % 2 == 0 ? Cube(1, 3, 1) : Cube(1, 3, 0);
            }
        }
    }
    return p;
}

// A plate of |width| x |height| with a light and a dark edge.
ArchivePicture Plate(int width, int height, std::uint8_t fill) {
    ArchivePicture p = Flat(width, height, fill);
    for (int x = 0; x < width; ++x) {
        At(p, x, 0) = kLightIndex;
        At(p, x, height - 1) = kDarkIndex;
    }
    for (int y = 0; y < height; ++y) {
        At(p, 0, y) = kLightIndex;
        At(p, width - 1, y) = kDarkIndex;
    }
    return p;
}

// One of the nine parts (top-left, top, top-right, left, centre, right,
// bottom-left, bottom, bottom-right) of a hover pane's plate: 8 x 8, the
// edges on the plate's outside in the plate's colour.
ArchivePicture PlatePart(int part, std::uint8_t fill, std::uint8_t edge) {
    constexpr int kSide = 8;
    ArchivePicture p = Flat(kSide, kSide, fill);
    const int column = part % 3;
    const int row = part / 3;
    for (int i = 0; i < kSide; ++i) {
        if (row == 0) {
            At(p, i, 0) = edge;
            At(p, i, 1) = edge;
        }
        if (row == 2) {
            At(p, i, kSide - 1) = edge;
            At(p, i, kSide - 2) = edge;
        }
        if (column == 0) {
            At(p, 0, i) = edge;
            At(p, 1, i) = edge;
        }
        if (column == 2) {
            At(p, kSide - 1, i) = edge;
            At(p, kSide - 2, i) = edge;
        }
    }
    return p;
}

// A box of |side| in the force colour with a black rim, in |rows| looks
// one under the other (normal, hovered, pressed, unavailable).
ArchivePicture ForceBox(int side, int colour, int rows) {
    ArchivePicture p = Flat(side, side * rows, 0);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t fill = row == 3 ? kGreyIndex : ForceColourIndex(colour);
        const std::uint8_t rim = row == 1 ? kWhiteIndex : row == 2 ? kLightIndex : kBlack;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
                At(p, x, row * side + y) = edge ? rim : fill;
            }
        }
    }
    return p;
}

// A marker icon: a disc in a colour of its own on a clear ground.
ArchivePicture Icon(int side, std::uint8_t fill) {
    ArchivePicture p = Flat(side, side, 0);
    const int c = side / 2;
    const int r = side / 2 - 1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int d = (x - c) * (x - c) + (y - c) * (y - c);
            if (d <= r * r) {
                At(p, x, y) = d >= (r - 1) * (r - 1) ? kBlack : fill;
            }
        }
    }
    return p;
}

// The hover panes' plates: own force (398), others and enemies (407),
// friends (416).
constexpr int kPlateFirst[3] = {398, 407, 416};
constexpr std::uint8_t kPlateFill[3] = {Cube(0, 1, 3), Cube(2, 1, 1), Cube(0, 2, 1)};
constexpr std::uint8_t kPlateEdge[3] = {Cube(2, 4, 5), Cube(5, 3, 2), Cube(3, 5, 3)};

}  // namespace

ArchivePalette PanelPalette() {
    return RampPalette({{90, 110, 150},
                        {200, 170, 120},
                        {60, 140, 90},
                        {230, 210, 160},
                        {170, 60, 50},
                        {250, 250, 250},
                        {240, 200, 70},
                        {220, 130, 50},
                        {50, 60, 90}});
}

bool IsPanelPicture(int slot) {
    return slot >= 6026 && slot <= 6072;
}

ArchivePicture PanelPicture(int slot, const MapPictureShape& s) {
    const int w = s.cellWidth * s.columns;
    const int h = s.cellHeight * s.rows;
    Canvas c(w, h);
    switch (slot) {
        case 6063:
            DrawLeftFrame(c, w);
            break;
        case 6057:
            DrawRightFrame(c, w, h);
            break;
        case 6059:
            DrawColumn(c, w, h);
            break;
        case 6034:
            DrawPanel(c, w, h, 8, 14);
            break;
        case 6036:
            DrawPanel(c, w, h, 8, 30);
            break;
        case 6069:
            c.Bevel(0, 0, w, h, S(kWood, 8), S(kWood, 13), S(kWood, 3));
            Well(c, 4, 4, w - 8, h - 8);
            break;
        case 6072:
            c.Bevel(0, 0, w, h, S(kWood, 9), S(kWood, 14), S(kWood, 4));
            Well(c, 36, 3, w - 40, h - 6);
            break;
        case 6064:
        case 6065:
            DrawGauge(c, w, h, slot == 6065);
            break;
        case 6038:
            DrawGauge(c, w, h, true);
            break;
        case 6039:
        case 6040:
        case 6041:
        case 6042:
            DrawSeason(c, w, h, slot - 6039);
            break;
        case 6060:
            Well(c, 0, 0, w, h);
            break;
        case 6035:
        case 6037:
            DrawLinePlate(c, w, h);
            break;
        case 6070:
            DrawRings(c, s, kGold);
            break;
        case 6071:
            DrawRings(c, s, kWhite);
            break;
        case 6026:
        case 6027:
        case 6043:
        case 6044:
        case 6045:
        case 6046:
        case 6047:
        case 6048:
        case 6049:
        case 6050:
        case 6051:
        case 6052:
        case 6061:
        case 6062:
            DrawButton(c, s, slot == 6062 ? kRed : slot == 6043 ? kGreen : kSteel);
            break;
        default:
            DrawParts(c, s);
            break;
    }
    return c.Take();
}

bool PanelCommonPicture(int slot, ArchivePicture* picture) {
    for (int plate = 0; plate < 3; ++plate) {
        if (slot >= kPlateFirst[plate] && slot < kPlateFirst[plate] + 9) {
            *picture = PlatePart(slot - kPlateFirst[plate], kPlateFill[plate], kPlateEdge[plate]);
            return true;
        }
    }
    if (slot == 425) {
        // The row separator: its left 128 pixels are used.
        ArchivePicture p = Flat(160, 2, kLightIndex);
        std::fill_n(p.pixels.begin() + 160, 160, kDarkIndex);
        *picture = std::move(p);
        return true;
    }
    if (slot >= 999 && slot <= 1049) {
        *picture = ForceBox(6, slot - 999, 1);  // other buildings' marks
    } else if (slot >= 1050 && slot <= 1102) {
        *picture = ForceBox(12, slot - 1050, 1);  // the panel's city marks and ranking
    } else if (slot >= 1103 && slot <= 1154) {
        *picture = ForceBox(12, slot - 1103, 4);  // the lists' city marks, four looks
    } else if (slot == 1155) {
        *picture = Icon(16, kWhiteIndex);  // a chosen city's ring
    } else if (slot == 1156) {
        *picture = Plate(880, 730, Cube(1, 1, 2));  // the ranking pane
    } else if (slot >= 1157 && slot <= 1159) {
        // The overview's layer buttons: four looks of 108 x 60.
        ArchivePicture p = Flat(4 * 108, 60, 0);
        for (int look = 0; look < 4; ++look) {
            const ArchivePicture cell =
                Plate(108, 60, look == 3 ? kDarkGreyIndex : Cube(1 + look, 2, 1 + slot - 1157));
            for (int y = 0; y < 60; ++y) {
                std::copy_n(cell.pixels.begin() + y * 108, 108,
                            p.pixels.begin() + y * 4 * 108 + look * 108);
            }
        }
        *picture = std::move(p);
    } else if (slot == 1160) {
        *picture = Plate(768, 160, Cube(1, 1, 2));  // under the ranking's columns
    } else if (slot == 1161 || slot == 1165) {
        *picture = RegionPicture(slot == 1165, false);
    } else if (slot == 1162 || slot == 1166) {
        *picture = RegionPicture(slot == 1166, true);
    } else if (slot == 1163 || slot == 1167) {
        *picture = OverviewBackground(slot == 1167);
    } else if (slot == 1164) {
        *picture = Plate(96, 64, Cube(1, 3, 1));  // the list overview's extra island
    } else if (slot >= 1170 && slot <= 1219) {
        *picture = ForceBox(4, slot - 1170, 1);  // unit marks
    } else if (slot >= 1246 && slot <= 1253) {
        *picture = Icon(14, Cube((slot * 3) % 6, (slot * 5) % 6, 5));
    } else {
        return false;
    }
    return true;
}

std::uint8_t ForceColourIndex(int colour) {
    if (colour == 50) {
        return kGreyIndex;
    }
    if (colour < 0 || colour > 50) {
        return kDarkGreyIndex;
    }
    // Fifty bright colours of the cube, neighbours far apart in hue.
    static constexpr std::array<std::uint8_t, 50> kColours = [] {
        std::array<std::uint8_t, 50> colours{};
        int n = 0;
        for (int level = 5; level >= 2 && n < 50; --level) {
            // Round the hue circle: red, yellow, green, cyan, blue, magenta.
            for (int step = 0; step < 6 * level && n < 50; ++step) {
                const int sector = step / level;
                const int t = step % level;
                int r = 0;
                int g = 0;
                int b = 0;
                switch (sector) {
                    case 0:
                        r = level;
                        g = t;
                        break;
                    case 1:
                        r = level - t;
                        g = level;
                        break;
                    case 2:
                        g = level;
                        b = t;
                        break;
                    case 3:
                        g = level - t;
                        b = level;
                        break;
                    case 4:
                        b = level;
                        r = t;
                        break;
                    default:
                        b = level - t;
                        r = level;
                        break;
                }
                colours[static_cast<std::size_t>(n++)] = Cube(r, g, b);
            }
        }
        return colours;
    }();
    return kColours[static_cast<std::size_t>((colour * 7) % 50)];
}

ArchivePalette ForceColourPalette(const ArchivePalette& common) {
    ArchivePalette palette = common;
    for (int colour = 0; colour <= 51; ++colour) {
        const std::uint8_t index = ForceColourIndex(colour);
        for (int k = 0; k < 4; ++k) {
            palette.colors[colour + 1][k] = common.colors[index][k];
        }
    }
    return palette;
}

}  // namespace demo
