/*
 * Draws from the game's random stream under a temporary seed, then puts the stream's saved seed
 * back.
 */
#include "scenes/figures/seeded_random.h"

#include "Library/KelCalc/KelCalc.h"

SeededRandomScope::SeededRandomScope(int seed) : saved_(game_grand()) {
    game_srand(seed);
}

SeededRandomScope::~SeededRandomScope() {
    game_srand(saved_);
}

int RandomWithSeed(int seed, int n) {
    const SeededRandomScope seeded(seed);
    return rnd(n);
}
