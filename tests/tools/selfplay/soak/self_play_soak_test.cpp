// The long run: 10,000 turns (278 years, past the year limit) of the small
// demo world played by the computer players alone, starting the scenario
// again with the next seed whenever a game ends. The world's invariants
// hold at every year's end; the sanitizers stop the run at the first fault.
// It has a test program and a timeout of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/world_invariants.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

constexpr int kTurns = 10000;
constexpr uint32_t kFirstSeed = 1;

TEST(SelfPlaySoak, TenThousandTurnsKeepTheWorldSound) {
    selfplaytest::DemoGame demo;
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
    // Every year's end was checked: each game ends at most one year short
    // of its turns.
    EXPECT_GE(yearsChecked, kTurns / 36 - games);
}

}  // namespace
