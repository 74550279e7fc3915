// The terms the other side of a request or of a prisoner's return may set,
// from its answer to the envoy's reply and the payment.
#include "game/flow/diplomacy.h"
#include "game/flow/diplomacy_values.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/ruler_items.h"
#include "game/world/force_data.h"
#include "game/world/force_transfers.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"

namespace {

constexpr uint32_t kTermsTaken = 6294;
constexpr uint32_t kTermsDeclined = 6303;
constexpr uint32_t kCaptiveSentHome = 6284;

}  // namespace

// A range test, so it depends on how the answers are numbered: a new kind of demand must lie
// between kAnswerCaptive and kAnswerItem.
bool CGaikouProcess::IsTermsAnswer(int answer) {
    return answer >= kAnswerCaptive && answer <= kAnswerItem;
}

// Fills the terms that WithDemand, DemandedOfPlayer and PayTerms read later; the target in them
// stays as it was.
int CGaikouProcess::TakeTerms(const DiplomacyTerms& answer) {
    GaikouTerms& terms = Terms();
    terms.answer = answer.kind;
    terms.captive = answer.captive;
    terms.gold = answer.gold;
    terms.item = answer.item;
    return terms.answer;
}

int CGaikouProcess::TakePrice(const DiplomacyPrice& price) {
    GaikouTerms& terms = Terms();
    terms.item = price.item;
    terms.gold = price.gold;
    // An item outranks gold, and a price with neither becomes a refusal. The captive is left as it
    // was, since PayTerms reads it only under kAnswerCaptive.
    terms.answer = price.item != nullptr ? kAnswerItem
                   : price.gold != 0     ? kAnswerGold
                                         : kAnswerRefuse;
    return terms.answer;
}

// Appends to its own copy of the text, so the thing demanded comes after the records or numbers
// already there; other answers add nothing.
WorldMessage CGaikouProcess::WithDemand(WorldMessage text, int answer) const {
    const GaikouTerms& terms = Terms();
    if (answer == kAnswerCaptive) {
        text.records.push_back(terms.captive);
    } else if (answer == kAnswerItem) {
        text.records.push_back(terms.item);
    } else if (answer == kAnswerGold) {
        text.numbers.push_back(terms.gold);
    }
    return text;
}

// The result is a typed id for a captive or an item but an amount for gold, so the caller must
// read it together with the answer.
int CGaikouProcess::DemandedOfPlayer(int answer) const {
    const GaikouTerms& terms = Terms();
    if (answer == kAnswerCaptive) {
        return IsValidData(terms.captive) ? terms.captive->GetTypedId() : kNoTypedId;
    }
    if (answer == kAnswerItem) {
        return IsValidData(terms.item) ? terms.item->GetTypedId() : kNoTypedId;
    }
    return terms.gold;
}

WorldMessage CGaikouProcess::TermsReply(int answer, int consent) {
    if (answer == kAnswerAccept) {
        return {kThanks, {GetLeader(), TargetRuler(), GetCommandRuler()}};
    }
    if (answer == kAnswerRefuse) {
        return {kRegrets, {GetLeader(), TargetRuler()}};
    }
    // Consent counts only here, once acceptance and refusal have been dealt with.
    return {consent != 0 ? kTermsTaken : kTermsDeclined, {GetLeader(), TargetRuler()}};
}

CPersonData* CGaikouProcess::PayTerms(int captivePosition) {
    CForceData* acting = ActingTop();
    const GaikouTerms& terms = Terms();
    CForceData* target = terms.target;
    // The status is read again at payment: if he is no longer a captive, no branch applies and
    // null is returned.
    if (terms.answer == kAnswerCaptive && IsValidData(terms.captive) &&
        terms.captive->GetStatus() == kStatusCaptive) {
        terms.captive->ReleaseCaptive(nullptr);
        NarrateIfPlayer({kCaptiveSentHome, {terms.captive, target}}, captivePosition);
        return terms.captive;
    }
    if (terms.answer == kAnswerGold) {
        AnnounceFundsLost(acting, target, terms.gold);
        // The target is credited with what this transfer returns, not with the sum agreed.
        const int paid = TransferFunds(acting, nullptr, terms.gold);
        AnnounceFundsGained(acting, target, paid, kGainPosition);
        TransferFunds(nullptr, target, paid);
    } else if (terms.answer == kAnswerItem) {
        GiveItemToRuler(acting, target, terms.item, true);
    }
    return nullptr;
}
