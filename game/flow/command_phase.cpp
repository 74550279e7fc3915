/*
 * Lets a command phase run only when the base actor check passes and its force is player
 * controlled, and supplies a fallback command service whose factory returns null.
 */
#include "game/flow/command_phase.h"

#include "game/world/force_data.h"

namespace {

class NullPlayerCommands : public IPlayerCommands {
public:
    CCommandPhase* NewCommandPhase(CProcess*, CForceData*, bool) override { return nullptr; }
};

}  // namespace

int CCommandPhase::IsAvailable() {
    return CForceActorProcess::IsAvailable() != 0 && GetForce()->IsPlayerControlled() != 0 ? 1 : 0;
}

template <>
IPlayerCommands& platform::Service<IPlayerCommands>::Null() {
    static NullPlayerCommands commands;
    return commands;
}
