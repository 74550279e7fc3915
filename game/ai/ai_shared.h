#pragma once
// Tests and measures every plan of the computer player shares: the percent
// roll, development levels, usable and frontier buildings, hostility, a
// unit's order target and the neighbour lists.

class CChiikiBuildingData;
class CCityData;
class CForceData;
class CGameData;
class CKeldDataList;
class CPersonData;
class CUnitData;

// A building's garrison at ease, free for orders (its display state).
inline constexpr int kGarrisonFree = 1;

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
// Usable, and on the frontier of the record's top force (both valid).
bool AIIsFrontierOfTopForce(const CGameData* record, const CChiikiBuildingData* building);
// Usable, and its top force a hostile target of the force.
bool AIIsHostileBuildingOwner(const CForceData* force, const CChiikiBuildingData* building);

// Neighbour lists; an invalid record empties out and gives 0. By building
// (a regional-building list), by city (a city list), by realm and by the
// force that holds buildings directly (force lists).
int AIBuildingNeighbours(CKeldDataList& out, CGameData* record);
int AICityNeighbours(CKeldDataList& out, CGameData* record);
int AIForceNeighbours(CKeldDataList& out, CGameData* record);
int AICorpsNeighbours(CKeldDataList& out, CGameData* record);

// The persons of the list who serve (status 0 to 3) and have not acted this
// turn; their count.
int AIFilterFreeOfficers(CKeldDataList& out, const CKeldDataList& persons);
// The free officers of every building of the list.
int AICollectFreeOfficersOfBuildings(CKeldDataList& out, const CKeldDataList& buildings);
// The free officers of one building; count gets the number of persons in
// it before the filter.
int AICollectFreeOfficersOfBuilding(CKeldDataList& out, int& count, CChiikiBuildingData* building);
// The force's direct buildings on its frontier go to out; second is
// emptied. The count of out.
int AISplitOwnBuildings(CKeldDataList& out, CKeldDataList& second, const CForceData* force);
// One of the city's regional buildings is a frontier building of the force.
bool AICityHasActorFrontier(const CForceData* force, const CCityData* city);
// The percentage of the non-obstacle buildings of the list held by the
// force's ruler; 0 for none.
int AIRulerSharePercent(const CForceData* force, const CKeldDataList& buildings);

// Steadfastness (parameter 93) at most 5 and ambition (94) above 10.
bool AIPersonParamTest(const CPersonData* person);
// The best of the four abilities; 460 x that plus their sum.
int AIMaxAbility(const CPersonData* person);
int AIAbilityKey(const CPersonData* person);
// The leadership of a usable building's garrison commander, else 0.
int AIGarrisonLeaderLeadership(const CChiikiBuildingData* building);
// The best leadership (intelligence) among the unit's officers; 0 for none.
int AIUnitBestLeadership(const CUnitData* unit);
int AIUnitBestIntelligence(const CUnitData* unit);

// The force's funds (food) over 30 days: need, and yield plus store as
// total; months = (total - need) / need, the largest int when need <= 0.
void AIFundsMonths(int& months, int& total, int& need, const CForceData* force);
void AIFoodMonths(int& months, int& total, int& need, const CForceData* force);
// The first top force that carries the coalition-target flag, or null.
CForceData* AICoalitionTarget();

// The city of the person's home building (the building itself when it is a
// city); null without a home.
CCityData* AIHomeCityOf(const CPersonData* person);
