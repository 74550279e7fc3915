/*
 * Runs the choice of a building site for a field work on the map. The command code drives
 * everything: less 34 it is the footprint's shape, from which the needed site flag follows, and
 * less 40 it is the index of the layout record and of the preview. RunConstructionSiteDialog turns
 * a work type into one of eleven thin subclasses, whose shared base shades the map, tests squares
 * with CanBuildAt and keeps the current choice in chosen_. A first click on a site shows the way
 * there and a repeated click confirms it.
 */
#include "commands/sorties/order_kousaku_dlg.h"

#include <iterator>

#include "game/world/lists/square_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "map/view/mainmap_view.h"
#include "platform/window/messages.h"

namespace {

// "選擇地域"
constexpr char kWorkSiteCaption[] = "\xBF\xEF\xBE\xDC\xA6\x61\xB0\xEC";

// The footprint's shape is the command code less this.
constexpr int kShapeBase = 34;
constexpr int kWorkSiteDialogExplanation = 5878;
// "No free ground to build on": the line's word when no square takes the
// work, as the construction command's own refusal says it.
constexpr int kNoWorkSiteExplanation = 5866;
constexpr int kRangeMarkKind = 0;

// The whole screen, no controls of its own: the unit dialogs' list and
// cancel buttons are added by the base.
constexpr LayoutRecord MakeWorkSiteRecord(std::uint32_t key) {
    LayoutRecord record;
    record.id = key;
    record.name = "COrderKousakuDlg";
    record.right = CKeldDlg::kScreenWidth;
    record.bottom = CKeldDlg::kScreenHeight;
    return record;
}

// Layout keys 241..251, one per work of command codes 40..50.
LayoutRecord g_records[] = {
    MakeWorkSiteRecord(241), MakeWorkSiteRecord(242), MakeWorkSiteRecord(243),
    MakeWorkSiteRecord(244), MakeWorkSiteRecord(245), MakeWorkSiteRecord(246),
    MakeWorkSiteRecord(247), MakeWorkSiteRecord(248), MakeWorkSiteRecord(249),
    MakeWorkSiteRecord(250), MakeWorkSiteRecord(251)};

// The code must lie in 40..50, as the index is not checked: 43 gives entry 3, the record with key
// 244. The records are static, so the pointer outlives every dialog.
LayoutRecord* RecordOf(int code) {
    return &g_records[code - COrderKousakuDlg::kFirstWorkCode];
}

// The site flag of a work's footprint: shapes 10, 12, 14 run north to south
// (bit 13), 11, 13, 15 east to west (bit 12), the rest are 3 x 3 (bit 0).
std::uint16_t SiteFlagOf(int code) {
    // Code 44 gives shape 10 and the north-south flag, 45 gives 11 and the east-west flag, while
    // 40 gives 6 and falls to the default.
    switch (code - kShapeBase) {
        case 10:
        case 12:
        case 14:
            return CSquareData::kFlagNorthSouthSite;
        case 11:
        case 13:
        case 15:
            return CSquareData::kFlagEastWestSite;
        default:
            return CSquareData::kFlagWorkSite;
    }
}

// Each half goes through a signed 16-bit type because client coordinates can be negative: a low
// word of 0xFFFF must become -1, not 65535.
CIntPoint PointOf(platform::LPARAM lParam) {
    const auto packed = static_cast<std::uint32_t>(lParam);
    return CIntPoint(static_cast<std::int16_t>(packed & 0xFFFF),
                     static_cast<std::int16_t>(packed >> 16));
}

}  // namespace

// The site list is copied, but home and current are only pointed to and must stay valid for the
// whole run. With a current site given, the dialog opens as if that site had already been clicked
// once.
COrderKousakuDlg::COrderKousakuDlg(LayoutRecord* record, int value, int commandCode,
                                   CMainmapView* view, CChiikiBuildingData* home,
                                   const CChiikiBuildingList& sites, CSquareData* current)
    : COrderUnitDlg(record, value, commandCode, kWorkSiteDialogExplanation, view),
      chosen_(current),
      home_(home) {
    sites_.Copy(sites);
}

bool COrderKousakuDlg::HasSiteFlag(const CSquareData* square) const {
    return (square->GetFlags() & SiteFlagOf(GetCommandCode())) != 0;
}

// Tests run from the cheapest to the dearest: the square, its distance from the edge, its
// building, then the whole footprint. Hovering calls this on every mouse move, so it must not
// change any state.
bool COrderKousakuDlg::CanBuildAt(const CSquareData* square) const {
    if (!IsValidData(square)) {
        return false;
    }
    int x = 0;
    int y = 0;
    square->GetGridXY(x, y);
    // The outermost ring of the map is refused, leaving room for a neighbour on each side of the
    // centre. On a map 100 squares wide, x may be 1 to 98.
    if (x <= 0 || x >= GetMapWidth() - 1 || y <= 0 || y >= GetMapHeight() - 1) {
        return false;
    }
    CChiikiBuildingData* site = square->GetBuilding();
    if (!IsValidData(site) || !sites_.Contains(site)) {
        return false;
    }
    CSquareList footprint;
    footprint.AddShapeAround(GetCommandCode() - kShapeBase, square, false);
    for (int i = 0; i < footprint.GetCount(); ++i) {
        const auto* part = static_cast<const CSquareData*>(footprint.GetAtIndex(i));
        // Every part must belong to the same building as the centre, so a footprint cannot reach
        // across two adjoining sites even if both are in the list.
        if (!IsValidData(part) || part->GetBuilding() != site || !HasSiteFlag(part)) {
            return false;
        }
    }
    return true;
}

// Replaces the way shown before: the old overlay is cleared before the new marks are set. It
// changes only the map, so callers set chosen_ themselves.
void COrderKousakuDlg::ShowWayTo(CSquareData* square) {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    CUnitSquareMapping mapping(home_, square);
    CSquareList way;
    mapping.GetResultList(way);
    view->ClearOverlayLayer31();
    view->SetTargetMarks(way);
    view->PlaceBuildingPreview(square);
}

int COrderKousakuDlg::OnInitDialog() {
    const int result = COrderUnitDlg::OnInitDialog();
    ShowCaption(kWorkSiteCaption);
    HideListButton();
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return result;
    }
    CSquareList shaded;
    const std::uint16_t flag = SiteFlagOf(GetCommandCode());
    bool anySite = false;
    // The loop runs over the table of all squares, not over the list's own entries, so adding to
    // the list on the way does not disturb it.
    for (int i = 0; i < shaded.GetTableSize(); ++i) {
        auto* square = static_cast<CSquareData*>(shaded.GetTableRecord(i));
        if (!IsValidData(square)) {
            continue;
        }
        const CChiikiBuildingData* site = square->GetBuilding();
        // This looks at one square alone, while CanBuildAt also asks for the edge, the site list
        // and the whole footprint. A square left unshaded can therefore still refuse the click.
        if ((square->GetFlags() & flag) == 0 || !IsValidData(site) || !site->IsVacant()) {
            shaded.AddTail(square);
        } else if (!anySite) {
            // Searched only until the first hit, since one buildable square is enough to keep the
            // normal explanation.
            anySite = CanBuildAt(square);
        }
    }
    // Where no square takes the work every click would take nothing: the
    // line says why for as long as the dialog stands, and cancel leads out.
    if (!anySite) {
        SetBaseExplanation(kNoWorkSiteExplanation);
    }
    {
        // The guard lives only for this block, so it is released before the way and the preview
        // are shown.
        UpdateGuard update(view);
        view->SetRangeMarks(shaded, kRangeMarkKind);
        view->ShowBorders(0);
        view->AddBorderMarks();
    }
    // A site from an earlier run is shown with its way at once, and a single click on it confirms
    // it.
    if (chosen_ != nullptr) {
        ShowWayTo(chosen_);
        ShowDefaultExplanation();
    }
    // The view knows the works by their place among the eleven.
    view->ShowBuildingPreview(GetCommandCode() - kFirstWorkCode);
    return result;
}

platform::LRESULT COrderKousakuDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
    // The base handles the message first; IsClickConsumed below depends on that.
    const platform::LRESULT result = COrderUnitDlg::OnMessage(message, wParam, lParam);
    CMainmapView* view = GetMapView();
    if (view == nullptr ||
        (message != platform::WM_MOUSEMOVE && message != platform::WM_LBUTTONUP)) {
        return result;
    }
    CSquareData* square = view->GetSquareAtPoint(PointOf(lParam));
    if (message == platform::WM_MOUSEMOVE) {
        // With no square under the pointer the preview keeps its last state.
        if (square != nullptr) {
            view->SetPreviewPressed(CanBuildAt(square) ? 1 : 0);
        }
        return result;
    }
    // A click that cannot be used leaves the earlier choice and its way standing. The null test
    // has to come before CanBuildAt.
    if (IsClickConsumed() != 0 || square == nullptr || !CanBuildAt(square)) {
        return result;
    }
    // Only two clicks in a row on one site confirm it. Clicking A, B and A again just moves the
    // choice back to A; the next click on A ends the run.
    if (square == chosen_) {
        OnOK();
        return result;
    }
    chosen_ = square;
    ShowWayTo(square);
    view->DrawPreviewAtPointer();
    ShowDefaultExplanation();
    return result;
}

// Undoes what OnInitDialog and the clicks put on the map: shading, way, both previews and borders.
// A new mark added there needs its counterpart here.
void COrderKousakuDlg::ClearMap() {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    view->ClearOverlayLayer23();
    view->ClearOverlayLayer31();
    view->ClearPreviewAtPointer();
    view->ClearBuildingPreview();
    view->EndShowBorders();
}

// Clears the map for any run that ends with a site still held. OnCancel drops the site and clears
// the map itself, so this is skipped after it.
int COrderKousakuDlg::DoModal() {
    const int result = COrderUnitDlg::DoModal();
    if (chosen_ != nullptr) {
        ClearMap();
    }
    return result;
}

void COrderKousakuDlg::OnCancel() {
    // Dropped before the base ends the run, so that neither DoModal nor GetChosenSite finds a site
    // after a cancel.
    chosen_ = nullptr;
    ClearMap();
    COrderUnitDlg::OnCancel();
}

// --- The works -----------------------------------------------------------------------

#define KELD_KOUSAKU_DLG_BODY(Name, code)                                                       \
    Name::Name(CMainmapView* view, CChiikiBuildingData* home, const CChiikiBuildingList& sites, \
               CSquareData* current)                                                            \
        : COrderKousakuDlg(RecordOf(code), -1, code, view, home, sites, current) {}
// Each number serves twice, picking the layout record and becoming the command code. For 40 that
// means key 241 and shape 6.
KELD_KOUSAKU_DLG_BODY(COrderJinDlg, 40)
KELD_KOUSAKU_DLG_BODY(COrderTorideDlg, 41)
KELD_KOUSAKU_DLG_BODY(COrderYaguraDlg, 42)
KELD_KOUSAKU_DLG_BODY(COrderJousaiDlg, 43)
KELD_KOUSAKU_DLG_BODY(COrderSakuADlg, 44)
KELD_KOUSAKU_DLG_BODY(COrderSakuBDlg, 45)
KELD_KOUSAKU_DLG_BODY(COrderDoshaADlg, 46)
KELD_KOUSAKU_DLG_BODY(COrderDoshaBDlg, 47)
KELD_KOUSAKU_DLG_BODY(COrderDoruiADlg, 48)
KELD_KOUSAKU_DLG_BODY(COrderDoruiBDlg, 49)
KELD_KOUSAKU_DLG_BODY(COrderSekiheiDlg, 50)
#undef KELD_KOUSAKU_DLG_BODY

namespace {

// Gives every work class the same plain function signature, so that they fit in one table. The
// site is handed out only on 1, because the dialog may still hold one when a run ends otherwise.
template <class Dialog>
int RunSite(CMainmapView* view, CChiikiBuildingData* home, const CChiikiBuildingList& sites,
            CSquareData* current, CSquareData*& chosen) {
    Dialog dialog(view, home, sites, current);
    const int result = dialog.DoModal();
    chosen = result == 1 ? dialog.GetChosenSite() : nullptr;
    return result;
}

}  // namespace

int RunConstructionSiteDialog(int workType, CMainmapView* view, CChiikiBuildingData* home,
                              const CChiikiBuildingList& sites, CSquareData* current,
                              CSquareData*& chosen) {
    using Runner = int (*)(CMainmapView*, CChiikiBuildingData*, const CChiikiBuildingList&,
                           CSquareData*, CSquareData*&);
    // The order must follow the command codes from 40 up, since the entry is found by position
    // alone.
    static constexpr Runner kRunners[] = {
        &RunSite<COrderJinDlg>,    &RunSite<COrderTorideDlg>, &RunSite<COrderYaguraDlg>,
        &RunSite<COrderJousaiDlg>, &RunSite<COrderSakuADlg>,  &RunSite<COrderSakuBDlg>,
        &RunSite<COrderDoshaADlg>, &RunSite<COrderDoshaBDlg>, &RunSite<COrderDoruiADlg>,
        &RunSite<COrderDoruiBDlg>, &RunSite<COrderSekiheiDlg>};
    // This is 40 - 34 = 6. Work type 9 gives index 3 and runs the dialog of code 43; type 17 gives
    // 11, past the last entry, and is answered with 2.
    constexpr int kFirstType = COrderKousakuDlg::kFirstWorkCode - kShapeBase;
    // Set to null before the range check, so the caller gets a defined value even when no dialog
    // runs.
    chosen = nullptr;
    const int index = workType - kFirstType;
    if (index < 0 || index >= static_cast<int>(std::size(kRunners))) {
        return 2;
    }
    return kRunners[index](view, home, sites, current, chosen);
}
