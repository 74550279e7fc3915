// Grey scale, phasing and fading blits.

#include "tests/Library/VeskGrpX/blit_test_util.h"

namespace {

using namespace blittest;

class GrayPhase : public testing::TestWithParam<Loop> {
protected:
    LoopScope loop_{GetParam()};
    bool Simd() const { return GetParam() == Loop::kSse2; }
};
INSTANTIATE_TEST_SUITE_P(BothLoops, GrayPhase, testing::ValuesIn(kBothLoops), LoopName);

TEST_P(GrayPhase, GrayScaleWritesLuminanceScaledAndOffset) {
    struct Case {
        uint16_t src;
        int scale, offset;
        uint16_t out;
    };
    const Case cases[] = {
        {Rgb5(31, 0, 0), 256, 0, Grey5(9)},      // L = 76 * 248 / 256 = 73
        {Rgb5(0, 31, 0), 256, 0, Grey5(18)},     // 151 * 248 / 256 = 146
        {Rgb5(31, 31, 31), 256, 16, Grey5(31)},  // 247 + 16 counts as 255
        {Rgb5(31, 31, 31), 128, 0, Grey5(15)},   // 123
        {Rgb5(12, 30, 7), 0, 100, Grey5(12)},    // the offset alone
        {Rgb5(12, 30, 7), 0, 0, Grey5(0)},       // a black silhouette
    };
    for (const Case& c : cases) {
        Surface src(1, 1), dst(1, 1);
        src.Set(0, 0, c.src);
        dst.Set(0, 0, Rgb5(1, 2, 3));
        BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
        BitBltGrayScale(&d, &s, 1, 1, c.scale, c.offset, -1);
        EXPECT_EQ(dst.Get(0, 0), c.out) << std::hex << c.src << std::dec << " " << c.scale;
    }
}

// A white column over a band of four rows: the expected 5-bit grey per image
// row (top first) over black and over white.
struct PhaseCase {
    const char* name;
    bool reverse;
    uint16_t overBlack[4];
    uint16_t overWhiteSimd[4];
    uint16_t overWhitePlain[4];
};

TEST_P(GrayPhase, PhasingAlphaRunsAcrossTheBand) {
    // a = 200, T = 4, P = 0, R = 4. Forward alphas top to bottom 150, 100,
    // 50, 0; reverse 50, 100, 150, 200. Over black v = 248 * alpha / 256.
    const PhaseCase cases[] = {
        {"forward", false, {18, 12, 6, 0}, {30, 30, 30, 30}, {31, 31, 31, 31}},
        {"reverse", true, {6, 12, 18, 24}, {30, 30, 30, 30}, {31, 31, 31, 31}},
    };
    for (const PhaseCase& c : cases) {
        for (int background : {0, 31}) {
            Surface src(1, 4), dst(1, 4, 2, false);
            src.Fill(Grey5(31));
            dst.Fill(Grey5(background));
            BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
            if (c.reverse) {
                BitBltReversePhasingAlphablend(&d, &s, 1, 4, 200, -1, 0, 4);
            } else {
                BitBltPhasingAlphablend(&d, &s, 1, 4, 200, -1, 0, 4);
            }
            for (int y = 0; y < 4; ++y) {
                const uint16_t want = background == 0 ? c.overBlack[y]
                                      : Simd()        ? c.overWhiteSimd[y]
                                                      : c.overWhitePlain[y];
                EXPECT_EQ(dst.Get(0, y), Grey5(want)) << c.name << " row " << y;
            }
        }
    }
}

// Rows 1 and 2 of a six-row band whose phase is 3: alphas
// 255 * (6 - 3 - 2 + k) / 6 for k = 0 (bottom) and 1.
TEST_P(GrayPhase, PhasingCountsRowsFromTheBottomOfTheCall) {
    Surface src(1, 2), dst(1, 2);
    src.Fill(Grey5(31));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltPhasingAlphablend(&d, &s, 1, 2, 255, -1, 3, 6);
    EXPECT_EQ(dst.Get(0, 1), Grey5(5));   // alpha 42: 248 * 42 / 256 = 40
    EXPECT_EQ(dst.Get(0, 0), Grey5(10));  // alpha 85: 82
}

TEST_P(GrayPhase, ZeroBandLengthDrawsNothing) {
    Surface src(2, 2), dst(2, 2);
    src.Fill(Grey5(31));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltPhasingAlphablend(&d, &s, 2, 2, 255, -1, 0, 0);
    BitBltReversePhasingAlphablend(&d, &s, 2, 2, 255, -1, 0, 0);
    BitBltPhasingColorAlphablend(&d, &s, 2, 2, 0xFFFFFF, 255, 100, -1, 0, 0);
    BitBltPhasingGrayScale(&d, &s, 2, 2, 255, -1, 256, 0, 0, 0);
    BitBltFadingAlphablend(&d, &s, 2, 2, 255, -1, 0, 0);
    for (uint8_t b : dst.Memory()) {
        EXPECT_EQ(b, 0);
    }
}

// Phasing grey: the SIMD loop limits the grey before the blend, the plain
// loop does not (and weighs the destination by 256 - alpha).
TEST_P(GrayPhase, PhasingGrayLimitsTheGreyOnlyInTheSimdLoop) {
    Surface src(1, 2), dst(1, 2);
    src.Fill(Grey5(31));  // L = 247
    dst.Fill(Grey5(0));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    // T = 2, P = 0: the top row gets alpha 255 / 2 = 127, the bottom row 0.
    BitBltPhasingGrayScale(&d, &s, 1, 2, 255, -1, 256, 100, 0, 2);
    // SIMD: G = 255, 255 * 127 / 256 = 126 (15); plain: 127 * 347 / 256 = 172 (21)
    EXPECT_EQ(dst.Get(0, 0), Simd() ? Grey5(15) : Grey5(21));
    EXPECT_EQ(dst.Get(0, 1), Grey5(0));
}

// A six-row source drawn over a band that starts at source row 2 and is three
// rows long: rows 0-1 at full strength, rows 2-4 fading, row 5 not drawn.
TEST_P(GrayPhase, FadingIsFullAboveTheBandAndNothingBelowIt) {
    Surface src(3, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 3; ++x) {
            src.Set(x, y, Rgb5(31 - x, 4 * y, 9));
        }
    }
    const uint16_t background = Rgb5(2, 29, 17);
    Surface fading(3, 6, 2, false), expected(3, 6, 2, false);
    fading.Fill(background);
    expected.Fill(background);
    BlitSurface s = src.At(0, 0), d = fading.At(0, 0);
    BitBltFadingAlphablend(&d, &s, 3, 6, 180, -1, 2, 3);
    BlitSurface e = expected.At(0, 0);
    BitBltAlphablend(&e, &s, 3, 2, 180, -1);
    BlitSurface s2 = src.At(0, 2), e2 = expected.At(0, 2);
    BitBltPhasingAlphablend(&e2, &s2, 3, 3, 180, -1, 0, 3);
    EXPECT_EQ(fading.Memory(), expected.Memory());
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(fading.Get(x, 5), background);
    }
}

TEST_P(GrayPhase, FadingStartingInsideOrBelowTheBand) {
    Surface src(2, 8);
    src.Fill(Grey5(31));
    Surface dst(2, 8), expected(2, 8);
    // Starting at source row 3 inside the band 1..5: phase 2, rows cut to 3.
    BlitSurface s = src.At(0, 3), d = dst.At(0, 0);
    BitBltFadingAlphablend(&d, &s, 2, 5, 255, -1, 1, 5);
    BlitSurface e = expected.At(0, 0);
    BitBltPhasingAlphablend(&e, &s, 2, 3, 255, -1, 2, 5);
    EXPECT_EQ(dst.Memory(), expected.Memory());
    // Starting at the band's end: nothing.
    Surface untouched(2, 8);
    BlitSurface s6 = src.At(0, 6), u = untouched.At(0, 0);
    BitBltFadingAlphablend(&u, &s6, 2, 2, 255, -1, 1, 5);
    BitBltFadingGrayScale(&u, &s6, 2, 2, -1, 256, 0, 1, 5);
    BitBltFadingColorAlphablend(&u, &s6, 2, 2, -1, 0xFFFFFF, 10, 1, 5);
    for (uint8_t b : untouched.Memory()) {
        EXPECT_EQ(b, 0);
    }
}

TEST_P(GrayPhase, FadingColorAboveTheBandIsTheFullTint) {
    Surface src(2, 2), a(2, 2), b(2, 2);
    src.Set(0, 0, Grey5(31));
    src.Set(1, 0, Rgb5(3, 9, 27));
    src.Set(0, 1, Rgb5(30, 1, 0));
    src.Set(1, 1, 0);
    a.Fill(Grey5(7));
    b.Fill(Grey5(7));
    BlitSurface s = src.At(0, 0), da = a.At(0, 0), db = b.At(0, 0);
    BitBltFadingColorAlphablend(&da, &s, 2, 2, 0, 0x4080C0, 96, 10, 4);
    BitBltColorAlphablend(&db, &s, 2, 2, 0x4080C0, 255, 96, 0);
    EXPECT_EQ(a.Memory(), b.Memory());
    EXPECT_EQ(a.Get(1, 1), Grey5(7));  // key 0
    // white, red 0xC0: t = (248 * 159 + 192 * 96) / 256 = 226, then 226 * 255 / 256 = 225
    EXPECT_EQ(Red5(a.Get(0, 0)), 225 >> 3);
}

TEST_P(GrayPhase, FadingGrayAboveTheBandIsTheGreyScale) {
    Surface src(3, 2), a(3, 2), b(3, 2);
    src.Set(0, 0, Grey5(31));
    src.Set(1, 0, Rgb5(3, 9, 27));
    src.Set(2, 1, Rgb5(30, 1, 0));
    BlitSurface s = src.At(0, 0), da = a.At(0, 0), db = b.At(0, 0);
    BitBltFadingGrayScale(&da, &s, 3, 2, -1, 200, 12, 5, 3);
    BitBltGrayScale(&db, &s, 3, 2, 200, 12, -1);
    EXPECT_EQ(a.Memory(), b.Memory());
}

}  // namespace
