/*
 * Creates a new preparation or thinker process on each call and keeps no pointer to it.
 */
#include "game/ai/computer_player_install.h"

#include "game/ai/ai_preparation.h"
#include "game/ai/ai_thinker.h"

CThinkProcess* CComputerPlayer::NewPreparation(CProcess* parent) {
    return new CAIPreparation(parent);
}

CForceActorProcess* CComputerPlayer::NewThinker(CProcess* parent, CForceData* force) {
    return new CAIThinker(parent, force);
}
