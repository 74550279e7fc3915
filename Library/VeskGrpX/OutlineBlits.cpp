// Outline blits: a colour blended over the destination pixels along the
// borders between clear (key) and opaque pixels of the source.
//
// Each source pixel is compared with its left neighbour (none in the first
// column) and, when that pair is no border, with its lower neighbour (the row
// processed before; none in the bottom row). For a border pair:
//   SIMD path, mode 0: the clear pixel of the pair is painted (an outline
//     outside the shape); other modes: the neighbour, then the pixel.
//   Plain path, mode 0: always the neighbour; other modes: the neighbour is
//     blended and the same value is written to the pixel as well.
// Painting blends from the value the pixel holds at that moment, so pixels
// can be painted more than once.

#include "Library/VeskGrpX/BlitCore.h"
#include "Library/VeskGrpX/VeskGrpX.h"

using namespace veskgrpx;

namespace {

struct OutlineArgs {
    int alpha;
    Colour colour;
    int mode;
};

// SIMD path v = (d * (255 - a) + C * a) / 256; plain path with 256 - a.
template <bool kSimdPath>
uint16_t Tinted(uint16_t dw, const OutlineArgs& o) {
    const Rgb d = Split(dw);
    const int a = o.alpha;
    const int na = kSimdPath ? 255 - a : 256 - a;
    const int* c = o.colour.c;
    return Pack((d.r * na + c[0] * a) >> 8, (d.g * na + c[1] * a) >> 8, (d.b * na + c[2] * a) >> 8);
}

template <bool kSimdPath>
void Paint(uint8_t* p, const OutlineArgs& o) {
    Store16(p, Tinted<kSimdPath>(Load16(p), o));
}

// Clear tests of a 16-bit source. The SIMD path tests the pixel itself on its
// low 15 bits and its neighbours on all 16; the plain path tests all on 15.
template <bool kSimdPath>
struct Clear16 {
    int key;
    bool Pixel(const uint8_t* s) const { return (Load16(s) & 0x7FFF) == key; }
    bool Neighbour(const uint8_t* s) const {
        const uint16_t w = Load16(s);
        return kSimdPath ? int{w} == key : (w & 0x7FFF) == key;
    }
    static constexpr int kBytes = 2;
};

// Clear tests of a palette source: the index's 32-bit entry equals the key's.
struct ClearVbmp {
    bool clear[256];
    ClearVbmp(const uint8_t* palette, int key) {
        const uint32_t keyEntry = KeyEntry(palette, key);
        for (int i = 0; i < 256; ++i) {
            clear[i] = Load32(palette + 4 * i) == keyEntry;
        }
    }
    bool Pixel(const uint8_t* s) const { return clear[*s]; }
    bool Neighbour(const uint8_t* s) const { return clear[*s]; }
    static constexpr int kBytes = 1;
};

template <bool kSimdPath, class Clear>
inline void OutlinePixel(const Walk& w, int k, int x, const Clear& cls, const OutlineArgs& o) {
    const uint8_t* s = w.src + k * w.srcStep + Clear::kBytes * x;
    uint8_t* cur = w.dst + k * w.dstStep + 2 * x;
    const bool clear = cls.Pixel(s);
    uint8_t* neighbour = nullptr;
    if (x > 0 && cls.Neighbour(s - Clear::kBytes) != clear) {
        neighbour = cur - 2;
    } else if (k > 0 && cls.Neighbour(s - w.srcStep) != clear) {
        neighbour = cur - w.dstStep;
    } else {
        return;
    }
    if (kSimdPath) {
        if (o.mode == 0) {
            Paint<true>(clear ? cur : neighbour, o);
        } else {
            Paint<true>(neighbour, o);
            Paint<true>(cur, o);
        }
    } else {
        if (o.mode == 0) {
            Paint<false>(neighbour, o);
        } else {
            const uint16_t value = Tinted<false>(Load16(neighbour), o);
            Store16(neighbour, value);
            Store16(cur, value);
        }
    }
}

template <bool kSimdPath, class Clear>
void OutlineRows(const Walk& w, const Clear& cls, const OutlineArgs& o) {
    for (int k = 0; k < w.rows; ++k) {
        for (int x = 0; x < w.columns; ++x) {
            OutlinePixel<kSimdPath>(w, k, x, cls, o);
        }
    }
}

// Whether any of the eight pixels from x on can form a border pair: the
// lanes compare the clear flags of the pixels with those of their left and
// lower neighbours. Blocks without a border (the inside and the outside of a
// shape) are skipped; the others go pixel by pixel.
inline bool BlockMayHaveBorder(const Walk& w, int k, int x, __m128i keyv) {
    const uint8_t* s = w.src + k * w.srcStep + 2 * x;
    const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i curClear = _mm_cmpeq_epi16(v::And(cur, v::Set(0x7FFF)), keyv);
    __m128i diff = _mm_setzero_si128();
    if (x > 0) {
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s - 2));
        diff = _mm_xor_si128(curClear, _mm_cmpeq_epi16(left, keyv));
    } else {
        // Lane 0 has no left neighbour.
        const __m128i left = _mm_slli_si128(_mm_cmpeq_epi16(cur, keyv), 2);
        diff = _mm_slli_si128(_mm_srli_si128(_mm_xor_si128(curClear, left), 2), 2);
    }
    if (k > 0) {
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s - w.srcStep));
        diff = v::Or(diff, _mm_xor_si128(curClear, _mm_cmpeq_epi16(lower, keyv)));
    }
    return _mm_movemask_epi8(diff) != 0;
}

void OutlineSimd16(const Walk& w, int key, const OutlineArgs& o) {
    const Clear16<true> cls{key};
    const __m128i keyv = v::Set(key & 0xFFFF);
    for (int k = 0; k < w.rows; ++k) {
        int x = 0;
        for (; x + 8 <= w.columns; x += 8) {
            if (BlockMayHaveBorder(w, k, x, keyv)) {
                for (int i = 0; i < 8; ++i) {
                    OutlinePixel<true>(w, k, x + i, cls, o);
                }
            }
        }
        for (; x < w.columns; ++x) {
            OutlinePixel<true>(w, k, x, cls, o);
        }
    }
}

template <Source kKind>
int Outline(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int alpha,
            int key, uint32_t colour, int mode) {
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    AssertCall(dst, src, columns, rows, kKind, key);
    const Walk w = MakeWalk<kKind>(*dst, *src, columns, rows);
    const OutlineArgs o{alpha > 254 ? 255 : alpha, ColourBytes(colour), mode};
    if constexpr (kKind == Source::k16) {
        if (g_simdFlag != 0) {
            OutlineSimd16(w, key, o);
        } else {
            OutlineRows<false>(w, Clear16<false>{key}, o);
        }
    } else {
        const ClearVbmp cls(w.palette, key);
        if (g_simdFlag != 0) {
            OutlineRows<true>(w, cls, o);
        } else {
            OutlineRows<false>(w, cls, o);
        }
    }
    return 0;
}

}  // namespace

VESKGRPX_API int FrameBlt2(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                           int alpha, int key, uint32_t color, int mode) {
    return Outline<Source::k16>(dst, src, columns, rows, alpha, key, color, mode);
}

VESKGRPX_API int VBMPFrameBlt2(const BlitSurface* dst, const BlitSurface* src, int columns,
                               int rows, int alpha, int key, uint32_t color, int mode) {
    return Outline<Source::kVbmp>(dst, src, columns, rows, alpha, key, color, mode);
}

VESKGRPX_API int FrameBlt(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                          int alpha, int key, uint32_t color) {
    return Outline<Source::k16>(dst, src, columns, rows, alpha, key, color, 0);
}

VESKGRPX_API int VBMPFrameBlt(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                              int alpha, int key, uint32_t color) {
    return Outline<Source::kVbmp>(dst, src, columns, rows, alpha, key, color, 0);
}
