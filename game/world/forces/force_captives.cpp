// What a realm does with a captive it holds: the player decides in the
// captive-treatment dialog, a computer ruler executes by a chance that his
// relation with the captive's realm, the captive's worth and his own
// standing lower; an execution shakes the loyalty of the victim's realm.
#include "Library/KelCalc/KelCalc.h"

#include <algorithm>

#include "game/world/forces/coalition.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/forces/order_dialogs.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_messages.h"

namespace {

constexpr uint32_t kCaptiveBroughtNarration = 7113;
constexpr uint32_t kCaptiveReleasedSpoken = 7115;
constexpr uint32_t kCaptiveExecutedSpoken = 7128;
// The style of a speech over the captive's execution.
constexpr int kExecutionStyle = 4;
// A released captive's thanks: loyalty by a fifth of his honour.
constexpr int kThanksDivisor = 5;
// Flag word B: a player has executed a captive.
constexpr uint16_t kPlayerExecutedFlag = 0x800;
// The computer's execution chance starts here and falls with the captive's
// weight.
constexpr int kExecutionBase = 70;
// The loyalty a victim's comrade keeps toward the executor at most, and
// what he loses below it for the deed, his kinship and his bond group.
constexpr int kLoyaltyCeilingAfterExecution = 50;
constexpr int kExecutionShock = 5;

}  // namespace

int CForceData::JudgeCaptive(CPersonData* captive, CForceData* homeForce) {
    if (!IsValidData(captive)) {
        return 0;
    }
    CForceData* captiveForce = IsValidData(homeForce) ? homeForce->GetTopForce() : nullptr;
    CPersonData* ruler = GetRuler();
    const bool tell =
        IsPlayerForce() != 0 || (captiveForce != nullptr && captiveForce->IsPlayerForce() != 0);
    IWorldMessages& messages = WorldMessages();
    const int decision = DecideExecution(captive, captiveForce);
    if (decision == kCaptiveReleased) {
        if (tell) {
            messages.ShowPersonMessage({kCaptiveReleasedSpoken, {captive, ruler}}, captive,
                                       kMessagePosition, 0, 1);
        }
        captive->AddLoyaltyTo(captive->GetHonour() / kThanksDivisor, this);
        captive->ReleaseCaptive(homeForce);
        return 0;
    }
    if (decision != kCaptiveExecuted) {
        return decision - 1;
    }
    if (tell || captive->IsCoalitionTargetRuler()) {
        messages.ShowPersonMessage({kCaptiveExecutedSpoken, {captive, ruler}}, captive,
                                   kMessagePosition, kExecutionStyle, 1);
    }
    if (captiveForce != nullptr && captiveForce->IsCoalitionTarget() &&
        (IsCoalitionMember() || IsCoalitionLeader())) {
        CoalitionTargetFalls(this, captiveForce);
    }
    if (IsValidData(ruler)) {
        ruler->TakeAllItemsOf(captive, true);
    }
    captive->Die(true, true, true);
    if (captiveForce != nullptr) {
        captiveForce->LoyaltyAfterExecution(this, captive);
    }
    return 0;
}

int CForceData::DecideExecution(CPersonData* captive, CForceData* captiveForce) {
    if (!IsValidData(captive)) {
        return kCaptiveReleased;
    }
    if (IsPlayerForce() != 0) {
        return RunCaptiveDialog(captive, captiveForce);
    }
    if (IsCoalitionMember() && IsValidData(captiveForce) && captiveForce->IsCoalitionTarget()) {
        return kCaptiveExecuted;
    }
    const int weight =
        GetRelationWith(captiveForce) + captive->GetBestAbility() / 2 + GetBaseStanding() / 10;
    const int percent = kExecutionBase - weight > 0 ? kExecutionBase - weight : 0;
    return kakuritsu(percent, RANDOM_GLOBAL, 1) != 0 ? kCaptiveExecuted : kCaptiveReleased;
}

int CForceData::RunCaptiveDialog(CPersonData* captive, CForceData* /*captiveForce*/) {
    WorldMessages().ShowNarration({kCaptiveBroughtNarration, {GetRuler(), captive}},
                                  kMessagePosition, kDefaultStyle);
    const int result = OrderDialogs().RunHoryoShoguuDlg(captive);
    if (result == kCaptiveExecuted) {
        GetGameState().SetFlagsB(kPlayerExecutedFlag, true);
    }
    return result;
}

void CForceData::LoyaltyAfterExecution(const CForceData* executor, const CPersonData* victim) {
    // An invalid executor would read as each person's own realm.
    if (!IsValidData(executor)) {
        return;
    }
    CKeldDataList persons;
    CollectRulerPersons(persons);
    for (CGameData* record : persons) {
        CPersonData* person = static_cast<CPersonData*>(record);
        int shock = kExecutionShock;
        if (person->IsParentOrChildOf(victim)) {
            shock += kExecutionShock;
        }
        if (person->IsInSameBondGroup(victim)) {
            shock += kExecutionShock;
        }
        const int kept = std::min(person->GetLoyaltyTo(executor), kLoyaltyCeilingAfterExecution);
        person->SetLoyaltyTo(std::max(0, kept - shock), executor);
    }
}
