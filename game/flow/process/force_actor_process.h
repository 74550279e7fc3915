#pragma once
// The turn process of one force: the base of the computer player's thinker
// and of the player's command phase. The force turn links one of them for
// the force at the head of the turn list and goes on when it finishes.

#include "game/flow/process/think_process.h"

class CForceData;

class CForceActorProcess : public CThinkProcess {
public:
    CForceActorProcess(CProcess* parent, CForceData* force)
        : CThinkProcess(parent), force_(force) {}

    // The base availability, and the force is a valid record.
    int IsAvailable() override;

    CForceData* GetForce() const { return force_; }

private:
    CForceData* force_;
};
