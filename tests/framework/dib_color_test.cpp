/*
 * Checks the packing of colour channels into 15-bit pixels, the unpacking back to channels, and
 * the nearest-entry search in a DIB's colour table. The matcher tests write the table through the
 * DIB's header first and only then call SetFromDIB, so that the search sees the colours.
 */
#include "framework/dib_color.h"

#include <gtest/gtest.h>

#include "framework/mem_dib.h"

namespace {

TEST(PackRGB555, SaturatesAtFullChannels) {
    EXPECT_EQ(PackRGB555(255, 0, 8), 0x7C01);
    // Five bits are kept per channel: 254 gives 31, 7 gives 0, and 300 is held at 31 instead of
    // spilling into green.
    EXPECT_EQ(PackRGB555(254, 7, 300), 0x7C1F);
    EXPECT_EQ(PackRGB555(0xB4, 0xB4, 0xB4), 0x5AD6);
}

TEST(UnpackRGB555, GivesChannelsTimesEight) {
    int r = 0;
    int g = 0;
    int b = 0;
    UnpackRGB555(0xFC01, &r, &g, &b);  // bit 15 carries nothing
    EXPECT_EQ(r, 248);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 8);
}

class PaletteMatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dib_.Create(4, 2, 2, nullptr, true));
        RgbQuad* t = dib_.GetHeader()->colors;
        t[0] = {0, 0, 0, 0};    // black, only the answer when nothing else is searched
        t[1] = {0, 0, 200, 0};  // red
        t[2] = {200, 0, 0, 0};  // blue
        t[3] = {0, 0, 200, 0};  // red again: the first of equals wins
        t[15] = {255, 255, 255, 0};
    }
    CMemDIB dib_;
};

TEST_F(PaletteMatcherTest, FindsTheNearestEntryAfterTheFirst) {
    CPaletteMatcher m;
    m.SetFromDIB(dib_);
    EXPECT_EQ(m.GetBitCount(), 4);
    EXPECT_EQ(m.GetEntry(1).red, 200);
    EXPECT_EQ(m.GetEntry(1).flags, 0);
    EXPECT_EQ(m.GetEntry(12).flags, 4);
    // The searched word has red in its low byte, while RgbQuad lists blue first: 0x000000F0 is red
    // 240, closest to the red 200 of entries 1 and 3.
    EXPECT_EQ(m.FindNearest(0x000000F0), 1);
    EXPECT_EQ(m.FindNearest(0x00F00000), 2);
    EXPECT_EQ(m.FindNearest(0x00FFFFFF), 15);
    // Black matches one of the all-zero entries 4..14, never entry 0.
    EXPECT_EQ(m.FindNearest(0x00000000), 4);
}

TEST_F(PaletteMatcherTest, DeepDibsHaveNoTableToSearch) {
    CMemDIB d16;
    ASSERT_TRUE(d16.Create(16, 1, 1, nullptr, true));
    CPaletteMatcher m;
    m.SetFromDIB(d16);
    EXPECT_EQ(m.GetBitCount(), 16);
    EXPECT_EQ(m.FindNearest(0x00FFFFFF), 0);
}

TEST(PaletteMatcher, SingleColourTableAnswersZero) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(8, 1, 1, nullptr, true));
    dib.GetHeader()->info.clrUsed = 1;
    CPaletteMatcher m;
    m.SetFromDIB(dib);
    EXPECT_EQ(m.GetBitCount(), 0);
    EXPECT_EQ(m.FindNearest(0x00123456), 0);
}

}  // namespace
