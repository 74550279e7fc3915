/*
 * Times single draws of rnd and kakuritsu: the global draw is seeded once before its loop, while
 * keyed draws raise the key on each pass so consecutive calls differ in their arguments.
 */
#include <benchmark/benchmark.h>

#include "Library/KelCalc/KelCalc.h"

namespace {

void GlobalDraw(benchmark::State& state) {
    game_srand(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rnd(100, RANDOM_GLOBAL, 0));
    }
}
BENCHMARK(GlobalDraw);

void KeyedDraw(benchmark::State& state) {
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rnd(100, RANDOM_KEYED, ++key));
    }
}
BENCHMARK(KeyedDraw);

void KeyedChance(benchmark::State& state) {
    int key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kakuritsu(30, RANDOM_KEYED, ++key));
    }
}
BENCHMARK(KeyedChance);

}  // namespace
