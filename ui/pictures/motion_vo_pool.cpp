/*
 * Serves fixed-size blocks from two static arrays, the template being instantiated once per block
 * size and count. Alloc marks a block in the bitmap and clears it to zero, Free unmarks it and
 * overwrites it, and the functions at the end pass calls on to one pool or the other. No lock
 * guards the bitmaps, so callers must stay on one thread.
 */
#include "ui/pictures/motion_vo_pool.h"

#include <cstring>

namespace {

template <int kBlocks, std::size_t kBlockSize>
class FixedPool {
public:
    // Blocks in multiples of eight leave no bitmap bits without a block, and a block size that is
    // a multiple of the strictest alignment keeps each block as aligned as the storage itself.
    static_assert(kBlocks % 8 == 0 && kBlockSize % alignof(std::max_align_t) == 0);

    void Fill() { std::memset(storage_, 0xCC, sizeof storage_); }

    void* Alloc(std::size_t size) {
        if (size > kBlockSize) {
            return nullptr;
        }
        // Full bytes are skipped eight blocks at a time. With bitmap bytes FF E0 the first clear
        // bit is bit 3 of byte 1, so block 11 is handed out, 2,816 bytes in for 256-byte blocks.
        for (int byte = 0; byte < kBlocks / 8; ++byte) {
            if (bitmap_[byte] == 0xFF) {
                continue;
            }
            for (int bit = 0; bit < 8; ++bit) {
                const auto mask = static_cast<std::uint8_t>(0x80 >> bit);
                if ((bitmap_[byte] & mask) == 0) {
                    bitmap_[byte] = static_cast<std::uint8_t>(bitmap_[byte] | mask);
                    std::byte* block =
                        storage_ + static_cast<std::size_t>(byte * 8 + bit) * kBlockSize;
                    std::memset(block, 0, kBlockSize);
                    return block;
                }
            }
        }
        return nullptr;
    }

    void Free(void* pointer) {
        // Compared as integers: a pointer from elsewhere has no order
        // with the pool's storage.
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        const auto start = reinterpret_cast<std::uintptr_t>(storage_);
        // The test against the start comes first so that the subtraction cannot wrap.
        if (pointer == nullptr || address < start || address - start >= sizeof storage_ ||
            (address - start) % kBlockSize != 0) {
            return;
        }
        const std::size_t block = (address - start) / kBlockSize;
        // The remainder is taken before the shift: block 11 clears 0x80 >> 3, which is 0x10, in
        // byte 1.
        bitmap_[block / 8] = static_cast<std::uint8_t>(bitmap_[block / 8] & ~(0x80 >> block % 8));
        std::memset(storage_ + block * kBlockSize, 0xDD, kBlockSize);
    }

    std::span<const std::uint8_t> Bitmap() const { return bitmap_; }

private:
    alignas(std::max_align_t) std::byte storage_[kBlocks * kBlockSize];
    std::uint8_t bitmap_[kBlocks / 8] = {};
};

FixedPool<kMotionVOBlockCount, kMotionVOBlockSize> g_motionVOPool;
FixedPool<kMapUnitBlockCount, kMapUnitBlockSize> g_mapUnitPool;

}  // namespace

void MotionVOPoolInit() {
    g_motionVOPool.Fill();
}

void MapUnitMotionVOPoolInit() {
    g_mapUnitPool.Fill();
}

void* MotionVOAlloc(std::size_t size) noexcept {
    return g_motionVOPool.Alloc(size);
}

void* MapUnitMotionVOAlloc(std::size_t size) noexcept {
    return g_mapUnitPool.Alloc(size);
}

void MotionVOFree(void* block) noexcept {
    g_motionVOPool.Free(block);
}

void MapUnitMotionVOFree(void* block) noexcept {
    g_mapUnitPool.Free(block);
}

std::span<const std::uint8_t> MotionVOPoolBitmap() {
    return g_motionVOPool.Bitmap();
}

std::span<const std::uint8_t> MapUnitMotionVOPoolBitmap() {
    return g_mapUnitPool.Bitmap();
}
