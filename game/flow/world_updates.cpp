/*
 * Gives the calendar's five update groups empty bodies that change nothing.
 */
#include "game/flow/world_updates.h"

void RunPerTurnUpdates() {}

void RunTurnEndUpdates() {}

void RunMonthlyUpdates() {}

void RunQuarterlyUpdates() {}

void RunYearlyUpdates() {}
