#pragma once
// What follows a change between two realms: the news of a relation's change,
// the corps policies it makes pointless, and the end of an alliance.

class CForceData;
class CGameData;

// The relation of a toward b after the change, within 0..100 (the caller
// stores it). With report, when one side is a player's and the relation
// really changes, the news: a rise or fall within the band, or the new
// band's name when the band changes.
int RelationChangeNews(CForceData* a, CForceData* b, int change, bool report);

// For two valid forces of different rulers: every corps of either ruler
// whose policy aims at the other side (policy 2 at one of its forces,
// policy 3 at one of its buildings) drops it. True when any was dropped.
bool ResetCorpsPoliciesBetween(CForceData* a, CForceData* b);

// For two different valid forces: the force's alliance ends, announced with
// the record when it is valid, and the units step out of buildings now
// hostile.
void EndAllianceWithNews(CForceData* force, CGameData* record, CForceData* other);
