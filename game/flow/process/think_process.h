#pragma once
// A process that makes its work as sub-processes by code: the base of a
// force's turn (the computer player's thinker, the player's command phase)
// and of the computer player's per-turn preparation.

#include <cstdint>

#include "game/flow/process/process.h"

class CThinkProcess : public CProcessNode {
public:
    explicit CThinkProcess(CProcess* parent) : CProcessNode(parent) {}

    // A new sub-process for the code, owned by the caller, or null.
    virtual CProcess* CreateById(int32_t code) = 0;
};
