#pragma once
// The small translucent square that marks a force's colour beside a name
// (the object-pick menu, the progress log, the speech plates): a dark
// translucent box with a 1-pixel frame in the force's colour.

#include <cstdint>
#include <span>

#include "framework/pixel_buffer.h"
#include "framework/sprite.h"

inline constexpr std::uint32_t kFilledRectFill = 0x80080808u;

// Gives |sprite| a new 16-bit width x height bitmap filled with
// kFilledRectFill; for a colour index of 0 to 254 it is framed in entry
// index + 1 of the 256-entry |palette| (entry 0 is the palette's
// transparent one). Any other index, 255 among them since no entry follows
// it, gives no frame. 0 when the bitmap cannot be made (the sprite is left
// as it was), else 1.
int CreateFilledRectSprite(CSprite& sprite, int width, int height, int colourIndex,
                           std::span<const PaletteEntry, 256> palette);
