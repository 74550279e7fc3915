#pragma once
// A block of memory with a read/write position, used as a fast in-memory copy
// of a whole file. All blocks of the process share one heap; the heap exists
// while at least one block is allocated (a plain allocation per block stands
// in for the heap's memory, the heap itself is only its bookkeeping).

#include <cstdint>
#include <memory>

class CHeapBlock {
public:
    CHeapBlock() = default;
    ~CHeapBlock();
    CHeapBlock(const CHeapBlock&) = delete;
    CHeapBlock& operator=(const CHeapBlock&) = delete;

    // 1 when n bytes were taken (position 0); 0 when already allocated or the
    // memory cannot be had.
    int Allocate(uint32_t n);
    // Gives the memory back; 1 when something was freed.
    int Free();
    // Free, and drop the shared heap once no block holds memory from it.
    void Destroy();

    // Address of the byte at position (clamped to the size), which becomes the
    // current position; null when not allocated.
    uint8_t* PointerAt(uint32_t position);
    // Copy min(n, size - position) bytes; the position advances by the count,
    // which is returned.
    uint32_t ReadAt(uint32_t position, void* buffer, uint32_t n);
    uint32_t WriteAt(uint32_t position, const void* buffer, uint32_t n);
    // Four bytes by ReadAt (missing bytes read as 0), byte-swapped when
    // bigEndian is non-zero.
    uint32_t ReadU32At(uint32_t position, int bigEndian);

    bool IsAllocated() const { return allocated_; }
    uint32_t GetSize() const { return size_; }
    uint32_t GetPosition() const { return position_; }

    static bool IsSharedHeapCreated();
    static int GetAllocatedBlockCount();

private:
    bool allocated_ = false;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
    std::unique_ptr<uint8_t[]> data_;
};
