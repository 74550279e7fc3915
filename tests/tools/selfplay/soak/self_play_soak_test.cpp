// The small demo world played by the computer players alone, starting the
// scenario again with the next seed whenever a game ends. The world's
// invariants hold at every year's end; the sanitizers stop the run at the
// first fault. The suite plays six years; tools/soak.sh plays 10,000 turns
// (278 years, past the year limit) or the turns and first seed it is given
// (KELD_SOAK_TURNS, KELD_SOAK_SEED), and this program prints the turns per
// second.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/fixtures/long_plays.h"
#include "tests/fixtures/world_invariants.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

const int kTurns = fixtures::PlaysSetting("KELD_SOAK_TURNS", 216);
const uint32_t kFirstSeed = static_cast<uint32_t>(fixtures::PlaysSetting("KELD_SOAK_SEED", 1));

TEST(SelfPlaySoak, TheTurnsKeepTheWorldSound) {
    selfplaytest::DemoGame demo;
    const auto started = std::chrono::steady_clock::now();
    uint32_t seed = kFirstSeed;
    ASSERT_TRUE(demo.Start(seed));
    int turns = 0;
    int games = 1;
    int yearsChecked = 0;
    while (turns < kTurns) {
        turns += demo.PlayTurns(kTurns - turns, [&](int year) {
            ++yearsChecked;
            for (const std::string& broken : fixtures::FindBrokenWorldInvariants()) {
                ADD_FAILURE() << "seed " << seed << ", end of the year " << year << ": " << broken;
            }
        });
        if (HasFailure()) {
            return;
        }
        if (turns < kTurns) {
            ASSERT_NE(demo.game.End(), selfplay::GameEnd::kStalled)
                << "seed " << seed << ", after turn " << turns;
            ASSERT_TRUE(demo.Start(++seed));
            ++games;
        }
    }
    RecordProperty("games", games);
    // For the reader of a soak only: nothing here depends on the time taken.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d turns in %d games from seed %u: %.1f s, %.1f turns/s\n", turns, games,
                kFirstSeed, seconds, seconds > 0 ? turns / seconds : 0.0);
    // Every year's end was checked: each game ends at most one year short
    // of its turns.
    EXPECT_GE(yearsChecked, kTurns / 36 - games);
}

}  // namespace
