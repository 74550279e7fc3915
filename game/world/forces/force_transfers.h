#pragma once
// Funds and food that move between forces (or leave or reach one force only):
// what the giver has and what the receiver can still hold limit the amount.

class CForceData;

// The amount is first cut to a valid giver's funds and taken from them, then
// cut to what a valid receiver can still hold (1,000,000 at most) and added.
// Either side may be null. Returns the amount after both cuts.
int TransferFunds(CForceData* from, CForceData* to, int amount);
// The same with food.
int TransferFood(CForceData* from, CForceData* to, int amount);
