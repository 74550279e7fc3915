/*
 * Runs the order dialog for sending a gift to another force: the player picks the receiving force,
 * the officer who carries it and the goods, which are funds, food or one treasure. The handlers
 * store their choice in force_, officer_ or goods_, then call Refresh, which rebuilds the display
 * and the button states from those members. What can be given comes from the giver, the top force
 * of the first officer in the list. SpeakAdvice comments on a complete choice, and OnOK copies the
 * choice into the result members once the player has confirmed it.
 */
#include "commands/order_zoutei_dlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/diplomacy_dlg_common.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "game/flow/diplomacy.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "ui/calc_dlg.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kGiftForceText = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";  // 對象勢力
constexpr const char* kTreasureText = "\xc4\x5f\xaa\xab";                   // 寶物

// Parameter plates 1101 and 1102 map to params_[0] and params_[1], which SetupContents labels as
// friendship and politics.
constexpr int kGiftFirstParamId = 1101;
constexpr int kGiftForceCaption = 5986;
constexpr int kTreasureCaption = 7942;
constexpr int kItemRankParam = 5;
constexpr int kItemValueParam = 9;

constexpr int kFundsExplanation = 8082;
constexpr int kNoFundsExplanation = 8242;
constexpr int kFoodExplanation = 8083;
constexpr int kNoFoodExplanation = 8279;
constexpr int kTreasureExplanation = 8072;
constexpr int kNoTreasureExplanation = 8224;
constexpr int kGiftExecuteExplanation = 8127;
constexpr int kNoGoodsExplanation = 8126;

// The buttons take their texts from SetupContents rather than from the record. Ids within the
// button, parameter and value groups must stay consecutive, because GetItemObject indexes its
// arrays by their offset.
LayoutItem g_giftItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderZouteiDlg::kPlaceCaptionId, 0, 0, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderZouteiDlg::kTravelDaysId, 256, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderZouteiDlg::kSeparatorId, 0, 40, 416, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderZouteiDlg::kForceButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderZouteiDlg::kRulerId,
                   104, 48, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1101, 192, 52, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderZouteiDlg::kFriendshipId, 248, 52, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderZouteiDlg::kOfficerButtonId, 0, 88, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderZouteiDlg::kCardId, 104,
                   88, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 312, 88, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderZouteiDlg::kPoliticsId, 368, 88, 40, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderZouteiDlg::kFundsButtonId, 0, 216, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderZouteiDlg::kFundsId,
                   104, 216, 120, 32),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderZouteiDlg::kFoodButtonId, 0, 256, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderZouteiDlg::kFoodId,
                   104, 256, 128, 32),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderZouteiDlg::kTreasureButtonId, 0, 296, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderZouteiDlg::kTreasureId, 104, 296, 112, 32),
};

// The item count is taken from the array, so a new entry needs no change here. The corners give a
// width of 416, the same as the separator.
LayoutRecord MakeGiftRecord() {
    LayoutRecord record;
    record.id = 234;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(std::size(g_giftItems));
    record.items = g_giftItems;
    record.left = 304;
    record.top = 220;
    record.right = 720;
    record.bottom = 548;
    return record;
}
LayoutRecord g_giftRecord = MakeGiftRecord();

// The most precious treasure first.
int TreasureKey(ListContext* context) {
    const auto* item = static_cast<const CItemData*>(context->item);
    // Rank decides and value only breaks ties while it stays below 128: rank 3 with value 50 gives
    // 434, ahead of rank 2 with value 100, which gives 356.
    return item->GetParam(kItemRankParam) * 128 + item->GetParam(kItemValueParam);
}

// "%d/%d" of the amount given and held, "   /%d" while nothing is given.
std::string AmountText(int given, int held) {
    // Large enough for two ints of 11 characters each, the slash and the terminator, 24 in all.
    char text[32];
    if (given < 1) {
        std::snprintf(text, sizeof text, "   /%d", held);
    } else {
        std::snprintf(text, sizeof text, "%d/%d", given, held);
    }
    return text;
}

}  // namespace

// Keeps its own lists, so the sorting done while choosing does not reorder the caller's.
COrderZouteiDlg::COrderZouteiDlg(const CPersonList& officers, const CForceList& forces)
    : COrderPersonDlg(&g_giftRecord, 0, kCommandCode, kExplanationMessage) {
    officers_ = officers;
    forces_ = forces;
}

COrderZouteiDlg::~COrderZouteiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderZouteiDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderZouteiDlg::OnStart() {
    COrderPersonDlg::OnStart();
    // The opening choice can already be complete, when SetupContents has picked the force, the
    // officer and a treasure; otherwise SpeakAdvice returns silently.
    SpeakAdvice();
}

// Resolves an id by trying the buttons, the single controls, then the parameter and value ranges,
// and leaves the rest to the base class, which owns the execute and cancel buttons.
CDIB* COrderZouteiDlg::GetItemObject(int id) {
    if (id >= kForceButtonId && id <= kTreasureButtonId) {
        return &buttons_[id - kForceButtonId];
    }
    switch (id) {
        case kPlaceCaptionId:
            return &caption_;
        case kCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (id >= kGiftFirstParamId && id < kGiftFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kGiftFirstParamId];
    }
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

// Reads whichever officer stands first, and sorting may change who that is, so the officers in the
// list need to share one top force. Returns null if the first entry is not valid.
CForceData* COrderZouteiDlg::GiverForce() const {
    const auto* first = static_cast<const CPersonData*>(officers_.GetHead());
    return IsValidData(first) ? first->GetTopForce() : nullptr;
}

// The treasures offered are those of the giver's ruler. The list is emptied first, so without a
// valid giver or ruler it comes back empty and callers need only test for that.
void COrderZouteiDlg::CollectTreasures(CItemList& treasures) const {
    treasures.RemoveAll();
    const CForceData* giver = GiverForce();
    const CPersonData* ruler = IsValidData(giver) ? giver->GetRuler() : nullptr;
    if (IsValidData(ruler)) {
        ruler->CopyItemList(treasures);
        treasures.SortByKey(&TreasureKey, kSortDescending);
    }
}

void COrderZouteiDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    params_[0].SetText(kFriendshipText);
    params_[1].SetText(kPoliticsText);
    // In the order of the button ids, from kForceButtonId to kTreasureButtonId; there must be a
    // label for each entry of buttons_.
    const char* labels[] = {kGiftForceText, kOfficerText, kFundsText, kFoodText, kTreasureText};
    for (std::size_t i = 0; i < std::size(buttons_); ++i) {
        buttons_[i].SetText(labels[i], kButtonTextColour, kButtonFont, kButtonFill);
    }
    // A button is useful only if there is something to choose between. A single force is selected
    // just below, while with several force_ is left for the player to set.
    EnableItem(kForceButtonId, forces_.GetCount() > 1);
    EnableItem(kOfficerButtonId, officers_.GetCount() > 1);
    if (forces_.GetCount() == 1) {
        forces_.SortByParam(kRelationParam, kSortDescending);
        force_ = static_cast<CForceData*>(forces_.GetHead());
    }
    officer_ = SortOfficersByAbility(officers_, kPoliticsParam);
    // A giver too poor to send funds or food offers its best treasure.
    const CForceData* giver = GiverForce();
    // Both amounts must be below their minimum; with enough of either, the goods are left for the
    // player to choose.
    if (IsValidData(giver) && giver->GetFunds() < kLeastFunds && giver->GetFood() < kLeastFood) {
        CItemList treasures;
        CollectTreasures(treasures);
        if (!treasures.IsEmpty()) {
            // The list is sorted in descending order, so its head is the treasure with the highest
            // key.
            goods_.Set(0, 0, 0, static_cast<CItemData*>(treasures.GetHead()));
        }
    }
}

// An id that does not lead to a text plate is ignored.
void COrderZouteiDlg::SetValue(int id, const std::string& text) {
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

// Shows the current members and changes no choice, so it can be called after any of them changes.
// Flag 1 gives the dialog to the update guard; the first fill passes 0.
void COrderZouteiDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    // Travel days depend on the target, so the plate stays blank until a force is chosen.
    SetValue(kTravelDaysId, IsValidData(force_)
                                ? RoundedTravelDaysText(GetPersonListBase(officers_), force_)
                                : std::string());
    SetValue(kRulerId, RulerNameOf(force_));
    SetValue(kFriendshipId, RelationTextOf(force_));
    SetValue(kPoliticsId, PersonParamText(officer_, kPoliticsParam));
    card_.SetPerson(officer_);
    const CForceData* giver = GiverForce();
    const int funds = IsValidData(giver) ? giver->GetFunds() : 0;
    const int food = IsValidData(giver) ? giver->GetFood() : 0;
    SetValue(kFundsId, AmountText(goods_.GetGold(), funds));
    SetValue(kFoodId, AmountText(goods_.GetFood(), food));
    const CItemData* item = goods_.GetItem();
    SetValue(kTreasureId, IsValidData(item) ? std::string(item->Name()) : std::string());
    CItemList treasures;
    CollectTreasures(treasures);
    // For whole numbers this means at least kLeastFunds, the same minimum EnterFunds asks for, so
    // the entry is not offered to a giver who holds less. The food button follows the same rule.
    EnableItem(kFundsButtonId, funds > kLeastFunds - 1);
    EnableItem(kFoodButtonId, food > kLeastFood - 1);
    EnableItem(kTreasureButtonId, !treasures.IsEmpty());
    // These three conditions are the ones UpdateExplanations checks to say why the button is off;
    // a change to one needs the same change to the other.
    EnableItem(kExecuteId, IsValidData(officer_) && IsValidData(force_) && !goods_.IsEmpty());
}

void COrderZouteiDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kForceExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[2], kFundsExplanation, kNoFundsExplanation);
    SetButtonExplanations(buttons_[3], kFoodExplanation, kNoFoodExplanation);
    SetButtonExplanations(buttons_[4], kTreasureExplanation, kNoTreasureExplanation);
    // Names the first thing still missing, in the order force, officer, goods.
    int unusable = kExplanationMessage;
    if (!IsValidData(force_)) {
        unusable = kNoForceExplanation;
    } else if (!IsValidData(officer_)) {
        unusable = kChooseOfficerPrompt;
    } else if (goods_.IsEmpty()) {
        unusable = kNoGoodsExplanation;
    }
    SetButtonExplanations(ExecuteButton(), kGiftExecuteExplanation, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

// The five choice buttons are handled completely here, and their handlers refresh the dialog
// themselves after an accepted choice. Other commands are refreshed here and passed to the base
// class.
platform::LRESULT COrderZouteiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kForceButtonId:
            ChooseForce();
            return 1;
        case kOfficerButtonId:
            ChooseOfficer();
            return 1;
        case kFundsButtonId:
            EnterFunds();
            return 1;
        case kFoodButtonId:
            EnterFood();
            return 1;
        case kTreasureButtonId:
            ChooseTreasure();
            return 1;
        default:
            break;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderZouteiDlg::ChooseForce() {
    forces_.SortByParam(kRelationParam, kSortDescending);
    // The picker gets a copy, so that a cancelled choice leaves force_ alone and the old and new
    // force can be compared afterwards.
    CForceData* chosen = force_;
    if (PickForce(chosen, forces_, kGiftForceCaption, GetExtraPage(kForceListKind, kForceGivePage),
                  0, nullptr) != 1) {
        return;
    }
    const bool changed = chosen != force_;
    force_ = chosen;
    // Refreshes before the advice, so the new force is already on display when it is spoken.
    // Picking the same force again brings no new advice.
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderZouteiDlg::ChooseOfficer() {
    SortOfficersByAbility(officers_, kPoliticsParam);
    // Here an accepted pick is followed by advice even if the officer is the same as before.
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonGivePage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderZouteiDlg::EnterFunds() {
    const CForceData* giver = GiverForce();
    const int held = IsValidData(giver) ? giver->GetFunds() : 0;
    const int maximum = std::min(held, kMostFunds);
    // Shows what the giver would have left: with 5000 held, entering 1200 shows 3800. The row is a
    // local the request points to, so it must outlive RunNumberEntry.
    const CalcPreviewRow row{kFundsText, held, [held](int n) { return held - n; }};
    NumberEntryRequest request;
    request.minimum = kLeastFunds;
    request.maximum = maximum;
    // Starts from the amount already chosen, held within the limits. If the present goods are food
    // or a treasure, the gold is 0 and the entry opens at kLeastFunds.
    request.initial = std::max(kLeastFunds, std::min(goods_.GetGold(), maximum));
    request.caption = ::GetCommandName(GetCommandCode());
    request.row1 = &row;
    int entered = 0;
    if (RunNumberEntry(request, &entered) != 1) {
        return;
    }
    // Compared before goods_ is overwritten. Moving from food or a treasure to funds counts as a
    // change too, even though only one amount was typed.
    const bool changed =
        entered != goods_.GetGold() || goods_.GetFood() != 0 || goods_.GetItem() != nullptr;
    // Replaces the whole gift, since only one kind of goods is sent at a time; any food or
    // treasure chosen before is dropped.
    goods_.Set(entered, 0, 0, nullptr);
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

// Works like EnterFunds with the roles of gold and food exchanged, so accepting an amount drops
// any funds or treasure.
void COrderZouteiDlg::EnterFood() {
    const CForceData* giver = GiverForce();
    const int held = IsValidData(giver) ? giver->GetFood() : 0;
    const int maximum = std::min(held, kMostFood);
    const CalcPreviewRow row{kFoodText, held, [held](int n) { return held - n; }};
    NumberEntryRequest request;
    request.minimum = kLeastFood;
    request.maximum = maximum;
    request.initial = std::max(kLeastFood, std::min(goods_.GetFood(), maximum));
    request.caption = ::GetCommandName(GetCommandCode());
    request.row1 = &row;
    int entered = 0;
    if (RunNumberEntry(request, &entered) != 1) {
        return;
    }
    const bool changed =
        entered != goods_.GetFood() || goods_.GetGold() != 0 || goods_.GetItem() != nullptr;
    goods_.Set(0, entered, 0, nullptr);
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderZouteiDlg::ChooseTreasure() {
    CItemList treasures;
    // Collected afresh rather than kept between calls, so the picker starts from what the ruler
    // holds now.
    CollectTreasures(treasures);
    if (treasures.IsEmpty()) {
        return;
    }
    CItemData* chosen = goods_.GetItem();
    if (PickItem(chosen, treasures, kTreasureCaption, nullptr, 0, nullptr) != 1 ||
        !IsValidData(chosen)) {
        return;
    }
    const bool changed =
        chosen != goods_.GetItem() || goods_.GetGold() != 0 || goods_.GetFood() != 0;
    // As with funds and food, the treasure takes the place of the whole gift, clearing both
    // amounts.
    goods_.Set(0, 0, 0, chosen);
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

// Needs officer, force and goods together and does nothing while one is missing, so handlers can
// call it without checking. The gift process is built just for the advice, with the chosen officer
// as its only envoy, and is gone on return.
void COrderZouteiDlg::SpeakAdvice() {
    if (!IsValidData(officer_) || !IsValidData(force_) || goods_.IsEmpty()) {
        return;
    }
    CPersonList envoy;
    envoy.AddTail(officer_);
    CZouteiProcess process(nullptr, envoy, force_, goods_);
    process.SpeakAdvice();
}

void COrderZouteiDlg::OnOK() {
    CForceData* own = IsValidData(officer_) ? officer_->GetTopForce() : nullptr;
    // A refused confirmation returns before the results are stored, and the dialog stays open with
    // its choices intact.
    if (!ConfirmEnvoyToForce(own, force_)) {
        return;
    }
    // Stored before the base class ends the dialog, so the caller reads only confirmed values from
    // the result members.
    resultOfficer_ = officer_;
    resultForce_ = force_;
    resultGoods_ = goods_;
    COrderPersonDlg::OnOK();
}
