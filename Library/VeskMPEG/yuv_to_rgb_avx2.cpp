#include "Library/VeskMPEG/yuv_to_rgb_avx2.h"

#include <immintrin.h>

#if !defined(__AVX2__)
#error "this file is built with AVX2 enabled"
#endif

namespace veskmpeg {

namespace {

// Whole levels: luma is 1.164 (Y - 16), chroma 1.596 V for red, -0.392 U -
// 0.813 V for green and 2.017 U for blue (U and V less 128), each factor
// x 256 rounded but red's: that is 408 (1.594), one step under the rounded
// 1.596 (409), because over every Y, U and V it puts fewer channels off.
// Luma sits in a word's high byte, over a low byte of 195, so that the
// unsigned high product by 1.164 x 256 gives 1.164 Y + 0.887: the luma's
// offset of 18.63 is then a whole 19 less, rounded. Chroma less 128 is
// shifted up 7 so that the rounded high product by the factor x 256 gives
// the term rounded; the offset goes into the chroma terms, which two rows
// share. Nothing is left to round after the sums: the saturating pack
// makes them bytes. Of the whole steps near each factor, the low byte and
// the offset, these put the fewest channels off the exact colour over
// every Y, U and V; the rounded terms leave about one in six off by one.
constexpr short kLuma = 298;
constexpr char kLumaLowByte = static_cast<char>(195);
constexpr short kRedV = 408;
constexpr short kGreenU = -100;
constexpr short kGreenV = -208;
constexpr short kBlueU = 516;
constexpr short kOffset = -19;

struct Chroma {
    __m256i lo;  // pixels 0-7 and 16-23 of the step
    __m256i hi;  // pixels 8-15 and 24-31
};

// A chroma term for sixteen samples, each doubled for its two pixels. The
// 16-bit interleave works within each 128-bit half, so the halves hold the
// pixels in the order the luma's byte interleave gives them.
Chroma Doubled(__m256i term) {
    return {_mm256_unpacklo_epi16(term, term), _mm256_unpackhi_epi16(term, term)};
}

__m256i Channel(__m256i lumaLo, __m256i lumaHi, const Chroma& chroma) {
    return _mm256_packus_epi16(_mm256_add_epi16(lumaLo, chroma.lo),
                               _mm256_add_epi16(lumaHi, chroma.hi));
}

// Thirty-two pixels of a row from their luma and the shared chroma terms.
void Row(const std::uint8_t* luma, const Chroma& red, const Chroma& green, const Chroma& blue,
         std::uint8_t* to) {
    const __m256i low = _mm256_set1_epi8(kLumaLowByte);
    const __m256i factor = _mm256_set1_epi16(kLuma);
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(luma));
    const __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(low, y), factor);
    const __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(low, y), factor);
    const __m256i b = Channel(lo, hi, blue);
    const __m256i g = Channel(lo, hi, green);
    const __m256i r = Channel(lo, hi, red);
    const __m256i alpha = _mm256_set1_epi8(-1);
    const __m256i bgLo = _mm256_unpacklo_epi8(b, g);
    const __m256i bgHi = _mm256_unpackhi_epi8(b, g);
    const __m256i raLo = _mm256_unpacklo_epi8(r, alpha);
    const __m256i raHi = _mm256_unpackhi_epi8(r, alpha);
    // Pixels 0-3 and 16-19, 4-7 and 20-23, 8-11 and 24-27, 12-15 and 28-31.
    const __m256i p0 = _mm256_unpacklo_epi16(bgLo, raLo);
    const __m256i p1 = _mm256_unpackhi_epi16(bgLo, raLo);
    const __m256i p2 = _mm256_unpacklo_epi16(bgHi, raHi);
    const __m256i p3 = _mm256_unpackhi_epi16(bgHi, raHi);
    auto* out = reinterpret_cast<__m256i*>(to);
    _mm256_storeu_si256(out, _mm256_permute2x128_si256(p0, p1, 0x20));
    _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(p2, p3, 0x20));
    _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(p0, p1, 0x31));
    _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(p2, p3, 0x31));
}

// Sixteen chroma samples less 128, shifted up 7.
__m256i CentredChroma(const std::uint8_t* from) {
    const __m256i samples =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    return _mm256_slli_epi16(_mm256_sub_epi16(samples, _mm256_set1_epi16(128)), 7);
}

}  // namespace

void ConvertYuv420Avx2(const std::uint8_t* const planes[3], const int strides[3], int width,
                       int height, std::uint8_t* to, int pitch) {
    const __m256i offset = _mm256_set1_epi16(kOffset);
    for (int y = 0; y < height; y += 2) {
        const std::uint8_t* luma = planes[0] + static_cast<long>(y) * strides[0];
        const std::uint8_t* u = planes[1] + static_cast<long>(y / 2) * strides[1];
        const std::uint8_t* v = planes[2] + static_cast<long>(y / 2) * strides[2];
        std::uint8_t* row = to + static_cast<long>(y) * pitch;
        for (int x = 0; x < width; x += 32) {
            const __m256i cu = CentredChroma(u + x / 2);
            const __m256i cv = CentredChroma(v + x / 2);
            const Chroma red = Doubled(
                _mm256_add_epi16(_mm256_mulhrs_epi16(cv, _mm256_set1_epi16(kRedV)), offset));
            const Chroma green = Doubled(_mm256_add_epi16(
                _mm256_add_epi16(_mm256_mulhrs_epi16(cu, _mm256_set1_epi16(kGreenU)),
                                 _mm256_mulhrs_epi16(cv, _mm256_set1_epi16(kGreenV))),
                offset));
            const Chroma blue = Doubled(
                _mm256_add_epi16(_mm256_mulhrs_epi16(cu, _mm256_set1_epi16(kBlueU)), offset));
            Row(luma + x, red, green, blue, row + static_cast<long>(x) * 4);
            Row(luma + strides[0] + x, red, green, blue, row + pitch + static_cast<long>(x) * 4);
        }
    }
}

}  // namespace veskmpeg
