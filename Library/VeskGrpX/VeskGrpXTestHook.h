#pragma once
// For tests and benchmarks only: the game never calls these. They read and
// override the loop flag that the library sets from the CPU when it loads,
// so that both row loops of every blit can be run on any machine.

#include "Library/VeskGrpX/VeskGrpX.h"

// 1 when the blits run their SIMD row loops, 0 for the plain loops.
VESKGRPX_API int VeskGrpXLoopFlag();
// Sets the flag (non-zero: SIMD loops); returns the previous value.
VESKGRPX_API int VeskGrpXSetLoopFlag(int simd);
