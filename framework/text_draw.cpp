// Drawing of a text sprite's runs: glyphs from the sheets through the
// palette-alpha blit, with shadow, outline and underline, and embedded
// pictures through the palette copy.

#include <algorithm>
#include <cstring>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/draw_flags.h"
#include "framework/pixel_buffer.h"
#include "framework/text_base.h"

namespace {

// The pixel value of an underlined glyph's last row.
constexpr std::uint8_t kUnderlineLevel = 14;

// Eight one-pixel offsets of the outline, in drawing order.
constexpr int kOutlineOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                       {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

enum class GlyphBlit { kPaletteAlpha, kPaletteCopy };

// Blits the 8-bit DIB |source| (top-down) at (x, y) of |target|, inside the
// clip and the target; entry 0 of its colour table is clear.
void BlitPaletteImage(CMemDIB& target, CMemDIB& source, int x, int y, const DibRect& clip,
                      GlyphBlit mode) {
    const long long left = std::max<long long>({x, clip.left, 0});
    const long long top = std::max<long long>({y, clip.top, 0});
    const long long right = std::min<long long>(
        {static_cast<long long>(x) + source.GetWidth(), clip.right, target.GetWidth()});
    const long long bottom = std::min<long long>(
        {static_cast<long long>(y) + source.GetHeight(), clip.bottom, target.GetHeight()});
    if (right <= left || bottom <= top) {
        return;
    }
    const BlitSurface dst = MakeDestSurface(target, static_cast<int>(left), static_cast<int>(top));
    // Palette images are read with rows of exactly `width` bytes: the DIB's
    // row length stands in for its width.
    const BlitSurface src{source.GetHeader(),
                          source.GetRowLength(),
                          source.GetHeight(),
                          source.GetBits(),
                          1,
                          static_cast<int>(left - x),
                          static_cast<int>(top - y)};
    const int columns = static_cast<int>(right - left);
    const int rows = static_cast<int>(bottom - top);
    if (mode == GlyphBlit::kPaletteAlpha) {
        BitBltVBMPPaletteAlpha(&dst, &src, columns, rows, 0);
    } else {
        BitBltVBMPHighColor(&dst, &src, columns, rows, 0);
    }
}

// The glyph DIB's colour table from one of the 32 font palettes, alphas
// divided by |alphaDivisor|; every entry but 0 made non-black so that only
// entry 0 is clear.
void LoadColorTable(CMemDIB& glyph, const std::uint8_t* palettes, int palette, int alphaDivisor) {
    auto* table = reinterpret_cast<std::uint8_t*>(glyph.GetHeader()->colors);
    std::memcpy(table, palettes + palette * kFontPaletteEntries * 4, kFontPaletteEntries * 4);
    for (int i = 0; i < kFontPaletteEntries; ++i) {
        std::uint8_t* e = table + 4 * i;
        e[3] = static_cast<std::uint8_t>(e[3] / alphaDivisor);
        if (i != 0 && e[0] == 0 && e[1] == 0 && e[2] == 0) {
            e[2] = 1;
        }
    }
}

}  // namespace

void CTextBase::Draw(int x, int y, const DibRect& clip) {
    CMemDIB* const* target = GetTextEngine().target;
    if (target != nullptr && *target != nullptr) {
        DrawTextTo(x, y, clip, **target);
    }
}

void CTextBase::RenderPicture(CMemDIB& dib, int, int font) const {
    const int size = GetGlyphSize(font);
    if (dib.Create(8, size, size, nullptr, true)) {
        dib.Fill(0);
    }
}

void CTextBase::DrawTextTo(int x, int y, const DibRect& clip, CMemDIB& target) {
    const std::span<const TextRun> runs = GetRuns();
    if (IsHidden() || GetMemDIB() == nullptr || runs.empty() || target.GetDepth() != 16) {
        return;
    }
    const TextEngine& engine = GetTextEngine();
    const FontInfo font = GetFontInfo(font_);
    const int size = font.glyphSize;
    const bool glyphsUsable =
        engine.palettes != nullptr && font.sheet != nullptr && IsUsableGlyphSize(size);
    CMemDIB glyph;
    if (glyphsUsable && !glyph.Create(8, size, size, nullptr, true)) {
        return;
    }
    const int sheetRow = engine.sheetWidth / 2;
    for (const TextRun& run : runs) {
        const int px = x + run.x;
        const int py = y + run.y;
        if ((run.attributes & kRunPicture) != 0) {
            CMemDIB picture;
            RenderPicture(picture, run.glyph, font_);
            if (picture.GetDepth() == 8 && picture.GetBits() != nullptr && picture.IsTopDown()) {
                BlitPaletteImage(target, picture, px, py, clip, GlyphBlit::kPaletteCopy);
            }
            continue;
        }
        if (!glyphsUsable || run.glyph < 0 || run.glyph >= kGlyphCacheSize) {
            continue;
        }
        // The glyph from its sheet cell, one level (0..15) per byte.
        const std::uint8_t* cell =
            font.sheet +
            static_cast<std::ptrdiff_t>(size) * (run.glyph / kSheetColumns) * sheetRow +
            size * (run.glyph % kSheetColumns) / 2;
        for (int row = 0; row < size; ++row) {
            const std::uint8_t* in = cell + static_cast<std::ptrdiff_t>(row) * sheetRow;
            std::uint8_t* out = glyph.GetPixelAddress(0, row);
            for (int i = 0; i < size / 2; ++i) {
                out[2 * i] = in[i] >> 4;
                out[2 * i + 1] = in[i] & 0x0F;
            }
        }
        if ((run.attributes & kRunUnderline) != 0) {
            std::memset(glyph.GetPixelAddress(0, size - 1), kUnderlineLevel,
                        static_cast<std::size_t>(size));
        }
        const int effect = (run.attributes & kRunEffectColorMask) >> 8;
        if ((run.attributes & kRunShadow) != 0) {
            LoadColorTable(glyph, engine.palettes, effect, 1);
            BlitPaletteImage(target, glyph, px + 1, py + 1, clip, GlyphBlit::kPaletteAlpha);
        } else if ((run.attributes & kRunOutline) != 0) {
            LoadColorTable(glyph, engine.palettes, effect, 4);
            for (const auto& offset : kOutlineOffsets) {
                BlitPaletteImage(target, glyph, px + offset[0], py + offset[1], clip,
                                 GlyphBlit::kPaletteAlpha);
            }
        }
        LoadColorTable(glyph, engine.palettes, run.attributes & kRunColorMask, 1);
        BlitPaletteImage(target, glyph, px, py, clip, GlyphBlit::kPaletteAlpha);
    }
}
