/*
 * Covers memory blocks that draw on one shared heap, which exists only while blocks are allocated.
 * The block count is static, so the exact counts expected here need every earlier block to have
 * been released. Transfers are clipped to the block's size and report how much was moved.
 */
#include "game/storage/heap_block.h"

#include <gtest/gtest.h>

namespace {

TEST(HeapBlock, SharedHeapLivesWhileAnyBlockIsAllocated) {
    // Both release orders are run, so the heap's life cannot depend on which block was allocated
    // first.
    for (bool firstFreedFirst : {true, false}) {
        SCOPED_TRACE(firstFreedFirst);
        CHeapBlock a;
        CHeapBlock b;
        ASSERT_EQ(a.Allocate(16), 1);
        ASSERT_EQ(b.Allocate(32), 1);
        EXPECT_TRUE(CHeapBlock::IsSharedHeapCreated());
        EXPECT_EQ(CHeapBlock::GetAllocatedBlockCount(), 2);
        CHeapBlock& first = firstFreedFirst ? a : b;
        CHeapBlock& second = firstFreedFirst ? b : a;
        first.Destroy();
        EXPECT_TRUE(CHeapBlock::IsSharedHeapCreated());
        second.Free();
        // Destroy after Free must not count the same block down twice; the count has to end at 0.
        second.Destroy();
        EXPECT_FALSE(CHeapBlock::IsSharedHeapCreated());
        EXPECT_EQ(CHeapBlock::GetAllocatedBlockCount(), 0);
    }
}

TEST(HeapBlock, AllocateTwiceIsRefused) {
    CHeapBlock block;
    EXPECT_EQ(block.Allocate(8), 1);
    EXPECT_EQ(block.Allocate(8), 0);
    EXPECT_EQ(block.GetSize(), 8u);
    EXPECT_EQ(block.Free(), 1);
    EXPECT_EQ(block.Free(), 0);
    EXPECT_EQ(block.GetSize(), 0u);
    EXPECT_EQ(block.PointerAt(0), nullptr);
}

TEST(HeapBlock, ReadsAndWritesStayInsideTheBlock) {
    CHeapBlock block;
    ASSERT_EQ(block.Allocate(6), 1);
    const uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Starting at offset 2 of 6, only four of the eight bytes fit, and the position ends at 6.
    EXPECT_EQ(block.WriteAt(2, data, 8), 4u);
    EXPECT_EQ(block.GetPosition(), 6u);
    EXPECT_EQ(block.WriteAt(100, data, 8), 0u);
    uint8_t out[8] = {};
    EXPECT_EQ(block.ReadAt(0, out, 8), 6u);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[5], 4);
    uint8_t* start = block.PointerAt(0);
    // Offsets past the end are clamped to one past the last byte.
    EXPECT_EQ(block.PointerAt(99), start + 6);
    EXPECT_EQ(block.GetPosition(), 6u);

    EXPECT_EQ(block.ReadU32At(2, 1), 0x01020304u);
    EXPECT_EQ(block.ReadU32At(2, 0), 0x04030201u);
    // Only two bytes are left: the missing ones read as 0.
    EXPECT_EQ(block.ReadU32At(4, 1), 0x03040000u);
}

}  // namespace
