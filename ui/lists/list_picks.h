#pragma once
// The pick functions: the player picks one record, or several, from a data
// list in the list dialog of a kind, and the factory that makes a kind's
// dialog. A list is accepted only when its exact class is the kind's (a
// city list where regional buildings are asked is refused). A decided pick
// also leaves the caller's list in the order the player last sorted it; a
// pick left without a decision changes nothing.
//
// Arguments shared by the picks: the prompt message shown in the dialog's
// explanation strip, a page of columns the caller wants first (or null),
// the options of CKeldListDlg::ApplyOptions and a filter of candidate
// selections (or null).

#include <memory>

#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_kinds.h"

class CChiikiBuildingData;
class CChiikiBuildingList;
class CCityData;
class CCityList;
class CFixedBuildingData;
class CFixedBuildingList;
class CForceData;
class CForceList;
class CHeihouData;
class CHeihouList;
class CItemData;
class CItemList;
class CJinkeiData;
class CJinkeiList;
class CMapObjectData;
class CMapObjectList;
class CPersonData;
class CPersonList;
class CShakuiData;
class CShakuiList;
class CUnitData;
class CUnitList;

// The kind's dialog over the list, with the maximum selection; null for a
// kind outside 0..15.
std::unique_ptr<CKeldListDlg> CreateListDlg(int kind, const CKeldDataList& list, int maximum,
                                            int promptId, const ListColumnPage* extra);

// One record: 1 when the player decided, the record (null when no row was
// selected) in |record|; 0 and nothing changed otherwise. The in-record is
// preselected only with option 0x01.
int PickOneFromList(int kind, CGameData*& record, CKeldDataList& list, int promptId,
                    const ListColumnPage* extra, int options, ListSelectionFilter filter);
// Up to |maximum| records: 1 when the player decided, |chosen| then holds
// the selected records in row order; 0 and nothing changed otherwise. The
// candidates must fit the chosen list; the chosen records are preselected
// only with option 0x01.
int PickManyFromList(int kind, CKeldDataList& chosen, CKeldDataList& candidates, int maximum,
                     int promptId, const ListColumnPage* extra, int options,
                     ListSelectionFilter filter);

int PickRegion(CChiikiBuildingData*& record, CChiikiBuildingList& list, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickCity(CCityData*& record, CCityList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter);
int PickCorps(CForceData*& record, CForceList& list, int promptId, const ListColumnPage* extra,
              int options, ListSelectionFilter filter);
int PickFixedBuilding(CFixedBuildingData*& record, CFixedBuildingList& list, int promptId,
                      const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickForce(CForceData*& record, CForceList& list, int promptId, const ListColumnPage* extra,
              int options, ListSelectionFilter filter);
int PickTactic(CHeihouData*& record, CHeihouList& list, int promptId, const ListColumnPage* extra,
               int options, ListSelectionFilter filter);
int PickItem(CItemData*& record, CItemList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter);
int PickPerson(CPersonData*& record, CPersonList& list, int promptId, const ListColumnPage* extra,
               int options, ListSelectionFilter filter);
int PickNobleRank(CShakuiData*& record, CShakuiList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickUnit(CUnitData*& record, CUnitList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter);
int PickFormation(CJinkeiData*& record, CJinkeiList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickMapObject(CMapObjectData*& record, CMapObjectList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickShip(CJinkeiData*& record, CJinkeiList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter);

int PickCities(CCityList& chosen, CCityList& candidates, int maximum, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickForces(CForceList& chosen, CForceList& candidates, int maximum, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter);
int PickPersons(CPersonList& chosen, CPersonList& candidates, int maximum, int promptId,
                const ListColumnPage* extra, int options, ListSelectionFilter filter);
