// Copies and colour-key copies.

#include "tests/Library/VeskGrpX/blit_test_util.h"

namespace {

using namespace blittest;

// Copies short rows between surfaces and checks every destination pixel, drawn or not, on both row
// loops. The destination is first filled with a marker, so a pixel skipped by the key or lying
// past the width must still hold it. The LoopScope member selects the loop before a test body runs
// and restores the previous one afterwards.
class Copy : public testing::TestWithParam<Loop> {
protected:
    LoopScope loop_{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(BothLoops, Copy, testing::ValuesIn(kBothLoops), LoopName);

// Rows of 1 to 11 pixels (groups of eight and the pixels after them).
TEST_P(Copy, HighColorKeysBlackAndClearsBitFifteen) {
    const uint16_t row[] = {0x0000, 0x8000, 0x8421, 0x7FFF, 0xFFFF, 0x0001,
                            0x8000, 0x1234, 0x0000, 0x9999, 0x0400};
    for (int width = 1; width <= 11; ++width) {
        // The key is compared after bit 15 is dropped, so 0x0421 skips the 0x8421 pixel and 0
        // skips 0x8000 as well; -1 equals no masked pixel.
        for (int key : {0, -1, 0x0421}) {
            Surface src(11, 1), dst(11, 1);
            for (int x = 0; x < 11; ++x) {
                src.Set(x, 0, row[x]);
            }
            // The marker has bit 15 set, which no drawn pixel can have, so the two can't be
            // confused.
            dst.Fill(0xABCD);
            BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
            BitBltHighColor(&d, &s, width, 1, key);
            for (int x = 0; x < 11; ++x) {
                const uint16_t masked = row[x] & 0x7FFF;
                const bool drawn = x < width && masked != key;
                EXPECT_EQ(dst.Get(x, 0), drawn ? masked : 0xABCD)
                    << "width " << width << " key " << key << " x " << x;
            }
        }
    }
}

TEST_P(Copy, VbmpHighColorConvertsTheTopFiveBitsOfEachByte) {
    Vbmp src(3, 1);
    // The low three bits are dropped without rounding: 0x7F gives 15, 0x0A gives 1 and 0xF7 gives
    // 30.
    src.SetEntry(1, 0xFF, 0x7F, 0x0A, 0);
    src.SetEntry(2, 0x07, 0x08, 0xF7, 3);
    src.Index(0, 0) = 1;
    src.Index(1, 0) = 2;
    src.Index(2, 0) = 0;  // entry 0 all zero: the key
    Surface dst(3, 1);
    dst.Fill(0x8000 | Grey5(4));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltVBMPHighColor(&d, &s, 3, 1, 0);
    EXPECT_EQ(dst.Get(0, 0), Rgb5(31, 15, 1));
    EXPECT_EQ(dst.Get(1, 0), Rgb5(0, 1, 30));
    EXPECT_EQ(dst.Get(2, 0), 0x8000 | Grey5(4));  // untouched, bit 15 too
}

// 8-bit onto 8-bit, rows up to 19 bytes (a group of sixteen and the rest).
TEST_P(Copy, EightBitCopyKeysOneIndex) {
    for (int width : {1, 7, 11, 16, 19}) {
        for (int key : {-1, 0, 255}) {
            Surface src(19, 2, 1), dst(19, 2, 1, false);
            for (int x = 0; x < 19; ++x) {
                // Index 0, index 255 and the column number take turns, so both keys occur in the
                // row and no source value equals the marker 77.
                src.Set(x, 1, static_cast<uint16_t>(x % 3 == 0 ? 0 : (x % 3 == 1 ? 255 : x)));
            }
            dst.Fill(77);
            BlitSurface s = src.At(0, 1), d = dst.At(0, 0);
            BitBlt256Color(&d, &s, width, 1, key);
            for (int x = 0; x < 19; ++x) {
                const int sv = src.Get(x, 1);
                const bool drawn = x < width && sv != key;
                EXPECT_EQ(dst.Get(x, 0), drawn ? sv : 77)
                    << "width " << width << " key " << key << " x " << x;
                // The destination is bottom-up, so a blit that stepped to the wrong row would show
                // up here.
                EXPECT_EQ(dst.Get(x, 1), 77);
            }
        }
    }
}

}  // namespace
