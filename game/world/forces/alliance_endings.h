#pragma once
// Alliances end when a side or their target leaves the game.

#include <cstdint>

#include "game/world/records/game_data.h"

class CKeldDataList;

// Every alliance of a realm, its ally or its target building named by the
// id ends; a player's side hears it by the message (7298, 7299 or 7300,
// each with its list text; a negative message tells nothing). Nothing for
// no id or message 7352. The units then step out of buildings now hostile.
void EndAlliancesInvolving(TypedId id, int message);
// Every alliance aimed at one of the buildings ends, told to a player's
// side by message 7298 or 7299. Nothing for an empty list or message 7352.
void EndAlliancesOverBuildings(const CKeldDataList& buildings, int message);
