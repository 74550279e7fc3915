// Processor flag, surface addressing, row order and colour-key conventions
// shared by every blit.

#include "tests/Library/VeskGrpX/blit_test_util.h"

#include <cpuid.h>

namespace {

using namespace blittest;

class Frame : public testing::TestWithParam<Loop> {
protected:
    LoopScope loop_{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(BothLoops, Frame, testing::ValuesIn(kBothLoops), LoopName);

int CpuMmxBit() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) ? static_cast<int>((d >> 23) & 1) : 0;
}

// The compiler's own view of the processor (which includes the operating
// system's support for the wide registers).
bool CompilerSees(Loop loop) {
    __builtin_cpu_init();
    switch (loop) {
        case Loop::kAvx512:
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx2");
        case Loop::kAvx2:
            return __builtin_cpu_supports("avx2");
        case Loop::kSse2:
            return CpuMmxBit() != 0;
        case Loop::kPlain:
            return true;
    }
    return false;
}

TEST(FrameFlag, AvailableLoopsFollowTheProcessor) {
    for (Loop loop : {Loop::kAvx512, Loop::kAvx2, Loop::kSse2, Loop::kPlain}) {
        EXPECT_EQ(veskgrpx::LoopAvailable(loop), CompilerSees(loop)) << LoopText(loop);
    }
}

// At load the widest loop the processor has is chosen, and the plain loop
// where it does not report MMX.
TEST(FrameFlag, LoadTimeLoopIsTheWidestAvailable) {
    Loop widest = Loop::kPlain;
    if (CompilerSees(Loop::kSse2)) {
        for (Loop loop : {Loop::kSse2, Loop::kAvx2, Loop::kAvx512}) {
            if (CompilerSees(loop)) {
                widest = loop;
            }
        }
    }
    EXPECT_EQ(veskgrpx::ActiveLoop(), widest);
}

// Processors that cannot be had here: without the MMX bit no SIMD loop runs,
// however wide the registers, so the pixels agree with IsMMXSupported.
TEST(FrameFlag, ChoiceFollowsTheMmxBitOverTheWideRegisters) {
    struct Machine {
        bool mmx, avx2, avx512;
        Loop chosen;
    };
    const Machine machines[] = {
        {true, true, true, Loop::kAvx512},  {true, true, false, Loop::kAvx2},
        {true, false, false, Loop::kSse2},  {false, true, true, Loop::kPlain},
        {false, true, false, Loop::kPlain}, {false, false, false, Loop::kPlain},
    };
    for (const Machine& m : machines) {
        const Loop chosen = veskgrpx::WidestLoop(m.mmx, m.avx2, m.avx512);
        EXPECT_EQ(chosen, m.chosen) << "mmx " << m.mmx << " avx2 " << m.avx2 << " avx512 "
                                    << m.avx512 << ": " << LoopText(chosen);
    }
}

TEST(FrameFlag, IsMMXSupportedAsksTheProcessorWhateverTheStoredFlag) {
    for (Loop loop : kBothLoops) {
        LoopScope scope(loop);
        EXPECT_EQ(IsMMXSupported(), CpuMmxBit());
    }
    EXPECT_EQ(IsMMXSupported(), 1);  // every x86-64 processor has MMX
}

// A 5 x 4 picture with distinct pixels drawn into the middle of a 9 x 7
// surface of each orientation gives the same image.
TEST_P(Frame, BottomUpAndTopDownDestinationsGiveTheSameImage) {
    Surface src(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            src.Set(x, y, Rgb5(x + 1, y + 1, x + y));
        }
    }
    Surface top(9, 7, 2, true), bottom(9, 7, 2, false);
    top.Fill(Grey5(3));
    bottom.Fill(Grey5(3));
    BlitSurface s = src.At(1, 1), dt = top.At(2, 3), db = bottom.At(2, 3);
    BitBltHighColor(&dt, &s, 4, 3, -1);
    BitBltHighColor(&db, &s, 4, 3, -1);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            ASSERT_EQ(top.Get(x, y), bottom.Get(x, y)) << x << "," << y;
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
            EXPECT_EQ(top.Get(x, y), inside ? src.Get(x - 1, y - 2) : Grey5(3)) << x << "," << y;
        }
    }
}

// A bottom-up 16-bit source is read by image rows too.
TEST_P(Frame, BottomUpSourceIsReadByImageRows) {
    Surface src(3, 3, 2, false), dst(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            src.Set(x, y, Rgb5(x, y, 7));
        }
    }
    BlitSurface s = src.At(1, 0), d = dst.At(0, 1);
    BitBltHighColor(&d, &s, 2, 2, -1);
    EXPECT_EQ(dst.Get(0, 1), Rgb5(1, 0, 7));
    EXPECT_EQ(dst.Get(1, 2), Rgb5(2, 1, 7));
    EXPECT_EQ(dst.Get(2, 2), 0);
}

// Odd widths: a 16-bit row carries two padding bytes, a palette row none.
TEST_P(Frame, OddWidthPitchesOfSurfacesAndPaletteImages) {
    Surface dst(3, 2, 2, true);
    ASSERT_EQ(dst.Pitch(), 8);
    dst.Memory().assign(dst.Memory().size(), 0xEE);
    Vbmp src(3, 2);
    src.SetEntry(1, 8, 16, 24);
    src.SetEntry(2, 248, 0, 0);
    src.Index(2, 0) = 2;
    src.Index(0, 1) = 1;  // byte 3: right after the first row, no padding
    BlitSurface s = src.At(0, 1), d = dst.At(2, 1);
    BitBltVBMPHighColor(&d, &s, 1, 1, -1);
    s = src.At(2, 0);
    d = dst.At(0, 0);
    BitBltVBMPHighColor(&d, &s, 1, 1, -1);
    const std::vector<uint8_t>& m = dst.Memory();
    EXPECT_EQ(dst.Get(2, 1), Rgb5(1, 2, 3));
    EXPECT_EQ(dst.Get(0, 0), Rgb5(31, 0, 0));
    EXPECT_EQ(m[6], 0xEE);  // padding of row 0 untouched
    EXPECT_EQ(m[7], 0xEE);
    EXPECT_EQ(m[14], 0xEE);
    EXPECT_EQ(m[8], 0xEE);  // row 1, column 0 untouched
}

TEST_P(Frame, EmptyRectanglesDrawNothing) {
    Surface src(2, 2), dst(2, 2);
    src.Fill(Grey5(31));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltHighColor(&d, &s, 0, 2, -1);
    BitBltAlphablend(&d, &s, 2, 0, 128, -1);
    BitBltFadingAlphablend(&d, &s, 0, 0, 128, -1, 0, 4);
    FrameBlt2(&d, &s, 2, 0, 255, 0, 0xFFFFFF, 1);
    for (uint8_t b : dst.Memory()) {
        EXPECT_EQ(b, 0);
    }
}

// 16-bit source: key -1 draws everything, key 0 skips 0x0000 and 0x8000.
TEST_P(Frame, SixteenBitKeysSeeFifteenBits) {
    Surface src(4, 1), dst(4, 1);
    src.Set(0, 0, 0x0000);
    src.Set(1, 0, 0x8000);
    src.Set(2, 0, 0x8001);
    src.Set(3, 0, Rgb5(31, 31, 31));
    for (int key : {-1, 0}) {
        dst.Fill(Grey5(9));
        BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
        BitBltAlphablend(&d, &s, 4, 1, 255, key);
        if (key == -1) {
            EXPECT_EQ(dst.Get(0, 0), 0);  // black drawn at alpha 255 over grey: 0
            EXPECT_EQ(dst.Get(1, 0), 0);
        } else {
            EXPECT_EQ(dst.Get(0, 0), Grey5(9));
            EXPECT_EQ(dst.Get(1, 0), Grey5(9));
        }
        EXPECT_EQ(dst.Get(2, 0), Rgb5(0, 0, 0));  // blue 8 * 255 / 256 = 7: 0 in 5 bits
        EXPECT_EQ(dst.Get(3, 0), Grey5(30));
    }
}

// Palette sources: every index whose 32-bit entry equals the key's entry is
// clear; key -1 is the entry 0xFFFFFFFF.
TEST_P(Frame, PaletteKeysCompareWholeEntries) {
    Vbmp src(5, 1);
    src.SetEntry(0, 0, 0, 0, 128);
    src.SetEntry(1, 0, 0, 0, 128);  // same entry as 0: clear too
    src.SetEntry(2, 0, 0, 0, 127);  // differs in alpha only: opaque
    src.SetEntry(3, 255, 255, 255, 255);
    src.SetEntry(4, 248, 248, 248, 128);
    for (int i = 0; i < 5; ++i) {
        src.Index(i, 0) = static_cast<uint8_t>(i);
    }
    Surface dst(5, 1);
    dst.Fill(Grey5(5));
    BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
    BitBltVBMPHighColor(&d, &s, 5, 1, 0);
    EXPECT_EQ(dst.Get(0, 0), Grey5(5));
    EXPECT_EQ(dst.Get(1, 0), Grey5(5));
    EXPECT_EQ(dst.Get(2, 0), 0);
    EXPECT_EQ(dst.Get(3, 0), Grey5(31));
    dst.Fill(Grey5(5));
    BitBltVBMPHighColor(&d, &s, 5, 1, -1);
    EXPECT_EQ(dst.Get(0, 0), 0);
    EXPECT_EQ(dst.Get(3, 0), Grey5(5));  // the all-0xFF entry matches -1
    EXPECT_EQ(dst.Get(4, 0), Grey5(31));
}

#ifndef NDEBUG
// Callers clip; a debug build stops a call that leaves either surface.
TEST(FrameDeathTest, DebugBuildsStopCallsOutsideASurface) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Surface src(4, 4), dst(4, 4);
    BlitSurface s = src.At(0, 0), d = dst.At(1, 0);
    EXPECT_DEATH(BitBltHighColor(&d, &s, 4, 1, -1), "");
    d = dst.At(0, 0);
    s = src.At(0, 2);
    EXPECT_DEATH(BitBltAlphablend(&d, &s, 1, 3, 100, -1), "");
    Vbmp v(4, 4);
    BlitSurface vs = v.At(3, 0);
    EXPECT_DEATH(BitBltVBMPHighColor(&d, &vs, 2, 1, -1), "");
    vs = v.At(0, 0);
    EXPECT_DEATH(BitBltVBMPHighColor(&d, &vs, 2, 1, 256), "");
}
#endif

}  // namespace
