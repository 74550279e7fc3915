#pragma once
// Searches and counts over the world tables. Each walks its table in index
// order and the first match wins; a search that finds nothing answers null
// or -1.

#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"

class CChiikiBuildingData;
class CCityData;
class CForceData;
class CItemList;
class CKeldDataList;
class CPersonData;

CPersonData* GetPersonByKey(int key);
int GetPersonNumberByKey(int key);
// An empty force slot without a state title.
CForceData* FindFreeForceSlot();
// A top force bearing the title; with includeInvalid also an invalid one.
CForceData* FindTopForceByKokugou(int title, bool includeInvalid);
CForceData* FindForceByKokugou(int title);
// Titles 4..8 always count as taken; the others while a force bears them.
bool IsKokugouTaken(int title);
CForceData* FindCoalitionLeader();
CForceData* FindCoalitionTarget();
int CountCoalitionMembers();
// The items lying at the building, into the list (after its elements with
// append); the list's count.
int CollectItemsAt(CItemList& items, CGameData* building, bool append);
int CountPlayerForces();
int CountValidCities();
// Null once game flag 0 is set; else the first living key person.
CPersonData* GetKeyPerson();
CCityData* GetKeyPersonsStationedCity();
// A random valid city or regional building of number 0..186 other than
// 45..49 and 184..186 (global stream); null when the world has none.
CChiikiBuildingData* PickRandomCity();
// A valid unit of the force's ruler whose order of this type aims at the
// id (for type 38 also through its second id).
bool IsTargetOfUnitOrders(const CForceData* force, int type, TypedId id);
bool IsOwnedBySameRuler(TypedId id, const CGameData* record);
// The valid squares on the border of a rectangle of squares (right and
// bottom exclusive); the list's count.
int CollectRectBorderSquares(CKeldDataList& list, const CIntRect& rect);
