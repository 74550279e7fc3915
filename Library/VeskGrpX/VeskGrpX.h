#pragma once
// VeskGrpX: draws a rectangle of a 16-bit image or an 8-bit palette image
// (VBMP) onto a 16-bit 5-5-5 surface, with colour-key transparency and
// per-pixel blends, plus one keyed 8-bit to 8-bit copy.
//
// Every blit takes the destination and the source surface, the columns and
// the rows of the rectangle, then its own arguments. Nothing is clipped or
// checked here: callers clip the rectangle to both surfaces first (debug
// builds assert that they did). The return value of the blits carries no
// result. Each blit has a SIMD row loop and a plain row loop; the CPU flag
// found when the library is loaded chooses between them.
//
// 5-5-5 pixels: red in bits 10-14, green 5-9, blue 0-4; bit 15 means nothing.
// Keys: a 15-bit colour for 16-bit sources, a palette index for VBMP sources
// (every index whose 32-bit palette entry equals that entry is clear), -1 for
// no key. Colour arguments: byte 0 red, byte 1 green, byte 2 blue.

#include <cstdint>

#define VESKGRPX_API extern "C" __attribute__((visibility("default")))

// One side of a blit. Pixel memory belongs to the caller.
//  - 16-bit surface: rows of (width * 2 + 3) & ~3 bytes; topDown != 0 means
//    memory row 0 is image row 0, else memory row 0 is the bottom row.
//  - 8-bit surface (BitBlt256Color): rows of (width + 3) & ~3 bytes, same
//    orientation rule.
//  - VBMP source: rows of exactly `width` index bytes, always top-down; the
//    palette (256 entries of red, green, blue, alpha bytes) starts 40 bytes
//    after `header`.
// (x, y) is the rectangle's top-left corner in image coordinates.
struct BlitSurface {
    const void* header;  // bitmap header; read for VBMP sources only
    int32_t width;
    int32_t height;
    void* bits;
    int32_t topDown;
    int32_t x;
    int32_t y;
};

// 1 when the processor reports the MMX feature bit (checked on every call).
VESKGRPX_API int IsMMXSupported();

// Copies and colour-key copies.
VESKGRPX_API int BitBltHighColor(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int key);
VESKGRPX_API int BitBltVBMPHighColor(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key);
VESKGRPX_API int BitBlt256Color(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key);

// Alpha blends.
VESKGRPX_API int BitBltAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                  int rows, int alpha, int key);
VESKGRPX_API int BitBltVBMPAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                      int rows, int alpha, int key);
VESKGRPX_API int BitBltAlpha(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                             int alpha, int key);
VESKGRPX_API int BitBltVBMPAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int alpha, int key);
VESKGRPX_API int BitBltIndexAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, uint32_t indexColor, int alpha, int key);
VESKGRPX_API int BitBltVBMPIndexAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, uint32_t indexColor, int alpha,
                                           int key);
VESKGRPX_API int BitBltColorAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, uint32_t color, int alpha, int weight, int key);
VESKGRPX_API int BitBltVBMPColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, uint32_t color, int alpha,
                                           int weight, int key);
VESKGRPX_API int Fogblend(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                          uint32_t color, int strength, int key);
VESKGRPX_API int VBMPFogblend(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                              uint32_t color, int strength, int key);
VESKGRPX_API int BitBltVBMPPaletteAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int key);

// Additive, multiplicative and screen blends. Note the order: key before
// alpha in the ...Alpha blits, colour first in the Color... blits.
VESKGRPX_API int BitBltAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key);
VESKGRPX_API int BitBltVBMPAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                    int rows, int key);
VESKGRPX_API int BitBltAddblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key, int alpha);
VESKGRPX_API int BitBltVBMPAddblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int key, int alpha);
VESKGRPX_API int BitBltColorAddblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, uint32_t color, int weight, int key);
VESKGRPX_API int BitBltVBMPColorAddblend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, uint32_t color, int weight,
                                         int key);
VESKGRPX_API int BitBltMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                int rows, int key);
VESKGRPX_API int BitBltVBMPMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                    int rows, int key);
VESKGRPX_API int BitBltMulblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int key, int alpha);
VESKGRPX_API int BitBltVBMPMulblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int key, int alpha);
VESKGRPX_API int BitBltColorMulblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, uint32_t color, int weight, int key);
VESKGRPX_API int BitBltVBMPColorMulblend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, uint32_t color, int weight,
                                         int key);
VESKGRPX_API int BitBltScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                   int rows, int key);
VESKGRPX_API int BitBltVBMPScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, int key);
VESKGRPX_API int BitBltScreenblendAlpha(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int key, int alpha);
VESKGRPX_API int BitBltVBMPScreenblendAlpha(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int key, int alpha);
VESKGRPX_API int BitBltColorScreenblend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, uint32_t color, int weight, int key);
VESKGRPX_API int BitBltVBMPColorScreenblend(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, uint32_t color, int weight,
                                            int key);

// Grey scale, phasing (vertical gradient over a band of `bandLength` rows,
// `phase` of them above the rectangle) and fading (full strength above the
// band that starts at source row `bandStart`, fading across it, nothing below).
VESKGRPX_API int BitBltGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                 int rows, int scale, int offset, int key);
VESKGRPX_API int BitBltVBMPGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                     int rows, int scale, int offset, int key);
VESKGRPX_API int BitBltPhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                         int columns, int rows, int alpha, int key, int phase,
                                         int bandLength);
VESKGRPX_API int BitBltVBMPPhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                             int columns, int rows, int alpha, int key, int phase,
                                             int bandLength);
VESKGRPX_API int BitBltPhasingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                              int columns, int rows, uint32_t color, int alpha,
                                              int weight, int key, int phase, int bandLength);
VESKGRPX_API int BitBltVBMPPhasingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                  int columns, int rows, uint32_t color, int alpha,
                                                  int weight, int key, int phase, int bandLength);
VESKGRPX_API int BitBltPhasingGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int alpha, int key, int scale, int offset,
                                        int phase, int bandLength);
VESKGRPX_API int BitBltVBMPPhasingGrayScale(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int alpha, int key, int scale,
                                            int offset, int phase, int bandLength);
VESKGRPX_API int BitBltReversePhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                int columns, int rows, int alpha, int key,
                                                int phase, int bandLength);
VESKGRPX_API int BitBltVBMPReversePhasingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                    int columns, int rows, int alpha, int key,
                                                    int phase, int bandLength);
VESKGRPX_API int BitBltFadingAlphablend(const BlitSurface* dst, const BlitSurface* src, int columns,
                                        int rows, int alpha, int key, int bandStart,
                                        int bandLength);
VESKGRPX_API int BitBltVBMPFadingAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                            int columns, int rows, int alpha, int key,
                                            int bandStart, int bandLength);
VESKGRPX_API int BitBltFadingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                             int columns, int rows, int key, uint32_t color,
                                             int weight, int bandStart, int bandLength);
VESKGRPX_API int BitBltVBMPFadingColorAlphablend(const BlitSurface* dst, const BlitSurface* src,
                                                 int columns, int rows, int key, uint32_t color,
                                                 int weight, int bandStart, int bandLength);
VESKGRPX_API int BitBltFadingGrayScale(const BlitSurface* dst, const BlitSurface* src, int columns,
                                       int rows, int key, int scale, int offset, int bandStart,
                                       int bandLength);
VESKGRPX_API int BitBltVBMPFadingGrayScale(const BlitSurface* dst, const BlitSurface* src,
                                           int columns, int rows, int key, int scale, int offset,
                                           int bandStart, int bandLength);

// Outlines: blend `color` at `alpha` over the destination pixels along the
// borders between clear and opaque source pixels. The source itself is not
// drawn. Mode 0 paints one pixel of each border pair, any other mode both.
VESKGRPX_API int FrameBlt2(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                           int alpha, int key, uint32_t color, int mode);
VESKGRPX_API int VBMPFrameBlt2(const BlitSurface* dst, const BlitSurface* src, int columns,
                               int rows, int alpha, int key, uint32_t color, int mode);
VESKGRPX_API int FrameBlt(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                          int alpha, int key, uint32_t color);
VESKGRPX_API int VBMPFrameBlt(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                              int alpha, int key, uint32_t color);
