// One ten-day turn of the play cycle on a full-size world (50 forces, 800
// persons, 800 field units and 250 garrisons, 50 cities, 200 buildings,
// 40,000 squares; units on stored orders; computer players that give no new
// orders): the calendar with the turn's world updates, the force turns with
// the auto-save, and the ten days of the turn master. Beside it, its peer:
// writing that world's save image into memory. A turn should take at most
// as long as 100 save images.

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/save_file.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/turn_runner.h"

namespace {

constexpr uint32_t kSeed = 7;

void BM_TenDayTurn(benchmark::State& state) {
    fixtures::ScratchFolder scratch;
    fixtures::ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    fixtures::FixedSaveClock clock;
    platform::ScopedService<ISaveClock> useClock{clock};
    flowtest::FlowStandIns standIns;
    for (auto _ : state) {
        state.PauseTiming();
        fixtures::FullWorld world(kSeed, -1);
        game_srand(static_cast<int>(kSeed));
        standIns.log.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(flowtest::PlayTurnCycles(1));
    }
}
BENCHMARK(BM_TenDayTurn)->Unit(benchmark::kMillisecond);

void BM_SaveImageIntoMemory(benchmark::State& state) {
    fixtures::FullWorld world(kSeed, -1);
    std::vector<uint8_t> image;
    for (auto _ : state) {
        SaveTablesToBuffer(image, "bench");
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_SaveImageIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace
