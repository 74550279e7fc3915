/*
 * Holds a single pending mode, which a later request overwrites and taking empties.
 */
#include "game/flow/process/game_mode.h"

namespace {

int32_t g_requestedGameMode = kGameModeNone;

}  // namespace

void SetGameMode(int32_t mode) {
    // Folding negatives into one value lets HasPendingGameMode compare with kGameModeNone alone.
    g_requestedGameMode = mode < 0 ? kGameModeNone : mode;
}

bool HasPendingGameMode() {
    return g_requestedGameMode != kGameModeNone;
}

int32_t TakeRequestedGameMode() {
    const int32_t mode = g_requestedGameMode;
    g_requestedGameMode = kGameModeNone;
    return mode;
}
