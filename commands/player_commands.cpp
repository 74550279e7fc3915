/*
 * Creates the phase object for a player's turn; allocation failure yields null instead of an
 * exception.
 */
#include "commands/player_commands.h"

#include <new>

#include "commands/command_phase.h"

CPlayerTurnProcess* CPlayerCommands::NewCommandPhase(CProcess* parent, CForceData* force,
                                                     bool resumed) {
    return new (std::nothrow) CCommandPhase(parent, force, resumed);
}
