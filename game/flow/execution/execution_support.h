#pragma once
// Small operations the execution processes share: the units that carry out
// commands, their travel time, marks on persons and the announcements of
// injuries and of a force's funds and food. None of them keeps state.

#include <string>

class CChiikiBuildingData;
class CCommandProcess;
class CForceData;
class CKeldDataList;
class CMapObjectData;
class CPersonData;
class CSquareData;
class CUnitData;

// --- Units and travel -------------------------------------------------------

// The unit's days to arrival become the travel days between the centres of
// unit and target; a search or diplomacy command travels in whole turns of
// ten days (at least one).
void SetTravelDays(const CCommandProcess& process, CUnitData* unit, const CMapObjectData* target);

// A unit leaves the source building with the officers (the first leads),
// owned by the source's force, placed on the square, in the land
// formation. It takes the soldiers from the source's garrison, no more than
// the garrison has and a unit holds; the garrison loses just what the unit
// received. The unit is the given slot (a free record of the unit table),
// or the first free unit record when the slot is null.
// Construction (flag 0x100000) and transport (0x200000) mark it as asked.
// A player's source shows the new unit and its own change on the map. Null,
// and nothing taken, when there is no free unit record to use (a slot in
// use is refused).
CUnitData* CreateDispatchedUnit(CUnitData* slot, CChiikiBuildingData* source,
                                const CKeldDataList& officers, CSquareData* square, int formation,
                                int soldiers, bool construction, bool transport);

// A free unit record made a mission party of the executing officers, leaving
// the first officer's home building, owned by his direct force; null when no
// unit record is free or there are no officers.
CUnitData* CreateMissionUnit();
// The same for the persons of a list, from the first person's home building
// and force.
CUnitData* CreateMissionUnitFor(const CKeldDataList& persons);

// One of the unit's officers has the tactic of that index as his own.
bool UnitHasTactic(const CUnitData* unit, int tacticIndex);
// Every officer of the unit is free of his countdown.
void ClearOfficerCountdowns(CUnitData* unit);

// --- Persons and forces -------------------------------------------------------

// Person flag 0x1000 (acted this turn) on every person of the list.
void MarkPersonsActed(const CKeldDataList& persons);
// The link word of every person of the list becomes 0.
void ClearPersonLinks(const CKeldDataList& persons);
// Every force of the command's ruler (its top force and corps) checks
// whether it has died out.
void CheckForceExtinctions(const CCommandProcess& process);
// The player's mission parties that are due go to the map's message list.
void ShowPlayerMissionsDue();

// --- Announcements -------------------------------------------------------------

// The shown name of an injury level: that of its health class.
const char* InjuryLevelName(int level);

// max(the person's injury, level), not stored. When the level is above his
// injury, with announce, for a person of a player-controlled force, the new
// injury is told at his square.
int RaiseInjuryLevel(CPersonData* person, int level, bool announce);

// What the force loses of its funds (food) to `other` is told when at least
// 1 is lost and either side is player-controlled. Nothing is taken.
void AnnounceFundsLost(CForceData* force, CForceData* other, int amount);
void AnnounceFoodLost(CForceData* force, CForceData* other, int amount);
// What the force gains from `other` (up to the store limit) is shown at the
// position when more than 0 is gained and either side is player-controlled.
// Nothing is added.
void AnnounceFundsGained(CForceData* other, CForceData* force, int amount, int position);
void AnnounceFoodGained(CForceData* other, CForceData* force, int amount, int position);
