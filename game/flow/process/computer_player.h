#pragma once
// The processes of the computer player that the force turn links: the
// preparation once per turn cycle, after the auto-save and before the first
// force's turn, and the thinker of each computer-controlled force, which
// plans and issues the force's orders for the coming ten days. Both finish
// by themselves. The computer player lives above the game flow and installs
// its maker here.
//
// With no maker installed nothing is made: the force turn links no child
// and goes on at its next step, so computer forces give no orders. A
// process that finished at once would change nothing but cost a step.

#include "game/flow/process/force_actor_process.h"
#include "platform/service.h"

class CForceData;

class IComputerPlayer {
public:
    virtual ~IComputerPlayer() = default;
    // Each returns a new process made with `parent`, or null.
    virtual CThinkProcess* NewPreparation(CProcess* parent) = 0;
    virtual CForceActorProcess* NewThinker(CProcess* parent, CForceData* force) = 0;
};

// With none installed every maker returns null.
template <>
IComputerPlayer& platform::Service<IComputerPlayer>::Null();
