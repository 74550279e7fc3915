#pragma once
// The player's commands as the force turn's service: while an install lives,
// every player-controlled force's turn is a command phase.

#include "game/flow/process/player_turn_process.h"
#include "platform/service.h"

class CPlayerCommands : public IPlayerCommands {
public:
    CPlayerTurnProcess* NewCommandPhase(CProcess* parent, CForceData* force, bool resumed) override;
};

// Installs the player's commands for its own life and puts the previous
// ones back after.
class CPlayerCommandsInstall {
public:
    CPlayerCommandsInstall() = default;
    CPlayerCommandsInstall(const CPlayerCommandsInstall&) = delete;
    CPlayerCommandsInstall& operator=(const CPlayerCommandsInstall&) = delete;

private:
    CPlayerCommands commands_;
    platform::ScopedService<IPlayerCommands> use_{commands_};
};
