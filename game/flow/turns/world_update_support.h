#pragma once
// What the world updates share: their chance draw, the scenario tests that
// hold several of them back, and the map's pointing at an object before a
// text about it.

class CGameData;

// A chance of `percent` from the global stream with the updates' key.
bool UpdateChance(int percent);
// A draw of 0..range-1 from the global stream with the updates' key.
int UpdateDraw(int range);
// The running scenario is a tutorial.
bool IsTutorialScenario();
// At least 30 days have passed since the scenario's start.
bool IsPastFirstMonth();
// The object blinks on the small map and the main map centres on it
// without remembering it.
void ShowObjectOnMap(CGameData* object);
