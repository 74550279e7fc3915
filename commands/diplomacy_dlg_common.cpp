/*
 * Turns a force into the short texts the diplomacy order dialogs show, and asks the player before
 * an envoy goes to a force he is fighting. The text helpers test the force before using it, so a
 * dialog can call them while nothing is chosen yet. The travel text finds its destination through
 * the lookup of the ruler's home.
 */
#include "commands/diplomacy_dlg_common.h"

#include <cstdio>

#include "commands/commands_shared.h"
#include "game/flow/flow_messages.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/geometry.h"
#include "game/world/person_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_list.h"

namespace {

constexpr uint32_t kUnitsAttackQuestion = 6052;
constexpr uint32_t kCorpsAimQuestion = 6053;

}  // namespace

CChiikiBuildingData* RulerHomeOf(const CForceData* force) {
    if (!IsValidData(force)) {
        return nullptr;
    }
    const CPersonData* ruler = force->GetRuler();
    return IsValidData(ruler) ? ruler->GetLocationHome() : nullptr;
}

std::string RoundedTravelDaysText(const CChiikiBuildingData* from, const CForceData* force) {
    if (!IsValidData(force)) {
        return kNoTravelDays;
    }
    const CChiikiBuildingData* to = RulerHomeOf(force);
    // Reached only with a valid force, so an empty string here means a missing place and stays
    // distinct from the placeholder returned above.
    if (!IsValidData(from) || !IsValidData(to)) {
        return {};
    }
    // Sixteen bytes hold any 32-bit int with its sign and terminator. The width pads to three
    // places: 40 becomes " 40", 120 fills them.
    char days[16];
    std::snprintf(days, sizeof days, "%3d",
                  TravelDaysRounded(from->CenterPoint(), to->CenterPoint()));
    return std::string(kTravelHead) + days + kTravelTail;
}

std::string RulerNameOf(const CForceData* force) {
    std::string text;
    if (IsValidData(force)) {
        force->AppendRulerName(text);
    }
    return text;
}

std::string RelationTextOf(const CForceData* force) {
    std::string text;
    if (IsValidData(force)) {
        force->GetParamText(text, kRelationParam);
    }
    return text;
}

bool ConfirmEnvoyToForce(CForceData* own, CForceData* target) {
    // Without two valid forces there is nothing to ask, so the order may go on; true is therefore
    // no proof that either force is valid.
    if (!IsValidData(own) || !IsValidData(target)) {
        return true;
    }
    CUnitList attackers;
    if (attackers.SelectAttacksBetween(own, target) > 0 &&
        !AskYesNoMessage(FormatMessageText(kUnitsAttackQuestion, 1, target))) {
        return false;
    }
    CForceList corps;
    // Each corps found brings its own question: with three corps, a no to the second ends the loop
    // and the third is not asked.
    corps.SelectCorpsTargeting(own, target);
    for (int i = 0; i < corps.GetCount(); ++i) {
        auto* one = static_cast<CForceData*>(corps.GetAtIndex(i));
        CPersonData* commander = one->GetLeader();
        if (!AskYesNoMessage(FormatMessageText(kCorpsAimQuestion, 2, target, commander))) {
            return false;
        }
    }
    return true;
}
