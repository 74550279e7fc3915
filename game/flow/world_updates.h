#pragma once
// The world updates the calendar runs at fixed points of its cycle: every
// turn of ten days (two groups, one after the every-turn events and one at
// the turn's end), at the opening of a month, of a quarter and of a year.
// Each group runs its steps in a fixed order over the world tables; chances
// draw from the global stream, and everything the player sees goes through
// the flow's and the world's services, so the groups also run headless.

// Defections of surrounded units, salaries, the persons' and the cities'
// turn flags, garrison drill, alliance terms, the coalition counter, the
// market rate, wandering free officers, offers of service, captive escapes.
void RunPerTurnUpdates();

// The acted flags of units and persons, the key-person holder check and the
// standing of every top force.
void RunTurnEndUpdates();

// Free persons founding a force, then garrison rebellions.
void RunMonthlyUpdates();

// Training parties sent and brought back, deaths of old age; then, unless the
// game has ended, the drift of loyalties and relations, population growth,
// taxes and the harvest.
void RunQuarterlyUpdates();

// Waiting persons entering the game.
void RunYearlyUpdates();
