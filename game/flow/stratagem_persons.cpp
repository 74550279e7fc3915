// The stratagems that work on persons and realms: sow discord and rumour.

#include <algorithm>
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/record_changes.h"
#include "game/flow/stratagem_values.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/square_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"

namespace {

// Status mask of commanders, strategists and officers.
constexpr int kServingOfficersMask =
    (1 << kStatusCommander) | (1 << kStatusStrategist) | (1 << kStatusOfficer);
constexpr int kMostRumourDamage = 20;
constexpr int kFullRelation = 100;

constexpr uint32_t kDiscordSpeech = 5623;
constexpr uint32_t kSetAgainstNews = 9646;
constexpr uint32_t kDiscordSucceeded = 9765;
constexpr uint32_t kDiscordFailed = 9680;

constexpr uint32_t kRumourSpeech = 5617;
constexpr uint32_t kRumourSucceeded = 9669;
constexpr uint32_t kRumourFailed = 9671;

int DrawFrom(int range, int base) {
    // The base is added to the draw: range 3, base 4 and a draw of 1 give 5.
    return rnd(range, RANDOM_GLOBAL, 1) + base;
}

// What is said against a player's realm is heard at the person's home.
void QueueSetAgainst(CPersonData* person, CForceData* other, CForceData* realm) {
    // For a person without a home the message is still queued, with no square attached.
    CChiikiBuildingData* home = person->GetLocationHome();
    WorldMessages().QueueMapMessageInListMode({kSetAgainstNews, {person, other}}, kNewsEntry,
                                              home != nullptr ? home->GetSquare() : nullptr, realm);
}

}  // namespace

// --- Sow discord (29) ------------------------------------------------------------------------

CRikanProcess::CRikanProcess(CProcess* parent, const CKeldDataList& officers, CPersonData* target)
    : CSakuryakuProcess(parent, kDiscordCode, officers), target_(target) {}

CRikanProcess::CRikanProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CSakuryakuProcess(parent, kDiscordCode, unit, mode) {
    if (IsValidData(unit)) {
        COrderBase order;
        unit->GetCurrentOrder(order, true);
        // Recovers the person the party was sent against.
        target_ = order.GetTargetPerson();
    }
}

int CRikanProcess::IsAvailable() {
    // A person without a valid realm is refused, as there would be no relation for the discord to
    // spoil.
    if (CSakuryakuProcess::IsAvailable() == 0 || !IsValidData(target_) ||
        !IsValidData(target_->GetTopForce())) {
        return 0;
    }
    // An empty list, used just for its predicate, with the acting realm as the reference of the
    // query.
    CPersonList test;
    ListQueryRef query;
    query.InitUnbounded(GetCommandTopForce());
    return test.TestRecordWithQuery(&CPersonList::IsForeignOfficer, query, target_) > 0 ? 1 : 0;
}

void CRikanProcess::Execute() {
    CRikanOrder order(target_, -1);
    const CForceData* top = target_->GetTopForce();
    // The party travels to the target's home, which is also named in the speech.
    Issue(order, target_->GetLocationHome(), kDiscordSpeech,
          {GetLeader(), GetCommandForceLeader(), target_,
           top != nullptr ? top->GetRuler() : nullptr, target_->GetLocationHome()});
}

int CRikanProcess::GetSuccessValue() {
    return DiscordValue(GetLeader(), target_);
}

int CRikanProcess::GetThreshold() {
    return RandomKeyOfRecords(1, target_, GetLeader());
}

std::unique_ptr<COrderBase> CRikanProcess::NewOrder() const {
    return std::make_unique<CRikanOrder>();
}

// Finds the realm the target is to be set against: among the top forces whose info is shown, the
// one with the lowest relation key towards the target's realm. That realm and the acting one are
// taken out before the sort, as either could otherwise end up at the head.
CForceData* CRikanProcess::ChooseThirdForce(CForceData* targetTop) const {
    CForceData* acting = GetCommandTopForce();
    CForceList tops;
    tops.SelectFromTable(&CForceList::IsTopForce, false);
    CForceList shown;
    shown.FilterFrom(tops, &CForceList::IsInfoShown, false);
    shown.Remove(targetTop);
    shown.Remove(acting);
    ListQueryRef query;
    query.InitUnbounded(targetTop);
    shown.SortByKeyWithQuery(&CForceList::KeyRelation, query, kSortAscending);
    auto* third = dynamic_cast<CForceData*>(shown.GetHead());
    // When no third realm is left, the acting one takes its place.
    return third != nullptr ? third : acting;
}

void CRikanProcess::OnFinish() {
    CPersonData* leader = GetLeader();
    CForceData* targetTop = target_->GetTopForce();
    CForceData* third = ChooseThirdForce(targetTop);
    // Queued before the roll is read, so a player's realm hears it whether the discord succeeds or
    // not.
    if (IsPlayerSide(targetTop)) {
        QueueSetAgainst(target_, third, targetTop);
    }
    CGameData* square = target_->GetMapSquare();
    if (GetRoll() < DiscordValue(leader, target_)) {
        if (IsActingPlayer()) {
            Report(kDiscordSucceeded, {leader, target_}, {}, square, GetCommandForce());
        }
        // The relation falls only between two valid realms, by 3 for a draw of 2; the loyalty
        // change below does not depend on this test.
        if (IsValidData(targetTop) && IsValidData(third)) {
            targetTop->ChangeRelation(third, -DrawFrom(3, 1), false);
        }
        // Honour softens the loss: honour 10 and a draw of 1 give 10 / 5 - (1 + 4) = -3, while
        // honour 5 gives -4.
        const int change = target_->GetHonour() / 5 - DrawFrom(3, 4);
        AdjustLoyaltyAnnounced(targetTop, target_, change, true);
        MayRaise(kIntelligence);
    } else {
        // A success is reported to the acting player alone, a failure also to a player who holds
        // the target's realm.
        if (IsActingPlayer() || IsPlayerSide(targetTop)) {
            Report(kDiscordFailed, {leader, target_}, {}, square,
                   IsActingPlayer() ? GetCommandForce() : targetTop);
        }
        RelationPenalty(GetCommandForce(), targetTop);
    }
    Conclude();
}

// --- Rumour (32) --------------------------------------------------------------------------------

CRyuugenProcess::CRyuugenProcess(CProcess* parent, const CKeldDataList& officers, CForceData* a,
                                 CForceData* b)
    : CSakuryakuProcess(parent, kRumourCode, officers), a_(a), b_(b) {}

CRyuugenProcess::CRyuugenProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CSakuryakuProcess(parent, kRumourCode, unit, mode) {
    if (IsValidData(unit)) {
        COrderBase order;
        unit->GetCurrentOrder(order, true);
        // Both realms come from the order: the party travels to A, and B is the realm A is turned
        // against.
        a_ = order.GetTargetForce();
        b_ = order.GetSecondForce();
    }
}

int CRyuugenProcess::IsAvailable() {
    if (CSakuryakuProcess::IsAvailable() == 0) {
        return 0;
    }
    const CForceData* acting = GetCommandTopForce();
    if (!IsValidData(a_) || !IsValidData(b_) || !IsValidData(acting) || !a_->IsTopForce() ||
        !b_->IsTopForce()) {
        return 0;
    }
    // The acting realm, A and B must have three different rulers.
    if (acting->HasSameRuler(a_) || acting->HasSameRuler(b_) || a_->HasSameRuler(b_)) {
        return 0;
    }
    // An ally of the acting realm cannot be A, except when both are in a coalition; then the
    // alliance is not asked about. B is not tested for an alliance.
    if (!(acting->IsInCoalition() && a_->IsInCoalition()) && acting->IsAlliedWith(a_)) {
        return 0;
    }
    // A single serving person in A is not enough; the count must be at least 2.
    return a_->CountServingPersons() > 1 ? 1 : 0;
}

void CRyuugenProcess::Execute() {
    CRyuugenOrder order(a_, b_, -1);
    // The destination is the home of A's ruler; B is just named in the speech.
    Issue(order, a_->GetRulerHome(), kRumourSpeech, {GetLeader(), GetCommandForceLeader(), a_, b_});
}

int CRyuugenProcess::GetSuccessValue() {
    return RumourValue(GetLeader(), a_, b_);
}

int CRyuugenProcess::GetThreshold() {
    return RandomKeyOfRecords(1, a_, b_, GetLeader());
}

std::unique_ptr<COrderBase> CRyuugenProcess::NewOrder() const {
    return std::make_unique<CRyuugenOrder>();
}

void CRyuugenProcess::OnFinish() {
    CPersonData* leader = GetLeader();
    // The least loyal of A's ruler's officers hears the rumour.
    CPersonList officers;
    ListQuery serving(kServingOfficersMask, 1);
    a_->CollectRulerPersonsIf(officers, &CPersonList::TestStatus, serving);
    // Ascending order puts the lowest loyalty at the head. With no such officer the listener is
    // null: the message and the loyalty loss drop out, while the relation can still fall.
    officers.SortByKey(&CPersonList::KeyLoyalty, kSortAscending);
    auto* listener = dynamic_cast<CPersonData*>(officers.GetHead());
    if (listener != nullptr && IsPlayerSide(a_)) {
        QueueSetAgainst(listener, b_, a_);
    }
    CGameData* square = a_->GetRulerHomeSquare();
    if (GetRoll() < RumourValue(leader, a_, b_)) {
        // Who is told depends on the outcome: a success also reaches a player who holds B, a
        // failure one who holds A. The acting player hears of both.
        if (IsActingPlayer() || IsPlayerSide(b_)) {
            Report(kRumourSucceeded, {leader, a_}, {}, square,
                   IsActingPlayer() ? GetCommandForce() : b_);
        }
        // A relation of 60 gives min(20, 100 - 60) = 20 and one of 95 gives 5; at 100 the fall is
        // 0 and the change is skipped.
        const int fall = std::min(kMostRumourDamage, kFullRelation - a_->GetRelationWith(b_));
        if (fall != 0) {
            a_->ChangeRelation(b_, -fall, true);
        }
        // Intelligence protects the listener: at 70 the chance of losing loyalty is 100 - 70 = 30.
        if (listener != nullptr &&
            kakuritsu(100 - listener->GetAbility(kIntelligence), RANDOM_GLOBAL, 1) != 0) {
            // A draw of 1 costs 1 + 3 = 4 loyalty.
            listener->SubLoyalty(DrawFrom(2, 3));
        }
        MayRaise(kIntelligence);
    } else {
        if (IsActingPlayer() || IsPlayerSide(a_)) {
            Report(kRumourFailed, {leader, a_}, {}, square,
                   IsActingPlayer() ? GetCommandForce() : a_);
        }
        RelationPenalty(GetCommandTopForce(), a_);
    }
    // Reached on success and failure alike, so the party gets its experience and is sent home
    // either way.
    Conclude();
}
