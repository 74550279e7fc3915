#include "ui/corps_info_dlg.h"

#include "framework/visual_object.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/unit_list.h"
#include "ui/info_command_buttons.h"

namespace {

constexpr std::uint32_t kLayoutId = 312;
constexpr InfoKindDesc kKind = {8257, 4, 5, 16};

constexpr const char* kTitle = "\xad\x78\xb9\xce\xb1\xa1\xb3\xf8";  // 軍團情報

constexpr InfoCommandButton kButtons[] = {
    {CCorpsInfoDlg::kCitiesId, 497, InfoCommandList::kCities, 8246, 8247},
    {CCorpsInfoDlg::kBuildingsId, 541, InfoCommandList::kRegions, 8248, 8248},
    {CCorpsInfoDlg::kUnitsId, 585, InfoCommandList::kUnits, 8249, 8250},
    {CCorpsInfoDlg::kPersonsId, 629, InfoCommandList::kPersons, 8252, 8252},
};

constexpr InfoLineDesc kLines[CCorpsInfoDlg::kLineCount] = {
    {2, 366, 120, 4, 8, 2, 2},   {2, 366, 152, 4, 8, 140, 1}, {2, 366, 184, 4, 8, 178, 1},
    {2, 524, 120, 4, 10, 78, 2}, {2, 524, 152, 4, 10, 79, 2}, {0, 96, 288, 8, 8, 27, 1},
    {0, 96, 320, 8, 8, 28, 1},   {0, 96, 352, 8, 8, 29, 1},   {0, 96, 384, 8, 8, 30, 1},
    {0, 304, 288, 8, 7, 160, 1}, {0, 304, 320, 8, 7, 162, 1}, {0, 304, 352, 8, 7, 164, 1},
    {0, 304, 384, 8, 7, 166, 1}, {0, 504, 288, 8, 8, 168, 1}, {0, 504, 320, 8, 8, 170, 1},
    {0, 504, 352, 8, 8, 172, 1}, {0, 504, 384, 8, 8, 174, 1},
};
constexpr int kLineLayer = 4;

const LayoutRecord& Layout() {
    static const InfoKindLayout layout(kLayoutId, "CCorpsInfoDlg", kButtons, true);
    return layout.Record();
}

}  // namespace

CCorpsInfoDlg::CCorpsInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoDlg(Layout(), list, record, kKind) {}

CCorpsInfoDlg::~CCorpsInfoDlg() {
    // The objects show the card, the buttons and the title of this class.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CCorpsInfoDlg::GetItemImage(int id) {
    if (id == kCardId) {
        return &card_;
    }
    if (id >= kCitiesId && id < kCitiesId + static_cast<int>(buttons_.size())) {
        return &buttons_[static_cast<std::size_t>(id - kCitiesId)];
    }
    return CInfoDlg::GetItemImage(id);
}

int CCorpsInfoDlg::GetExplanationId(int item, bool enabled) {
    if (IsInfoCommand(kButtons, item)) {
        return InfoCommandExplanation(kButtons, item, enabled);
    }
    return CInfoDlg::GetExplanationId(item, enabled);
}

platform::LRESULT CCorpsInfoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id == kCardId || IsInfoCommand(kButtons, id)) {
        pressed_ = id;
        CKeldDlg::OnOK();
        return 1;
    }
    return CInfoDlg::OnCommand(wParam, lParam);
}

void CCorpsInfoDlg::BuildPanel() {
    CInfoDlg::BuildPanel();
    AddFramePanel({76, 100, 702, 260}, 0, 0);
    AddFramePanel({76, 268, 716, 428}, 0, 0);
    SetHeader(kTitle, 12, 10, false, false);
    chiefTitle_ = CreateLineText(FixedTextOf(FixedTextId::kStatusCommander), 1, 96, 120, 4, 1,
                                 CKeldText::kCentre, kLineLayer);
    AddVerticalRule(294, 288, 120, 0);
    AddVerticalRule(494, 288, 120, 0);
    AllocateLines(kLineCount);
    CreateLines(kLines, 0, kLineCount, kLineLayer);
}

int CCorpsInfoDlg::ShowRecord() {
    record_ = RecordCast<CForceData>(GetCurrentRecord());
    if (record_ == nullptr) {
        return 0;
    }
    BeginUpdate();
    SetNamePlate(-1);
    RefreshValues();
    card_.SetPerson(record_->GetLeader());
    CKeldDataList ordered;
    EnableItem(kCitiesId, record_->CountOwnCities() > 0);
    EnableItem(kBuildingsId, true);
    EnableItem(kUnitsId, record_->CollectOwnUnits(ordered, CUnitList::HasMilitaryOrder) > 0);
    EnableItem(kPersonsId, true);
    InvalidateAll();
    EndUpdate();
    return 1;
}
