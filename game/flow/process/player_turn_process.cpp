/*
 * Limits a player's turn to forces under player control, calling GetForce only after the base test
 * has passed, and provides a fallback maker whose command phase is null.
 */
#include "game/flow/process/player_turn_process.h"

#include "game/world/records/force_data.h"

namespace {

class NullPlayerCommands : public IPlayerCommands {
public:
    CPlayerTurnProcess* NewCommandPhase(CProcess*, CForceData*, bool) override { return nullptr; }
};

}  // namespace

int CPlayerTurnProcess::IsAvailable() {
    return CForceActorProcess::IsAvailable() != 0 && GetForce()->IsPlayerControlled() != 0 ? 1 : 0;
}

template <>
IPlayerCommands& platform::Service<IPlayerCommands>::Null() {
    static NullPlayerCommands commands;
    return commands;
}
