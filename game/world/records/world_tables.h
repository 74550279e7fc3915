#pragma once
// The whole game world: seventeen fixed tables of records, built before the
// program's main code runs and kept until exit. Records are never allocated
// during play; a slot is used or unused by its own validity test. Everything
// else reaches records through these accessors, by table index, by a number
// that spans tables, or by typed id. An index accessor does not test
// validity: callers test what they get with IsValidData.

#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/record_lookup.h"

class CAreaData;
class CBuildingData;
class CChiikiBuildingData;
class CChikeiData;
class CCityData;
class CFixedBuildingData;
class CForceData;
class CHeihouData;
class CItemData;
class CKeldDataList;
class CJinkeiData;
class CKanshakuData;
class CKokugouData;
class CMapObjectData;
class CPersonData;
class CSakuryakuData;
class CShakuiData;
class CSquareData;
class CTourokuPersonData;
class CUnitData;

inline constexpr int kAreaCount = 15;
inline constexpr int kChikeiCount = 17;
inline constexpr int kFixedBuildingCount = 17;
inline constexpr int kSakuryakuCount = 7;
inline constexpr int kHeihouCount = 41;
inline constexpr int kKanshakuCount = 9;
inline constexpr int kShakuiCount = 77;
// The last noble rank stands for none.
inline constexpr int kNoShakui = kShakuiCount - 1;
// A rank's order value orders persons; one without a rank orders as this.
inline constexpr int kOrderWithoutRank = 10000;
// Noble ranks count down from 77 at index 0.
inline constexpr int kTopNobleOrder = 77;
inline constexpr int kKokugouCount = 20;
inline constexpr int kJinkeiCount = 28;
// Regional-building numbers 0..249 (0..49 cities) and map-object numbers
// 0..1049 (250.. the units).
inline constexpr int kChiikiBuildingNumberCount = 250;
inline constexpr int kMapObjectNumberCount = 1050;

// --- By table index (null outside the table) ---------------------------------
// GetForceData, GetPersonData, GetUnitData, GetBuildingData and GetCityData
// are declared in record_lookup.h.
CItemData* GetItemData(int index);
CSquareData* GetSquareData(int index);
CTourokuPersonData* GetTourokuPersonData(int index);
CAreaData* GetAreaData(int index);
// Terrains and stratagems are reached only by the scenario loader.
CChikeiData* GetChikeiData(int index);
CSakuryakuData* GetSakuryakuData(int index);
CFixedBuildingData* GetFixedBuildingData(int index);
// Entry 0 for an index outside the table.
CFixedBuildingData* GetFixedBuildingOrFirst(int index);
CHeihouData* GetHeihouData(int index);
CKanshakuData* GetKanshakuData(int index);
CShakuiData* GetShakuiData(int index);
CKokugouData* GetKokugouData(int index);
CJinkeiData* GetJinkeiData(int index);
CJinkeiData* GetJinkeiOrFirst(int index);

// --- By number and by typed id -----------------------------------------------
// The record of any kind that a typed id names, by index and without a
// validity test; null for a kind without a table or an index outside it.
CGameData* GetDataById(TypedId id);
CCityData* GetCityByNumber(int number);
CBuildingData* GetBuildingByNumber(int number);
// GetChiikiBuildingByIndex (number 0..249) is declared in record_lookup.h.
// The valid city (kind 5) or regional building (kind 4) of a typed id.
CChiikiBuildingData* GetChiikiBuildingById(TypedId id);
// Kind 3 unit, 4 regional building, 5 city, by index without a validity
// test; null for any other kind.
CMapObjectData* GetMapObjectById(TypedId id);
// City 0..49, regional building 50..249, unit 250..1049.
CMapObjectData* GetMapObjectByNumber(int number);
// Kind 3 the unit; kinds 4 and 5 the garrison unit of the building or city.
CUnitData* GetUnitById(TypedId id);
// GetUnitByMapIndex (number 0..1049) is declared in record_lookup.h.
// The square y * map width + x.
CSquareData* GetSquareAt(const CIntPoint& point);
CSquareData* GetSquareAtXY(int x, int y);

// --- Searches ------------------------------------------------------------------
// The first empty unit or registered-officer slot; null when none.
CUnitData* FindFreeUnitData();
CTourokuPersonData* FindFreeTourokuPersonData();
int CountUsedTourokuPersons();

// --- Whole-table operations ------------------------------------------------------
// Before every scenario, tutorial or save is loaded: clears the scenario
// information, resets the game state, makes the map 1 x 1, empties the
// registered biographies and registered-item texts, forgets the menu
// building and returns every record except the stratagems, formations and
// registered officers to its newly built, cleared form (kind set, no index:
// invalid).
void ResetWorld();
// Every top force's relation toward each of the 50 forces becomes 50.
void ResetTopForceRelations();
// Every person not waiting, dead or outside play loses his loyalty toward
// the force's top force.
void ZeroLoyaltyToForce(const CForceData* force);
// Every valid field unit steps out of a hostile building it overlaps
// (CUnitData::Reposition).
void RepositionAllUnits();
// The daily decisions of every valid unit: the sighting of enemies, the
// retreat, and the pursuit of a target that turns home.
void CheckEnemiesInSightAllUnits();
void CheckRetreatAllUnits();
void CheckAllUnitsAgainstRetreatingTargets();
// Every map unit holding officers or captives chooses its leader again,
// announcing a change when report is set.
void ReselectCommandersOfAllUnits(bool report);
// The rock marks leave every square; every valid city and regional
// building marks the squares its rocks reach again.
void RebuildAllBuildingSquareLists();
// Every valid field unit whose home was lost finds a new one
// (CUnitData::RehomeUnit).
void RehomeUnitsWithLostBase();
// Every valid map unit re-checks its order against a force whose side
// changed (nothing for an invalid force).
void NotifyAllMapUnits(const CForceData* object);
// Every valid map unit but the object re-checks orders aimed at the id.
void NotifyOtherMapUnits(TypedId id, const CGameData* object, bool reset);
// Every valid map unit but the record re-checks orders aimed at a person of
// the list; nothing for an empty list.
void NotifyMapUnitsAboutList(const CKeldDataList& list, const CGameData* record);
// Every registered-officer slot i is cleared and numbered i.
void ResetTourokuPersons();

// Every valid force replaces a missing or unfit ruler or leader.
void ReplaceLeadersOfAllForces();
// Persons 0..699 draw their traits anew and are placed again by status.
void RerollPersons();
// Every unit of a valid force joins that force's unit list and chooses its
// leader without announcement.
void RelinkUnitsToForces();
