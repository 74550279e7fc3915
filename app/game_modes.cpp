/*
 * Creates the ending's process through the events code; for the start-up scene and logo it returns
 * null.
 */
#include "app/game_modes.h"

#include "game/events/ending_process.h"

CProcess* CGameModes::NewStartupScene(CProcess* /*parent*/, bool /*reentered*/) {
    return nullptr;
}

CProcess* CGameModes::NewEndingProcess(CProcess* parent) {
    return CreateEndingProcess(parent);
}

CProcess* CGameModes::NewLogoProcess(CProcess* /*parent*/) {
    return nullptr;
}
