// The coalition against an overweening realm (event 26) and its end when its
// turns have run out without news (event 27).
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event.h"
#include "game/events/event_makers.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/turns/world_update_support.h"
#include "game/world/forces/coalition.h"
#include "game/world/forces/order_release.h"
#include "game/world/forces/relation_news.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Builds a coalition against one strong realm and announces its end. For event 26, IsAvailable
// finds up to two candidates, OnStep picks the target and gathers the members and their leader,
// and OnEnd writes the result into the world; they share the object's fields and must run in that
// order. Computer realms join by rule, while players are asked and must accept what it costs them.
// Event 27 comes when the turn counter stands at 0 but a leader and a target are still marked.
constexpr int kCoalitionTurns = 36;
constexpr int kBySizeTotal = 300000;
constexpr int kByDisfavourTotal = 200000;
constexpr int kDisfavourStanding = 30;
constexpr int kCoalitionStill = 21;

// A computer realm that hides its information takes no part; a player's
// realm always does.
bool TakesPart(const CForceData* force) {
    return force->IsPlayerForce() != 0 || force->IsInfoHidden() == 0;
}

int PowerTotal(const CForceData* force) {
    return force->GetTotalSoldiers() + force->GetRulerConscriptable();
}

// Among realms with a power total above 300000, the one with the most cities wins; the total
// itself is not compared further. A tie keeps the earlier realm, and nullptr means none is large
// enough.
CForceData* CandidateBySize() {
    CForceData* best = nullptr;
    for (CForceData* force : TopForces()) {
        if (TakesPart(force) && PowerTotal(force) > kBySizeTotal &&
            (best == nullptr || force->CountRulerCities() > best->CountRulerCities())) {
            best = force;
        }
    }
    return best;
}

// Needs a power total above 200000 and a base standing below 30, then takes the lowest. Of 25, 12
// and 12, the first 12 is chosen.
CForceData* CandidateByDisfavour() {
    CForceData* best = nullptr;
    for (CForceData* force : TopForces()) {
        if (TakesPart(force) && PowerTotal(force) > kByDisfavourTotal &&
            force->GetBaseStanding() < kDisfavourStanding &&
            (best == nullptr || force->GetBaseStanding() < best->GetBaseStanding())) {
            best = force;
        }
    }
    return best;
}

// A realm that may turn against the target: not its friend, not of its
// ruler's family, and its neighbour or in an area with it.
bool IsPossibleMember(const CForceData* force, const CForceData* target) {
    if (force == target || !TakesPart(force)) {
        return false;
    }
    const int band = target->GetRelationBandWith(force);
    const CPersonData* ruler = force->GetRuler();
    // Relation bands 3 and 4 rule a realm out. The null test must stay ahead of the family test,
    // which calls through the ruler.
    if (band == 3 || band == 4 || ruler == nullptr ||
        ruler->IsParentOrChildOf(target->GetRuler())) {
        return false;
    }
    return force->IsNeighbourForce(target) || force->SharesAreaWith(target);
}

bool Qualifies(const CForceData* target) {
    if (target == nullptr) {
        return false;
    }
    int members = 0;
    for (const CForceData* force : TopForces()) {
        members += IsPossibleMember(force, target) ? 1 : 0;
    }
    // At least three possible members are needed here, though two are enough to form the coalition
    // in OnStep. That leaves room for a player's refusal: three possible, one no, and two still go
    // ahead.
    return members > 2;
}

// The force's alliance aims at a place or realm of another ruler than the
// target's.
bool AllianceAimsElsewhere(const CForceData* force, const CForceData* target) {
    const TypedId aim = force->GetAllianceTarget();
    return IsValidData(GetDataById(aim)) && !IsOwnedBySameRuler(aim, target);
}

// A unit of a's ruler has an order aimed at something of b's ruler.
bool HasOrdersAimedAt(const CForceData* a, const CForceData* b) {
    CKeldDataList units;
    a->CollectRulerUnits(units);
    for (const CGameData* record : units) {
        const auto* unit = static_cast<const CUnitData*>(record);
        if (unit->GetOrderType() > 0 && IsOwnedBySameRuler(unit->GetOrderTargetId(), b)) {
            return true;
        }
    }
    return false;
}

bool Ask(const WorldMessage& text) {
    return WorldMessages().AskYesNo(text, kMessagePosition);
}

// What a player's realm must give up to join: any no keeps it out.
bool PlayerAgreesToTerms(CForceData* player, CForceData* target) {
    // An alliance with the target itself brings a single question. Otherwise the aims of the
    // player's alliances are checked, both the ally he names and any realm that names him.
    if (!player->IsAlliedWith(target)) {
        CForceData* ally = player->GetAlly();
        if (IsValidData(ally) && AllianceAimsElsewhere(ally, target) &&
            !Ask({9147, {ally, ally}})) {
            return false;
        }
        for (CForceData* other : TopForces()) {
            if (other != player && other->GetAlly() == player &&
                AllianceAimsElsewhere(other, target) && !Ask({9147, {other, other}})) {
                return false;
            }
        }
    } else if (!Ask({6000, {target}})) {
        return false;
    }
    for (CForceData* other : TopForces()) {
        if (other != player && other != target &&
            (HasOrdersAimedAt(player, other) || HasOrdersAimedAt(other, player))) {
            if (!Ask({9148})) {
                return false;
            }
            // One yes covers orders between the player and all other realms, so the search stops
            // at the first conflict.
            break;
        }
    }
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* corps = GetForceData(i);
        if (IsValidData(corps) && !corps->IsTopForce() && corps->HasSameRuler(player)) {
            const CForceData* aim = corps->GetPolicyTargetForce();
            if (IsValidData(aim) && !aim->HasSameRuler(target)) {
                // The first corps whose policy aims at a third ruler settles the matter, and the
                // answer is returned as the final result. A further condition would have to go
                // before this loop.
                return Ask({9150});
            }
        }
    }
    return true;
}

class CCoalitionEvent : public CEvent {
public:
    using CEvent::CEvent;
    int IsAvailable() override {
        // The counter must be 0, so a running coalition blocks a second one. The dice are rolled
        // only after that test, and rnd(4) must give 0.
        if (IsTutorialScenario() || GetScenarioInfo().coalitionCounter != 0 || rnd(4) != 0 ||
            GetDaysElapsed() < 360) {
            return 0;
        }
        bySize_ = CandidateBySize();
        byDisfavour_ = CandidateByDisfavour();
        // One suitable candidate is enough. Either pointer may be null, which Qualifies answers
        // with false.
        return Qualifies(bySize_) || Qualifies(byDisfavour_);
    }
    int OnStep() override;
    void OnEnd() override;

private:
    CForceData* target_ = nullptr;
    CForceData* leader_ = nullptr;
    std::vector<CForceData*> members_;
    bool formed_ = false;
    CForceData* bySize_ = nullptr;
    CForceData* byDisfavour_ = nullptr;
};

int CCoalitionEvent::OnStep() {
    const bool sizeQualifies = Qualifies(bySize_);
    const bool disfavourQualifies = Qualifies(byDisfavour_);
    // If both qualify, chance decides between them; if only one does, it is taken. IsAvailable has
    // made sure there is at least one.
    if (sizeQualifies && disfavourQualifies) {
        target_ = rnd(2) != 0 ? bySize_ : byDisfavour_;
    } else {
        target_ = sizeQualifies ? bySize_ : byDisfavour_;
    }
    for (CForceData* force : TopForces()) {
        if (force == target_) {
            continue;
        }
        bool joins = false;
        if (force->IsPlayerForce()) {
            // Refusing one of the terms leads back to the opening question instead of ending the
            // matter. The loop ends when the player accepts everything or says no to the question
            // itself. IsPossibleMember is not applied to players.
            while (Ask({9119, {force, target_}})) {
                if (PlayerAgreesToTerms(force, target_)) {
                    joins = true;
                    break;
                }
            }
        } else {
            joins = IsPossibleMember(force, target_);
        }
        if (joins) {
            members_.push_back(force);
            // The leader has the highest standing the realms hold; a later
            // joiner wins a tie.
            if (leader_ == nullptr || force->GetStanding() >= leader_->GetStanding()) {
                leader_ = force;
            }
        }
    }
    // A lone volunteer is not enough. OnEnd reads this result, so the texts shown here and the
    // changes made there agree.
    formed_ = leader_ != nullptr && members_.size() >= 2;
    if (formed_) {
        CPersonData* ruler = leader_->GetRuler();
        WorldMessages().ShowStillNarrationEventStill(kCoalitionStill, {9120, {leader_, target_}},
                                                     kMessagePosition, kDefaultStyle);
        Speak(ruler, {9121, {ruler, target_}}, kMessagePosition);
        Narrate({9122, {leader_}}, kMessagePosition);
        Narrate({9124, {target_}}, kMessagePosition);
    } else {
        Narrate({9125, {target_}}, kMessagePosition);
    }
    return 0;
}

void CCoalitionEvent::OnEnd() {
    // A failed attempt changes nothing: the counter stays 0 and the event can come again.
    if (!formed_) {
        return;
    }
    GetScenarioInfo().coalitionCounter = kCoalitionTurns;
    target_->SetCoalitionTarget(true);
    leader_->SetCoalitionLeader(true);
    leader_->AddBaseStanding(25);
    // All members are marked before the long loop below, because it asks whether a member's ally
    // is a coalition member too.
    for (CForceData* member : members_) {
        member->SetCoalitionMember(true);
    }
    bool policiesDropped = false;
    for (size_t i = 0; i < members_.size(); ++i) {
        for (size_t j = i + 1; j < members_.size(); ++j) {
            // The call stands to the left of || so that it runs for every pair. The other way
            // round, the first success would skip the remaining resets. Starting j at i + 1 visits
            // each pair once: four members give six calls.
            policiesDropped =
                ResetCorpsPoliciesBetween(members_[i], members_[j]) || policiesDropped;
        }
    }
    if (policiesDropped) {
        Narrate({9149, {target_}}, kMessagePosition);
    }
    bool attackCancelled = false;
    for (size_t i = 0; i < members_.size(); ++i) {
        CForceData* member = members_[i];
        if (member->IsAlliedWith(target_)) {
            // The speaker is the ruler of a player's realm, the member's first and the target's
            // second. Between two computer realms the alliance ends without a speech.
            CForceData* side = member->IsPlayerForce()    ? member
                               : target_->IsPlayerForce() ? target_
                                                          : nullptr;
            if (side != nullptr) {
                CForceData* other = side == member ? target_ : member;
                Speak(side->GetRuler(), {5697, {side->GetRuler(), other}}, kMessagePosition);
            }
            member->BreakAlliance(target_, false);
        }
        // Read after any alliance with the target has been broken. An alliance between two members
        // survives if it aims at the target's ruler or has no valid aim; one with a realm outside
        // the coalition is left alone.
        CForceData* ally = member->GetAlly();
        if (IsValidData(ally) && ally->IsCoalitionMember() &&
            AllianceAimsElsewhere(member, target_)) {
            if (member->IsPlayerForce() || ally->IsPlayerForce()) {
                Narrate({5790, {member, ally}}, kMessagePosition);
            }
            EndAllianceWithNews(member, member->GetAllianceBuilding(), ally);
        }
        // Runs over all other members, not only later ones, so each pair is handled in both
        // directions. The call again comes before || so none is skipped.
        for (CForceData* other : members_) {
            if (other != member) {
                attackCancelled = CancelOrdersBetweenForces(member, other) || attackCancelled;
            }
        }
        const int relation = member->GetRelationWith(target_);
        // Takes off at least 20, and more if needed to bring the relation down to 35. From 50 it
        // takes 20, leaving 30; from 80 it takes 45, leaving 35.
        member->SubRelationWith(target_, relation - 20 < 35 ? 20 : relation - 35);
        // Each pair is raised once, by at least 20 and up to at least 60: 30 gains 30 and reaches
        // 60, 50 gains 20 and reaches 70. Starting j at 0 would give every pair the gain twice.
        for (size_t j = i + 1; j < members_.size(); ++j) {
            const int toMember = member->GetRelationWith(members_[j]);
            member->AddRelationWith(members_[j], toMember + 20 > 60 ? 20 : 60 - toMember);
        }
    }
    if (attackCancelled) {
        Narrate({9123, {target_}}, kMessagePosition);
    }
}

// Event 27: the coalition's flags outlived its turns.
class CCoalitionEndsEvent : public CEvent {
public:
    using CEvent::CEvent;
    // All three signs are needed: a leader, a target and a counter at 0. While turns remain the
    // counter is above 0 and the event stays away.
    int IsAvailable() override {
        return !IsTutorialScenario() && FindCoalitionLeader() != nullptr &&
               FindCoalitionTarget() != nullptr && GetScenarioInfo().coalitionCounter == 0;
    }
    int OnStep() override {
        // The class has no OnEnd of its own and changes no coalition mark itself; the ending rests
        // on this call.
        ShowCoalitionNews(3);
        return 0;
    }
};

}  // namespace

// Handles ids 26 and 27 only; for any other it returns nullptr and creates nothing.
CStepProcess* CreateCoalitionEvent(CProcess* parent, int32_t id) {
    switch (id) {
        case 26:
            return new CCoalitionEvent(parent, id);
        case 27:
            return new CCoalitionEndsEvent(parent, id);
        default:
            return nullptr;
    }
}
