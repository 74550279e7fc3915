/*
 * Shows one force at a time: its leader on a card, its values in two framed panels and four
 * command buttons. BuildPanel makes the frames, the commander title and the empty lines from a
 * table, and ShowRecord fills them for the current record. No line is overwritten after
 * RefreshValues, so the table alone decides what the lines show. ShowRecord also hands the leader
 * to the card and sets which buttons can be pressed.
 */
#include "ui/corps_info_dlg.h"

#include "framework/visual_object.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/unit_list.h"

namespace {

constexpr std::uint32_t kCorpsInfoLayoutId = 312;
constexpr InfoKindDesc kCorpsInfoKind = {8257, 4, 5, 16};

constexpr const char* kCorpsInfoTitle = "\xad\x78\xb9\xce\xb1\xa1\xb3\xf8";  // 軍團情報

constexpr InfoCommandButton kCorpsInfoButtons[] = {
    {CCorpsInfoDlg::kCitiesId, 497, InfoCommandList::kCities, 8246, 8247},
    {CCorpsInfoDlg::kBuildingsId, 541, InfoCommandList::kRegions, 8248, 8248},
    {CCorpsInfoDlg::kUnitsId, 585, InfoCommandList::kUnits, 8249, 8250},
    {CCorpsInfoDlg::kPersonsId, 629, InfoCommandList::kPersons, 8252, 8252},
};

// Rows 0 to 4 have 2 in the first field and lie in the upper panel. Rows 5 to 16 have 0 and fill
// the lower one in three columns of four, at x 96, 304 and 504.
constexpr InfoLineDesc kCorpsInfoLines[CCorpsInfoDlg::kLineCount] = {
    {2, 366, 120, 4, 8, 2, 2},   {2, 366, 152, 4, 8, 140, 1}, {2, 366, 184, 4, 8, 178, 1},
    {2, 524, 120, 4, 10, 78, 2}, {2, 524, 152, 4, 10, 79, 2}, {0, 96, 288, 8, 8, 27, 1},
    {0, 96, 320, 8, 8, 28, 1},   {0, 96, 352, 8, 8, 29, 1},   {0, 96, 384, 8, 8, 30, 1},
    {0, 304, 288, 8, 7, 160, 1}, {0, 304, 320, 8, 7, 162, 1}, {0, 304, 352, 8, 7, 164, 1},
    {0, 304, 384, 8, 7, 166, 1}, {0, 504, 288, 8, 8, 168, 1}, {0, 504, 320, 8, 8, 170, 1},
    {0, 504, 352, 8, 8, 172, 1}, {0, 504, 384, 8, 8, 174, 1},
};
constexpr int kCorpsInfoLineLayer = 4;

// The static layout is made on the first call and shared by all later windows of this class.
const LayoutRecord& CorpsInfoLayout() {
    static const InfoKindLayout layout(kCorpsInfoLayoutId, "CCorpsInfoDlg", kCorpsInfoButtons,
                                       true);
    return layout.Record();
}

}  // namespace

CCorpsInfoDlg::CCorpsInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoCommandDlg(CorpsInfoLayout(), list, record, kCorpsInfoKind, kCorpsInfoButtons, true) {}

CCorpsInfoDlg::~CCorpsInfoDlg() {
    // The objects show the title of this class: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CCorpsInfoDlg::BuildPanel() {
    CInfoCommandDlg::BuildPanel();
    AddFramePanel({76, 100, 702, 260}, 0, 0);
    AddFramePanel({76, 268, 716, 428}, 0, 0);
    SetHeader(kCorpsInfoTitle, 12, 10, false, false);
    // chiefTitle_ owns the text that the window shows, so it has to stay until the window is gone.
    chiefTitle_ = CreateLineText(FixedTextOf(FixedTextId::kStatusCommander), 1, 96, 120, 4, 1,
                                 CKeldText::kCentre, kCorpsInfoLineLayer);
    // The two rules at x 294 and 494 stand just left of the second and third columns.
    AddVerticalRule(294, 288, 120, 0);
    AddVerticalRule(494, 288, 120, 0);
    AllocateLines(kLineCount);
    CreateLines(kCorpsInfoLines, 0, kLineCount, kCorpsInfoLineLayer);
}

int CCorpsInfoDlg::ShowRecord() {
    record_ = RecordCast<CForceData>(GetCurrentRecord());
    // Without a force the call ends before BeginUpdate: the card, the lines and the buttons stay
    // as they were, but record_ is null.
    if (record_ == nullptr) {
        return 0;
    }
    BeginUpdate();
    SetNamePlate(-1);
    RefreshValues();
    Card().SetPerson(record_->GetLeader());
    CKeldDataList ordered;
    EnableItem(kCitiesId, record_->CountOwnCities() > 0);
    EnableItem(kBuildingsId, true);
    // HasMilitaryOrder goes in as the filter, so the button depends on units with such an order
    // and not on all units of the force. The list is dropped afterwards; only the count is used.
    EnableItem(kUnitsId, record_->CollectOwnUnits(ordered, CUnitList::HasMilitaryOrder) > 0);
    // Officers and regional buildings can be asked for with any force, as no count is taken for
    // them.
    EnableItem(kPersonsId, true);
    InvalidateAll();
    EndUpdate();
    return 1;
}
