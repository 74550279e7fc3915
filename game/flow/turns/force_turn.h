#pragma once
// The force turn: after the calendar and the tutorial events every force
// gives its commands for the coming ten days, one force after the other, a
// computer force through the computer player's thinker and a player's force
// through the command phase on the map. The order of play is the game
// state's turn list, which is saved with the game: its head is the force
// whose turn it is.
//
// A turn cycle starts by sorting every valid force into the turn list,
// writing the auto-save and linking the computer player's preparation; a
// game loaded in the middle of a cycle finds the list's head still there and
// plays on from it, with no new cycle and no auto-save. In a cycle without a
// player force the main panel's interrupt request is armed; when the player
// used it, the next cycle offers him forces to take over.

#include <cstdint>

#include "game/flow/process/process.h"

class CForceData;

class CForceTurnProcess : public CProcessNode {
public:
    explicit CForceTurnProcess(CProcess* parent) : CProcessNode(parent) {}

    void Step() override;

private:
    // State 1000: starts or resumes a turn cycle.
    void StartCycle();
    // Offers the top forces to the player who asked to take over a cycle
    // without a player force; the number of forces he took, -1 for none.
    int OfferForces();
    // State 1002: links the turn process of the head force, or finishes.
    void NextForce();
    void LeaveToStartup();

    int32_t state_ = kStateStart;
    int32_t resumed_ = 0;
};

// The turn-order key: 1000 less the standing (not below 0), 2000 more for a
// top force and 4000 more for a player-controlled force. Higher keys play
// first.
int ForceTurnKey(const CForceData* force);
