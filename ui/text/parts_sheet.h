#pragma once
// The picture sheets of buttons built at any width from three bank
// pictures: a left end, a middle tiled between the ends and a right end,
// each a sheet of one column per phase.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"

struct PartsSheet {
    // The phases side by side, width x height each; null for an empty size
    // or a sheet wider than a bitmap may be.
    std::unique_ptr<CPhasedSprite> sprite;
    // The last part that was found, or -1.
    std::int32_t lastUsed = -1;
};

// Cell k holds column k of each part: the left end at the cell's left edge,
// the right end at its right edge (each cut to the cell), the middle
// repeated between them; a missing or non-8-bit part leaves its place at
// index 0. The sprite shows one row of |phases| columns, keyed by the
// palette, and takes the palette of |palettePicture|, or of the last part
// found when that is -1.
PartsSheet BuildPartsSheet(const std::int32_t (&parts)[3], int phases, int width, int height,
                           std::int32_t palettePicture = -1);
