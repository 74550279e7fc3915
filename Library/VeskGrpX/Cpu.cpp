// Processor detection and the loop flag.

#include "Library/VeskGrpX/BlitCore.h"
#include "Library/VeskGrpX/VeskGrpX.h"
#include "Library/VeskGrpX/VeskGrpXTestHook.h"

#include <cpuid.h>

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

}  // namespace

// Found once when the library is loaded. The SIMD loops use SSE2, which every
// x86-64 processor that reports MMX also has.
int g_simdFlag = CpuReportsMmx();

}  // namespace veskgrpx

VESKGRPX_API int IsMMXSupported() {
    return veskgrpx::CpuReportsMmx();
}

VESKGRPX_API int VeskGrpXLoopFlag() {
    return veskgrpx::g_simdFlag;
}

VESKGRPX_API int VeskGrpXSetLoopFlag(int simd) {
    int old = veskgrpx::g_simdFlag;
    veskgrpx::g_simdFlag = simd != 0 ? 1 : 0;
    return old;
}
