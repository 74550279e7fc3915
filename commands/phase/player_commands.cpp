/*
 * Creates the command phase for a force's turn, answering null when its memory cannot be had.
 */
#include "commands/phase/player_commands.h"

#include <new>

#include "commands/phase/command_phase.h"

CPlayerTurnProcess* CPlayerCommands::NewCommandPhase(CProcess* parent, CForceData* force,
                                                     bool resumed) {
    return new (std::nothrow) CCommandPhase(parent, force, resumed);
}
