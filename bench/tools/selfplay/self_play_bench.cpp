// One year (36 turns) of the demo world from the start of its scenario,
// played headless by the game's document: with the computer players giving
// every force's orders, and beside it the same turns with the force turn's
// silent stand-in (no computer player installed, so no orders are given).
// A turn with the computer players should cost at most three times a turn
// without.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "game/flow/process/computer_player.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_world.h"
#include "tools/selfplay/self_play.h"

namespace {

constexpr uint32_t kSeed = 3;
constexpr int kTurns = 36;

void PlayYear(benchmark::State& state, bool computerPlayers) {
    fixtures::ScratchSaves saves;
    fixtures::ScratchFolder data;
    selfplay::CSelfPlay game;
    std::string error;
    if (!demo::WriteDemoData(data.path(), demo::DemoShape(), error) ||
        !game.Open(data.path(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!game.Start(kSeed, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Installed over the document's computer player, and gone before
        // the next start replaces the document.
        std::optional<platform::ScopedService<IComputerPlayer>> silent;
        if (!computerPlayers) {
            silent.emplace(platform::Service<IComputerPlayer>::Null());
        }
        state.ResumeTiming();
        for (int t = 0; t < kTurns && game.PlayTurn(); ++t) {
            ++turns;
        }
    }
    state.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kIsRate);
}

void BM_DemoYearWithComputerPlayers(benchmark::State& state) {
    PlayYear(state, true);
}
BENCHMARK(BM_DemoYearWithComputerPlayers)->Unit(benchmark::kMillisecond);

void BM_DemoYearWithSilentForces(benchmark::State& state) {
    PlayYear(state, false);
}
BENCHMARK(BM_DemoYearWithSilentForces)->Unit(benchmark::kMillisecond);

}  // namespace
