#include "commands/order_juyo_dlg.h"

#include "commands/treasure_texts.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kItemButtonId = 1000;
constexpr int kTargetButtonId = 1001;
constexpr int kRulerCaptionId = 1100;
constexpr int kFirstParamId = 1101;
constexpr int kTargetAbilityNameId = 1103;
constexpr int kRulerAbilityNameId = 1105;
constexpr int kFirstValueId = 1106;
constexpr int kNameId = 1106;
constexpr int kKindId = 1107;
constexpr int kEffectId = 1108;
constexpr int kAbilityId = 1109;
constexpr int kTacticId = 1110;
constexpr int kDescriptionId = 1111;
constexpr int kTargetAbilityId = 1112;
constexpr int kTargetLoyaltyId = 1113;
constexpr int kRulerAbilityId = 1114;
constexpr int kPictureId = TreasurePlates::kPictureId;
constexpr int kTargetCardId = TreasurePlates::kFirstCardId;
constexpr int kRulerCardId = TreasurePlates::kFirstCardId + 1;

constexpr int kLayoutKey = 218;
constexpr int kLeft = 292;
constexpr int kTop = 168;
constexpr int kWidth = 440;
constexpr int kHeight = 432;

// Explanations.
constexpr int kItemExplanation = 8072;
constexpr int kTargetExplanation = 8073;
constexpr int kExecuteExplanation = 8102;
constexpr int kCancelExplanation = 8071;
constexpr int kChooseItemPrompt = 7942;
constexpr int kChooseTargetPrompt = 7937;

constexpr int kLoyaltyParam = 81;

constexpr const char* kTreasure = "\xc4\x5f\xaa\xab";                // 寶物
constexpr const char* kTarget = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將
constexpr const char* kRuler = "\xa7\x67\xa5\x44";                   // 君主
constexpr const char* kKind = "\xba\xd8\xc3\xfe";                    // 種類
constexpr const char* kAbility = "\xaf\xe0\xa4\x4f";                 // 能力
constexpr const char* kLoyalty = "\xa9\xbe\xb8\xdb";                 // 忠誠

LayoutItem g_items[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kItemButtonId, 0, 0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kNameId, 104, 0, 112, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, kPictureId, 104, 40, 144, 144),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1101, 248, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kKindId, 304, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kEffectId, 360, 4, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1102, 248, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kAbilityId, 304, 36, 72, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTacticId, 384, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kDescriptionId, 248, 80, 192, 96),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kTargetButtonId, 0, 184, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kTargetCardId, 104, 184, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kTargetAbilityNameId, 312, 184, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTargetAbilityId, 368, 184, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1104, 312, 216, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTargetLoyaltyId, 368, 216, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kRulerCaptionId, 0, 312, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kRulerCardId, 104, 312, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kRulerAbilityNameId, 312, 312, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kRulerAbilityId, 368, 312, 64, 24),
};

const char* const g_texts[] = {
    kTreasure, nullptr, nullptr, kKind,   nullptr,  nullptr, kAbility, nullptr, nullptr, nullptr,
    kTarget,   nullptr, nullptr, nullptr, kLoyalty, nullptr, kRuler,   nullptr, nullptr, nullptr,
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

COrderJuyoDlg::COrderJuyoDlg(const CPersonList& candidates)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationMessage),
      plates_(kFirstParamId, kFirstValueId) {
    candidates_ = candidates;
}

COrderJuyoDlg::~COrderJuyoDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderJuyoDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderJuyoDlg::GetItemObject(int id) {
    switch (id) {
        case kItemButtonId:
        case kTargetButtonId:
            return &buttons_[id - kItemButtonId];
        case kRulerCaptionId:
            return &caption_;
        default:
            break;
    }
    if (CDIB* plate = plates_.GetItemObject(id)) {
        return plate;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderJuyoDlg::SetupContents() {
    if (!candidates_.IsEmpty()) {
        const auto* first = static_cast<const CPersonData*>(candidates_.GetHead());
        const CChiikiBuildingData* home = first->GetLocationHome();
        const auto* top =
            IsValidData(home) ? static_cast<const CForceData*>(home->GetTopForce()) : nullptr;
        ruler_ = IsValidData(top) ? top->GetRuler() : nullptr;
    }
    if (IsValidData(ruler_)) {
        ruler_->CopyItemList(items_);
    }
    plates_.SetCardPerson(1, ruler_);
    EnableItem(kItemButtonId, items_.GetCount() >= 2);
    EnableItem(kTargetButtonId, candidates_.GetCount() >= 2);
    if (items_.GetCount() == 1) {
        item_ = static_cast<CItemData*>(items_.GetHead());
    }
    if (candidates_.GetCount() == 1) {
        target_ = static_cast<CPersonData*>(candidates_.GetHead());
    }
}

void COrderJuyoDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const bool hasItem = IsValidData(item_);
    const bool hasTarget = IsValidData(target_);
    plates_.ShowTreasure(*this, item_);
    const int ability = hasItem ? item_->GetAbilityKind() : -1;

    std::string loyalty;
    std::string targetAbility;
    if (hasItem && hasTarget) {
        loyalty = GrantLoyaltyText(target_->GetParam(kLoyaltyParam), item_->GetWorthValue());
        if (ability >= 0) {
            targetAbility = AbilityGainText(target_->GetAbility(ability),
                                            EffectiveBonus(item_, target_, nullptr));
        }
    }
    std::string rulerAbility;
    if (hasItem && IsValidData(ruler_) && ability >= 0) {
        rulerAbility =
            AbilityLossText(ruler_->GetAbility(ability), EffectiveBonus(item_, ruler_, item_));
    }
    plates_.SetValue(kTargetLoyaltyId, loyalty);
    plates_.ShowValue(*this, kTargetAbilityId, targetAbility);
    plates_.ShowValue(*this, kRulerAbilityId, rulerAbility);

    plates_.SetCardPerson(0, target_);
    EnableItem(kExecuteId, hasItem && hasTarget);
}

void COrderJuyoDlg::UpdateExplanations() {
    buttons_[0].SetExplanationId(kItemExplanation, 1);
    buttons_[0].SetExplanationId(kExplanationMessage, 0);
    buttons_[1].SetExplanationId(kTargetExplanation, 1);
    buttons_[1].SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kExecuteExplanation, 1);
    const int missing = !IsValidData(item_)     ? kChooseItemPrompt
                        : !IsValidData(target_) ? kChooseTargetPrompt
                                                : kExplanationMessage;
    ExecuteButton().SetExplanationId(missing, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderJuyoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kItemButtonId: {
            DlgRefreshGuard refresh(this);
            ChooseItem();
            return 1;
        }
        case kTargetButtonId: {
            DlgRefreshGuard refresh(this);
            ChooseTarget();
            return 1;
        }
        default:
            break;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderJuyoDlg::ChooseItem() {
    items_.SortByKey(&TreasureSortKey, kSortDescending);
    CItemData* chosen = item_;
    if (PickItem(chosen, items_, kChooseItemPrompt, nullptr, 0, nullptr) == 1) {
        item_ = chosen;
    }
}

void COrderJuyoDlg::ChooseTarget() {
    candidates_.SortByParam(kLoyaltyParam, kSortAscending);
    CPersonData* chosen = target_;
    if (PickPerson(chosen, candidates_, kChooseTargetPrompt,
                   GetExtraPage(kPersonListKind, kPersonBestowPage), 0, nullptr) == 1) {
        target_ = chosen;
    }
}

void COrderJuyoDlg::OnOK() {
    resultPerson_ = target_;
    resultItem_ = item_;
    COrderPersonDlg::OnOK();
}
