#pragma once
// Shared formulas of commands, combat and units: the keyed percentage roll
// and its key, the ability curves, damage and the values a formation gives a
// unit. Signed 32-bit integer arithmetic with truncating division.

#include "game/world/records/game_data.h"

class CJinkeiData;

// True when rnd(100, kind, key) < percent: kind 11 draws from the global
// stream, any other kind makes the repeatable draw of key.
bool RollPercent(int percent, int kind, int key);
// ((i1 > 0 ? i1 : 1) + max(i2, 0) + max(i3, 0)) mod 32767, times
// max(1, current day) when useDay is non-zero.
int RandomKeyOf(int useDay, int i1, int i2, int i3);
// RandomKeyOf over the records' indexes; r2 and r3 count as 0 when null or
// invalid (r1 as no index when null).
int RandomKeyOfRecords(int useDay, const CGameData* r1, const CGameData* r2 = nullptr,
                       const CGameData* r3 = nullptr);

// Ability curves: 30 at 60, 50 at 80, 70 at 90, 100 at 100 (at least 1) ...
int AbilityCurve90(int a);
// ... and 40 at 60, 60 at 80, 100 at 100 (at least 1).
int AbilityCurve80(int a);

// min(b, m * m) with m = muldiv(a, 5, 2).
int DamageCap(int b, int a);
// The strength formula over leadership a, soldiers b, state factor c, morale
// d and mode or number of foes e.
int Damage(int a, int b, int c, int d, int e);

// Formation values. An invalid formation stands for the default formation 27
// (20 for the water formation of FormationPairValue); without that either the
// value is 0.
int FormationValueA(int a, const CJinkeiData* formation);
int FormationValueB(int a, const CJinkeiData* formation);
int FormationValueC(const CJinkeiData* formation, int a, int b);
int FormationValueD(int a, const CJinkeiData* formation);
int FormationValueE(const CJinkeiData* formation);
// No default: 0 for an invalid formation.
int FormationValueF(const CJinkeiData* formation, int a, int b);
int FormationPairValue(const CJinkeiData* land, const CJinkeiData* water);
