// The return of a prisoner: an envoy asks the realm that holds one of his
// realm's people to hand him back, freely or for terms.
#include "Library/KelCalc/KelCalc.h"
#include "game/flow/diplomacy.h"
#include "game/flow/diplomacy_values.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kReturnSpeech = 5659;
constexpr uint32_t kReturnProposal = 6398;
// The answer code is the index, so these must stay in the order of the codes; AnswerText() brings
// stray codes into range first.
constexpr uint32_t kReturnAnswerTexts[] = {6402, 6415, 6428, 6441, 6454};
constexpr uint32_t kNoComment = 7227;
constexpr uint32_t kTermsWelcome = 7239;
constexpr uint32_t kTermsRegretted = 7243;
constexpr uint32_t kSentHome = 6284;
constexpr uint32_t kReturnRefused = 6467;
constexpr uint32_t kStandingGained = 7297;
constexpr uint32_t kAdviceAgrees = 7231;
constexpr uint32_t kAdviceDoubts = 7255;
constexpr int kGenerosityStanding = 2;

// The realm that holds the captive.
const CForceData* HolderOf(const CPersonData* captive) {
    const CGameData* place = captive->GetLocation();
    return place != nullptr ? dynamic_cast<const CForceData*>(place->GetTopForce()) : nullptr;
}

}  // namespace

CHenkanProcess::CHenkanProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                               CPersonData* prisoner)
    : CGaikouProcess(parent, kReturnCode, officers, target) {
    // Set after the base constructor has cleared the shared terms.
    Terms().prisoner = prisoner;
}

CHenkanProcess::CHenkanProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CGaikouProcess(parent, kReturnCode, unit, mode) {
    if (IsValidData(unit)) {
        // The prisoner is stored in the order as its second person, which is how he is known again
        // when the mission is rebuilt from the unit.
        Terms().prisoner = unit->GetOrder().GetSecondPerson();
    }
}

int CHenkanProcess::IsAvailable() {
    if (CGaikouProcess::IsAvailable() == 0) {
        return 0;
    }
    const CPersonData* prisoner = Terms().prisoner;
    // Still a captive of the asked realm, and one of the asking realm's
    // people.
    return IsValidData(prisoner) && prisoner->GetStatus() == kStatusCaptive &&
                   prisoner->GetHomeTopForce() == ActingTop() &&
                   Terms().target->HasSameRuler(HolderOf(prisoner))
               ? 1
               : 0;
}

void CHenkanProcess::Execute() {
    CForceData* target = Terms().target;
    CPersonData* prisoner = Terms().prisoner;
    CUnitData* unit =
        FormParty({kReturnSpeech, {GetLeader(), GetCommandRuler(), prisoner, TargetRuler()}});
    if (unit == nullptr) {
        return;
    }
    // The order names realm and prisoner; Dispatch() adds the type and the roll before the party
    // leaves.
    CHenkanOrder order(target, prisoner, 0);
    Dispatch(unit, order);
}

// The prisoner replaces the asked realm in the key, so it varies with the person asked for and
// with the envoy.
int CHenkanProcess::GetThreshold() {
    return RandomKeyOfRecords(1, Terms().prisoner, GetLeader(), nullptr);
}

int CHenkanProcess::AdviseComputer(int speak) {
    const GaikouTerms& terms = Terms();
    // A captive to exchange already settles that terms will be asked; the price is worked out just
    // when there is none.
    const bool asksTerms = ExchangeCaptive(ActingTop(), terms.target) != nullptr ||
                           !ReturnPrice(GetLeader(), terms.target, terms.prisoner).IsNone();
    const bool seen =
        RollPercent(GetStrategistThreshold(), RANDOM_KEYED, GetThresholdIfAvailable());
    const bool doubts = asksTerms != seen;
    if (speak != 0) {
        SpeakStrategist(doubts ? kAdviceDoubts : kAdviceAgrees, doubts);
    }
    return doubts ? kAdviceFailure : kAdviceSuccess;
}

WorldMessage CHenkanProcess::ProposalText() {
    return {kReturnProposal, {GetLeader(), TargetRuler(), Terms().prisoner}};
}

WorldMessage CHenkanProcess::StrategistLine(CPersonData* strategist) {
    return {kStrategistLine, {strategist, TargetRuler()}};
}

int CHenkanProcess::Answer() {
    GaikouTerms& terms = Terms();
    CForceData* acting = ActingTop();
    if (IsPlayerRealm(terms.target)) {
        const DiplomacyTerms answer =
            DiplomacyScene().RunJoukenHenkanDlg(GetLeader(), acting, terms.target, terms.prisoner);
        return TakeTerms(answer);
    }
    // A captive worth exchanging comes first, however good the relation. Without one, relation
    // band 4 frees the prisoner for nothing, and other bands lead to a price. The roll in the
    // terms plays no part here, unlike in the request for an alliance.
    CPersonData* exchange = ExchangeCaptive(acting, terms.target);
    if (acting->GetRelationBandWith(terms.target) == 4 && exchange == nullptr) {
        terms.answer = kAnswerAccept;
        terms.consent = true;
    } else if (exchange != nullptr) {
        terms.answer = kAnswerCaptive;
        terms.captive = exchange;
    } else {
        return TakePrice(ReturnPrice(GetLeader(), terms.target, terms.prisoner));
    }
    return terms.answer;
}

WorldMessage CHenkanProcess::AnswerText(int answer) {
    if (answer < kAnswerAccept || answer > kAnswerRefuse) {
        // An unknown code is turned into a refusal before use, so both the table index and the
        // demand added by WithDemand() see a valid answer.
        answer = kAnswerRefuse;
    }
    return WithDemand({kReturnAnswerTexts[answer], {TargetRuler(), GetLeader(), Terms().prisoner}},
                      answer);
}

bool CHenkanProcess::SetsTerms(int answer) {
    return IsTermsAnswer(answer);
}

// Stores the decision for Conclude() and returns it as 1 or 0. For a computer realm it rests on
// the envoy, the parties and the demand, without a roll.
int CHenkanProcess::Consent(int answer) {
    GaikouTerms& terms = Terms();
    if (IsPlayerRealm(ActingTop())) {
        terms.consent =
            DiplomacyScene().RunHoryoHenkanDlg(GetLeader(), terms.target, terms.prisoner,
                                               DemandedOfPlayer(answer)) == 1;
    } else {
        terms.consent = AcceptsReturnTerms(GetLeader(), terms.target, terms.prisoner, answer,
                                           terms.gold, terms.item);
    }
    return terms.consent ? 1 : 0;
}

// The asked realm's strategist remarks on the terms. Facing a player he stays neutral, since the
// choice is the player's; facing a computer realm he repeats the test Consent() uses, with the
// same arguments, so his remark agrees with the decision. Without a valid strategist the message
// is empty.
WorldMessage CHenkanProcess::ConsentComment(int answer) {
    const GaikouTerms& terms = Terms();
    CPersonData* strategist = terms.target->GetStrategist();
    if (!IsValidData(strategist)) {
        return {};
    }
    if (IsPlayerRealm(ActingTop())) {
        return {kNoComment, {strategist, TargetRuler()}};
    }
    const bool takes = AcceptsReturnTerms(GetLeader(), terms.target, terms.prisoner, answer,
                                          terms.gold, terms.item);
    return {takes ? kTermsWelcome : kTermsRegretted, {strategist, TargetRuler()}};
}

WorldMessage CHenkanProcess::ReplyText(int answer, int consent) {
    return TermsReply(answer, consent);
}

void CHenkanProcess::Conclude() {
    CForceData* acting = ActingTop();
    GaikouTerms& terms = Terms();
    CForceData* target = terms.target;
    CPersonData* prisoner = terms.prisoner;
    // As with the alliance, a stored consent matters only if the answer did set terms; a free
    // return needs none.
    const bool agreed = terms.answer == kAnswerAccept || (SetsTerms(terms.answer) && terms.consent);
    if (!agreed) {
        NarrateIfPlayer({kReturnRefused, {TargetRuler(), prisoner}}, kBadNewsPosition);
        acting->ChangeRelation(target, -kRefusalCost, true);
        SendHome();
        return;
    }
    // The prisoner is released before the demand is paid, and his return is told first. If terms
    // were set, PayTerms() then settles the envoy's side of the bargain.
    prisoner->ReleaseCaptive(nullptr);
    NarrateIfPlayer({kSentHome, {prisoner, acting}}, kGoodNewsPosition);
    CPersonData* exchanged = PayTerms(kGainPosition);
    // Only a return without terms earns standing; a realm that was paid gets none.
    if (terms.answer == kAnswerAccept) {
        const int before = target->GetBaseStanding();
        target->AddBaseStanding(kGenerosityStanding);
        // The old value is kept so that the gain is told just when the standing really rose. From
        // 50 to 52 is announced; a value left unchanged by the addition passes in silence.
        if (IsPlayerRealm(target) && target->GetBaseStanding() > before) {
            WorldMessages().ShowNarration({kStandingGained, {TargetRuler()}}, kMessagePosition,
                                          kDefaultStyle);
        }
    }
    RaisePolitics();
    NotifyOtherMapUnits(prisoner->GetTypedId(), nullptr, false);
    // Two people may have changed sides, the prisoner and the one exchanged for him, and each
    // needs his own notice. The second is null when nobody was handed over.
    if (exchanged != nullptr) {
        NotifyOtherMapUnits(exchanged->GetTypedId(), nullptr, false);
    }
    SendHome();
}

std::unique_ptr<COrderBase> CHenkanProcess::NewOrder() const {
    return std::make_unique<CHenkanOrder>();
}
