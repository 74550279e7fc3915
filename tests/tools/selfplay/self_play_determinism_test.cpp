// Years of the demo world played by the computer players alone, from the
// same seed twice and from another seed once: the same seed gives the same
// saved game, byte for byte, and the same yearly summaries; another seed
// gives another game. The suite plays one year a game, the long form
// (tools/soak.sh) five.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/files/save_file.h"
#include "tests/fixtures/long_plays.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

const int kYears = fixtures::LongPlays() ? 5 : 1;
constexpr int kTurnsPerYear = 36;

struct Played {
    std::vector<std::string> summaries;
    std::string save;
    int turns = 0;
};

Played PlayYears(selfplaytest::DemoGame& demo, uint32_t seed) {
    Played played;
    if (!demo.Start(seed)) {
        return played;
    }
    played.turns = demo.PlayTurns(kYears * kTurnsPerYear, [&played](int year) {
        played.summaries.push_back(selfplay::SummaryLine(selfplay::SummariseYear(year)));
    });
    const std::filesystem::path path = demo.saves.path() / ("seed" + std::to_string(seed) + ".qv");
    EXPECT_TRUE(WriteSaveFile(path.string(), "self-play"));
    played.save = fixtures::ReadText(path);
    return played;
}

TEST(SelfPlayDeterminism, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    selfplaytest::DemoGame demo(demo::DemoShape());
    const Played first = PlayYears(demo, 11);
    const Played second = PlayYears(demo, 11);
    const Played other = PlayYears(demo, 12);

    // The whole years were played.
    ASSERT_EQ(first.turns, kYears * kTurnsPerYear) << selfplay::EndText(demo.game.End());
    ASSERT_EQ(first.summaries.size(), static_cast<size_t>(kYears));
    ASSERT_FALSE(first.save.empty());

    EXPECT_EQ(second.turns, first.turns);
    EXPECT_EQ(second.summaries, first.summaries);
    EXPECT_TRUE(second.save == first.save) << "the saved games differ";

    EXPECT_FALSE(other.save == first.save) << "another seed saved the same game";
}

}  // namespace
