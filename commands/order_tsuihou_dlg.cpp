#include "commands/order_tsuihou_dlg.h"

#include <iterator>
#include <string>

#include "game/world/game_data.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kMarkButtonId = 1000;
constexpr int kPreviousPageId = MarkedPersonPages::kPreviousPageId;
constexpr int kNextPageId = MarkedPersonPages::kNextPageId;
constexpr int kPageTextId = 1100;
constexpr int kLabelId = 1101;
constexpr int kCountTextId = 1102;
constexpr int kCardId = MarkedPersonPages::kCardId;
constexpr int kTableId = 2560;

constexpr int kLayoutKey = 221;
constexpr int kLeft = 208;
constexpr int kTop = 238;
constexpr int kWidth = 608;
constexpr int kHeight = 292;

// Explanations.
constexpr int kMarkExplanation = 8073;
constexpr int kExecuteExplanation = 8106;
constexpr int kCancelExplanation = 8071;
constexpr int kMarkPrompt = 7937;

// The table: full name, status, force, loyalty, and the card's room.
constexpr int kColumnCount = 5;
constexpr int kColumnEdges[] = {80, 144, 224, 288};
constexpr int kColumnFlags[kColumnCount] = {1, 1, 1, 1, 0};
constexpr int kStatusColumn = 1;
constexpr int kForceColumn = 2;
constexpr int kLoyaltyColumn = 3;
constexpr int kRightAligned = 2;
constexpr int kStatusParam = 21;
constexpr int kForceParam = 15;
constexpr int kLoyaltyParam = 81;

// Marking offers the captives first, then the strongest.
constexpr int kReverseStatusParam = 22;
constexpr int kStatusWeight = 1048576;
constexpr int kFirstAbilityParam = 27;
constexpr int kAbilityParamCount = 4;
constexpr int kKeyBase = 1024;
// The marked list: serving officers first, the most loyal first, then the
// higher noble rank.
constexpr int kServingWeight = 1000000;
constexpr int kLoyaltyWeight = 1000;
constexpr int kMarkedKeyBase = 77;

constexpr const char* kOfficer = "\xaa\x5a\xb1\x4e";                      // 武將
constexpr const char* kMarkCaption = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將
constexpr const char* kHeaders[] = {
    "\xaa\x5a\xb1\x4e",  // 武將
    "\xa8\xad\xa4\xc0",  // 身分
    "\xb6\xd5\xa4\x4f",  // 勢力
    "\xa9\xbe\xb8\xdb",  // 忠誠
};
constexpr const char* kCountFormat = "\x25\x64\xa6\x57";  // %d名

LayoutItem g_items[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kMarkButtonId, 0, 0, 104, 40),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, kPreviousPageId, 104, 248, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, kNextPageId, 218, 248, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kPageTextId, 160, 254, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kLabelId, 288, 254, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kCountTextId, 344, 254, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kCardId, 400, 8, 0, 0),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, kTableId, 104, 0, 504, 244),
};

const char* const g_texts[] = {kMarkCaption, nullptr, nullptr, nullptr,
                               kOfficer,     nullptr, nullptr, nullptr};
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

int MarkKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    int abilities = 0;
    for (int i = 0; i < kAbilityParamCount; ++i) {
        abilities += person->GetParam(kFirstAbilityParam + i);
    }
    return person->GetParam(kReverseStatusParam) * kStatusWeight - abilities + kKeyBase;
}

int MarkedKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    const int status = person->GetStatus();
    const int serving = status >= kStatusRuler && status <= kStatusOfficer ? kServingWeight : 0;
    return serving + person->GetLoyalty() * kLoyaltyWeight - person->GetShakuiIndex() +
           kMarkedKeyBase;
}

}  // namespace

COrderTsuihouDlg::COrderTsuihouDlg(const CPersonList& candidates, CForceData* force)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationMessage),
      force_(force),
      pages_(kPageTextId, kCountTextId) {
    candidates_ = candidates;
}

COrderTsuihouDlg::~COrderTsuihouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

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
        case kLabelId:
            return &label_;
        case kTableId:
            return &table_;
        default:
            break;
    }
    if (CDIB* control = pages_.GetItemObject(id)) {
        return control;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderTsuihouDlg::SetupContents() {
    EnableItem(kMarkButtonId, !candidates_.IsEmpty());
    if (candidates_.GetCount() == 1) {
        marked_ = candidates_;
        EnableItem(kMarkButtonId, false);
    }
    table_.SetShape(kRowsPerPage, kColumnCount);
    for (int i = 0; i < static_cast<int>(std::size(kColumnEdges)); ++i) {
        table_.SetColumnEdge(i, kColumnEdges[i]);
    }
    for (int column = 0; column < kColumnCount; ++column) {
        table_.SetColumnFlag(column, kColumnFlags[column]);
    }
    for (int column = 0; column < static_cast<int>(std::size(kHeaders)); ++column) {
        table_.SetHeaderText(column, kHeaders[column]);
    }
    table_.SetColumnAlign(kLoyaltyColumn, kRightAligned);
    table_.ClearCells();
}

void COrderTsuihouDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    table_.ClearCells();
    marked_.SortByKey(&MarkedKey, kSortDescending);
    if (!pages_.Show(*this, marked_, kCountFormat)) {
        return;
    }
    for (int row = 0; row < kRowsPerPage; ++row) {
        const CPersonData* person = pages_.RowPerson(marked_, row);
        if (person == nullptr) {
            break;
        }
        std::string text;
        table_.SetCellText(0, row, person->FullNameText());
        person->GetParamText(text, kStatusParam);
        table_.SetCellText(kStatusColumn, row, text);
        person->GetParamText(text, kForceParam);
        table_.SetCellText(kForceColumn, row, text);
        person->GetParamText(text, kLoyaltyParam);
        table_.SetCellText(kLoyaltyColumn, row, text);
    }
}

void COrderTsuihouDlg::UpdateExplanations() {
    markButton_.SetExplanationId(kMarkExplanation, 1);
    markButton_.SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kMarkPrompt, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderTsuihouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id != kMarkButtonId && !MarkedPersonPages::IsPageButton(id)) {
        Refresh(1);
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    DlgRefreshGuard refresh(this);
    if (id == kMarkButtonId) {
        MarkOfficers();
    } else {
        pages_.Turn(id, marked_.GetCount());
    }
    return 1;
}

void COrderTsuihouDlg::MarkOfficers() {
    candidates_.SortByKey(&MarkKey, kSortAscending);
    if (PickPersons(marked_, candidates_, candidates_.GetCount(), kMarkPrompt,
                    GetExtraPage(kPersonListKind, kPersonBanishPage), 1, nullptr) == 1) {
        pages_.FirstPage();
    }
}

void COrderTsuihouDlg::OnOK() {
    result_ = marked_;
    COrderPersonDlg::OnOK();
}
