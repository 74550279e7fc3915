// Processor detection and the choice of row loop.

#include "Library/VeskGrpX/BlitCore.h"
#include "Library/VeskGrpX/VeskGrpX.h"
#include "Library/VeskGrpX/VeskGrpXTestHook.h"

#include <cpuid.h>
#include <cassert>

namespace veskgrpx {
namespace {

// Bit 23 of the feature word (EDX) of identification leaf 1.
int CpuReportsMmx() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return 0;
    }
    return (edx >> 23) & 1;
}

// The register state the operating system saves (XCR0); zero when it does not
// say (no OSXSAVE).
uint64_t SavedState() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || ((ecx >> 27) & 1) == 0) {
        return 0;
    }
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return uint64_t{hi} << 32 | lo;
}

bool CpuHas(Loop loop) {
    switch (loop) {
        case Loop::kPlain:
            return true;
        case Loop::kSse2:
            // Every x86-64 processor that reports MMX has SSE2 as well.
            return CpuReportsMmx() != 0;
        case Loop::kAvx2:
        case Loop::kAvx512: {
            unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
            if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
                return false;
            }
            const uint64_t state = SavedState();
            const bool ymm = (state & 0x6) == 0x6;    // SSE and AVX registers
            const bool zmm = (state & 0xE6) == 0xE6;  // and the AVX-512 ones
            const bool avx2 = ((ebx >> 5) & 1) != 0;
            const bool avx512bw = ((ebx >> 16) & 1) != 0 && ((ebx >> 30) & 1) != 0;
            return loop == Loop::kAvx2 ? avx2 && ymm : avx2 && avx512bw && zmm;
        }
    }
    return false;
}

}  // namespace

Loop WidestLoop(bool mmx, bool avx2, bool avx512) {
    // The SIMD loops of every width stand in for the MMX arithmetic: they run
    // only where the processor reports MMX (IsMMXSupported), as the SSE2 loop.
    if (!mmx) {
        return Loop::kPlain;
    }
    return avx512 ? Loop::kAvx512 : (avx2 ? Loop::kAvx2 : Loop::kSse2);
}

// Found once when the library is loaded. A blit made before then (from
// another library's initialiser) sees the zero value, the plain loop.
static_assert(Loop{} == Loop::kPlain);
Loop g_loop = WidestLoop(CpuHas(Loop::kSse2), CpuHas(Loop::kAvx2), CpuHas(Loop::kAvx512));

Loop ActiveLoop() {
    return g_loop;
}

Loop SetActiveLoop(Loop loop) {
    assert(CpuHas(loop));
    const Loop old = g_loop;
    g_loop = loop;
    return old;
}

bool LoopAvailable(Loop loop) {
    return CpuHas(loop);
}

}  // namespace veskgrpx

VESKGRPX_API int IsMMXSupported() {
    return veskgrpx::CpuReportsMmx();
}
