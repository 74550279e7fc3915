#pragma once
// The measures by which the offensive army plans choose their sources and
// targets: which buildings are ready to send an army, what an attack on a
// building must beat, how many soldiers a building can send without
// stripping its front, and how many one of its officers may lead.

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CMapObjectData;
class CUnitData;
struct ListContext;

// The garrison holds 10,000 soldiers or more, at least one officer and
// morale of 90 or more.
bool AIIsReadySource(const CChiikiBuildingData* building);
// The strength an attack by the actor on the building must beat: for a
// building nobody owns 4/10, for a vacant site 6/10 of the mean garrison
// of its neighbours foreign to the actor; else its soldiers, cut by up to
// a fifth when its durability is below 200.
int AITargetValue(const CForceData* actor, const CChiikiBuildingData* building);
// The soldiers the building can send: a port or camp all of them; another
// building loses its whole garrison for each neighbour of another ruler,
// and gains its friendly neighbours' garrisons less what they themselves
// face; never below 0 nor above what it holds.
int AISendableSoldiers(const CChiikiBuildingData* building);
// The soldiers that the building's n-th (from 0) unacted garrison officer
// by precedence may lead; 0 when there are not that many.
int AIOfficerTroopCap(const CChiikiBuildingData* building, int n);
// The neighbour buildings not of the force's ruler (with no force: not of
// the building's own ruler) into out; the count.
int AIForeignNeighbours(CKeldDataList& out, CGameData* building, const CForceData* force);
// The integer mean of the buildings' soldiers; 0 for none.
int AIMeanSoldiers(const CKeldDataList& buildings);
// Usable, and no city with fewer than 10,000 soldiers.
bool AIIsAttackableForHidden(const CChiikiBuildingData* building);
// A city record or a building of class 0.
bool AIIsCityClass(const CChiikiBuildingData* building);
// Building key: its garrison's soldiers.
int AIKeySoldiers(ListContext* context);
