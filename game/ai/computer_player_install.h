#pragma once
// The computer player as the force turn's service: while an install lives,
// every cycle of force turns gets the preparation and every computer force
// its thinker.

#include "game/flow/process/computer_player.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "platform/service.h"

class CComputerPlayer : public IComputerPlayer {
public:
    CThinkProcess* NewPreparation(CProcess* parent) override;
    CForceActorProcess* NewThinker(CProcess* parent, CForceData* force) override;
};

// Installs a computer player for its own life and puts the previous one
// back after. While it lives it also holds the adjacency tables and the
// frontier cache, which every plan asks many times a turn: they are built
// once and rebuilt only after a change of owner marks them dirty, instead
// of at every question.
class CComputerPlayerInstall {
public:
    CComputerPlayerInstall() = default;
    CComputerPlayerInstall(const CComputerPlayerInstall&) = delete;
    CComputerPlayerInstall& operator=(const CComputerPlayerInstall&) = delete;

private:
    CForceFrontier frontier_;
    CChiikiBuildingAround buildings_;
    CCityAround cities_;
    CCorpsAround corps_;
    CForceAround forces_;
    CComputerPlayer player_;
    platform::ScopedService<IComputerPlayer> use_{player_};
};
