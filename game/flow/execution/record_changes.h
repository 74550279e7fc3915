#pragma once
// Record changes that the command processes make and announce on the main
// map: a unit's morale, a person's loyalty and injuries, and the two
// questions about persons and places the commands share.

class CForceData;
class CGameData;
class CPersonData;
class CUnitData;

// Both are valid map objects within one square of each other; a garrison
// counts as its building.
bool IsWithinOneSquare(const CGameData* a, const CGameData* b);

// 60 + max(0, intelligence - 90) + max(0, intelligence - 70).
int CalcDiplomacyThreshold(const CPersonData& person);

// Morale changes by the amount and stays within 1..100 (a unit below 1
// before the change does not fall further). Nothing for amount 0 or a unit
// without a force. With report, when the reported force or the unit's force
// is a player force and the morale changed, the change is queued on the map
// at the unit's square (in message-list mode only).
void ChangeUnitMorale(const CForceData* reportForce, CUnitData* unit, int amount, bool report);

// The person's loyalty toward his own top force changes by delta, a gain cut
// to 255 - loyalty, a loss to the loyalty. With announce, for a player
// force and a change that happened, the change is told at the person's
// square; a loyalty above 100 before or after is told only for a loss, as a
// complaint naming his force's ruler.
void AdjustLoyaltyAnnounced(const CForceData* force, CPersonData* person, int delta, bool announce);

// The person's injury becomes the larger of it and the level (announced for
// a player's person with report); the abilities are recalculated.
void WoundPerson(CPersonData* person, int level, bool report);
