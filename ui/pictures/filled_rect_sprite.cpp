/*
 * Builds a filled and optionally framed bitmap, touching the sprite only once the bitmap exists.
 */
#include "ui/pictures/filled_rect_sprite.h"

#include "framework/mem_dib.h"

int CreateFilledRectSprite(CSprite& sprite, int width, int height, int colourIndex,
                           std::span<const PaletteEntry, 256> palette) {
    auto* dib = new CMemDIB();
    if (!dib->Create(16, width, height, nullptr, true)) {
        // Plain delete, as no reference has been taken yet.
        delete dib;
        return 0;
    }
    dib->AddRef();
    dib->Fill(kFilledRectFill);
    if (colourIndex >= 0 && colourIndex + 1 < static_cast<int>(palette.size())) {
        const PaletteEntry& entry = palette[static_cast<std::size_t>(colourIndex) + 1];
        // Blue goes high and red low: red 16, green 32, blue 255 give 0x80FF2010.
        const std::uint32_t colour = 0x80000000u | (std::uint32_t{entry.blue} << 16) |
                                     (std::uint32_t{entry.green} << 8) | entry.red;
        dib->FrameRect16(0, 0, width, height, colour);
    }
    sprite.SetMemDIB(dib);
    return 1;
}
