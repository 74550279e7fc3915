/*
 * Supplies the fallback computer player service, one static object whose factories return null, so
 * nothing is prepared or thought out through it.
 */
#include "game/flow/computer_player.h"

namespace {

class NullComputerPlayer : public IComputerPlayer {
public:
    CAIPreparation* NewPreparation(CProcess*) override { return nullptr; }
    CAIThinker* NewThinker(CProcess*, CForceData*) override { return nullptr; }
};

}  // namespace

template <>
IComputerPlayer& platform::Service<IComputerPlayer>::Null() {
    static NullComputerPlayer player;
    return player;
}
