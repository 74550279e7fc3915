/*
 * Keeps a zero-filled byte buffer per block and counts, under one mutex, how many blocks hold
 * memory. Allocate and Free change the count, and Destroy clears the created flag once the count
 * is 0. The access methods clamp the position to the size before they use it and leave the current
 * position behind what they touched.
 */
#include "game/storage/heap_block.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// The shared heap's bookkeeping: whether it exists and how many blocks hold
// memory from it.
std::mutex g_heapMutex;
bool g_heapCreated = false;
int g_allocatedBlocks = 0;

}  // namespace

CHeapBlock::~CHeapBlock() {
    Destroy();
}

int CHeapBlock::Allocate(uint32_t n) {
    // The block's own members are tested outside the mutex, which guards only the shared counters,
    // so one block must not be used by two threads at once.
    if (allocated_) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_heapMutex);
    g_heapCreated = true;
    // One byte more than asked keeps PointerAt(size) a valid address even for
    // an empty block.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(n) + 1]);
    if (!data) {
        // Takes back the flag set above, unless other blocks still hold memory.
        if (g_allocatedBlocks == 0) {
            g_heapCreated = false;
        }
        return 0;
    }
    std::memset(data.get(), 0, static_cast<size_t>(n) + 1);
    data_ = std::move(data);
    size_ = n;
    position_ = 0;
    allocated_ = true;
    ++g_allocatedBlocks;
    return 1;
}

// Leaves g_heapCreated set even when the count drops to 0; Destroy clears it.
int CHeapBlock::Free() {
    if (!allocated_) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(g_heapMutex);
    data_.reset();
    allocated_ = false;
    size_ = 0;
    position_ = 0;
    --g_allocatedBlocks;
    return 1;
}

void CHeapBlock::Destroy() {
    // Free must have returned before the lock below is taken, because it locks the same mutex and
    // std::mutex is not recursive.
    Free();
    std::lock_guard<std::mutex> lock(g_heapMutex);
    if (g_allocatedBlocks == 0) {
        g_heapCreated = false;
    }
}

uint8_t* CHeapBlock::PointerAt(uint32_t position) {
    if (!allocated_) {
        return nullptr;
    }
    position_ = std::min(position, size_);
    return data_.get() + position_;
}

uint32_t CHeapBlock::ReadAt(uint32_t position, void* buffer, uint32_t n) {
    if (!allocated_) {
        return 0;
    }
    // Clamping first keeps size_ - position from wrapping below zero. With size 10, position 8 and
    // n 4, two bytes are copied and the position ends at 10.
    position = std::min(position, size_);
    uint32_t count = std::min(n, size_ - position);
    if (count > 0) {
        std::memcpy(buffer, data_.get() + position, count);
    }
    position_ = position + count;
    return count;
}

uint32_t CHeapBlock::WriteAt(uint32_t position, const void* buffer, uint32_t n) {
    if (!allocated_) {
        return 0;
    }
    position = std::min(position, size_);
    uint32_t count = std::min(n, size_ - position);
    if (count > 0) {
        std::memcpy(data_.get() + position, buffer, count);
    }
    position_ = position + count;
    return count;
}

uint32_t CHeapBlock::ReadU32At(uint32_t position, int bigEndian) {
    uint8_t b[4] = {0, 0, 0, 0};
    // Moves the current position too. Two bytes AB CD at the very end read as 0xABCD0000 when
    // bigEndian is set.
    ReadAt(position, b, 4);
    if (bigEndian) {
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    }
    return uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
}

bool CHeapBlock::IsSharedHeapCreated() {
    std::lock_guard<std::mutex> lock(g_heapMutex);
    return g_heapCreated;
}

int CHeapBlock::GetAllocatedBlockCount() {
    std::lock_guard<std::mutex> lock(g_heapMutex);
    return g_allocatedBlocks;
}
