/*
 * Lets the player mark officers to be called to one destination and shows for each where they are
 * and how many days the journey takes. Opening builds the title from the destination and shapes
 * the table, then Refresh writes the current page. The mark and page buttons change the marked
 * list or the page, while other commands go to COrderPersonDlg after a redraw. Confirming copies
 * the marked list to the result.
 */
#include "commands/order_yobiyose_dlg.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/game_data.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kFacilityCaptionId = 1100;
constexpr int kSummonsPageTextId = 1101;
constexpr int kSummonsLabelId = 1102;
constexpr int kSummonsCountTextId = 1103;
constexpr int kSummonsCardId = MarkedPersonPages::kCardId;

constexpr int kSummonsLayoutKey = 222;
constexpr int kSummonsLeft = 216;
constexpr int kSummonsTop = 222;
constexpr int kSummonsWidth = 592;
constexpr int kSummonsHeight = 324;

// Explanations.
constexpr int kSummonsMarkExplanation = 8067;
constexpr int kSummonsExecuteExplanation = 8115;
constexpr int kSummonsMarkPrompt = 7936;

// The table: full name, where the officer is, the days to come, and the
// card's room.
constexpr int kSummonsColumnCount = 4;
// Three edges make four columns. The card begins at 384 - 104 = 280 inside the table, just past
// the last edge at 272.
constexpr int kSummonsColumnEdges[] = {80, 176, 272};
constexpr int kSummonsColumnFlags[kSummonsColumnCount] = {1, 1, 1, 0};
constexpr int kPlaceColumn = 1;
constexpr int kDaysColumn = 2;

// Marking offers the officers by direct force, then by where they are.
constexpr int kDirectForceParam = 18;
constexpr int kLocationParam = 14;
// Large enough to keep the two parts of the key apart while the location value stays below
// 1048576.
constexpr int kForceWeight = 1048576;

constexpr const char* kSummonsMarkCaption = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";  // 執行武將
constexpr const char* kSummonsHeaders[] = {
    "\xaa\x5a\xb1\x4e",                  // 武將
    "\xa9\xd2\xa6\x62",                  // 所在
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77",  // 到達預定
};
constexpr const char* kSummonsDaysFormat = "\x25\x64\xa4\xe9";  // %d日

LayoutItem g_summonsItems[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kFacilityCaptionId, 0, 0, 152, 32),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kMarkButtonId, 0, 48, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, kTableId, 104, 48, 488, 244),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, kPreviousPageId, 104, 296, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, kNextPageId, 218, 296, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kSummonsPageTextId, 160, 302, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kSummonsLabelId, 288, 302, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kSummonsCountTextId, 344, 302, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kSummonsCardId, 384, 56, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 592, 0),
};

// Matched to g_summonsItems by position: the second entry labels the mark button and the seventh
// the plate beside the count. The assertion below checks the length and not the order.
const char* const g_summonsTexts[] = {
    nullptr, kSummonsMarkCaption, nullptr, nullptr, nullptr, nullptr, kOfficer, nullptr, nullptr,
    nullptr};
static_assert(std::size(g_summonsTexts) == std::size(g_summonsItems));

// Right and bottom are edges and not sizes: 216 + 592 = 808 and 222 + 324 = 546.
LayoutRecord g_summonsRecord{kSummonsLayoutKey,
                             "",
                             CKeldDlg::kStylePopup,
                             0,
                             0,
                             static_cast<std::uint32_t>(std::size(g_summonsItems)),
                             g_summonsItems,
                             kSummonsLeft,
                             kSummonsTop,
                             kSummonsLeft + kSummonsWidth,
                             kSummonsTop + kSummonsHeight,
                             g_summonsTexts};

// Meant for a descending sort. A direct force value of 1 with location 30 gives 1048606, which
// beats a value of 0 with location 500, giving 500. Location decides between officers whose direct
// force value is equal.
int SummonsMarkKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetParam(kDirectForceParam) * kForceWeight + person->GetParam(kLocationParam);
}

}  // namespace

// The destination is kept as a pointer and may be invalid: the title and the days column check it
// before use.
COrderYobiyoseDlg::COrderYobiyoseDlg(const CPersonList& candidates,
                                     CChiikiBuildingData* destination)
    : COrderPersonDlg(&g_summonsRecord, 0, kCommandCode, kExplanationMessage),
      destination_(destination),
      pages_(kSummonsPageTextId, kSummonsCountTextId) {
    candidates_ = candidates;
}

COrderYobiyoseDlg::~COrderYobiyoseDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Refresh relies on the table shape that SetupContents gives, so the two calls cannot change
// places.
int COrderYobiyoseDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderYobiyoseDlg::GetItemObject(int id) {
    switch (id) {
        case kFacilityCaptionId:
            return &title_;
        case kMarkButtonId:
            return &markButton_;
        case kSummonsLabelId:
            return &label_;
        case kTableId:
            return &table_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    // Ids without a case above, such as the card and the page controls, are tried with the pager
    // before the base class.
    if (CDIB* control = pages_.GetItemObject(id)) {
        return control;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderYobiyoseDlg::SetupContents() {
    // An invalid destination gives an empty name, and the title is still built from the format.
    const std::string name = IsValidData(destination_) ? destination_->FullNameText() : "";
    char title[128];
    std::snprintf(title, sizeof title, kTitleFormat, name.c_str());
    // The width follows the byte count and not the character count. The two-byte characters used
    // in these texts therefore count twice, so kTitleCharWidth is the width of one byte's share. A
    // name too long for the buffer is cut by snprintf first, and the width fits the cut text.
    const int width = static_cast<int>(std::strlen(title)) * kTitleCharWidth + kTitleMargin;
    title_.Create(title, width, kTitleHeight, -1, title_.GetKind());
    EnableItem(kMarkButtonId, !candidates_.IsEmpty());
    // A lone candidate is marked without asking, and the mark button is switched off because no
    // other choice exists.
    if (candidates_.GetCount() == 1) {
        marked_ = candidates_;
        EnableItem(kMarkButtonId, false);
    }
    table_.SetShape(kRowsPerPage, kSummonsColumnCount);
    for (int i = 0; i < static_cast<int>(std::size(kSummonsColumnEdges)); ++i) {
        table_.SetColumnEdge(i, kSummonsColumnEdges[i]);
    }
    for (int column = 0; column < kSummonsColumnCount; ++column) {
        table_.SetColumnFlag(column, kSummonsColumnFlags[column]);
    }
    for (int column = 0; column < static_cast<int>(std::size(kSummonsHeaders)); ++column) {
        table_.SetHeaderText(column, kSummonsHeaders[column]);
    }
    table_.SetColumnAlign(kDaysColumn, kRightAligned);
    table_.ClearCells();
}

// Rows follow the order the marked list already has, as nothing is sorted here. Flag 1 hands the
// dialog to the update guard, and other values hand it null.
void COrderYobiyoseDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    // Clearing first also matters for the gaps below: an officer without a valid home would
    // otherwise keep the place and days of whoever had the row before.
    table_.ClearCells();
    if (!pages_.Show(*this, marked_, kCountFormat)) {
        return;
    }
    for (int row = 0; row < kRowsPerPage; ++row) {
        const CPersonData* person = pages_.RowPerson(marked_, row);
        if (person == nullptr) {
            break;
        }
        table_.SetCellText(0, row, person->FullNameText());
        const CChiikiBuildingData* home = person->GetLocationHome();
        if (IsValidData(home)) {
            table_.SetCellText(kPlaceColumn, row, home->Name());
            // With a valid home but no valid destination, the place is shown and the days cell
            // stays blank.
            if (IsValidData(destination_)) {
                // The days are worked out from the centre of the officer's home to the centre of
                // the destination, separately for each row.
                const int days = TravelDays(home->CenterPoint(), destination_->CenterPoint());
                table_.SetCellText(kDaysColumn, row, FormatNumbers(kSummonsDaysFormat, days));
            }
        }
    }
}

void COrderYobiyoseDlg::UpdateExplanations() {
    markButton_.SetExplanationId(kSummonsMarkExplanation, 1);
    markButton_.SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kSummonsExecuteExplanation, 1);
    // This message depends on the marked list: while it is empty the player is prompted to mark
    // someone, and otherwise the general explanation is used. It has to be set again after the
    // list changes.
    ExecuteButton().SetExplanationId(marked_.IsEmpty() ? kSummonsMarkPrompt : kExplanationMessage,
                                     0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderYobiyoseDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    // Ids that are neither the mark button nor a page button redraw the table first and are then
    // left to the base class.
    if (id != kMarkButtonId && !MarkedPersonPages::IsPageButton(id)) {
        Refresh(1);
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // Declared before the work so that it is destroyed after it, once the new list or page is in
    // place.
    DlgRefreshGuard refresh(this);
    if (id == kMarkButtonId) {
        MarkOfficers();
    } else {
        pages_.Turn(id, marked_.GetCount());
    }
    return 1;
}

// Candidates are sorted highest key first, as SummonsMarkKey expects, before the picker shows
// them. If the picker does not return 1, the current page is kept. Otherwise paging restarts,
// since the old page number may lie past the end of the new list.
void COrderYobiyoseDlg::MarkOfficers() {
    candidates_.SortByKey(&SummonsMarkKey, kSortDescending);
    if (PickPersons(marked_, candidates_, candidates_.GetCount(), kSummonsMarkPrompt,
                    GetExtraPage(kPersonListKind, kPersonSummonPage), 1, nullptr) == 1) {
        pages_.FirstPage();
    }
}

void COrderYobiyoseDlg::OnOK() {
    // Until this point the picks live in marked_ alone, so leaving the dialog another way does not
    // set the result here.
    result_ = marked_;
    COrderPersonDlg::OnOK();
}
