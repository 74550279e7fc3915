/*
 * Runs the dialog for an order that needs three picks: an officer, a target force and a goal
 * force. The constructor drops forces the officers' side may not aim at, and the remaining list
 * feeds both force pickers. The picks depend on each other: the goal can be chosen only after the
 * target, and a new target clears the goal. Every change goes through Refresh, which redraws from
 * target_, goal_ and officer_, and then SpeakAdvice, which is silent until all three are valid.
 * OnOK copies the three picks into the result members.
 */
#include "commands/order_ryuugen_dlg.h"

#include "commands/formatted_numbers.h"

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

constexpr int kRumourLayoutKey = 227;
constexpr int kRumourLeft = 292;
constexpr int kRumourTop = 248;
constexpr int kRumourWidth = 440;
constexpr int kRumourHeight = 272;
// The three captions use 1102 to 1104 and the value ids begin directly after them at 1105.
// GetItemObject tests captions first, so the two ranges must not overlap.
constexpr int kRumourFirstParamId = 1102;
constexpr int kRumourFirstValueId = 1105;

// The force parameter of the relation band with the player's force.
constexpr int kRelationBand = 130;

// Explanations and captions.
constexpr int kRumourTargetExplanation = 8080;
constexpr int kGoalExplanation = 8081;
constexpr int kRumourExecuteExplanation = 8125;
constexpr int kRumourNoTargetExplanation = 7938;
constexpr int kNoGoalExplanation = 7955;
constexpr int kRumourTargetPrompt = 5913;
constexpr int kGoalPrompt = 5914;

constexpr const char* kRumourTargetText = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";  // 對象勢力
constexpr const char* kGoalText = "\xa5\xd8\xbc\xd0\xb6\xd5\xa4\x4f";          // 目標勢力
constexpr const char* kRulerText = "\xa7\x67\xa5\x44\xb4\xbc\xa4\x4f";         // 君主智力
constexpr const char* kStrategistText = "\xad\x78\xae\x76\xb4\xbc\xa4\x4f";    // 軍師智力

LayoutItem g_rumourItems[] = {
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCentredTextAlt, 0,
                   COrderRyuugenDlg::kCaptionId, 0, 0, 96, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateTextAlt, 0,
                   COrderRyuugenDlg::kTravelDaysId, 280, 0, 152, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeSeparator, 0,
                   COrderRyuugenDlg::kSeparatorId, 0, 40, kRumourWidth, 5),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderRyuugenDlg::kTargetButtonId, 0, 48, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRyuugenDlg::kTargetRulerId, 104, 48, 80, 32),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kRumourFirstParamId, 312,
                   52, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRyuugenDlg::kRulerIntelligenceId, 400, 52, 40, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kRumourFirstParamId + 1,
                   312, 84, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRyuugenDlg::kStrategistIntelligenceId, 400, 84, 40, 24),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderRyuugenDlg::kGoalButtonId, 0, 112, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRyuugenDlg::kGoalRulerId, 104, 112, 80, 32),
    MakeLayoutItem(COrderDlg::kButtonItem, COrderDlg::kTypePartsButton, 0,
                   COrderRyuugenDlg::kOfficerButtonId, 0, 160, 104, 40),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeCard, 0,
                   COrderRyuugenDlg::kOfficerCardId, 104, 160, 0, 0),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypeParamPlate, 0, kRumourFirstParamId + 2,
                   312, 160, 80, 24),
    MakeLayoutItem(COrderDlg::kStaticItem, COrderDlg::kTypePlateText, 0,
                   COrderRyuugenDlg::kIntelligenceId, 400, 160, 40, 24),
};

// Matched to g_rumourItems by index: 3 is the target button, 9 the goal button and 11 the officer
// button. The length check below does not notice texts that have moved to a wrong index.
const char* const g_rumourTexts[] = {
    nullptr, nullptr,   nullptr, kRumourTargetText, nullptr, nullptr, nullptr, nullptr,
    nullptr, kGoalText, nullptr, kOfficerText,      nullptr, nullptr, nullptr,
};
static_assert(std::size(g_rumourTexts) == std::size(g_rumourItems));

// Right and bottom are derived from the size: 292 + 440 = 732 and 248 + 272 = 520.
LayoutRecord g_rumourRecord{kRumourLayoutKey,
                            "",
                            CKeldDlg::kStylePopup,
                            0,
                            0,
                            static_cast<std::uint32_t>(std::size(g_rumourItems)),
                            g_rumourItems,
                            kRumourLeft,
                            kRumourTop,
                            kRumourLeft + kRumourWidth,
                            kRumourTop + kRumourHeight,
                            g_rumourTexts};

// Gives an empty string for a missing force, so Refresh can pass null to blank a plate.
std::string RumourRulerName(const CForceData* force) {
    std::string name;
    if (IsValidData(force)) {
        force->AppendRulerName(name);
    }
    return name;
}

// Whether a rumour of |actor|'s officers cannot aim at |force|: the same
// ruler, an ally, a partner in the coalition both belong to, or a force
// with a single serving officer.
bool IsOutOfReach(const CForceData* force, const CForceData* actor) {
    // Both forces must be valid, as they are followed without a check; the constructor sees to
    // that. The last test also covers a force with no serving officers, since 0 is within the
    // limit of 1.
    return force->HasSameRuler(actor) || force->IsAlliedWith(actor) ||
           (force->IsInCoalition() && actor->IsInCoalition()) || force->CountServingPersons() <= 1;
}

}  // namespace

// Copies both lists, then filters the copy of the forces. The acting side is taken from the first
// officer alone, so the officers are expected to serve the same top force. With an actor, his ally
// and two unrelated forces of several officers each, only the last two remain.
COrderRyuugenDlg::COrderRyuugenDlg(const CPersonList& officers, const CForceList& forces)
    : COrderPersonDlg(&g_rumourRecord, 0, kCommandCode, kExplanationMessage) {
    officers_.Copy(officers);
    forces_.Copy(forces);
    const auto* first = DowncastIfValid<CPersonData>(officers_.GetHead());
    const CForceData* actor = first != nullptr ? first->GetTopForce() : nullptr;
    // Without a valid acting force there is nothing to compare with, and the list stays
    // unfiltered.
    if (!IsValidData(actor)) {
        return;
    }
    // The survivors go into a second list in their old order, which avoids removing entries from
    // forces_ while walking it.
    CForceList kept;
    for (CGameData* record : forces_) {
        const auto* force = DowncastIfValid<CForceData>(record);
        // A record that is not a valid force is kept here, because the reach test cannot be
        // applied to it. ChooseGoal is stricter and drops such records.
        if (force == nullptr || !IsOutOfReach(force, actor)) {
            kept.AddTail(record);
        }
    }
    forces_.Copy(kept);
}

// Done in this destructor because the plates, buttons and card are gone by the time the base
// destructor runs.
COrderRyuugenDlg::~COrderRyuugenDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// SetupContents must come before Refresh, which shows the officer picked there. No target or goal
// is picked at this stage, so Execute starts disabled unless those members were already set.
int COrderRyuugenDlg::OnInitDialog() {
    COrderPersonDlg::OnInitDialog();
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderRyuugenDlg::GetItemObject(int id) {
    if (id >= kRumourFirstParamId &&
        id < kRumourFirstParamId + static_cast<int>(std::size(params_))) {
        return &params_[id - kRumourFirstParamId];
    }
    // The first value is the travel days plate with an id of its own, so this range starts at
    // values_[1]. For example, id 1108 gives 1108 - 1105 + 1 = 4, the name of the goal's ruler.
    if (id >= kRumourFirstValueId &&
        id < kRumourFirstValueId + static_cast<int>(std::size(values_)) - 1) {
        return &values_[id - kRumourFirstValueId + 1];
    }
    switch (id) {
        case kCaptionId:
            return &caption_;
        case kTravelDaysId:
            return &values_[0];
        case kSeparatorId:
            return &separator_;
        case kTargetButtonId:
        case kGoalButtonId:
        case kOfficerButtonId:
            // The three button ids must be consecutive in the order target, goal, officer, because
            // UpdateExplanations addresses the buttons as 0, 1 and 2.
            return &buttons_[id - kTargetButtonId];
        case kOfficerCardId:
            return &card_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

void COrderRyuugenDlg::SetupContents() {
    ShowPlaceCaption(caption_, officers_);
    // Needs an entry for each element of params_, which sets the loop's bound. The order is the
    // target's ruler, the target's strategist, then the chosen officer.
    const char* labels[] = {kRulerText, kStrategistText, kIntelligenceText};
    for (std::size_t i = 0; i < std::size(params_); ++i) {
        params_[i].SetText(labels[i]);
    }
    // The officers' own order stays: the cleverest is found on a copy.
    CPersonList sorted;
    sorted.Copy(officers_);
    // officer_ is used long after the local list is gone, so it must point to the person's own
    // record and not to anything owned by the list.
    officer_ = SortOfficersByAbility(sorted, kIntelligenceParam);
}

// Derives the whole display from the three picks and keeps no state of its own, so it can be
// called after any change. Only flag 1 hands this window to the update guard, as the pickers do.
void COrderRyuugenDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    // Each pointer is checked once, and the lines below follow it only when its flag is set;
    // otherwise they pass null on.
    const bool hasTarget = IsValidData(target_);
    const bool hasGoal = IsValidData(goal_);
    const bool hasOfficer = IsValidData(officer_);
    const CChiikiBuildingData* base = GetPersonListBase(officers_);
    std::string days;
    if (!hasTarget || !IsValidData(base)) {
        days = TravelDaysText(nullptr, nullptr);
    } else if (const CChiikiBuildingData* rulerHome = target_->GetRulerHome();
               IsValidData(rulerHome)) {
        days = TravelDaysText(base, rulerHome);
    }
    values_[0].SetText(days, CKeldText::kCentre);
    values_[1].SetText(RumourRulerName(hasTarget ? target_ : nullptr), CKeldText::kCentre);
    values_[2].SetText(
        PersonParamText(hasTarget ? target_->GetRuler() : nullptr, kIntelligenceParam),
        CKeldText::kCentre);
    values_[3].SetText(
        PersonParamText(hasTarget ? target_->GetStrategist() : nullptr, kIntelligenceParam),
        CKeldText::kCentre);
    values_[4].SetText(RumourRulerName(hasGoal ? goal_ : nullptr), CKeldText::kCentre);
    values_[5].SetText(PersonParamText(hasOfficer ? officer_ : nullptr, kIntelligenceParam),
                       CKeldText::kCentre);
    card_.SetPerson(hasOfficer ? officer_ : nullptr);
    // An order needs a target and a goal under different rulers, so a single force could never
    // fill both places and the button stays disabled below two.
    EnableItem(kTargetButtonId, forces_.GetCount() >= 2);
    // ChooseGoal compares each force with the target, so the goal cannot be offered before a
    // target exists.
    EnableItem(kGoalButtonId, hasTarget);
    EnableItem(kOfficerButtonId, officers_.GetCount() >= 2);
    // The same three conditions are tested one by one in UpdateExplanations to say why Execute is
    // disabled, so a new condition belongs in both places.
    EnableItem(kExecuteId, hasTarget && hasGoal && hasOfficer);
}

void COrderRyuugenDlg::UpdateExplanations() {
    SetButtonExplanations(buttons_[0], kRumourTargetExplanation, kExplanationMessage);
    // The goal button is disabled only when no target is picked, so that is the reason it gives.
    SetButtonExplanations(buttons_[1], kGoalExplanation, kRumourNoTargetExplanation);
    SetButtonExplanations(buttons_[2], kOfficerExplanation, kExplanationMessage);
    // The first missing pick decides the text, in the order the player has to make them. With
    // nothing picked it is 7938, the missing target; once a target is picked it becomes 7955, the
    // missing goal.
    int unusable = kExplanationMessage;
    if (!IsValidData(target_)) {
        unusable = kRumourNoTargetExplanation;
    } else if (!IsValidData(goal_)) {
        unusable = kNoGoalExplanation;
    } else if (!IsValidData(officer_)) {
        unusable = kChooseOfficerPrompt;
    }
    SetButtonExplanations(ExecuteButton(), kRumourExecuteExplanation, unusable);
    SetButtonExplanations(CancelButton(), kCancelExplanation, kExplanationMessage);
}

// Handles the three picker buttons itself and returns 1 for them, even when the player cancels the
// picker. Any other command goes to the base class after a guard has been made and released.
platform::LRESULT COrderRyuugenDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id == kTargetButtonId || id == kGoalButtonId || id == kOfficerButtonId) {
        DlgRefreshGuard refresh(this);
        if (id == kTargetButtonId) {
            ChooseTarget();
        } else if (id == kGoalButtonId) {
            ChooseGoal();
        } else {
            ChooseOfficer();
        }
        return 1;
    }
    { DlgRefreshGuard refresh(this); }
    return COrderPersonDlg::OnCommand(wParam, lParam);
}

// A new target clears the goal, because the old one may no longer be allowed: with target A and
// goal B, choosing B as target would leave it aimed at itself. Picking the same target again, or
// cancelling, returns earlier and keeps the goal.
void COrderRyuugenDlg::ChooseTarget() {
    forces_.SortByParam(kRelationBand, kSortAscending);
    CForceData* chosen = target_;
    if (PickForce(chosen, forces_, kRumourTargetPrompt,
                  GetExtraPage(kForceListKind, kForceRumourPage), 0, nullptr) != 1 ||
        chosen == target_) {
        return;
    }
    target_ = chosen;
    // The goal was chosen against the former target.
    goal_ = nullptr;
    // The redraw comes after both members have changed, so it blanks the goal plate and disables
    // Execute again.
    Refresh(1);
    SpeakAdvice();
}

void COrderRyuugenDlg::ChooseGoal() {
    // The target is followed in the loop below, so it is checked here as well as through the
    // disabled button.
    if (!IsValidData(target_)) {
        return;
    }
    // Candidates are gathered afresh each time, since they depend on the current target. Forces
    // under the target's ruler are left out, which includes the target itself.
    CForceList goals;
    for (CGameData* record : forces_) {
        const auto* force = DowncastIfValid<CForceData>(record);
        if (force != nullptr && !force->HasSameRuler(target_)) {
            goals.AddTail(record);
        }
    }
    // If all remaining forces share the target's ruler, no picker is opened and the present goal
    // stays.
    if (goals.IsEmpty()) {
        return;
    }
    goals.SortByParam(kRelationBand, kSortAscending);
    CForceData* chosen = goal_;
    if (PickForce(chosen, goals, kGoalPrompt, GetExtraPage(kForceListKind, kForceRumour2Page), 0,
                  nullptr) != 1 ||
        chosen == goal_) {
        return;
    }
    goal_ = chosen;
    Refresh(1);
    SpeakAdvice();
}

// Unlike SetupContents, this sorts officers_ itself, so the new order lasts after the picker
// closes. The current officer is kept unless a different pick is reported.
void COrderRyuugenDlg::ChooseOfficer() {
    SortOfficersByAbility(officers_, kIntelligenceParam);
    if (PickOneOfficer(officer_, officers_, GetExtraPage(kPersonListKind, kPersonRumourPage))) {
        Refresh(1);
        SpeakAdvice();
    }
}

void COrderRyuugenDlg::SpeakAdvice() {
    // All three picks are needed to build the process. After a new target the goal is null, so
    // that call ends here and advice waits for the next goal.
    if (!IsValidData(officer_) || !IsValidData(target_) || !IsValidData(goal_)) {
        return;
    }
    // The process takes a list of people, so the one officer is wrapped in a list. Both objects
    // are local and serve only to speak the advice.
    CPersonList party;
    party.AddTail(officer_);
    CRyuugenProcess advice(nullptr, party, target_, goal_);
    advice.SpeakAdvice();
}

void COrderRyuugenDlg::OnOK() {
    // Stored before the base OnOK so that the caller finds all three once the dialog has ended.
    resultOfficer_ = officer_;
    resultTarget_ = target_;
    resultGoal_ = goal_;
    COrderPersonDlg::OnOK();
}
