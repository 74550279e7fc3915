#pragma once
// The widening's AVX2 step (widen_rows.h), built for AVX2 in a file of its
// own: the widening calls it only where the processor has AVX2. Its file
// includes nothing but the intrinsics, so no inline function compiled for
// AVX2 can stand in for the baseline's copy of it.

#include <cstdint>

namespace platform::sys {

// Widens the 5-5-5 pixels of whole-byte tables from |x| on, sixteen a step,
// while a whole step is left; returns where it stopped.
int WidenWholeBytesAvx2(const std::uint8_t* from, std::uint32_t* to, int x, int count,
                        std::uint32_t constant, bool redHigh);

}  // namespace platform::sys
