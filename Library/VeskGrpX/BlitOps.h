#pragma once
// The per-pixel operations of the blits onto 16-bit surfaces. Each one has
// Plain (one pixel, ordinary integers) and Simd (a register of pixels in
// 16-bit lanes, any width V) with the arithmetic of its path. In the formulas
// s, d and C are 8-bit channel values of the source, the destination and the
// colour argument; divisions round down.
//
// The SIMD constants are made from the operation's integers where they are
// used; inside a row loop the compiler keeps them in registers.

#include "Library/VeskGrpX/BlitCore.h"

namespace veskgrpx {

// The source written as it is (15 bits).
struct CopyOp : OpBase {
    static constexpr bool kReadsDestination = false;
    uint16_t Plain(const SrcPx& s, uint16_t) const { return s.s15; }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec, Vec&) const {
        return s.px;
    }
};

// v = (s * a + d * (255 - a)) / 256. The SIMD path takes the low byte of a.
struct AlphablendOp : OpBase {
    static constexpr bool kIgnoresSourceBit15 = true;
    int a;
    explicit AlphablendOp(int alpha) : a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * a + dc * (255 - a)) >> 8; });
    }
    // In 5-bit channels the result is (s5 * a + d5 * (255 - a)) / 256. Each
    // channel is lifted to bits 11-15 (red: bits 10-14 against a weight twice
    // as large), so the high half of the product with the weight x 128 is
    // exactly 4 x s5 x a; the sum of the two products stays below 32768 and
    // holds the result in its bits 10-14.
    template <class V, class Vec = typename V::Vec>
    Vec Blend(Vec s, Vec d) const {
        if constexpr (V::kBytePairProducts) {
            return BlendPairs<V>(s, d);
        } else {
            const int lo = a & 0xFF;
            const Vec wa = V::Set(lo * 128), wna = V::Set((255 - lo) * 128);
            const Vec wa2 = V::Set(lo * 256), wna2 = V::Set((255 - lo) * 256);
            const Vec red = V::Set(0x7C00), top = V::Set(0xF800);
            const Vec r = V::Add(V::MulHi(V::And(s, red), wa2), V::MulHi(V::And(d, red), wna2));
            const Vec g = V::Add(V::MulHi(V::And(V::template Shl<6>(s), top), wa),
                                 V::MulHi(V::And(V::template Shl<6>(d), top), wna));
            const Vec b =
                V::Add(V::MulHi(V::template Shl<11>(s), wa), V::MulHi(V::template Shl<11>(d), wna));
            return V::Or(V::Or(V::And(r, red), V::And(V::template Shr<5>(g), V::Set(0x03E0))),
                         V::template Shr<10>(b));
        }
    }
    // Where the lanes multiply byte pairs and add each pair (SSSE3's
    // pmaddubsw and wider), both products of a channel come from one step:
    // with the weights a and 255 - a as each word's unsigned bytes and the
    // source's and the destination's channel as its signed bytes, the word
    // is s5 x a + d5 x (255 - a) (red and green four times that), below
    // 32768. The two sides interleaved byte by byte give blue (each low byte
    // AND 0x1F) and red (each high byte AND 0x7C) of the same pixel in two
    // neighbouring words; the pack of their high bytes puts them back in
    // pixel order, blue's result in the low byte and red's in bits 10-14.
    // Green (x 4) takes the source's word shifted right by three for its low
    // byte and the destination's shifted left by five for its high byte.
    template <class V, class Vec = typename V::Vec>
    Vec BlendPairs(Vec s, Vec d) const {
        const int lo = a & 0xFF;
        const Vec weights = V::Set(lo | (255 - lo) << 8);
        const Vec blueRed = V::Set32(0x7C7C1F1F);
        const Vec low = V::MulAddBytes(weights, V::And(V::InterleaveLo8(s, d), blueRed));
        const Vec high = V::MulAddBytes(weights, V::And(V::InterleaveHi8(s, d), blueRed));
        const Vec rb = V::And(V::PackHighBytes(low, high), V::Set(0x7C1F));
        const Vec greens =
            V::And(V::JoinBytes(V::template Shr<3>(s), V::template Shl<5>(d)), V::Set(0x7C7C));
        const Vec g = V::MulAddBytes(weights, greens);
        return V::Or(rb, V::And(V::template Shr<5>(g), V::Set(0x03E0)));
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        return Blend<V>(s.px, d);
    }
};

// v = (s * a) / 256; the destination is not read.
struct AlphaOp : OpBase {
    static constexpr bool kReadsDestination = false;
    int a;
    explicit AlphaOp(int alpha) : a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int, int) { return (sc * a) >> 8; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(a);
        return PerChannelV<V, false>(s.px, d,
                                     [&](Vec sc, Vec, int) { return Shr8<V>(V::Mul(sc, va)); });
    }
};

// Pixels of the one index colour are alpha-blended, all others copied.
struct IndexAlphablendOp : OpBase {
    AlphablendOp blend;
    uint16_t index;
    IndexAlphablendOp(uint32_t indexColour, int alpha)
        : blend(alpha),
          index(Pack(indexColour & 0xFF, (indexColour >> 8) & 0xFF, (indexColour >> 16) & 0xFF)) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return s.s15 == index ? blend.Plain(s, d) : s.s15;
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        return V::Select(V::Eq(s.px, V::Set(index)), blend.Blend<V>(s.px, d), s.px);
    }
};

// The tint toward a colour, t = (s * (255 - w) + C * w) / 256 (both paths).
struct Tint {
    Colour c;
    int w;
    Tint(uint32_t colour, int weight) : c(ColourBytes(colour)), w(weight) {}
    int Plain(int sc, int ch) const { return (sc * (255 - w) + c.c[ch] * w) >> 8; }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(Vec sc, int ch) const {
        return Shr8<V>(V::Add(V::Mul(sc, V::Set(255 - w)), V::Set(c.c[ch] * w)));
    }
};

// Tint, then v = (t * a + d * (255 - a)) / 256.
struct ColorAlphablendOp : OpBase {
    Tint tint;
    int a;
    ColorAlphablendOp(uint32_t colour, int alpha, int weight) : tint(colour, weight), a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int ch) {
            return (tint.Plain(sc, ch) * a + dc * (255 - a)) >> 8;
        });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(a), vna = V::Set(255 - a);
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int ch) {
            return Shr8<V>(V::Add(V::Mul(tint.Simd<V>(sc, ch), va), V::Mul(dc, vna)));
        });
    }
};

// Fog: density e = (source blue * k) / 256, v = (C * e + d * (255 - e)) / 256.
struct FogOp : OpBase {
    Colour c;
    int k;
    FogOp(uint32_t colour, int strength) : c(ColourBytes(colour)), k(strength) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int e = (s.b * k) >> 8;
        return PerChannel(s, d,
                          [&](int, int dc, int ch) { return (c.c[ch] * e + dc * (255 - e)) >> 8; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec e = Shr8<V>(V::Mul(B<V>(s.px), V::Set(k)));
        const Vec ne = V::Sub(V::Set(255), e);
        return PerChannelV<V, false>(s.px, d, [&](Vec, Vec dc, int ch) {
            return Shr8<V>(V::Add(V::Mul(V::Set(c.c[ch]), e), V::Mul(dc, ne)));
        });
    }
};

// Per-entry alpha A (palette byte 3). SIMD: A = 0 keeps the destination,
// A >= 128 writes the palette colour, else (p * A + d * (127 - A)) / 128.
// Plain: A above 128 counts as 128, v = (p * A + d * (128 - A)) / 128.
struct PaletteAlphaOp : OpBase {
    static constexpr bool kNeedsPaletteAlpha = true;
    static constexpr bool kKeepsMoreLanes = true;
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int a = s.a > 128 ? 128 : s.a;
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * a + dc * (128 - a)) >> 7; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec& keep) const {
        keep = V::Or(keep, V::Eq(s.alpha, V::Zero()));
        const Vec opaque = V::Gt(s.alpha, V::Set(127));
        const Vec na = V::Sub(V::Set(127), s.alpha);
        const Vec blended = PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int) {
            return V::template Shr<7>(V::Add(V::Mul(sc, s.alpha), V::Mul(dc, na)));
        });
        return V::Select(opaque, s.px, blended);
    }
};

// v = s + d.
struct AddOp : OpBase {
    static constexpr bool kIgnoresSourceBit15 = true;
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return sc + dc; });
    }
    // In 5-bit channels the result is min(s5 + d5, 31). Red and blue are
    // added in one word, each sum (at most 62) staying inside its own byte,
    // so a byte minimum limits both; green, added alone in its word, is
    // limited by a word minimum.
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec redBlue = V::Set(0x7C1F), green = V::Set(0x03E0);
        const Vec rb = V::Add(V::And(s.px, redBlue), V::And(d, redBlue));
        const Vec g = V::Add(V::And(s.px, green), V::And(d, green));
        return V::Or(V::MinU8(rb, redBlue), V::Min(g, green));
    }
};

// v = (s * a) / 256 + d.
struct AddAlphaOp : OpBase {
    int a;
    explicit AddAlphaOp(int alpha) : a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) { return ((sc * a) >> 8) + dc; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(a);
        return PerChannelV<V, true>(
            s.px, d, [&](Vec sc, Vec dc, int) { return V::Add(Shr8<V>(V::Mul(sc, va)), dc); });
    }
};

// v = t + d.
struct ColorAddOp : OpBase {
    Tint tint;
    ColorAddOp(uint32_t colour, int weight) : tint(colour, weight) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int ch) { return tint.Plain(sc, ch) + dc; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        return PerChannelV<V, true>(
            s.px, d, [&](Vec sc, Vec dc, int ch) { return V::Add(tint.Simd<V>(sc, ch), dc); });
    }
};

// v = (s * d) / 256.
struct MulOp : OpBase {
    static constexpr bool kIgnoresSourceBit15 = true;
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return (sc * dc) >> 8; });
    }
    // In 5-bit channels the result is (s5 * d5) / 32. The high half of the
    // product of the channels placed so that their factors make 2^21 (red),
    // 2^16 (green) and 2^11 (blue) holds it where the pack wants it.
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec red = V::Set(0x7C00), green = V::Set(0x03E0), top = V::Set(0xF800);
        const Vec r = V::MulHi(V::And(s.px, red), V::And(V::template Shl<1>(d), top));
        const Vec g = V::MulHi(V::And(V::template Shl<6>(s.px), top), V::And(d, green));
        const Vec b = V::MulHi(V::template Shl<11>(s.px), V::And(d, V::Set(0x001F)));
        return V::Or(V::Or(V::And(r, red), V::And(g, green)), b);
    }
};

// From the destination (a = 0) to the plain multiply (a = 256).
// SIMD: v = (((65535 - (255 - s) * a) / 256) * d) / 256.
// Plain: v = ((65536 - (256 - s) * a) * d) / 65536; its key test sees all 16
// bits of a 16-bit source word.
struct MulAlphaOp : OpBase {
    static constexpr bool kPlainKeyWholeWord = true;
    int a;
    explicit MulAlphaOp(int alpha) : a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) {
            return static_cast<int>((int64_t{65536 - (256 - sc) * a} * dc) >> 16);
        });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(a);
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int) {
            const Vec m = Shr8<V>(V::Sub(V::Set(0xFFFF), V::Mul(V::Sub(V::Set(255), sc), va)));
            return Shr8<V>(V::Mul(m, dc));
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
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int ch) {
            return Shr8<V>(V::Mul(tint.Simd<V>(sc, ch), dc));
        });
    }
};

inline int ScreenPlain(int sc, int dc) {
    return 255 - (((255 - sc) * (255 - dc)) >> 8);
}
template <class V, class Vec = typename V::Vec>
inline Vec ScreenSimd(Vec sc, Vec dc) {
    const Vec top = V::Set(255);
    return V::Sub(top, Shr8<V>(V::Mul(V::Sub(top, sc), V::Sub(top, dc))));
}

// v = 255 - ((255 - s) * (255 - d)) / 256.
struct ScreenOp : OpBase {
    static constexpr bool kIgnoresSourceBit15 = true;
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [](int sc, int dc, int) { return ScreenPlain(sc, dc); });
    }
    // With S = 255 - s and D = 255 - d (each channel x 8, its low bits
    // ones), the result in 5 bits is 31 - (S * D) / 2048. The high half of
    // the product of S and D placed so that their factors make 2^15 (red),
    // 2^10 (green) and 2^5 (blue) holds bits 11-15 of S * D where the pack
    // wants them; the subtraction from 31 is an exclusive or. Blue's factors
    // come from words whose bits below the channel are zero, so one and-not
    // makes each, and its product needs no shift.
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec red = V::Set(0x7C00), green = V::Set(0x03E0), top = V::Set(0xF800);
        const Vec ones = V::Set(0xFF00);
        const Vec r = V::MulHi(V::Xor(V::And(V::template Shl<1>(s.px), top), ones),
                               V::Xor(V::And(d, red), V::Set(0x7F80)));
        const Vec g = V::MulHi(V::Xor(V::And(V::template Shl<6>(s.px), top), ones),
                               V::Xor(V::And(d, green), V::Set(0x03FC)));
        const Vec b = V::MulHi(V::AndNot(V::template Shl<8>(s.px), V::Set(0x1FE0)),
                               V::AndNot(V::template Shl<3>(d), V::Set(0x00FF)));
        return V::Xor(V::Or(V::Or(V::And(r, red), V::And(g, green)), b), V::Set(0x7FFF));
    }
};

// From the destination (a = 0) to the plain screen blend (a = 256).
// SIMD: u = (65535 - s * a) / 256, v = 255 - (u * (255 - d)) / 256.
// Plain: v = 255 - ((65535 - s * a) * (255 - d)) / 65536.
struct ScreenAlphaOp : OpBase {
    int a;
    explicit ScreenAlphaOp(int alpha) : a(alpha) {}
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        return PerChannel(s, d, [&](int sc, int dc, int) {
            return 255 - static_cast<int>((int64_t{65535 - sc * a} * (255 - dc)) >> 16);
        });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec top = V::Set(255), va = V::Set(a);
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int) {
            const Vec u = Shr8<V>(V::Sub(V::Set(0xFFFF), V::Mul(sc, va)));
            return V::Sub(top, Shr8<V>(V::Mul(u, V::Sub(top, dc))));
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
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int ch) {
            return ScreenSimd<V>(tint.Simd<V>(sc, ch), dc);
        });
    }
};

// Luminance L = (76 red + 151 green + 28 blue) / 256 of the source as the
// path sees it.
inline int LumaPlain(const SrcPx& s) {
    return (76 * s.r + 151 * s.g + 28 * s.b) >> 8;
}
template <class V, class Vec = typename V::Vec>
inline Vec LumaSimd(Vec px) {
    return Shr8<V>(V::Add(V::Add(V::Mul(R<V>(px), V::Set(76)), V::Mul(G<V>(px), V::Set(151))),
                          V::Mul(B<V>(px), V::Set(28))));
}

// The grey G = (L * g) / 256 + o, 255 or more counting as 255.
struct Grey {
    int g, o;
    Grey(int scale, int offset) : g(scale), o(offset) {}
    int Plain(const SrcPx& s) const { return Sat(((LumaPlain(s) * g) >> 8) + o); }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(Vec px) const {
        return V::Min(V::Add(Shr8<V>(V::Mul(LumaSimd<V>(px), V::Set(g))), V::Set(o)), V::Set(255));
    }
};

struct GrayScaleOp : OpBase {
    static constexpr bool kReadsDestination = false;
    Grey grey;
    GrayScaleOp(int scale, int offset) : grey(scale, offset) {}
    uint16_t Plain(const SrcPx& s, uint16_t) const {
        const int g = grey.Plain(s);
        return Pack(g, g, g);
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec, Vec&) const {
        const Vec g5 = V::template Shr<3>(grey.Simd<V>(s.px));
        return V::Or(V::Or(g5, V::template Shl<5>(g5)), V::template Shl<10>(g5));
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
    template <class V>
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
    PhasingOp(int alpha, int phase, int band, int rows, bool reverse)
        : row(alpha, phase, band, rows, reverse) {}
    void RowPlain(int k) { row.RowPlain(k); }
    template <class V>
    void RowSimd(int k) {
        row.RowSimd<V>(k);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        return PerChannel(s, d,
                          [&](int sc, int dc, int) { return (sc * al + dc * (256 - al)) >> 8; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(row.simd), vna = V::Set(255 - row.simd);
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int) {
            return Shr8<V>(V::Add(V::Mul(sc, va), V::Mul(dc, vna)));
        });
    }
};

// SIMD: t = (s * (255 - w) + C * w) / 256, v = (t * α + d * (255 - α)) / 256.
// Plain: t = (s * (256 - w) + C * w) / 256, v = (t * α + d * (256 - α)) / 256.
struct PhasingColorOp : OpBase {
    Tint tint;
    RowAlpha row;
    PhasingColorOp(uint32_t colour, int alpha, int weight, int phase, int band, int rows)
        : tint(colour, weight), row(alpha, phase, band, rows, false) {}
    void RowPlain(int k) { row.RowPlain(k); }
    template <class V>
    void RowSimd(int k) {
        row.RowSimd<V>(k);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        const int w = tint.w;
        return PerChannel(s, d, [&](int sc, int dc, int ch) {
            const int t = (sc * (256 - w) + tint.c.c[ch] * w) >> 8;
            return (t * al + dc * (256 - al)) >> 8;
        });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec va = V::Set(row.simd), vna = V::Set(255 - row.simd);
        return PerChannelV<V, false>(s.px, d, [&](Vec sc, Vec dc, int ch) {
            return Shr8<V>(V::Add(V::Mul(tint.Simd<V>(sc, ch), va), V::Mul(dc, vna)));
        });
    }
};

// SIMD: the limited grey G, v = (G * α + d * (255 - α)) / 256.
// Plain: v = (α * (o + (L * g) / 256) + d * (256 - α)) / 256, the grey not
// limited before the blend.
struct PhasingGrayOp : OpBase {
    Grey grey;
    RowAlpha row;
    PhasingGrayOp(int alpha, int scale, int offset, int phase, int band, int rows)
        : grey(scale, offset), row(alpha, phase, band, rows, false) {}
    void RowPlain(int k) { row.RowPlain(k); }
    template <class V>
    void RowSimd(int k) {
        row.RowSimd<V>(k);
    }
    uint16_t Plain(const SrcPx& s, uint16_t d) const {
        const int al = row.plain;
        const int g = grey.o + ((LumaPlain(s) * grey.g) >> 8);
        return PerChannel(s, d, [&](int, int dc, int) { return (al * g + dc * (256 - al)) >> 8; });
    }
    template <class V, class Vec = typename V::Vec>
    Vec Simd(const SrcVec<V>& s, Vec d, Vec&) const {
        const Vec ga = V::Mul(grey.Simd<V>(s.px), V::Set(row.simd));
        const Vec vna = V::Set(255 - row.simd);
        return PerChannelV<V, false>(
            s.px, d, [&](Vec, Vec dc, int) { return Shr8<V>(V::Add(ga, V::Mul(dc, vna))); });
    }
};

// Every operation that runs through the row loops, for the translation units
// of the wider loops to instantiate.
// One operation a line: the formatter would reflow the list unstably.
// clang-format off
#define VESKGRPX_FOR_EACH_OP(X) \
    X(CopyOp) \
    X(AlphablendOp) \
    X(AlphaOp) \
    X(IndexAlphablendOp) \
    X(ColorAlphablendOp) \
    X(FogOp) \
    X(PaletteAlphaOp) \
    X(AddOp) \
    X(AddAlphaOp) \
    X(ColorAddOp) \
    X(MulOp) \
    X(MulAlphaOp) \
    X(ColorMulOp) \
    X(ScreenOp) \
    X(ScreenAlphaOp) \
    X(ColorScreenOp) \
    X(GrayScaleOp) \
    X(PhasingOp) \
    X(PhasingColorOp) \
    X(PhasingGrayOp)
// clang-format on

}  // namespace veskgrpx
