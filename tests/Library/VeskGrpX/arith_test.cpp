// Additive, multiplicative and screen blends: the edge cases on both loops.

#include "tests/Library/VeskGrpX/blit_test_util.h"

namespace {

using namespace blittest;

// Blends one source pixel into one destination pixel and compares the result with a value worked
// out by hand, once per row loop. Pixels loads both surfaces, a blit then works through d_ and s_,
// and Out reads back what it left. The two descriptors point into the memory of src_ and dst_, so
// the surfaces must be declared before them. Blits change the destination in place, so each check
// loads fresh pixels first.
class Arith : public testing::TestWithParam<Loop> {
protected:
    LoopScope loop_{GetParam()};
    Surface src_{1, 1};
    Surface dst_{1, 1};
    BlitSurface s_ = src_.At(0, 0);
    BlitSurface d_ = dst_.At(0, 0);
    void Pixels(uint16_t s, uint16_t d) {
        src_.Set(0, 0, s);
        dst_.Set(0, 0, d);
    }
    uint16_t Out() const { return dst_.Get(0, 0); }
    bool Simd() const { return GetParam() == Loop::kSse2; }
};
INSTANTIATE_TEST_SUITE_P(BothLoops, Arith, testing::ValuesIn(kBothLoops), LoopName);

TEST_P(Arith, AddblendSaturatesAndAddsNothingForBlack) {
    Pixels(Grey5(31), Rgb5(1, 20, 31));
    BitBltAddblend(&d_, &s_, 1, 1, -1);
    EXPECT_EQ(Out(), Grey5(31));
    // Bit 15 is set in the destination but not in the expected value: adding black still rewrites
    // the pixel with that bit clear.
    Pixels(0, 0x8000 | Rgb5(1, 20, 31));
    BitBltAddblend(&d_, &s_, 1, 1, -1);
    EXPECT_EQ(Out(), Rgb5(1, 20, 31));
    Pixels(Rgb5(16, 16, 16), Rgb5(16, 15, 0));
    BitBltAddblendAlpha(&d_, &s_, 1, 1, -1, 128);  // 128 * 128 / 256 = 64 (8)
    EXPECT_EQ(Out(), Rgb5(24, 23, 8));
}

TEST_P(Arith, ColorAddblendAddsTheScaledColourWhateverTheSource) {
    for (uint16_t s : {Grey5(0), Grey5(31)}) {
        Pixels(s, Rgb5(3, 9, 27));
        // Red is the low byte of the colour: 127 >> 3 = 15 is added to 3, while green and blue
        // gain nothing.
        BitBltColorAddblend(&d_, &s_, 1, 1, 0x000080, 255, -1);  // red 128 -> 127
        EXPECT_EQ(Out(), Rgb5(3 + 15, 9, 27));
    }
}

TEST_P(Arith, MulblendOfWhiteDarkensOneStep) {
    Pixels(Grey5(31), Rgb5(31, 16, 1));
    BitBltMulblend(&d_, &s_, 1, 1, -1);
    // 248 * 248 / 256 = 240 (30); 248 * 128 / 256 = 124 (15); 248 * 8 / 256 = 7 (0)
    EXPECT_EQ(Out(), Rgb5(30, 15, 0));
    Pixels(Rgb5(16, 16, 16), Grey5(16));  // the 5-bit product / 4
    BitBltMulblend(&d_, &s_, 1, 1, -1);
    EXPECT_EQ(Out(), Grey5(8));
}

TEST_P(Arith, MulblendAlphaAtZeroDiffersBetweenTheLoops) {
    Pixels(Rgb5(0, 5, 9), Rgb5(31, 16, 1));
    // In the SIMD loop 248 becomes 247 (30), 128 becomes 127 (15) and 8 becomes 7 (0), so each
    // channel drops one step.
    BitBltMulblendAlpha(&d_, &s_, 1, 1, -1, 0);
    // plain: the destination exactly; SIMD: 255 * d / 256
    EXPECT_EQ(Out(), Simd() ? Rgb5(30, 15, 0) : Rgb5(31, 16, 1));
}

TEST_P(Arith, MulblendAlphaAt256IsTheMultiply) {
    Pixels(Rgb5(16, 31, 0), Rgb5(31, 16, 1));
    BitBltMulblendAlpha(&d_, &s_, 1, 1, -1, 256);
    EXPECT_EQ(Out(), Rgb5(15, 15, 0));
}

// The plain loop of MulblendAlpha keys on the whole 16-bit word.
TEST_P(Arith, MulblendAlphaPlainKeySeesBitFifteen) {
    // With key 0 the SIMD loop ignores bit 15 and skips this pixel; the plain loop sees a word
    // other than 0 and multiplies by black.
    Pixels(0x8000, Grey5(31));
    BitBltMulblendAlpha(&d_, &s_, 1, 1, 0, 256);
    EXPECT_EQ(Out(), Simd() ? Grey5(31) : Grey5(0));
    Pixels(0x0000, Grey5(31));
    BitBltMulblendAlpha(&d_, &s_, 1, 1, 0, 256);
    EXPECT_EQ(Out(), Grey5(31));
}

TEST_P(Arith, ScreenblendOfBlackKeepsBothEnds) {
    Pixels(0, Rgb5(31, 0, 16));
    BitBltScreenblend(&d_, &s_, 1, 1, -1);
    EXPECT_EQ(Out(), Rgb5(31, 0, 16));  // 255 - 7 * 255 / 256 = 249 (31); 255 - 255*255/256 = 1 (0)
    Pixels(Grey5(16), Grey5(16));       // 255 - 127 * 127 / 256 = 192
    BitBltScreenblend(&d_, &s_, 1, 1, -1);
    EXPECT_EQ(Out(), Grey5(24));
}

TEST_P(Arith, ScreenblendAlphaAtZeroKeepsTheDestination) {
    // A white source would brighten every value below 31 if any of it leaked through at alpha 0.
    for (int d : {0, 1, 16, 30, 31}) {
        Pixels(Grey5(31), Grey5(d));
        BitBltScreenblendAlpha(&d_, &s_, 1, 1, -1, 0);
        EXPECT_EQ(Out(), Grey5(d)) << d;
    }
}

TEST_P(Arith, ColorMulAndColorScreenTintFirst) {
    Pixels(Grey5(31), Grey5(31));
    // The black tint replaces the white source before the multiply, so the white destination goes
    // to 0.
    BitBltColorMulblend(&d_, &s_, 1, 1, 0x000000, 255, -1);  // t = 0
    EXPECT_EQ(Out(), 0);
    Pixels(Grey5(0), Grey5(0));
    BitBltColorScreenblend(&d_, &s_, 1, 1, 0xFFFFFF, 255, -1);  // t = 254: 255 - 255/256 = 255
    EXPECT_EQ(Out(), Grey5(31));
}

}  // namespace
