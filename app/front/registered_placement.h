#pragma once
// The registered officers (persons 700..799) during the new-game set-up:
// put into their locations' lists for the dialogs that show the world, and
// taken out again afterwards. Each officer's placement is remembered
// between the two: 1 as an officer, 2 as a free person, 0 not placed.

#include <cstdint>

// Each valid registered officer who serves (status 3) joins his location's
// officers, not as leader; a free one (status 5) its free persons. Anyone
// else, or one without a valid location, is not placed.
void PlaceRegisteredPersons();
// Takes each placed officer out of the list he was placed in and forgets
// his placement.
void UnplaceRegisteredPersons();
// 0, 1 or 2 for persons 700..799; 0 for anyone else.
int GetRegisteredPlacement(int personNumber);
