/*
 * Runs the dialog that sends an officer to urge something on another force. The force and the
 * officer chosen are the whole state: Refresh derives the changing plates from them, and the
 * advice is spoken for the pair. The acting side is taken from the first officer in the list and
 * shown once at setup. Each choosing method refreshes the dialog itself after a successful pick.
 * Confirming copies the pair into the result fields.
 */
#include "commands/order_kankoku_dlg.h"

#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/diplomacy_dlg_common.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "game/flow/diplomacy.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kUrgingForceText = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";  // 對象勢力
constexpr const char* kActingText = "\xb0\xf5\xa6\xe6\xb6\xd5\xa4\x4f";       // 執行勢力
constexpr const char* kStandingText = "\xab\x48\xb1\xe6";                     // 信望

// Three label plates use 1102 to 1104 and the values begin right after them at 1105. A fourth
// label would run into the values, and GetItemObject would return the label because it tests that
// range first.
constexpr int kUrgingFirstParamId = 1102;
constexpr int kUrgingFirstValueId = 1105;
constexpr int kUrgingForceCaption = 5988;

constexpr int kUrgingExecuteExplanation = 8131;

LayoutItem g_urgingItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderKankokuDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderKankokuDlg::kTravelDaysId, 256, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderKankokuDlg::kSeparatorId, 0, 40, 416, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderKankokuDlg::kForceButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKankokuDlg::kTargetRulerId, 104, 48, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 192, 52, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKankokuDlg::kTargetStandingId, 248, 52, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0,
                   COrderKankokuDlg::kActingCaptionId, 0, 88, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKankokuDlg::kActingRulerId, 104, 88, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 192, 92, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKankokuDlg::kActingStandingId, 248, 92, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderKankokuDlg::kOfficerButtonId, 0, 128, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderKankokuDlg::kCardId, 104,
                   128, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1104, 312, 128, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderKankokuDlg::kPoliticsId, 368, 128, 40, 24),
};

// The edges make a dialog of 720 - 304 = 416 by 512 - 256 = 256, as wide as its separator. The
// item count is taken from the array, so it follows when items are added.
LayoutRecord MakeUrgingRecord() {
    LayoutRecord record;
    record.id = 239;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(std::size(g_urgingItems));
    record.items = g_urgingItems;
    record.left = 304;
    record.top = 256;
    record.right = 720;
    record.bottom = 512;
    return record;
}
LayoutRecord g_urgingRecord = MakeUrgingRecord();

// Pads the number to four places, so 350 becomes a space followed by 350. An invalid force yields
// an empty text.
std::string StandingText(const CForceData* force) {
    if (!IsValidData(force)) {
        return {};
    }
    return FormatNumbers("%4d", force->GetStanding());
}

}  // namespace

COrderKankokuDlg::COrderKankokuDlg(const CPersonList& officers, const CForceList& forces)
    : COrderPersonDlg(&g_urgingRecord, 0, kCommandCode, kExplanationMessage) {
    officers_ = officers;
    forces_ = forces;
}

COrderKankokuDlg::~COrderKankokuDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The base class is initialised first, then the contents with any preset choice, and only then the
// refresh that displays that choice.
int COrderKankokuDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// The first advice waits for this point and isn't spoken by OnInitDialog. By then setup has chosen
// the officer and, if there is just one, the force.
void COrderKankokuDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

// Buttons and captions are indexed by their distance from the first id, so each pair of ids must
// be consecutive. SetupContents counts on index 0 being the force button and the place caption,
// and index 1 the officer button and the acting caption.
CDIB* COrderKankokuDlg::GetItemObject(int id) {
    switch (id) {
        case kForceButtonId:
        case kOfficerButtonId:
            return &buttons_[id - kForceButtonId];
        case kPlaceCaptionId:
        case kActingCaptionId:
            return &captions_[id - kPlaceCaptionId];
        case kCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (id >= kUrgingFirstParamId &&
        id < kUrgingFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kUrgingFirstParamId];
    }
    if (id >= kUrgingFirstValueId &&
        id < kUrgingFirstValueId + static_cast<int>(std::size(values_))) {
        return &values_[id - kUrgingFirstValueId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

void COrderKankokuDlg::SetupContents() {
    ShowPlaceCaption(captions_[0], officers_);
    captions_[1].SetText(kActingText, CKeldText::kCentre);
    params_[0].SetText(kStandingText);
    params_[1].SetText(kStandingText);
    params_[2].SetText(kPoliticsText);
    buttons_[0].SetText(kUrgingForceText, kButtonTextColour, kButtonFont, kButtonFill);
    buttons_[1].SetText(kOfficerText, kButtonTextColour, kButtonFont, kButtonFill);
    // All officers are taken to act for the same force as the first one. These two plates don't
    // depend on any choice, so Refresh leaves them alone.
    const CPersonData* first = static_cast<const CPersonData*>(officers_.GetHead());
    const CForceData* acting = IsValidData(first) ? first->GetTopForce() : nullptr;
    SetValue(kActingRulerId, RulerNameOf(acting));
    SetValue(kActingStandingId, StandingText(acting));
    // With a single force it is chosen right here and its button stays off; with several, the user
    // has to pick one before the order can be executed.
    EnableItem(kForceButtonId, forces_.GetCount() >= 2);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    if (forces_.GetCount() == 1) {
        forces_.SortByKey(&CForceList::KeyStanding, kSortAscending);
        force_ = static_cast<CForceData*>(forces_.GetHead());
    }
    // Unlike the force, the officer is preset whatever the length of the list, from the result of
    // sorting by politics.
    officer_ = SortOfficersByAbility(officers_, kPoliticsParam);
}

// Looks the plate up by id and checks its type at run time. An id that leads to no object, or to
// one that isn't a text plate, is ignored without a message.
void COrderKankokuDlg::SetValue(int id, const std::string& text) {
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

// Called with 1 after a choice and with 0 from OnInitDialog; only 1 passes the dialog to the
// update guard. The travel days depend on the officers' base and the force, so they have to be
// computed again after each pick.
void COrderKankokuDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    SetValue(kTravelDaysId, RoundedTravelDaysText(GetPersonListBase(officers_), force_));
    SetValue(kTargetRulerId, RulerNameOf(force_));
    SetValue(kTargetStandingId, StandingText(force_));
    SetValue(kPoliticsId, PersonParamText(officer_, kPoliticsParam));
    card_.SetPerson(officer_);
    EnableItem(kExecuteId, IsValidData(officer_) && IsValidData(force_));
}

// Each call takes the text for the usable button first and the one for the unusable button second.
// For the execute button the second depends on which of the two choices is still missing.
void COrderKankokuDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kForceExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[1], kOfficerExplanation, kExplanationMessage);
    SetButtonExplanations(ExecuteButton(), kUrgingExecuteExplanation,
                          UnusableExecuteExplanation(IsValidData(force_), IsValidData(officer_),
                                                     kNoForceExplanation, kExplanationMessage));
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

platform::LRESULT COrderKankokuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kForceButtonId:
            ChooseForce();
            return 1;
        case kOfficerButtonId:
            ChooseOfficer();
            return 1;
        default:
            break;
    }
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// Lists the forces by standing, lowest first. The picker fills a local copy, so leaving it changes
// nothing and causes no refresh.
void COrderKankokuDlg::ChooseForce() {
    forces_.SortByKey(&CForceList::KeyStanding, kSortAscending);
    CForceData* chosen = force_;
    if (PickForce(chosen, forces_, kUrgingForceCaption,
                  GetExtraPage(kForceListKind, kForcePersuadePage), 0, nullptr) != 1) {
        return;
    }
    // Compared before force_ is overwritten. Picking the same force again refreshes the dialog but
    // doesn't repeat the advice.
    const bool changed = chosen != force_;
    force_ = chosen;
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderKankokuDlg::ChooseOfficer() {
    // The result of the sort is dropped here on purpose of keeping officer_: the list opens with
    // the present choice still in force.
    SortOfficersByAbility(officers_, kPoliticsParam);
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonPersuadePage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderKankokuDlg::SpeakAdvice() {
    SpeakPairAdvice<CKankokuProcess>(officer_, force_);
}

// The pair is handed over before the base class finishes the dialog.
void COrderKankokuDlg::OnOK() {
    resultOfficer_ = officer_;
    resultForce_ = force_;
    COrderPersonDlg::OnOK();
}
