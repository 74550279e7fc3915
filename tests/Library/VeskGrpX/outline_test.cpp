// Outline blits around the opaque shape of a keyed source.

#include "tests/Library/VeskGrpX/blit_test_util.h"

#include <map>
#include <utility>

namespace {

using namespace blittest;

// White at alpha 128 over black: one, two and three blends give these greys
// on both loops.
constexpr int kOnce = 15, kTwice = 23, kThrice = 27;

using Picture = std::map<std::pair<int, int>, int>;  // (x, y) -> grey; others 0

// Draws the outline of `opaque` (pixels of a 5 x 5 keyed source) with a 16-bit
// or a palette source and returns the destination greys.
Picture Outline(const std::vector<std::pair<int, int>>& opaque, bool palette, Loop loop, int mode) {
    LoopScope scope(loop);
    Surface dst(5, 5, 2, false);
    BlitSurface d = dst.At(0, 0);
    if (palette) {
        Vbmp src(5, 5);
        src.SetEntry(0, 0, 0, 0, 0);
        src.SetEntry(3, 0, 0, 0, 0);  // the key's entry again: clear as well
        src.SetEntry(7, 200, 10, 10);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                src.Index(x, y) = (x + y) % 2 == 0 ? 0 : 3;
            }
        }
        for (auto [x, y] : opaque) {
            src.Index(x, y) = 7;
        }
        BlitSurface s = src.At(0, 0);
        VBMPFrameBlt2(&d, &s, 5, 5, 128, 0, 0xFFFFFF, mode);
    } else {
        Surface src(5, 5);
        for (auto [x, y] : opaque) {
            src.Set(x, y, Rgb5(20, 5, 5));
        }
        BlitSurface s = src.At(0, 0);
        FrameBlt2(&d, &s, 5, 5, 128, 0, 0xFFFFFF, mode);
    }
    Picture out;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint16_t p = dst.Get(x, y);
            EXPECT_EQ(Red5(p), Blue5(p));
            if (p != 0) {
                out[{x, y}] = Red5(p);
            }
        }
    }
    return out;
}

struct OutlineCase {
    const char* name;
    std::vector<std::pair<int, int>> opaque;
    int mode;
    Picture simd;
    Picture plain;
};

TEST(Outline, EdgeCasesOnBothLoopsAndBothSources) {
    const std::vector<std::pair<int, int>> dot = {{2, 2}};
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            all.push_back({x, y});
        }
    }
    const OutlineCase cases[] = {
        {"no opaque pixel", {}, 0, {}, {}},
        {"no clear pixel", all, 1, {}, {}},
        // Left, right and above the dot; not below it (its left pair stops
        // the lower test). The plain loop paints the left neighbour and the
        // dot (twice: from the right and from above).
        {"dot, mode 0",
         dot,
         0,
         {{{1, 2}, kOnce}, {{3, 2}, kOnce}, {{2, 1}, kOnce}},
         {{{1, 2}, kOnce}, {{2, 2}, kTwice}}},
        {"dot, mode 1",
         dot,
         1,
         {{{1, 2}, kOnce}, {{3, 2}, kOnce}, {{2, 1}, kOnce}, {{2, 2}, kThrice}},
         {{{1, 2}, kOnce}, {{3, 2}, kTwice}, {{2, 1}, kThrice}, {{2, 2}, kThrice}}},
        // A clear pixel between two opaque ones is blended twice.
        {"gap, mode 0",
         {{1, 4}, {3, 4}},
         0,
         {{{0, 4}, kOnce}, {{2, 4}, kTwice}, {{4, 4}, kOnce}, {{1, 3}, kOnce}, {{3, 3}, kOnce}},
         {{{0, 4}, kOnce}, {{1, 4}, kTwice}, {{2, 4}, kOnce}, {{3, 4}, kTwice}}},
    };
    for (const OutlineCase& c : cases) {
        for (bool palette : {false, true}) {
            const char* source = palette ? " palette" : " 16-bit";
            EXPECT_EQ(Outline(c.opaque, palette, Loop::kSse2, c.mode), c.simd)
                << c.name << source << " simd";
            EXPECT_EQ(Outline(c.opaque, palette, Loop::kPlain, c.mode), c.plain)
                << c.name << source << " plain";
        }
    }
}

// The SIMD loop tests the neighbours of a 16-bit source on all 16 bits: a
// 0x8000 neighbour is opaque there and clear in the plain loop.
TEST(Outline, SimdLoopSeesBitFifteenOfNeighbours) {
    for (Loop loop : kBothLoops) {
        LoopScope scope(loop);
        Surface src(2, 1), dst(2, 1);
        src.Set(0, 0, 0x8000);
        BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
        FrameBlt(&d, &s, 2, 1, 255, 0, 0xFFFFFF);
        EXPECT_EQ(dst.Get(0, 0), 0);
        EXPECT_EQ(dst.Get(1, 0), loop == Loop::kSse2 ? Grey5(31) : 0);
    }
}

// Alpha 255 (and anything above 254) with white makes every painted pixel
// 254 in each channel, whatever it held.
TEST(Outline, FullAlphaWhiteIsWhiteWhateverTheDestination) {
    for (Loop loop : kBothLoops) {
        for (int alpha : {255, 300}) {
            LoopScope scope(loop);
            Surface src(3, 3), dst(3, 3);
            src.Set(1, 1, Grey5(9));
            dst.Fill(Rgb5(7, 19, 31));
            BlitSurface s = src.At(0, 0), d = dst.At(0, 0);
            FrameBlt2(&d, &s, 3, 3, alpha, 0, 0xFFFFFF, 1);
            EXPECT_EQ(dst.Get(1, 1), Grey5(31));
            EXPECT_EQ(dst.Get(0, 1), Grey5(31));
            EXPECT_EQ(dst.Get(0, 0), Rgb5(7, 19, 31));
        }
    }
}

}  // namespace
