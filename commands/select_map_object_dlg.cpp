/*
 * Lets the player point at one of a list of candidates on the running map. OnInitDialog shades
 * every square that cannot be picked, and a click that the base dialog did not consume goes
 * through OnMapClick, which ends the run as soon as it finds a candidate. In area mode the click
 * is resolved through the square's building, otherwise through the objects drawn at the point. The
 * choice is kept in chosen_, which also tells DoModal whether the map marks are still to be
 * cleared.
 */
#include "commands/select_map_object_dlg.h"

#include "commands/commands_shared.h"
#include "commands/order_dlg.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/square_data.h"
#include "game/world/square_list.h"
#include "game/world/unit_data.h"
#include "map/mainmap_view.h"
#include "platform/window/messages.h"
#include "ui/map_object_pick.h"

namespace {

constexpr const char* kMapPickFacilityCaption = "\xbf\xef\xbe\xdc\xb3\x5d\xac\x49";  // 選擇設施
constexpr const char* kMapPickUnitCaption = "\xbf\xef\xbe\xdc\xb3\xa1\xb6\xa4";      // 選擇部隊
constexpr const char* kAreaCaption = "\xbf\xef\xbe\xdc\xa6\x61\xb0\xec";             // 選擇地域

constexpr int kFirstStratagemCode = 25;
constexpr int kLastStratagemCode = 31;

LayoutRecord g_mapPickRecord{
    270, "", 0, 0, 0, 0, nullptr, 0, 0, CKeldDlg::kScreenWidth, CKeldDlg::kScreenHeight, nullptr};

// The site building of a square the player may point at: flag bit 10
// clear and a valid building standing on it.
CChiikiBuildingData* SiteOf(const CSquareData* square) {
    if (square == nullptr || (square->GetFlags() & CSquareData::kFlagExcluded) != 0) {
        return nullptr;
    }
    CChiikiBuildingData* building = square->GetBuilding();
    return IsValidData(building) ? building : nullptr;
}

}  // namespace

// The base is given the march code whatever the command is; the real code is kept in commandCode_
// and only decides how the candidates are marked. The candidates are copied, so the caller's list
// may change during the run.
CSelectMapObjectDlg::CSelectMapObjectDlg(CMainmapView* view, const CKeldDataList& candidates,
                                         int32_t commandCode, int captionId, int32_t areaMode)
    : COrderUnitDlg(&g_mapPickRecord, -1, kMarchCode, captionId, view),
      areaMode_(areaMode),
      commandCode_(commandCode) {
    candidates_.Copy(candidates);
}

CSelectMapObjectDlg::~CSelectMapObjectDlg() = default;

bool CSelectMapObjectDlg::IsCandidate(const CMapObjectData* object) const {
    return IsValidData(object) && candidates_.Contains(object) != 0;
}

int CSelectMapObjectDlg::OnInitDialog() {
    const int result = COrderUnitDlg::OnInitDialog();
    CMainmapView* view = GetMapView();
    CSquareList pickable;
    if (areaMode_ != 0) {
        ShowCaption(kAreaCaption);
        CSquareList all;
        // The list itself stays empty: it only gives access to the table of squares, which is
        // walked in full.
        for (int i = 0; i < all.GetTableSize(); ++i) {
            auto* square = static_cast<CSquareData*>(all.GetTableRecord(i));
            if (IsCandidate(SiteOf(square))) {
                pickable.AddTail(square);
            }
        }
        if (view != nullptr) {
            view->EnableHoverArea();
            view->ShowBorders(0);
        }
    } else {
        // Each flag survives only if every record is of its type. One building and one unit clear
        // both and give the general caption; an empty list clears neither and gets the facility
        // caption.
        bool buildings = true;
        bool units = true;
        for (CGameData* record : candidates_) {
            buildings = buildings && dynamic_cast<CChiikiBuildingData*>(record) != nullptr;
            units = units && dynamic_cast<CUnitData*>(record) != nullptr;
        }
        ShowCaption(buildings ? kMapPickFacilityCaption
                    : units   ? kMapPickUnitCaption
                              : kAnyCaption);
        pickable.AddSquaresOfAll(candidates_, false);
        if (view != nullptr) {
            const bool stratagem =
                commandCode_ >= kFirstStratagemCode && commandCode_ <= kLastStratagemCode;
            view->SetMarkers(candidates_, stratagem ? 1 : 0, 1);
        }
    }
    if (view != nullptr) {
        UpdateGuard update(view);
        CSquareList shaded;
        // Shading covers what is not pickable, so the pickable squares had to be gathered first in
        // either mode.
        shaded.SelectComplementOf(pickable);
        view->SetRangeMarks(shaded, kShadedRange);
        if (areaMode_ != 0) {
            view->AddBorderMarks();
        }
    }
    return result;
}

// Takes back the marks of both modes without asking which one ran; does nothing without a map
// view.
void CSelectMapObjectDlg::ClearMarks() {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    view->ClearMarkersAndRefresh();
    view->ClearOverlayLayer23();
    view->DisableHoverArea();
    view->EndShowBorders();
}

// Clears the marks after a choice. The cancel and list paths have cleared them already and left
// chosen_ null, so they are not cleared twice.
int CSelectMapObjectDlg::DoModal() {
    const int result = COrderUnitDlg::DoModal();
    if (chosen_ != nullptr) {
        ClearMarks();
    }
    return result;
}

void CSelectMapObjectDlg::OnCancel() {
    chosen_ = nullptr;
    ClearMarks();
    COrderUnitDlg::OnCancel();
}

// Ends with a result of its own, so that the caller can tell a wish for the list from a cancel.
void CSelectMapObjectDlg::OnListButton() {
    chosen_ = nullptr;
    ClearMarks();
    EndModalLoop(kAskedForList);
}

platform::LRESULT CSelectMapObjectDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                                 platform::LPARAM lParam) {
    const platform::LRESULT result = COrderUnitDlg::OnMessage(message, wParam, lParam);
    // The base must see the message first, since it settles whether the click was consumed.
    if (message == platform::WM_LBUTTONUP && IsClickConsumed() == 0) {
        OnMapClick(platform::LParamX(lParam), platform::LParamY(lParam));
    }
    return result;
}

void CSelectMapObjectDlg::OnMapClick(int x, int y) {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    const CIntPoint point(x, y);
    if (areaMode_ != 0) {
        if (CChiikiBuildingData* site = SiteOf(view->GetSquareAtPoint(point))) {
            chosen_ = site;
        }
    } else {
        // Everything drawn at the point is cut down to the candidates before the pick, so an
        // object lying over a candidate cannot take the click from it.
        CMapObjectList drawn;
        view->CollectMapObjectsAt(&drawn, point, kCollectEverything);
        CMapObjectList kept;
        for (CGameData* record : drawn) {
            if (candidates_.Contains(record) != 0) {
                kept.AddTail(record);
            }
        }
        if (!kept.IsEmpty()) {
            CMapObjectData* picked = PickMapObjectAt(kept, platform::Point{x, y});
            if (IsValidData(picked)) {
                chosen_ = picked;
            }
        }
    }
    // One click is enough here: there is no second click to confirm. This test also turns away a
    // site in area mode that is not among the candidates.
    if (IsCandidate(chosen_)) {
        OnOK();
    }
}
