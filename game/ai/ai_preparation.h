#pragma once
// The computer player's look at the world as a whole, once per cycle of
// force turns before the first force acts: every force's per-turn flag is
// cleared, the forces are ranked into upper and lower groups (on the days
// of the 45-day period) and every building that some unit's order is about
// to reach is marked threatened. It finishes in one step.

#include <cstdint>

#include "game/flow/process/think_process.h"

struct ListContext;

class CAIPreparation : public CThinkProcess {
public:
    explicit CAIPreparation(CProcess* parent) : CThinkProcess(parent) {}

    void Step() override;
    CProcess* CreateById(int32_t /*code*/) override { return nullptr; }
};

// Bit 11 of every valid force's AI word cleared.
void ClearForceTurnFlags();
// Rank priorities of every force and the groups of the computer top
// forces; nothing on a day that fails the 45-day test.
void RankForcesForAI();
// Bit 24 of every regional building and city: a commandable unit's order
// aims at it and it lies less than 5 days of march away.
void FlagThreatenedBuildings();
// The ranking's score: the top force's standing plus the ruler's bond
// group bonus (326: 200; 347, 621: 100).
int AIForceScore(ListContext* context);
