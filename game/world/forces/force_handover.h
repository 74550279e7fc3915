#pragma once
// What passes between realms when a place falls: the loser's stores, the
// realm that takes the place among the units storming it, and the key
// person's fate when his city is taken.

class CCityData;
class CForceData;
class CGameData;
class CKeldDataList;
class CUnitData;

// The unit's realm loses a share of its funds and food in proportion to the
// unit's part of its troops (a garrison counts its city's people too); the
// captor gains what was taken (up to 1,000,000 each) and, with report, the
// player hears of it. A loss never exceeds the stores.
void SeizeForceStores(CUnitData* unit, CForceData* captor, bool report, CGameData* square);
// The news of seized stores: only with report, when one side is a player's
// and anything was seized.
void ReportSeizedStores(int funds, int food, CForceData* loser, CForceData* captor, bool report,
                        CGameData* square);
// Among the units that aim at the building and stand within one square of
// it, the realm whose units carry the largest military amount takes it
// (ties go to the given force's ruler); the result is the force of that
// realm that stands there itself, else the first of the same ruler. The
// list receives that force's units. Null (and an empty list) when nothing
// qualifies.
CForceData* ChooseCapturingForce(CKeldDataList& list, CGameData* building, CForceData* force);
// The force that takes the key person's city keeps him or deposes him: the
// player chooses, a computer realm of the highest rank, a hidden one or
// one bearing title 9 deposes him, any other keeps him. 1 when the choice
// was made, 0 when the city is not his or the choice is closed.
int KeyPersonsCityTaken(CForceData* force, CCityData* city);
// The garrison's building passes to the captor: the player hears of it,
// the former realm (when there is one) loses stores, the captives go home or
// free, and the former force may die out; the units aiming at the building
// and alliances over it look again.
void HandOverBuilding(CUnitData* garrison, CForceData* captor);
// The city's realm takes each standing building of the city that holds
// nobody and is ownerless, or is held by another realm without a unit in
// the city.
void HandOverCityBuildings(CCityData* city);
// The turn's mark of a realm that lost the key person's city (force flag
// 12) is cleared on every realm once the turn-end updates have read it.
void ClearForceFlag12OfAllForces();
