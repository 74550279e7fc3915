// The one random-number generator of the process: a linear congruential
// stream on a 32-bit seed that every caller shares.
#include "Library/KelCalc/KelCalc.h"

namespace {

constexpr uint32_t kMultiplier = 1103515245u;
constexpr uint32_t kIncrement = 12345u;

// Nothing seeds the stream at start-up: every run begins from 1.
int32_t g_seed = 1;

int32_t Step(int32_t seed) {
    return static_cast<int32_t>(static_cast<uint32_t>(seed) * kMultiplier + kIncrement);
}

int Output(int32_t seed) {
    return static_cast<int>((static_cast<uint32_t>(seed) >> 16) & 0x7FFFu);
}

}  // namespace

int game_rand() {
    g_seed = Step(g_seed);
    return Output(g_seed);
}

void game_srand(int seed) {
    g_seed = seed;
}

int game_grand() {
    return g_seed;
}

int rnd(int range, RANDOM_KIND kind, int key) {
    const bool keyed = kind != RANDOM_GLOBAL;
    const int32_t saved = g_seed;
    if (keyed) {
        g_seed = Step(max(1, key));
    }
    int result = 0;
    if (range >= 2) {
        result = game_rand() % range;
    }
    if (keyed) {
        g_seed = saved;
    }
    return result;
}

int kakuritsu(int percent, RANDOM_KIND kind, int key) {
    return rnd(100, kind, key) < percent ? 1 : 0;
}
