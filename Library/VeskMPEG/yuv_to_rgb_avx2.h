#pragma once
// The movie picture's colour conversion for the common frame, built for AVX2
// in a file of its own: the surface calls it only where the processor has
// AVX2, and hands every other frame (and every frame elsewhere) to
// libswscale. Its file includes nothing but the intrinsics and keeps all
// else to itself, so no inline function compiled for AVX2 can stand in for
// the baseline's copy of it (the test VeskMPEG.Avx2Symbols reads the
// object).

#include <cstdint>

namespace veskmpeg {

// Whether ConvertYuv420Avx2 takes a frame of this size: whole steps of 32
// pixels across, rows in pairs.
constexpr bool Yuv420Avx2Fits(int width, int height) {
    return width > 0 && width % 32 == 0 && height > 0 && height % 2 == 0;
}

// Converts a planar YUV 4:2:0 frame (|planes| Y, U, V with their |strides|)
// of |width| x |height| (Yuv420Avx2Fits) into 32-bit pixels at |to|, rows
// |pitch| bytes apart: bytes blue, green, red, 255, as libswscale's RGB32
// on this machine. Limited-range BT.601, each chroma sample for its 2 x 2
// pixels, as libswscale converts a frame of the same size; within 3 of its
// channels, and within 2 of the exact colour (mostly within 1).
void ConvertYuv420Avx2(const std::uint8_t* const planes[3], const int strides[3], int width,
                       int height, std::uint8_t* to, int pitch);

}  // namespace veskmpeg
