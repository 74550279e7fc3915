// One ten-day turn of the play cycle on the full-size world with the
// computer player installed: the preparation, and for each of the 50
// computer forces a thinker that settles its policy and its stationing and
// walks its plan lists. Its peer is the same turn with computer forces that
// give no orders (the game flow's turn benchmark).

#include <benchmark/benchmark.h>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/computer_player_install.h"
#include "game/world/files/save_file.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/flow/turn_runner.h"

namespace {

constexpr uint32_t kSeed = 7;

void BM_TenDayTurnWithComputerPlayer(benchmark::State& state) {
    fixtures::ScratchSaves saves;
    CComputerPlayerInstall install;
    for (auto _ : state) {
        state.PauseTiming();
        fixtures::FullWorld world(kSeed, -1);
        game_srand(static_cast<int>(kSeed));
        state.ResumeTiming();
        benchmark::DoNotOptimize(flowtest::PlayTurnCycles(1));
    }
}
BENCHMARK(BM_TenDayTurnWithComputerPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
