// The raster dispatch: a rectangle of a bank picture drawn into a memory DIB
// in the mode of the picture's draw-flag word, through the blitter library
// or the layer's own row copies.

#include <cstring>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/dib_color.h"
#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "framework/pixel_buffer.h"

namespace {

// A checked blit: both rectangles inside their images, destination rows
// addressed through the DIB.
struct Blit {
    PixelBuffer& buffer;
    CMemDIB& dib;
    int dx;
    int dy;
    int width;
    int height;
    int sx;
    int sy;
    int srcDepth;
    int dstDepth;

    // The first destination row; *step to the next row below.
    std::uint8_t* DestRow(std::ptrdiff_t* step) const {
        return dib.GetRowAddress(dx, dy, width, height, step);
    }
    const std::uint8_t* SourceRow(int row) const { return buffer.PixelAddress(sx, sy + row); }
    BlitSurface Dest() const { return MakeDestSurface(dib, dx, dy); }
    BlitSurface Source() const { return MakeSourceSurface(buffer, sx, sy); }
};

// False when a rectangle reaches outside its image or the pixels are absent.
bool Prepare(const Blit& b) {
    if (b.width <= 0 || b.height <= 0 || b.buffer.bits == nullptr || b.sx < 0 || b.sy < 0 ||
        static_cast<long long>(b.sx) + b.width > b.buffer.width ||
        static_cast<long long>(b.sy) + b.height > b.buffer.height) {
        return false;
    }
    return b.dib.HoldsRect(b.dx, b.dy, b.width, b.height);
}

// Depth classes of the layer's own row operations.
enum class DepthClass { kNone, kIndexToIndex, kIndexTo555, k555To555 };

DepthClass ClassOf(int srcDepth, int dstDepth) {
    if (dstDepth == 16) {
        if (srcDepth == 8) {
            return DepthClass::kIndexTo555;
        }
        if (srcDepth == 16) {
            return DepthClass::k555To555;
        }
        return DepthClass::kNone;
    }
    // Index copies only between 8-bit images; a 16-bit picture never lands
    // in an 8-bit DIB.
    if (dstDepth == 8 && srcDepth == 8) {
        return DepthClass::kIndexToIndex;
    }
    return DepthClass::kNone;
}

std::uint16_t PaletteTo555(const PaletteEntry& e) {
    return PackRGB555(e.red, e.green, e.blue);
}

enum class RowMode { kCopy, kStipple, kKeyedStipple };

// The layer's own copies: all pixels, or only those whose source x + y is
// even (the stipple stays anchored to the picture), optionally skipping
// index 0 or the 16-bit value 0.
void RowCopy(const Blit& b, DepthClass cls, RowMode mode) {
    const PaletteEntry* palette = b.buffer.Palette();
    std::ptrdiff_t step = 0;
    std::uint8_t* dst = b.DestRow(&step);
    for (int row = 0; row < b.height; ++row, dst += step) {
        const std::uint8_t* src = b.SourceRow(row);
        if (mode == RowMode::kCopy && cls != DepthClass::kIndexTo555) {
            std::memcpy(dst, src,
                        static_cast<std::size_t>(b.width) * (cls == DepthClass::k555To555 ? 2 : 1));
            continue;
        }
        const int first = mode == RowMode::kCopy ? 0 : ((b.sx + b.sy + row) & 1);
        const int stepX = mode == RowMode::kCopy ? 1 : 2;
        for (int x = first; x < b.width; x += stepX) {
            switch (cls) {
                case DepthClass::kIndexToIndex:
                    if (mode != RowMode::kKeyedStipple || src[x] != 0) {
                        dst[x] = src[x];
                    }
                    break;
                case DepthClass::kIndexTo555:
                    if (mode != RowMode::kKeyedStipple || src[x] != 0) {
                        StoreU16(dst + 2 * x, PaletteTo555(palette[src[x]]));
                    }
                    break;
                case DepthClass::k555To555: {
                    const std::uint16_t v = LoadU16(src + 2 * x);
                    if (mode != RowMode::kKeyedStipple || v != 0) {
                        StoreU16(dst + 2 * x, v);
                    }
                    break;
                }
                case DepthClass::kNone:
                    return;
            }
        }
    }
}

// The keyed copy between two 8-bit images (index 0 clear). The library's
// 8-bit copy assumes 4-byte padded source rows, which a picture's unpadded
// rows are not, so the layer does this one itself.
void KeyedIndexCopy(const Blit& b) {
    std::ptrdiff_t step = 0;
    std::uint8_t* dst = b.DestRow(&step);
    for (int row = 0; row < b.height; ++row, dst += step) {
        const std::uint8_t* src = b.SourceRow(row);
        for (int x = 0; x < b.width; ++x) {
            if (src[x] != 0) {
                dst[x] = src[x];
            }
        }
    }
}

bool IsAlpha(const DecodedDrawFlags& f) {
    return (f.mode & kDrawAlpha) != 0;
}
bool IsOpaque(const DecodedDrawFlags& f) {
    return f.mode == 0 || (IsAlpha(f) && f.level == 255);
}

}  // namespace

int PixelBuffer::BlitOpaque(CMemDIB& dib, int dx, int dy, int w, int h, int sx, int sy) {
    Blit b{*this, dib, dx, dy, w, h, sx, sy, Depth(), dib.GetDepth()};
    const DepthClass cls = ClassOf(b.srcDepth, b.dstDepth);
    if (cls == DepthClass::kNone || !Prepare(b)) {
        return 0;
    }
    const DecodedDrawFlags f = DecodeDrawFlags(drawFlags);
    const BlitSurface dst = b.Dest();
    const BlitSurface src = b.Source();
    const bool palette = cls == DepthClass::kIndexTo555;
    if (IsOpaque(f)) {
        RowCopy(b, cls, RowMode::kCopy);
    } else if (IsAlpha(f) && f.level >= 256) {
        RowCopy(b, cls, RowMode::kStipple);
    } else if (cls == DepthClass::kIndexToIndex &&
               (IsAlpha(f) || ((f.mode & kDrawAdditive) != 0 && f.level <= 255) ||
                (f.mode & (kDrawTint | kDrawScreen | kDrawGrey)) != 0)) {
        // Blends need a 16-bit destination: between index images they copy.
        RowCopy(b, cls, RowMode::kCopy);
    } else if (IsAlpha(f)) {
        const int alpha = static_cast<int>(f.level);
        palette ? BitBltVBMPAlphablend(&dst, &src, w, h, alpha, -1)
                : BitBltAlphablend(&dst, &src, w, h, alpha, -1);
    } else if ((f.mode & kDrawAdditive) != 0 && f.level <= 255) {
        const int alpha = static_cast<int>(f.level);
        palette ? BitBltVBMPAddblendAlpha(&dst, &src, w, h, -1, alpha)
                : BitBltAddblendAlpha(&dst, &src, w, h, -1, alpha);
    } else if ((f.mode & kDrawTint) != 0) {
        const TintArguments t = DecodeTint(drawFlags);
        palette ? BitBltVBMPColorAlphablend(&dst, &src, w, h, t.color, t.alpha, t.weight, -1)
                : BitBltColorAlphablend(&dst, &src, w, h, t.color, t.alpha, t.weight, -1);
    } else if ((f.mode & kDrawScreen) != 0) {
        palette ? BitBltVBMPScreenblend(&dst, &src, w, h, -1)
                : BitBltScreenblend(&dst, &src, w, h, -1);
    } else if ((f.mode & kDrawGrey) != 0) {
        const int scale = static_cast<int>((drawFlags >> 8) & 0xFF);
        const int offset = static_cast<int>((drawFlags >> 16) & 0xFF);
        palette ? BitBltVBMPGrayScale(&dst, &src, w, h, scale, offset, -1)
                : BitBltGrayScale(&dst, &src, w, h, scale, offset, -1);
    } else {
        // Additive from 256 up, palette alpha, hidden: nothing to draw.
        return 0;
    }
    return 1;
}

int PixelBuffer::BlitKeyed(CMemDIB& dib, int dx, int dy, int w, int h, int sx, int sy) {
    Blit b{*this, dib, dx, dy, w, h, sx, sy, Depth(), dib.GetDepth()};
    const DepthClass cls = ClassOf(b.srcDepth, b.dstDepth);
    if (cls == DepthClass::kNone || !Prepare(b)) {
        return 0;
    }
    const DecodedDrawFlags f = DecodeDrawFlags(drawFlags);
    const BlitSurface dst = b.Dest();
    const BlitSurface src = b.Source();
    const bool palette = cls == DepthClass::kIndexTo555;
    const bool stipple = IsAlpha(f) && f.level >= 256;
    const bool drawn = IsOpaque(f) || IsAlpha(f) ||
                       ((f.mode & kDrawAdditive) != 0 && f.level <= 255) ||
                       (f.mode & (kDrawTint | kDrawScreen | kDrawGrey)) != 0 ||
                       ((f.mode & kDrawPaletteAlpha) != 0 && cls != DepthClass::k555To555);
    if (!drawn) {
        return 1;
    }
    if (cls == DepthClass::kIndexToIndex) {
        // Between index images every mode is a keyed copy, except stipple.
        stipple ? RowCopy(b, cls, RowMode::kKeyedStipple) : KeyedIndexCopy(b);
    } else if (IsOpaque(f)) {
        palette ? BitBltVBMPHighColor(&dst, &src, w, h, 0) : BitBltHighColor(&dst, &src, w, h, 0);
    } else if (IsAlpha(f) && f.level <= 254) {
        const int alpha = static_cast<int>(f.level);
        palette ? BitBltVBMPAlphablend(&dst, &src, w, h, alpha, 0)
                : BitBltAlphablend(&dst, &src, w, h, alpha, 0);
    } else if ((f.mode & kDrawAdditive) != 0 && f.level <= 255 && !stipple) {
        const int alpha = static_cast<int>(f.level);
        palette ? BitBltVBMPAddblendAlpha(&dst, &src, w, h, 0, alpha)
                : BitBltAddblendAlpha(&dst, &src, w, h, 0, alpha);
    } else if (stipple) {
        RowCopy(b, cls, RowMode::kKeyedStipple);
    } else if ((f.mode & kDrawTint) != 0) {
        const TintArguments t = DecodeTint(drawFlags);
        palette ? BitBltVBMPColorAlphablend(&dst, &src, w, h, t.color, t.alpha, t.weight, 0)
                : BitBltColorAlphablend(&dst, &src, w, h, t.color, t.alpha, t.weight, 0);
    } else if ((f.mode & kDrawScreen) != 0) {
        palette ? BitBltVBMPScreenblend(&dst, &src, w, h, 0)
                : BitBltScreenblend(&dst, &src, w, h, 0);
    } else if ((f.mode & kDrawGrey) != 0) {
        const int scale = static_cast<int>((drawFlags >> 8) & 0xFF);
        const int offset = static_cast<int>((drawFlags >> 16) & 0xFF);
        palette ? BitBltVBMPGrayScale(&dst, &src, w, h, scale, offset, 0)
                : BitBltGrayScale(&dst, &src, w, h, scale, offset, 0);
    } else if (palette) {
        BitBltVBMPPaletteAlpha(&dst, &src, w, h, 0);
    }
    return 1;
}

void PixelBuffer::DrawOutline(CMemDIB& dib, int dx, int dy, int w, int h, int sx, int sy, int alpha,
                              std::uint32_t color, int mode) {
    Blit b{*this, dib, dx, dy, w, h, sx, sy, Depth(), dib.GetDepth()};
    const DepthClass cls = ClassOf(b.srcDepth, b.dstDepth);
    if ((cls != DepthClass::kIndexTo555 && cls != DepthClass::k555To555) || !Prepare(b)) {
        return;
    }
    const BlitSurface dst = b.Dest();
    const BlitSurface src = b.Source();
    if (cls == DepthClass::kIndexTo555) {
        VBMPFrameBlt2(&dst, &src, w, h, alpha, 0, color, mode);
    } else {
        FrameBlt2(&dst, &src, w, h, alpha, 0, color, mode);
    }
}

void PixelBuffer::CutOut(CMemDIB& dib, int dx, int dy, int w, int h, int sx, int sy) {
    Blit b{*this, dib, dx, dy, w, h, sx, sy, Depth(), dib.GetDepth()};
    if (ClassOf(b.srcDepth, b.dstDepth) != DepthClass::kIndexTo555 || !Prepare(b)) {
        return;
    }
    std::ptrdiff_t step = 0;
    std::uint8_t* dst = b.DestRow(&step);
    for (int row = 0; row < h; ++row, dst += step) {
        const std::uint8_t* src = b.SourceRow(row);
        for (int x = 0; x < w; ++x) {
            if (src[x] != 0) {
                StoreU16(dst + 2 * x, 0);
            }
        }
    }
}
