/*
 * Prepares a request to another force: the player picks the force to ask, a facility as the target
 * and the officer to send. The chosen force decides which facilities qualify, so picking a force
 * rebuilds the working list and may replace or drop the chosen facility. Refresh redraws from the
 * three choices and enables the execute button once they are valid. Advice is spoken through a
 * temporary CYouseiProcess, and OnOK stores the choices after the envoy is confirmed.
 */
#include "commands/order_yousei_dlg.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "commands/commands_shared.h"
#include "commands/diplomacy_dlg_common.h"
#include "commands/formatted_numbers.h"
#include "commands/officer_cycle.h"
#include "commands/one_target_dlg.h"
#include "commands/select_for_order.h"
#include "game/flow/diplomacy.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "ui/keld_dlg.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kRequestForceText = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";  // 對象勢力
constexpr const char* kFacilityText = "\xa5\xd8\xbc\xd0\xb3\x5d\xac\x49";      // 目標設施
constexpr const char* kTargetForceText = "\xa5\xd8\xbc\xd0\xb6\xd5\xa4\x4f";   // 目標勢力
constexpr const char* kPeriodText = "\xbd\xd0\xa8\x44\xb4\xc1\xb6\xa1";        // 請求期間
constexpr const char* kRequestDaysFormat = "%d\xa4\xe9";                       // %d日

// The first of three consecutive ids, 1103 to 1105, written as plain numbers in the layout.
// GetItemObject subtracts this value to index params_, so the ids must stay in sequence.
constexpr int kRequestFirstParamId = 1103;
constexpr int kRequestForceCaption = 5917;
constexpr int kRequestFacilityCaption = 5918;
constexpr int kForceKeyBias = 50;

constexpr int kFacilityExplanation = 8076;
constexpr int kRequestExecuteExplanation = 8128;
constexpr int kNoFacilityExplanation = 8079;

LayoutItem g_requestItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderYouseiDlg::kPlaceCaptionId, 0, 0, 256, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderYouseiDlg::kTravelDaysId, 256, 0, 136, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderYouseiDlg::kSeparatorId, 0, 40, 416, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderYouseiDlg::kForceButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderYouseiDlg::kRulerId,
                   104, 48, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1103, 208, 52, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderYouseiDlg::kFriendshipId, 296, 52, 48, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderYouseiDlg::kFacilityButtonId, 0, 88, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderYouseiDlg::kFacilityId, 104, 88, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1104, 208, 92, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderYouseiDlg::kFacilityRulerId, 296, 92, 80, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderYouseiDlg::kOfficerButtonId, 0, 128, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0, COrderYouseiDlg::kCardId, 104,
                   128, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, 1105, 312, 128, 48, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderYouseiDlg::kPoliticsId, 368, 128, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredText, 0,
                   COrderYouseiDlg::kPeriodCaptionId, 0, 256, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0, COrderYouseiDlg::kPeriodId,
                   104, 256, 56, 32),
};

// Fills the record by field name and sets no texts. The button labels and captions are given later
// by SetupContents.
LayoutRecord MakeRequestRecord() {
    LayoutRecord record;
    record.id = 235;
    record.style = CKeldDlg::kStylePopup;
    record.itemCount = static_cast<std::uint32_t>(std::size(g_requestItems));
    record.items = g_requestItems;
    record.left = 304;
    record.top = 240;
    record.right = 720;
    record.bottom = 528;
    return record;
}
// Filled by a function call during static initialization, so a dialog must not be built from
// another file's static initializer, where this record might not be ready yet.
LayoutRecord g_requestRecord = MakeRequestRecord();

// The cast holds only if the sort was started with a ListQueryRef, as the SortByKeyWithQuery calls
// in this dialog do. The key functions must not be used with a plain sort.
const CForceData* RefForceOf(const ListContext* context) {
    return DowncastIfValid<CForceData>(static_cast<const ListQueryRef*>(context)->ref);
}

// The forces' order: the friendliest toward the requesting force first.
int ForceKey(ListContext* context) {
    const auto* force = static_cast<const CForceData*>(context->item);
    // Meant for a descending sort. At equal relations, index 2 adds 48 and index 5 adds 45, so the
    // lower index comes first.
    return force->GetRelationWith(RefForceOf(context)) * kRelationWeight - force->GetIndex() +
           kForceKeyBias;
}

// The facilities' order: those of the least friendly forces first.
int FacilityKey(ListContext* context) {
    const auto* facility = static_cast<const CChiikiBuildingData*>(context->item);
    const CForceData* top = facility->GetTopForce();
    // A facility without a valid top force has no relation to ask for and gets the bare base.
    // Owned ones fall below it by their weighted relation plus index, so it sorts ahead of them
    // when that sum is positive.
    if (!IsValidData(top)) {
        return kFacilityKeyBase;
    }
    return kFacilityKeyBase - top->GetRelationWith(RefForceOf(context)) * kRelationWeight -
           top->GetIndex();
}

}  // namespace

COrderYouseiDlg::COrderYouseiDlg(const CPersonList& officers, const CForceList& forces,
                                 const CChiikiBuildingList& facilities)
    : COrderPersonDlg(&g_requestRecord, 0, kCommandCode, kExplanationMessage) {
    officers_ = officers;
    forces_ = forces;
    facilities_ = facilities;
}

COrderYouseiDlg::~COrderYouseiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// SetupContents picks the defaults and builds the working list, both of which Refresh reads, so it
// has to run before it.
int COrderYouseiDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

// Advice waits for the base class to start. It stays silent unless the defaults have already
// settled the force, the facility and the officer.
void COrderYouseiDlg::OnStart() {
    COrderPersonDlg::OnStart();
    SpeakAdvice();
}

CDIB* COrderYouseiDlg::GetItemObject(int id) {
    // The three button ids must be consecutive, in the order force, facility, officer, because
    // labels and explanations use the same indexes 0 to 2.
    if (id >= kForceButtonId && id <= kOfficerButtonId) {
        return &buttons_[id - kForceButtonId];
    }
    switch (id) {
        case kPlaceCaptionId:
            return &captions_[0];
        case kPeriodCaptionId:
            return &captions_[1];
        case kTravelDaysId:
            return &values_[0];
        case kCardId:
            return &card_;
        case kSeparatorId:
            return &separator_;
        default:
            break;
    }
    if (id >= kRequestFirstParamId &&
        id < kRequestFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kRequestFirstParamId];
    }
    if (id >= kRulerId && id <= kPeriodId) {
        // The travel days plate holds slot 0, so the range starting at kRulerId is moved up by
        // one: kRulerId itself gives values_[1].
        return &values_[1 + id - kRulerId];
    }
    return COrderPersonDlg::GetItemObject(id);
}

// Rebuilds the working list from the full list, which stays untouched so that a later change of
// force can bring facilities back. Without a valid force the list ends up empty.
void COrderYouseiDlg::CollectTargetFacilities() {
    working_.RemoveAll();
    if (!IsValidData(force_)) {
        return;
    }
    const bool coalitionSide = force_->IsInCoalition();
    for (CGameData* record : facilities_) {
        auto* facility = static_cast<CChiikiBuildingData*>(record);
        const CForceData* top = facility->GetTopForce();
        // Drops facilities whose top force has the chosen force as its ruler. Those without a
        // valid top force pass both checks and are kept.
        if (IsValidData(top) && force_->IsRulerOf(top)) {
            continue;
        }
        // A coalition member is not asked to act against another member. For a force outside the
        // coalition this check drops nothing.
        if (coalitionSide && IsValidData(top) && top->IsInCoalition()) {
            continue;
        }
        working_.AddTail(facility);
    }
}

void COrderYouseiDlg::SetupContents() {
    ShowPlaceCaption(captions_[0], officers_);
    captions_[1].SetText(kPeriodText, CKeldText::kCentre);
    params_[0].SetText(kFriendshipText);
    params_[1].SetText(kTargetForceText);
    params_[2].SetText(kPoliticsText);
    const char* labels[] = {kRequestForceText, kFacilityText, kOfficerText};
    for (std::size_t i = 0; i < std::size(buttons_); ++i) {
        buttons_[i].SetText(labels[i], kButtonTextColour, kButtonFont, kButtonFill);
    }
    char period[16];
    std::snprintf(period, sizeof period, kRequestDaysFormat, kRequestDays);
    SetValue(kPeriodId, period);
    EnableItem(kForceButtonId, forces_.GetCount() > 1);
    EnableItem(kOfficerButtonId, officers_.GetCount() > 1);
    // The force of the first officer in the list stands for the requesting side. If that officer
    // is invalid the reference is null.
    const auto* first = static_cast<const CPersonData*>(officers_.GetHead());
    ListQueryRef own;
    own.ref = IsValidData(first) ? first->GetTopForce() : nullptr;
    // A single force is chosen in advance, because its button is disabled when there is no
    // alternative. With several, the choice is left to the player.
    if (forces_.GetCount() == 1) {
        forces_.SortByKeyWithQuery(&ForceKey, own, kSortDescending);
        force_ = static_cast<CForceData*>(forces_.GetHead());
    }
    // Must follow the choice of force, since the list depends on it. With several forces and none
    // chosen yet, the working list is empty and the facility button stays off.
    CollectTargetFacilities();
    EnableItem(kFacilityButtonId, working_.GetCount() > 1);
    if (working_.GetCount() == 1) {
        facility_ = static_cast<CChiikiBuildingData*>(working_.GetHead());
    }
    // A default officer is set however many there are, taken from what the politics sort returns.
    officer_ = SortOfficersByAbility(officers_, kPoliticsParam);
}

void COrderYouseiDlg::SetValue(int id, const std::string& text) {
    // A failed or null cast is ignored, so an id whose control is not a plate text leaves the
    // screen unchanged.
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id)); plate != nullptr) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

// Redraws from force_, facility_ and officer_ alone, so it must run after any of them changes. It
// also works while some are still unset.
void COrderYouseiDlg::Refresh(int flag) {
    UpdateGuard update(flag == 1 ? this : nullptr);
    SetValue(kTravelDaysId, RoundedTravelDaysText(GetPersonListBase(officers_), force_));
    SetValue(kRulerId, RulerNameOf(force_));
    SetValue(kFriendshipId, RelationTextOf(force_));
    // Stays empty when no valid facility is chosen, which wipes a name left from an earlier
    // choice.
    std::string name;
    const CForceData* facilityForce = nullptr;
    if (IsValidData(facility_)) {
        facility_->AppendNameWithType(name);
        facilityForce = facility_->GetTopForce();
    }
    SetValue(kFacilityId, name);
    SetValue(kFacilityRulerId, RulerNameOf(facilityForce));
    SetValue(kPoliticsId, PersonParamText(officer_, kPoliticsParam));
    card_.SetPerson(officer_);
    EnableItem(kFacilityButtonId, working_.GetCount() > 1);
    // OnOK does not check the force or the facility itself, so this line keeps the button off
    // until the three choices are valid.
    EnableItem(kExecuteId, IsValidData(officer_) && IsValidData(force_) && IsValidData(facility_));
}

void COrderYouseiDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kForceExplanation, kExplanationMessage);
    SetButtonExplanations(
        buttons_[1], kFacilityExplanation,
        IsValidData(force_) && !working_.IsEmpty() ? kExplanationMessage : kNoForceExplanation);
    SetButtonExplanations(buttons_[2], kOfficerExplanation, kExplanationMessage);
    // The first missing choice decides the message, in the order force, facility, officer. With a
    // force set but neither of the others, the player reads about the facility.
    int unusable = kExplanationMessage;
    if (!IsValidData(force_)) {
        unusable = kNoForceExplanation;
    } else if (!IsValidData(facility_)) {
        unusable = kNoFacilityExplanation;
    } else if (!IsValidData(officer_)) {
        unusable = kChooseOfficerPrompt;
    }
    SetButtonExplanations(ExecuteButton(), kRequestExecuteExplanation, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

platform::LRESULT COrderYouseiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    // The three choosing methods redraw by themselves when a choice is accepted, so these cases
    // return without a Refresh.
    switch (static_cast<int>(wParam)) {
        case kForceButtonId:
            ChooseForce();
            return 1;
        case kFacilityButtonId:
            ChooseTargetFacility();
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

void COrderYouseiDlg::ChooseForce() {
    const auto* first = static_cast<const CPersonData*>(officers_.GetHead());
    ListQueryRef own;
    own.ref = IsValidData(first) ? first->GetTopForce() : nullptr;
    forces_.SortByKeyWithQuery(&ForceKey, own, kSortDescending);
    // The picker works on a copy, so cancelling leaves the current force and its facility list as
    // they were.
    CForceData* chosen = force_;
    if (PickForce(chosen, forces_, kRequestForceCaption,
                  GetExtraPage(kForceListKind, kForceRequestPage), 0, nullptr) != 1) {
        return;
    }
    // Compared before the assignment below, after which the two would be equal. Picking the same
    // force again redraws but does not repeat the advice.
    const bool changed = chosen != force_;
    force_ = chosen;
    CollectTargetFacilities();
    // A lone facility is chosen as when the dialog opens: its button stays
    // unusable, so nothing else could ever name it. Otherwise a facility of
    // the new force's own side can no longer be named.
    if (working_.GetCount() == 1) {
        facility_ = static_cast<CChiikiBuildingData*>(working_.GetHead());
    } else if (facility_ != nullptr && working_.Contains(facility_) == 0) {
        facility_ = nullptr;
    }
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderYouseiDlg::ChooseTargetFacility() {
    // Without a force or any qualifying facility there is nothing to offer, so the picker is not
    // opened.
    if (!IsValidData(force_) || working_.IsEmpty()) {
        return;
    }
    const auto* first = static_cast<const CPersonData*>(officers_.GetHead());
    ListQueryRef own;
    own.ref = IsValidData(first) ? first->GetTopForce() : nullptr;
    // Relations are measured against the sending officers' own force and not the force being
    // asked, so the facilities of the sender's worst relations lead the list.
    working_.SortByKeyWithQuery(&FacilityKey, own, kSortDescending);
    CChiikiBuildingData* chosen = facility_;
    if (SelectBuildingForOrder(
            this, chosen, working_, kRequestFacilityCaption,
            GetExtraPage(kRegionalBuildingListKind, kRegionalBuildingRequestPage), 0,
            nullptr) != 1) {
        return;
    }
    const bool changed = chosen != facility_;
    facility_ = chosen;
    Refresh(1);
    if (changed) {
        SpeakAdvice();
    }
}

void COrderYouseiDlg::ChooseOfficer() {
    // The return value is dropped on purpose: the list is put in order for the picker, while the
    // current officer stays selected.
    SortOfficersByAbility(officers_, kPoliticsParam);
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonRequestPage))) {
        Refresh(1);
        // Spoken after any accepted pick, without comparing the new officer with the previous one.
        SpeakAdvice();
    }
}

void COrderYouseiDlg::SpeakAdvice() {
    if (!IsValidData(officer_) || !IsValidData(force_) || !IsValidData(facility_)) {
        return;
    }
    // The process takes a list, so the chosen officer is wrapped in a list of one. Both objects
    // are local and end with this call, before any order is confirmed.
    CPersonList envoy;
    envoy.AddTail(officer_);
    CYouseiProcess process(nullptr, envoy, force_, facility_);
    process.SpeakAdvice();
}

void COrderYouseiDlg::OnOK() {
    CForceData* own = IsValidData(officer_) ? officer_->GetTopForce() : nullptr;
    // A refusal returns before anything is stored and without calling the base class, so the
    // player's choices stay as they are.
    if (!ConfirmEnvoyToForce(own, force_)) {
        return;
    }
    // The results are kept apart from the working choices and are set here, just before the base
    // class takes over the confirmation.
    resultOfficer_ = officer_;
    resultForce_ = force_;
    resultFacility_ = facility_;
    COrderPersonDlg::OnOK();
}
