/*
 * Runs the dialog in which a treasure is confiscated from the officer holding it, and shows what
 * the holder loses and the ruler gains. Picking a treasure sets item_ and holder_ together, while
 * ruler_ is worked out once during setup. Refresh turns these three into texts and hands them to
 * plates_, which owns most of the controls the layout table places. Only the treasure is passed on
 * as the result.
 */
#include "commands/order_bosshuu_dlg.h"

#include <iterator>

#include "commands/commands_shared.h"
#include "commands/treasure_texts.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kFirstCaptionId = 1100;
constexpr int kConfiscationFirstParamId = 1102;
constexpr int kHolderAbilityNameId = 1104;
constexpr int kConfiscationRulerAbilityNameId = 1106;
// The value plates start with the treasure's name, hence the same number as kConfiscationNameId,
// and run on to 1115. The parameter plates occupy 1102 to 1106 just below, so a new plate in
// either group would shift the ids after it.
constexpr int kConfiscationFirstValueId = 1107;
constexpr int kConfiscationNameId = 1107;
constexpr int kConfiscationKindId = 1108;
constexpr int kConfiscationEffectId = 1109;
constexpr int kConfiscationAbilityId = 1110;
constexpr int kConfiscationTacticId = 1111;
constexpr int kConfiscationDescriptionId = 1112;
constexpr int kHolderAbilityId = 1113;
constexpr int kHolderLoyaltyId = 1114;
constexpr int kConfiscationRulerAbilityId = 1115;
constexpr int kHolderCardId = TreasurePlates::kFirstCardId;

constexpr int kCaptionCount = 2;

constexpr int kConfiscationLayoutKey = 219;
constexpr int kConfiscationLeft = 292;
constexpr int kConfiscationTop = 168;
constexpr int kConfiscationWidth = 440;
constexpr int kConfiscationHeight = 432;

// Explanations.
constexpr int kConfiscationExecuteExplanation = 8103;

constexpr const char* kHolder = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將

// The last four numbers place a control within the dialog. The effect plate, for example, starts
// at 360 and is 80 wide, ending at 440, the width of the dialog. The order of the entries matters
// because the text table below is matched to them by position.
LayoutItem g_confiscationItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kItemButtonId, 0, 0, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationNameId, 104, 0, 112, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlate, 0, kPictureId, 104, 40, 144, 144),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1102, 248, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationKindId, 304, 4, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationEffectId, 360, 4, 80, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1103, 248, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationAbilityId, 304, 36, 72, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationTacticId, 384, 36, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationDescriptionId, 248, 80, 192, 96),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1100, 0, 184, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kHolderCardId, 104, 184, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kHolderAbilityNameId, 312, 184, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kHolderAbilityId, 368, 184, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1105, 312, 216, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kHolderLoyaltyId, 368, 216, 64, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1101, 0, 312, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kRulerCardId, 104, 312, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kConfiscationRulerAbilityNameId, 312, 312, 48,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kConfiscationRulerAbilityId, 368, 312, 64, 24),
};

// Entry i is the fixed text of layout item i: index 0 labels the item button, 10 the holder
// caption and 16 the ruler caption. The null entries have no fixed text, among them the two
// ability names at 12 and 18, since the ability depends on the treasure.
const char* const g_confiscationTexts[] = {
    kTreasure, nullptr, nullptr, kKind,   nullptr,  nullptr, kAbility, nullptr, nullptr, nullptr,
    kHolder,   nullptr, nullptr, nullptr, kLoyalty, nullptr, kRuler,   nullptr, nullptr, nullptr,
};
// Stops the build if an item is added without its text entry. It compares counts only, so a wrong
// order would pass.
static_assert(std::size(g_confiscationTexts) == std::size(g_confiscationItems));

// The record stores edges, not sizes: the right edge is 292 + 440 = 732 and the bottom edge 168 +
// 432 = 600.
LayoutRecord g_confiscationRecord{kConfiscationLayoutKey,
                                  "",
                                  CKeldDlg::kStylePopup,
                                  0,
                                  0,
                                  static_cast<std::uint32_t>(std::size(g_confiscationItems)),
                                  g_confiscationItems,
                                  kConfiscationLeft,
                                  kConfiscationTop,
                                  kConfiscationLeft + kConfiscationWidth,
                                  kConfiscationTop + kConfiscationHeight,
                                  g_confiscationTexts};

}  // namespace

// plates_ is told where its two id groups begin, and these numbers have to agree with the layout
// table.
COrderBosshuuDlg::COrderBosshuuDlg(const CItemList& treasures)
    : COrderPersonDlg(&g_confiscationRecord, 0, kCommandCode, kExplanationMessage),
      plates_(kConfiscationFirstParamId, kConfiscationFirstValueId) {
    treasures_ = treasures;
}

COrderBosshuuDlg::~COrderBosshuuDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderBosshuuDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// The button and the two captions, 1100 and 1101, belong to the dialog itself. What remains is
// offered to plates_, and the base class is asked only when that returns null.
CDIB* COrderBosshuuDlg::GetItemObject(int id) {
    if (id == kItemButtonId) {
        return &button_;
    }
    if (id >= kFirstCaptionId && id < kFirstCaptionId + kCaptionCount) {
        return &captions_[id - kFirstCaptionId];
    }
    if (CDIB* plate = plates_.GetItemObject(id)) {
        return plate;
    }
    return COrderPersonDlg::GetItemObject(id);
}

// Finds the ruler by way of the first treasure: holder, home, top force, ruler. An invalid home or
// force ends the chain with a null ruler.
void COrderBosshuuDlg::SetupContents() {
    auto* first = static_cast<CItemData*>(treasures_.GetHead());
    if (IsValidData(first) && IsValidData(first->GetHolder())) {
        // A single treasure needs no picking, so it and its holder are selected at once. The item
        // button then stays disabled, as it needs at least two.
        if (treasures_.GetCount() == 1) {
            item_ = first;
            holder_ = first->GetHolder();
        }
        // The ruler is the one of the first holder's realm; every treasure
        // offered is of that realm.
        const CChiikiBuildingData* home = first->GetHolder()->GetLocationHome();
        const auto* top =
            IsValidData(home) ? static_cast<const CForceData*>(home->GetTopForce()) : nullptr;
        ruler_ = IsValidData(top) ? top->GetRuler() : nullptr;
    }
    // Card 1 is the ruler's and is filled once, because picking another treasure does not change
    // ruler_. Card 0 is the holder's and is set on each refresh.
    plates_.SetCardPerson(1, ruler_);
    EnableItem(kItemButtonId, treasures_.GetCount() >= 2);
}

void COrderBosshuuDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const bool hasItem = IsValidData(item_);
    plates_.ShowTreasure(*this, item_);
    // -1 stands for no ability. The tests for ability >= 0 below then leave both ability texts
    // empty.
    const int ability = hasItem ? item_->GetAbilityKind() : -1;

    const bool hasHolder = IsValidData(holder_);
    std::string loyalty;
    // For a captive holder the loyalty text stays empty, even though the treasure can still be
    // confiscated.
    if (hasItem && hasHolder && holder_->GetStatus() != kStatusCaptive) {
        loyalty = ConfiscationLoyaltyText(holder_->GetLoyalty(), item_->GetWorthValue());
    }
    plates_.SetValue(kHolderLoyaltyId, loyalty);

    std::string holderAbility;
    if (ability >= 0 && hasHolder) {
        // The holder's bonus is asked for with the treasure itself as third argument, the ruler's
        // below with null. The first describes a loss and the second a gain, so the two calls are
        // not interchangeable.
        holderAbility = ConfiscatedAbilityText(holder_->GetAbility(ability),
                                               EffectiveBonus(item_, holder_, item_));
    }
    std::string rulerAbility;
    if (ability >= 0 && IsValidData(ruler_)) {
        rulerAbility =
            AbilityGainText(ruler_->GetAbility(ability), EffectiveBonus(item_, ruler_, nullptr));
    }
    // Both strings are passed on even when empty, so the figures of an earlier selection are
    // replaced.
    plates_.ShowValue(*this, kHolderAbilityId, holderAbility);
    plates_.ShowValue(*this, kConfiscationRulerAbilityId, rulerAbility);

    plates_.SetCardPerson(0, holder_);
    EnableItem(kExecuteId, hasHolder && hasItem);
}

void COrderBosshuuDlg::UpdateExplanations() {
    button_.SetExplanationId(kItemExplanation, 1);
    button_.SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kConfiscationExecuteExplanation, 1);
    // Slot 0 is the text for the unusable button, slot 1 for the usable one. Without a valid
    // treasure the player is told to choose one.
    ExecuteButton().SetExplanationId(IsValidData(item_) ? kExplanationMessage : kChooseItemPrompt,
                                     0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderBosshuuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    if (static_cast<int>(wParam) == kItemButtonId) {
        DlgRefreshGuard refresh(this);
        // The guard above is bound to this scope, so the refresh comes after ChooseItem has
        // updated the selection, also when it returned without a change.
        ChooseItem();
        return 1;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// Sorts the dialog's own list by the treasure key, highest first, before each picking. The choice
// goes through a local pointer, so a cancelled or invalid pick leaves the selection as it was.
void COrderBosshuuDlg::ChooseItem() {
    treasures_.SortByKey(&TreasureSortKey, kSortDescending);
    CItemData* chosen = item_;
    if (PickItem(chosen, treasures_, kChooseItemPrompt, nullptr, 0, nullptr) == 1 &&
        IsValidData(chosen)) {
        item_ = chosen;
        // The holder has to change together with the treasure. Refresh combines the two for
        // loyalty and ability, and would otherwise show one officer's figures with another's
        // treasure.
        holder_ = chosen->GetHolder();
    }
}

void COrderBosshuuDlg::OnOK() {
    resultItem_ = item_;
    COrderPersonDlg::OnOK();
}
