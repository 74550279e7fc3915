/*
 * Lets the player choose officers to reward and shows them in a paged table with the total cost
 * against the force's funds. candidates_ holds those who may be chosen, chosenOfficers_ the
 * present selection and page_ the zero-based page on view. ChooseOfficers replaces the selection,
 * the page buttons move page_, and Refresh rebuilds the table, plates and button states from these
 * fields. OnOK adds the selection to resultList_.
 */
#include "commands/order_houbi_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "game/world/force_data.h"
#include "game/world/game_data.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kRewardCaptionId = 1103;
constexpr int kParamId = 1101;

constexpr int kRewardLayoutKey = 217;
constexpr int kRewardLeft = 280;
constexpr int kRewardTop = 216;
constexpr int kRewardWidth = 464;
constexpr int kRewardHeight = 336;

constexpr int kLoyaltyColumnEdge = 144;

// Explanations.
constexpr int kExecuteWithChoice = 8101;
constexpr int kRewardChoosePrompt = 7937;

constexpr const char* kPersonsFormat = "%d\xa6\x57";  // %d名

LayoutItem g_rewardItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderHoubiDlg::kChooseButtonId, 0,
                   0, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, COrderHoubiDlg::kTableId, 104, 0, 360, 244),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderHoubiDlg::kCardId, 256, 8, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, COrderHoubiDlg::kPreviousPageId, 104,
                   248, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderHoubiDlg::kPagePlateId, 160, 254, 56, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, COrderHoubiDlg::kNextPageId, 218,
                   248, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kParamId, 288, 254, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderHoubiDlg::kCountPlateId, 344, 254, 56,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, kRewardCaptionId, 0, 304, 96, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderHoubiDlg::kFundsPlateId, 104, 304, 112,
                   32),
};

// Entries match g_rewardItems by index, so reordering the layout means reordering this table too;
// the assertion below catches only a difference in length.
const char* const g_rewardTexts[] = {
    kTarget, nullptr, nullptr, nullptr, nullptr, nullptr, kOfficer, nullptr, kFundsText, nullptr,
};
static_assert(std::size(g_rewardTexts) == std::size(g_rewardItems));

LayoutRecord g_rewardRecord{kRewardLayoutKey,
                            "",
                            CKeldDlg::kStylePopup,
                            0,
                            0,
                            static_cast<std::uint32_t>(std::size(g_rewardItems)),
                            g_rewardItems,
                            kRewardLeft,
                            kRewardTop,
                            kRewardLeft + kRewardWidth,
                            kRewardTop + kRewardHeight,
                            g_rewardTexts};

// Gives 0 for an invalid person or one without a valid force, so callers can print or compare the
// result without a check of their own.
int FundsOfForceOf(const CGameData* record) {
    const auto* person = DowncastIfValid<CPersonData>(record);
    const auto* force =
        person != nullptr ? DowncastIfValid<CForceData>(person->GetTopForce()) : nullptr;
    return force != nullptr ? force->GetFunds() : 0;
}

// Serving officers first, then by loyalty, then the higher noble rank (the
// lower index) first.
int RewardOrderKey(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    if (person == nullptr) {
        return 0;
    }
    const int status = person->GetStatus();
    // The steps keep the criteria apart: 1000000 outweighs any loyalty below 1000, and one point
    // of loyalty outweighs any rank difference below 1000. A serving officer with loyalty 80 and
    // rank index 5 gets 1000000 + 80000 - 5 + 77 = 1080072; one not serving, with loyalty 100 and
    // index 0, gets 100077 and comes later.
    const int serving = status >= kStatusRuler && status <= kStatusOfficer ? 1000000 : 0;
    return serving + person->GetLoyalty() * 1000 - person->GetShakuiIndex() + 77;
}

}  // namespace

COrderHoubiDlg::COrderHoubiDlg(const CPersonList& candidates)
    : COrderPersonDlg(&g_rewardRecord, 0, kCommandCode, kExplanationId) {
    candidates_.Copy(candidates);
}

COrderHoubiDlg::~COrderHoubiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Passed to the picker by ChooseOfficers to test a selection, 1 meaning affordable. Funds are read
// from the first person's force alone, so the selection must belong to one force. Funds exactly
// equal to the cost are enough, and an empty selection costs nothing.
int COrderHoubiDlg::AffordsRewards(CKeldDataList* selection) {
    if (selection == nullptr || selection->IsEmpty()) {
        return 1;
    }
    return FundsOfForceOf(selection->GetHead()) >= kRewardFunds * selection->GetCount() ? 1 : 0;
}

int COrderHoubiDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderHoubiDlg::GetItemObject(int id) {
    switch (id) {
        case kChooseButtonId:
            return &button_;
        case kPreviousPageId:
        case kNextPageId:
            // Depends on kNextPageId being kPreviousPageId + 1.
            return &pageButtons_[id - kPreviousPageId];
        case kPagePlateId:
            return &values_[0];
        case kCountPlateId:
            return &values_[1];
        case kFundsPlateId:
            return &values_[2];
        case kParamId:
            return &param_;
        case kRewardCaptionId:
            return &caption_;
        case kCardId:
            return &card_;
        case kTableId:
            return &table_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderHoubiDlg::SetupContents() {
    EnableItem(kChooseButtonId, !candidates_.IsEmpty());
    // A lone candidate is selected at once, and the button enabled just above is disabled again
    // because there is nothing left to choose.
    if (candidates_.GetCount() == 1) {
        chosenOfficers_.Copy(candidates_);
        EnableItem(kChooseButtonId, false);
    }
    table_.SetShape(kRowsPerPage, kTableColumns);
    table_.SetColumnEdge(0, kNameColumnEdge);
    table_.SetColumnEdge(1, kLoyaltyColumnEdge);
    table_.SetColumnFlag(0, 1);
    table_.SetColumnFlag(1, 1);
    table_.SetColumnFlag(2, 0);
    table_.SetColumnAlign(1, kRightAligned);
    table_.SetHeaderText(0, kOfficer);
    table_.SetHeaderText(1, kLoyalty);
    table_.ClearCells();
}

void COrderHoubiDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    // Old cells are cleared first; otherwise a last page with fewer officers would still show
    // names from the page before.
    table_.ClearCells();
    const int n = chosenOfficers_.GetCount();
    if (n > 0) {
        // The sort fixes the order for both the card, which shows the head of the whole selection
        // on every page, and the rows read by index below.
        chosenOfficers_.SortByKey(&RewardOrderKey, kSortDescending);
        card_.SetPerson(DowncastIfValid<CPersonData>(chosenOfficers_.GetHead()));
        // Rounds up, so a partly filled page counts. If a page held 10 rows, 21 officers would
        // give (21 + 9) / 10 = 3 pages.
        const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
        values_[0].SetText(FormatNumbers("%d/%d", page_ + 1, pages), CKeldText::kCentre);
        values_[2].SetText(
            FormatNumbers("%d/%d", n * kRewardFunds, FundsOfForceOf(chosenOfficers_.GetHead())),
            CKeldText::kCentre);
        EnableItem(kPreviousPageId, page_ > 0);
        // True while officers remain beyond this page. In the same example page_ 1 gives 21 > 20
        // and the button works; page_ 2 gives 21 > 30, which is false, and paging ends there.
        EnableItem(kNextPageId, n > (page_ + 1) * kRowsPerPage);
        int row = 0;
        for (int i = page_ * kRowsPerPage; i < n && row < kRowsPerPage; ++i, ++row) {
            const auto* person = DowncastIfValid<CPersonData>(chosenOfficers_.GetAtIndex(i));
            if (person == nullptr) {
                // The loop still advances both i and row, so an invalid entry leaves an empty row
                // instead of moving the later officers up.
                continue;
            }
            std::string loyalty;
            person->GetParamText(loyalty, kLoyaltyParam);
            table_.SetCellText(0, row, person->FullNameText());
            table_.SetCellText(1, row, loyalty);
        }
        values_[1].SetText(FormatNumbers(kPersonsFormat, n), CKeldText::kCentre);
    } else {
        EnableItem(kPreviousPageId, false);
        EnableItem(kNextPageId, false);
        values_[1].SetText("", CKeldText::kCentre);
        values_[0].SetText("", CKeldText::kCentre);
        // The selection is empty here, so the force is found through the first candidate; the
        // blanks stand where the cost would be.
        values_[2].SetText(FormatNumbers("   /%d", FundsOfForceOf(candidates_.GetHead())),
                           CKeldText::kCentre);
        card_.SetPerson(nullptr);
    }
    EnableItem(kExecuteId, n > 0);
}

void COrderHoubiDlg::UpdateExplanations() {
    button_.SetExplanationId(kChooseExplanation, 1);
    button_.SetExplanationId(kExplanationId, 0);
    ExecuteButton().SetExplanationId(
        chosenOfficers_.IsEmpty() ? kRewardChoosePrompt : kExecuteWithChoice, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationId, 0);
}

platform::LRESULT COrderHoubiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(platform::LowWord(wParam))) {
        case kChooseButtonId: {
            DlgRefreshGuard refresh(this);
            ChooseOfficers();
            return 1;
        }
        case kPreviousPageId: {
            DlgRefreshGuard refresh(this);
            // page_ is changed without a range check. It stays in range because Refresh disables
            // the previous button on page 0 and the next button on the last page, so those two
            // conditions must be kept in step with this code.
            --page_;
            return 1;
        }
        case kNextPageId: {
            DlgRefreshGuard refresh(this);
            ++page_;
            return 1;
        }
        default:
            break;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderHoubiDlg::ChooseOfficers() {
    // The least loyal come first in the picker, while Refresh lists the chosen officers with
    // higher loyalty first.
    candidates_.SortByParam(kLoyaltyParam, kSortAscending);
    CPersonList picked;
    // The picker starts from the present selection but edits a copy, so cancelling keeps
    // chosenOfficers_ and page_ as they were.
    picked.Copy(chosenOfficers_);
    if (PickPersons(picked, candidates_, candidates_.GetCount(), kRewardChoosePrompt,
                    GetExtraPage(kPersonListKind, kPersonRewardPage), 1, &AffordsRewards) != 1) {
        return;
    }
    chosenOfficers_.Copy(picked);
    // The new selection may be shorter than the old one, and a kept page number could then lie
    // past its end.
    page_ = 0;
}

void COrderHoubiDlg::OnOK() {
    // The results are stored before the base handler runs.
    resultList_.AppendFirst(chosenOfficers_, 0x7FFFFFFF);
    COrderPersonDlg::OnOK();
}
