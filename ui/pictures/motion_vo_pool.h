#pragma once
// The two fixed pools every motion object comes from: motion objects are
// made and dropped many times a second, so they never touch the heap. A
// pool is a run of equal blocks with an occupancy bitmap (block n is bit
// 7 - n % 8 of byte n / 8, set while in use); allocation takes the first
// free block, a full pool answers null. UI thread only.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kMotionVOBlockCount = 5120;
inline constexpr std::size_t kMotionVOBlockSize = 256;
inline constexpr int kMapUnitBlockCount = 1024;
inline constexpr std::size_t kMapUnitBlockSize = 512;

// Fill the whole pool with 0xCC; once at start-up, before any allocation.
// The bitmaps are left as they are.
void MotionVOPoolInit();
void MapUnitMotionVOPoolInit();

// A zero-filled block, or null when the pool is full or |size| is larger
// than a block.
void* MotionVOAlloc(std::size_t size) noexcept;
void* MapUnitMotionVOAlloc(std::size_t size) noexcept;
// Gives the block that starts at |block| back and fills it with 0xDD. Null,
// a pointer outside the pool and one inside a block but not at its start
// are ignored.
void MotionVOFree(void* block) noexcept;
void MapUnitMotionVOFree(void* block) noexcept;

// The occupancy bitmaps.
std::span<const std::uint8_t> MotionVOPoolBitmap();
std::span<const std::uint8_t> MapUnitMotionVOPoolBitmap();
