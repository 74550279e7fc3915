#pragma once
// What the world forgets when a force leaves the game.

#include "game/world/records/game_data.h"

class CForceData;
class CKeldDataList;

// Every force loses its link to the force, and every parameter word that
// refers to it is cleared.
void ClearForceReferences(const CForceData* force);
// Every person whose home force is from gets into instead.
void ReplaceHomeForce(const CForceData* from, CForceData* into);

// Every corps whose policy aims at one of the buildings drops it when all
// is set, or when the building is vacant, or owned and no longer hostile
// to the corps; parameter words that refer to a listed building are
// cleared.
void ResetCorpsPoliciesOnBuildings(const CKeldDataList& buildings, bool all);
// Every corps whose policy aims at the id drops it when all is set or the
// target no longer qualifies (a force that is gone or not hostile; a
// building that is gone, vacant, or owned and not hostile); parameter
// words that refer to the id are cleared. Nothing for no id.
void ResetCorpsPoliciesOnTarget(TypedId id, bool all);
// Every valid person of the list leaves the list of the unit where he is;
// other records are passed over.
void RemovePersonsFromLocations(const CKeldDataList& list);
