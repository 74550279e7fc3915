#pragma once
// Tests and measures every plan of the computer player shares: the percent
// roll, development levels, usable and frontier buildings, hostility, a
// unit's order target and the neighbour lists.

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CUnitData;

// A percent test on the global random stream.
bool AIRollPercent(int percent);
// a x 100 / b, or 100 when b <= 0.
int AIPercentOf(int a, int b);
// Over the cities the force owns directly: the mean of the farmland and
// commerce percentages of their limits and of the patrol value sum
// against 1000.
int AICityDevelopment(const CForceData* force);
// Over the regional buildings the force owns directly: the mean of the
// durability percentage and of the garrisons' morale sum against 100.
int AIBuildingDevelopment(const CForceData* force);
// Valid, not vacant, not under construction and no obstacle.
bool AIIsUsableBuilding(const CChiikiBuildingData* building);
// Usable and on the force's frontier.
bool AIIsFrontierBuilding(const CForceData* force, const CChiikiBuildingData* building);
// Whether the force would treat the other as an enemy: never the same
// ruler nor a hidden realm; in a coalition only its target; else not
// allied and a relation band below 3 toward the other.
bool AIIsHostileTarget(const CForceData* force, const CForceData* other);
// The unit, regional building or city that the unit's current order aims
// at; null for anything else.
CGameData* AIOrderTargetOf(const CUnitData* unit);
// The forces whose directly held buildings border the record's (a force);
// an invalid record empties out and gives 0.
int AICorpsNeighbours(CKeldDataList& out, CGameData* record);
// The first top force that carries the coalition-target flag, or null.
CForceData* AICoalitionTarget();
