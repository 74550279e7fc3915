/*
 * Shows a proposed new strategist beside the one in office, each with a card and his intelligence,
 * and lets the player change the proposal. OnInitDialog finds the strategist in office through the
 * first candidate's force and preselects a successor. ChooseStrategist can replace that choice
 * from a list, and Refresh copies both persons into the controls. newStrategist_ is the working
 * choice throughout and reaches resultPerson_ in OnOK.
 */
#include "commands/order_gunshi_dlg.h"

#include "commands/formatted_numbers.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/world/force_data.h"
#include "game/world/game_data.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kStrategistCaptionId = 1104;
// GetItemObject turns 1100 and 1101 into params_ and 1102 and 1103 into values_ by subtraction, so
// the ids of each pair must stay consecutive and the two blocks must not overlap.
constexpr int kStrategistFirstParamId = 1100;
constexpr int kStrategistFirstValueId = 1102;

constexpr int kStrategistLayoutKey = 215;
constexpr int kStrategistLeft = 304;
constexpr int kStrategistTop = 256;
constexpr int kStrategistWidth = 416;
constexpr int kStrategistHeight = 256;

// Explanations.
constexpr int kChooseUnusable = 8099;
constexpr int kStrategistExecuteExplanation = 8100;
constexpr int kStrategistChoosePrompt = 7949;

constexpr const char* kInOffice = "\xa6\x62\xa5\xf4\xad\x78\xae\x76";  // 在任軍師

LayoutItem g_strategistItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderGunshiDlg::kChooseButtonId, 0,
                   0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderGunshiDlg::kNewCardId, 104, 0, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kStrategistFirstParamId, 312, 0, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGunshiDlg::kNewIntelligenceId, 368, 0, 40,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kStrategistCaptionId, 0, 128, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderGunshiDlg::kInOfficeCardId, 104, 128, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kStrategistFirstParamId + 1, 312, 128, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderGunshiDlg::kInOfficeIntelligenceId, 368,
                   128, 40, 24),
};

// Matched to g_strategistItems by index: entry 0 labels the choose button and entry 4 the caption.
// A nullptr marks an item whose content is set at run time, such as a card. The assertion below
// checks the count, not the order.
const char* const g_strategistTexts[] = {
    kTarget, nullptr, kIntelligenceText, nullptr, kInOffice, nullptr, kIntelligenceText, nullptr,
};
static_assert(std::size(g_strategistTexts) == std::size(g_strategistItems));

LayoutRecord g_strategistRecord{kStrategistLayoutKey,
                                "",
                                CKeldDlg::kStylePopup,
                                0,
                                0,
                                static_cast<std::uint32_t>(std::size(g_strategistItems)),
                                g_strategistItems,
                                kStrategistLeft,
                                kStrategistTop,
                                kStrategistLeft + kStrategistWidth,
                                kStrategistTop + kStrategistHeight,
                                g_strategistTexts};

}  // namespace

COrderGunshiDlg::COrderGunshiDlg(const CPersonList& candidates)
    : COrderPersonDlg(&g_strategistRecord, 0, kCommandCode, kExplanationId) {
    candidates_.Copy(candidates);
}

COrderGunshiDlg::~COrderGunshiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        // Waiting for the base destructor would be too late: button_, cards_ and the other members
        // would already be destroyed, while GetItemObject hands out pointers to them.
        DestroyWindow();
    }
}

int COrderGunshiDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    // The force is taken from the first candidate, so the candidates are expected to serve one
    // force. With no candidate or no force there is no strategist in office.
    const auto* first = DowncastIfValid<CPersonData>(candidates_.GetHead());
    const auto* force =
        first != nullptr ? DowncastIfValid<CForceData>(first->GetTopForce()) : nullptr;
    inOffice_ = force != nullptr ? force->GetStrategist() : nullptr;
    if (!IsValidData(inOffice_)) {
        inOffice_ = nullptr;
    }
    CPersonList others;
    others.Copy(candidates_);
    if (inOffice_ != nullptr) {
        // Taking the strategist in office out of the copy keeps him from being proposed as his own
        // successor; candidates_ itself still holds him if he was in it.
        others.Remove(inOffice_);
    }
    others.SortByParam(kIntelligenceParam, kSortDescending);
    // With nobody in office the bar is 0, so the most intelligent candidate passes if his value is
    // not negative.
    const int bar = inOffice_ != nullptr ? inOffice_->GetParam(kIntelligenceParam) : 0;
    for (CGameData* record : others) {
        auto* person = DowncastIfValid<CPersonData>(record);
        // The order is descending, so the first match is the best one, and a tie is enough. With
        // 80 in office, candidates of 85 and 78 give 85; candidates of 75 and 70 give no proposal,
        // and Refresh then disables the execute button.
        if (person != nullptr && person->GetParam(kIntelligenceParam) >= bar) {
            newStrategist_ = person;
            break;
        }
    }
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderGunshiDlg::GetItemObject(int id) {
    switch (id) {
        case kChooseButtonId:
            return &button_;
        case kStrategistCaptionId:
            return &caption_;
        case kNewCardId:
        case kInOfficeCardId:
            // Works for both cards because the id of the card in office directly follows
            // kNewCardId.
            return &cards_[id - kNewCardId];
        case kStrategistFirstParamId:
        case kStrategistFirstParamId + 1:
            return &params_[id - kStrategistFirstParamId];
        case kStrategistFirstValueId:
        case kStrategistFirstValueId + 1:
            return &values_[id - kStrategistFirstValueId];
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderGunshiDlg::SetupContents() {
    // The fixed texts come with the layout: the button, the two "智力"
    // plates and the caption of the strategist in office.
}

void COrderGunshiDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    values_[0].SetText(PersonParamText(newStrategist_, kIntelligenceParam), CKeldText::kCentre);
    values_[1].SetText(PersonParamText(inOffice_, kIntelligenceParam), CKeldText::kCentre);
    cards_[0].SetPerson(newStrategist_);
    cards_[1].SetPerson(inOffice_);
    EnableItem(kExecuteId, IsValidData(newStrategist_));
}

void COrderGunshiDlg::UpdateExplanations() {
    button_.SetExplanationId(kChooseExplanation, 1);
    button_.SetExplanationId(kChooseUnusable, 0);
    ExecuteButton().SetExplanationId(kStrategistExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kStrategistChoosePrompt, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationId, 0);
}

platform::LRESULT COrderGunshiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    if (static_cast<int>(platform::LowWord(wParam)) == kChooseButtonId) {
        // The guard lives until the return, so its destructor runs after ChooseStrategist has
        // stored the new choice.
        DlgRefreshGuard refresh(this);
        ChooseStrategist();
        return 1;
    }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderGunshiDlg::ChooseStrategist() {
    CPersonList offered;
    offered.Copy(candidates_);
    offered.SortByParam(kIntelligenceParam, kSortDescending);
    // The picker works on a local copy, so any result other than 1 leaves newStrategist_ as it
    // was. Unlike the preselection, this list applies no intelligence bar and does not leave out
    // the strategist in office.
    CPersonData* chosen = newStrategist_;
    if (PickPerson(chosen, offered, kStrategistChoosePrompt,
                   GetExtraPage(kPersonListKind, kPersonStrategistPage), 0, nullptr) == 1) {
        newStrategist_ = chosen;
    }
}

void COrderGunshiDlg::OnOK() {
    // Stored before the base handler runs, so the result is in place when that handler ends the
    // dialog.
    resultPerson_ = newStrategist_;
    COrderPersonDlg::OnOK();
}
