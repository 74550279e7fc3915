// The request: an envoy asks another realm for an alliance against a place.
// The asked realm may agree, refuse, or set terms (one of its people held
// by the envoy's realm, gold or an item) that the envoy's side takes or not.
#include "Library/KelCalc/KelCalc.h"
#include "game/flow/diplomacy.h"
#include "game/flow/diplomacy_values.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kRequestSpeech = 5665;
constexpr uint32_t kRequestProposal = 6311;
constexpr uint32_t kProposalUnowned = 6320;
// Indexed directly by the answer code: the order must follow the codes from accept to refuse, and
// a new code needs its own entry.
constexpr uint32_t kRequestAnswerTexts[] = {6330, 6343, 6356, 6369, 6382};
constexpr uint32_t kAlreadyAllied = 7314;
constexpr uint32_t kMissionAbandoned = 7317;
constexpr uint32_t kAllianceMade = 6395;
constexpr uint32_t kAllianceRefused = 6397;
// An alliance runs this many turns of ten days.
constexpr int kAllianceTerm = 19;
constexpr int kFriendRelation = 40;
constexpr int kColdRelation = 30;
constexpr int kAllianceWarmth = 10;

bool BothInCoalitions(const CForceData* a, const CForceData* b) {
    return IsValidData(a) && IsValidData(b) && a->IsInCoalition() && b->IsInCoalition();
}

}  // namespace

CYouseiProcess::CYouseiProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                               CChiikiBuildingData* place)
    : CGaikouProcess(parent, kRequestCode, officers, target) {
    // Must follow the base constructor, which has just reset the shared terms.
    Terms().place = place;
}

CYouseiProcess::CYouseiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CGaikouProcess(parent, kRequestCode, unit, mode) {
    if (IsValidData(unit)) {
        // The place travels as the order's second building, next to the target force that the base
        // constructor reads.
        Terms().place = unit->GetOrder().GetSecondBuilding();
    }
}

int CYouseiProcess::IsAvailable() {
    if (CGaikouProcess::IsAvailable() == 0) {
        return 0;
    }
    const CForceData* acting = ActingTop();
    const CForceData* target = Terms().target;
    const CChiikiBuildingData* place = Terms().place;
    // Neither realm may already rule the place, since the alliance is to be aimed at someone else.
    if (!IsValidData(place) || acting->IsRulerOf(place) || target->IsRulerOf(place)) {
        return 0;
    }
    if ((acting->IsInCoalition() && target->IsCoalitionTarget()) ||
        (acting->IsCoalitionTarget() && target->IsInCoalition())) {
        return 0;
    }
    // The place needs a valid owner, and that owner may not be a coalition member when the asking
    // or the asked realm is one too.
    const CForceData* placeRealm = place->GetTopForce();
    return IsValidData(placeRealm) && !BothInCoalitions(acting, placeRealm) &&
                   !BothInCoalitions(target, placeRealm)
               ? 1
               : 0;
}

void CYouseiProcess::Execute() {
    CForceData* target = Terms().target;
    CChiikiBuildingData* place = Terms().place;
    CUnitData* unit =
        FormParty({kRequestSpeech, {GetLeader(), GetCommandRuler(), TargetRuler(), target, place}});
    // No party means no order: nothing is sent and no roll is drawn.
    if (unit == nullptr) {
        return;
    }
    CYouseiOrder order(target, place, 0);
    Dispatch(unit, order);
}

int CYouseiProcess::GetSuccessValue() {
    return RequestAcceptValue(GetLeader(), Terms().target, Terms().place);
}

// The owner of the place enters the key as well, so requests about places of different realms are
// not tied to the same key. An invalid place or owner is tolerated and passed as null.
int CYouseiProcess::GetThreshold() {
    const CChiikiBuildingData* place = Terms().place;
    return RandomKeyOfRecords(1, Terms().target,
                              IsValidData(place) ? place->GetTopForce() : nullptr, GetLeader());
}

int CYouseiProcess::AdviseComputer(int speak) {
    CPersonData* envoy = GetLeader();
    CForceData* target = Terms().target;
    CChiikiBuildingData* place = Terms().place;
    const int key = GetThresholdIfAvailable();
    // The rolls below share one key. Terms are considered just when acceptance fails, and the
    // price is worked out just when the captive roll fails too, which follows the order of choices
    // in Answer().
    const bool accepts = RollPercent(GetSuccessValue(), RANDOM_KEYED, key);
    const bool terms =
        !accepts && (RollPercent(RequestCaptiveValue(envoy, target, place), RANDOM_KEYED, key) ||
                     !RequestPrice(envoy, target, place).IsNone());
    const bool seen = RollPercent(GetStrategistThreshold(), RANDOM_KEYED, key);
    const bool even = RollPercent(50, RANDOM_KEYED, key);
    const RequestAdvice advice = ReadRequestAdvice(seen, accepts, terms, even);
    if (speak != 0) {
        // The target is added to the message except when the advice is that terms will be set.
        SpeakStrategist(advice.message, advice.result != kAdviceTerms);
    }
    return advice.result;
}

WorldMessage CYouseiProcess::ProposalText() {
    CChiikiBuildingData* place = Terms().place;
    CForceData* placeRealm = place->GetTopForce();
    // IsAvailable() insists on a valid owner, so the second text serves a place that turns out to
    // have none when the envoy speaks.
    if (IsValidData(placeRealm)) {
        return {kRequestProposal, {GetLeader(), TargetRuler(), placeRealm, place}};
    }
    return {kProposalUnowned, {GetLeader(), TargetRuler(), place}};
}

WorldMessage CYouseiProcess::StrategistLine(CPersonData* strategist) {
    return {kStrategistLine, {strategist, TargetRuler()}};
}

bool CYouseiProcess::BeforeTalk() {
    CForceData* acting = ActingTop();
    CForceData* target = Terms().target;
    // Only an alliance with the acting realm over this same place makes the visit pointless. One
    // over another place lets the talk go on, and Conclude() then replaces it.
    if (!target->IsAlliedWith(acting) || target->GetAllianceBuilding() != Terms().place) {
        return true;
    }
    if (IsPlayerRealm(acting)) {
        WorldMessages().ShowNarration({kAlreadyAllied, {GetLeader(), Terms().place, target}},
                                      kMessagePosition, kDefaultStyle);
        WorldMessages().ShowNarration(
            {kMissionAbandoned, {}, {}, {GetCommandName(GetCommandKind())}}, kMessagePosition,
            kDefaultStyle);
    }
    return false;
}

int CYouseiProcess::Answer() {
    GaikouTerms& terms = Terms();
    CPersonData* envoy = GetLeader();
    if (IsPlayerRealm(terms.target)) {
        const DiplomacyTerms answer = DiplomacyScene().RunJoukenYouseiDlg(
            envoy, ActingTop(), terms.target, terms.place, terms.roll);
        return TakeTerms(answer);
    }
    // One roll is held against two limits in turn. With a success value of 30 and a captive value
    // of 50, a roll of 20 accepts, 40 asks for a captive and 70 goes on to the price. If the
    // captive value is not above the success value, no roll can reach the captive branch.
    if (terms.roll < GetSuccessValue()) {
        terms.answer = kAnswerAccept;
    } else if (terms.roll < RequestCaptiveValue(envoy, terms.target, terms.place)) {
        terms.answer = kAnswerCaptive;
        terms.captive = ExchangeCaptive(ActingTop(), terms.target);
    } else {
        return TakePrice(RequestPrice(envoy, terms.target, terms.place));
    }
    return terms.answer;
}

WorldMessage CYouseiProcess::AnswerText(int answer) {
    // The check guards the table index; a code outside the range gives an empty message.
    if (answer < kAnswerAccept || answer > kAnswerRefuse) {
        return {};
    }
    return WithDemand({kRequestAnswerTexts[answer], {TargetRuler(), GetLeader()}}, answer);
}

bool CYouseiProcess::SetsTerms(int answer) {
    return IsTermsAnswer(answer);
}

// The result is stored in the terms as well as returned, because Conclude() reads it from there.
// From the player's dialog just the value 1 counts as consent; a computer realm is judged with the
// roll drawn at departure.
int CYouseiProcess::Consent(int answer) {
    GaikouTerms& terms = Terms();
    if (IsPlayerRealm(ActingTop())) {
        terms.consent = DiplomacyScene().RunHanteiYouseiDlg(GetLeader(), terms.target, terms.place,
                                                            DemandedOfPlayer(answer)) == 1;
    } else {
        terms.consent = AcceptsTerms(GetLeader(), terms.target, terms.place, answer, terms.gold,
                                     terms.item, terms.roll);
    }
    return terms.consent ? 1 : 0;
}

WorldMessage CYouseiProcess::ReplyText(int answer, int consent) {
    return TermsReply(answer, consent);
}

void CYouseiProcess::Conclude() {
    CForceData* acting = ActingTop();
    GaikouTerms& terms = Terms();
    CForceData* target = terms.target;
    // Consent counts only together with an answer that sets terms, so a leftover consent cannot
    // turn a refusal into an alliance.
    const bool agreed = terms.answer == kAnswerAccept || (SetsTerms(terms.answer) && terms.consent);
    if (!agreed) {
        NarrateIfPlayer({kAllianceRefused, {target, terms.place}}, kBadNewsPosition);
        acting->ChangeRelation(target, -kRefusalCost, true);
        SendHome();
        return;
    }
    CForceData* formerAlly = target->GetAlly();
    // The former alliance must be broken before SetAlly() overwrites it. An ally under the same
    // ruler as the target is left out of this.
    if (IsValidData(formerAlly) && !formerAlly->HasSameRuler(target)) {
        target->BreakAlliance(formerAlly, false);
    }
    NarrateIfPlayer({kAllianceMade, {target, terms.place}}, kGoodNewsPosition);
    CPersonData* released = PayTerms(kGoodNewsPosition);
    const int relation = acting->GetRelationWith(target);
    // Warmth depends on the relation before the change: 12 gets 28 and 30 gets 10, both aiming at
    // 40, while 55 gets the flat 10. A cold pair is thus lifted to the friendly level in one step.
    acting->ChangeRelation(
        target, relation < kColdRelation ? kFriendRelation - relation : kAllianceWarmth, true);
    // Ally, place and term describe one alliance and are set together; BeforeTalk() later compares
    // the ally and the place.
    target->SetAlly(acting);
    target->SetAllianceTarget(terms.place->GetTypedId());
    target->SetAllianceTerm(kAllianceTerm);
    RaisePolitics();
    // PayTerms() may hand back a released person; other units on the map are told of him once the
    // alliance stands.
    if (released != nullptr) {
        NotifyOtherMapUnits(released->GetTypedId(), nullptr, false);
    }
    SendHome();
}

std::unique_ptr<COrderBase> CYouseiProcess::NewOrder() const {
    return std::make_unique<CYouseiOrder>();
}
