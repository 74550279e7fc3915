#pragma once
// The computer player as the force turn's service: while an install lives,
// every cycle of force turns gets the preparation and every computer force
// its thinker.

#include "game/flow/computer_player.h"
#include "platform/service.h"

class CComputerPlayer : public IComputerPlayer {
public:
    CThinkProcess* NewPreparation(CProcess* parent) override;
    CForceActorProcess* NewThinker(CProcess* parent, CForceData* force) override;
};

// Installs a computer player for its own life and puts the previous one
// back after.
class CComputerPlayerInstall {
public:
    CComputerPlayerInstall() = default;
    CComputerPlayerInstall(const CComputerPlayerInstall&) = delete;
    CComputerPlayerInstall& operator=(const CComputerPlayerInstall&) = delete;

private:
    CComputerPlayer player_;
    platform::ScopedService<IComputerPlayer> use_{player_};
};
