#pragma once
// What runs after a world is loaded, and when a new game or tutorial
// starts: the links and derived values the files do not hold, rebuilt in a
// fixed order.

class CItemData;

// After a scenario or tutorial (newGame) or a save: game flags by start
// date, items and persons placed, units linked to their forces, cities
// linked, forces refreshed, state titles linked, (new game:) garrison morale
// and every unit's leader chosen again, open squares counted, the buildings'
// square marks rebuilt, persons numbered by name.
void RunAfterLoadSteps(bool newGame);

// Game flags set by the scenario's start date.
void SetHistoricalFlagsByStartDate();
// The item goes to its living owner, or lies in a valid city.
void PlaceItem(CItemData* item);
// PlaceItem for every item.
void PlaceItems();
// Persons recalculate their abilities and join their location's lists.
void PlacePersons();
// Every city takes fixed type 0 and joins its force; the city count.
void LinkCities();
void RefreshForces(bool newGame);
void CountOpenSquares();
// In a new game every unit not on a mission puts its officers in the places
// of its land formation and stands deployed on the map.
void ApplyUnitFormations();
// Each valid person's place in the order of full names.
void NumberPersonsBySortOrder();
// Computer forces' funds and food (and, advanced, city garrisons) by the
// difficulty.
void ApplyDifficulty();

// In a tutorial (scenario kind 2): the tutorial's person (key 36 in
// tutorials 0..4, whose city 28 garrison gets morale 95; key 60 in tutorial
// 5) has his top force made the player's, player number 0, and kept as the
// game state's tutorial force.
void SetupTutorialForce();
// Saves the options, then sets the tutorial's message speed 2 and game
// report 1 in memory only.
void ApplyTutorialOptions();
// Reads the saved options back, undoing the tutorial's settings.
void LoadGameConfig();

// After a tutorial is started: the event counter and flag word B become 0,
// the tutorial's force and options are set and the special force leaves.
void TutorialSetup();

// A new game from scenario n or tutorial n: the file is read and checked
// first (false, the world untouched, when refused); then the world is reset,
// loaded and the after-load steps run.
[[nodiscard]] bool StartScenario(int n);
[[nodiscard]] bool StartTutorial(int n);
