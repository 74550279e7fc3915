#pragma once
// The pickers of officer order dialogs that aim at a map object: the
// player points at one of the candidates on the map (CSelectMapObjectDlg)
// or picks it from the candidates' list, switching between the two as he
// likes. The calling dialog stays hidden until the choice ends, and the
// mode the player ended in is the one he gets first the next time (per
// kind, in the options' "FlagData").

#include "ui/list_base_dlg.h"
#include "ui/list_types.h"

class CChiikiBuildingData;
class CKeldDataList;
class CMapObjectData;
class COrderDlg;
class CUnitData;

// The "FlagData" bits that make each picker start with the list.
inline constexpr int kBuildingListFirstBit = 16;
inline constexpr int kUnitListFirstBit = 17;

// The list kinds of the two pickers' working lists.
inline constexpr int kBuildingPickKind = 0;
inline constexpr int kUnitPickKind = 12;

// 1 when an object was chosen (written into |object|, which is preselected
// in the list), 0 when the player cancelled or the program quits. |dialog|
// is the calling order dialog (its command code marks the map; null runs
// without one). Only kind 0 (buildings) starts on the map, as its
// preference says; any other kind starts with the list.
int SelectFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                           CKeldDataList& candidates, int captionId, const ListColumnPage* columns,
                           int flags, ListSelectionFilter filter);
// The same for units: kind 12 starts on the map as its preference says.
int SelectUnitFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                               CKeldDataList& candidates, int captionId,
                               const ListColumnPage* columns, int flags,
                               ListSelectionFilter filter);

// A regional building (or city) among |candidates|, for an officer dialog.
int SelectBuildingForOrder(COrderDlg* dialog, CChiikiBuildingData*& building,
                           CKeldDataList& candidates, int captionId,
                           const ListColumnPage* columns, int flags, ListSelectionFilter filter);
// A unit among |candidates|, for an officer dialog.
int SelectUnitForOrder(COrderDlg* dialog, CUnitData*& unit, CKeldDataList& candidates,
                       int captionId, const ListColumnPage* columns, int flags,
                       ListSelectionFilter filter);
