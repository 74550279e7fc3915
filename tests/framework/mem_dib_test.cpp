#include "framework/mem_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Clang tells of the sanitizer by __has_feature, GCC by a macro.
#if defined(__SANITIZE_ADDRESS__)
#define KELD_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELD_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(KELD_TEST_UNDER_ASAN)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

// While one lives, the blocks the allocator hands out come filled with
// kDirtyByte, whatever the heap held before: a test of memory meant to
// start cleared then never passes by luck. Under the address sanitizer
// that is every block; under plain glibc only blocks larger than about
// 1 KiB, as blocks its per-thread cache serves skip the fill (this
// test's 8 KiB bitmaps are larger).
class DirtyAllocations {
public:
    static constexpr std::uint8_t kDirtyByte = 0xA5;
    DirtyAllocations() {
#if defined(KELD_TEST_UNDER_ASAN)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(Fill, Freed) != 0;
        EXPECT_TRUE(installed);
        active_ = true;
#else
        // glibc fills each new block past its per-thread cache with the
        // complement of the byte.
        mallopt(M_PERTURB, static_cast<std::uint8_t>(~kDirtyByte));
#endif
    }
    ~DirtyAllocations() {
#if defined(KELD_TEST_UNDER_ASAN)
        active_ = false;
#else
        // glibc offers no way to read the setting back, so this switches
        // the fill off, even one MALLOC_PERTURB_ asked for at start.
        mallopt(M_PERTURB, 0);
#endif
    }
    DirtyAllocations(const DirtyAllocations&) = delete;
    DirtyAllocations& operator=(const DirtyAllocations&) = delete;

private:
#if defined(KELD_TEST_UNDER_ASAN)
    static void Fill(const volatile void* block, std::size_t size) {
        if (active_) {
            std::memset(const_cast<void*>(block), kDirtyByte, size);
        }
    }
    // The runtime takes the two hooks only as a pair.
    static void Freed(const volatile void*) {}
    static thread_local bool active_;
#endif
};

#if defined(KELD_TEST_UNDER_ASAN)
thread_local bool DirtyAllocations::active_ = false;
#endif

TEST(MemDibCreate, PositiveHeightMakesTopDownRows) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(16, 3, 2, nullptr, true));
    EXPECT_TRUE(dib.IsTopDown());
    EXPECT_EQ(dib.GetRowLength(), 8);
    EXPECT_EQ(dib.GetImageSize(), 16u);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetHeader()->info.height, 2);
    EXPECT_EQ(dib.GetPaletteSize(), 0);
    EXPECT_TRUE(dib.OwnsBits());
    const DibRect& r = dib.GetValidRect();
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 2);
}

TEST(MemDibCreate, NegativeHeightMakesBottomUpRows) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(24, 3, -2, nullptr, true));
    EXPECT_FALSE(dib.IsTopDown());
    EXPECT_EQ(dib.GetRowLength(), 12);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(dib.GetHeader()->info.height, 2);
}

// A new bitmap's own bits start cleared, whatever the allocator hands
// out: a maker that paints part of it leaves black, not old memory.
TEST(MemDibCreate, NewOwnedBitsStartCleared) {
    for (const int height : {64, -64}) {
        CMemDIB dib;
        CMemDIB copy;
        {
            const DirtyAllocations dirty;
            ASSERT_TRUE(dib.Create(16, 64, height, nullptr, true));
            ASSERT_TRUE(copy.CreateFromHeader(*dib.GetHeader(), nullptr, true));
        }
        const std::vector<std::uint8_t> zero(dib.GetImageSize(), 0);
        EXPECT_EQ(std::memcmp(dib.GetBits(), zero.data(), zero.size()), 0) << height;
        EXPECT_EQ(std::memcmp(copy.GetBits(), zero.data(), zero.size()), 0) << height;
    }
}

TEST(MemDibCreate, RowLengthAndPaletteByDepth) {
    struct Case {
        int depth;
        int width;
        int rowLength;
        int palette;
    };
    const Case cases[] = {{1, 9, 4, 2},  {1, 33, 8, 2},  {4, 9, 8, 16}, {8, 5, 8, 256},
                          {16, 1, 4, 0}, {24, 5, 16, 0}, {24, 4, 12, 0}};
    for (const Case& c : cases) {
        CMemDIB dib;
        ASSERT_TRUE(dib.Create(c.depth, c.width, 1, nullptr, true)) << c.depth;
        EXPECT_EQ(dib.GetRowLength(), c.rowLength) << c.depth << " x " << c.width;
        EXPECT_EQ(dib.GetPaletteSize(), c.palette) << c.depth;
    }
}

TEST(MemDibCreate, RefusesWhatItCannotHoldAndKeepsItsContents) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(8, 4, 4, nullptr, true));
    std::uint8_t* bits = dib.GetBits();
    EXPECT_FALSE(dib.Create(32, 4, 4, nullptr, true));
    EXPECT_FALSE(dib.Create(8, 40000, 4, nullptr, true));
    EXPECT_FALSE(dib.Create(8, 4, -40000, nullptr, true));
    EXPECT_FALSE(dib.Create(8, -1, 4, nullptr, true));
    EXPECT_EQ(dib.GetBits(), bits);
    EXPECT_EQ(dib.GetWidth(), 4);
    EXPECT_EQ(dib.GetDepth(), 8);
}

TEST(MemDibCreate, BorrowedBitsStayTheCallers) {
    std::vector<std::uint8_t> pixels(8, 0x11);
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(16, 2, 2, pixels.data(), false));
    EXPECT_EQ(dib.GetBits(), pixels.data());
    EXPECT_FALSE(dib.OwnsBits());
    ASSERT_TRUE(dib.Create(16, 2, 2, pixels.data(), true));
    EXPECT_NE(dib.GetBits(), pixels.data());
    EXPECT_EQ(std::memcmp(dib.GetBits(), pixels.data(), 8), 0);
}

TEST(MemDibCopy, CopiesHeaderTableBitsAndRowOrder) {
    CMemDIB a;
    ASSERT_TRUE(a.Create(8, 3, -2, nullptr, true));
    a.GetHeader()->colors[5] = {1, 2, 3, 0};
    a.Fill(5);
    CMemDIB b;
    ASSERT_TRUE(b.CopyFrom(a));
    EXPECT_FALSE(b.IsTopDown());
    EXPECT_EQ(b.GetDepth(), 8);
    EXPECT_EQ(b.GetHeader()->colors[5].green, 2);
    EXPECT_NE(b.GetBits(), a.GetBits());
    EXPECT_EQ(std::memcmp(b.GetBits(), a.GetBits(), a.GetImageSize()), 0);

    // A top-down source header (negative height) makes a top-down DIB.
    DibHeader header{};
    header.info = {40, 2, -2, 1, 16, 0, 0, 0, 0, 0, 0};
    CMemDIB c;
    ASSERT_TRUE(c.CreateFromHeader(header, nullptr, true));
    EXPECT_TRUE(c.IsTopDown());
    EXPECT_EQ(c.GetHeader()->info.height, 2);
}

TEST(MemDibFill, ConvertsTheValueByDepth) {
    CMemDIB d16;
    ASSERT_TRUE(d16.Create(16, 3, 2, nullptr, true));
    d16.Fill(0x000000FF);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(LoadU16(d16.GetPixelAddress(x, y)), 0x7C00);
        }
    }
    CMemDIB d24;
    ASSERT_TRUE(d24.Create(24, 2, 2, nullptr, true));
    d24.Fill(0x000000FF);
    const std::uint8_t* p = d24.GetPixelAddress(1, 1);
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x00);
    EXPECT_EQ(p[2], 0xFF);

    CMemDIB d4;
    ASSERT_TRUE(d4.Create(4, 4, 1, nullptr, true));
    d4.Fill(0x1A);
    EXPECT_EQ(*d4.GetPixelAddress(0, 0), 0xAA);
}

TEST(MemDibAddressing, RowsFollowTheOrientation) {
    CMemDIB top;
    ASSERT_TRUE(top.Create(8, 4, 3, nullptr, true));
    EXPECT_EQ(top.GetPixelAddress(1, 2), top.GetBits() + 2 * 4 + 1);
    CMemDIB bottom;
    ASSERT_TRUE(bottom.Create(8, 4, -3, nullptr, true));
    EXPECT_EQ(bottom.GetPixelAddress(1, 2), bottom.GetBits() + 1);
    EXPECT_EQ(bottom.GetPixelAddress(1, 0), bottom.GetBits() + 2 * 4 + 1);

    std::ptrdiff_t step = 0;
    EXPECT_EQ(top.GetRowAddress(0, 0, 4, 3, &step), top.GetBits());
    EXPECT_EQ(step, 4);
    EXPECT_NE(bottom.GetRowAddress(0, 0, 4, 3, &step), nullptr);
    EXPECT_EQ(step, -4);
}

TEST(MemDibAddressing, WholeRectangleMustLieInside) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(16, 10, 8, nullptr, true));
    std::ptrdiff_t step = 0;
    EXPECT_EQ(dib.GetPixelAddress(10, 0), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(0, 8), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(-1, 0), nullptr);
    EXPECT_NE(dib.GetRowAddress(6, 4, 4, 4, &step), nullptr);
    // The start lies inside, the far edge does not.
    EXPECT_EQ(dib.GetRowAddress(6, 4, 5, 4, &step), nullptr);
    EXPECT_EQ(dib.GetRowAddress(6, 4, 4, 5, &step), nullptr);
    EXPECT_EQ(dib.GetRowAddress(6, 4, -1, 1, &step), nullptr);
    EXPECT_EQ(dib.GetRowAddress(1, 1, 0x7FFFFFFF, 1, &step), nullptr);
}

TEST(MemDibAddressing, HoldsRectRefusesWhatGetRowAddressRefuses) {
    // The blits check a rectangle with HoldsRect and later copy rows from
    // GetRowAddress: the two answers must never part.
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(8, 16, 10, nullptr, true));
    CMemDIB headerOnly;
    ASSERT_TRUE(headerOnly.Create(8, 16, 10, nullptr, false));
    struct Case {
        const char* name;
        const CMemDIB* dib;
        int x, y, width, rows;
        bool holds;
    };
    const Case cases[] = {
        {"inside", &dib, 6, 4, 4, 4, true},
        {"the whole image", &dib, 0, 0, 16, 10, true},
        {"empty inside", &dib, 3, 3, 0, 0, true},
        {"past the right edge", &dib, 6, 4, 11, 1, false},
        {"past the bottom", &dib, 6, 4, 1, 7, false},
        {"before the left edge", &dib, -1, 0, 2, 1, false},
        {"above the top", &dib, 0, -1, 1, 2, false},
        {"empty at the right edge", &dib, 16, 0, 0, 1, false},
        {"empty at the bottom", &dib, 0, 10, 1, 0, false},
        {"negative rows", &dib, 0, 0, 1, -1, false},
        {"huge width", &dib, 1, 1, 0x7FFFFFFF, 1, false},
        {"no pixels", &headerOnly, 0, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ptrdiff_t step = 0;
        EXPECT_EQ(c.dib->HoldsRect(c.x, c.y, c.width, c.rows), c.holds);
        EXPECT_EQ(c.dib->GetRowAddress(c.x, c.y, c.width, c.rows, &step) != nullptr, c.holds);
    }
}

TEST(MemDibRelease, CountDecidesDeletion) {
    CMemDIB* held = new CMemDIB;
    EXPECT_EQ(held->AddRef(), 1);
    EXPECT_EQ(held->Release(), 0);  // deleted; the sanitizer would report a leak otherwise

    CMemDIB unheld;
    EXPECT_EQ(unheld.Release(), -1);
    EXPECT_EQ(unheld.GetRefCount(), -1);
}

TEST(MemDibClear, LeavesAReusableObject) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(8, 4, 4, nullptr, true));
    dib.Clear();
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetHeader(), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(0, 0), nullptr);
    ASSERT_TRUE(dib.Create(16, 2, 2, nullptr, true));
    EXPECT_NE(dib.GetPixelAddress(1, 1), nullptr);
}

}  // namespace
