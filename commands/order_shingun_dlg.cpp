/*
 * Lets the player choose the target of a march on the map or from a list; both ways write target_
 * and end in OnOK. Start-up shades the squares that hold no candidate, draws the way to a known
 * target and sorts the candidates into two marker lists. On the map, one click selects an object
 * and shows the way to it, and a second click on the same object confirms. The list button hides
 * the dialog behind a modal list, which confirms, returns to the map or cancels.
 */
#include "commands/order_shingun_dlg.h"

#include <cstdint>
#include <iterator>
#include <memory>

#include "commands/commands_shared.h"
#include "commands/select_for_order.h"
#include "framework/virtual_window.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/square_list.h"
#include "game/world/square_mapping.h"
#include "game/world/unit_square_mapping.h"
#include "map/mainmap_view.h"
#include "platform/window/messages.h"
#include "ui/keld_list_dlg.h"
#include "ui/list_picks.h"
#include "ui/list_types.h"
#include "ui/map_object_pick.h"

namespace {

constexpr const char* kMarchTargetFacilityCaption = "\xbf\xef\xbe\xdc\xb3\x5d\xac\x49";  // 選擇設施
constexpr const char* kTransportTitle = "\xbf\xe9\xb0\x65";                              // 輸送

constexpr int kExplanation = 5956;
constexpr int kNearRange = 5;

constexpr std::uint8_t kTransportCodes[] = {25, 40, 29, 30, 55, 34};
const ListColumnPage kTransportColumns{kTransportCodes, kTransportTitle};

LayoutRecord g_marchTargetRecord{
    240, "", 0, 0, 0, 0, nullptr, 0, 0, CKeldDlg::kScreenWidth, CKeldDlg::kScreenHeight, nullptr};

// The key of the transport list: owned buildings first, by parameter 25,
// then the fewer of parameter 29.
int TransportKey(ListContext* context) {
    const CGameData* building = context->item;
    // 2097152 is 2^21, so one step of parameter 25 outweighs parameter 29 as long as the latter
    // stays below that. With 2 and 300 the key is 4194304 - 300 + 1048576 = 5242580. Parameter 25
    // has to stay at 1023 or less for the product to fit a 32-bit int. The final 1048576 keeps a
    // building without a force above zero while parameter 29 is smaller than it.
    const int owned = building->GetForce() != nullptr ? building->GetParam(25) * 2097152 : 0;
    return owned - building->GetParam(29) + 1048576;
}

}  // namespace

COrderShingunDlg::COrderShingunDlg(CMainmapView* view, CMapObjectData* home,
                                   const CKeldDataList& candidates, CMapObjectData* target,
                                   int32_t mode)
    : COrderUnitDlg(&g_marchTargetRecord, -1, kMarchCode, kExplanation, view),
      target_(target),
      mapFirst_(!platform::Service<IGameOptions>::Get().TestFlag(kMarchTargetListFirstBit)),
      home_(home),
      mode_(mode) {
    candidates_.Copy(candidates);
}

COrderShingunDlg::COrderShingunDlg(CMainmapView* view, CMapObjectData* home,
                                   const CKeldDataList& candidates, CMapObjectData* preset)
    : COrderShingunDlg(view, home, candidates, nullptr, kModeFacility) {
    // The preset only makes OnInitDialog draw a way. target_ stays null, so a first click on the
    // preset selects it and does not yet confirm.
    preset_ = preset;
}

COrderShingunDlg::~COrderShingunDlg() {
    platform::Service<IGameOptions>::Get().SetFlag(kMarchTargetListFirstBit, mapFirst_ ? 0 : 1);
}

int COrderShingunDlg::OnInitDialog() {
    const int result = COrderUnitDlg::OnInitDialog();
    ShowCaption(mode_ != kModeAny ? kMarchTargetFacilityCaption : kAnyCaption);
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return result;
    }
    CSquareList pickable;
    pickable.AddSquaresOfAll(candidates_, false);
    CSquareList shaded;
    // The shading is the complement: squares under candidates stay clear and the rest are marked.
    shaded.SelectComplementOf(pickable);
    view->SetRangeMarks(shaded, kShadedRange);
    if (IsValidData(home_) && dynamic_cast<CCityData*>(home_) != nullptr) {
        CSquareList near;
        CNekketsuRangeMapping range(home_);
        range.GetResultList(near);
        view->SetRangeMarks(near, kNearRange);
    }
    if (IsValidData(target_)) {
        ShowWayTo(target_);
    } else if (IsValidData(preset_)) {
        ShowWayTo(preset_);
    }
    view->MarkObjectsChanged(candidates_, 1);
    CMapObjectList others;
    CMapObjectList own;
    const CForceData* homeForce = TopForceOf(home_);
    for (CGameData* record : candidates_) {
        auto* object = static_cast<CMapObjectData*>(record);
        // An obstacle building goes to the first marker list even when it belongs to the home's
        // own top force.
        if (TopForceOf(object) != homeForce || object->IsObstacleBuilding()) {
            others.AddTail(object);
        } else {
            own.AddTail(object);
        }
    }
    view->AddToMarkerList3(others);
    view->AddToMarkerList4(own);
    return result;
}

void COrderShingunDlg::OnStart() {
    COrderUnitDlg::OnStart();
    if (!mapFirst_) {
        // Posted, not called, so that start-up finishes before the list runs its own modal loop.
        VwPostMessage(GetSafeHwnd(), platform::WM_COMMAND, kListButtonId, 0);
    }
}

// The object must not be null, as its square is read without a check; the callers test it with
// IsValidData first.
void COrderShingunDlg::ShowWayTo(CMapObjectData* object) {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    CSquareList way;
    CUnitSquareMapping route(home_, object->GetSquare());
    route.GetResultList(way);
    view->ClearOverlayLayer31();
    view->SetTargetMarks(way);
    ShowDefaultExplanation();
}

void COrderShingunDlg::ClearMarks() {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    view->ClearOverlayLayer23();
    view->ClearOverlayLayer31();
    view->RefreshDisplayAndRedraw();
    view->ClearOverlayLayer33();
}

int COrderShingunDlg::DoModal() {
    const int result = COrderUnitDlg::DoModal();
    // After a confirmed target the marks are still on the map and go here. OnCancel has already
    // cleared them and set target_ to null, so that path skips this.
    if (target_ != nullptr) {
        ClearMarks();
    }
    return result;
}

void COrderShingunDlg::OnCancel() {
    target_ = nullptr;
    ClearMarks();
    COrderUnitDlg::OnCancel();
}

platform::LRESULT COrderShingunDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
    // The base goes first, so a click it consumes does not also pick a target on the map.
    const platform::LRESULT result = COrderUnitDlg::OnMessage(message, wParam, lParam);
    if (message == platform::WM_LBUTTONUP && IsClickConsumed() == 0) {
        OnMapClick(platform::LParamX(lParam), platform::LParamY(lParam));
    }
    return result;
}

void COrderShingunDlg::OnMapClick(int x, int y) {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    CMapObjectList drawn;
    view->CollectMapObjectsAt(&drawn, CIntPoint(x, y), kCollectEverything);
    CMapObjectList kept;
    for (CGameData* record : drawn) {
        // Filtering before the pick means that an object which is no candidate cannot win the
        // click over a candidate at the same point.
        if (candidates_.Contains(record)) {
            kept.AddTail(record);
        }
    }
    if (kept.IsEmpty()) {
        return;
    }
    CMapObjectData* picked = PickMapObjectAt(kept, platform::Point{x, y});
    if (!IsValidData(picked)) {
        return;
    }
    if (picked == target_) {
        OnOK();
        return;
    }
    target_ = picked;
    ShowWayTo(picked);
}

void COrderShingunDlg::OnListButton() {
    // Set before the empty check, so pressing the button is remembered even when there is nothing
    // to list.
    mapFirst_ = false;
    if (candidates_.IsEmpty()) {
        return;
    }
    // Starting from cancelled means that a list which could not be created ends in OnCancel below.
    int result = kCancelled;
    CMapObjectData* picked = nullptr;
    {
        // Hides the dialog for this block only. The block ends before OnOK or OnCancel runs, so
        // the list is gone and the dialog is back by then.
        HiddenOrderDialog hidden(this);
        std::unique_ptr<CKeldListDlg> list;
        CChiikiBuildingList buildings;
        if (mode_ == kModeAny) {
            list = CreateListDlg(kMapObjectListKind, candidates_, 1, kExplanation, nullptr);
        } else {
            for (CGameData* record : candidates_) {
                if (dynamic_cast<CChiikiBuildingData*>(record) != nullptr) {
                    buildings.AddTail(record);
                }
            }
            const ListColumnPage* columns = nullptr;
            if (mode_ == kModeTransport) {
                buildings.SortByKey(TransportKey, 0);
                columns = &kTransportColumns;
            }
            list = CreateListDlg(kBuildingPickKind, buildings, 1, kExplanation, columns);
        }
        if (list != nullptr) {
            list->SetMapButton(1);
            result = list->DoModal();
            if (result == kDecided) {
                CKeldDataList out;
                list->GetSelection(out, 1);
                picked = dynamic_cast<CMapObjectData*>(out.GetHead());
            }
        }
    }
    if (result == CKeldListDlg::kMapId) {
        mapFirst_ = true;
        return;
    }
    if (result == kDecided) {
        target_ = picked;
        // A decision without a valid candidate leaves the dialog open.
        if (IsValidData(picked) && candidates_.Contains(picked)) {
            OnOK();
        }
        return;
    }
    OnCancel();
}
