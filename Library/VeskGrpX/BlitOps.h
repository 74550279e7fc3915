#pragma once
// The per-pixel operations of the blits onto 16-bit surfaces. Each one has
// Plain (one pixel, ordinary integers) and Simd (eight pixels in 16-bit
// lanes) with the arithmetic of its path. In the formulas s, d and C are
// 8-bit channel values of the source, the destination and the colour
// argument; divisions round down.

#include "Library/VeskGrpX/BlitCore.h"

namespace veskgrpx {

// The source written as it is (15 bits).
struct CopyOp : OpBase {
    uint16_t Plain(const SrcPx& s, uint16_t) const { return s.s15; }
    __m128i Simd(const SrcVec& s, __m128i, __m128i&) const { return s.px; }
};

// v = (s * a + d * (255 - a)) / 256. The SIMD path takes the low byte of a.
struct AlphablendOp : OpBase {
    int a;
    __m128i va, vna;
    explicit AlphablendOp(int alpha)
        : a(alpha), va(v::Set(alpha & 0xFF)), vna(v::Set(255 - (alpha & 0xFF))) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * a + dc * (255 - a)) >> 8; });
    }
    __m128i Blend(__m128i s, __m128i d) const {
        return PerChannelV<false>(s, d, [&](__m128i sc, __m128i dc, int) {
            return v::Shr8(v::Add(v::Mul(sc, va), v::Mul(dc, vna)));
        });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const { return Blend(s.px, d); }
};

// v = (s * a) / 256; the destination is not read.
struct AlphaOp : OpBase {
    int a;
    __m128i va;
    explicit AlphaOp(int alpha) : a(alpha), va(v::Set(alpha)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int, int) { return (sc * a) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(
            s.px, d, [&](__m128i sc, __m128i, int) { return v::Shr8(v::Mul(sc, va)); });
    }
};

// Pixels of the one index colour are alpha-blended, all others copied.
struct IndexAlphablendOp : OpBase {
    AlphablendOp blend;
    uint16_t index;
    __m128i vindex;
    IndexAlphablendOp(uint32_t indexColour, int alpha)
        : blend(alpha),
          index(Pack(indexColour & 0xFF, (indexColour >> 8) & 0xFF, (indexColour >> 16) & 0xFF)),
          vindex(v::Set(index)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return s.s15 == index ? blend.Plain(s, d) : s.s15;
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return v::Select(_mm_cmpeq_epi16(s.px, vindex), blend.Blend(s.px, d), s.px);
    }
};

// The tint toward a colour, t = (s * (255 - w) + C * w) / 256 (both paths).
struct Tint {
    Colour c;
    int w;
    __m128i vcw[3];
    __m128i vnw;
    Tint(uint32_t colour, int weight)
        : c(ColourBytes(colour)), w(weight), vnw(v::Set(255 - weight)) {
        for (int i = 0; i < 3; ++i) {
            vcw[i] = v::Set(c.c[i] * weight);
        }
    }
    int Plain(int sc, int ch) const { return (sc * (255 - w) + c.c[ch] * w) >> 8; }
    __m128i Simd(__m128i sc, int ch) const { return v::Shr8(v::Add(v::Mul(sc, vnw), vcw[ch])); }
};

// Tint, then v = (t * a + d * (255 - a)) / 256.
struct ColorAlphablendOp : OpBase {
    Tint tint;
    int a;
    __m128i va, vna;
    ColorAlphablendOp(uint32_t colour, int alpha, int weight)
        : tint(colour, weight), a(alpha), va(v::Set(alpha)), vna(v::Set(255 - alpha)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int ch) {
            return (tint.Plain(sc, ch) * a + dc * (255 - a)) >> 8;
        });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int ch) {
            return v::Shr8(v::Add(v::Mul(tint.Simd(sc, ch), va), v::Mul(dc, vna)));
        });
    }
};

// Fog: density e = (source blue * k) / 256, v = (C * e + d * (255 - e)) / 256.
struct FogOp : OpBase {
    Colour c;
    int k;
    __m128i vk, vc[3];
    FogOp(uint32_t colour, int strength)
        : c(ColourBytes(colour)), k(strength), vk(v::Set(strength)) {
        for (int i = 0; i < 3; ++i) {
            vc[i] = v::Set(c.c[i]);
        }
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int e = (s.b * k) >> 8;
        return PerChannel(s, d,
                          [&](int, int dc, int ch) { return (c.c[ch] * e + dc * (255 - e)) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        const __m128i e = v::Shr8(v::Mul(v::B(s.px), vk));
        const __m128i ne = v::Sub(v::Set(255), e);
        return PerChannelV<false>(s.px, d, [&](__m128i, __m128i dc, int ch) {
            return v::Shr8(v::Add(v::Mul(vc[ch], e), v::Mul(dc, ne)));
        });
    }
};

// Per-entry alpha A (palette byte 3). SIMD: A = 0 keeps the destination,
// A >= 128 writes the palette colour, else (p * A + d * (127 - A)) / 128.
// Plain: A above 128 counts as 128, v = (p * A + d * (128 - A)) / 128.
struct PaletteAlphaOp : OpBase {
    static constexpr bool kNeedsPaletteAlpha = true;
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int a = s.a > 128 ? 128 : s.a;
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * a + dc * (128 - a)) >> 7; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i& keep) const {
        keep = v::Or(keep, _mm_cmpeq_epi16(s.alpha, _mm_setzero_si128()));
        const __m128i opaque = _mm_cmpgt_epi16(s.alpha, v::Set(127));
        const __m128i na = v::Sub(v::Set(127), s.alpha);
        const __m128i blended = PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int) {
            return _mm_srli_epi16(v::Add(v::Mul(sc, s.alpha), v::Mul(dc, na)), 7);
        });
        return v::Select(opaque, s.px, blended);
    }
};

// v = s + d.
struct AddOp : OpBase {
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return sc + dc; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<true>(s.px, d,
                                 [](__m128i sc, __m128i dc, int) { return v::Add(sc, dc); });
    }
};

// v = (s * a) / 256 + d.
struct AddAlphaOp : OpBase {
    int a;
    __m128i va;
    explicit AddAlphaOp(int alpha) : a(alpha), va(v::Set(alpha)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) { return ((sc * a) >> 8) + dc; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<true>(s.px, d, [&](__m128i sc, __m128i dc, int) {
            return v::Add(v::Shr8(v::Mul(sc, va)), dc);
        });
    }
};

// v = t + d.
struct ColorAddOp : OpBase {
    Tint tint;
    ColorAddOp(uint32_t colour, int weight) : tint(colour, weight) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int ch) { return tint.Plain(sc, ch) + dc; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<true>(
            s.px, d, [&](__m128i sc, __m128i dc, int ch) { return v::Add(tint.Simd(sc, ch), dc); });
    }
};

// v = (s * d) / 256.
struct MulOp : OpBase {
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return (sc * dc) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(
            s.px, d, [](__m128i sc, __m128i dc, int) { return v::Shr8(v::Mul(sc, dc)); });
    }
};

// From the destination (a = 0) to the plain multiply (a = 256).
// SIMD: v = (((65535 - (255 - s) * a) / 256) * d) / 256.
// Plain: v = ((65536 - (256 - s) * a) * d) / 65536; its key test sees all 16
// bits of a 16-bit source word.
struct MulAlphaOp : OpBase {
    static constexpr bool kPlainKeyWholeWord = true;
    int a;
    __m128i va;
    explicit MulAlphaOp(int alpha) : a(alpha), va(v::Set(alpha)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) {
            return static_cast<int>((int64_t{65536 - (256 - sc) * a} * dc) >> 16);
        });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int) {
            const __m128i m = v::Shr8(v::Sub(v::Set(0xFFFF), v::Mul(v::Sub(v::Set(255), sc), va)));
            return v::Shr8(v::Mul(m, dc));
        });
    }
};

// v = (t * d) / 256.
struct ColorMulOp : OpBase {
    Tint tint;
    ColorMulOp(uint32_t colour, int weight) : tint(colour, weight) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d,
                          [&](int sc, int dc, int ch) { return (tint.Plain(sc, ch) * dc) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int ch) {
            return v::Shr8(v::Mul(tint.Simd(sc, ch), dc));
        });
    }
};

inline int ScreenPlain(int sc, int dc) {
    return 255 - (((255 - sc) * (255 - dc)) >> 8);
}
inline __m128i ScreenSimd(__m128i sc, __m128i dc) {
    const __m128i top = v::Set(255);
    return v::Sub(top, v::Shr8(v::Mul(v::Sub(top, sc), v::Sub(top, dc))));
}

// v = 255 - ((255 - s) * (255 - d)) / 256.
struct ScreenOp : OpBase {
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return ScreenPlain(sc, dc); });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d,
                                  [](__m128i sc, __m128i dc, int) { return ScreenSimd(sc, dc); });
    }
};

// From the destination (a = 0) to the plain screen blend (a = 256).
// SIMD: u = (65535 - s * a) / 256, v = 255 - (u * (255 - d)) / 256.
// Plain: v = 255 - ((65535 - s * a) * (255 - d)) / 65536.
struct ScreenAlphaOp : OpBase {
    int a;
    __m128i va;
    explicit ScreenAlphaOp(int alpha) : a(alpha), va(v::Set(alpha)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) {
            return 255 - static_cast<int>((int64_t{65535 - sc * a} * (255 - dc)) >> 16);
        });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        const __m128i top = v::Set(255);
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int) {
            const __m128i u = v::Shr8(v::Sub(v::Set(0xFFFF), v::Mul(sc, va)));
            return v::Sub(top, v::Shr8(v::Mul(u, v::Sub(top, dc))));
        });
    }
};

// v = 255 - ((255 - t) * (255 - d)) / 256.
struct ColorScreenOp : OpBase {
    Tint tint;
    ColorScreenOp(uint32_t colour, int weight) : tint(colour, weight) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(
            s, d, [&](int sc, int dc, int ch) { return ScreenPlain(tint.Plain(sc, ch), dc); });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int ch) {
            return ScreenSimd(tint.Simd(sc, ch), dc);
        });
    }
};

// Luminance L = (76 red + 151 green + 28 blue) / 256 of the source as the
// path sees it.
inline int LumaPlain(const SrcPx& s) {
    return (76 * s.r + 151 * s.g + 28 * s.b) >> 8;
}
inline __m128i LumaSimd(__m128i px) {
    return v::Shr8(v::Add(v::Add(v::Mul(v::R(px), v::Set(76)), v::Mul(v::G(px), v::Set(151))),
                          v::Mul(v::B(px), v::Set(28))));
}

// The grey G = (L * g) / 256 + o, 255 or more counting as 255.
struct Grey {
    int g, o;
    __m128i vg, vo;
    Grey(int scale, int offset) : g(scale), o(offset), vg(v::Set(scale)), vo(v::Set(offset)) {}
    int Plain(const SrcPx& s) const { return Sat(((LumaPlain(s) * g) >> 8) + o); }
    __m128i Simd(__m128i px) const {
        return _mm_min_epi16(v::Add(v::Shr8(v::Mul(LumaSimd(px), vg)), vo), v::Set(255));
    }
};

struct GrayScaleOp : OpBase {
    Grey grey;
    GrayScaleOp(int scale, int offset) : grey(scale, offset) {}
    uint16_t Plain(const SrcPx& s, uint16_t) const {
        const int g = grey.Plain(s);
        return Pack(g, g, g);
    }
    __m128i Simd(const SrcVec& s, __m128i, __m128i&) const {
        const __m128i g5 = _mm_srli_epi16(grey.Simd(s.px), 3);
        return v::Or(v::Or(g5, _mm_slli_epi16(g5, 5)), _mm_slli_epi16(g5, 10));
    }
};

// The alpha of processed row k over a band of T rows with phase P, for a call
// of R rows: forward a * (T - P - R + k) / T, reverse a * (P + R - k) / T.
// The plain path computes each row's value in signed arithmetic; the SIMD
// path keeps an unsigned running product (start value, then plus or minus a
// per row) and takes the low byte of the quotient.
struct RowAlpha {
    int a, phase, band, rows;
    bool reverse;
    int plain = 0;
    uint32_t product = 0;
    int simd = 0;
    RowAlpha(int alpha, int p, int t, int r, bool rev)
        : a(alpha), phase(p), band(t), rows(r), reverse(rev) {}
    void RowPlain(int k) {
        plain = reverse ? (a * (phase + rows - k)) / band : (a * (band - phase - rows + k)) / band;
    }
    void RowSimd(int k) {
        if (k == 0) {
            product = reverse
                          ? static_cast<uint32_t>(a) * static_cast<uint32_t>(phase + rows)
                          : static_cast<uint32_t>(a) * static_cast<uint32_t>(band - phase - rows);
        } else if (reverse) {
            product -= static_cast<uint32_t>(a);
        } else {
            product += static_cast<uint32_t>(a);
        }
        simd = static_cast<int>((product / static_cast<uint32_t>(band)) & 0xFF);
    }
};

// SIMD: v = (s * α + d * (255 - α)) / 256. Plain: v = (s * α + d * (256 - α)) / 256.
struct PhasingOp : OpBase {
    RowAlpha row;
    __m128i va, vna;
    PhasingOp(int alpha, int phase, int band, int rows, bool reverse)
        : row(alpha, phase, band, rows, reverse) {}
    void RowPlain(int k) { row.RowPlain(k); }
    void RowSimd(int k) {
        row.RowSimd(k);
        va = v::Set(row.simd);
        vna = v::Set(255 - row.simd);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * al + dc * (256 - al)) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int) {
            return v::Shr8(v::Add(v::Mul(sc, va), v::Mul(dc, vna)));
        });
    }
};

// SIMD: t = (s * (255 - w) + C * w) / 256, v = (t * α + d * (255 - α)) / 256.
// Plain: t = (s * (256 - w) + C * w) / 256, v = (t * α + d * (256 - α)) / 256.
struct PhasingColorOp : OpBase {
    Tint tint;
    RowAlpha row;
    __m128i va, vna;
    PhasingColorOp(uint32_t colour, int alpha, int weight, int phase, int band, int rows)
        : tint(colour, weight), row(alpha, phase, band, rows, false) {}
    void RowPlain(int k) { row.RowPlain(k); }
    void RowSimd(int k) {
        row.RowSimd(k);
        va = v::Set(row.simd);
        vna = v::Set(255 - row.simd);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        const int w = tint.w;
        return PerChannel(s, d, [&](int sc, int dc, int ch) {
            const int t = (sc * (256 - w) + tint.c.c[ch] * w) >> 8;
            return (t * al + dc * (256 - al)) >> 8;
        });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        return PerChannelV<false>(s.px, d, [&](__m128i sc, __m128i dc, int ch) {
            return v::Shr8(v::Add(v::Mul(tint.Simd(sc, ch), va), v::Mul(dc, vna)));
        });
    }
};

// SIMD: the limited grey G, v = (G * α + d * (255 - α)) / 256.
// Plain: v = (α * (o + (L * g) / 256) + d * (256 - α)) / 256, the grey not
// limited before the blend.
struct PhasingGrayOp : OpBase {
    Grey grey;
    RowAlpha row;
    __m128i va, vna;
    PhasingGrayOp(int alpha, int scale, int offset, int phase, int band, int rows)
        : grey(scale, offset), row(alpha, phase, band, rows, false) {}
    void RowPlain(int k) { row.RowPlain(k); }
    void RowSimd(int k) {
        row.RowSimd(k);
        va = v::Set(row.simd);
        vna = v::Set(255 - row.simd);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        const int g = grey.o + ((LumaPlain(s) * grey.g) >> 8);
        return PerChannel(s, d, [&](int, int dc, int) { return (al * g + dc * (256 - al)) >> 8; });
    }
    __m128i Simd(const SrcVec& s, __m128i d, __m128i&) const {
        const __m128i ga = v::Mul(grey.Simd(s.px), va);
        return PerChannelV<false>(s.px, d, [&](__m128i, __m128i dc, int) {
            return v::Shr8(v::Add(ga, v::Mul(dc, vna)));
        });
    }
};

}  // namespace veskgrpx
