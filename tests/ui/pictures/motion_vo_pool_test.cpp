/*
 * Runs the same checks over two pools of equal-sized blocks, reached through a table of function
 * pointers. Taking a block sets its bit in the pool's bitmap and clears its bytes; freeing it
 * resets the bit and fills the bytes with a marker. The pools are global and outlive a test, so
 * each test gives back what it took, and the checks on the bitmap count on finding the pools
 * empty.
 */
#include "ui/pictures/motion_vo_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct PoolCase {
    const char* name;
    void (*init)();
    void* (*alloc)(std::size_t) noexcept;
    void (*free)(void*) noexcept;
    // One bit for each block, set while the block is taken.
    std::span<const std::uint8_t> (*bitmap)();
    int blocks;
    std::size_t blockSize;
};

const PoolCase kPools[] = {
    {"motion objects", MotionVOPoolInit, MotionVOAlloc, MotionVOFree, MotionVOPoolBitmap,
     kMotionVOBlockCount, kMotionVOBlockSize},
    {"map units", MapUnitMotionVOPoolInit, MapUnitMotionVOAlloc, MapUnitMotionVOFree,
     MapUnitMotionVOPoolBitmap, kMapUnitBlockCount, kMapUnitBlockSize},
};

bool AllBytes(const void* block, std::size_t size, std::uint8_t value) {
    const auto* p = static_cast<const std::uint8_t*>(block);
    return std::all_of(p, p + size, [value](std::uint8_t b) { return b == value; });
}

// Goes through an integer, because the tests need addresses outside a block or a pool, where
// pointer arithmetic is not defined.
void* Offset(void* p, std::ptrdiff_t bytes) {
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(p) + bytes);
}

TEST(MotionVOPools, FillEveryBlockThenAnswerNull) {
    for (const PoolCase& pool : kPools) {
        SCOPED_TRACE(pool.name);
        std::vector<void*> blocks;
        for (int i = 0; i < pool.blocks; ++i) {
            void* p = pool.alloc(pool.blockSize);
            ASSERT_NE(p, nullptr) << i;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
            blocks.push_back(p);
        }
        // Even 8 bytes need a whole block, so a full pool has no room for them.
        EXPECT_EQ(pool.alloc(8), nullptr);
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            // Blocks come in rising order with no gap between them.
            ASSERT_EQ(Offset(blocks[i - 1], static_cast<std::ptrdiff_t>(pool.blockSize)),
                      blocks[i]);
        }
        // The lowest free block comes back first.
        pool.free(blocks[700]);
        pool.free(blocks[900]);
        EXPECT_EQ(pool.alloc(16), blocks[700]);
        EXPECT_EQ(pool.alloc(16), blocks[900]);
        EXPECT_EQ(pool.alloc(16), nullptr);
        // Blocks 700 and 900 were taken again above, so every entry is in use when it is freed.
        for (void* p : blocks) {
            pool.free(p);
        }
        EXPECT_TRUE(AllBytes(pool.bitmap().data(), pool.bitmap().size(), 0));
    }
}

TEST(MotionVOPools, BlocksReadFreshZeroFreedDDAndUnusedCC) {
    for (const PoolCase& pool : kPools) {
        SCOPED_TRACE(pool.name);
        // Blocks used by an earlier test no longer hold 0xCC, so the pool is set up afresh.
        pool.init();
        void* first = pool.alloc(pool.blockSize);
        void* second = pool.alloc(1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(pool.bitmap()[0], 0xC0);  // most significant bit first
        EXPECT_TRUE(AllBytes(first, pool.blockSize, 0));
        EXPECT_TRUE(AllBytes(Offset(second, static_cast<std::ptrdiff_t>(pool.blockSize)),
                             pool.blockSize, 0xCC));
        pool.free(first);
        // 0xC0 without its top bit: block 0 is free, block 1 still taken.
        EXPECT_EQ(pool.bitmap()[0], 0x40);
        EXPECT_TRUE(AllBytes(first, pool.blockSize, 0xDD));
        pool.free(second);
    }
}

TEST(MotionVOPools, OnlyTheStartOfABlockIsFreed) {
    for (const PoolCase& pool : kPools) {
        SCOPED_TRACE(pool.name);
        void* first = pool.alloc(pool.blockSize);
        ASSERT_EQ(pool.bitmap()[0], 0x80);
        int local = 0;
        pool.free(&local);
        pool.free(Offset(first, -1));  // just below the pool
        pool.free(Offset(first, 1));
        pool.free(Offset(first, static_cast<std::ptrdiff_t>(pool.blockSize) - 1));
        // The first address past the pool's last block.
        pool.free(Offset(first, static_cast<std::ptrdiff_t>(pool.blockSize) * pool.blocks));
        pool.free(nullptr);
        EXPECT_EQ(pool.bitmap()[0], 0x80);
        // A free that was wrongly accepted would have left 0xDD here.
        EXPECT_TRUE(AllBytes(first, pool.blockSize, 0));
        pool.free(first);
        EXPECT_EQ(pool.bitmap()[0], 0);
    }
}

TEST(MotionVOPools, ARequestLargerThanABlockGetsNothing) {
    EXPECT_EQ(MotionVOAlloc(300), nullptr);
    EXPECT_EQ(MotionVOAlloc(kMotionVOBlockSize + 1), nullptr);
    EXPECT_EQ(MapUnitMotionVOAlloc(kMapUnitBlockSize + 1), nullptr);
    // A refused request takes no block.
    EXPECT_EQ(MotionVOPoolBitmap()[0], 0);
    EXPECT_EQ(MapUnitMotionVOPoolBitmap()[0], 0);
}

}  // namespace
