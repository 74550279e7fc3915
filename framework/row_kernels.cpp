/*
 * Moves one row of pixels at a time from one memory picture to another, changing depth, skipping
 * key pixels and blending as asked. SelectRowKernelFor finds the depth pair in kPairs and picks
 * one function from the draw mode, the level and the key; the caller then runs it on the rows with
 * the same RowKernelParams. The templates read through Src and write through Dst. The one thing a
 * kernel changes in the parameters is the stipple phase, so stippled rows must be run in order.
 */
#include "framework/row_kernels.h"

#include <algorithm>
#include <cstring>

#include "framework/draw_flags.h"

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// The mask drops the odd-start flags that share the word, which limits a row to 65535 pixels.
int Count(const RowKernelParams& p) {
    return static_cast<int>(p.count & kRowCountMask);
}

// ------------------------------------------------------------ source pixels

template <int kDepth>
struct Src;

template <>
struct Src<4> {
    // The left pixel of a byte is its high nibble, and an odd start shifts the index by one: i = 2
    // with kSourceOddX gives n = 3, the low nibble of byte 1.
    static std::uint32_t Raw(const std::uint8_t* row, int i, const RowKernelParams& p) {
        const int n = i + ((p.count & kSourceOddX) != 0 ? 1 : 0);
        const std::uint8_t byte = row[n >> 1];
        return (n & 1) != 0 ? byte & 0x0F : byte >> 4;
    }
    // Raw gives 0-15, so a key of -1 matches no pixel and Convert can serve unkeyed copies too.
    static bool IsKey(std::uint32_t raw, const RowKernelParams& p) {
        return static_cast<std::int32_t>(raw) == p.key;
    }
    static Rgb Color(std::uint32_t raw, const RowKernelParams& p) {
        const RgbQuad& e = p.palette[raw];
        return {e.red, e.green, e.blue};
    }
};

template <>
struct Src<8> {
    static std::uint32_t Raw(const std::uint8_t* row, int i, const RowKernelParams&) {
        return row[i];
    }
    static bool IsKey(std::uint32_t raw, const RowKernelParams& p) {
        return static_cast<std::int32_t>(raw) == p.key;
    }
    static Rgb Color(std::uint32_t raw, const RowKernelParams& p) {
        const RgbQuad& e = p.palette[raw];
        return {e.red, e.green, e.blue};
    }
};

template <>
struct Src<16> {
    static std::uint32_t Raw(const std::uint8_t* row, int i, const RowKernelParams&) {
        return LoadU16(row + 2 * i);
    }
    // The whole 16-bit value, bit 15 included.
    static bool IsKey(std::uint32_t raw, const RowKernelParams& p) {
        // The value is zero-extended, so even a 0xFFFF pixel compares as 65535 and not as -1,
        // which stands for no key.
        return static_cast<std::int32_t>(raw) == p.key;
    }
    // Each 5-bit channel comes out as a multiple of 8: 0x7FFF gives 248, 248, 248, and bit 15
    // falls away.
    static Rgb Color(std::uint32_t raw, const RowKernelParams&) {
        return {static_cast<int>((raw >> 7) & 0xF8), static_cast<int>((raw >> 2) & 0xF8),
                static_cast<int>((raw << 3) & 0xF8)};
    }
};

template <>
struct Src<24> {
    // Blue | green << 8 | red << 16, as the three bytes lie.
    static std::uint32_t Raw(const std::uint8_t* row, int i, const RowKernelParams&) {
        const std::uint8_t* q = row + 3 * i;
        return static_cast<std::uint32_t>(q[0]) | static_cast<std::uint32_t>(q[1]) << 8 |
               static_cast<std::uint32_t>(q[2]) << 16;
    }
    // The key is a colour value with the marker bit: red in its low byte.
    static bool IsKey(std::uint32_t raw, const RowKernelParams& p) {
        // Swaps red and blue to match the key's order: red 255, green 128, blue 0 is raw 0xFF8000
        // and becomes 0x800080FF. The top byte of the result is 0x80, so a key of -1 cannot match.
        const std::uint32_t color =
            0x80000000u | (raw & 0xFF) << 16 | (raw & 0xFF00) | (raw >> 16 & 0xFF);
        return color == static_cast<std::uint32_t>(p.key);
    }
    static Rgb Color(std::uint32_t raw, const RowKernelParams&) {
        return {static_cast<int>(raw >> 16 & 0xFF), static_cast<int>(raw >> 8 & 0xFF),
                static_cast<int>(raw & 0xFF)};
    }
};

// ------------------------------------------------------- destination pixels

template <int kDepth>
struct Dst;

template <>
struct Dst<4> {
    static void PutIndex(std::uint8_t* row, int j, std::uint32_t index, const RowKernelParams& p) {
        const int n = j + ((p.count & kDestOddX) != 0 ? 1 : 0);
        std::uint8_t& byte = row[n >> 1];
        // Half of the byte belongs to a neighbouring pixel, so that nibble is read and written
        // back.
        byte = (n & 1) != 0 ? static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F))
                            : static_cast<std::uint8_t>((byte & 0x0F) | (index & 0x0F) << 4);
    }
};

template <>
struct Dst<8> {
    static void PutIndex(std::uint8_t* row, int j, std::uint32_t index, const RowKernelParams&) {
        row[j] = static_cast<std::uint8_t>(index);
    }
};

template <>
struct Dst<16> {
    static Rgb Get(const std::uint8_t* row, int j) {
        const std::uint16_t w = LoadU16(row + 2 * j);
        return {(w >> 7) & 0xF8, (w >> 2) & 0xF8, (w << 3) & 0xF8};
    }
    static void Put(std::uint8_t* row, int j, const Rgb& c) {
        // Drops the low three bits of each channel and leaves bit 15 clear: 200, 100, 50 becomes
        // 0x6586. Blue is shifted without a mask, so a value above 255 would spill into green; the
        // callers here pass 0-255.
        StoreU16(row + 2 * j,
                 static_cast<std::uint16_t>((c.r & 0xF8) << 7 | (c.g & 0xF8) << 2 | c.b >> 3));
    }
    // Unlike Put, keeps bit 15, which makes a keyed copy from 16 to 16 bits exact.
    static void PutRaw(std::uint8_t* row, int j, std::uint32_t raw) {
        StoreU16(row + 2 * j, static_cast<std::uint16_t>(raw));
    }
};

template <>
struct Dst<24> {
    static Rgb Get(const std::uint8_t* row, int j) {
        const std::uint8_t* q = row + 3 * j;
        return {q[2], q[1], q[0]};
    }
    static void Put(std::uint8_t* row, int j, const Rgb& c) {
        std::uint8_t* q = row + 3 * j;
        q[0] = static_cast<std::uint8_t>(c.b);
        q[1] = static_cast<std::uint8_t>(c.g);
        q[2] = static_cast<std::uint8_t>(c.r);
    }
    static void PutRaw(std::uint8_t* row, int j, std::uint32_t raw) {
        std::uint8_t* q = row + 3 * j;
        q[0] = static_cast<std::uint8_t>(raw);
        q[1] = static_cast<std::uint8_t>(raw >> 8);
        q[2] = static_cast<std::uint8_t>(raw >> 16);
    }
};

constexpr bool IsIndexDepth(int depth) {
    return depth <= 8;
}

// Writes the source pixel |raw| converted to the destination's format.
template <int kS, int kD>
void PutConverted(std::uint8_t* dst, int j, std::uint32_t raw, const RowKernelParams& p) {
    // An index is stored as it is, with no colour matching between palettes; kPairs gives these
    // destinations index sources only.
    if constexpr (IsIndexDepth(kD)) {
        Dst<kD>::PutIndex(dst, j, raw, p);
    } else if constexpr (kS == kD) {
        Dst<kD>::PutRaw(dst, j, raw);
    } else {
        Dst<kD>::Put(dst, j, Src<kS>::Color(raw, p));
    }
}

// ------------------------------------------------------------------ kernels

// Whole rows moved as memory: same depth, no key.
template <int kBytesPerPixel>
int CopyBytes(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    std::memmove(dst, src, static_cast<std::size_t>(Count(p)) * kBytesPerPixel);
    return 1;
}

// 4 bits to 4 bits without a key: bytes when both rows start on a byte,
// nibble by nibble otherwise.
int CopyNibbles(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    if ((p.count & (kSourceOddX | kDestOddX)) == 0) {
        // With 5 pixels, two whole bytes move and pixel 4 goes alone into the high nibble of byte
        // 2, so the destination pixel after the row keeps its value.
        std::memmove(dst, src, static_cast<std::size_t>(n / 2));
        if ((n & 1) != 0) {
            Dst<4>::PutIndex(dst, n - 1, Src<4>::Raw(src, n - 1, p), p);
        }
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        Dst<4>::PutIndex(dst, i, Src<4>::Raw(src, i, p), p);
    }
    return 1;
}

// Every pixel converted; key pixels skipped.
template <int kS, int kD>
int Convert(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t raw = Src<kS>::Raw(src, i, p);
        if (!Src<kS>::IsKey(raw, p)) {
            PutConverted<kS, kD>(dst, i, raw, p);
        }
    }
    return 1;
}

// Only pixels whose source x + y is even; key pixels skipped.
template <int kS, int kD>
int Stipple(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    // Phase 0 draws pixels 0, 2, 4 and so on, phase 1 draws 1, 3, 5.
    for (int i = p.parity & 1; i < n; i += 2) {
        const std::uint32_t raw = Src<kS>::Raw(src, i, p);
        if (!Src<kS>::IsKey(raw, p)) {
            PutConverted<kS, kD>(dst, i, raw, p);
        }
    }
    // Flipped once per call, even when the row held nothing but key pixels, so that consecutive
    // rows form a checkerboard. Leaving out a row without flipping the phase would line up the
    // rows around it.
    p.parity ^= 1;
    return 1;
}

int AlphaChannel(int s, int d, int a) {
    // With s = 200, d = 100 and a = 128 the sum is 38300 and the result 150. Black over black
    // gives 8, the smallest value that is not lost when a channel is cut to five bits.
    return std::clamp((s * a + d * (255 - a)) / 255, 8, 255);
}

// v = (s * a + d * (255 - a)) / 255, never below 8.
template <int kS, int kD>
int Alpha(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    const int a = p.level;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t raw = Src<kS>::Raw(src, i, p);
        if (Src<kS>::IsKey(raw, p)) {
            continue;
        }
        Rgb s = Src<kS>::Color(raw, p);
        if constexpr (kS == 4 && kD == 16) {
            // The palette colour as a 5-5-5 pixel would hold it.
            s = {s.r & 0xF8, s.g & 0xF8, s.b & 0xF8};
        }
        // The blend reads what is already there, so the destination must hold its picture before
        // the row is run.
        const Rgb d = Dst<kD>::Get(dst, i);
        Dst<kD>::Put(
            dst, i,
            {AlphaChannel(s.r, d.r, a), AlphaChannel(s.g, d.g, a), AlphaChannel(s.b, d.b, a)});
    }
    return 1;
}

// 8 bits to 16: the weight comes from the palette entry's fourth byte
// (0-128, more counts as 128).
int PaletteAlpha(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t index = src[i];
        if (Src<8>::IsKey(index, p)) {
            continue;
        }
        const RgbQuad& e = p.palette[index];
        const int a = std::min<int>(e.reserved, 128);
        const Rgb d = Dst<16>::Get(dst, i);
        // A weight of 128 gives the source colour and 0 the destination's, so the result stays
        // within 0-255 without a clamp. With s = 200, d = 104 and a = 32 it is (6400 + 9984) / 128
        // = 128.
        const auto mix = [a](int s, int dc) { return (s * a + dc * (128 - a)) / 128; };
        Dst<16>::Put(dst, i, {mix(e.red, d.r), mix(e.green, d.g), mix(e.blue, d.b)});
    }
    return 1;
}

// 8 bits to 16: v = d + a * s / 256, 256 or more giving a full channel.
int Additive(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& p) {
    const int n = Count(p);
    const int a = p.level;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t index = src[i];
        if (Src<8>::IsKey(index, p)) {
            continue;
        }
        const RgbQuad& e = p.palette[index];
        const Rgb d = Dst<16>::Get(dst, i);
        // With a = 128, s = 200 and d = 104 the sum is 104 + 100 = 204, which Put stores as 200.
        const auto add = [a](int s, int dc) { return std::min(dc + a * s / 256, 255); };
        Dst<16>::Put(dst, i, {add(e.red, d.r), add(e.green, d.g), add(e.blue, d.b)});
    }
    return 1;
}

// The kernels of one pair of depths.
struct PairKernels {
    int src;
    int dst;
    RowKernel copy;     // opaque, no key
    RowKernel keyed;    // opaque, key tested
    RowKernel blend;    // alpha (key tested; -1 matches nothing)
    RowKernel stipple;  // key tested
};

// Into 4 and 8 bits the blend column holds Convert, since mixing index numbers would not mix
// colours: alpha draws there as a keyed copy.
constexpr PairKernels kPairs[] = {
    {4, 4, CopyNibbles, Convert<4, 4>, Convert<4, 4>, Stipple<4, 4>},
    {4, 8, Convert<4, 8>, Convert<4, 8>, Convert<4, 8>, Stipple<4, 8>},
    {4, 16, Convert<4, 16>, Convert<4, 16>, Alpha<4, 16>, Stipple<4, 16>},
    {4, 24, Convert<4, 24>, Convert<4, 24>, Alpha<4, 24>, Stipple<4, 24>},
    {8, 8, CopyBytes<1>, Convert<8, 8>, Convert<8, 8>, Stipple<8, 8>},
    {8, 16, Convert<8, 16>, Convert<8, 16>, Alpha<8, 16>, Stipple<8, 16>},
    {8, 24, Convert<8, 24>, Convert<8, 24>, Alpha<8, 24>, Stipple<8, 24>},
    {16, 16, CopyBytes<2>, Convert<16, 16>, Alpha<16, 16>, Stipple<16, 16>},
    {16, 24, Convert<16, 24>, Convert<16, 24>, Alpha<16, 24>, Stipple<16, 24>},
    {24, 16, Convert<24, 16>, Convert<24, 16>, Alpha<24, 16>, Stipple<24, 16>},
    {24, 24, CopyBytes<3>, Convert<24, 24>, Alpha<24, 24>, Stipple<24, 24>},
};

}  // namespace

RowKernel SelectRowKernelFor(int dstDepth, int srcDepth, std::uint32_t drawFlags,
                             RowKernelParams* params) {
    const PairKernels* pair = nullptr;
    for (const PairKernels& k : kPairs) {
        if (k.src == srcDepth && k.dst == dstDepth) {
            pair = &k;
        }
    }
    if (pair == nullptr) {
        return nullptr;
    }
    const DecodedDrawFlags f = DecodeDrawFlags(drawFlags);
    // The clamped level goes to the kernels, while f.level keeps the full value for the tests
    // below: 256 or more with alpha means stipple and must be told apart from 255.
    params->level = static_cast<int>(std::min<std::uint32_t>(f.level, 255));
    if ((f.mode & kDrawAlpha) != 0 && f.level >= 256) {
        return pair->stipple;
    }
    // Tint and screen draw as plain copies here.
    const std::uint32_t mode = f.mode & ~static_cast<std::uint32_t>(kDrawTint | kDrawScreen);
    // Alpha at 255 gives the source full weight, so a plain copy stands in for it; the floor of 8
    // then does not apply.
    const bool opaque = mode == 0 || ((mode & kDrawAlpha) != 0 && params->level == 255);
    if (opaque) {
        // The key must already be set in params, because it decides between the untested and the
        // tested copy.
        return params->key == -1 ? pair->copy : pair->keyed;
    }
    if (srcDepth == 8 && dstDepth == 16) {
        // Palette alpha wins when both bits are set.
        if ((mode & kDrawPaletteAlpha) != 0) {
            return PaletteAlpha;
        }
        if ((mode & kDrawAdditive) != 0 && f.level <= 255) {
            return Additive;
        }
    }
    // The rest goes to the pair's own blend function: palette alpha or additive on other depth
    // pairs, and additive above 255, where the clamped level shows the source colour.
    return pair->blend;
}
