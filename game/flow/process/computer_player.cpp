/*
 * Provides the fallback computer player, whose makers return null, so that asking the service for
 * a process is valid before one is installed.
 */
#include "game/flow/process/computer_player.h"

namespace {

class NullComputerPlayer : public IComputerPlayer {
public:
    CThinkProcess* NewPreparation(CProcess*) override { return nullptr; }
    CForceActorProcess* NewThinker(CProcess*, CForceData*) override { return nullptr; }
};

}  // namespace

template <>
IComputerPlayer& platform::Service<IComputerPlayer>::Null() {
    static NullComputerPlayer player;
    return player;
}
