// Alpha blends: the edge cases, pixel by pixel, on both loops.

#include "tests/Library/VeskGrpX/blit_test_util.h"

namespace {

using namespace blittest;

class Alpha : public testing::TestWithParam<Loop> {
protected:
    LoopScope loop_{GetParam()};
    // One source pixel onto one destination pixel.
    Surface src_{1, 1};
    Surface dst_{1, 1};
    BlitSurface s_ = src_.At(0, 0);
    BlitSurface d_ = dst_.At(0, 0);
    void Pixels(uint16_t s, uint16_t d) {
        src_.Set(0, 0, s);
        dst_.Set(0, 0, d);
    }
    uint16_t Out() const { return dst_.Get(0, 0); }
};
INSTANTIATE_TEST_SUITE_P(BothLoops, Alpha, testing::ValuesIn(kBothLoops), LoopName);

TEST_P(Alpha, AlphablendNeverReproducesItsInputAtTheEnds) {
    Pixels(Grey5(31), Grey5(0));
    BitBltAlphablend(&d_, &s_, 1, 1, 255, -1);
    EXPECT_EQ(Out(), Grey5(30));  // 248 * 255 / 256 = 247
    Pixels(Grey5(0), Grey5(31));
    BitBltAlphablend(&d_, &s_, 1, 1, 0, -1);
    EXPECT_EQ(Out(), Grey5(30));
    Pixels(Rgb5(31, 0, 16), Rgb5(0, 31, 16));
    BitBltAlphablend(&d_, &s_, 1, 1, 128, -1);
    // (248 * 128 + 0 * 127) / 256 = 124; (0 + 248 * 127) / 256 = 123; 128 * 255 / 256 = 127
    EXPECT_EQ(Out(), Rgb5(15, 15, 15));
}

TEST_P(Alpha, AlphaDarkensTheSourceAndIgnoresTheDestination) {
    Pixels(Rgb5(31, 16, 1), 0x8000 | Grey5(20));
    BitBltAlpha(&d_, &s_, 1, 1, 0, -1);
    EXPECT_EQ(Out(), 0);
    Pixels(Rgb5(31, 16, 1), Grey5(20));
    BitBltAlpha(&d_, &s_, 1, 1, 128, -1);
    EXPECT_EQ(Out(), Rgb5(15, 8, 0));
}

TEST_P(Alpha, IndexAlphablendBlendsOnlyTheIndexColour) {
    const uint32_t red = 0x0000F8;  // packs to (31, 0, 0)
    Pixels(0x8000 | Rgb5(0, 31, 0), Grey5(10));
    BitBltIndexAlphablend(&d_, &s_, 1, 1, red, 128, -1);
    EXPECT_EQ(Out(), Rgb5(0, 31, 0));  // a keyed copy: bit 15 cleared
    Pixels(Rgb5(31, 0, 0), Grey5(0));
    BitBltIndexAlphablend(&d_, &s_, 1, 1, red, 128, -1);
    EXPECT_EQ(Out(), Rgb5(15, 0, 0));
}

TEST_P(Alpha, ColorAlphablendTintsBeforeTheBlend) {
    // w = 0 still scales the source by 255: t = 247 for s = 248.
    Pixels(Grey5(31), Grey5(0));
    BitBltColorAlphablend(&d_, &s_, 1, 1, 0xFFFFFF, 255, 0, -1);
    EXPECT_EQ(Out(), Grey5(30));
    // w = 255, a = 255: ((C * 255 / 256) * 255) / 256 whatever s and d.
    for (uint16_t s : {Grey5(0), Grey5(31), Rgb5(3, 17, 29)}) {
        Pixels(s, Grey5(31));
        BitBltColorAlphablend(&d_, &s_, 1, 1, 0x0010FF, 255, 255, -1);
        // red 255 -> 254 -> 253 (31); green 16 -> 15 -> 14 (1); blue 0
        EXPECT_EQ(Out(), Rgb5(31, 1, 0));
    }
}

TEST_P(Alpha, FogUsesTheSourceBlueAsDensity) {
    Pixels(Rgb5(31, 31, 0), Grey5(31));
    Fogblend(&d_, &s_, 1, 1, 0x000000, 255, -1);
    EXPECT_EQ(Out(), Grey5(30));  // e = 0: d * 255 / 256
    // blue 31, k = 255: e = 247; v = (C * 247 + 248 * 8) / 256
    Pixels(Rgb5(0, 0, 31), Grey5(31));
    Fogblend(&d_, &s_, 1, 1, 0x0000FF, 255, -1);
    EXPECT_EQ(Out(), Rgb5(31, 0, 0));  // (255*247 + 248*8)/256 = 253; 1984/256 = 7
}

TEST_P(Alpha, VbmpTwinsAgreeOnAPaletteWithoutLowBits) {
    Vbmp src(1, 1);
    src.SetEntry(0, 0xF8, 0x80, 0x08);
    BlitSurface s = src.At(0, 0);
    dst_.Set(0, 0, Rgb5(4, 8, 12));
    BitBltVBMPAlphablend(&d_, &s, 1, 1, 200, -1);
    // red (248*200 + 32*55)/256 = 200; green (128*200 + 64*55)/256 = 113; blue (8*200 + 96*55)/256
    // = 26
    EXPECT_EQ(Out(), Rgb5(25, 14, 3));
}

// Per-entry alpha: the plain loop weighs by A and 128 - A, the SIMD loop by A
// and 127 - A, keeps the destination at A = 0 and is opaque from 128 on.
TEST(PaletteAlpha, TheTwoLoopsWeighDifferently) {
    struct Case {
        int a;
        uint16_t simd;
        uint16_t plain;
    };
    // palette colour 200 (SIMD sees 200), destination 0x8000 | grey 31 (248)
    const Case cases[] = {
        {0, static_cast<uint16_t>(0x8000 | Grey5(31)),
         Grey5(31)},                  // SIMD leaves it, plain writes it back
        {127, Grey5(24), Grey5(25)},  // (200*127 + 0)/128 = 198; (200*127 + 248)/128 = 200
        {64, Grey5(27), Grey5(28)},   // (200*64 + 248*63)/128 = 222; (200*64 + 248*64)/128 = 224
        {128, Grey5(25), Grey5(25)},
        {200, Grey5(25), Grey5(25)},
    };
    for (const Case& c : cases) {
        for (Loop loop : kBothLoops) {
            LoopScope scope(loop);
            Vbmp src(1, 1);
            src.SetEntry(1, 200, 200, 200, c.a);
            src.Index(0, 0) = 1;
            Surface dst(1, 1);
            dst.Set(0, 0, 0x8000 | Grey5(31));
            BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
            BitBltVBMPPaletteAlpha(&d, &s, 1, 1, 0);
            EXPECT_EQ(dst.Get(0, 0), loop == Loop::kSse2 ? c.simd : c.plain)
                << "A " << c.a << (loop == Loop::kSse2 ? " simd" : " plain");
        }
    }
}

TEST(PaletteAlpha, SimdLoopAt127OverBlackIsNotThePaletteColour) {
    LoopScope scope(Loop::kSse2);
    Vbmp src(1, 1);
    src.SetEntry(0, 248, 248, 248, 127);
    Surface dst(1, 1);
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltVBMPPaletteAlpha(&d, &s, 1, 1, -1);
    EXPECT_EQ(dst.Get(0, 0), Grey5(30));  // 248 * 127 / 128 = 246
}

// The SIMD loop sees palette bytes with their low three bits cleared.
TEST(PalettePrecision, SimdLoopMasksPaletteBytes) {
    Vbmp src(1, 1);
    src.SetEntry(0, 255, 255, 255);
    for (Loop loop : kBothLoops) {
        LoopScope scope(loop);
        Surface dst(1, 1);
        BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
        BitBltVBMPAlphablend(&d, &s, 1, 1, 255, -1);
        // plain 255 * 255 / 256 = 254 (31); SIMD 248 * 255 / 256 = 247 (30)
        EXPECT_EQ(dst.Get(0, 0), loop == Loop::kSse2 ? Grey5(30) : Grey5(31));
    }
}

}  // namespace
