#pragma once
// Row kernels of memory-DIB blits: one function per pair of depths and kind
// of drawing (copy, keyed copy, alpha, palette alpha, additive, stipple),
// chosen once per blit and run once per row.

#include <cstdint>

#include "framework/bitmap_info.h"

struct RowKernelParams {
    // Bits 0-15: pixels per row. kSourceOddX: a 4-bit source row starts at
    // the low nibble of its first byte; kDestOddX: likewise a 4-bit
    // destination row.
    std::uint32_t count;
    // Key value or -1: an index for 4- and 8-bit sources, the whole pixel
    // for 16 bits, 0x80000000 | blue << 16 | green << 8 | red for 24 bits.
    std::int32_t key;
    // The source DIB's colour table (4- and 8-bit sources).
    const RgbQuad* palette;
    // Blend level 0-255.
    int level;
    // Stipple phase of the row: a pixel is drawn when its index in the row
    // plus the phase is even. Every stipple kernel call flips it.
    int parity;
};

constexpr std::uint32_t kRowCountMask = 0xFFFF;
constexpr std::uint32_t kSourceOddX = 1u << 16;
constexpr std::uint32_t kDestOddX = 1u << 17;

// Processes one row of count pixels; the value carries no meaning.
using RowKernel = int (*)(std::uint8_t* dst, const std::uint8_t* src, RowKernelParams& params);

// The kernel for a blit from a DIB of srcDepth bits with the given draw-flag
// word into one of dstDepth bits, or null when that pair has none. Sets
// params->level.
RowKernel SelectRowKernelFor(int dstDepth, int srcDepth, std::uint32_t drawFlags,
                             RowKernelParams* params);
