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

#include <algorithm>
#include <utility>
#include <vector>

using namespace veskgrpx;

namespace {

// The outline walk is bound by its per-block tests and branches rather than
// by arithmetic, so every SIMD loop runs it at SSE2 width.
using V = Sse2;

struct OutlineArgs {
    int alpha;
    Colour colour;
    int mode;
};

// The plain path's paint: v = (d * (256 - a) + C * a) / 256 per channel.
uint16_t Tinted(uint16_t dw, const OutlineArgs& o) {
    const Rgb d = Split(dw);
    const int a = o.alpha;
    const int* c = o.colour.c;
    return Pack((d.r * (256 - a) + c[0] * a) >> 8, (d.g * (256 - a) + c[1] * a) >> 8,
                (d.b * (256 - a) + c[2] * a) >> 8);
}

// Clear tests of a 16-bit source in the plain path: all on the low 15 bits.
struct Clear16 {
    int key;
    bool Pixel(const uint8_t* s) const { return (Load16(s) & 0x7FFF) == key; }
    bool Neighbour(const uint8_t* s) const { return (Load16(s) & 0x7FFF) == key; }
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

// The plain path, pixel by pixel in the order of the walk.
template <class Clear>
inline void OutlinePixelPlain(const Walk& w, int k, int x, const Clear& cls, const OutlineArgs& o) {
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
    if (o.mode == 0) {
        Store16(neighbour, Tinted(Load16(neighbour), o));
    } else {
        const uint16_t value = Tinted(Load16(neighbour), o);
        Store16(neighbour, value);
        Store16(cur, value);
    }
}

template <class Clear>
void OutlinePlain(const Walk& w, const Clear& cls, const OutlineArgs& o) {
    for (int k = 0; k < w.rows; ++k) {
        for (int x = 0; x < w.columns; ++x) {
            OutlinePixelPlain(w, k, x, cls, o);
        }
    }
}

// The SIMD path. Every paint applies the same function f to the value a
// pixel holds, so a pixel painted n times in the walk ends as f applied n
// times to its old value, whatever the order of the paints. Each row is
// classified eight pixels at a time into masks (border with the left
// neighbour L, border with the lower neighbour D, clear C); the number of
// paints of each destination pixel of the row follows from its own masks and
// its right neighbour's, and the lower row gets one more paint where D says
// so:
//   mode 0: own = (L | D) & C, from the right = L' & ~C', lower = D & ~C;
//   other modes: own = L | D, from the right = L', lower = D.
//
// The source rows are first copied into padded rows of 16-bit words (a
// palette source through its table), so that every block is read the same
// way; `Clear` tells the clear pixels and the clear neighbours from the words.
template <class Clear>
class OutlineSimd {
public:
    OutlineSimd(const Walk& w, const OutlineArgs& o, Clear clear)
        : w_(w), o_(o), clear_(clear), width_((w.columns + 7) & ~7) {
        // Two rows of words in one block, on the stack for sprites. Index 0
        // of a row stands left of the first column.
        const size_t stride = static_cast<size_t>(width_) + 16;
        uint16_t* scratch = small_;
        if (2 * stride > sizeof(small_) / sizeof(small_[0])) {
            heap_.resize(2 * stride);
            scratch = heap_.data();
        }
        std::fill(scratch, scratch + 2 * stride, uint16_t{0});
        cur_ = scratch;
        lower_ = scratch + stride;
        for (int c = 0; c < 3; ++c) {
            ca_[c] = V::Set(o.colour.c[c] * o.alpha);
        }
        na_ = V::Set(255 - o.alpha);
    }

    // fill(k, words) writes the words of row k to words[0..columns).
    template <class Fill>
    void Run(Fill fill) {
        for (int k = 0; k < w_.rows; ++k) {
            std::swap(cur_, lower_);
            fill(k, cur_ + 1);
            PaintRow(k);
        }
    }

private:
    struct Masks {
        __m128i l, d, c;
    };

    static __m128i Load(const uint16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }

    __m128i Tint(__m128i d) const {
        return PerChannelV<V, false>(d, d, [&](__m128i, __m128i dc, int ch) {
            return Shr8<V>(V::Add(V::Mul(dc, na_), ca_[ch]));
        });
    }

    Masks Classify(int k, int x) const {
        if (x >= width_) {
            return {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
        }
        __m128i valid = _mm_set1_epi16(-1);
        __m128i hasLeft = valid;
        if (x == 0 || x + 8 > w_.columns) {
            // Lane positions relative to the block: no 16-bit overflow on
            // rows of up to 65535 pixels.
            const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
            valid = _mm_cmplt_epi16(lanes, V::Set(std::min(8, w_.columns - x)));
            hasLeft = x > 0 ? valid : V::And(valid, _mm_cmpgt_epi16(lanes, _mm_setzero_si128()));
        }
        const __m128i c = V::And(clear_.Pixel(Load(cur_ + 1 + x)), valid);
        const __m128i l = V::And(_mm_xor_si128(c, clear_.Neighbour(Load(cur_ + x))), hasLeft);
        __m128i d = _mm_setzero_si128();
        if (k > 0) {
            d = _mm_andnot_si128(
                l, V::And(_mm_xor_si128(c, clear_.Neighbour(Load(lower_ + 1 + x))), valid));
        }
        return {l, d, c};
    }

    void PaintRow(int k) {
        uint8_t* row = w_.dst + k * w_.dstStep;
        Masks m = Classify(k, 0);
        for (int x = 0; x < width_; x += 8) {
            const Masks next = Classify(k, x + 8);
            // Inside or outside a shape nothing is painted.
            if (_mm_movemask_epi8(V::Or(V::Or(m.l, m.d), next.l)) == 0) {
                m = next;
                continue;
            }
            // The right neighbours' masks: this block's shifted by one lane.
            const __m128i ln = V::Or(_mm_srli_si128(m.l, 2), _mm_slli_si128(next.l, 14));
            const __m128i cn = V::Or(_mm_srli_si128(m.c, 2), _mm_slli_si128(next.c, 14));
            __m128i own, right, lower;
            if (o_.mode == 0) {
                own = V::And(V::Or(m.l, m.d), m.c);
                right = _mm_andnot_si128(cn, ln);
                lower = _mm_andnot_si128(m.c, m.d);
            } else {
                own = V::Or(m.l, m.d);
                right = ln;
                lower = m.d;
            }
            const int n = std::min(8, w_.columns - x);
            const __m128i once = V::Or(own, right);
            if (_mm_movemask_epi8(once) != 0) {
                const __m128i twice = V::And(own, right);
                PaintBlock(row + 2 * x, n, [&](__m128i px) {
                    px = V::Select(once, Tint(px), px);
                    if (_mm_movemask_epi8(twice) != 0) {
                        px = V::Select(twice, Tint(px), px);
                    }
                    return px;
                });
            }
            if (_mm_movemask_epi8(lower) != 0) {
                PaintBlock(row - w_.dstStep + 2 * x, n,
                           [&](__m128i px) { return V::Select(lower, Tint(px), px); });
            }
            m = next;
        }
    }

    // Eight destination pixels, or the last n of a row through a buffer.
    template <class F>
    static void PaintBlock(uint8_t* p, int n, F f) {
        if (n == 8) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                             f(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
            return;
        }
        alignas(16) uint8_t buf[16] = {};
        std::memcpy(buf, p, static_cast<size_t>(2 * n));
        _mm_store_si128(reinterpret_cast<__m128i*>(buf),
                        f(_mm_load_si128(reinterpret_cast<const __m128i*>(buf))));
        std::memcpy(p, buf, static_cast<size_t>(2 * n));
    }

    const Walk& w_;
    const OutlineArgs& o_;
    Clear clear_;
    int width_;
    uint16_t small_[2 * (256 + 16)];
    std::vector<uint16_t> heap_;
    uint16_t* cur_;
    uint16_t* lower_;
    __m128i ca_[3];
    __m128i na_;
};

// Words of a 16-bit source are its pixels: a pixel is clear when its low 15
// bits equal the key, a neighbour when all 16 bits do.
struct SimdClear16 {
    __m128i key;
    __m128i Pixel(__m128i w) const { return _mm_cmpeq_epi16(V::And(w, V::Set(0x7FFF)), key); }
    __m128i Neighbour(__m128i w) const { return _mm_cmpeq_epi16(w, key); }
};

// Words of a palette source come from its table: bit 15 marks the clear
// entries.
struct SimdClearVbmp {
    __m128i Pixel(__m128i w) const { return _mm_srai_epi16(w, 15); }
    __m128i Neighbour(__m128i w) const { return _mm_srai_epi16(w, 15); }
};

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
        if (g_loop == Loop::kPlain) {
            OutlinePlain(w, Clear16{key}, o);
        } else if (key >= 0) {  // with key -1 no pixel is clear: no border
            OutlineSimd(w, o, SimdClear16{V::Set(key & 0xFFFF)}).Run([&](int k, uint16_t* out) {
                std::memcpy(out, w.src + k * w.srcStep, static_cast<size_t>(2 * w.columns));
            });
        }
    } else {
        if (g_loop == Loop::kPlain) {
            OutlinePlain(w, ClearVbmp(w.palette, key), o);
        } else {
            PaletteTables t;
            BuildPaletteTables(w.palette, key, false, t);
            OutlineSimd(w, o, SimdClearVbmp{}).Run([&](int k, uint16_t* out) {
                const uint8_t* s = w.src + k * w.srcStep;
                for (int x = 0; x < w.columns; ++x) {
                    out[x] = t.px[s[x]];
                }
            });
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
