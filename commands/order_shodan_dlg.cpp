#include "commands/order_shodan_dlg.h"
#include "commands/formatted_numbers.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "game/world/game_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kFirstParamId = 1100;
constexpr int kPlateCount = 5;

constexpr int kLayoutKey = 220;
constexpr int kLeft = 252;
constexpr int kTop = 320;
constexpr int kWidth = 520;
constexpr int kHeight = 128;

// Explanations.
constexpr int kChooseExplanation = 8073;
constexpr int kExecuteExplanation = 8105;
constexpr int kChoosePrompt = 7937;
constexpr int kCancelExplanation = 8071;

constexpr int kFirstAbilityParam = 27;
constexpr int kLoyaltyParam = 81;

constexpr const char* kTarget = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將
constexpr const char* kLeadership = "\xb2\xce\xb2\x76";              // 統率
constexpr const char* kWar = "\xaa\x5a\xa4\x4f";                     // 武力
constexpr const char* kIntelligence = "\xb4\xbc\xa4\x4f";            // 智力
constexpr const char* kPolitics = "\xac\x46\xaa\x76";                // 政治
constexpr const char* kLoyalty = "\xa9\xbe\xb8\xdb";                 // 忠誠

LayoutItem g_items[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShodanDlg::kChooseButtonId, 0,
                   0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderShodanDlg::kCardId, 104, 0, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kFirstParamId, 312, 0, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kFirstParamId + 1, 312, 32, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kFirstParamId + 2, 312, 64, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kFirstParamId + 3, 312, 96, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kFirstParamId + 4, 416, 0, 48, 24),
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

const char* const g_texts[] = {
    kTarget,  nullptr, kLeadership, kWar,    kIntelligence, kPolitics,
    kLoyalty, nullptr, nullptr,     nullptr, nullptr,       nullptr,
};
static_assert(std::size(g_texts) == std::size(g_items));

LayoutRecord g_record{kLayoutKey,
                      "",
                      CKeldDlg::kStylePopup,
                      0,
                      0,
                      static_cast<std::uint32_t>(std::size(g_items)),
                      g_items,
                      kLeft,
                      kTop,
                      kLeft + kWidth,
                      kTop + kHeight,
                      g_texts};

}  // namespace

COrderShodanDlg::COrderShodanDlg(const CPersonList& candidates, CForceData* force)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationId), force_(force) {
    candidates_.Copy(candidates);
}

COrderShodanDlg::~COrderShodanDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderShodanDlg::OnInitDialog() {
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
    if (id >= kFirstParamId && id < kFirstParamId + kPlateCount) {
        return &params_[id - kFirstParamId];
    }
    if (id >= kFirstValueId && id < kFirstValueId + kPlateCount) {
        return &values_[id - kFirstValueId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderShodanDlg::SetupContents() {
    EnableItem(kChooseButtonId, candidates_.GetCount() > 1);
    if (candidates_.GetCount() == 1) {
        target_ = DowncastIfValid<CPersonData>(candidates_.GetHead());
    }
}

void COrderShodanDlg::Refresh(int flag) {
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
        std::snprintf(value, sizeof value, "%3s", param.c_str());
        loyalty = value;
    }
    values_[4].SetText(loyalty, CKeldText::kCentre);
    card_.SetPerson(valid ? target_ : nullptr);
    EnableItem(kExecuteId, valid);
}

void COrderShodanDlg::UpdateExplanations() {
    button_.SetExplanationId(kChooseExplanation, 1);
    button_.SetExplanationId(kExplanationId, 0);
    ExecuteButton().SetExplanationId(kExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kChoosePrompt, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationId, 0);
}

platform::LRESULT COrderShodanDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    if (static_cast<int>(platform::LowWord(wParam)) == kChooseButtonId) {
        DlgRefreshGuard refresh(this);
        ChooseTarget();
        return 1;
    }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderShodanDlg::ChooseTarget() {
    candidates_.SortByParam(kLoyaltyParam, kSortDescending);
    CPersonData* chosen = target_;
    if (PickPerson(chosen, candidates_, kChoosePrompt,
                   GetExtraPage(kPersonListKind, kPersonExecutePage), 0, nullptr) == 1) {
        target_ = chosen;
    }
}

void COrderShodanDlg::OnOK() {
    resultPerson_ = target_;
    GetGameState().SetFlagsB(kExecutedFlag, true);
    COrderPersonDlg::OnOK();
}
