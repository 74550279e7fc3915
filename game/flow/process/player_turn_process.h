#pragma once
// The turn of a player-controlled force: the base of the player's command
// phase, which lives with the player-command screens above the game flow and
// is made through the maker they install here.
//
// With no maker installed nothing is made: the force turn links no child and
// the player's force ends its turn without orders at the force turn's next
// step (as a phase that finished at once would, one step later).

#include "game/flow/process/force_actor_process.h"
#include "platform/service.h"

class CForceData;

class CPlayerTurnProcess : public CForceActorProcess {
public:
    // `resumed`: the turn was found under way when a saved game was loaded.
    CPlayerTurnProcess(CProcess* parent, CForceData* force, bool resumed)
        : CForceActorProcess(parent, force), resumed_(resumed) {}

    // The base test, and the force is player-controlled.
    int IsAvailable() override;

    bool IsResumed() const { return resumed_; }

private:
    bool resumed_;
};

class IPlayerCommands {
public:
    virtual ~IPlayerCommands() = default;
    // A new command phase made with `parent`, or null.
    virtual CPlayerTurnProcess* NewCommandPhase(CProcess* parent, CForceData* force,
                                                bool resumed) = 0;
};

// With none installed the maker returns null.
template <>
IPlayerCommands& platform::Service<IPlayerCommands>::Null();
