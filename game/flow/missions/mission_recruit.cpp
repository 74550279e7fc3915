// The recruit mission: an officer walks to a person of another side, a
// captive or a free person and makes him an offer. A person who leads a
// unit of his force takes the whole unit along when he accepts.
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/execution_support.h"
#include "game/flow/execution/missions.h"
#include "game/flow/process/event_sources.h"
#include "game/flow/process/flow_shared.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/forces/alliance_endings.h"
#include "game/world/forces/force_cleanup.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "game/world/units/recruit_value.h"

namespace {

// Takes a recruit order from issue to outcome. When the order is issued, Execute forms a party and
// stores a random roll in its order; in the staged mode, Step then runs Arrive, MakeOffer and
// Conclude on successive calls. MakeOffer compares the stored roll with a success value worked out
// on the spot, unless Arrive found a ready event that takes the offer's place. Conclude tells the
// players first and only then changes the records through WinOver, WinOverUnit or Reject. The
// result passes between the stages in success_ and successValue_, so the order of the states
// matters.
constexpr int32_t kStateArrival = 1001;
constexpr int32_t kStateOffer = 1002;
constexpr int32_t kStateOutcome = 1003;

// Issue speech of a player's recruiter.
constexpr uint32_t kCaptiveOfferSpeech = 5708;
constexpr uint32_t kOfferSpeech = 5605;
// Arrival: to the recruiter's player, to the target's player.
constexpr uint32_t kArrivalAtCaptiveOrFree = 9813;
constexpr uint32_t kArrivalAtOfficer = 9814;
// The rumour the target's player hears: the target in league with the
// recruiter's realm.
constexpr uint32_t kTargetInLeague = 9646;
// The target's answer, said to a player's recruiter.
constexpr uint32_t kCaptiveAccepts = 5482;
constexpr uint32_t kAccepts = 6211;
constexpr uint32_t kCaptiveRefusesForHisRealm = 5408;
constexpr uint32_t kCaptiveRefuses = 5714;
constexpr uint32_t kRefuses = 6227;
// The outcome told to the players.
constexpr uint32_t kCaptiveWonNews = 9775;
constexpr uint32_t kCaptiveLostNews = 9776;
constexpr uint32_t kOfficerWonNews = 9647;
constexpr uint32_t kOfficerLostNews = 9650;
constexpr uint32_t kOfficerLostNote = 7074;
constexpr uint32_t kFreePersonWonNews = 9648;
constexpr uint32_t kOfferRefusedNews = 9649;
// A whole unit goes over: a garrison or a field unit, told to the winning
// and to the losing player; a garrison also with its still picture.
constexpr uint32_t kGarrisonWonNews = 9777;
constexpr uint32_t kGarrisonLostNews = 9778;
constexpr uint32_t kUnitWonNews = 9779;
constexpr uint32_t kUnitLostNews = 9780;
constexpr uint32_t kRecruitGarrisonDefectsNarration = 7020;
constexpr int kRecruitAllianceEndMessage = 7298;

constexpr uint32_t kRecruitAdviceSuccessMessage = 7211;
constexpr uint32_t kRecruitAdviceFailureMessage = 7215;

// Set in the game state by MakeOffer when a captive accepts a recruiter of a player-controlled
// force.
constexpr uint16_t kCaptiveWonFlag = 0x2000;
constexpr int kLoyaltyToOldForce = 45;
// Inclusive: an honour of 14 still passes the test in Reject, 15 does not.
constexpr int kHonourLimit = 14;

bool IsPlayersForce(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerForce() != 0;
}

bool IsCaptive(const CPersonData* person) {
    return person->GetStatus() == kStatusCaptive;
}

// The loyalty a person won over holds toward his new force.
int LoyaltyOfTheWon(const CPersonData* person, const CForceData* force) {
    // A distance of 0 gives 100, 20 gives 90 and 50 gives 75. Beyond 50 the difference is negative
    // and the division truncates toward zero: 75 gives -12 + 75 = 63.
    return (50 - person->AffinityDistance(force->GetRuler())) / 2 + 75;
}

// His loyalty toward the new force is that of the won, toward the old 45.
void SetLoyaltiesOfTheWon(CPersonData* person, CForceData* force, CForceData* old) {
    person->SetLoyaltyTo(LoyaltyOfTheWon(person, force), force);
    // A person may come from no valid force; then only the loyalty toward the new force is set.
    if (IsValidData(old)) {
        person->SetLoyaltyTo(kLoyaltyToOldForce, old);
    }
}

void Narrate(uint32_t message, std::vector<const CGameData*> records) {
    WorldMessages().ShowNarration({message, std::move(records)}, kMessagePosition, kDefaultStyle);
}

}  // namespace

// Builds the event only to ask whether it could run now and destroys it on return; Arrive builds
// its own when it really starts one. No event at all counts as not ready.
bool IsScriptedRecruitReady(CProcess* parent, CPersonData* recruiter, CPersonData* target) {
    std::unique_ptr<CStepProcess> event(
        platform::Service<IGameEvents>::Get().NewRecruitEvent(parent, recruiter, target));
    return event != nullptr && event->CheckAvailable() != 0;
}

CTouyouProcess::CTouyouProcess(CProcess* parent, const CKeldDataList& officers, CPersonData* target)
    : CTravelMissionProcess(parent, kRecruitCode, officers), target_(target) {}

// Used for a party already under way: the target is read back from the unit's current order. With
// an invalid unit no target is read, and IsAvailable then refuses an invalid target.
CTouyouProcess::CTouyouProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CTravelMissionProcess(parent, kRecruitCode, unit, mode) {
    if (IsValidData(unit)) {
        CTouyouOrder order;
        unit->GetCurrentOrder(order, true);
        target_ = DowncastIfValid<CPersonData>(order.GetTargetPerson());
    }
}

// The target is tested before the query is built around him. The query asks from the viewpoint of
// the commanding top force, and any result above 0 is turned into 1.
int CTouyouProcess::IsAvailable() {
    if (CTravelMissionProcess::IsAvailable() == 0 || !IsValidData(target_)) {
        return 0;
    }
    ListQueryRef query;
    query.InitUnbounded(GetCommandTopForce());
    query.item = target_;
    return CPersonList::IsRecruitTarget(&query) > 0 ? 1 : 0;
}

// The three stage states are handled first; kStateStart alone goes on to the choice by mode. Any
// other state, kStateFinish2 included, hands control back to the parent, so setting kStateFinish2
// ends the mission on the following call.
void CTouyouProcess::Step() {
    switch (step_) {
        case kStateArrival:
            Arrive();
            return;
        case kStateOffer:
            MakeOffer();
            return;
        case kStateOutcome:
            Conclude();
            step_ = kStateFinish2;
            return;
        case kStateStart:
            break;
        default:
            SetNextProcess(GetParent(), 0);
            return;
    }
    switch (GetMode()) {
        case kCommandModeIssue:
            Execute();
            step_ = kStateFinish2;
            return;
        case kCommandModeDaily:
            ExecuteDaily();
            step_ = kStateFinish2;
            return;
        case kCommandModeStaged:
            // The mission is tested again before the arrival is played, since the world may have
            // changed while the party travelled. If it fails, the mission finishes without an
            // offer or any news.
            step_ = CanExecute() != 0 ? kStateArrival : kStateFinish2;
            return;
        default:
            SetNextProcess(GetParent(), 0);
            return;
    }
}

// Forms the party with a speech chosen by whether the target is a captive, then sends it to the
// target's present place. Without a unit nothing is sent and no roll is drawn.
void CTouyouProcess::Execute() {
    CUnitData* unit = FormMissionParty(
        {IsCaptive(target_) ? kCaptiveOfferSpeech : kOfferSpeech,
         {GetLeader(), GetCommandForceLeader(), target_, target_->GetLocationHome()}},
        IsPlayerControlledForce(GetCommandForce()));
    if (unit == nullptr) {
        return;
    }
    // The roll is fixed here and travels in the order. MakeOffer reads it back as the order value,
    // so only the success value can still change on the way.
    CTouyouOrder order(target_, DrawRoll(GetThreshold()));
    order.SetType(kRecruitCode);
    SendParty(unit, order, target_->GetLocationHome());
}

// Counts a ready event as part of the value, so the advice takes it into account. MakeOffer leaves
// that argument out, because Arrive has by then dealt with the event.
int CTouyouProcess::GetSuccessValue() {
    CPersonData* leader = GetLeader();
    return RecruitSuccessValue(leader, target_, IsScriptedRecruitReady(this, leader, target_));
}

// The key is built from the recruiter and the target, and Execute draws the order's roll from it.
int CTouyouProcess::GetThreshold() {
    return RandomKeyOfRecords(1, GetLeader(), target_, nullptr);
}

int CTouyouProcess::Advise(int speak) {
    return AdviseWith(GetSuccessValue(), GetThresholdIfAvailable(), kRecruitAdviceSuccessMessage,
                      kRecruitAdviceFailureMessage, speak);
}

std::unique_ptr<COrderBase> CTouyouProcess::NewOrder() const {
    return std::make_unique<CTouyouOrder>();
}

// Tells at most one side of the arrival, then decides how the mission goes on. A recruiter of a
// player's force has precedence; the target's player hears the rumour only when the recruiter is
// not a player's and the target is not a captive.
void CTouyouProcess::Arrive() {
    CPersonData* leader = GetLeader();
    // The place may be null; the news is then given without a square.
    CChiikiBuildingData* home = target_->GetLocationHome();
    if (IsPlayersForce(leader->GetForce())) {
        const bool unattached = IsCaptive(target_) || target_->GetStatus() == kStatusFree;
        const WorldMessage news(unattached ? kArrivalAtCaptiveOrFree : kArrivalAtOfficer,
                                {leader, target_});
        WorldMessages().ShowNarrationOrQueue(news, news, kNewsEntry,
                                             home != nullptr ? home->GetSquare() : nullptr,
                                             leader->GetForce(), kMessagePosition, kDefaultStyle);
    } else if (!IsCaptive(target_) && IsPlayersForce(target_->GetTopForce())) {
        Narrate(kTargetInLeague, {target_, leader->GetTopForce()});
    }
    std::unique_ptr<CStepProcess> event(
        platform::Service<IGameEvents>::Get().NewRecruitEvent(this, leader, target_));
    if (event != nullptr && event->CheckAvailable() != 0) {
        // The event is handed over with release, so the local pointer no longer deletes it. The
        // step is set to the outcome beforehand, which makes Conclude run once control comes back,
        // with the offer skipped and counted as accepted.
        SetNextProcess(event.release(), 1);
        success_ = true;
        step_ = kStateOutcome;
        return;
    }
    step_ = kStateOffer;
}

// Decides the offer, and lets the target speak only when the recruiter's force is controlled by a
// player. The records of the target stay untouched until Conclude.
void CTouyouProcess::MakeOffer() {
    CPersonData* leader = GetLeader();
    successValue_ = RecruitSuccessValue(leader, target_);
    // Strictly below: with a success value of 40 a stored roll of 39 wins and 40 fails.
    // successValue_ is kept because Reject uses it again as a chance.
    success_ = GetActor()->GetOrderValue() < successValue_;
    if (IsPlayerControlledForce(leader->GetForce())) {
        uint32_t answer = kAccepts;
        if (success_) {
            if (IsCaptive(target_)) {
                answer = kCaptiveAccepts;
                GetGameState().SetFlagsB(kCaptiveWonFlag, true);
            }
        } else if (IsCaptive(target_)) {
            // A captive whose home force still exists refuses for its sake; one without a valid
            // home force gives the plain refusal.
            answer =
                IsValidData(target_->GetHomeForce()) ? kCaptiveRefusesForHisRealm : kCaptiveRefuses;
        } else {
            answer = kRefuses;
        }
        WorldMessages().ShowPersonMessage({answer, {target_, leader}}, target_, kMessagePosition, 0,
                                          1);
    }
    step_ = kStateOutcome;
}

// Reports the result, applies it, and then sends the party home. The recruiter gets his try at
// raising politics whether he won or lost.
void CTouyouProcess::Conclude() {
    CPersonData* leader = GetLeader();
    CForceData* acting = GetLeader()->GetForce();
    // For a captive the losing side is his home force, otherwise the top force he serves. It is
    // read here because WinOver changes where he belongs.
    CForceData* old = IsCaptive(target_) ? target_->GetHomeForce() : target_->GetTopForce();
    const bool actingPlayer = IsPlayersForce(acting);
    const bool oldPlayer = IsPlayersForce(old);
    if (success_) {
        if (IsCaptive(target_)) {
            // The recruiter's side is tested first, so when both sides are players' forces only
            // the winner's message is shown.
            if (actingPlayer) {
                Narrate(kCaptiveWonNews, {leader, target_});
            } else if (oldPlayer) {
                Narrate(kCaptiveLostNews, {target_, acting});
            }
        } else if (target_->GetStatus() == kStatusFree) {
            if (actingPlayer) {
                Narrate(kFreePersonWonNews, {leader, target_});
            }
        } else if (actingPlayer) {
            Narrate(kOfficerWonNews, {leader, target_});
        } else if (oldPlayer) {
            Narrate(kOfficerLostNews, {target_, acting});
            Narrate(kOfficerLostNote, {target_});
        }
        // Comes after the messages: they are chosen by the target's status and old force, which
        // this call changes.
        WinOver();
    } else {
        if (actingPlayer || oldPlayer) {
            Narrate(kOfferRefusedNews, {leader, target_});
        }
        Reject();
    }
    leader->TryRaiseAbility(kPolitics, false);
    NotifyOtherMapUnits(target_->GetTypedId(), nullptr, false);
    SendHome();
}

// Chooses between moving one person and moving a whole unit. The unit goes over only if the target
// leads it, it is valid, he is no captive and it is not itself on a mission; otherwise he alone
// joins the recruiter's party.
void CTouyouProcess::WinOver() {
    CUnitData* held = target_->GetLocation();
    if ((target_->GetFlags() & CPersonData::kFlagUnitLeader) != 0 && IsValidData(held) &&
        !IsCaptive(target_) && (held->GetFlags() & CUnitData::kFlagMission) == 0) {
        WinOverUnit(held);
        return;
    }
    CForceData* acting = GetLeader()->GetForce();
    CForceData* old = IsCaptive(target_) ? target_->GetHomeForce() : target_->GetTopForce();
    // No relation suffers when the target already belonged to the recruiter's own realm; the
    // comparison with the top force also covers a recruiter who serves in a corps.
    if (IsValidData(old) && IsValidData(acting) && old != acting->GetTopForce()) {
        // The fixed part of the loss is 3 here, against 5 when a whole unit goes over and 1 after
        // a refusal.
        acting->ChangeRelation(old, -(rnd(3) + 3), true);
    }
    target_->JoinUnit(GetActor(), true, old);
    SetLoyaltiesOfTheWon(target_, acting, old);
    if (IsValidData(old)) {
        // The old force may have lost a person it needed, so its survival is checked before
        // leaders are replaced among the forces.
        old->CheckExtinction(false, nullptr, nullptr);
        ReplaceLeadersOfAllForces();
    }
    // held was read before JoinUnit and still names the unit he left. A field unit without
    // soldiers is removed, a garrison never is; a unit that stays and holds captives chooses its
    // leader anew.
    if (IsValidData(held) && held != GetActor()) {
        if (!held->IsGarrison() && held->GetSoldiers() <= 0) {
            held->Annihilate(true, nullptr, nullptr);
        } else if (held->HasCaptives()) {
            held->ChooseLeader(true);
        }
    }
}

// Moves the target's unit with those officers who follow him. The steps depend on their order:
// stores, officers and captives are settled while the unit is still the old force's, then it
// changes sides, then the followers join it, and last come the checks on forces, leaders and
// bases.
void CTouyouProcess::WinOverUnit(CUnitData* unit) {
    CForceData* acting = GetLeader()->GetForce();
    // The old owners are read before anything changes; after the change of sides the unit would
    // name the new force.
    CForceData* old = unit->GetForce();
    CForceData* oldTop = unit->GetTopForce();
    const bool garrison = unit->IsGarrison();
    CChiikiBuildingData* building = garrison ? unit->GetHome() : nullptr;
    CChiikiBuildingData* home = target_->GetLocationHome();
    const bool actingPlayer = IsPlayersForce(acting);
    const bool oldPlayer = IsPlayersForce(oldTop);
    // The two branches have unrelated pointer types, so one is cast to the common base to make the
    // conditional compile.
    const CGameData* place = garrison ? static_cast<const CGameData*>(building) : unit;
    if (actingPlayer) {
        Narrate(garrison ? kGarrisonWonNews : kUnitWonNews, {target_, place, acting});
    } else if (oldPlayer) {
        Narrate(garrison ? kGarrisonLostNews : kUnitLostNews, {target_, place, acting});
    }
    if (garrison && (actingPlayer || oldPlayer)) {
        WorldMessages().ShowStillNarrationEventStill(
            kDefectionStill, {kRecruitGarrisonDefectsNarration, {building, acting}},
            kMessagePosition, kDefaultStyle);
    }
    SeizeForceStoresOnMap(unit, acting, true, home != nullptr ? home->GetSquare() : nullptr);

    // Whether the old ruler keeps a building to send the leavers to, not
    // counting the one that goes over.
    CKeldDataList kept;
    if (IsValidData(oldTop)) {
        oldTop->CollectRulerBuildings(kept);
        if (building != nullptr) {
            kept.Remove(building);
        }
    }
    std::vector<CPersonData*> followers;
    // A copy, because the loop sends officers out of the unit while walking through them.
    const std::vector<CPersonData*> officers = unit->Officers();
    for (CPersonData* officer : officers) {
        if (officer == target_ || !IsValidData(officer)) {
            continue;
        }
        // Each officer decides by his own draw, weighted by his pull toward the new force. Those
        // who stay loyal are sent back while their realm keeps another building, and otherwise go
        // free.
        if (kakuritsu(officer->DefectionPull(acting)) != 0) {
            followers.push_back(officer);
        } else if (!kept.IsEmpty()) {
            officer->ReleaseCaptive(nullptr);
        } else {
            officer->BecomeFree(nullptr, true);
        }
    }
    unit->ResolveCaptivesOnDefeat(nullptr);
    // A garrison changes sides through its building, after the corps policies that concern the
    // building are reset; a field unit changes directly.
    if (garrison && building != nullptr) {
        CKeldDataList buildings;
        buildings.AddTail(building);
        ResetCorpsPoliciesOnBuildings(buildings, true);
        building->ChangeGarrisonForce(acting, true);
    } else {
        unit->ChangeForce(acting, true, nullptr);
    }
    // The leader goes in front so that he joins first. He was skipped in the loop above and draws
    // no chance.
    followers.insert(followers.begin(), target_);
    for (CPersonData* person : followers) {
        person->JoinUnit(unit, true, oldTop);
        SetLoyaltiesOfTheWon(person, acting, old);
    }
    if (IsValidData(old)) {
        old->CheckExtinction(false, nullptr, nullptr);
    }
    ReplaceLeadersOfAllForces();
    // Chosen only after all followers have joined, so that they can be considered.
    unit->ChooseLeader(true);
    RehomeUnitsWithLostBase();
    if (IsValidData(old) && IsValidData(acting)) {
        acting->ChangeRelation(old, -(rnd(3) + 5), true);
    }
    if (garrison && building != nullptr) {
        EndAlliancesInvolving(building->GetTypedId(), kRecruitAllianceEndMessage);
    }
}

// Applies the cost of a refusal. A captive's refusal changes nothing; for others relations between
// the forces suffer, and loyalties may shift.
void CTouyouProcess::Reject() {
    CForceData* acting = GetLeader()->GetForce();
    if (IsCaptive(target_)) {
        return;
    }
    CForceData* old = target_->GetTopForce();
    if (IsValidData(old) && IsValidData(acting)) {
        acting->ChangeRelation(old, -(rnd(3) + 1), true);
    }
    const CPersonData* actingRuler = IsValidData(acting) ? acting->GetRuler() : nullptr;
    // The closer the target is to the recruiter's ruler, the likelier he warms to that force: a
    // distance of 25 gives a chance of 50, and from 75 on the value is 0 or less.
    if (kakuritsu(75 - target_->AffinityDistance(actingRuler)) != 0) {
        target_->AddLoyaltyTo(1, acting);
    }
    const int status = target_->GetStatus();
    const CPersonData* ownRuler = IsValidData(old) ? old->GetRuler() : nullptr;
    if (status >= kStatusCommander && status <= kStatusOfficer &&
        target_->AffinityDistance(ownRuler) >= 1 && target_->GetHonour() <= kHonourLimit &&
        kakuritsu(successValue_) != 0) {
        target_->SubLoyaltyTo(1, GetLeader()->GetTopForce());
    }
}
