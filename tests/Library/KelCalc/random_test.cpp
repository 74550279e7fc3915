#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"

namespace {

// Taken while the test program starts, before any test can touch the
// generator: the seed the library was loaded with and the first draw from it.
// The seed is put back so that the tests below start from the same state.
const std::pair<int, int> kAtLoad = [] {
    int seed = game_grand();
    int first = game_rand();
    game_srand(seed);
    return std::pair{seed, first};
}();

// Any draw from an explicit seed, independent of the library.
int Reference(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
}

int KeyedReference(int range, int key) {
    uint32_t seed = static_cast<uint32_t>(key < 1 ? 1 : key);
    seed = seed * 1103515245u + 12345u;
    return Reference(seed) % range;
}

// Keeps the global seed of the process as it was around each test.
class Random : public ::testing::Test {
protected:
    void SetUp() override { saved_ = game_grand(); }
    void TearDown() override { game_srand(saved_); }

private:
    int saved_ = 0;
};

TEST(RandomAtLoad, SeedIsOneAndFirstDrawIs16838) {
    EXPECT_EQ(kAtLoad.first, 1);
    EXPECT_EQ(kAtLoad.second, 16838);
}

TEST_F(Random, GlobalStreamFollowsTheGenerator) {
    game_srand(12345);
    uint32_t ref = 12345;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(game_rand(), Reference(ref));
        ASSERT_EQ(game_grand(), static_cast<int>(ref));
    }
    game_srand(-7);
    ref = static_cast<uint32_t>(-7);
    EXPECT_EQ(game_rand(), Reference(ref));
}

TEST_F(Random, SmallRangesGiveZeroWithoutStepping) {
    for (int range : {1, 0, -1, -1000}) {
        for (RANDOM_KIND kind : {RANDOM_GLOBAL, RANDOM_KEYED}) {
            game_srand(4242);
            EXPECT_EQ(rnd(range, kind, 17), 0) << range;
            EXPECT_EQ(game_grand(), 4242) << range;
        }
    }
}

TEST_F(Random, GlobalDrawStepsOnceAndTakesTheModulo) {
    game_srand(99);
    uint32_t ref = 99;
    EXPECT_EQ(rnd(10, RANDOM_GLOBAL, 5), Reference(ref) % 10);
    EXPECT_EQ(game_grand(), static_cast<int>(ref));
    // Ranges above 32768 never go past the largest output.
    for (int i = 0; i < 200; ++i) {
        int v = rnd(1000000, RANDOM_GLOBAL, 0);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(Random, KeyedDrawsArePureFunctionsOfRangeAndKey) {
    struct Case {
        int range, key;
    };
    const Case cases[] = {{10, 1},     {100, 7},    {2, 123456},
                          {32768, 99}, {50000, -3}, {6, 2147483647}};
    for (const Case& c : cases) {
        for (int seed : {1, -1, 777, 2147483647}) {
            game_srand(seed);
            for (RANDOM_KIND kind : {RANDOM_KEYED, static_cast<RANDOM_KIND>(3)}) {
                EXPECT_EQ(rnd(c.range, kind, c.key), KeyedReference(c.range, c.key))
                    << c.range << " " << c.key;
                EXPECT_EQ(game_grand(), seed);
            }
        }
    }
}

TEST_F(Random, KeysBelowOneDrawLikeKeyOne) {
    int one = rnd(1000, RANDOM_KEYED, 1);
    EXPECT_EQ(rnd(1000, RANDOM_KEYED, 0), one);
    EXPECT_EQ(rnd(1000, RANDOM_KEYED, -5), one);
    EXPECT_NE(rnd(1000, RANDOM_KEYED, 2), one);
}

TEST_F(Random, KakuritsuAlwaysDraws) {
    struct Case {
        int percent, expected;
    };
    const Case cases[] = {{100, 1}, {0, 0}, {1000, 1}, {-5, 0}};
    for (const Case& c : cases) {
        game_srand(31337);
        uint32_t ref = 31337;
        Reference(ref);
        EXPECT_EQ(kakuritsu(c.percent, RANDOM_GLOBAL, 0), c.expected) << c.percent;
        EXPECT_EQ(game_grand(), static_cast<int>(ref)) << c.percent;
    }
    // The outcome is the draw compared with the percentage.
    game_srand(5);
    uint32_t ref = 5;
    int draw = Reference(ref) % 100;
    game_srand(5);
    EXPECT_EQ(kakuritsu(draw, RANDOM_GLOBAL, 0), 0);
    game_srand(5);
    EXPECT_EQ(kakuritsu(draw + 1, RANDOM_GLOBAL, 0), 1);
    // A keyed test leaves the stream alone.
    game_srand(8);
    int keyed = KeyedReference(100, 40);
    EXPECT_EQ(kakuritsu(keyed + 1, RANDOM_KEYED, 40), 1);
    EXPECT_EQ(kakuritsu(keyed, RANDOM_KEYED, 40), 0);
    EXPECT_EQ(game_grand(), 8);
}

TEST_F(Random, DefaultKindIsTheGlobalStream) {
    game_srand(3);
    uint32_t ref = 3;
    EXPECT_EQ(rnd(7), Reference(ref) % 7);
    EXPECT_EQ(game_grand(), static_cast<int>(ref));
}

}  // namespace
