/*
 * Runs the two food trades, buying and selling, on one shared dialog. The command code decides the
 * direction wherever the two differ, except for the number entry, which each derived class
 * supplies. The state is chosen_ and amount_: picking other officers resets the amount to their
 * maximum, number entry overrides it, and Refresh derives the before and after figures and the
 * button states from both. An amount of 0 means that none is set. OnOK copies officers and amount
 * into the result fields.
 */
#include "commands/order_baibai_dlg.h"

#include <cstdio>
#include <optional>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/flow/city_commands.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"

namespace {

constexpr const char* kFoodCaption = "\xa7L\xc2\xb3";       // 兵糧
constexpr const char* kMarketCaption = "\xa5\xab\xbb\xf9";  // 市價
// 資金1可換兵糧%2d
constexpr const char* kMarketRateFormat =
    "\xb8\xea\xaa\xf7"
    "1\xa5i\xb4\xab\xa7L\xc2\xb3%2d ";

constexpr std::uint32_t kPurchaseLayout = 207;
constexpr std::uint32_t kSaleLayout = 208;
constexpr int kTradeExplanation = 5842;
// Blanks after the arrow while no amount is set.
constexpr int kTradeUnsetBlanks = 3;

// Explanation ids.
constexpr int kTradeAmountExplanation = 8083;
constexpr int kTradeNoAmountExplanation = 8057;
constexpr int kPurchaseExecuteExplanation = 8289;
constexpr int kSaleExecuteExplanation = 8290;

// The picker's columns: politics, 10 - status, leadership, war,
// intelligence, usable tactics.
constexpr std::uint8_t kTradePickerColumns[] = {30, 22, 27, 28, 29, 162};

// A null force counts as 0 here, so the number entry can build its rows without a check of its
// own. Refresh does test for null and shows blank plates instead of zeros.
int FoodOf(const CForceData* force) {
    return force != nullptr ? force->GetFood() : 0;
}

int FundsOf(const CForceData* force) {
    return force != nullptr ? force->GetFunds() : 0;
}

}  // namespace

// The captions are passed as food, funds, market, the same order in which values_[1] to values_[3]
// are filled. values_[0] is the amount.
COrderBaibaiDlg::COrderBaibaiDlg(std::uint32_t layoutKey, int commandCode, int explanationId,
                                 const CPersonList& candidates)
    : OfficerAmountLayout(layoutKey, 8, {kFoodCaption, kFundsText, kMarketCaption},
                          ::GetCommandName(commandCode)),
      COrderPersonDlg(&layoutRecord_, 0, commandCode, explanationId) {
    candidates_.Copy(candidates);
}

COrderBaibaiDlg::~COrderBaibaiDlg() {
    // The window's objects show this dialog's own controls: it goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Any code other than kBuyFoodCode is treated as a sale.
bool COrderBaibaiDlg::IsPurchase() const {
    return GetCommandCode() == kBuyFoodCode;
}

// The limit depends on chosen_, so it has to be asked for after chosen_ is updated, not before.
int COrderBaibaiDlg::MaxAmount() const {
    return IsPurchase() ? GetMaxPurchase(chosen_) : GetMaxSale(chosen_);
}

// Only the head of the list is looked at. The result is null if the head is invalid or its top
// force is not a valid CForceData, and callers have to allow for that.
const CForceData* COrderBaibaiDlg::ForceOfFirst(const CPersonList& list) {
    const CGameData* first = list.GetHead();
    return IsValidData(first) ? DowncastIfValid<CForceData>(first->GetTopForce()) : nullptr;
}

int COrderBaibaiDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderBaibaiDlg::GetItemObject(int id) {
    // The two ranges turn an id into an array index, so kAmountPlate + 2 gives values_[2], the
    // funds plate. They are tested before the switch, so the single ids below must lie outside
    // both ranges.
    if (id >= kPlaceCaption && id < kPlaceCaption + static_cast<int>(captions_.size())) {
        return &captions_[static_cast<std::size_t>(id - kPlaceCaption)];
    }
    if (id >= kAmountPlate && id < kAmountPlate + static_cast<int>(values_.size())) {
        return &values_[static_cast<std::size_t>(id - kAmountPlate)];
    }
    switch (id) {
        case kOfficersButton:
            return &buttons_[0];
        case kAmountButton:
            return &buttons_[1];
        case kSeparator:
            return &separator_;
        case kCard:
            return &card_;
        case kTable:
            return &table_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderBaibaiDlg::SetupContents() {
    ShowPlaceCaption(captions_[0], candidates_);
    // A lone candidate is chosen at once with the largest amount allowed, so the order can be
    // executed straight away if that amount is not 0. chosen_ must be filled first because
    // MaxAmount reads it.
    if (candidates_.GetCount() == 1) {
        chosen_.Assign(candidates_);
        amount_ = MaxAmount();
    }
    char rate[64];
    std::snprintf(rate, sizeof rate, kMarketRateFormat, GetMarketRate());
    // The rate is written once, here. Refresh leaves values_[3] alone.
    values_[3].SetText(rate, CKeldText::kCentre);
    SetupOfficerTable(table_, kPoliticsParam);
}

void COrderBaibaiDlg::Refresh(int flag) {
    // The optional delays creation of the guard until the flag asks for it, while its scope still
    // spans the whole function, so all the control changes below fall inside the update.
    std::optional<UpdateGuard> update;
    if (flag != 0) {
        update.emplace(this);
    }
    ShowChosenOfficers(table_, card_, chosen_, kPoliticsParam);
    values_[0].SetText(amount_ != 0 ? std::to_string(amount_) : std::string(), CKeldText::kCentre);

    const CForceData* force = ForceOfFirst(candidates_);
    const int food = FoodOf(force);
    const int funds = FundsOf(force);
    const bool set = amount_ != 0;
    // Buying 200 with 500 food in store gives 700 afterwards, and selling 200 gives 300. Funds
    // move the other way, by the purchase price or the sale proceeds. With amount 0 the set flag
    // is false and tells BeforeAfterText that there is no amount yet.
    const int foodAfter = IsPurchase() ? food + amount_ : food - amount_;
    const int fundsAfter =
        IsPurchase() ? funds - GetPurchasePrice(amount_) : funds + GetSaleProceeds(amount_);
    values_[1].SetText(
        force != nullptr ? BeforeAfterText(food, foodAfter, set, kTradeUnsetBlanks) : std::string(),
        CKeldText::kCentre);
    values_[2].SetText(force != nullptr ? BeforeAfterText(funds, fundsAfter, set, kTradeUnsetBlanks)
                                        : std::string(),
                       CKeldText::kCentre);

    const bool anyChosen = !chosen_.IsEmpty();
    EnableItem(kOfficersButton, candidates_.GetCount() >= 2);
    EnableItem(kAmountButton, anyChosen);
    // Officers alone are not enough: their maximum may be 0, and then the trade stays disabled.
    EnableItem(kExecuteId, anyChosen && amount_ != 0);
}

void COrderBaibaiDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kOfficerExplanation, kOfficerExplanation);
    SetButtonExplanations(buttons_[1], kTradeAmountExplanation, kNothingChosenExplanation);
    const int executeUsable = IsPurchase() ? kPurchaseExecuteExplanation : kSaleExecuteExplanation;
    // The hint about a missing amount is given only when officers are chosen. With nobody chosen,
    // that is the first thing to put right, so the other text wins.
    const int executeUnusable =
        !chosen_.IsEmpty() && amount_ == 0 ? kTradeNoAmountExplanation : kNothingChosenExplanation;
    SetButtonExplanations(ExecuteButton(), executeUsable, executeUnusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

platform::LRESULT COrderBaibaiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    // The low word of a command's wParam holds the control id. The high word can carry a
    // notification code, so comparing the whole value could miss a match.
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kOfficersButton || id == kAmountButton) {
        // Refreshes however the handler ends.
        const DlgRefreshGuard refresh(this);
        if (id == kOfficersButton) {
            ChooseOfficers();
        } else {
            EnterAmount();
        }
        return 1;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// The picker edits a copy, so cancelling leaves the chosen officers and the amount as they were.
void COrderBaibaiDlg::ChooseOfficers() {
    const ListColumnPage columns{kTradePickerColumns, ::GetCommandName(GetCommandCode())};
    CPersonList picked;
    picked.Copy(chosen_);
    if (PickOrderOfficers(picked, candidates_, kPoliticsParam, columns, nullptr) != 1) {
        return;
    }
    // The same officers again keep an amount entered by hand.
    const bool changed = picked.Differs(chosen_) != 0;
    // The comparison has to come before this assignment, since afterwards the lists would hold the
    // same officers. If the player had lowered a maximum of 300 to 120, confirming the same
    // officers keeps 120, while a different set starts again from its own maximum.
    chosen_.Assign(picked);
    if (changed) {
        amount_ = MaxAmount();
    }
}

void COrderBaibaiDlg::OnOK() {
    resultList_.Copy(chosen_);
    resultValue_ = amount_;
    COrderPersonDlg::OnOK();
}

void COrderBaibaiDlg::OnCancel() {
    COrderPersonDlg::OnCancel();
}

// ---- The two trades ---------------------------------------------------------------------

COrderKounyuuDlg::COrderKounyuuDlg(const CPersonList& candidates)
    : COrderBaibaiDlg(kPurchaseLayout, kBuyFoodCode, kTradeExplanation, candidates) {}

// Asks for the amount to buy while two rows preview the outcome for the number typed. The rows are
// locals handed over by pointer, so they must stay in scope until RunNumberEntry returns. Their
// functions capture food and funds by value, as read when the entry opens.
void COrderKounyuuDlg::EnterAmount() {
    const CForceData* force = ForceOfFirst(chosen_);
    const int food = FoodOf(force);
    const int funds = FundsOf(force);
    // With 200 food, typing 50 previews 250. Zero or less shows the present 200.
    const CalcPreviewRow foodRow{kFoodCaption, food,
                                 [food](int n) { return n <= 0 ? food : food + n; }};
    const CalcPreviewRow fundsRow{
        kFundsText, funds, [funds](int n) { return n <= 0 ? funds : funds - GetPurchasePrice(n); }};
    NumberEntryRequest request;
    request.minimum = 1;
    request.maximum = GetMaxPurchase(chosen_);
    // Below the minimum: the entry starts at the maximum.
    request.initial = 0;
    request.caption = ::GetCommandName(GetCommandCode());
    request.row1 = &foodRow;
    request.row2 = &fundsRow;
    // The entry writes to a local, and amount_ takes the value only on result 1, so a cancelled
    // entry changes nothing.
    int entered = amount_;
    if (RunNumberEntry(request, &entered) == 1) {
        amount_ = entered;
    }
}

COrderBaikyakuDlg::COrderBaikyakuDlg(const CPersonList& candidates)
    : COrderBaibaiDlg(kSaleLayout, kSellFoodCode, kTradeExplanation, candidates) {}

// Mirrors the purchase entry with the signs exchanged: typing 50 with 200 food previews 150, and
// the funds row adds the proceeds. The upper limit comes from GetMaxSale for the chosen officers.
void COrderBaikyakuDlg::EnterAmount() {
    const CForceData* force = ForceOfFirst(chosen_);
    const int food = FoodOf(force);
    const int funds = FundsOf(force);
    const CalcPreviewRow foodRow{kFoodCaption, food,
                                 [food](int n) { return n <= 0 ? food : food - n; }};
    const CalcPreviewRow fundsRow{kFundsText, funds,
                                  [funds](int n) { return funds + GetSaleProceeds(n); }};
    NumberEntryRequest request;
    request.minimum = 1;
    request.maximum = GetMaxSale(chosen_);
    request.initial = 0;
    request.caption = ::GetCommandName(GetCommandCode());
    request.row1 = &foodRow;
    request.row2 = &fundsRow;
    int entered = amount_;
    if (RunNumberEntry(request, &entered) == 1) {
        amount_ = entered;
    }
}
