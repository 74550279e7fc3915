/*
 * Runs the dialog for an order in which one officer is sent against one target person. The
 * constructor copies both candidate lists, SetupContents makes the first picks, and Refresh
 * redraws every plate, card and button state from officer_ and target_. Each picker changes one of
 * those two members, then calls Refresh and SpeakAdvice, so the display and the spoken advice
 * follow the same pair. The layout tables and GetItemObject are tied together by item ids, and
 * must be changed together. OnOK copies the pair into the result members for the caller.
 */
#include "commands/order_rikan_dlg.h"

#include "commands/formatted_numbers.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kDiscordLayoutKey = 228;
constexpr int kDiscordLeft = 288;
constexpr int kDiscordTop = 236;
constexpr int kDiscordWidth = 448;
constexpr int kDiscordHeight = 296;
// Caption plates take consecutive ids from here, one per entry of params_. The four laid out below
// use 1102 to 1105, and value ids start at 1106. GetItemObject tests the caption range first, so a
// fifth caption would hide the first value unless the value ids move up.
constexpr int kDiscordFirstParamId = 1102;
constexpr int kDiscordFirstValueId = 1106;

// Explanations and captions.
constexpr int kDiscordTargetExplanation = 8073;
constexpr int kDiscordExecuteExplanation = 8122;
constexpr int kDiscordNoTargetExplanation = 7937;
constexpr int kDiscordTargetPrompt = 5976;

constexpr const char* kDiscordTargetText = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";  // 對象武將
constexpr const char* kDiscordForceText = "\xb6\xd5\xa4\x4f";                   // 勢力
constexpr const char* kLoyaltyText = "\xa9\xbe\xb8\xdb";                        // 忠誠

// Positions are relative to the dialog, and the order of entries matters because g_discordTexts is
// matched to it by index.
LayoutItem g_discordItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderRikanDlg::kCaptionId, 0, 0, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderRikanDlg::kTravelDaysId, 256, 0, 152, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderRikanDlg::kSeparatorId, 0, 40, kDiscordWidth, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderRikanDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderRikanDlg::kTargetCardId,
                   104, 48, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kDiscordFirstParamId, 312,
                   48, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderRikanDlg::kRulerId,
                   368, 48, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kDiscordFirstParamId + 1,
                   312, 80, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderRikanDlg::kLoyaltyId,
                   368, 80, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kDiscordFirstParamId + 2,
                   312, 112, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRikanDlg::kTargetIntelligenceId, 368, 112, 40, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderRikanDlg::kOfficerButtonId, 0, 176, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderRikanDlg::kOfficerCardId,
                   104, 176, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kDiscordFirstParamId + 3,
                   312, 176, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRikanDlg::kIntelligenceId, 368, 176, 40, 24),
};

// Entry i is the text of g_discordItems[i]. Only index 3, the target button, and index 11, the
// officer button, have fixed text; the plates and cards are filled at run time. The assertion
// below catches a differing length but not a shifted entry, so insert into both arrays at the same
// place.
const char* const g_discordTexts[] = {
    nullptr, nullptr, nullptr, kDiscordTargetText, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, kOfficerText,       nullptr, nullptr, nullptr,
};
static_assert(std::size(g_discordTexts) == std::size(g_discordItems));

// The record wants right and bottom edges rather than a size, hence the sums: 288 + 448 = 736 and
// 236 + 296 = 532. It has static storage, so the pointer given to the base constructor stays good
// for as long as a dialog exists.
LayoutRecord g_discordRecord{kDiscordLayoutKey,
                             "",
                             CKeldDlg::kStylePopup,
                             0,
                             0,
                             static_cast<std::uint32_t>(std::size(g_discordItems)),
                             g_discordItems,
                             kDiscordLeft,
                             kDiscordTop,
                             kDiscordLeft + kDiscordWidth,
                             kDiscordTop + kDiscordHeight,
                             g_discordTexts};

}  // namespace

// The lists are copied because the dialog sorts them, which leaves the caller's order alone.
COrderRikanDlg::COrderRikanDlg(const CPersonList& officers, const CPersonList& targets)
    : COrderPersonDlg(&g_discordRecord, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    targets_.Copy(targets);
}

// Members are destroyed before the base destructor runs, so leaving the window to the base class
// would be too late for buttons_, cards_ and values_.
COrderRikanDlg::~COrderRikanDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The base class initialises first, then the picks are made, and only then can Refresh show them.
// Flag 0 keeps the update guard idle during this first fill.
int COrderRikanDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// A lone target is already picked by SetupContents, so the pair may be complete when the dialog
// starts and advice is due before any click.
void COrderRikanDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

// Maps a layout item id to the member object that draws it. Ids not known here go to the base
// class, which must still be asked for its own items.
CDIB* COrderRikanDlg::GetItemObject(int id) {
    if (id >= kDiscordFirstParamId &&
        id < kDiscordFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kDiscordFirstParamId];
    }
    // values_[0] is the travel days plate, which has a separate id and is handled in the switch.
    // The range therefore covers one entry fewer and the index is shifted by one: id 1107 gives
    // 1107 - 1106 + 1 = 2, the loyalty text set in Refresh.
    if (id >= kDiscordFirstValueId &&
        id < kDiscordFirstValueId + static_cast<int>(std::size(values_)) - 1) {
        return &values_[id - kDiscordFirstValueId + 1];
    }
    switch (id) {
        case kCaptionId:
            return &caption_;
        case kTravelDaysId:
            return &values_[0];
        case kSeparatorId:
            return &separator_;
        case kTargetButtonId:
        case kOfficerButtonId:
            // Relies on kOfficerButtonId being kTargetButtonId + 1, as index 0 is treated
            // elsewhere as the target button and 1 as the officer button. The card ids below need
            // the same spacing.
            return &buttons_[id - kTargetButtonId];
        case kTargetCardId:
        case kOfficerCardId:
            return &cards_[id - kTargetCardId];
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderRikanDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    // The loop is bounded by params_, so this array needs at least as many entries. The
    // intelligence caption appears twice, once for the target and once for the officer.
    const char* labels[] = {kDiscordForceText, kLoyaltyText, kIntelligenceText, kIntelligenceText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    // Refresh enables the target button only for two or more candidates. A single one must be
    // picked here, or the player would have no way to select it and Execute would stay disabled.
    if (targets_.GetCount() == 1) {
        targets_.SortByParam(kIntelligenceParam, kSortAscending);
        target_ = DowncastIfValid<CPersonData>(targets_.GetHead());
    }
    // This sorts officers_ itself and takes the returned person as the first pick.
    officer_ = SortOfficersByAbility(officers_, kIntelligenceParam);
}

// Rebuilds the whole display from the two picks, so a caller changes officer_ or target_ first and
// then calls this. Flag 1 lets the guard act on this window; other values give it null.
void COrderRikanDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    // Both checks are made once and reused below, so that neither pointer is followed when nothing
    // valid is picked.
    const bool hasTarget = IsValidData(target_);
    const bool hasOfficer = IsValidData(officer_);
    cards_[0].SetPerson(hasTarget ? target_ : nullptr);
    cards_[1].SetPerson(hasOfficer ? officer_ : nullptr);
    values_[0].SetText(TravelDaysText(GetPersonListBase(officers_),
                                      hasTarget ? target_->GetLocationHome() : nullptr),
                       CKeldText::kCentre);
    // Both strings stay empty without a valid target, which clears the plates. The ruler also
    // stays empty when the target has no valid top force.
    std::string ruler;
    std::string loyalty;
    if (hasTarget) {
        if (const CForceData* top = target_->GetTopForce(); IsValidData(top)) {
            top->AppendRulerName(ruler);
        }
        // The parameter's text is asterisks while the loyalty is hidden.
        std::string shown;
        target_->GetParamText(shown, kLoyaltyParam);
        char text[32];
        // Pads on the left to three characters: "85" becomes " 85", while "100" is unchanged. Text
        // longer than 31 characters would be cut to fit the buffer.
        std::snprintf(text, sizeof text, "%3s", shown.c_str());
        loyalty = text;
    }
    values_[1].SetText(ruler, CKeldText::kCentre);
    values_[2].SetText(loyalty, CKeldText::kCentre);
    values_[3].SetText(PersonParamText(hasTarget ? target_ : nullptr, kIntelligenceParam),
                       CKeldText::kCentre);
    values_[4].SetText(PersonParamText(hasOfficer ? officer_ : nullptr, kIntelligenceParam),
                       CKeldText::kCentre);
    // A picker is of use only when there is something else to pick, so zero or one candidate
    // disables its button. Execute needs both picks.
    EnableItem(kTargetButtonId, targets_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    EnableItem(kExecuteId, hasTarget && hasOfficer);
}

void COrderRikanDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kDiscordTargetExplanation, kDiscordTargetPrompt);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, kDiscordTargetPrompt);
    // Here the second text depends on the current picks, since Execute can be disabled for want of
    // a target or of an officer.
    SetButtonExplanations(
        ExecuteButton(), kDiscordExecuteExplanation,
        UnusableExecuteExplanation(IsValidData(target_), IsValidData(officer_),
                                   kDiscordNoTargetExplanation, kDiscordTargetPrompt));
    SetButtonExplanations(CancelButton(), kCancelExplanation, kCancelExplanation);
}

// The control id is in the low word of wParam. The two picker buttons are handled completely here
// and return 1; other commands, such as Execute, pass on to the base class.
platform::LRESULT COrderRikanDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kTargetButtonId || id == kOfficerButtonId) {
        // Lives until the return, so it spans the picker and the Refresh that follows. For other
        // commands the inner braces below end the guard before the base class starts its work.
        DlgRefreshGuard refresh(this);
        if (id == kTargetButtonId) {
            ChooseTarget();
        } else {
            ChooseOfficer();
        }
        return 1;
    }
    { DlgRefreshGuard refresh(this); }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderRikanDlg::ChooseTarget() {
    targets_.SortByParam(kIntelligenceParam, kSortAscending);
    // The picker works on a local copy. A result other than 1, or the same person again, leaves
    // target_ untouched and skips the redraw and the repeated advice.
    CPersonData* chosen = target_;
    if (PickPerson(chosen, targets_, kDiscordTargetPrompt,
                   GetExtraPage(kPersonListKind, kPersonEstrange2Page), 0, nullptr) != 1 ||
        chosen == target_) {
        return;
    }
    target_ = chosen;
    Refresh(1);
    SpeakAdvice();
}

void COrderRikanDlg::ChooseOfficer() {
    // Only the list order is wanted here, so the returned person is ignored and the current
    // officer_ stays picked until PickOneOfficer reports a change.
    SortOfficersByAbility(officers_, kIntelligenceParam);
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonEstrangePage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderRikanDlg::SpeakAdvice() {
    SpeakPairAdvice<CRikanProcess>(officer_, target_);
}

void COrderRikanDlg::OnOK() {
    // The results are stored before the base OnOK, so they are already in place if that call ends
    // the dialog.
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    COrderPersonDlg::OnOK();
}
