#pragma once
// The 16-bit lane operations of the SIMD row loops at SSE2 width (eight
// pixels a step). The wider loops supply the same set of operations on wider
// registers, so every operation is written once as a template over its lane
// type and gives the same pixel in every lane whatever the width.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#if !defined(__SSE2__)
#error "the SIMD row loops are written with SSE2 intrinsics"
#endif

namespace veskgrpx {

struct Sse2 {
    using Vec = __m128i;
    static constexpr int kLanes = 8;

    static Vec Set(int x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static Vec Zero() { return _mm_setzero_si128(); }
    static Vec Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void Store(void* p, Vec x) { _mm_storeu_si128(static_cast<__m128i*>(p), x); }

    static Vec Mul(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
    // The high 16 bits of the unsigned product.
    static Vec MulHi(Vec a, Vec b) { return _mm_mulhi_epu16(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
    static Vec Min(Vec a, Vec b) { return _mm_min_epi16(a, b); }
    // The unsigned minimum of each byte.
    static Vec MinU8(Vec a, Vec b) { return _mm_min_epu8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    // ~a & b
    static Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
    static Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
    template <int kN>
    static Vec Shl(Vec a) {
        return _mm_slli_epi16(a, kN);
    }
    template <int kN>
    static Vec Shr(Vec a) {
        return _mm_srli_epi16(a, kN);
    }
    template <int kN>
    static Vec Sar(Vec a) {
        return _mm_srai_epi16(a, kN);
    }
    static Vec Eq(Vec a, Vec b) { return _mm_cmpeq_epi16(a, b); }
    static Vec Gt(Vec a, Vec b) { return _mm_cmpgt_epi16(a, b); }
    // keep ? a : b, lane by lane (keep lanes are all ones or all zeros).
    static Vec Select(Vec keep, Vec a, Vec b) {
        return _mm_or_si128(_mm_and_si128(keep, a), _mm_andnot_si128(keep, b));
    }
    // Whether every lane of a comparison's result is zero, or all ones.
    static bool AllZero(Vec x) { return _mm_movemask_epi8(x) == 0; }
    static bool AllOnes(Vec x) { return _mm_movemask_epi8(x) == 0xFFFF; }
    // The 16-bit lanes of a and b (each all ones or all zeros) narrowed to
    // bytes, in some order.
    static Vec PackLanes(Vec a, Vec b) { return _mm_packs_epi16(a, b); }
    // SSE2 has no byte-pair multiply-add (pmaddubsw is SSSE3): the blends
    // multiply each side's channels apart.
    static constexpr bool kBytePairProducts = false;

    // Byte lanes (the 8-bit copy): 16 a step.
    static constexpr int kByteLanes = 16;
    static Vec Set8(int x) { return _mm_set1_epi8(static_cast<char>(x)); }
    static Vec Eq8(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }

    // Eight palette words (px, alpha) of the indices s[0..7].
    static Vec Gather(const uint16_t* table, const uint8_t* s) {
        return _mm_setr_epi16(static_cast<short>(table[s[0]]), static_cast<short>(table[s[1]]),
                              static_cast<short>(table[s[2]]), static_cast<short>(table[s[3]]),
                              static_cast<short>(table[s[4]]), static_cast<short>(table[s[5]]),
                              static_cast<short>(table[s[6]]), static_cast<short>(table[s[7]]));
    }
};

}  // namespace veskgrpx
