#include "platform/window/widen_avx2.h"

#include <immintrin.h>

namespace platform::sys {

namespace {

// The SSE2 step's arithmetic (widen_rows.cpp) on sixteen pixels. The 16-bit
// interleave works within each 128-bit half, so the halves of the two
// results are put back in pixel order before the stores.
template <bool kRedHigh>
int Widen(const std::uint8_t* from, std::uint32_t* to, int x, int count, std::uint32_t constant) {
    const __m256i top = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i factor = _mm256_set1_epi16(2106);
    const __m256i constantHigh = _mm256_set1_epi16(static_cast<short>(constant >> 16));
    for (; x + 16 <= count; x += 16) {
        const __m256i p =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + static_cast<long>(x) * 2));
        const __m256i r = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_and_si256(_mm256_slli_epi16(p, 1), top), factor), 3);
        const __m256i g = _mm256_srli_epi16(
            _mm256_mulhi_epu16(_mm256_and_si256(_mm256_slli_epi16(p, 6), top), factor), 3);
        const __m256i b =
            _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_slli_epi16(p, 11), factor), 3);
        const __m256i lo = _mm256_or_si256(_mm256_slli_epi16(g, 8), kRedHigh ? b : r);
        const __m256i hi = _mm256_or_si256(constantHigh, kRedHigh ? r : b);
        const __m256i first = _mm256_unpacklo_epi16(lo, hi);   // pixels 0-3 and 8-11
        const __m256i second = _mm256_unpackhi_epi16(lo, hi);  // pixels 4-7 and 12-15
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    return x;
}

}  // namespace

int WidenWholeBytesAvx2(const std::uint8_t* from, std::uint32_t* to, int x, int count,
                        std::uint32_t constant, bool redHigh) {
    return redHigh ? Widen<true>(from, to, x, count, constant)
                   : Widen<false>(from, to, x, count, constant);
}

}  // namespace platform::sys
