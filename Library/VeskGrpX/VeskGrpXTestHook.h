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
// Whether this processor (and its operating system) can run `loop`. The
// library chooses the widest available loop when it loads.
bool LoopAvailable(Loop loop);

}  // namespace veskgrpx
