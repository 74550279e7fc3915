// The computer player draws only from the global stream: two runs of the
// full-size world from the same seed end in the same world. The suite plays
// one turn cycle a run, the long form (tools/soak.sh) three.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_word.h"
#include "game/ai/computer_player_install.h"
#include "game/world/files/save_file.h"
#include "game/world/records/force_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/long_plays.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/flow/turn_runner.h"

namespace {

constexpr uint32_t kSeed = 11;
const int kCycles = fixtures::LongPlays() ? 3 : 1;

std::vector<uint8_t> PlayFromSeed() {
    fixtures::FullWorld world(kSeed, -1);
    game_srand(static_cast<int>(kSeed));
    EXPECT_EQ(flowtest::PlayTurnCycles(kCycles), kCycles);
    std::vector<uint8_t> image;
    SaveTablesToBuffer(image, "determinism");
    return image;
}

TEST(ComputerDeterminism, TheSameSeedPlaysTheSameTurns) {
    fixtures::ScratchSaves saves;
    CComputerPlayerInstall install;

    const std::vector<uint8_t> first = PlayFromSeed();
    int policies = 0;
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force) && AIWordOf(force).Raw() != 0) {
            ++policies;
        }
    }
    EXPECT_GT(policies, 0) << "the computer player wrote its words";
    const std::vector<uint8_t> second = PlayFromSeed();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

}  // namespace
