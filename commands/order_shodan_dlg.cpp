/*
 * Runs a dialog in which one person is picked from a copied candidate list and shown with a card,
 * four abilities and loyalty. target_ is the current pick: SetupContents or ChooseTarget sets it,
 * and Refresh derives the texts, the card and the state of the execute button from it. Confirming
 * copies it to resultPerson_ and sets a game state flag. SetupContents has to run before the first
 * Refresh, because it may already fill target_.
 */
#include "commands/order_shodan_dlg.h"
#include "commands/formatted_numbers.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "game/world/game_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kBeheadingFirstParamId = 1100;
constexpr int kPlateCount = 5;

constexpr int kBeheadingLayoutKey = 220;
constexpr int kBeheadingLeft = 252;
constexpr int kBeheadingTop = 320;
constexpr int kBeheadingWidth = 520;
constexpr int kBeheadingHeight = 128;

// Explanations.
constexpr int kBeheadingExecuteExplanation = 8105;
constexpr int kBeheadingChoosePrompt = 7937;

LayoutItem g_beheadingItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShodanDlg::kChooseButtonId, 0,
                   0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderShodanDlg::kCardId, 104, 0, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kBeheadingFirstParamId, 312, 0, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kBeheadingFirstParamId + 1, 312, 32, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kBeheadingFirstParamId + 2, 312, 64, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kBeheadingFirstParamId + 3, 312, 96, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kBeheadingFirstParamId + 4, 416, 0, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShodanDlg::kFirstValueId, 368, 0, 40, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShodanDlg::kFirstValueId + 1, 368, 32, 40,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShodanDlg::kFirstValueId + 2, 368, 64, 40,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShodanDlg::kFirstValueId + 3, 368, 96, 40,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShodanDlg::kLoyaltyValueId, 472, 0, 40,
                   24),
};

const char* const g_beheadingTexts[] = {
    kTarget,  nullptr, kLeadershipText, kWarText, kIntelligenceText, kPoliticsText,
    kLoyalty, nullptr, nullptr,         nullptr,  nullptr,           nullptr,
};
// Texts belong to items by position, so an item added or moved above needs the same change here.
// The assertion catches a different length but not a different order.
static_assert(std::size(g_beheadingTexts) == std::size(g_beheadingItems));

// The record takes edges, not sizes: the right edge is 252 + 520 = 772 and the bottom edge is 320
// + 128 = 448.
LayoutRecord g_beheadingRecord{kBeheadingLayoutKey,
                               "",
                               CKeldDlg::kStylePopup,
                               0,
                               0,
                               static_cast<std::uint32_t>(std::size(g_beheadingItems)),
                               g_beheadingItems,
                               kBeheadingLeft,
                               kBeheadingTop,
                               kBeheadingLeft + kBeheadingWidth,
                               kBeheadingTop + kBeheadingHeight,
                               g_beheadingTexts};

}  // namespace

COrderShodanDlg::COrderShodanDlg(const CPersonList& candidates, CForceData* force)
    : COrderPersonDlg(&g_beheadingRecord, 0, kCommandCode, kExplanationId), force_(force) {
    candidates_.Copy(candidates);
}

COrderShodanDlg::~COrderShodanDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderShodanDlg::OnInitDialog() {
    // Calls COrderDlg's step directly instead of going through COrderPersonDlg, then does the
    // set-up and the first refresh itself.
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderShodanDlg::GetItemObject(int id) {
    switch (id) {
        case kChooseButtonId:
            return &button_;
        case kCardId:
            return &card_;
        default:
            break;
    }
    if (id >= kBeheadingFirstParamId && id < kBeheadingFirstParamId + kPlateCount) {
        return &params_[id - kBeheadingFirstParamId];
    }
    // The parameter plates use ids 1100 to 1104 and the values follow at once with 1105 to 1109.
    // Id 1107 gives values_[2], and kLoyaltyValueId, 1109, gives values_[4]. A sixth plate would
    // run into the next range.
    if (id >= kFirstValueId && id < kFirstValueId + kPlateCount) {
        return &values_[id - kFirstValueId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderShodanDlg::SetupContents() {
    // A single candidate is taken at once, and the choose button is off because there is nothing
    // to choose. With an empty list the button is off too and target_ stays as it was.
    EnableItem(kChooseButtonId, candidates_.GetCount() > 1);
    if (candidates_.GetCount() == 1) {
        target_ = DowncastIfValid<CPersonData>(candidates_.GetHead());
    }
}

void COrderShodanDlg::Refresh(int flag) {
    // The update guard is active only for flag 1; the first call from OnInitDialog passes 0 and
    // runs without it.
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const bool valid = IsValidData(target_);
    for (int k = 0; k < 4; ++k) {
        values_[k].SetText(PersonParamText(target_, kFirstAbilityParam + k), CKeldText::kCentre);
    }
    std::string loyalty;
    if (valid) {
        std::string param;
        target_->GetParamText(param, kLoyaltyParam);
        char value[32];
        // Pads the number on the left to three characters, so 85 becomes a space and 85, while 100
        // fills the width. Without a valid target the text stays empty.
        std::snprintf(value, sizeof value, "%3s", param.c_str());
        loyalty = value;
    }
    values_[4].SetText(loyalty, CKeldText::kCentre);
    card_.SetPerson(valid ? target_ : nullptr);
    // Confirming depends on a valid target, which is what lets GetResultPerson promise a valid
    // person after a result of 1.
    EnableItem(kExecuteId, valid);
}

void COrderShodanDlg::UpdateExplanations() {
    button_.SetExplanationId(kChooseExplanation, 1);
    button_.SetExplanationId(kExplanationId, 0);
    ExecuteButton().SetExplanationId(kBeheadingExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kBeheadingChoosePrompt, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationId, 0);
}

platform::LRESULT COrderShodanDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    if (static_cast<int>(platform::LowWord(wParam)) == kChooseButtonId) {
        // Lives until after ChooseTarget returns, so the refresh sees the new target.
        DlgRefreshGuard refresh(this);
        ChooseTarget();
        return 1;
    }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderShodanDlg::ChooseTarget() {
    candidates_.SortByParam(kLoyaltyParam, kSortDescending);
    // The picker works on a local pointer, so leaving it without a decision keeps the earlier
    // target.
    CPersonData* chosen = target_;
    if (PickPerson(chosen, candidates_, kBeheadingChoosePrompt,
                   GetExtraPage(kPersonListKind, kPersonExecutePage), 0, nullptr) == 1) {
        target_ = chosen;
    }
}

void COrderShodanDlg::OnOK() {
    // resultPerson_ is written only on confirmation; after a cancel it is still null, even if a
    // target had been chosen.
    resultPerson_ = target_;
    GetGameState().SetFlagsB(kExecutedFlag, true);
    COrderPersonDlg::OnOK();
}
