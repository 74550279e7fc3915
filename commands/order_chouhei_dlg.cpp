/*
 * Runs the conscription dialog, in which officers are chosen and a number of soldiers is set.
 * chosen_ and amount_ are the shared state: confirming officers sets the amount to the maximum for
 * their city, number entry replaces it, and Refresh shows soldiers, population and funds before
 * and after. The city of the first chosen officer sets the limit, while the figures in the window
 * come from the first candidate, so they appear before anyone is chosen. OnOK copies officers and
 * amount into the result fields.
 */
#include "commands/order_chouhei_dlg.h"

#include <algorithm>
#include <optional>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "game/flow/city_commands.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"

namespace {

constexpr const char* kSoldiersCaption = "\xa4h\xa7L";  // 士兵
constexpr const char* kPopulationCaption =
    "\xa7L\xa7\xd0\xa4H\xa4"
    "f";  // 兵役人口

constexpr std::uint32_t kConscriptionLayoutKey = 205;
constexpr int kConscriptionExplanation = 5838;
// Blanks after the arrow while no amount is set.
constexpr int kConscriptionUnsetBlanks = 4;

// Explanation ids.
constexpr int kConscriptionAmountExplanation = 8068;
constexpr int kConscriptionNoAmountExplanation = 8056;
constexpr int kConscriptionExecuteExplanation = 8111;

// The picker's columns: leadership, 10 - status, war, intelligence,
// politics, usable tactics.
constexpr std::uint8_t kConscriptionPickerColumns[] = {27, 22, 28, 29, 30, 162};

// Accepts any game record: Refresh passes an officer and EnterAmount a city. The result is null
// for an invalid record or a top force that is not a valid CForceData.
const CForceData* ForceOf(const CGameData* record) {
    return IsValidData(record) ? DowncastIfValid<CForceData>(record->GetTopForce()) : nullptr;
}

}  // namespace

// The caption order of soldiers, population, funds has to match values_[1] to values_[3] as
// Refresh fills them.
COrderChouheiDlg::COrderChouheiDlg(const CPersonList& candidates)
    : OfficerAmountLayout(kConscriptionLayoutKey, 0,
                          {kSoldiersCaption, kPopulationCaption, kFundsText},
                          ::GetCommandName(kConscriptionCode)),
      COrderPersonDlg(&layoutRecord_, 0, kConscriptionCode, kConscriptionExplanation) {
    candidates_.Copy(candidates);
}

COrderChouheiDlg::~COrderChouheiDlg() {
    // The window's objects show this dialog's own controls: it goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The first chosen officer stands for the whole group. Null covers both an empty choice and an
// officer without a valid stationed city, so callers need a single test.
CCityData* COrderChouheiDlg::StationedCityOfChosen() const {
    const CPersonData* first = FirstPerson(chosen_);
    CCityData* city = first != nullptr ? first->GetStationedCity() : nullptr;
    return IsValidData(city) ? city : nullptr;
}

int COrderChouheiDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderChouheiDlg::GetItemObject(int id) {
    // Captions and value plates are found by their distance from the first id of their range, so
    // the ids in each range have to be consecutive and in array order.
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

void COrderChouheiDlg::SetupContents() {
    ShowPlaceCaption(captions_[0], candidates_);
    // A lone candidate is chosen without asking, and the amount starts at the maximum. chosen_ is
    // filled first because both the city lookup and the limit read it.
    if (candidates_.GetCount() == 1) {
        chosen_.Assign(candidates_);
        if (CCityData* city = StationedCityOfChosen()) {
            amount_ = GetMaxConscription(city, chosen_);
        }
    }
    SetupOfficerTable(table_, kLeadershipParam);
}

void COrderChouheiDlg::Refresh(int flag) {
    std::optional<UpdateGuard> update;
    if (flag != 0) {
        update.emplace(this);
    }
    ShowChosenOfficers(table_, card_, chosen_, kLeadershipParam);
    values_[0].SetText(amount_ != 0 ? std::to_string(amount_) : std::string(), CKeldText::kCentre);

    const CPersonData* first = FirstPerson(candidates_);
    const CChiikiBuildingData* building = first != nullptr ? first->GetLocationHome() : nullptr;
    const CForceData* force = ForceOf(first);
    // An amount of 0 means none is set: the amount plate is blank and the rows are told to show no
    // result.
    const bool set = amount_ != 0;
    std::string soldiers;
    std::string population;
    // With 1000 soldiers, 5000 people and an amount of 300, the rows lead to 1300 and 4700. If the
    // building or the force is missing, its strings stay empty and the plates are cleared rather
    // than showing zeros.
    if (IsValidData(building)) {
        const int s = building->GetSoldiers();
        const int p = building->GetConscriptable();
        soldiers = BeforeAfterText(s, s + amount_, set, kConscriptionUnsetBlanks);
        population = BeforeAfterText(p, p - amount_, set, kConscriptionUnsetBlanks);
    }
    std::string funds;
    if (force != nullptr) {
        const int f = force->GetFunds();
        funds = BeforeAfterText(f, f - GetConscriptionCost(amount_), set, kConscriptionUnsetBlanks);
    }
    values_[1].SetText(soldiers, CKeldText::kCentre);
    values_[2].SetText(population, CKeldText::kCentre);
    values_[3].SetText(funds, CKeldText::kCentre);

    const bool anyChosen = !chosen_.IsEmpty();
    EnableItem(kOfficersButton, candidates_.GetCount() >= 2);
    EnableItem(kAmountButton, anyChosen);
    // The amount can be 0 even with officers chosen, and that alone keeps the order disabled.
    EnableItem(kExecuteId, anyChosen && amount_ != 0);
}

void COrderChouheiDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kOfficerExplanation, kOfficerExplanation);
    SetButtonExplanations(buttons_[1], kConscriptionAmountExplanation, kNothingChosenExplanation);
    // The hint about the amount appears only once officers are chosen. Before that the player is
    // told that nothing is chosen.
    const int executeUnusable = !chosen_.IsEmpty() && amount_ == 0
                                    ? kConscriptionNoAmountExplanation
                                    : kNothingChosenExplanation;
    SetButtonExplanations(ExecuteButton(), kConscriptionExecuteExplanation, executeUnusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

platform::LRESULT COrderChouheiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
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
    // Commands other than the two buttons refresh the window and then go to the base class, whose
    // result is returned.
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderChouheiDlg::ChooseOfficers() {
    const ListColumnPage columns{kConscriptionPickerColumns, ::GetCommandName(kConscriptionCode)};
    CPersonList picked;
    // The picker works on a copy, so leaving it without confirming keeps both the officers and the
    // amount.
    picked.Copy(chosen_);
    if (PickOrderOfficers(picked, candidates_, kLeadershipParam, columns, nullptr) != 1) {
        return;
    }
    chosen_.Assign(picked);
    // Unlike a trade, the same officers again also start from their
    // maximum.
    if (CCityData* city = StationedCityOfChosen()) {
        amount_ = GetMaxConscription(city, chosen_);
    }
}

// Opens the number entry with three preview rows. Without a stationed city there is no limit to
// offer, so it returns before anything opens.
void COrderChouheiDlg::EnterAmount() {
    CCityData* city = StationedCityOfChosen();
    if (city == nullptr) {
        return;
    }
    const CPersonData* first = FirstPerson(chosen_);
    // first needs no null check: a city was found above, and that is possible only with a first
    // chosen officer.
    const CChiikiBuildingData* home = first->GetLocationHome();
    const int soldiers = IsValidData(home) ? home->GetSoldiers() : 0;
    const int population = IsValidData(home) ? home->GetConscriptable() : 0;
    const CForceData* force = ForceOf(city);
    const int funds = force != nullptr ? force->GetFunds() : 0;
    const CalcPreviewRow soldiersRow{kSoldiersCaption, soldiers,
                                     [soldiers](int n) { return soldiers + n; }};
    // The preview stops at zero: with 200 people, a trial number of 300 shows 0 rather than -100.
    // The funds row below does the same with the cost.
    const CalcPreviewRow populationRow{kPopulationCaption, population,
                                       [population](int n) { return std::max(0, population - n); }};
    const CalcPreviewRow fundsRow{
        kFundsText, funds, [funds](int n) { return std::max(0, funds - GetConscriptionCost(n)); }};
    NumberEntryRequest request;
    request.minimum = 1;
    request.maximum = GetMaxConscription(city, chosen_);
    // The entry opens at the current amount, or at 1, the minimum, if none is set. An amount of
    // 250 therefore opens at 250.
    request.initial = amount_ > 0 ? amount_ : 1;
    request.row1 = &soldiersRow;
    request.row2 = &populationRow;
    request.row3 = &fundsRow;
    int entered = amount_;
    // amount_ changes only on result 1. The rows passed by pointer are locals that outlive this
    // call.
    if (RunNumberEntry(request, &entered) == 1) {
        amount_ = entered;
    }
}

// The results are stored before the base handler runs, so they are complete by the time it acts on
// the confirmation.
void COrderChouheiDlg::OnOK() {
    resultList_.Copy(chosen_);
    resultValue_ = amount_;
    COrderPersonDlg::OnOK();
}

void COrderChouheiDlg::OnCancel() {
    COrderPersonDlg::OnCancel();
}
