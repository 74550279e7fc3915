#pragma once
// For tests and benchmarks only: the game never calls these, and the shared
// library does not export them (they are reached by linking the library's
// static build). They read and override the row loop that the library chooses
// from the processor when it loads, so that every loop of every blit can be
// run side by side.

#include "Library/VeskGrpX/BlitCore.h"

namespace veskgrpx {

// The loop the blits run now.
Loop ActiveLoop();
// Makes the blits run `loop`; returns the previous one. The loop must be
// available.
Loop SetActiveLoop(Loop loop);
// Whether this processor (and its operating system) can run `loop`.
bool LoopAvailable(Loop loop);
// The loop the library chooses when it loads on a processor that reports MMX
// (the SSE2 loop) or not and can run the AVX2 and AVX-512 loops or not: the
// widest, but the plain loop wherever MMX is not reported.
Loop WidestLoop(bool mmx, bool avx2, bool avx512);

}  // namespace veskgrpx
