/*
 * Lets the player mark officers from a candidate list and hands the marked ones back as the
 * order's result. Opening sets up the table and then calls Refresh, which sorts the marked list
 * and writes the current page into it. Commands from the mark and page buttons are handled here,
 * and other ids go on to COrderPersonDlg after a redraw. The marked list is the state the steps
 * share: the picker fills it, the pager reads it, and OnOK copies it to the result.
 */
#include "commands/order_tsuihou_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "game/world/game_data.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kExilePageTextId = 1100;
constexpr int kExileLabelId = 1101;
constexpr int kExileCountTextId = 1102;
constexpr int kExileCardId = MarkedPersonPages::kCardId;

constexpr int kExileLayoutKey = 221;
constexpr int kExileLeft = 208;
constexpr int kExileTop = 238;
constexpr int kExileWidth = 608;
constexpr int kExileHeight = 292;

// Explanations.
constexpr int kExileMarkExplanation = 8073;
constexpr int kExileExecuteExplanation = 8106;
constexpr int kExileMarkPrompt = 7937;

// The table: full name, status, force, loyalty, and the card's room.
constexpr int kExileColumnCount = 5;
// Four edges divide five columns. The last edge, 288, lies just before the card: the card's x of
// 400 less the table's x of 104 is 296 inside the table.
constexpr int kExileColumnEdges[] = {80, 144, 224, 288};
constexpr int kExileColumnFlags[kExileColumnCount] = {1, 1, 1, 1, 0};
constexpr int kStatusColumn = 1;
constexpr int kForceColumn = 2;
constexpr int kLoyaltyColumn = 3;
constexpr int kExileStatusParam = 21;
constexpr int kForceParam = 15;

// Marking offers the captives first, then the strongest.
constexpr int kReverseStatusParam = 22;
constexpr int kAbilityParamCount = 4;
// A constant added to each key, so it shifts the values without changing their order.
constexpr int kKeyBase = 1024;
// The marked list: serving officers first, the most loyal first, then the
// higher noble rank.
constexpr int kServingWeight = 1000000;
constexpr int kLoyaltyWeight = 1000;
constexpr int kMarkedKeyBase = 77;

constexpr const char* kExileMarkCaption = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將
constexpr const char* kExileHeaders[] = {
    "\xaa\x5a\xb1\x4e",  // 武將
    "\xa8\xad\xa4\xc0",  // 身分
    "\xb6\xd5\xa4\x4f",  // 勢力
    "\xa9\xbe\xb8\xdb",  // 忠誠
};

LayoutItem g_exileItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kMarkButtonId, 0, 0, 104, 40),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, kPreviousPageId, 104, 248, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, kNextPageId, 218, 248, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kExilePageTextId, 160, 254, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kExileLabelId, 288, 254, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kExileCountTextId, 344, 254, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kExileCardId, 400, 8, 0, 0),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, kTableId, 104, 0, 504, 244),
};

// Entries pair with g_exileItems by position, so an item added or moved there needs the same
// change here. The assertion below compares lengths and would not notice two swapped entries.
const char* const g_exileTexts[] = {kExileMarkCaption, nullptr, nullptr, nullptr,
                                    kOfficer,          nullptr, nullptr, nullptr};
static_assert(std::size(g_exileTexts) == std::size(g_exileItems));

LayoutRecord g_exileRecord{kExileLayoutKey,
                           "",
                           CKeldDlg::kStylePopup,
                           0,
                           0,
                           static_cast<std::uint32_t>(std::size(g_exileItems)),
                           g_exileItems,
                           kExileLeft,
                           kExileTop,
                           kExileLeft + kExileWidth,
                           kExileTop + kExileHeight,
                           g_exileTexts};

// Meant for an ascending sort. Between two officers of equal reverse status, ability sums of 300
// and 200 add 724 and 824 to the same weighted status, so the stronger one comes first.
int ExileMarkKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    int abilities = 0;
    for (int i = 0; i < kAbilityParamCount; ++i) {
        abilities += person->GetParam(kFirstAbilityParam + i);
    }
    return person->GetParam(kReverseStatusParam) * kStatusWeight - abilities + kKeyBase;
}

// Meant for a descending sort. A serving officer with loyalty 90 and index 3 gets 1000000 + 90000
// - 3 + 77 = 1090074, while one outside the serving range with loyalty 100 and index 0 gets
// 100077. The groups stay apart as long as loyalty is well below 1000.
int MarkedKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    const int status = person->GetStatus();
    const int serving = status >= kStatusRuler && status <= kStatusOfficer ? kServingWeight : 0;
    return serving + person->GetLoyalty() * kLoyaltyWeight - person->GetShakuiIndex() +
           kMarkedKeyBase;
}

}  // namespace

COrderTsuihouDlg::COrderTsuihouDlg(const CPersonList& candidates, CForceData* force)
    : COrderPersonDlg(&g_exileRecord, 0, kCommandCode, kExplanationMessage),
      force_(force),
      pages_(kExilePageTextId, kExileCountTextId) {
    candidates_ = candidates;
}

COrderTsuihouDlg::~COrderTsuihouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The table must have its shape before Refresh writes cells, so SetupContents comes first. Flag 0
// gives the update guard a null dialog for this first fill.
int COrderTsuihouDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderTsuihouDlg::GetItemObject(int id) {
    switch (id) {
        case kMarkButtonId:
            return &markButton_;
        case kExileLabelId:
            return &label_;
        case kTableId:
            return &table_;
        default:
            break;
    }
    // A null answer means the id is not one of the pager's, and the base class is asked next. The
    // card has no case above, so its id also reaches this call.
    if (CDIB* control = pages_.GetItemObject(id)) {
        return control;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderTsuihouDlg::SetupContents() {
    EnableItem(kMarkButtonId, !candidates_.IsEmpty());
    // With one candidate there is nothing to choose: it is marked at once and the button is turned
    // off. An empty list also leaves the button off, but marks nobody.
    if (candidates_.GetCount() == 1) {
        marked_ = candidates_;
        EnableItem(kMarkButtonId, false);
    }
    table_.SetShape(kRowsPerPage, kExileColumnCount);
    for (int i = 0; i < static_cast<int>(std::size(kExileColumnEdges)); ++i) {
        table_.SetColumnEdge(i, kExileColumnEdges[i]);
    }
    for (int column = 0; column < kExileColumnCount; ++column) {
        table_.SetColumnFlag(column, kExileColumnFlags[column]);
    }
    // Four headers for five columns: the last column stays without one because the card covers it.
    for (int column = 0; column < static_cast<int>(std::size(kExileHeaders)); ++column) {
        table_.SetHeaderText(column, kExileHeaders[column]);
    }
    table_.SetColumnAlign(kLoyaltyColumn, kRightAligned);
    table_.ClearCells();
}

void COrderTsuihouDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    // Old text has to go first, since a short page or an early return below writes fewer rows than
    // the table has.
    table_.ClearCells();
    // Sorting comes before the pager reads the list, so that page breaks follow the sorted order.
    marked_.SortByKey(&MarkedKey, kSortDescending);
    if (!pages_.Show(*this, marked_, kCountFormat)) {
        return;
    }
    for (int row = 0; row < kRowsPerPage; ++row) {
        const CPersonData* person = pages_.RowPerson(marked_, row);
        // Officers fill a page from the top, so the first missing one ends the loop.
        if (person == nullptr) {
            break;
        }
        std::string text;
        table_.SetCellText(0, row, person->FullNameText());
        person->GetParamText(text, kExileStatusParam);
        table_.SetCellText(kStatusColumn, row, text);
        person->GetParamText(text, kForceParam);
        table_.SetCellText(kForceColumn, row, text);
        person->GetParamText(text, kLoyaltyParam);
        table_.SetCellText(kLoyaltyColumn, row, text);
    }
}

// Each button gets one message for state 1 and one for state 0. In state 0 the execute button
// shows the same prompt that the picker uses.
void COrderTsuihouDlg::UpdateExplanations() {
    markButton_.SetExplanationId(kExileMarkExplanation, 1);
    markButton_.SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kExileExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kExileMarkPrompt, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderTsuihouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id != kMarkButtonId && !MarkedPersonPages::IsPageButton(id)) {
        Refresh(1);
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // The guard lives until the return, so its destructor runs after the marked list or the page
    // has changed.
    DlgRefreshGuard refresh(this);
    if (id == kMarkButtonId) {
        MarkOfficers();
    } else {
        pages_.Turn(id, marked_.GetCount());
    }
    return 1;
}

// The ascending sort matches ExileMarkKey, where smaller keys belong first. After a result of 1
// the view goes back to the first page, because the new list may be too short for the page shown
// before.
void COrderTsuihouDlg::MarkOfficers() {
    candidates_.SortByKey(&ExileMarkKey, kSortAscending);
    if (PickPersons(marked_, candidates_, candidates_.GetCount(), kExileMarkPrompt,
                    GetExtraPage(kPersonListKind, kPersonBanishPage), 1, nullptr) == 1) {
        pages_.FirstPage();
    }
}

void COrderTsuihouDlg::OnOK() {
    // The result is stored before the base class handles the confirmation, so it is already filled
    // when that call starts.
    result_ = marked_;
    COrderPersonDlg::OnOK();
}
