/*
 * Shows one city at a time: a map picture, a panel of general values, a two-column panel of values
 * against their limits, and three command buttons. BuildPanel sets up the frames, rules and empty
 * lines once, and ShowRecord fills them for the current record. Within ShowRecord the general
 * refresh comes first and the pairs are written over it, all between BeginUpdate and EndUpdate.
 * The map snapshot is replaced through the helper shared with the regional building window.
 */
#include "ui/city_info_dlg.h"

#include <string>

#include "framework/visual_object.h"
#include "game/world/city_data.h"
#include "ui/chiiki_building_info_dlg.h"

namespace {

constexpr std::uint32_t kCityInfoLayoutId = 313;
constexpr InfoKindDesc kCityInfoKind = {8258, 27, 4, 18};

constexpr const char* kCityInfoTitle = "\xb3\xa3\xa5\xab\xb1\xa1\xb3\xf8";  // 都市情報

constexpr InfoCommandButton kCityInfoButtons[] = {
    {CCityInfoDlg::kBuildingsId, 541, InfoCommandList::kRegions, 8248, 8248},
    {CCityInfoDlg::kUnitsId, 585, InfoCommandList::kUnits, 8249, 8250},
    {CCityInfoDlg::kPersonsId, 629, InfoCommandList::kPersons, 8251, 8252},
};

// Rows 0 to 8 form the right panel, 9 to 14 the left column below the map and 15 to 21 the column
// beside it. ShowRecord addresses lines by these indexes, so the order of the rows must match its
// numbers.
constexpr InfoLineDesc kCityInfoLines[CCityInfoDlg::kLineCount] = {
    {0, 652, 120, 8, 8, 19, 2},   {0, 652, 152, 8, 8, 24, 2},   {0, 652, 184, 8, 8, 25, 2},
    {0, 652, 216, 8, 8, 40, 2},   {0, 652, 248, 8, 8, 34, 1},   {0, 652, 280, 8, 8, 35, 1},
    {0, 652, 312, 8, 8, 36, 1},   {0, 652, 356, 8, 8, 17, 2},   {0, 652, 388, 8, 8, 122, 2},
    {0, 96, 420, 4, 9, 50, 1},    {0, 96, 452, 4, 9, 51, 1},    {0, 96, 484, 4, 9, 53, 1},
    {0, 96, 560, 4, 9, 55, 1},    {0, 96, 592, 4, 9, 5, 1},     {0, 96, 624, 4, 9, 98, 2},
    {0, 280, 420, 8, 13, 31, 1},  {0, 280, 452, 8, 13, 33, 1},  {0, 280, 484, 8, 13, 2, 1},
    {0, 280, 516, 8, 13, 30, 1},  {0, 280, 560, 8, 13, 120, 1}, {0, 280, 592, 8, 13, 104, 1},
    {0, 280, 624, 8, 13, 105, 1},
};
constexpr int kCityInfoLineLayer = 4;
// Public order is shown against this.
constexpr int kOrderScale = 1000;

// Built once on first use and kept until the program ends, since each window is constructed from
// this reference.
const LayoutRecord& CityInfoLayout() {
    static const InfoKindLayout layout(kCityInfoLayoutId, "CCityInfoDlg", kCityInfoButtons, false);
    return layout.Record();
}

}  // namespace

CCityInfoDlg::CCityInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoCommandDlg(CityInfoLayout(), list, record, kCityInfoKind, kCityInfoButtons, false) {}

void CCityInfoDlg::BuildPanel() {
    CInfoCommandDlg::BuildPanel();
    AddPicture(kBuildingMapFrame, 76, 100, 1, 0);
    AddFramePanel({632, 100, 864, 432}, 0, 0);
    AddFramePanel({76, 400, 532, 668}, 0, 0);
    SetHeader(kCityInfoTitle, 4, 6, true, true);
    // This rule at y 344 parts the line at 312 from the one at 356.
    AddHorizontalRule(652, 344, 192, 0);
    // The rules leave room for each other: this one runs from x 96 to 264 and the next from 280 to
    // 512, on either side of the vertical rule at 270. That one is drawn in two pieces, ending at
    // y 540 and starting again at 560, around the rules at 548.
    AddHorizontalRule(96, 548, 168, 0);
    AddHorizontalRule(280, 548, 232, 0);
    AddVerticalRule(270, 420, 120, 0);
    AddVerticalRule(270, 560, 88, 0);
    AllocateLines(kLineCount);
    CreateLines(kCityInfoLines, 0, kLineCount, kCityInfoLineLayer);
}

int CCityInfoDlg::ShowRecord() {
    record_ = RecordCast<CCityData>(GetCurrentRecord());
    // A record that is no city ends the call before BeginUpdate, with record_ null and the display
    // as it was.
    if (record_ == nullptr) {
        return 0;
    }
    BeginUpdate();
    // Only a city that trains officers has a second tag.
    DrawHeaderBar(true, record_->GetTrainingCategory() != -1);
    SetNamePlate(-1);
    SetTag1(4);
    SetTag2(124);
    RefreshValues();
    // Writes a pair over a line that RefreshValues has filled, with the alignment from the line's
    // own table row, so the replaced text keeps its place.
    auto show = [this](int line, const char* format, int value, int limit) {
        SetValueText(line, PairText(format, value, limit),
                     kCityInfoLines[static_cast<std::size_t>(line)].alignment);
    };
    // With a value of 850 this line reads " 850/1000". The next two take their limits from the
    // city itself, from params 52 and 54.
    show(9, "%4d/%4d", record_->GetParam(50), kOrderScale);
    show(10, "%4d/%4d", record_->GetParam(51), record_->GetParam(52));
    show(11, "%4d/%4d", record_->GetParam(53), record_->GetParam(54));
    show(12, "%4d/%4d", record_->GetDurability(), record_->GetMaxDurability());
    const int soldiers = record_->GetSoldiers();
    // Without soldiers the line keeps the code's own text.
    if (soldiers > 0) {
        show(13, "%3d/%3d", record_->Garrison().GetParam(5), 100);
    }
    // kSoldierScale is a fixed scale, not a limit of this city: 12000 soldiers read "
    // 12000/500000".
    show(17, "%6d/%6d", soldiers, kSoldierScale);
    show(18, "%6d/%6d", record_->GetGarrisonReserveSoldiers(), kSoldierScale);
    snapshot_ = ShowBuildingSnapshot(*this, snapshot_, *record_);
    CKeldDataList away;
    // This button is on for every city, while the other two depend on a count above 0.
    EnableItem(kBuildingsId, true);
    EnableItem(kUnitsId, record_->CollectAwayUnits(away) > 0);
    EnableItem(kPersonsId, record_->CountServingPersons() > 0);
    InvalidateAll();
    EndUpdate();
    return 1;
}
