/*
 * Checks a cursor that reads and writes little-endian integers and raw bytes over a caller's
 * buffer. The free Read and Write functions advance the position on success. When a request does
 * not fit, the cursor enters a failed state that later calls and copies inherit, so a caller can
 * run several operations and test the outcome once at the end.
 */
#include "game/storage/byte_cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

TEST(ByteCursor, ReadsLittleEndian) {
    const uint8_t data[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB, 'x', 'y'};
    CByteCursor c(data, sizeof data);
    EXPECT_EQ(ReadU16(c), 0x1234);
    EXPECT_EQ(c.Position(), 2u);
    EXPECT_EQ(ReadU32(c), 0x12345678u);
    EXPECT_EQ(c.Position(), 6u);
    EXPECT_EQ(ReadU8(c), 0xAB);
    char two[2];
    ReadBytes(c, two, 2);
    EXPECT_EQ(two[0], 'x');
    EXPECT_EQ(two[1], 'y');
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.Remaining(), 0u);
}

TEST(ByteCursor, WritesLittleEndian) {
    uint8_t data[9] = {};
    CByteCursor c(data, sizeof data);
    // Only the low 16 bits are stored: 0x12345 becomes 0x2345, written as 45 23. Likewise 0x1FF
    // below is cut to FF.
    WriteU16(c, 0x12345);
    EXPECT_EQ(c.Position(), 2u);
    WriteU32(c, 0x12345678);
    WriteU8(c, 0x1FF);
    WriteBytes(c, "ab", 2);
    EXPECT_TRUE(c.Ok());
    const uint8_t expected[] = {0x45, 0x23, 0x78, 0x56, 0x34, 0x12, 0xFF, 'a', 'b'};
    EXPECT_EQ(0, memcmp(data, expected, sizeof expected));
}

// Every primitive that does not fit fails without touching memory outside
// the buffer, stays put, and keeps the cursor failed.
TEST(ByteCursor, ShortReadsFailAndStick) {
    const uint8_t data[] = {1, 2, 3};
    struct Case {
        const char* name;
        size_t skipFirst;
        std::function<void(CByteCursor&)> op;
    };
    // SIZE_MAX is the overflow case: from position 1, position plus count wraps to 0, so a bounds
    // test by addition would let it through.
    const Case cases[] = {
        {"u32 of 3", 0, [](CByteCursor& c) { EXPECT_EQ(ReadU32(c), 0u); }},
        {"u16 of 1", 2, [](CByteCursor& c) { EXPECT_EQ(ReadU16(c), 0u); }},
        {"u8 of 0", 3, [](CByteCursor& c) { EXPECT_EQ(ReadU8(c), 0u); }},
        {"bytes of 2", 1,
         [](CByteCursor& c) {
             // Nonzero filler shows that a failed read clears the whole output, including the two
             // bytes the buffer could have supplied.
             uint8_t out[4] = {9, 9, 9, 9};
             ReadBytes(c, out, 4);
             for (uint8_t b : out) {
                 EXPECT_EQ(b, 0);
             }
         }},
        {"huge count", 1, [](CByteCursor& c) { EXPECT_FALSE(c.Skip(SIZE_MAX)); }},
    };
    for (const Case& k : cases) {
        CByteCursor c(data, sizeof data);
        ASSERT_TRUE(c.Skip(k.skipFirst));
        k.op(c);
        EXPECT_TRUE(c.Failed()) << k.name;
        EXPECT_EQ(c.Position(), k.skipFirst) << k.name;
        // Once failed, even a read that would fit yields nothing.
        CByteCursor again = c;
        EXPECT_EQ(ReadU8(again), 0) << k.name;
        EXPECT_TRUE(again.Failed());
    }
}

TEST(ByteCursor, WritesPastEndOrReadOnlyFail) {
    uint8_t data[3] = {7, 7, 7};
    CByteCursor c(data, sizeof data);
    // Three of the four bytes would fit, yet none may be written.
    WriteU32(c, 0xFFFFFFFF);
    EXPECT_TRUE(c.Failed());
    EXPECT_EQ(data[0], 7);

    const uint8_t ro[4] = {};
    CByteCursor r(ro, sizeof ro);
    WriteU8(r, 1);
    EXPECT_TRUE(r.Failed());

    // A null buffer counts as empty whatever size is passed with it.
    CByteCursor none(static_cast<const uint8_t*>(nullptr), 100);
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(ReadU8(none), 0);
    EXPECT_TRUE(none.Failed());
}

}  // namespace
