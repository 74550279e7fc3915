/*
 * Checks reading and writing of a bit field that a mask picks out of a 16-bit or 32-bit word. The
 * mask's lowest set bit gives the shift, so callers pass unshifted field values; an empty mask
 * reads 0 and writes nothing. Writes go through a reference and clamp to the field's range.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"

namespace {

using U16 = unsigned short;

TEST(BitFields, GetReadsTheFieldShiftedDown) {
    EXPECT_EQ(get_bit_data(U16{0x1234}, U16{0}), 0);
    EXPECT_EQ(get_bit_data(0x12345678u, 0u), 0);
    EXPECT_EQ(get_bit_data(U16{0x0070}, U16{0x0070}), 7);
    EXPECT_EQ(get_bit_data(U16{0xABCD}, U16{0x0F00}), 0xB);
    EXPECT_EQ(get_bit_data(U16{0x8000}, U16{0x8000}), 1);
    // 0xDEADBEEF & 0x0FF00000 is 0x0EA00000, and the mask's 20 trailing zero bits shift it down to
    // 0xEA.
    EXPECT_EQ(get_bit_data(0xDEADBEEFu, 0x0FF00000u), 0xEA);
    EXPECT_EQ(get_bit_data(0xFFFFFFFFu, 0x7FFFFFFFu), 0x7FFFFFFF);
    EXPECT_EQ(get_bit_data(0x80000000u, 0x80000000u), 1);
}

TEST(BitFields, SetClampsAndKeepsTheOtherBits) {
    struct Case {
        U16 before, mask;
        int n;
        U16 after;
    };
    const Case cases[] = {
        {0x0000, 0x0070, 9, 0x0070},   // 9 clamped to the field maximum 7
        {0xFFFF, 0x0070, 2, 0xFFAF},   // other bits kept
        {0xFFFF, 0x0070, -4, 0xFF8F},  // negative stores 0
        {0x1234, 0x0000, 5, 0x1234},   // no field: unchanged
        {0x0000, 0x8000, 1, 0x8000},  {0x0001, 0xFFFF, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        U16 v = c.before;
        set_bit_data(v, c.mask, c.n);
        EXPECT_EQ(v, c.after) << std::hex << c.before << " " << c.mask << " " << std::dec << c.n;
    }
}

TEST(BitFields, Set32BitFieldsRoundTrip) {
    uint32_t v = 0xFFFFFFFFu;
    set_bit_data(v, 0x00FF0000u, 0x12);
    EXPECT_EQ(v, 0xFF12FFFFu);
    set_bit_data(v, 0x80000000u, 0);
    EXPECT_EQ(v, 0x7F12FFFFu);
    // Mask bits 1 to 30 hold at most 0x3FFFFFFF, so 0x40000000 is clamped to that.
    set_bit_data(v, 0x7FFFFFFEu, 1 << 30);  // 31-bit field, above its maximum
    EXPECT_EQ(get_bit_data(v, 0x7FFFFFFEu), 0x3FFFFFFF);
    uint32_t unchanged = 0xCAFEu;
    set_bit_data(unchanged, 0u, 3);
    EXPECT_EQ(unchanged, 0xCAFEu);
    for (int n = 0; n < 16; ++n) {
        // The mix of ones and zeros around the field reveals a write that sets or clears a
        // neighbouring bit.
        uint32_t w = 0xA5A5A5A5u;
        set_bit_data(w, 0x000F0000u, n);
        EXPECT_EQ(get_bit_data(w, 0x000F0000u), n);
        EXPECT_EQ(w & ~0x000F0000u, 0xA5A5A5A5u & ~0x000F0000u);
    }
}

}  // namespace
