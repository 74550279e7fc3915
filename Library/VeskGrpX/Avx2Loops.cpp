// The AVX2 row loops: sixteen pixels a step. This file is built for AVX2 and
// its code runs only when the processor has it. Everything here but the loop
// entry points has internal linkage: the lane type lives in an unnamed
// namespace, and whatever the loops call from the shared headers is a
// template on it. So no AVX2 code can stand in for a shared inline function
// of the other files (the test VeskGrpX.WideLoopSymbols reads the object).

#include "Library/VeskGrpX/BlitOps.h"

#include <immintrin.h>

#if !defined(__AVX2__)
#error "this file is built with AVX2 enabled"
#endif

namespace veskgrpx {
namespace {

// Sixteen palette words a step, read one by one into the lanes: on the
// processor measured this was about half again as fast as two 8-lane gather
// instructions. The lanes are set straight from the reads, as the SSE2 path
// does, not through a buffer on the stack: as fast in an optimised build,
// while under the address sanitizer a stack buffer is guarded afresh at
// every step.
struct Avx2Palette {
    const PaletteTables* t;
    explicit Avx2Palette(const PaletteTables* tables) : t(tables) {}
    static __m256i Lookup(const uint16_t* table, const uint8_t* s) {
        const auto w = [table, s](int i) { return static_cast<short>(table[s[i]]); };
        return _mm256_setr_epi16(w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), w(9), w(10),
                                 w(11), w(12), w(13), w(14), w(15));
    }
    __m256i Px(const uint8_t* s) const { return Lookup(t->px, s); }
    __m256i Alpha(const uint8_t* s) const { return Lookup(t->alpha, s); }
};

struct Avx2 {
    using Vec = __m256i;
    using Palette = Avx2Palette;
    static constexpr int kLanes = 16;
    static constexpr int kByteLanes = 32;
    static constexpr int kAlignRowsFrom = 0;
    static constexpr bool kMaskedParts = false;

    static Vec Set(int x) { return _mm256_set1_epi16(static_cast<short>(x)); }
    static Vec Zero() { return _mm256_setzero_si256(); }
    static Vec Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void Store(void* p, Vec x) { _mm256_storeu_si256(static_cast<__m256i*>(p), x); }

    static Vec Mul(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
    static Vec MulHi(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
    static Vec Min(Vec a, Vec b) { return _mm256_min_epi16(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
    // ~a & b
    static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
    template <int kN>
    static Vec Shl(Vec a) {
        return _mm256_slli_epi16(a, kN);
    }
    template <int kN>
    static Vec Shr(Vec a) {
        return _mm256_srli_epi16(a, kN);
    }
    template <int kN>
    static Vec Sar(Vec a) {
        return _mm256_srai_epi16(a, kN);
    }
    static Vec Eq(Vec a, Vec b) { return _mm256_cmpeq_epi16(a, b); }
    static Vec Gt(Vec a, Vec b) { return _mm256_cmpgt_epi16(a, b); }
    static Vec Select(Vec keep, Vec a, Vec b) { return _mm256_blendv_epi8(b, a, keep); }
    static bool AllZero(Vec x) { return _mm256_movemask_epi8(x) == 0; }
    static bool AllOnes(Vec x) { return _mm256_movemask_epi8(x) == -1; }
    static Vec PackLanes(Vec a, Vec b) { return _mm256_packs_epi16(a, b); }
    static Vec Set8(int x) { return _mm256_set1_epi8(static_cast<char>(x)); }
    static Vec Eq8(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }

    // Byte pairs (each 128-bit half apart, like the pack that undoes them).
    static constexpr bool kBytePairProducts = true;
    static Vec Set32(int x) { return _mm256_set1_epi32(x); }
    static Vec InterleaveLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
    static Vec InterleaveHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
    // Each word's unsigned byte times the signed byte beside it in b, the
    // two products of a word added.
    static Vec MulAddBytes(Vec u, Vec b) { return _mm256_maddubs_epi16(u, b); }
    // Each word's low byte from a, its high byte from b.
    static Vec JoinBytes(Vec a, Vec b) {
        return _mm256_blendv_epi8(a, b, _mm256_set1_epi16(static_cast<short>(0xFF00)));
    }
    // The high bytes of the words of a, then of b (each below 32768).
    static Vec PackHighBytes(Vec a, Vec b) {
        return _mm256_packus_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8));
    }
};

}  // namespace

template <Source kKind, bool kKeyed, class Op>
void Avx2Loop(const Walk& w, int key, const PaletteTables* tables, const Op& op) {
    SimdLoop<Avx2, kKind, kKeyed>(w, key, tables, op);
}

void Copy8Avx2(const Walk& w, int key) {
    Copy8Loop<Avx2>(w, key);
}

#define VESKGRPX_AVX2_LOOPS(Op)                                                             \
    template void Avx2Loop<Source::k16, false, Op>(const Walk&, int, const PaletteTables*,  \
                                                   const Op&);                              \
    template void Avx2Loop<Source::k16, true, Op>(const Walk&, int, const PaletteTables*,   \
                                                  const Op&);                               \
    template void Avx2Loop<Source::kVbmp, true, Op>(const Walk&, int, const PaletteTables*, \
                                                    const Op&);
VESKGRPX_FOR_EACH_OP(VESKGRPX_AVX2_LOOPS)

}  // namespace veskgrpx
