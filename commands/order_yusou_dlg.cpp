/*
 * Runs the order dialog for a convoy of soldiers: the player picks one commander and a number of
 * soldiers, and both go into a unit dispatch order. OnInitDialog fills the fixed contents through
 * SetupContents and the changing ones through Refresh. The commander, the soldier count and its
 * limit are the shared state: ChooseCommander and EnterSoldiers change them, while Refresh shows
 * them and decides whether the order can be executed. The choices reach order_ only in OnOK, which
 * depends on Refresh having kept the execute button off while one is missing.
 */
#include "commands/order_yusou_dlg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "game/flow/transport_retreat.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/world_tables.h"
#include "ui/list_picks.h"

namespace {

constexpr int kConvoyLayoutKey = 212;
constexpr int kConvoyDialogExplanation = 6039;

// The transport formations on land and on water, and the officer's cell.
constexpr int kTransportFormation = 12;
constexpr int kTransportShip = 24;
constexpr int kCommanderCell = 4;

// The picker's order: troop limit first, then leadership.
constexpr int kTroopLimitParam = 84;

// The ids of each group run on without gaps, because GetItemObject turns an id into an array index
// by subtracting the first one.
constexpr int kConvoyFirstParamId = 1107;
constexpr int kConvoyFirstValueId = 1111;
constexpr int kConvoyCardId = 2200;
// Indexes into values_, and also offsets from kConvoyFirstValueId: the soldiers plate has index 2
// and therefore id 1113.
constexpr int kConvoyRankValue = 0;
constexpr int kLimitValue = 1;
constexpr int kConvoySoldiersValue = 2;
constexpr int kConvoyMoraleValue = 3;

// "執行武將", "輸送"
constexpr char kCommanderButton[] = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";
constexpr char kConvoyColumnTitle[] = "\xbf\xe9\xb0\x65";

// The first column, 84, is also the parameter that weighs most in the picker's sort key.
constexpr uint8_t kConvoyPickerColumns[] = {84, 27, 28, 29, 30, 162, 96};

// Sizes both the item array and the text array and is stored in the record, so a new item needs
// this count raised and an entry in both arrays.
constexpr int kConvoyItemCount = 12;

// Positions are relative to the dialog's own corner. Each id here has to be one that GetItemObject
// can resolve, and the order of the entries has to match g_convoyTexts.
std::array<LayoutItem, kConvoyItemCount> g_convoyItems = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kCaptionPlateId, 0, 0, 256, 32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 448, 5),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderYusouDlg::kCommanderId, 0, 48,
                   104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kConvoyCardId, 104, 48, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kConvoyFirstParamId, 312, 48, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConvoyFirstValueId, 368, 48, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kConvoyFirstParamId + 1, 312, 80, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConvoyFirstValueId + 1, 368, 80, 56, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderYusouDlg::kSoldiersId, 0, 176,
                   104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConvoyFirstValueId + 2, 104, 176, 120, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kCaptionPlateId + 1, 0, 216, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConvoyFirstValueId + 3, 104, 216, 40, 32),
};

// The fixed texts, in item order.
const char* const g_convoyTexts[kConvoyItemCount] = {
    nullptr,  nullptr, kCommanderButton, nullptr, kRank,       nullptr,
    kCommand, nullptr, kSoldiersText,    nullptr, kMoraleText, nullptr};

// The corners 288,256 and 736,512 make the dialog 448 wide and 256 high, so the 448 wide separator
// spans it fully.
LayoutRecord g_convoyRecord{kConvoyLayoutKey,
                            "COrderYusouDlg",
                            CKeldDlg::kStylePopup,
                            0,
                            0,
                            kConvoyItemCount,
                            g_convoyItems.data(),
                            288,
                            256,
                            736,
                            512,
                            g_convoyTexts};

// Packs two criteria into one number: as long as leadership stays below 128 it only breaks ties. A
// limit of 5000 with leadership 90 gives 640090, ahead of 4999 with 127, which gives 639999.
int KeyTroopLimitThenLeadership(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    return person != nullptr
               ? person->GetParam(kTroopLimitParam) * 128 + person->GetParam(kLeadershipParam)
               : 0;
}

}  // namespace

// The order and the candidates are copied, so sorting and editing here leave the caller's objects
// alone. The first officer of the order, if there is one, becomes the preset commander.
COrderYusouDlg::COrderYusouDlg(CChiikiBuildingData* facility, const CPersonList& candidates,
                               const CUnitDispatchOrder& order)
    : COrderPersonDlg(&g_convoyRecord, -1, kTransportCode, kConvoyDialogExplanation),
      facility_(facility) {
    order_.CopyFrom(order, false);
    candidates_.Copy(candidates);
    commander_ = DowncastIfValid<CPersonData>(order.officers.GetAtIndex(0));
    if (commander_ != nullptr) {
        const CChiikiBuildingData* home = commander_->GetLocationHome();
        limit_ =
            std::min(commander_->GetRankOrderValue(), IsValidData(home) ? home->GetSoldiers() : 0);
        // A preset commander keeps the order's own count instead of being raised to the limit. If
        // that count exceeds limit_, Refresh leaves the execute button off.
        soldiers_ = order.soldiers;
    }
}

COrderYusouDlg::~COrderYusouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The limit is the smaller of what the commander may lead and what the facility holds, and the
// count starts at that full amount. With 5000 allowed and a garrison of 3200, both become 3200;
// without a commander both become 0.
void COrderYusouDlg::SetLimitFromCommander() {
    const int garrison = IsValidData(facility_) ? facility_->GetSoldiers() : 0;
    limit_ = commander_ != nullptr ? std::min(commander_->GetRankOrderValue(), garrison) : 0;
    soldiers_ = limit_;
}

int COrderYusouDlg::OnInitDialog() {
    const int result = COrderPersonDlg::OnInitDialog();
    // SetupContents may select the only candidate, so it has to run before Refresh shows the
    // commander and sets the buttons.
    SetupContents();
    Refresh(0);
    return result;
}

CDIB* COrderYusouDlg::GetItemObject(int id) {
    if (id >= kCaptionPlateId && id < kCaptionPlateId + 2) {
        return &captions_[id - kCaptionPlateId];
    }
    if (id >= kConvoyFirstParamId && id < kConvoyFirstParamId + 2) {
        return &params_[id - kConvoyFirstParamId];
    }
    if (id >= kConvoyFirstValueId && id < kConvoyFirstValueId + 4) {
        return &values_[id - kConvoyFirstValueId];
    }
    switch (id) {
        case kCommanderId:
            return &buttons_[0];
        case kSoldiersId:
            return &buttons_[1];
        case kConvoyCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderYusouDlg::SetupContents() {
    // An invalid facility leaves just the head of the title.
    const std::string title =
        kTitleHead + (IsValidData(facility_) ? facility_->FullNameText() : std::string());
    // Eight pixels for each byte plus a margin of 32, so a two-byte character gets 16: a title of
    // 12 bytes makes the caption 128 wide.
    captions_[0].SetWidth(static_cast<int>(title.size()) * 8 + 32);
    captions_[0].SetText(title, CKeldText::kCentre);
    if (commander_ == nullptr) {
        limit_ = IsValidData(facility_) ? facility_->GetSoldiers() : 0;
    }
    // The morale is written only here, since no choice in this dialog changes it; Refresh leaves
    // this plate alone.
    values_[kConvoyMoraleValue].SetText(
        FormatNumbers("%3d", IsValidData(facility_) ? facility_->GetMorale() : 0),
        CKeldText::kCentre);
    // With a single candidate there is nothing to choose, so that officer is taken at once with
    // the largest possible count. The commander button then stays off, as it needs at least two
    // candidates.
    if (commander_ == nullptr && candidates_.GetCount() == 1) {
        commander_ = DowncastIfValid<CPersonData>(candidates_.GetAtIndex(0));
        SetLimitFromCommander();
    }
    EnableItem(kCommanderId, candidates_.GetCount() >= 2);
}

void COrderYusouDlg::Refresh(int flag) {
    // Only a call with flag 1 hands this dialog to the guard; the first fill from OnInitDialog
    // passes 0 and gives it null.
    UpdateGuard update(flag == 1 ? this : nullptr);
    card_.SetPerson(commander_);
    if (commander_ != nullptr) {
        const CShakuiData* rank = commander_->GetShakui();
        values_[kConvoyRankValue].SetText(IsValidData(rank) ? rank->Name() : kNoRank,
                                          CKeldText::kCentre);
        values_[kLimitValue].SetText(FormatNumbers("%5d", commander_->GetRankOrderValue()),
                                     CKeldText::kCentre);
    } else {
        values_[kConvoyRankValue].SetText("", CKeldText::kCentre);
        values_[kLimitValue].SetText("", CKeldText::kCentre);
    }
    const int garrison = IsValidData(facility_) ? facility_->GetSoldiers() : 0;
    // A count of zero is shown as a blank before the slash: 3000 of 8000 reads "3000/8000", and
    // none reads "   /8000".
    values_[kConvoySoldiersValue].SetText(soldiers_ > 0
                                              ? FormatNumbers("%d/%d", soldiers_, garrison)
                                              : FormatNumbers("   /%d", garrison),
                                          CKeldText::kCentre);
    EnableItem(kSoldiersId, commander_ != nullptr);
    // The upper bound matters for a count taken over from an earlier order, which has not been
    // through the number entry.
    EnableItem(kExecuteId, commander_ != nullptr && soldiers_ > 0 && soldiers_ <= limit_);
}

// The second argument selects the state the text belongs to: 1 for a usable button, 0 for an
// unusable one. The unusable texts depend on what is still missing, with the commander asked for
// before the soldiers.
void COrderYusouDlg::UpdateExplanations() {
    buttons_[0].SetExplanationId(8067, 1);
    buttons_[0].SetExplanationId(kConvoyDialogExplanation, 0);
    buttons_[1].SetExplanationId(8068, 1);
    buttons_[1].SetExplanationId(
        commander_ != nullptr ? kConvoyDialogExplanation : kChooseOfficersPrompt, 0);
    int executeOff = kConvoyDialogExplanation;
    if (commander_ == nullptr) {
        executeOff = kChooseOfficersPrompt;
    } else if (soldiers_ <= 0) {
        executeOff = 8056;
    }
    ExecuteButton().SetExplanationId(kConvoyDialogExplanation, 1);
    ExecuteButton().SetExplanationId(executeOff, 0);
    CancelButton().SetExplanationId(8071, 1);
    CancelButton().SetExplanationId(kConvoyDialogExplanation, 0);
}

void COrderYusouDlg::ChooseCommander() {
    if (candidates_.GetCount() <= 0) {
        return;
    }
    candidates_.SortByKey(&KeyTroopLimitThenLeadership, 0);
    const ListColumnPage columns{kConvoyPickerColumns, kConvoyColumnTitle};
    // The picker works on a copy, so a cancelled or invalid pick leaves commander_ as it was.
    CPersonData* picked = commander_;
    if (PickPerson(picked, candidates_, kChooseOfficersPrompt, &columns, 0, nullptr) == 1 &&
        IsValidData(picked)) {
        commander_ = picked;
        // Any confirmed pick, even of the same officer, replaces a number entered earlier with the
        // new limit.
        SetLimitFromCommander();
    }
}

void COrderYusouDlg::EnterSoldiers() {
    // The preview row shows the entered number unchanged. The request keeps only a pointer to it,
    // so the row has to live until RunNumberEntry returns.
    const CalcPreviewRow row{kSoldiersText, soldiers_, [](int n) { return n; }};
    NumberEntryRequest request;
    request.minimum = 1;
    request.maximum = limit_;
    request.initial = soldiers_;
    request.row1 = &row;
    int entered = soldiers_;
    if (RunNumberEntry(request, &entered) == 1) {
        soldiers_ = entered;
    }
}

platform::LRESULT COrderYusouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    // Other commands, such as execute and cancel, go on to the base class after a refresh.
    if (id != kCommanderId && id != kSoldiersId) {
        Refresh(1);
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // Stays in scope around both choices, since neither ChooseCommander nor EnterSoldiers calls
    // Refresh itself.
    DlgRefreshGuard refresh(this);
    if (id == kCommanderId) {
        ChooseCommander();
    } else {
        EnterSoldiers();
    }
    return 1;
}

// Writes the choices into order_ before the base class finishes the dialog. The commander is not
// tested here, so this must be reached only with one chosen. Clearing the officers first drops
// those of the copied order, leaving the commander as the sole officer.
void COrderYusouDlg::OnOK() {
    order_.officers.RemoveAll();
    order_.officers.AddTail(commander_);
    order_.soldiers = soldiers_;
    order_.landFormation = GetJinkeiData(kTransportFormation);
    order_.SetOfficerPosition(commander_, kCommanderCell);
    order_.waterFormation = GetJinkeiData(kTransportShip);
    COrderPersonDlg::OnOK();
}
