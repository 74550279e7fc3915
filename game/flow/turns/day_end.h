#pragma once
// The day end: once a day, between the units' orders and the day's combat,
// the units are fed, the tutorial hints shown, the persons' countdowns run
// down, combat experience given, unit states and mission travel aged, every
// unit looks for enemies, the buildings choose their targets and officers in
// the field speak short lines on the map.

#include "game/flow/process/process.h"

class CForceData;
class CUnitData;

class CDayEndProcess : public CProcessNode {
public:
    explicit CDayEndProcess(CProcess* parent) : CProcessNode(parent) {}

    int Start() override;
    // The day's updates, all in one step; then it finishes.
    void Step() override;
    int GetResult() override;
};

// The force feeds its own units on military orders and its standing
// garrisons for one day. A fed unit away from its own territory tires, a fed
// garrison gains heart up to the force's standing score; a unit left hungry
// (or routed) loses morale and soldiers, and one without morale is beaten.
void FeedForceUnits(CForceData* force);

// Units not on an officer mission count their order and state days down;
// a state that runs out ends (an elated unit on orders pays for it in
// morale), and a state without days left ends at once.
void AgeUnitStates();

// The tutorial's guide gives the hints of the day (tutorial 0 only).
void ShowTutorialHints();

// The officers of units in the field may speak a line fitting their
// situation, one category per unit. A unit's link word marks it as placed
// while the categories are filled; it is 0 before and after.
void SpeakOfficersLines();
