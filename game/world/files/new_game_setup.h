#pragma once
// What a new game from a scenario sets up once the player has made his
// choices: the registered officers and items enter, the hidden forces and
// the special force are prepared, and the difficulty is applied.

// The steps below in order, then the options are saved.
void StartGameAfterSetup();

// Each living registered officer (persons 700..799) enters unless he is too
// old (over 90 outside scenario kind 1; he then dies): his biography goes
// into the registered biography table, his debut year follows his birth,
// his affinity is inherited and his emblem taken from his family. Then they
// are placed, again for those whose parent had no place yet, for at most
// 100 rounds. `special`: the officers of keys 664 and 665 go to their own
// buildings.
void RegisteredOfficersEnter(bool special);
// The registered items (100..119) go to their owners or lie in a city.
void PlaceRegisteredItems();
// A top force ruled by a registered officer: a tenth of the conscriptable
// population of his stationed city joins its garrison with 5,000 more
// soldiers (at most 12,000 in all), and the garrison's morale becomes the
// city's standing score.
void RegisteredRulerBonus();
// The special force leaves a game in which no player holds it.
void DissolveSpecialForceIfComputer();
// A hidden top force a player holds comes into the open; any other one gets
// 200,000 soldiers in its ruler's stationed city (else its first city). The
// persons of keys 675..685 get their birth years from the current year.
void HiddenForcesSetup();
