#pragma once
// The draw-flag word of sprites, visual objects, pixel buffers and memory
// DIBs: the low byte holds mode bits, the bits above a level whose meaning
// depends on the mode.

#include <cstdint>

enum DrawFlagMode : std::uint32_t {
    kDrawHidden = 0x01,        // sprites and visual objects skip the draw
    kDrawAlpha = 0x02,         // level 0-254 translucency, 255 opaque, 256+ stipple
    kDrawAdditive = 0x04,      // level 0-255 strength, 256+ draws nothing
    kDrawTint = 0x08,          // colour, weight and alpha packed in bits 8-31
    kDrawScreen = 0x10,        // level ignored
    kDrawGrey = 0x20,          // bits 8-15 scale, bits 16-23 offset
    kDrawPaletteAlpha = 0x40,  // palette pictures drawn with a key only
};

struct DecodedDrawFlags {
    std::uint32_t mode;  // the low byte
    // Alpha and additive: bits 8-31, 256 for anything from 256 up. Tint:
    // bits 8-31. Screen: 0. Grey: bits 8-23. Other modes carry no level;
    // it is then 255.
    std::uint32_t level;
};

// Asked by every blit, hence inline.
inline DecodedDrawFlags DecodeDrawFlags(std::uint32_t word) {
    DecodedDrawFlags d{word & 0xFF, 255};
    if ((d.mode & (kDrawAlpha | kDrawAdditive)) != 0) {
        d.level = word >> 8;
        if (d.level >= 256) {
            d.level = 256;
        }
    } else if ((d.mode & kDrawTint) != 0) {
        d.level = word >> 8;
    } else if ((d.mode & kDrawScreen) != 0) {
        d.level = 0;
    } else if ((d.mode & kDrawGrey) != 0) {
        d.level = (word >> 8) & 0xFFFF;
    }
    return d;
}

// The colour-tint fields of a word with kDrawTint.
struct TintArguments {
    std::uint32_t color;  // colour value: each 5-bit field times 8, marker 0x80 in byte 3
    int alpha;            // the alpha nibble times 16
    int weight;           // the weight nibble times 16
};

TintArguments DecodeTint(std::uint32_t word);
