/*
 * Unpacks a tint word into colour, weight and alpha; channels reach at most 31 * 8 = 248, weight
 * and alpha 15 * 16 = 240.
 */
#include "framework/draw_flags.h"

TintArguments DecodeTint(std::uint32_t word) {
    const std::uint32_t red = (word >> 8) & 0x1F;
    const std::uint32_t green = (word >> 13) & 0x1F;
    const std::uint32_t blue = (word >> 18) & 0x1F;
    TintArguments t;
    t.color = (red * 8) | (green * 8) << 8 | (blue * 8) << 16 | 0x80000000u;
    t.weight = static_cast<int>((word >> 24) & 0xF) * 16;
    t.alpha = static_cast<int>((word >> 28) & 0xF) * 16;
    return t;
}
