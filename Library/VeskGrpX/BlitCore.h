#pragma once
// Shared machinery of the blits: surface addressing, the pack, and the two
// row loops (SIMD and plain) that every 16-bit-destination blit runs with its
// own per-pixel operation.
//
// A blit walks its rectangle from the bottom image row upward, each row left
// to right; row k = 0 is the bottom row. The plain loop works one pixel at a
// time in ordinary integer code. The SIMD loop works eight pixels at a time
// in 16-bit lanes with the arithmetic of the packed-integer path (palette
// channels with their low three bits cleared, weights of 255 - a); a row's
// last pixels go through the same lane code from a small buffer, so every
// pixel gets exactly the same arithmetic.

#include "Library/VeskGrpX/VeskGrpX.h"

#include <emmintrin.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(__SSE2__)
#error "the SIMD row loops are written with SSE2 intrinsics"
#endif

namespace veskgrpx {

// Non-zero: the SIMD row loops run. Set from the CPU when the library loads.
extern int g_simdFlag;

enum class Source { k16, kVbmp };

inline int64_t Pitch16(int width) {
    return (int64_t{width} * 2 + 3) & ~int64_t{3};
}
inline int64_t Pitch8(int width) {
    return (int64_t{width} + 3) & ~int64_t{3};
}

inline uint16_t Load16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void Store16(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, 2);
}
inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Debug builds: the rectangle must lie inside the surface. The library clips
// nothing; a call outside a surface is a caller's fault.
inline void AssertInside([[maybe_unused]] const BlitSurface* s, [[maybe_unused]] int columns,
                         [[maybe_unused]] int rows) {
    assert(s != nullptr);
    assert(s->bits != nullptr);
    assert(s->x >= 0 && s->y >= 0);
    assert(int64_t{s->x} + columns <= s->width);
    assert(int64_t{s->y} + rows <= s->height);
}

inline void AssertCall(const BlitSurface* dst, const BlitSurface* src, int columns, int rows,
                       Source kind, [[maybe_unused]] int key) {
    AssertInside(dst, columns, rows);
    AssertInside(src, columns, rows);
    if (kind == Source::kVbmp) {
        assert(src->header != nullptr);
        assert(key == -1 || (key >= 0 && key <= 255));
    }
}

// The start (bottom row of the rectangle) and the upward row step of one side.
struct Side {
    uint8_t* start;
    ptrdiff_t step;
};

// A 16-bit or 8-bit surface: bottom-up unless topDown.
inline Side WalkSurface(const BlitSurface& s, int rows, int bytesPerPixel) {
    const int64_t pitch = bytesPerPixel == 2 ? Pitch16(s.width) : Pitch8(s.width);
    const int64_t row = s.topDown != 0 ? int64_t{s.y} + rows - 1 : int64_t{s.height} - s.y - rows;
    uint8_t* bits = static_cast<uint8_t*>(s.bits);
    return {bits + row * pitch + int64_t{s.x} * bytesPerPixel,
            static_cast<ptrdiff_t>(s.topDown != 0 ? -pitch : pitch)};
}

// A VBMP source: always top-down, rows of exactly `width` bytes.
inline Side WalkVbmp(const BlitSurface& s, int rows) {
    uint8_t* bits = static_cast<uint8_t*>(s.bits);
    return {bits + s.x + int64_t{s.width} * (int64_t{s.y} + rows - 1),
            -static_cast<ptrdiff_t>(s.width)};
}

inline const uint8_t* Palette(const BlitSurface& s) {
    return static_cast<const uint8_t*>(s.header) + 40;
}

// The 32-bit palette entry that a VBMP key index names; -1 stands for
// 0xFFFFFFFF, which only an all-0xFF entry matches.
inline uint32_t KeyEntry(const uint8_t* palette, int key) {
    return key == -1 ? 0xFFFFFFFFu : Load32(palette + 4 * key);
}

struct Walk {
    uint8_t* dst;
    ptrdiff_t dstStep;
    const uint8_t* src;
    ptrdiff_t srcStep;
    const uint8_t* palette;  // VBMP sources only
    int columns;
    int rows;
};

template <Source kKind>
Walk MakeWalk(const BlitSurface& dst, const BlitSurface& src, int columns, int rows) {
    const Side d = WalkSurface(dst, rows, 2);
    const Side s = kKind == Source::k16 ? WalkSurface(src, rows, 2) : WalkVbmp(src, rows);
    return {d.start, d.step, s.start, s.step, kKind == Source::kVbmp ? Palette(src) : nullptr,
            columns, rows};
}

// ---------------------------------------------------------------- plain path

// The pack: each channel result (255 or more counts as 255) keeps its top
// five bits.
inline int Sat(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
inline uint16_t Pack(int r, int g, int b) {
    return static_cast<uint16_t>((Sat(r) >> 3) << 10 | (Sat(g) >> 3) << 5 | (Sat(b) >> 3));
}

// A source pixel as the plain path sees it: 8-bit channels (5-bit channel x 8,
// or the palette bytes as stored), the palette alpha byte and the 15-bit value.
struct SrcPx {
    int r;
    int g;
    int b;
    int a;
    uint16_t s15;
};

// The destination's channels as 8-bit values.
struct Rgb {
    int r;
    int g;
    int b;
};
inline Rgb Split(uint16_t w) {
    return {(w >> 7) & 0xF8, (w >> 2) & 0xF8, (w << 3) & 0xF8};
}

// Applies f(source channel, destination channel, channel index 0 red 1 green
// 2 blue) to each channel and packs.
template <class F>
inline uint16_t PerChannel(const SrcPx& s, uint16_t dw, F f) {
    const Rgb d = Split(dw);
    return Pack(f(s.r, d.r, 0), f(s.g, d.g, 1), f(s.b, d.b, 2));
}

// ----------------------------------------------------------------- SIMD path

namespace v {
inline __m128i Set(int x) {
    return _mm_set1_epi16(static_cast<short>(x));
}
inline __m128i Mul(__m128i a, __m128i b) {
    return _mm_mullo_epi16(a, b);
}
inline __m128i Add(__m128i a, __m128i b) {
    return _mm_add_epi16(a, b);
}
inline __m128i Sub(__m128i a, __m128i b) {
    return _mm_sub_epi16(a, b);
}
inline __m128i Shr8(__m128i a) {
    return _mm_srli_epi16(a, 8);
}
inline __m128i And(__m128i a, __m128i b) {
    return _mm_and_si128(a, b);
}
inline __m128i Or(__m128i a, __m128i b) {
    return _mm_or_si128(a, b);
}
// keep ? a : b, lane by lane (keep lanes are all ones or all zeros).
inline __m128i Select(__m128i keep, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(keep, a), _mm_andnot_si128(keep, b));
}
// 8-bit channel values (5-bit channel x 8) of 15-bit pixels.
inline __m128i R(__m128i x) {
    return And(_mm_srli_epi16(x, 7), Set(0xF8));
}
inline __m128i G(__m128i x) {
    return And(_mm_srli_epi16(x, 2), Set(0xF8));
}
inline __m128i B(__m128i x) {
    return And(_mm_slli_epi16(x, 3), Set(0xF8));
}
// The pack of channel values in 0..255 (kSaturate: values up to 32767, 255 or
// more counting as 255).
template <bool kSaturate>
inline __m128i Pack(__m128i r, __m128i g, __m128i b) {
    if constexpr (kSaturate) {
        const __m128i top = Set(255);
        r = _mm_min_epi16(r, top);
        g = _mm_min_epi16(g, top);
        b = _mm_min_epi16(b, top);
    }
    const __m128i f8 = Set(0xF8);
    return Or(Or(_mm_slli_epi16(And(r, f8), 7), _mm_slli_epi16(And(g, f8), 2)),
              _mm_srli_epi16(b, 3));
}
}  // namespace v

// Eight source pixels as the SIMD path sees them: 15-bit values (palette
// colours already with their channels' low three bits cleared) and, for
// operations that ask, the palette alpha bytes.
struct SrcVec {
    __m128i px;
    __m128i alpha;
};

template <bool kSaturate, class F>
inline __m128i PerChannelV(__m128i s, __m128i d, F f) {
    return v::Pack<kSaturate>(f(v::R(s), v::R(d), 0), f(v::G(s), v::G(d), 1),
                              f(v::B(s), v::B(d), 2));
}

// Everything an operation does not override.
struct OpBase {
    // The plain path compares the whole 16-bit source word with the key.
    static constexpr bool kPlainKeyWholeWord = false;
    // The SIMD path needs the palette alpha bytes.
    static constexpr bool kNeedsPaletteAlpha = false;
    void RowPlain(int) {}
    void RowSimd(int) {}
};

// The SIMD path's view of a palette: for each index the 15-bit colour of its
// masked channels with bit 15 set when the entry equals the key entry, and
// its alpha byte.
struct PaletteTables {
    uint16_t px[256];
    uint16_t alpha[256];
};

// Four entries at a time: the 15-bit colour of the masked bytes
// ((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3), bit 15 from the comparison with
// the key entry, and the alpha byte.
inline void BuildPaletteTables(const uint8_t* palette, int key, bool withAlpha, PaletteTables& t) {
    const __m128i keyEntry = _mm_set1_epi32(static_cast<int>(KeyEntry(palette, key)));
    auto colours = [&](__m128i e) {
        const __m128i r = _mm_slli_epi32(_mm_and_si128(e, _mm_set1_epi32(0xF8)), 7);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(e, 6), _mm_set1_epi32(0x3E0));
        const __m128i b = _mm_and_si128(_mm_srli_epi32(e, 19), _mm_set1_epi32(0x1F));
        const __m128i clear = _mm_and_si128(_mm_cmpeq_epi32(e, keyEntry), _mm_set1_epi32(0x8000));
        const __m128i px = _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, clear));
        // Sign-extended, so that the signed pack keeps all 16 bits.
        return _mm_srai_epi32(_mm_slli_epi32(px, 16), 16);
    };
    for (int i = 0; i < 256; i += 8) {
        const __m128i e0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(palette + 4 * i));
        const __m128i e1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(palette + 4 * i + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(t.px + i),
                         _mm_packs_epi32(colours(e0), colours(e1)));
        if (withAlpha) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t.alpha + i),
                             _mm_packs_epi32(_mm_srli_epi32(e0, 24), _mm_srli_epi32(e1, 24)));
        }
    }
}

template <Source kKind, class Op>
void PlainLoop(const Walk& w, int key, Op& op) {
    const uint32_t keyEntry = kKind == Source::kVbmp ? KeyEntry(w.palette, key) : 0;
    for (int k = 0; k < w.rows; ++k) {
        op.RowPlain(k);
        const uint8_t* s = w.src + k * w.srcStep;
        uint8_t* d = w.dst + k * w.dstStep;
        for (int x = 0; x < w.columns; ++x) {
            SrcPx p;
            if constexpr (kKind == Source::k16) {
                const uint16_t sw = Load16(s + 2 * x);
                const bool clear = Op::kPlainKeyWholeWord ? int{sw} == key : (sw & 0x7FFF) == key;
                if (clear) {
                    continue;
                }
                p = {(sw >> 7) & 0xF8, (sw >> 2) & 0xF8, (sw << 3) & 0xF8, 0,
                     static_cast<uint16_t>(sw & 0x7FFF)};
            } else {
                const uint8_t* e = w.palette + 4 * s[x];
                if (Load32(e) == keyEntry) {
                    continue;
                }
                p = {e[0], e[1], e[2], e[3], Pack(e[0], e[1], e[2])};
            }
            Store16(d + 2 * x, op.Plain(p, Load16(d + 2 * x)));
        }
    }
}

// One step of eight pixels: the operation's result where the source is not
// clear (the operation may keep more lanes), the old destination elsewhere.
template <class Op>
inline __m128i SimdStep(const Op& op, const SrcVec& s, __m128i d, __m128i keep) {
    const __m128i res = op.Simd(s, d, keep);
    return v::Select(keep, d, res);
}

// kKeyed false: the key cannot match a 15-bit value (-1), so no lane is kept
// for it and the compiler drops the test (and the destination load of the
// operations that do not read it).
template <bool kKeyed, class Op>
inline void SimdStep16(const Op& op, const uint8_t* s, uint8_t* d, __m128i keyv) {
    const __m128i px = v::And(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), v::Set(0x7FFF));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i keep = kKeyed ? _mm_cmpeq_epi16(px, keyv) : _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     SimdStep(op, SrcVec{px, _mm_setzero_si128()}, dv, keep));
}

template <class Op>
inline void SimdStepVbmp(const Op& op, const uint8_t* s, uint8_t* d, const PaletteTables& t) {
    const uint16_t* px = t.px;
    __m128i sv = _mm_setr_epi16(static_cast<short>(px[s[0]]), static_cast<short>(px[s[1]]),
                                static_cast<short>(px[s[2]]), static_cast<short>(px[s[3]]),
                                static_cast<short>(px[s[4]]), static_cast<short>(px[s[5]]),
                                static_cast<short>(px[s[6]]), static_cast<short>(px[s[7]]));
    const __m128i keep = _mm_srai_epi16(sv, 15);
    sv = v::And(sv, v::Set(0x7FFF));
    __m128i alpha = _mm_setzero_si128();
    if constexpr (Op::kNeedsPaletteAlpha) {
        const uint16_t* a = t.alpha;
        alpha = _mm_setr_epi16(static_cast<short>(a[s[0]]), static_cast<short>(a[s[1]]),
                               static_cast<short>(a[s[2]]), static_cast<short>(a[s[3]]),
                               static_cast<short>(a[s[4]]), static_cast<short>(a[s[5]]),
                               static_cast<short>(a[s[6]]), static_cast<short>(a[s[7]]));
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), SimdStep(op, SrcVec{sv, alpha}, dv, keep));
}

template <Source kKind, bool kKeyed, class Op>
void SimdLoop(const Walk& w, int key, Op& op) {
    constexpr int kSrcBytes = kKind == Source::k16 ? 2 : 1;
    const __m128i keyv = v::Set(key & 0xFFFF);
    PaletteTables tables;
    if constexpr (kKind == Source::kVbmp) {
        BuildPaletteTables(w.palette, key, Op::kNeedsPaletteAlpha, tables);
    }
    auto step = [&](const uint8_t* s, uint8_t* d) {
        if constexpr (kKind == Source::k16) {
            SimdStep16<kKeyed>(op, s, d, keyv);
        } else {
            SimdStepVbmp(op, s, d, tables);
        }
    };
    for (int k = 0; k < w.rows; ++k) {
        op.RowSimd(k);
        const uint8_t* s = w.src + k * w.srcStep;
        uint8_t* d = w.dst + k * w.dstStep;
        int x = 0;
        for (; x + 8 <= w.columns; x += 8) {
            step(s + kSrcBytes * x, d + 2 * x);
        }
        if (x < w.columns) {
            // The row's last one to seven pixels, through the same lane code.
            const int n = w.columns - x;
            alignas(16) uint8_t sb[16] = {};
            alignas(16) uint8_t db[16] = {};
            std::memcpy(sb, s + kSrcBytes * x, static_cast<size_t>(kSrcBytes * n));
            std::memcpy(db, d + 2 * x, static_cast<size_t>(2 * n));
            step(sb, db);
            std::memcpy(d + 2 * x, db, static_cast<size_t>(2 * n));
        }
    }
}

// Prologue and dispatch of a blit onto a 16-bit destination.
template <Source kKind, class Op>
int Blit(const BlitSurface* dst, const BlitSurface* src, int columns, int rows, int key, Op op) {
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    AssertCall(dst, src, columns, rows, kKind, key);
    const Walk w = MakeWalk<kKind>(*dst, *src, columns, rows);
    if (g_simdFlag != 0) {
        // A 16-bit key whose low 16 bits have bit 15 set (-1) matches no
        // masked source pixel.
        if (kKind == Source::k16 && (key & 0x8000) != 0) {
            SimdLoop<kKind, false>(w, key, op);
        } else {
            SimdLoop<kKind, true>(w, key, op);
        }
    } else {
        PlainLoop<kKind>(w, key, op);
    }
    return 0;
}

// Colour arguments: byte 0 red, byte 1 green, byte 2 blue.
struct Colour {
    int c[3];
};
inline Colour ColourBytes(uint32_t colour) {
    return {{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
             static_cast<int>((colour >> 16) & 0xFF)}};
}

}  // namespace veskgrpx
