/*
 * Runs the dialog that orders officers to move from their present place to another building. The
 * constructor takes the possible destinations and officers, and setup preselects either one when
 * it offers a single choice. Button commands change the chosen destination, the chosen officers or
 * the page, and Refresh rebuilds the visible state from those fields. The two file-local key
 * functions set the order in which the pickers offer their entries. On execution a move that
 * includes a ruler may first need a yes, and only then are the choices copied into the result
 * fields.
 */
#include "commands/order_idou_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/formatted_numbers.h"
#include "commands/select_for_order.h"
#include "game/flow/flow_messages.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_data.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kMoveLayoutKey = 223;
constexpr int kMoveLeft = 304;
constexpr int kMoveTop = 248;
constexpr int kMoveWidth = 416;
constexpr int kMoveHeight = 272;

// Explanations and prompts.
constexpr int kDestinationExplanation = 8076;
constexpr int kMoveExecuteExplanation = 8115;
constexpr int kDestinationPrompt = 8079;
constexpr int kOfficersPrompt = 7936;

// The table: full names, and the card's room.
constexpr int kMoveColumnCount = 2;
constexpr int kMoveColumnFlags[kMoveColumnCount] = {1, 0};

// The destinations are offered owned places first, cities among them
// first, then by building number.
constexpr int kBuildingRankParam = 25;
constexpr int kCityRankParam = 27;
// This is 1024 times kCityWeight, so the city term cannot outrank the owned term while the city
// parameter stays below 1024.
constexpr int kOwnedWeight = 1048576;
constexpr int kCityWeight = 1024;
constexpr int kIndexBase = 250;
// The officers: by status, then precedence, then the four abilities.
constexpr int kMoveStatusParam = 22;
constexpr int kMoveAbilityCount = 4;
constexpr int kPrecedenceWeight = 1024;

constexpr const char* kDestinationCaption = "\xa5\xd8\xbc\xd0\xb3\x5d\xac\x49";  // 目標設施
// The number format is written as hex escapes too, because a hex escape takes in every hex digit
// after it: a plain 3 or d following one would be read as part of that byte.
constexpr const char* kMoveDaysFormat =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\x25\x33\x64\xa4\xe9\xa1\x40";  // 到達預定　%3d日　
constexpr const char* kNoDaysText =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";  // 到達預定　　日

// Positions are relative to the dialog's top left corner. The order of entries matters, since
// g_moveTexts is matched to them by index.
LayoutItem g_moveItems[] = {
    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, COrderIdouDlg::kFacilityCaptionId, 0, 0,
                   256, 32),
    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, COrderIdouDlg::kDaysPlateId, 256, 0, 152,
                   32),
    MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, COrderIdouDlg::kSeparatorId, 0, 40, 416, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderIdouDlg::kDestinationButtonId,
                   0, 48, 104, 40),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderIdouDlg::kDestinationPlateId, 104, 48,
                   144, 32),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderIdouDlg::kOfficersButtonId, 0,
                   88, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, COrderIdouDlg::kTableId, 104, 88, 296, 144),
    MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderIdouDlg::kCardId, 192, 96, 0, 0),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, COrderIdouDlg::kPreviousPageId, 104,
                   240, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderIdouDlg::kPagePlateId, 160, 244, 56, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, COrderIdouDlg::kNextPageId, 220,
                   240, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, COrderIdouDlg::kLabelId, 288, 244, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderIdouDlg::kCountPlateId, 344, 244, 56, 24),
};

// Captions run parallel to g_moveItems, with null where an item has none: index 3 is the
// destination button, 5 the officers button and 11 the label. The assertion below catches a
// difference in length but not a wrong order, so insert or move entries in both arrays together.
const char* const g_moveTexts[] = {nullptr, nullptr,      nullptr, kDestinationCaption,
                                   nullptr, kOfficerText, nullptr, nullptr,
                                   nullptr, nullptr,      nullptr, kOfficer,
                                   nullptr};
static_assert(std::size(g_moveTexts) == std::size(g_moveItems));

// The rectangle is stored as edges, not as a size: left 304 plus width 416 gives right 720, and
// top 248 plus height 272 gives bottom 520.
LayoutRecord g_moveRecord{kMoveLayoutKey,
                          "",
                          CKeldDlg::kStylePopup,
                          0,
                          0,
                          static_cast<std::uint32_t>(std::size(g_moveItems)),
                          g_moveItems,
                          kMoveLeft,
                          kMoveTop,
                          kMoveLeft + kMoveWidth,
                          kMoveTop + kMoveHeight,
                          g_moveTexts};

// Packs three criteria into one integer for a descending sort. Subtracting the index makes lower
// building numbers come first among equals. A city with index 10, held by a force, with 3 in the
// rank parameter and 2 in the city parameter, gets 240 + 3145728 + 2048 = 3148016.
int DestinationKey(ListContext* context) {
    const auto* building = static_cast<const CChiikiBuildingData*>(context->item);
    int key = kIndexBase - building->GetIndex();
    // Owned here means held by any force at all, not only by the force of the moving officers.
    if (building->GetForce() != nullptr) {
        key += building->GetParam(kBuildingRankParam) * kOwnedWeight;
    }
    if (building->IsCityKind()) {
        key += building->GetParam(kCityRankParam) * kCityWeight;
    }
    return key;
}

// The sum of the four abilities is only a tie-breaker: it must stay below 1024, or it would
// outweigh a step of precedence.
int MoveOfficerKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    int abilities = 0;
    for (int k = 0; k < kMoveAbilityCount; ++k) {
        abilities += person->GetParam(kFirstAbilityParam + k);
    }
    return person->GetParam(kMoveStatusParam) * kStatusWeight +
           person->GetParam(kPrecedenceParam) * kPrecedenceWeight + abilities;
}

}  // namespace

COrderIdouDlg::COrderIdouDlg(const CChiikiBuildingList& destinations, const CPersonList& officers)
    : COrderPersonDlg(&g_moveRecord, 0, kCommandCode, kExplanationMessage) {
    destinations_ = destinations;
    candidates_ = officers;
}

COrderIdouDlg::~COrderIdouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderIdouDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    // Setup has to come before the refresh, which reads the preselected destination and officers
    // and writes into the table shaped there.
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderIdouDlg::GetItemObject(int id) {
    switch (id) {
        case kFacilityCaptionId:
            return &title_;
        case kDaysPlateId:
            return &daysText_;
        case kSeparatorId:
            return &separator_;
        case kDestinationButtonId:
        case kOfficersButtonId:
            // The subtraction relies on the two button ids being consecutive: index 0 is the
            // destination button and 1 the officers button, the same indices UpdateExplanations
            // uses. The page buttons below follow the same pattern.
            return &buttons_[id - kDestinationButtonId];
        case kDestinationPlateId:
            return &destinationText_;
        case kTableId:
            return &table_;
        case kCardId:
            return &card_;
        case kPreviousPageId:
        case kNextPageId:
            return &pageButtons_[id - kPreviousPageId];
        case kPagePlateId:
            return &pageText_;
        case kLabelId:
            return &label_;
        case kCountPlateId:
            return &countText_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

// Does the work needed once per dialog: title, preselection and table shape. The title names the
// place the candidates start from, or has an empty name if that place is not valid.
void COrderIdouDlg::SetupContents() {
    const CChiikiBuildingData* base = GetPersonListBase(candidates_);
    const std::string name = IsValidData(base) ? base->FullNameText() : "";
    char title[128];
    std::snprintf(title, sizeof title, kTitleFormat, name.c_str());
    // strlen counts bytes, so a double-byte character contributes two character widths. The text
    // is cut to 127 bytes by the buffer above, and the width follows the cut text.
    const int width = static_cast<int>(std::strlen(title)) * kTitleCharWidth + kTitleMargin;
    title_.Create(title, width, kTitleHeight, -1, title_.GetKind());
    // A single choice is taken at once, because Refresh enables the matching button only from two
    // entries upwards and the player could not pick it by hand.
    if (destinations_.GetCount() == 1) {
        destination_ = static_cast<CChiikiBuildingData*>(destinations_.GetHead());
    }
    if (candidates_.GetCount() == 1) {
        officers_ = candidates_;
    }
    table_.SetShape(kRowsPerPage, kMoveColumnCount);
    table_.SetColumnEdge(0, kNameColumnEdge);
    for (int column = 0; column < kMoveColumnCount; ++column) {
        table_.SetColumnFlag(column, kMoveColumnFlags[column]);
    }
    table_.SetHeaderText(0, kOfficer);
    table_.ClearCells();
}

// Recomputes everything shown from destination_, officers_ and page_, and changes none of them, so
// it can be repeated freely. Only a flag of 1 hands this window to the update guard; the first
// call from OnInitDialog passes 0.
void COrderIdouDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    const CChiikiBuildingData* base = GetPersonListBase(candidates_);
    const bool hasDestination = IsValidData(destination_);
    // The travel time needs both ends, so the text without a number stands in until a valid
    // destination is chosen.
    if (IsValidData(base) && hasDestination) {
        daysText_.SetText(FormatNumbers(kMoveDaysFormat, TravelDays(base->CenterPoint(),
                                                                    destination_->CenterPoint())),
                          CKeldText::kCentre);
    } else {
        daysText_.SetText(kNoDaysText, CKeldText::kCentre);
    }
    destinationText_.SetText(hasDestination ? destination_->FullNameText() : "",
                             CKeldText::kCentre);

    table_.ClearCells();
    const int count = officers_.GetCount();
    if (count > 0) {
        // The card shows the first chosen officer of the whole list, whichever page is open.
        card_.SetPerson(static_cast<const CPersonData*>(officers_.GetHead()));
        // Rounds up, so a partly filled last page counts. With 5 rows per page, 11 officers would
        // give (11 + 4) / 5 = 3 pages.
        const int pages = (count + kRowsPerPage - 1) / kRowsPerPage;
        pageText_.SetText(FormatNumbers("%d/%d", page_ + 1, pages), CKeldText::kCentre);
        EnableItem(kPreviousPageId, page_ > 0);
        // True while officers remain beyond this page. page_ counts from 0, so with 5 rows and 11
        // officers, page 1 leaves 11 - 5 - 5 = 1 and page 2 leaves nothing.
        EnableItem(kNextPageId, count - page_ * kRowsPerPage - kRowsPerPage > 0);
        for (int row = 0; row < kRowsPerPage; ++row) {
            const auto* person =
                static_cast<const CPersonData*>(officers_.GetAtIndex(page_ * kRowsPerPage + row));
            // A null entry marks the end of the list on a partly filled page; the remaining rows
            // stay empty from ClearCells.
            if (person == nullptr) {
                break;
            }
            table_.SetCellText(0, row, person->FullNameText());
        }
        countText_.SetText(FormatNumbers(kCountFormat, count), CKeldText::kCentre);
    } else {
        EnableItem(kPreviousPageId, false);
        EnableItem(kNextPageId, false);
        pageText_.SetText("", CKeldText::kCentre);
        countText_.SetText("", CKeldText::kCentre);
        card_.SetPerson(nullptr);
    }
    EnableItem(kDestinationButtonId, destinations_.GetCount() >= 2);
    EnableItem(kOfficersButtonId, candidates_.GetCount() >= 2);
    // ConfirmRulerMove and OnOK use destination_ without testing it, so they depend on execution
    // staying disabled until both choices are made.
    EnableItem(kExecuteId, count > 0 && hasDestination);
}

void COrderIdouDlg::UpdateExplanations() {
    buttons_[1].SetExplanationId(kOfficerExplanation, 1);
    buttons_[1].SetExplanationId(kExplanationMessage, 0);
    buttons_[0].SetExplanationId(kDestinationExplanation, 1);
    buttons_[0].SetExplanationId(kExplanationMessage, 0);
    // Names the first missing choice, in the order the dialog is filled in: with neither made, the
    // prompt asks for the destination. The general explanation remains when nothing is missing.
    int unusable = kExplanationMessage;
    if (!IsValidData(destination_)) {
        unusable = kDestinationPrompt;
    } else if (officers_.IsEmpty()) {
        unusable = kOfficersPrompt;
    }
    ExecuteButton().SetExplanationId(kMoveExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(unusable, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kCancelExplanation, 0);
}

platform::LRESULT COrderIdouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id < kDestinationButtonId || id > kNextPageId) {
        { DlgRefreshGuard refresh(this); }
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // This guard lives until the return, so its destructor runs after the switch has changed the
    // choices or the page.
    DlgRefreshGuard refresh(this);
    switch (id) {
        case kDestinationButtonId:
            ChooseDestination();
            break;
        case kOfficersButtonId:
            ChooseOfficers();
            break;
        default: {
            // Index of the last page, at least 0 even for an empty list. With 5 rows and 11
            // officers it is 10 / 5 = 2, and a further step forward from page 2 is clamped back to
            // 2.
            const int last = std::max(0, (officers_.GetCount() - 1) / kRowsPerPage);
            page_ = std::clamp(page_ + (id == kNextPageId ? 1 : -1), 0, last);
            break;
        }
    }
    return 1;
}

void COrderIdouDlg::ChooseDestination() {
    // The list itself is reordered before it is handed to the picker.
    destinations_.SortByKey(&DestinationKey, kSortDescending);
    SelectBuildingForOrder(this, destination_, destinations_, kDestinationPrompt,
                           GetExtraPage(kRegionalBuildingListKind, kRegionalBuildingMovePage), 0,
                           nullptr);
}

void COrderIdouDlg::ChooseOfficers() {
    candidates_.SortByKey(&MoveOfficerKey, kSortDescending);
    // The limit is the full candidate count, so all of them may be sent together.
    if (PickPersons(officers_, candidates_, candidates_.GetCount(), kOfficersPrompt,
                    GetExtraPage(kPersonListKind, kPersonMovePage), 1, nullptr) == 1) {
        // The new selection may be shorter than the old one, and the old page could lie past its
        // end. Any other return value leaves the page alone.
        page_ = 0;
    }
}

// Returns true when the move may go ahead, either because no question is needed or because the
// player answered yes. It needs a destination to be set. The question arises only if a ruler is
// among the chosen officers and the destination belongs to another force.
bool COrderIdouDlg::ConfirmRulerMove() {
    bool withRuler = false;
    for (int i = 0; i < officers_.GetCount(); ++i) {
        const auto* person = static_cast<const CPersonData*>(officers_.GetAtIndex(i));
        withRuler = withRuler || person->GetStatus() == kStatusRuler;
    }
    if (!withRuler) {
        return true;
    }
    // A ruler was found above, so the list has a head. The first officer's force stands for the
    // whole group.
    const auto* first = static_cast<const CPersonData*>(officers_.GetHead());
    CForceData* from = first->GetForce();
    CForceData* to = destination_->GetForce();
    if (from == to || to == nullptr) {
        return true;
    }
    bool ask = false;
    // Asks if the destination is the only city the other force has left. Otherwise it asks only if
    // every serving person of that force has the destination as home.
    if (to->CountOwnCities() == 1 && destination_->IsCityKind()) {
        ask = true;
    } else {
        CPersonList serving;
        to->CollectOwnServingPersons(serving);
        // Starts as true and is cleared by the first person whose home is elsewhere, which also
        // ends the loop. A force with no serving persons therefore leads to the question as well.
        ask = true;
        for (int i = 0; i < serving.GetCount() && ask; ++i) {
            const auto* person = static_cast<const CPersonData*>(serving.GetAtIndex(i));
            ask = person->GetLocationHome() == destination_;
        }
    }
    if (!ask) {
        return true;
    }
    return AskYesNoMessage(FormatMessageText(kJoinCorpsQuestion, 2, to->GetLeader(), to));
}

void COrderIdouDlg::OnOK() {
    if (!ConfirmRulerMove()) {
        // Leaving here skips the base handler and the result fields, so a refusal keeps the
        // current choices for another try.
        return;
    }
    // The results are stored before the base class completes the OK handling, and nowhere else in
    // the dialog's handlers.
    resultDestination_ = destination_;
    result_ = officers_;
    COrderPersonDlg::OnOK();
}
