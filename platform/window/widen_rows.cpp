#include "platform/window/widen_rows.h"

#include <SDL.h>
#include <cpuid.h>
#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/window/widen_avx2.h"

namespace platform::sys {

namespace {

// Sets |bytes| and |redHigh| when the tables are whole bytes (see
// WidenTables): every entry is checked, so the arithmetic gives exactly the
// tables' texels.
void FindWholeBytes(WidenTables* t) {
    const std::uint32_t constant = t->red[0];
    if ((constant & 0xFFFFFF) != 0) {
        return;
    }
    const bool redHigh = t->red[31] == (constant | 0xFF0000);
    auto matches = [&](const std::array<std::uint32_t, 32>& entries, int shift) {
        for (std::uint32_t v = 0; v < 32; ++v) {
            if (entries[v] != (constant | (v * 255 / 31) << shift)) {
                return false;
            }
        }
        return true;
    };
    if (matches(t->red, redHigh ? 16 : 0) && matches(t->green, 8) &&
        matches(t->blue, redHigh ? 0 : 16)) {
        t->bytes = true;
        t->redHigh = redHigh;
        t->constant = constant;
    }
}

// The steps where the tables are whole bytes: a level v times 2106 has
// v x 255 / 31 (rounded down) in its high byte, since the error of
// 2106 / 256 against 255 / 31 stays below the least fraction a level's
// exact quotient has, and the product stays below 65536. So a level at
// bits 8-12 gives its byte in the high half of that product, and a level in
// the low bits gives it in the low half's high byte: green's byte is then
// already where the texel wants it. Eight pixels a step, on every processor.
template <bool kRedHigh>
int WidenWholeBytesSse2(const std::uint8_t* from, std::uint32_t* to, int x, int count,
                        std::uint32_t constant) {
    const __m128i level = _mm_set1_epi16(0x1F);
    const __m128i factor = _mm_set1_epi16(2106);
    const __m128i constantHigh = _mm_set1_epi16(static_cast<short>(constant >> 16));
    for (; x + 8 <= count; x += 8) {
        const __m128i p =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + std::ptrdiff_t{x} * 2));
        const __m128i r =
            _mm_mulhi_epu16(_mm_and_si128(_mm_srli_epi16(p, 2), _mm_set1_epi16(0x1F00)), factor);
        const __m128i g =
            _mm_and_si128(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(p, 5), level), factor),
                          _mm_set1_epi16(static_cast<short>(0xFF00)));
        const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, level), factor), 8);
        const __m128i lo = _mm_or_si128(g, kRedHigh ? b : r);
        const __m128i hi = _mm_or_si128(constantHigh, kRedHigh ? r : b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_unpacklo_epi16(lo, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x + 4), _mm_unpackhi_epi16(lo, hi));
    }
    return x;
}

// The register state the operating system saves (XCR0); zero when it does
// not say (no OSXSAVE).
std::uint64_t SavedState() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || ((ecx >> 27) & 1) == 0) {
        return 0;
    }
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return std::uint64_t{hi} << 32 | lo;
}

bool CpuHas(WidenStep step) {
    switch (step) {
        case WidenStep::kTable:
        case WidenStep::kSse2:
            return true;
        case WidenStep::kAvx2: {
            unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
            if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
                return false;
            }
            const bool ymm = (SavedState() & 0x6) == 0x6;  // SSE and AVX registers
            return ((ebx >> 5) & 1) != 0 && ymm;
        }
    }
    return false;
}

// Found once when the library is loaded. A widening before then (from
// another library's initialiser) sees the zero value, the tables alone.
static_assert(WidenStep{} == WidenStep::kTable);
WidenStep g_step = CpuHas(WidenStep::kAvx2) ? WidenStep::kAvx2 : WidenStep::kSse2;

}  // namespace

bool MakeWidenTables(std::uint32_t format, WidenTables* tables) {
    std::array<std::uint16_t, 96> levels{};
    for (std::uint16_t v = 0; v < 32; ++v) {
        levels[v] = static_cast<std::uint16_t>(v << 10);
        levels[32 + v] = static_cast<std::uint16_t>(v << 5);
        levels[64 + v] = v;
    }
    std::array<std::uint32_t, 96> texels{};
    if (SDL_ConvertPixels(96, 1, SDL_PIXELFORMAT_RGB555, levels.data(), 96 * 2, format,
                          texels.data(), 96 * 4) != 0) {
        return false;
    }
    std::copy_n(texels.begin(), 32, tables->red.begin());
    std::copy_n(texels.begin() + 32, 32, tables->green.begin());
    std::copy_n(texels.begin() + 64, 32, tables->blue.begin());
    FindWholeBytes(tables);
    return true;
}

void WidenRow(const std::uint8_t* from, std::uint32_t* to, int count, const WidenTables& widen) {
    int x = 0;
    if (widen.bytes && g_step == WidenStep::kAvx2) {
        x = WidenWholeBytesAvx2(from, to, x, count, widen.constant, widen.redHigh);
    }
    if (widen.bytes && g_step != WidenStep::kTable) {
        x = widen.redHigh ? WidenWholeBytesSse2<true>(from, to, x, count, widen.constant)
                          : WidenWholeBytesSse2<false>(from, to, x, count, widen.constant);
    }
    for (; x < count; ++x) {
        std::uint16_t pixel = 0;
        std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(x) * 2, sizeof pixel);
        to[x] = widen.red[(pixel >> 10) & 0x1F] | widen.green[(pixel >> 5) & 0x1F] |
                widen.blue[pixel & 0x1F];
    }
}

WidenStep ActiveWidenStep() {
    return g_step;
}

WidenStep SetWidenStep(WidenStep step) {
    assert(CpuHas(step));
    const WidenStep old = g_step;
    g_step = step;
    return old;
}

bool WidenStepAvailable(WidenStep step) {
    return CpuHas(step);
}

}  // namespace platform::sys
