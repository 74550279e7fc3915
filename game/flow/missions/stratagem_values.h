#pragma once
// The success values of the stratagems: the percentage that a stratagem's
// pre-drawn roll must stay below. The officer is the one who carries it
// out; abilities are current values and divisions truncate toward zero.
// A value of 0 or less means the stratagem cannot succeed.
//
// The unit values take a flag: 1 judges the stratagem as it is issued, 0
// as it arrives, when the target's state of the moment also counts.

class CChiikiBuildingData;
class CForceData;
class CItemData;
class CPersonData;
class CPersonList;
class CUnitData;

// False report on an enemy unit: 0 on arrival at a unit neither normal nor
// out of formation, 0 against an officer with the countering tactic; else
// min(35, max(0, I - best intelligence of the unit + 10) * 3 / 4), halved
// in the shielding formation.
int FalseReportValue(const CPersonData* officer, const CUnitData* unit, int flag);
// Disturb an enemy unit: as false report against the best leadership of the
// unit, capped at 30; 0 on arrival at a unit that is not normal and 0 in the
// default formation.
int DisturbValue(const CPersonData* officer, const CUnitData* unit, int flag);
// Encourage an own unit: (I - 30) / 2, 20 more with the encouraging tactic;
// 0 on arrival at an elated unit.
int EncourageValue(const CPersonData* officer, const CUnitData* unit, int flag);
// Relief of an own unit: (L - 30) * 5 / 4 when issued or while the unit is
// below its soldier limit; else 0.
int ReliefValue(const CPersonData* officer, const CUnitData* unit, int flag);
// The most soldiers the unit's commander may lead; 0 without a commander.
int ReliefSoldierLimit(const CUnitData* unit);
// Sow discord with an enemy officer: min(40, I - his I + 5 * (7 - his
// honour)).
int DiscordValue(const CPersonData* officer, const CPersonData* person);
// Fire attack on an enemy building: 0 at a durability of 100 or less; else
// min(50, W - 2 * L / 3 - 20) with L the garrison leader's leadership.
int FireValue(const CPersonData* officer, const CChiikiBuildingData* building);

// Seize from an enemy building. The item it would take: the one of lowest
// grade among the items of the garrison's officers; null when none.
CItemData* SeizeItemTarget(const CChiikiBuildingData* building);
// Half the time (a draw of the global stream on every call) W - 2 * grade
// - the holder's best ability for that item; else 0, and 0 without one.
int SeizeItemValue(const CPersonData* officer, const CChiikiBuildingData* building);
// The people of the realm held captive in the building, into the list
// (emptied first); the count.
int CollectCaptivesOfRealm(CPersonList& out, CForceData* realm, CChiikiBuildingData* building);
// The number of the officer's realm's people held captive there plus W /
// 20; 0 when none is.
int SeizeCaptiveValue(const CPersonData* officer, CChiikiBuildingData* building);
// 0 when the building's force has no funds; else min(25, W - soldiers /
// 1000 - (2 * L + 30) / 3) with L the garrison leader's leadership.
int SeizeFundsValue(const CPersonData* officer, const CChiikiBuildingData* building);
// The largest of the three (the item value drawn once).
int SeizeSuccessValue(const CPersonData* officer, CChiikiBuildingData* building);

// Rumour setting force a against force b: 0 when both are player forces;
// else min(40, I - (I of a's ruler + I of a's strategist, 60 without) / 2).
int RumourValue(const CPersonData* officer, const CForceData* a, const CForceData* b);
