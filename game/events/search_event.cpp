/*
 * Supplies what the player's search events share, and picks the event for a search. An event first
 * runs its trigger tests, then shows its scene, then applies its effects to the same actor, place
 * and force. Most tests tolerate a missing record, but the effects on the actor and his force use
 * them unchecked, so they rely on the tests having passed. A scene only announces a wound, a
 * lesson or a change of standing; the matching effect must still be called to make it happen.
 */
#include "game/events/search_event.h"

#include <cstdio>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event_makers.h"
#include "game/events/event_support.h"
#include "game/flow/execution/execution_support.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kMerchantKey = 671;
constexpr uint32_t kStandingUp = 7756;
constexpr uint32_t kStandingDown = 7757;
constexpr uint32_t kTacticLearned = 7138;
constexpr int kWoundLevel = 7;
constexpr int kGlobalStream = 11;

}  // namespace

bool CSearchEvent::PassesCommonTest() const {
    const CForceData* force = GetActorForce();
    return IsValidData(force) && force->IsPlayerControlled() != 0;
}

int CSearchEvent::Draw(int range) {
    return rnd(range, static_cast<RANDOM_KIND>(kGlobalStream), 1);
}

bool CSearchEvent::IsSeason(int a, int b) {
    const int season = GetGameState().GetSeason();
    return season == a || season == b;
}

// The format must hold exactly one integer conversion. Anything beyond 63 characters is cut off.
std::string CSearchEvent::ItemWithNumber(const char* format, int n) {
    char item[64];
    std::snprintf(item, sizeof item, format, n);
    return item;
}

bool CSearchEvent::Roll(int percent) {
    return RollPercent(percent, kGlobalStream, 1);
}

bool CSearchEvent::IsPlaceOfForce() const {
    const CForceData* force = GetActorForce();
    return IsValidData(force) && IsValidData(GetTarget()) && GetTarget()->GetTopForce() == force;
}

int CSearchEvent::PlaceNumber() const {
    return IsValidData(GetTarget()) ? GetTarget()->GetNumber() : -1;
}

// Turns an invalid force into null, so that callers need only a null test.
CForceData* CSearchEvent::GetDirectForce() const {
    CForceData* force = IsValidData(GetActor()) ? GetActor()->GetForce() : nullptr;
    return IsValidData(force) ? force : nullptr;
}

bool CSearchEvent::DirectForceHasFundsAbove(int n) const {
    const CForceData* force = GetDirectForce();
    return force != nullptr && force->GetFunds() > n;
}

int CSearchEvent::BaseStanding() const {
    const CForceData* force = GetActorForce();
    return IsValidData(force) ? force->GetBaseStanding() : 0;
}

// Needs a valid actor, as do the two ability readers below; none of them checks.
int CSearchEvent::Health() const {
    return GetActor()->GetHealthClass();
}

int CSearchEvent::Ability(int k) const {
    return GetActor()->GetAbility(k);
}

int CSearchEvent::BaseAbility(int k) const {
    return GetActor()->GetBaseAbility(k);
}

// Reads the actor's top force at the time of the call, not the one that GetActorForce gives.
CPersonData* CSearchEvent::ActorForceRuler() const {
    const CForceData* force = IsValidData(GetActor()) ? GetActor()->GetTopForce() : nullptr;
    return IsValidData(force) ? force->GetRuler() : nullptr;
}

CPersonData* CSearchEvent::Merchant() {
    return GetPersonByKey(kMerchantKey);
}

bool CSearchEvent::Ask(const WorldMessage& question) {
    return WorldMessages().AskYesNo(question, kMessagePosition);
}

void CSearchEvent::ShowStandingUp() const {
    Narrate({kStandingUp, {GetActorForce()}}, kGainSound);
}

void CSearchEvent::ShowStandingDown() const {
    Narrate({kStandingDown, {GetActorForce()}}, kLossSound);
}

// Uses the same level as Wound, so that the announced injury and the one applied agree.
void CSearchEvent::ShowWounding() const {
    RaiseInjuryLevel(GetActor(), kWoundLevel, true);
}

int CSearchEvent::PickLesson(const TacticLesson& lesson) const {
    return PickUnknownTactic(lesson[0], lesson[1], lesson[2], lesson[3], lesson[4]);
}

// Names the tactic but does not teach it.
int CSearchEvent::ShowLesson(const TacticLesson& lesson) const {
    const int tactic = PickLesson(lesson);
    if (tactic != kNoTacticToTeach) {
        Narrate({kTacticLearned, {GetActor(), GetHeihouData(tactic)}}, kGainSound);
    }
    return tactic;
}

// Picks again instead of taking ShowLesson's result, so the actor's known tactics must not change
// between the two, or the scene may name one tactic and the effect teach another.
void CSearchEvent::LearnLesson(const TacticLesson& lesson) const {
    const int tactic = PickLesson(lesson);
    if (tactic != kNoTacticToTeach) {
        GetActor()->SetTacticKnown(tactic, true);
    }
}

void CSearchEvent::Wound() const {
    GetActor()->SetInjury(kWoundLevel, true);
}

void CSearchEvent::RaiseStanding(int n) const {
    GetActorForce()->AddBaseStanding(n);
}

void CSearchEvent::LowerStanding(int n) const {
    GetActorForce()->SubBaseStanding(n);
}

void CSearchEvent::Pay(int n) const {
    GetActorForce()->SubFunds(n);
}

void CSearchEvent::GainFunds(int n) const {
    GetActorForce()->AddFunds(n, kMaxForceStores);
}

// Does nothing when the actor has no valid direct force, whereas GainFunds needs its force to
// exist.
void CSearchEvent::DirectForceGainsFunds(int n) const {
    if (CForceData* force = GetDirectForce()) {
        force->AddFunds(n, kMaxForceStores);
    }
}

// Tries the groups in a fixed order and takes the first event made, so an earlier group wins if
// two accept the same id. The result is null when the last group declines as well.
CStepProcess* CreatePlayerSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                      CChiikiBuildingData* target) {
    if (CStepProcess* event = CreateStudySearchEvent(parent, id, actor, target)) {
        return event;
    }
    if (CStepProcess* event = CreateRoadSearchEvent(parent, id, actor, target)) {
        return event;
    }
    if (CStepProcess* event = CreateWildSearchEvent(parent, id, actor, target)) {
        return event;
    }
    return CreateMeetingSearchEvent(parent, id, actor, target);
}
