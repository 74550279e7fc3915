#include "platform/window/widen_avx2.h"

#include <immintrin.h>

namespace platform::sys {

namespace {

// The SSE2 step's arithmetic (widen_rows.cpp) on sixteen pixels. The 16-bit
// interleave works within each 128-bit half, so the pixels' 64-bit quarters
// are put in the order 0, 2, 1, 3 first: the interleave's two results are
// then pixels 0-7 and 8-15.
template <bool kRedHigh>
int Widen(const std::uint8_t* from, std::uint32_t* to, int x, int count, std::uint32_t constant) {
    const __m256i level = _mm256_set1_epi16(0x1F);
    const __m256i factor = _mm256_set1_epi16(2106);
    const __m256i constantHigh = _mm256_set1_epi16(static_cast<short>(constant >> 16));
    for (; x + 16 <= count; x += 16) {
        const __m256i p = _mm256_permute4x64_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + static_cast<long>(x) * 2)),
            0xD8);
        const __m256i r = _mm256_mulhi_epu16(
            _mm256_and_si256(_mm256_srli_epi16(p, 2), _mm256_set1_epi16(0x1F00)), factor);
        const __m256i g = _mm256_and_si256(
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 5), level), factor),
            _mm256_set1_epi16(static_cast<short>(0xFF00)));
        const __m256i b =
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, level), factor), 8);
        const __m256i lo = _mm256_or_si256(g, kRedHigh ? b : r);
        const __m256i hi = _mm256_or_si256(constantHigh, kRedHigh ? r : b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_unpacklo_epi16(lo, hi));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8), _mm256_unpackhi_epi16(lo, hi));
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
