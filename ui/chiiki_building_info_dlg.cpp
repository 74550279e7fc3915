/*
 * Shows one regional building at a time in an information window with a map picture, two framed
 * groups of lines and two command buttons. BuildPanel creates the fixed parts and the empty lines
 * from a table. ShowRecord fills them for the current record: it refreshes all values first, then
 * overwrites some lines with pairs of value and limit, and renews the map snapshot.
 * ShowBuildingSnapshot also serves the city window, which keeps its own snapshot pointer.
 */
#include "ui/chiiki_building_info_dlg.h"

#include <string>

#include "framework/visual_object.h"
#include "game/world/chiiki_building_data.h"

namespace {

constexpr std::uint32_t kBuildingInfoLayoutId = 314;
constexpr InfoKindDesc kBuildingInfoKind = {8259, 100, 5, 21};

constexpr const char* kBuildingInfoTitle = "\xa6\x61\xb0\xec\xb1\xa1\xb3\xf8";  // 地域情報

constexpr InfoCommandButton kBuildingInfoButtons[] = {
    {CChiikiBuildingInfoDlg::kUnitsId, 585, InfoCommandList::kUnits, 8249, 8250},
    {CChiikiBuildingInfoDlg::kPersonsId, 629, InfoCommandList::kPersons, 8251, 8252},
};

constexpr InfoLineDesc kBuildingInfoLines[CChiikiBuildingInfoDlg::kLineCount] = {
    {0, 652, 120, 4, 8, 19, 2}, {0, 652, 152, 4, 8, 27, 2},  {0, 652, 184, 4, 8, 24, 2},
    {0, 652, 216, 4, 8, 25, 2}, {0, 652, 248, 4, 8, 40, 2},  {0, 652, 280, 4, 8, 34, 1},
    {0, 652, 312, 4, 8, 35, 1}, {0, 652, 344, 4, 8, 36, 1},  {0, 96, 420, 6, 13, 12, 2},
    {0, 96, 452, 6, 13, 2, 1},  {0, 96, 484, 6, 13, 30, 1},  {0, 96, 516, 6, 13, 5, 1},
    {0, 328, 420, 4, 9, 55, 1}, {0, 328, 452, 4, 9, 133, 1}, {0, 328, 484, 4, 9, 132, 2},
    {0, 328, 516, 4, 9, 98, 2},
};
constexpr int kBuildingInfoLineLayer = 4;

// The layout is built on the first call and lives until the program ends, so the reference stays
// good for every window.
const LayoutRecord& BuildingInfoLayout() {
    static const InfoKindLayout layout(kBuildingInfoLayoutId, "CChiikiBuildingInfoDlg",
                                       kBuildingInfoButtons, false);
    return layout.Record();
}

}  // namespace

CVisualObject* ShowBuildingSnapshot(CInfoDlg& dialog, CVisualObject* old,
                                    const CChiikiBuildingData& building) {
    // The old snapshot is taken out before the new one is added, so they do not pile up. The old
    // pointer must not be used afterwards: callers store the result over it. Null means there is
    // nothing to remove.
    if (old != nullptr) {
        dialog.GetVisualObjectList()->RemoveObjects({old}, true);
    }
    const CIntPoint centre = building.CenterPoint();
    return dialog.AddMapSnapshot({centre.x, centre.y}, kBuildingSnapshotRect,
                                 kBuildingSnapshotLayer);
}

CChiikiBuildingInfoDlg::CChiikiBuildingInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoCommandDlg(BuildingInfoLayout(), list, record, kBuildingInfoKind, kBuildingInfoButtons,
                      false) {}

void CChiikiBuildingInfoDlg::BuildPanel() {
    CInfoCommandDlg::BuildPanel();
    AddPicture(kBuildingMapFrame, 76, 100, 1, 0);
    AddFramePanel({632, 100, 832, 392}, 0, 0);
    AddFramePanel({76, 400, 516, 560}, 0, 0);
    SetHeader(kBuildingInfoTitle, 6, 9, true, false);
    // The rule at x 318 parts the two columns of the lower panel, whose lines start at 96 and 328.
    AddVerticalRule(318, 420, 88, 0);
    AllocateLines(kLineCount);
    CreateLines(kBuildingInfoLines, 0, kLineCount, kBuildingInfoLineLayer);
}

int CChiikiBuildingInfoDlg::ShowRecord() {
    record_ = RecordCast<CChiikiBuildingData>(GetCurrentRecord());
    // This leaves before BeginUpdate, so no update stays open. record_ is then null, and the
    // window keeps what it showed before.
    if (record_ == nullptr) {
        return 0;
    }
    BeginUpdate();
    SetNamePlate(-1);
    SetTag1(4);
    // The refresh has to come before the SetValueText calls, or it would write over the pairs they
    // set.
    RefreshValues();
    const int soldiers = record_->GetSoldiers();
    SetValueText(9, PairText("%6d/%6d", soldiers, kSoldierScale), kBuildingInfoLines[9].alignment);
    SetValueText(10, PairText("%6d/%6d", record_->GetGarrisonReserveSoldiers(), kSoldierScale),
                 kBuildingInfoLines[10].alignment);
    // Without soldiers the line keeps the code's own text.
    if (soldiers >= 1) {
        // The value is shown against a fixed 100: a value of 80 gives " 80/100".
        SetValueText(11, PairText("%3d/%3d", record_->Garrison().GetParam(5), 100),
                     kBuildingInfoLines[11].alignment);
    }
    SetValueText(12, PairText("%4d/%4d", record_->GetDurability(), record_->GetMaxDurability()),
                 kBuildingInfoLines[12].alignment);
    snapshot_ = ShowBuildingSnapshot(*this, snapshot_, *record_);
    // The list only receives the units for the call. Just the count matters here, and the button
    // is off when it is 0.
    CKeldDataList away;
    EnableItem(kUnitsId, record_->CollectAwayUnits(away) > 0);
    EnableItem(kPersonsId, record_->CountServingPersons() > 0);
    InvalidateAll();
    EndUpdate();
    return 1;
}
