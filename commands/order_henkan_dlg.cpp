/*
 * Arranges the return of a captive: the player picks the captive and an envoy, and the force to
 * deal with follows from where the captive is held. SetupContents makes the first choices,
 * ChooseCaptive and ChooseEnvoy change them, and Refresh derives the force again and redraws
 * everything from captive_, envoy_ and force_. SpeakAdvice passes the same three values to a
 * CHenkanProcess for the strategist's comment. OnOK copies them to the result fields.
 */
#include "commands/order_henkan_dlg.h"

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
#include "game/world/unit_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kCaptiveText = "\xab\x52\xb8\xb8\xaa\x5a\xb1\x4e";  // 俘虜武將
constexpr const char* kEnvoyText = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";    // 執行武將
constexpr const char* kPrisonerReturnForceText = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";  // 對象勢力

// The layout writes these plates as 1101, 1102 and 1103; GetItemObject subtracts this base to get
// params_[0] to params_[2].
constexpr int kPrisonerReturnFirstParamId = 1101;

constexpr int kCaptiveExplanation = 8196;
constexpr int kEnvoyExplanation = 8067;
constexpr int kPrisonerReturnExecuteExplanation = 8130;
constexpr int kNoCaptiveExplanation = 8129;

LayoutItem g_prisonerReturnItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderHenkanDlg::kPlaceCaptionId, 0, 0, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderHenkanDlg::kTravelDaysId, 336, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderHenkanDlg::kSeparatorId, 0, 40, 416, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderHenkanDlg::kCaptiveButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderHenkanDlg::kCaptiveCardId,
                   104, 48, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1101, 312, 48, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderHenkanDlg::kRulerId,
                   400, 48, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1102, 312, 80, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderHenkanDlg::kFriendshipId, 400, 80, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderHenkanDlg::kEnvoyButtonId, 0, 176, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderHenkanDlg::kEnvoyCardId,
                   104, 176, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 312, 176, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderHenkanDlg::kPoliticsId, 400, 176, 40, 24),
};

// The window is 496 wide (760 - 264) and 296 high (532 - 236). No text table is assigned here, so
// SetupContents sets the labels and button texts itself.
LayoutRecord MakePrisonerReturnRecord() {
    LayoutRecord record;
    record.id = 236;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(std::size(g_prisonerReturnItems));
    record.items = g_prisonerReturnItems;
    record.left = 264;
    record.top = 236;
    record.right = 760;
    record.bottom = 532;
    return record;
}
LayoutRecord g_prisonerReturnRecord = MakePrisonerReturnRecord();

// The captives' order: the ablest first.
int AbilitySumKey(ListContext* context) {
    // Cast without a check, so this key may be used only on lists of valid persons. The four
    // abilities weigh the same: 70, 80, 60 and 90 give a key of 300.
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetParam(kPoliticsParam) + person->GetParam(kLeadershipParam) +
           person->GetParam(kIntelligenceParam) + person->GetParam(kWarParam);
}

}  // namespace

COrderHenkanDlg::COrderHenkanDlg(const CPersonList& envoys, const CForceList& forces,
                                 const CPersonList& captives)
    : COrderPersonDlg(&g_prisonerReturnRecord, 0, kCommandCode, kExplanationMessage) {
    envoys_ = envoys;
    forces_ = forces;
    captives_ = captives;
}

COrderHenkanDlg::~COrderHenkanDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderHenkanDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    // SetupContents has to come first, because it makes the choices that Refresh displays.
    SetupContents();
    Refresh(0);
    return 1;
}

void COrderHenkanDlg::OnStart() {
    COrderPersonDlg::OnStart();
    // The preselected trio gets its comment here; SpeakAdvice stays silent if one of the three is
    // still missing, as when several captives leave the choice open.
    SpeakAdvice();
}

CDIB* COrderHenkanDlg::GetItemObject(int id) {
    switch (id) {
        case kCaptiveButtonId:
        case kEnvoyButtonId:
            return &buttons_[id - kCaptiveButtonId];
        case kPlaceCaptionId:
            return &caption_;
        case kCaptiveCardId:
        case kEnvoyCardId:
            return &cards_[id - kCaptiveCardId];
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    // The range checks follow the sizes of params_ and values_, so an id past the end of an array
    // goes to the base class instead of indexing out of bounds.
    if (id >= kPrisonerReturnFirstParamId &&
        id < kPrisonerReturnFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kPrisonerReturnFirstParamId];
    }
    if (id >= kTravelDaysId && id < kTravelDaysId + static_cast<int>(std::size(values_))) {
        return &values_[id - kTravelDaysId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

// Sets force_ to the top force of the unit the captive is in, or to null if he is in no valid
// unit. Without a valid captive it returns early and leaves force_ unchanged.
void COrderHenkanDlg::DeriveForce() {
    if (!IsValidData(captive_)) {
        return;
    }
    const CUnitData* holder = captive_->GetLocation();
    force_ = IsValidData(holder) ? holder->GetTopForce() : nullptr;
}

void COrderHenkanDlg::SetupContents() {
    ShowPlaceCaption(caption_, envoys_);
    params_[0].SetText(kPrisonerReturnForceText);
    params_[1].SetText(kFriendshipText);
    params_[2].SetText(kPoliticsText);
    buttons_[0].SetText(kCaptiveText, kButtonTextColour, kButtonFont, kButtonFill);
    buttons_[1].SetText(kEnvoyText, kButtonTextColour, kButtonFont, kButtonFill);
    // A button is of use only when there is something to choose between, so each one needs at
    // least two entries in its list.
    EnableItem(kCaptiveButtonId, captives_.GetCount() >= 2);
    EnableItem(kEnvoyButtonId, envoys_.GetCount() >= 2);
    // A single captive is chosen at once, since his button is disabled. With two or more nobody is
    // preselected, and the player has to pick before the order can be executed.
    if (captives_.GetCount() == 1) {
        captives_.SortByKey(&AbilitySumKey, kSortDescending);
        captive_ = static_cast<CPersonData*>(captives_.GetHead());
    }
    // The envoy, unlike the captive, is preselected however many there are, with politics as the
    // ability that counts.
    envoy_ = SortOfficersByAbility(envoys_, kPoliticsParam);
    DeriveForce();
}

void COrderHenkanDlg::SetValue(int id, const std::string& text) {
    // The id goes through GetItemObject, so this works for any plate derived from
    // CKeldBasePlateText. An id that belongs to another kind of control, or to none, is ignored
    // without notice.
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

void COrderHenkanDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    // Done before anything is shown, so that the ruler, friendship and travel days belong to the
    // present captive and not to the one chosen before him.
    DeriveForce();
    // Without a force there is nowhere to go: the plate stays empty.
    SetValue(kTravelDaysId, IsValidData(force_)
                                ? RoundedTravelDaysText(GetPersonListBase(envoys_), force_)
                                : std::string());
    // The ruler and friendship helpers are called even when force_ is null, so they must accept
    // that.
    SetValue(kRulerId, RulerNameOf(force_));
    SetValue(kFriendshipId, RelationTextOf(force_));
    SetValue(kPoliticsId, PersonParamText(envoy_, kPoliticsParam));
    cards_[0].SetPerson(captive_);
    cards_[1].SetPerson(envoy_);
    // All three parts are needed; a captive whose holder has no valid force keeps the order
    // disabled even with an envoy chosen.
    EnableItem(kExecuteId, IsValidData(envoy_) && IsValidData(captive_) && IsValidData(force_));
}

void COrderHenkanDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kCaptiveExplanation, kExplanationMessage);
    SetButtonExplanations(buttons_[1], kEnvoyExplanation, kExplanationMessage);
    int unusable = kExplanationMessage;
    // The missing captive is named before the missing envoy, so with both missing the player is
    // asked for the captive first. If only the force is missing, the general explanation stays.
    if (!IsValidData(captive_)) {
        unusable = kNoCaptiveExplanation;
    } else if (!IsValidData(envoy_)) {
        unusable = kChooseOfficerPrompt;
    }
    SetButtonExplanations(ExecuteButton(), kPrisonerReturnExecuteExplanation, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

platform::LRESULT COrderHenkanDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kCaptiveButtonId:
            ChooseCaptive();
            return 1;
        case kEnvoyButtonId:
            ChooseEnvoy();
            return 1;
        default:
            break;
    }
    // Commands other than the two choices redraw the dialog before the base class handles them.
    Refresh(1);
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

void COrderHenkanDlg::ChooseCaptive() {
    captives_.SortByKey(&AbilitySumKey, kSortDescending);
    // A local copy goes to the picker, so that cancelling leaves captive_ alone and the old and
    // new choice can be compared afterwards.
    CPersonData* chosen = captive_;
    if (PickPerson(chosen, captives_, kExplanationMessage,
                   GetExtraPage(kPersonListKind, kPersonReturn2Page), 0, nullptr) != 1) {
        return;
    }
    const bool changed = chosen != captive_;
    captive_ = chosen;
    // Must precede SpeakAdvice: Refresh calls DeriveForce, and without it the advice would pair
    // the new captive with the force holding the old one.
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderHenkanDlg::ChooseEnvoy() {
    // The return value is dropped on purpose of the call: here it only orders the list for the
    // picker, and the present envoy_ stays chosen.
    SortOfficersByAbility(envoys_, kPoliticsParam);
    if (PickOneOfficer(envoy_, envoys_, GetExtraPage(kPersonListKind, kPersonReturnPage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderHenkanDlg::SpeakAdvice() {
    if (!IsValidData(envoy_) || !IsValidData(force_) || !IsValidData(captive_)) {
        return;
    }
    // The process takes a list of envoys, so the single envoy is wrapped in one. The process is a
    // local object used for its comment and is gone when this method returns.
    CPersonList envoy;
    envoy.AddTail(envoy_);
    CHenkanProcess process(nullptr, envoy, force_, captive_);
    process.SpeakAdvice();
}

void COrderHenkanDlg::OnOK() {
    resultEnvoy_ = envoy_;
    resultForce_ = force_;
    resultCaptive_ = captive_;
    COrderPersonDlg::OnOK();
}
