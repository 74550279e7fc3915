/*
 * Lets the player pick one map object for an order, either from a list dialog or directly on the
 * map, and switch between the two as often as wanted. The public functions supply a working list
 * of the right record type and pass control to one shared loop, which hides the calling order
 * dialog while the pick runs. For kinds with a preference bit, the view in use at the end is
 * stored in the game options and opens first next time. The caller's object changes only when the
 * player decides.
 */
#include "commands/select_for_order.h"

#include <memory>
#include <vector>

#include "commands/commands_shared.h"
#include "commands/order_dlg.h"
#include "commands/select_map_object_dlg.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/game_options.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "map/main_map_screen.h"
#include "ui/keld_list_dlg.h"
#include "ui/list_picks.h"

namespace {

// The row flag bit of the list's cursor.
constexpr int kCursorBit = 0;

// The preference bit of a kind, -1 for a kind that always starts with the
// list.
int ListFirstBitOf(int kind) {
    if (kind == kBuildingPickKind) {
        return kBuildingListFirstBit;
    }
    if (kind == kUnitPickKind) {
        return kUnitListFirstBit;
    }
    // A negative result makes the loop neither read nor store a preference.
    return -1;
}

// The list dialog's run: 1 with |object| the first selected row, 7503
// for the map, anything else ends the choice.
int RunList(int kind, CKeldDataList& working, CMapObjectData*& object, int captionId,
            const ListColumnPage* columns, int flags, ListSelectionFilter filter) {
    // The same limit of 1 is used when reading the selection back, so the head of the output list
    // is the whole pick.
    std::unique_ptr<CKeldListDlg> dialog = CreateListDlg(kind, working, 1, captionId, columns);
    if (dialog == nullptr) {
        return kCancelled;
    }
    dialog->SetMapButton(1);
    dialog->ApplyOptions(flags, nullptr);
    // The list opens with its cursor on the object passed in. Selected, that
    // row would fill the pick's one place and disable every other row, so
    // the player could only confirm the old object from the list.
    CKeldDataList in(working.GetAcceptedClass());
    if (IsValidData(object)) {
        in.AddTail(object);
        dialog->MarkRows(in, kCursorBit, 0);
    }
    dialog->SetFilter(filter);
    const int result = dialog->DoModal();
    if (result == kDecided) {
        CKeldDataList out(working.GetAcceptedClass());
        dialog->GetSelection(out, 1);
        object = dynamic_cast<CMapObjectData*>(out.GetHead());
    }
    return result;
}

// Returns 1 with the chosen object, or 0 with the caller's object untouched. The candidates are
// copied once into the working list, which serves every list run, while the map picker reads the
// candidates themselves.
int SelectWithList(int kind, COrderDlg* dialog, CMapObjectData*& object, CKeldDataList& candidates,
                   CKeldDataList& working, int captionId, const ListColumnPage* columns, int flags,
                   ListSelectionFilter filter) {
    for (CGameData* record : candidates) {
        working.AddTail(record);
    }
    // Lives until the function returns, so the calling dialog stays hidden across switches between
    // list and map and comes back on every exit.
    HiddenOrderDialog hidden(dialog);
    const int32_t code = dialog != nullptr ? dialog->GetCommandCode() : 0;
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    const int bit = ListFirstBitOf(kind);
    // A clear bit means the map comes first. A kind without a bit starts with the list, yet its
    // map button still works.
    bool onMap = bit >= 0 && !options.TestFlag(bit);
    int chosen = 0;
    for (;;) {
        if (onMap) {
            CSelectMapObjectDlg picker(CMainMapScreen::ShownView(), candidates, code, captionId, 0);
            const int result = picker.DoModal();
            if (result == CSelectMapObjectDlg::kAskedForList) {
                onMap = false;
                continue;
            }
            if (result == kDecided) {
                object = picker.GetChosen();
                chosen = 1;
            }
            // A cancel, or a quit that would end every further run at once.
            break;
        }
        // Each list run works on a copy, so the caller's object is replaced only after a decision.
        CMapObjectData* pick = object;
        const int result = RunList(kind, working, pick, captionId, columns, flags, filter);
        if (result == CKeldListDlg::kMapId) {
            onMap = true;
            continue;
        }
        if (result == kDecided) {
            object = pick;
            chosen = 1;
        }
        break;
    }
    // Stored after a cancel too: if the list opens first, the player switches to the map and
    // cancels there, the bit becomes 0 and the next pick opens on the map.
    if (bit >= 0) {
        options.SetFlag(bit, onMap ? 0 : 1);
    }
    return chosen;
}

}  // namespace

int SelectFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                           CKeldDataList& candidates, int captionId, const ListColumnPage* columns,
                           int flags, ListSelectionFilter filter) {
    CChiikiBuildingList working;
    return SelectWithList(kind, dialog, object, candidates, working, captionId, columns, flags,
                          filter);
}

int SelectUnitFromListForOrder(int kind, COrderDlg* dialog, CMapObjectData*& object,
                               CKeldDataList& candidates, int captionId,
                               const ListColumnPage* columns, int flags,
                               ListSelectionFilter filter) {
    CUnitList working;
    return SelectWithList(kind, dialog, object, candidates, working, captionId, columns, flags,
                          filter);
}

int SelectBuildingForOrder(COrderDlg* dialog, CChiikiBuildingData*& building,
                           CKeldDataList& candidates, int captionId, const ListColumnPage* columns,
                           int flags, ListSelectionFilter filter) {
    // The shared loop writes through a base class reference, which a derived pointer cannot bind
    // to, hence the local and the cast back.
    CMapObjectData* object = building;
    if (SelectFromListForOrder(kBuildingPickKind, dialog, object, candidates, captionId, columns,
                               flags, filter) == 0) {
        return 0;
    }
    building = dynamic_cast<CChiikiBuildingData*>(object);
    return 1;
}

int SelectUnitForOrder(COrderDlg* dialog, CUnitData*& unit, CKeldDataList& candidates,
                       int captionId, const ListColumnPage* columns, int flags,
                       ListSelectionFilter filter) {
    CMapObjectData* object = unit;
    if (SelectUnitFromListForOrder(kUnitPickKind, dialog, object, candidates, captionId, columns,
                                   flags, filter) == 0) {
        return 0;
    }
    unit = dynamic_cast<CUnitData*>(object);
    return 1;
}

// --- The hidden calling dialog ---------------------------------------------------------

HiddenOrderDialog::HiddenOrderDialog(COrderDlg* dialog) {
    // Leaving here keeps the destructor from showing a dialog that was not visible beforehand,
    // such as one already hidden by an outer guard.
    if (dialog == nullptr || VwIsWindowVisible(dialog->GetSafeHwnd()) == 0) {
        return;
    }
    dialog_ = dialog;
    VwShowWindow(dialog->GetSafeHwnd(), platform::SW_HIDE);
    CVisualObjectList* objects = dialog->GetVisualObjectList();
    // The pointers must be saved before the list is emptied, because the destructor adds these
    // same objects back. They therefore have to survive the removal.
    lifted_.assign(objects->GetObjects().begin(), objects->GetObjects().end());
    objects->RemoveAll(false);
    dialog->InvalidateAll();
}

HiddenOrderDialog::~HiddenOrderDialog() {
    if (dialog_ == nullptr) {
        return;
    }
    CVisualObjectList* objects = dialog_->GetVisualObjectList();
    // Objects return in their saved order, before the window is shown and takes the focus again.
    for (CVisualObject* object : lifted_) {
        objects->Add(object);
    }
    VwShowWindow(dialog_->GetSafeHwnd(), platform::SW_SHOW);
    VwSetFocus(dialog_->GetSafeHwnd());
    dialog_->InvalidateAll();
}
