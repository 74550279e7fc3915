// The AVX-512 row loops: thirty-two pixels a step, with 16-bit lane
// operations (AVX-512BW). This file is built for AVX-512BW and its code runs
// only when the processor has it. Everything here but the loop entry points
// has internal linkage: the lane type lives in an unnamed namespace, and
// whatever the loops call from the shared headers is a template on it. So no
// AVX-512 code can stand in for a shared inline function of the other files
// (the test VeskGrpX.WideLoopSymbols reads the object).

#include "Library/VeskGrpX/BlitOps.h"

#include <immintrin.h>

#if !defined(__AVX512BW__)
#error "this file is built with AVX-512BW enabled"
#endif

namespace veskgrpx {
namespace {

// Thirty-two palette words a step from tables held in registers: each
// two-register permute looks up 64 entries, the index's bits 6 and 7 pick
// among the four.
class Avx512Palette {
public:
    explicit Avx512Palette(const PaletteTables* t) {
        if (t != nullptr) {
            for (int i = 0; i < 8; ++i) {
                px_[i] = _mm512_loadu_si512(t->px + 32 * i);
                alpha_[i] = _mm512_loadu_si512(t->alpha + 32 * i);
            }
        }
    }
    __m512i Px(const uint8_t* s) const { return Lookup(px_, s); }
    __m512i Alpha(const uint8_t* s) const { return Lookup(alpha_, s); }

private:
    static __m512i Lookup(const __m512i* table, const uint8_t* s) {
        const __m512i idx =
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
        const __mmask32 bit6 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(64));
        const __mmask32 bit7 = _mm512_test_epi16_mask(idx, _mm512_set1_epi16(128));
        const __m512i low =
            _mm512_mask_blend_epi16(bit6, _mm512_permutex2var_epi16(table[0], idx, table[1]),
                                    _mm512_permutex2var_epi16(table[2], idx, table[3]));
        const __m512i high =
            _mm512_mask_blend_epi16(bit6, _mm512_permutex2var_epi16(table[4], idx, table[5]),
                                    _mm512_permutex2var_epi16(table[6], idx, table[7]));
        return _mm512_mask_blend_epi16(bit7, low, high);
    }

    __m512i px_[8] = {};
    __m512i alpha_[8] = {};
};

struct Avx512 {
    using Vec = __m512i;
    using Palette = Avx512Palette;
    static constexpr int kLanes = 32;
    static constexpr int kByteLanes = 64;
    // A 64-byte store that straddles two cache lines costs about as much as
    // two: long rows start their full steps on a line.
    static constexpr int kAlignRowsFrom = 128;
    static constexpr bool kMaskedParts = true;

    static Vec Set(int x) { return _mm512_set1_epi16(static_cast<short>(x)); }
    static Vec Zero() { return _mm512_setzero_si512(); }
    static Vec Load(const void* p) { return _mm512_loadu_si512(p); }
    static void Store(void* p, Vec x) { _mm512_storeu_si512(p, x); }
    // The first n words (n < 32); the other lanes zero, their memory not read.
    static Vec LoadN(const void* p, int n) { return _mm512_maskz_loadu_epi16(FirstN(n), p); }
    static void StoreN(void* p, Vec x, int n) { _mm512_mask_storeu_epi16(p, FirstN(n), x); }
    static __mmask32 FirstN(int n) { return _cvtu32_mask32((1u << n) - 1); }
    // The lanes of x where keep is zero; the others are neither read nor
    // written.
    static void StoreUnless(void* p, Vec keep, Vec x) {
        _mm512_mask_storeu_epi16(p, _knot_mask32(_mm512_movepi16_mask(keep)), x);
    }
    // The first n bytes of `from` (n < 32) to `to`, which gets 64: the rest
    // zero, their memory not read.
    static void CopyBytesN(uint8_t* to, const uint8_t* from, int n) {
        _mm512_store_si512(to,
                           _mm512_maskz_loadu_epi8(_cvtu64_mask64((uint64_t{1} << n) - 1), from));
    }

    static Vec Mul(Vec a, Vec b) { return _mm512_mullo_epi16(a, b); }
    static Vec MulHi(Vec a, Vec b) { return _mm512_mulhi_epu16(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm512_add_epi16(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm512_sub_epi16(a, b); }
    static Vec Min(Vec a, Vec b) { return _mm512_min_epi16(a, b); }
    static Vec MinU8(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
    static Vec Xor(Vec a, Vec b) { return _mm512_xor_si512(a, b); }
    // ~a & b. Written as a complement and an and, which the compiler fuses
    // into one instruction: GCC's _mm512_andnot_si512 reads an undefined
    // register, which its strict warnings reject.
    static Vec AndNot(Vec a, Vec b) {
        return _mm512_and_si512(_mm512_xor_si512(a, _mm512_set1_epi32(-1)), b);
    }
    template <int kN>
    static Vec Shl(Vec a) {
        return _mm512_slli_epi16(a, kN);
    }
    template <int kN>
    static Vec Shr(Vec a) {
        return _mm512_srli_epi16(a, kN);
    }
    template <int kN>
    static Vec Sar(Vec a) {
        return _mm512_srai_epi16(a, kN);
    }
    static Vec Eq(Vec a, Vec b) { return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(a, b)); }
    static Vec Gt(Vec a, Vec b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
    // keep ? a : b, bit by bit.
    static Vec Select(Vec keep, Vec a, Vec b) {
        return _mm512_ternarylogic_epi32(keep, a, b, 0xCA);
    }
    static bool AllZero(Vec x) { return _mm512_test_epi16_mask(x, x) == 0; }
    static bool AllOnes(Vec x) { return _mm512_movepi8_mask(x) == ~uint64_t{0}; }
    static Vec PackLanes(Vec a, Vec b) { return _mm512_packs_epi16(a, b); }
    static Vec Set8(int x) { return _mm512_set1_epi8(static_cast<char>(x)); }
    static Vec Eq8(Vec a, Vec b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }

    // Byte pairs (each 128-bit quarter apart, like the pack that undoes
    // them).
    static constexpr bool kBytePairProducts = true;
    static Vec Set32(int x) { return _mm512_set1_epi32(x); }
    static Vec InterleaveLo8(Vec a, Vec b) { return _mm512_unpacklo_epi8(a, b); }
    static Vec InterleaveHi8(Vec a, Vec b) { return _mm512_unpackhi_epi8(a, b); }
    static Vec MulAddBytes(Vec u, Vec b) { return _mm512_maddubs_epi16(u, b); }
    static Vec JoinBytes(Vec a, Vec b) {
        return _mm512_mask_blend_epi8(_cvtu64_mask64(0xAAAAAAAAAAAAAAAAu), a, b);
    }
    static Vec PackHighBytes(Vec a, Vec b) {
        return _mm512_packus_epi16(_mm512_srli_epi16(a, 8), _mm512_srli_epi16(b, 8));
    }
};

}  // namespace

template <Source kKind, bool kKeyed, class Op>
void Avx512Loop(const Walk& w, int key, const PaletteTables* tables, const Op& op) {
    SimdLoop<Avx512, kKind, kKeyed>(w, key, tables, op);
}

void Copy8Avx512(const Walk& w, int key) {
    Copy8Loop<Avx512>(w, key);
}

#define VESKGRPX_AVX512_LOOPS(Op)                                                             \
    template void Avx512Loop<Source::k16, false, Op>(const Walk&, int, const PaletteTables*,  \
                                                     const Op&);                              \
    template void Avx512Loop<Source::k16, true, Op>(const Walk&, int, const PaletteTables*,   \
                                                    const Op&);                               \
    template void Avx512Loop<Source::kVbmp, true, Op>(const Walk&, int, const PaletteTables*, \
                                                      const Op&);
VESKGRPX_FOR_EACH_OP(VESKGRPX_AVX512_LOOPS)

}  // namespace veskgrpx
