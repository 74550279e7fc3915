#include "commands/order_yobiyose_dlg.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "commands/formatted_numbers.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/game_data.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

// Controls of the layout.
constexpr int kMarkButtonId = 1000;
constexpr int kPreviousPageId = MarkedPersonPages::kPreviousPageId;
constexpr int kNextPageId = MarkedPersonPages::kNextPageId;
constexpr int kFacilityCaptionId = 1100;
constexpr int kPageTextId = 1101;
constexpr int kLabelId = 1102;
constexpr int kCountTextId = 1103;
constexpr int kCardId = MarkedPersonPages::kCardId;
constexpr int kTableId = 2560;
constexpr int kSeparatorId = 2600;

constexpr int kLayoutKey = 222;
constexpr int kLeft = 216;
constexpr int kTop = 222;
constexpr int kWidth = 592;
constexpr int kHeight = 324;

// Explanations.
constexpr int kMarkExplanation = 8067;
constexpr int kExecuteExplanation = 8115;
constexpr int kCancelExplanation = 8071;
constexpr int kMarkPrompt = 7936;

// The table: full name, where the officer is, the days to come, and the
// card's room.
constexpr int kColumnCount = 4;
constexpr int kColumnEdges[] = {80, 176, 272};
constexpr int kColumnFlags[kColumnCount] = {1, 1, 1, 0};
constexpr int kPlaceColumn = 1;
constexpr int kDaysColumn = 2;
constexpr int kRightAligned = 2;

// Marking offers the officers by direct force, then by where they are.
constexpr int kDirectForceParam = 18;
constexpr int kLocationParam = 14;
constexpr int kForceWeight = 1048576;

// The title's width grows with the facility's name.
constexpr int kTitleCharWidth = 8;
constexpr int kTitleMargin = 32;
constexpr int kTitleHeight = 32;

constexpr const char* kOfficer = "\xaa\x5a\xb1\x4e";                      // 武將
constexpr const char* kMarkCaption = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";  // 執行武將
constexpr const char* kHeaders[] = {
    "\xaa\x5a\xb1\x4e",                  // 武將
    "\xa9\xd2\xa6\x62",                  // 所在
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77",  // 到達預定
};
constexpr const char* kTitleFormat =
    "\xa9\x52\xa5\x4f\xb3\x5d\xac\x49\xa1\x40\x25\x73\xa1\x40";  // 命令設施　%s　
constexpr const char* kCountFormat = "\x25\x64\xa6\x57";         // %d名
constexpr const char* kDaysFormat = "\x25\x64\xa4\xe9";          // %d日

LayoutItem g_items[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, kFacilityCaptionId, 0, 0, 152, 32),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kMarkButtonId, 0, 48, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, kTableId, 104, 48, 488, 244),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, kPreviousPageId, 104, 296, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, kNextPageId, 218, 296, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kPageTextId, 160, 302, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, kLabelId, 288, 302, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, kCountTextId, 344, 302, 56, 24),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, kCardId, 384, 56, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 592, 0),
};

const char* const g_texts[] = {nullptr, kMarkCaption, nullptr, nullptr, nullptr,
                               nullptr, kOfficer,     nullptr, nullptr, nullptr};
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
    return person->GetParam(kDirectForceParam) * kForceWeight + person->GetParam(kLocationParam);
}

}  // namespace

COrderYobiyoseDlg::COrderYobiyoseDlg(const CPersonList& candidates,
                                     CChiikiBuildingData* destination)
    : COrderPersonDlg(&g_record, 0, kCommandCode, kExplanationMessage),
      destination_(destination),
      pages_(kPageTextId, kCountTextId) {
    candidates_ = candidates;
}

COrderYobiyoseDlg::~COrderYobiyoseDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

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
        case kLabelId:
            return &label_;
        case kTableId:
            return &table_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (CDIB* control = pages_.GetItemObject(id)) {
        return control;
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderYobiyoseDlg::SetupContents() {
    const std::string name = IsValidData(destination_) ? destination_->FullNameText() : "";
    char title[128];
    std::snprintf(title, sizeof title, kTitleFormat, name.c_str());
    const int width = static_cast<int>(std::strlen(title)) * kTitleCharWidth + kTitleMargin;
    title_.Create(title, width, kTitleHeight, -1, title_.GetKind());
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
    table_.SetColumnAlign(kDaysColumn, kRightAligned);
    table_.ClearCells();
}

void COrderYobiyoseDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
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
            if (IsValidData(destination_)) {
                const int days = TravelDays(home->CenterPoint(), destination_->CenterPoint());
                table_.SetCellText(kDaysColumn, row, FormatNumbers(kDaysFormat, days));
            }
        }
    }
}

void COrderYobiyoseDlg::UpdateExplanations() {
    markButton_.SetExplanationId(kMarkExplanation, 1);
    markButton_.SetExplanationId(kExplanationMessage, 0);
    ExecuteButton().SetExplanationId(kExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(marked_.IsEmpty() ? kMarkPrompt : kExplanationMessage, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderYobiyoseDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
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

void COrderYobiyoseDlg::MarkOfficers() {
    candidates_.SortByKey(&MarkKey, kSortDescending);
    if (PickPersons(marked_, candidates_, candidates_.GetCount(), kMarkPrompt,
                    GetExtraPage(kPersonListKind, kPersonSummonPage), 1, nullptr) == 1) {
        pages_.FirstPage();
    }
}

void COrderYobiyoseDlg::OnOK() {
    result_ = marked_;
    COrderPersonDlg::OnOK();
}
