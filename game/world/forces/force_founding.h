#pragma once
// Realms that rise: a rebel founds his own realm in a free force record.

#include <vector>

class CChiikiBuildingData;
class CForceData;
class CPersonData;

// A free force record is cleared and the person founds a realm there at
// the building, breaking away from the force; null when no record is free.
CForceData* FoundForceInFreeSlot(CPersonData* person, CChiikiBuildingData* building,
                                 CForceData* force);
// The first unused force record from the index on is cleared and the
// person founds a realm there at the unowned building. 1, or 0 when no
// record is free or the building is invalid.
int FoundNewForceFrom(CPersonData* person, CChiikiBuildingData* building, int firstIndex);
// The person rebels at his unit's home city against his realm.
CForceData* PersonRebels(CPersonData* person);
// The leader, then every follower, joins the building's garrison; then the
// leader founds his realm there. Null for an invalid building.
CForceData* StartRebellion(CPersonData* leader, CChiikiBuildingData* building,
                           const std::vector<CPersonData*>* followers);
