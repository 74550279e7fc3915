#pragma once
// The pickers of officer order dialogs that aim at a map object: the
// player points at one of the candidates on the map (CSelectMapObjectDlg)
// or picks it from the candidates' list, switching between the two as he
// likes. The calling dialog stays hidden until the choice ends, and the
// mode the player ended in is the one he gets first the next time (per
// kind, in the options' "FlagData").

#include <vector>

#include "ui/lists/list_base_dlg.h"
#include "ui/lists/list_types.h"

class CChiikiBuildingData;
class CKeldDataList;
class CMapObjectData;
class COrderDlg;
class CUnitData;
class CVisualObject;

// The "FlagData" bits that make each picker start with the list.
inline constexpr int kBuildingListFirstBit = 16;
inline constexpr int kUnitListFirstBit = 17;

// The list kinds of the two pickers' working lists.
inline constexpr int kBuildingPickKind = 0;
inline constexpr int kUnitPickKind = 12;

// 1 when an object was chosen (written into |object|, which is preselected
// in the list), 0 when the player cancelled or the program quits. |dialog|
// is the calling order dialog (its command code marks the map; null runs
// without one). Kinds 0 (buildings) and 12 (units) start on the map unless
// their preference says the list; any other kind starts with the list. The
// working list is a list of regional buildings.
int SelectFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                           CKeldDataList& candidates, int captionId, const ListColumnPage* columns,
                           int flags, ListSelectionFilter filter);
// The same with a unit list as the working list.
int SelectUnitFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                               CKeldDataList& candidates, int captionId,
                               const ListColumnPage* columns, int flags,
                               ListSelectionFilter filter);

// A regional building (or city) among |candidates|, for an officer dialog.
int SelectBuildingForOrder(COrderDlg* dialog, CChiikiBuildingData*& building,
                           CKeldDataList& candidates, int captionId, const ListColumnPage* columns,
                           int flags, ListSelectionFilter filter);
// A unit among |candidates|, for an officer dialog.
int SelectUnitForOrder(COrderDlg* dialog, CUnitData*& unit, CKeldDataList& candidates,
                       int captionId, const ListColumnPage* columns, int flags,
                       ListSelectionFilter filter);

// An order dialog hidden, with its visual objects lifted off it, while the
// map or a list is in use; shown, focused and redrawn again when the scope
// ends. A dialog that was not visible is left alone.
class HiddenOrderDialog {
public:
    explicit HiddenOrderDialog(COrderDlg* dialog);
    ~HiddenOrderDialog();
    HiddenOrderDialog(const HiddenOrderDialog&) = delete;
    HiddenOrderDialog& operator=(const HiddenOrderDialog&) = delete;

private:
    COrderDlg* dialog_ = nullptr;
    std::vector<CVisualObject*> lifted_;
};
