#pragma once
// Widening rows of 16-bit 5-5-5 pixels into a window's own 32-bit format,
// for the textures of renderers that draw in software. The tables give each
// channel's levels as SDL converts them; where they are whole bytes the rows
// are widened by arithmetic in SIMD steps, the widest the processor has
// first, and the tables take the pixels left over.

#include <array>
#include <cstdint>

namespace platform::sys {

// A texel of the window's own 32-bit format for each level of each 5-bit
// channel, as SDL converts it; a pixel's texel is the three entries or'ed.
// Where every entry is the same constant bits (alpha, in the top byte) or'ed
// with the level v widened to a whole byte, v x 255 / 31 rounded down
// (SDL's widening), green in the second byte and red and blue in the first
// and third, as in SDL's 8-8-8 formats, |bytes| is set and the rows are
// widened by that arithmetic.
struct WidenTables {
    std::array<std::uint32_t, 32> red{};
    std::array<std::uint32_t, 32> green{};
    std::array<std::uint32_t, 32> blue{};
    bool bytes = false;
    // Red in the third byte (blue in the first), else the other way round.
    bool redHigh = false;
    std::uint32_t constant = 0;
};

// The tables of an SDL pixel format of four bytes a pixel, from SDL's own
// conversion of every level, so the widened picture is the one SDL would
// have shown. False when SDL cannot convert into |format|.
bool MakeWidenTables(std::uint32_t format, WidenTables* tables);

// One row of |count| 5-5-5 pixels (two bytes each, in the machine's order)
// into the window's format: the widest step the switch allows, then the
// narrower ones, then the tables for the last pixels.
void WidenRow(const std::uint8_t* from, std::uint32_t* to, int count, const WidenTables& widen);

// The steps of whole-byte tables, widest last: the tables alone, eight
// pixels a step with SSE2 (every x86-64 processor has it), sixteen with
// AVX2. The widest this processor (and its operating system) can run is
// chosen when the library loads.
enum class WidenStep { kTable, kSse2, kAvx2 };

// For tests and benchmarks only: the step the widening starts with now; a
// forced one (which must be available) returns the one before, so that each
// step can be run over the same rows.
WidenStep ActiveWidenStep();
WidenStep SetWidenStep(WidenStep step);
bool WidenStepAvailable(WidenStep step);

}  // namespace platform::sys
