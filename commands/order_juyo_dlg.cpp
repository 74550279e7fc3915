/*
 * Runs the dialog in which a ruler gives one of his items to one of a list of people. Setup
 * derives the ruler from the first candidate and takes the items on offer from that ruler. The two
 * choice buttons then change only the chosen item and person, and Refresh works out every
 * displayed text from those two. The chosen pair becomes the result when the dialog is confirmed.
 * Init has to run setup before the first refresh, because setup may already choose an item or a
 * person that the refresh must show.
 */
#include "commands/order_juyo_dlg.h"

#include "commands/commands_shared.h"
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
constexpr int kTargetButtonId = 1001;
constexpr int kRulerCaptionId = 1100;
constexpr int kGrantFirstParamId = 1101;
constexpr int kTargetAbilityNameId = 1103;
constexpr int kGrantRulerAbilityNameId = 1105;
constexpr int kGrantFirstValueId = 1106;
constexpr int kGrantNameId = 1106;
constexpr int kGrantKindId = 1107;
constexpr int kGrantEffectId = 1108;
constexpr int kGrantAbilityId = 1109;
constexpr int kGrantTacticId = 1110;
constexpr int kGrantDescriptionId = 1111;
constexpr int kTargetAbilityId = 1112;
constexpr int kTargetLoyaltyId = 1113;
constexpr int kGrantRulerAbilityId = 1114;
constexpr int kTargetCardId = TreasurePlates::kFirstCardId;

constexpr int kGrantLayoutKey = 218;
constexpr int kGrantLeft = 292;
constexpr int kGrantTop = 168;
constexpr int kGrantWidth = 440;
constexpr int kGrantHeight = 432;

// Explanations.
constexpr int kGrantTargetExplanation = 8073;
constexpr int kGrantExecuteExplanation = 8102;
constexpr int kChooseTargetPrompt = 7937;

LayoutItem g_grantItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kItemButtonId, 0, 0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantNameId, 104, 0, 112, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, kPictureId, 104, 40, 144, 144),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1101, 248, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantKindId, 304, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantEffectId, 360, 4, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1102, 248, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantAbilityId, 304, 36, 72, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantTacticId, 384, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantDescriptionId, 248, 80, 192, 96),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kTargetButtonId, 0, 184, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kTargetCardId, 104, 184, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kTargetAbilityNameId, 312, 184, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTargetAbilityId, 368, 184, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1104, 312, 216, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kTargetLoyaltyId, 368, 216, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kRulerCaptionId, 0, 312, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kRulerCardId, 104, 312, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kGrantRulerAbilityNameId, 312, 312, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kGrantRulerAbilityId, 368, 312, 64, 24),
};

// Matched to g_grantItems by position: entry 10 labels the target button and entry 16 the ruler
// caption. A null entry gives its control no fixed text. The assertion below checks only the
// count, so an item inserted in the middle needs its text inserted at the same index here.
const char* const g_grantTexts[] = {
    kTreasure, nullptr, nullptr, kKind,   nullptr,  nullptr, kAbility, nullptr, nullptr, nullptr,
    kTarget,   nullptr, nullptr, nullptr, kLoyalty, nullptr, kRuler,   nullptr, nullptr, nullptr,
};
static_assert(std::size(g_grantTexts) == std::size(g_grantItems));

// The record takes edges, not sizes, so the right edge is 292 + 440 = 732 and the bottom edge 168
// + 432 = 600. This centres the dialog on (512, 384).
LayoutRecord g_grantRecord{kGrantLayoutKey,
                           "",
                           CKeldDlg::kStylePopup,
                           0,
                           0,
                           static_cast<std::uint32_t>(std::size(g_grantItems)),
                           g_grantItems,
                           kGrantLeft,
                           kGrantTop,
                           kGrantLeft + kGrantWidth,
                           kGrantTop + kGrantHeight,
                           g_grantTexts};

}  // namespace

COrderJuyoDlg::COrderJuyoDlg(const CPersonList& candidates)
    : COrderPersonDlg(&g_grantRecord, 0, kCommandCode, kExplanationMessage),
      plates_(kGrantFirstParamId, kGrantFirstValueId) {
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

// The two button ids must be consecutive, because the offset from kItemButtonId is the index into
// buttons_, and UpdateExplanations relies on 0 being the item and 1 the target. The treasure
// plates are asked before the base class, so they win if both know an id.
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
    // Only the first candidate is looked at: his home's top force supplies the ruler for the whole
    // list. If any link of that chain is invalid, ruler_ becomes null and no items are copied.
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
    // Card 1 belongs to the ruler and is filled only once, since he can't change while the dialog
    // is open. Card 0 is the target's and is set on each refresh.
    plates_.SetCardPerson(1, ruler_);
    // A button is of use only with at least two entries to choose from. With exactly one, the
    // entry is taken here and its button stays off; with none, the button is off as well and
    // nothing is chosen here.
    EnableItem(kItemButtonId, items_.GetCount() >= 2);
    EnableItem(kTargetButtonId, candidates_.GetCount() >= 2);
    if (items_.GetCount() == 1) {
        item_ = static_cast<CItemData*>(items_.GetHead());
    }
    if (candidates_.GetCount() == 1) {
        target_ = static_cast<CPersonData*>(candidates_.GetHead());
    }
}

// Flag 1 hands the dialog to the update guard, any other value hands it null; the first call from
// OnInitDialog passes 0.
void COrderJuyoDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const bool hasItem = IsValidData(item_);
    const bool hasTarget = IsValidData(target_);
    plates_.ShowTreasure(*this, item_);
    // A negative kind means that no ability is affected, so both ability texts below stay empty
    // while the loyalty text can still appear.
    const int ability = hasItem ? item_->GetAbilityKind() : -1;

    // The texts start empty and are written to the plates in every case, which clears the values
    // of an earlier choice when they no longer apply.
    std::string loyalty;
    std::string targetAbility;
    if (hasItem && hasTarget) {
        loyalty = GrantLoyaltyText(target_->GetParam(kLoyaltyParam), item_->GetWorthValue());
        if (ability >= 0) {
            targetAbility = AbilityGainText(target_->GetAbility(ability),
                                            EffectiveBonus(item_, target_, nullptr));
        }
    }
    // The ruler's loss depends on the item alone, so it can be shown before a target has been
    // chosen.
    std::string rulerAbility;
    if (hasItem && IsValidData(ruler_) && ability >= 0) {
        rulerAbility =
            AbilityLossText(ruler_->GetAbility(ability), EffectiveBonus(item_, ruler_, item_));
    }
    plates_.SetValue(kTargetLoyaltyId, loyalty);
    plates_.ShowValue(*this, kTargetAbilityId, targetAbility);
    plates_.ShowValue(*this, kGrantRulerAbilityId, rulerAbility);

    plates_.SetCardPerson(0, target_);
    EnableItem(kExecuteId, hasItem && hasTarget);
}

void COrderJuyoDlg::UpdateExplanations() {
    buttons_[0].SetExplanationId(kItemExplanation, 1);
    buttons_[0].SetExplanationId(kExplanationMessage, 0);
    buttons_[1].SetExplanationId(kGrantTargetExplanation, 1);
    buttons_[1].SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kGrantExecuteExplanation, 1);
    // Slot 0 holds the text for a button that is off. For the execute button it names the first
    // thing still lacking: the item before the target, and the general message once both are
    // there.
    const int missing = !IsValidData(item_)     ? kChooseItemPrompt
                        : !IsValidData(target_) ? kChooseTargetPrompt
                                                : kExplanationMessage;
    ExecuteButton().SetExplanationId(missing, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

// The two choosing methods change only fields and never call Refresh themselves, so the guard has
// to be created before the call and span it. Returning 1 ends the handling here; other commands
// refresh the dialog and go on to the base class.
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

// The picker works on a local copy that starts at the present item. Only a result of 1 is taken
// over, so leaving the list keeps the earlier choice.
void COrderJuyoDlg::ChooseItem() {
    items_.SortByKey(&TreasureSortKey, kSortDescending);
    CItemData* chosen = item_;
    if (PickItem(chosen, items_, kChooseItemPrompt, nullptr, 0, nullptr) == 1) {
        item_ = chosen;
    }
}

// Sorts ascending, so the least loyal people head the list.
void COrderJuyoDlg::ChooseTarget() {
    candidates_.SortByParam(kLoyaltyParam, kSortAscending);
    CPersonData* chosen = target_;
    if (PickPerson(chosen, candidates_, kChooseTargetPrompt,
                   GetExtraPage(kPersonListKind, kPersonBestowPage), 0, nullptr) == 1) {
        target_ = chosen;
    }
}

// The result fields are filled before the base class finishes the dialog. Nothing else in these
// methods writes them.
void COrderJuyoDlg::OnOK() {
    resultPerson_ = target_;
    resultItem_ = item_;
    COrderPersonDlg::OnOK();
}
