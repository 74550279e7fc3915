/*
 * Converts between map squares and screen pixels on the diamond grid, where a square's flat box is
 * 64 by 32 pixels. SquareToScreen gives the box's top left, and ScreenToSquare goes back from a
 * pixel as if the land were flat. PickSquare starts from that flat answer and uses SideOfDiamond
 * to correct it for raised land. Height 1 is the level drawn without a shift, both when picking
 * and in LandHeightAt.
 */
#include "map/map_geometry.h"

#include "game/world/game_data.h"
#include "game/world/square_data.h"
#include "game/world/world_tables.h"

namespace {

// The corner flags of a square (its picture value A): a raised corner is
// drawn 10 pixels higher.
constexpr int kTopRaised = 1;
constexpr int kBottomRaised = 2;
constexpr int kLeftRaised = 4;
constexpr int kRightRaised = 8;

constexpr int kPickPasses = 6;

// Where the pixel lies against the square's drawn diamond.
enum class DiamondSide { kAbove, kOn, kBelow };

// Each edge is interpolated between two corners over 32 columns: with the top raised and the left
// not, dx 16 gives an upper edge of -10 + 26 * 16 * 2 / 64 = 3. A pixel on the upper edge counts
// as on the diamond, one on the lower edge as below it.
DiamondSide SideOfDiamond(const CSquareData& square, const CIntPoint& box, const CIntPoint& pixel) {
    const int corners = square.GetPictureA();
    const int top = (corners & kTopRaised) != 0 ? -10 : 0;
    const int bottom = (corners & kBottomRaised) != 0 ? 22 : 32;
    const int left = (corners & kLeftRaised) != 0 ? 6 : 16;
    const int right = (corners & kRightRaised) != 0 ? 6 : 16;
    const int dx = pixel.x - box.x;
    int upper = 0;
    int lower = 0;
    if (dx < 32) {
        upper = top + ((left - top) * (32 - dx) * 2) / 64;
        lower = left + ((bottom - left) * dx * 2) / 64;
    } else {
        upper = top + ((right - top) * (dx - 32) * 2) / 64;
        lower = right + ((bottom - right) * (64 - dx) * 2) / 64;
    }
    const int base = box.y - 10 * square.GetHeight() + 10;
    if (pixel.y < upper + base) {
        return DiamondSide::kAbove;
    }
    return pixel.y < lower + base ? DiamondSide::kOn : DiamondSide::kBelow;
}

}  // namespace

CIntPoint SquareToScreen(const CIntPoint& square) {
    const int width = GetMapWidth();
    return CIntPoint((64 * (width + square.x - square.y)) / 2 - 32,
                     (32 * (square.x + square.y)) / 2);
}

CIntPoint SquareXYToScreenCenter(int x, int y) {
    return MakeOffsetPoint(SquareToScreen(CIntPoint(x, y)), 32, 16);
}

CIntPoint SquareToScreenCenter(const CIntPoint& square) {
    return SquareXYToScreenCenter(square.x, square.y);
}

CIntPoint ScreenToSquare(const CIntPoint& pixel) {
    const int width = GetMapWidth();
    int cx = pixel.x / 32;
    int cy = pixel.y / 16;
    const int rx = pixel.x % 32;
    const int ry = pixel.y % 16;
    // The parity tells which way the diamond edge crosses this 32 by 16 cell: rising to the right
    // when it matches the width's, else falling. For width 100, pixel (3200, 16) lies in cell
    // (100, 1), takes the falling case to cy 2 and ends at square (0, 0).
    if ((cx + cy) % 2 == width % 2) {
        if ((rx + 2 * ry) * 16 > 512) {
            ++cx;
            ++cy;
        }
    } else if ((rx - 2 * ry) * 16 <= 0) {
        ++cy;
    } else {
        ++cx;
    }
    const int g = cy >= 0 ? cy - 2 : cy - 1;
    const int d = cx - width;
    return CIntPoint((g + d) / 2, (g - d) / 2);
}

CIntPoint PickSquare(const CIntPoint& pixel) {
    CIntPoint square = ScreenToSquare(pixel);
    bool found = false;
    for (int pass = 0; pass < kPickPasses; ++pass) {
        const CIntPoint box = SquareToScreen(square);
        const int dx = pixel.x - box.x;
        const CSquareData* record = square.IsOnMap() ? GetSquareAtXY(square.x, square.y) : nullptr;
        // A start off the map steps down the screen, towards squares whose raised land may be
        // drawn over this pixel.
        if (record == nullptr) {
            if (dx < 32) {
                ++square.y;
            } else {
                ++square.x;
            }
            continue;
        }
        found = true;
        const DiamondSide side = SideOfDiamond(*record, box, pixel);
        if (side == DiamondSide::kOn) {
            return square;
        }
        // Above the diamond the pixel belongs to a square further up the
        // screen, below it to one further down; on the middle column both
        // grid coordinates move.
        const int step = side == DiamondSide::kAbove ? -1 : 1;
        if (side == DiamondSide::kAbove ? dx <= 32 : dx >= 32) {
            square.x += step;
        }
        if (side == DiamondSide::kAbove ? dx >= 32 : dx <= 32) {
            square.y += step;
        }
    }
    // After six passes without a hit this is the last square stepped to, itself untested and
    // possibly off the map.
    return found ? square : ScreenToSquare(pixel);
}

// Looks up the flat grid's square, not PickSquare's. Height 3 gives 20, height 0 gives -10.
int LandHeightAt(const CIntPoint& pixel) {
    const CIntPoint square = ScreenToSquare(pixel);
    if (!square.IsOnMap()) {
        return 0;
    }
    const CSquareData* record = GetSquareAtXY(square.x, square.y);
    if (!IsValidData(record)) {
        return 0;
    }
    return 10 * record->GetHeight() - 10;
}

CIntPoint LiftByLandHeight(const CIntPoint& pixel) {
    return MakeOffsetPoint(pixel, 0, -LandHeightAt(pixel));
}
