#pragma once
// Shared machinery of the blits: surface addressing, the pack, and the row
// loops (SIMD at several widths, and plain) that every 16-bit-destination
// blit runs with its own per-pixel operation.
//
// A blit walks its rectangle from the bottom image row upward, each row left
// to right; row k = 0 is the bottom row. The plain loop works one pixel at a
// time in ordinary integer code. The SIMD loops work 8, 16 or 32 pixels at a
// time in 16-bit lanes with the arithmetic of the packed-integer path
// (palette channels with their low three bits cleared, weights of 255 - a);
// the lanes do not interact, so every SIMD width gives the same pixels.

#include "Library/VeskGrpX/VecSse2.h"
#include "Library/VeskGrpX/VeskGrpX.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace veskgrpx {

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

// The lane helpers over any lane type V (VecSse2.h).
//
// 8-bit channel values (5-bit channel x 8) of 15-bit pixels.
template <class V>
inline typename V::Vec R(typename V::Vec x) {
    return V::And(V::template Shr<7>(x), V::Set(0xF8));
}
template <class V>
inline typename V::Vec G(typename V::Vec x) {
    return V::And(V::template Shr<2>(x), V::Set(0xF8));
}
template <class V>
inline typename V::Vec B(typename V::Vec x) {
    return V::And(V::template Shl<3>(x), V::Set(0xF8));
}
template <class V>
inline typename V::Vec Shr8(typename V::Vec x) {
    return V::template Shr<8>(x);
}

// The pack of channel values in 0..255 (kSaturate: values up to 32767, 255 or
// more counting as 255).
template <class V, bool kSaturate>
inline typename V::Vec PackV(typename V::Vec r, typename V::Vec g, typename V::Vec b) {
    if constexpr (kSaturate) {
        const typename V::Vec top = V::Set(255);
        r = V::Min(r, top);
        g = V::Min(g, top);
        b = V::Min(b, top);
    }
    const typename V::Vec f8 = V::Set(0xF8);
    return V::Or(V::Or(V::template Shl<7>(V::And(r, f8)), V::template Shl<2>(V::And(g, f8))),
                 V::template Shr<3>(b));
}

// Source pixels as the SIMD path sees them: 15-bit values (palette colours
// already with their channels' low three bits cleared) and, for operations
// that ask, the palette alpha bytes.
template <class V>
struct SrcVec {
    typename V::Vec px;
    typename V::Vec alpha;
};

template <class V, bool kSaturate, class F>
inline typename V::Vec PerChannelV(typename V::Vec s, typename V::Vec d, F f) {
    return PackV<V, kSaturate>(f(R<V>(s), R<V>(d), 0), f(G<V>(s), G<V>(d), 1),
                               f(B<V>(s), B<V>(d), 2));
}

// Everything an operation does not override.
struct OpBase {
    // The plain path compares the whole 16-bit source word with the key.
    static constexpr bool kPlainKeyWholeWord = false;
    // The SIMD path needs the palette alpha bytes.
    static constexpr bool kNeedsPaletteAlpha = false;
    // The SIMD operation may add lanes to those the loop keeps.
    static constexpr bool kKeepsMoreLanes = false;
    // The SIMD operation reads the destination.
    static constexpr bool kReadsDestination = true;
    // The SIMD operation never lets bit 15 of a 16-bit source word reach its
    // result, so an unkeyed loop need not clear it first.
    static constexpr bool kIgnoresSourceBit15 = false;
    void RowPlain(int) {}
    // Templates on the lane type, like everything the SIMD loops call: each
    // instruction set's translation unit gets its own copy (internal where
    // the lane type is), never one the linker might share with the SSE2 loop.
    template <class V>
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
        _mm_storeu_si128(reinterpret_cast<__m128i*>(t.alpha + i),
                         withAlpha ? _mm_packs_epi32(_mm_srli_epi32(e0, 24), _mm_srli_epi32(e1, 24))
                                   : _mm_setzero_si128());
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

// The SIMD row loop at the width of V. Each step: the operation's result
// where the source is not clear (the operation may keep more lanes), the old
// destination elsewhere. kKeyed false: the key cannot match a 15-bit value
// (-1), so on a 16-bit source no lane is kept unless the operation keeps
// some: the loop makes neither the test nor the choice, and the operations
// that do not read the destination (the copy) do not load it.
//
// Keyed sources are mostly runs: the clear surround of a sprite and its
// solid inside. A step whose pixels are all clear leaves the destination
// as it is. An operation that does not read the destination (the copy)
// stores a step with none clear without loading the destination for the
// choice; only its steps with both kinds of pixel make the choice. The
// blends load the destination anyway, and a test for the steps with none
// clear would cost them more than the choice it saves. Every way gives the
// pixels the choice would.
//
// On rows of at least V::kAlignRowsFrom pixels (0: never), the first pixels
// up to the first destination address that is a multiple of the register
// size get a step of their own, so that the full steps store whole cache
// lines. These first pixels and a row's last ones go through the same lane
// code, from small buffers or with masked loads and
// stores (V::kMaskedParts), so every pixel gets exactly the same arithmetic
// whatever the width, pitch and offset.
//
// The operation is taken by value: a local copy that no store can reach
// keeps its constants in registers.
template <class V, Source kKind, bool kKeyed, class Op>
void SimdLoop(const Walk& w, int key, const PaletteTables* tables, Op op) {
    using Vec = typename V::Vec;
    constexpr int kN = V::kLanes;
    constexpr int kSrcBytes = kKind == Source::k16 ? 2 : 1;
    // Whether a step may leave out the choice, or the whole step, by its
    // clear lanes.
    constexpr bool kWholeSteps = kKeyed && !Op::kKeepsMoreLanes;
    const Vec keyv = V::Set(key & 0xFFFF);
    const typename V::Palette lut(tables);
    // A step's source pixels and the lanes it keeps, from its words (16-bit
    // sources) or its index bytes (palette sources).
    struct Step {
        Vec px;
        Vec alpha;
        Vec keep;
    };
    auto decode = [&](const auto& source) {
        Step st{V::Zero(), V::Zero(), V::Zero()};
        if constexpr (kKind == Source::k16) {
            if constexpr (kKeyed || !Op::kIgnoresSourceBit15) {
                st.px = V::And(source, V::Set(0x7FFF));
            } else {
                st.px = source;
            }
            if constexpr (kKeyed) {
                st.keep = V::Eq(st.px, keyv);
            }
        } else {
            st.px = lut.Px(source);
            st.keep = V::template Sar<15>(st.px);
            st.px = V::And(st.px, V::Set(0x7FFF));
            if constexpr (Op::kNeedsPaletteAlpha) {
                st.alpha = lut.Alpha(source);
            }
        }
        return st;
    };
    // The step's result over the destination words d.
    auto apply = [&](Step st, Vec d) {
        const Vec res = op.template Simd<V>(SrcVec<V>{st.px, st.alpha}, d, st.keep);
        if constexpr (kKind == Source::k16 && !kKeyed && !Op::kKeepsMoreLanes) {
            // No lane is kept: a copy does not even read the destination.
            return res;
        } else {
            return V::Select(st.keep, d, res);
        }
    };
    auto compute = [&](const auto& source, Vec d) { return apply(decode(source), d); };
    auto sourceOf = [&](const uint8_t* s) {
        if constexpr (kKind == Source::k16) {
            return V::Load(s);
        } else {
            return s;
        }
    };
    // A step of the copy with no clear lane: stored without loading the
    // destination.
    auto drawn = [&](Step st, uint8_t* d) {
        V::Store(d, op.template Simd<V>(SrcVec<V>{st.px, st.alpha}, V::Zero(), st.keep));
    };
    // A step that may have clear lanes: the choice.
    auto mixed = [&](Step st, uint8_t* d) {
        if constexpr (V::kMaskedParts && !Op::kReadsDestination) {
            // The keyed copy writes only the lanes it does not keep, and so
            // never reads the destination.
            V::StoreUnless(d, st.keep,
                           op.template Simd<V>(SrcVec<V>{st.px, st.alpha}, V::Zero(), st.keep));
        } else {
            V::Store(d, apply(st, V::Load(d)));
        }
    };
    auto full = [&](const uint8_t* s, uint8_t* d) {
        if constexpr (kWholeSteps && !Op::kReadsDestination) {
            const Step st = decode(sourceOf(s));
            if (V::AllZero(st.keep)) {
                drawn(st, d);
            } else if (!V::AllOnes(st.keep)) {
                mixed(st, d);
            }
        } else if constexpr (kWholeSteps) {
            const Step st = decode(sourceOf(s));
            if (!V::AllOnes(st.keep)) {
                mixed(st, d);
            }
        } else {
            V::Store(d, compute(sourceOf(s), V::Load(d)));
        }
    };
    // Two steps a turn of the loop. Keyed: the copy makes one test for the
    // common case, neither step with a clear lane, so that it costs one
    // branch per cache line.
    auto fullPair = [&](const uint8_t* s, uint8_t* d) {
        if constexpr (kWholeSteps) {
            const Step a = decode(sourceOf(s));
            const Step b = decode(sourceOf(s + kSrcBytes * kN));
            // Both steps' lanes, each narrowed to a byte, in one register.
            const Vec keeps = V::PackLanes(a.keep, b.keep);
            if constexpr (!Op::kReadsDestination) {
                if (V::AllZero(keeps)) [[likely]] {
                    drawn(a, d);
                    drawn(b, d + 2 * kN);
                    return;
                }
            }
            // A blend loads the destination anyway: only the clear pairs
            // are worth a branch.
            if (!V::AllOnes(keeps)) {
                mixed(a, d);
                mixed(b, d + 2 * kN);
            }
        } else {
            full(s, d);
            full(s + kSrcBytes * kN, d + 2 * kN);
        }
    };
    auto part = [&](const uint8_t* s, uint8_t* d, int n) {
        if constexpr (V::kMaskedParts && kKind == Source::k16) {
            // Lanes from n on are neither read nor written.
            V::StoreN(d, compute(V::LoadN(s, n), V::LoadN(d, n)), n);
        } else if constexpr (V::kMaskedParts) {
            // The palette indexes go through a small buffer, zero from n on;
            // the destination's lanes from n on are neither read nor
            // written.
            alignas(64) uint8_t sb[V::kByteLanes];
            V::CopyBytesN(sb, s, n);
            V::StoreN(d, compute(sb, V::LoadN(d, n)), n);
        } else {
            alignas(64) uint8_t sb[V::kLanes * (kKind == Source::k16 ? 2 : 1)] = {};
            alignas(64) uint8_t db[V::kLanes * 2] = {};
            std::memcpy(sb, s, static_cast<size_t>(kSrcBytes * n));
            std::memcpy(db, d, static_cast<size_t>(2 * n));
            V::Store(db, compute(sourceOf(sb), V::Load(db)));
            std::memcpy(d, db, static_cast<size_t>(2 * n));
        }
    };
    // Copies that no store of the loop can reach.
    const int columns = w.columns;
    const int rows = w.rows;
    const uint8_t* const src = w.src;
    uint8_t* const dst = w.dst;
    const ptrdiff_t srcStep = w.srcStep;
    const ptrdiff_t dstStep = w.dstStep;
    // Rows of exactly one step or one pair of steps (16 or 32 pixels at
    // AVX2's width), as narrow sprites have, go through a loop of rows
    // alone: the loop of steps inside the rows cost such blits from a
    // quarter to a half of their time.
    auto eachRow = [&](auto step) {
        const uint8_t* s = src;
        uint8_t* d = dst;
        for (int k = 0; k < rows; ++k, s += srcStep, d += dstStep) {
            op.template RowSimd<V>(k);
            step(s, d);
        }
    };
    if (V::kAlignRowsFrom == 0 || columns < V::kAlignRowsFrom) {
        if (columns == kN) {
            eachRow(full);
            return;
        }
        if (columns == 2 * kN) {
            eachRow(fullPair);
            return;
        }
    }
    for (int k = 0; k < rows; ++k) {
        op.template RowSimd<V>(k);
        const uint8_t* s = src + k * srcStep;
        uint8_t* d = dst + k * dstStep;
        int x = 0;
        if constexpr (V::kAlignRowsFrom > 0) {
            const uintptr_t address = reinterpret_cast<uintptr_t>(d);
            if (columns >= V::kAlignRowsFrom && address % 2 == 0) {
                const int head = static_cast<int>((-address) % (2 * kN)) / 2;
                if (head > 0 && head < columns) {
                    part(s, d, head);
                    x = head;
                }
            }
        }
        for (; x + 2 * kN <= columns; x += 2 * kN) {
            fullPair(s + kSrcBytes * x, d + 2 * x);
        }
        for (; x + kN <= columns; x += kN) {
            full(s + kSrcBytes * x, d + 2 * x);
        }
        if (x < columns) {
            part(s + kSrcBytes * x, d + 2 * x, columns - x);
        }
    }
}

// The 8-bit copy at the width of V: the source byte is written unless it
// equals the key (an index; -1 matches no byte).
template <class V>
void Copy8Loop(const Walk& w, int key) {
    using Vec = typename V::Vec;
    constexpr int kN = V::kByteLanes;
    const bool keyed = key >= 0 && key <= 255;
    const Vec keyv = V::Set8(key & 0xFF);
    for (int k = 0; k < w.rows; ++k) {
        const uint8_t* s = w.src + k * w.srcStep;
        uint8_t* d = w.dst + k * w.dstStep;
        int x = 0;
        for (; x + kN <= w.columns; x += kN) {
            const Vec sv = V::Load(s + x);
            V::Store(d + x, keyed ? V::Select(V::Eq8(sv, keyv), V::Load(d + x), sv) : sv);
        }
        // The last bytes one at a time, with the same test.
        for (; x < w.columns; ++x) {
            if (!keyed || s[x] != key) {
                d[x] = s[x];
            }
        }
    }
}

// The row loops, the plain loop first (the zero value, which a blit made
// before the load-time choice sees), then widening.
enum class Loop : int { kPlain, kSse2, kAvx2, kAvx512 };

// The loop the blits run. Set from the processor when the library is loaded.
extern Loop g_loop;

// The wider loops live in their own translation units, built for their
// instruction sets; these run only when the processor has them.
template <Source kKind, bool kKeyed, class Op>
void Avx2Loop(const Walk& w, int key, const PaletteTables* tables, const Op& op);
template <Source kKind, bool kKeyed, class Op>
void Avx512Loop(const Walk& w, int key, const PaletteTables* tables, const Op& op);
void Copy8Avx2(const Walk& w, int key);
void Copy8Avx512(const Walk& w, int key);

// The SSE2 view of a palette: eight table reads a step.
struct Sse2Palette {
    const PaletteTables* t;
    explicit Sse2Palette(const PaletteTables* tables) : t(tables) {}
    __m128i Px(const uint8_t* s) const { return Sse2::Gather(t->px, s); }
    __m128i Alpha(const uint8_t* s) const { return Sse2::Gather(t->alpha, s); }
};
struct Sse2Loops : Sse2 {
    using Palette = Sse2Palette;
    static constexpr int kAlignRowsFrom = 0;
    static constexpr bool kMaskedParts = false;
};

template <Source kKind, bool kKeyed, class Op>
void RunSimd(const Walk& w, int key, const PaletteTables* tables, const Op& op) {
    switch (g_loop) {
        case Loop::kAvx512:
            Avx512Loop<kKind, kKeyed>(w, key, tables, op);
            break;
        case Loop::kAvx2:
            Avx2Loop<kKind, kKeyed>(w, key, tables, op);
            break;
        default:
            SimdLoop<Sse2Loops, kKind, kKeyed>(w, key, tables, op);
            break;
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
    if (g_loop == Loop::kPlain) {
        PlainLoop<kKind>(w, key, op);
    } else if constexpr (kKind == Source::kVbmp) {
        PaletteTables tables;
        BuildPaletteTables(w.palette, key, Op::kNeedsPaletteAlpha, tables);
        RunSimd<kKind, true>(w, key, &tables, op);
    } else if ((key & 0x8000) != 0) {
        // A 16-bit key whose low 16 bits have bit 15 set (-1) matches no
        // masked source pixel.
        RunSimd<kKind, false>(w, key, nullptr, op);
    } else {
        RunSimd<kKind, true>(w, key, nullptr, op);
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
