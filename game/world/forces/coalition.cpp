/*
 * Ends a coalition of forces against a common target, or shrinks it, and tells the player why.
 * Leader, target and member are flags on the top forces, found again by search at each call, and a
 * counter in the scenario info tells whether a coalition is running. AnnounceCoalitionChange turns
 * a force's role into a type of news, while the other two entry points handle the target's fall
 * and a member's defeat. Messages and penalties come before EndCoalition, because it wipes the
 * flags they are worked out from. Units are repositioned last, once the new sides are settled.
 */
#include "game/world/forces/coalition.h"

#include <algorithm>

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kLeaderNews[] = {9126, 9127};
constexpr uint32_t kFirstTargetNews = 9128;  // types 2..5: 9128..9131
constexpr uint32_t kCoalitionEndedList = 9833;

// These are the types ShowCoalitionNews accepts. The first two index kLeaderNews directly, so
// their values must stay 0 and 1; those from 2 upward are offsets from kFirstTargetNews.
constexpr int kLeaderAlive = 0;
constexpr int kLeaderDead = 1;
constexpr int kTooFewMembers = 2;
constexpr int kTargetDead = 4;
constexpr int kTargetAlive = 5;
constexpr int kFewestMembers = 2;

constexpr int kVictoryStill = 22;
constexpr uint32_t kVictoryStillText = 9132;
constexpr uint32_t kVictorySpoken = 9133;
constexpr uint32_t kVictoryNarrations[] = {9134, 9135};
constexpr uint32_t kVictoryLists[] = {9834, 9835, 9836};
constexpr int kVictoryStanding = 15;

constexpr uint32_t kDefeatNarration = 9136;
constexpr uint32_t kLeaderDefeated[] = {9137, 9838};
constexpr uint32_t kManyMembersLeft[] = {9138, 9839};
constexpr uint32_t kFewMembersLeft[] = {9139, 9840};
constexpr uint32_t kStandingFell[] = {9140, 9803};
constexpr uint32_t kLoyaltyFell[] = {9141, 9804};
constexpr int kStandingFellStyle = 6;
constexpr int kFewestMembersToGoOn = 3;
constexpr int kDefeatStanding = 50;
constexpr int kDefeatRelationLoss = 30;
constexpr int kDefeatRelationCap = 35;

// A missing or invalid ruler counts as not dead, which leads to the news for a living one.
bool RulerIsDead(const CForceData& force) {
    const CPersonData* ruler = force.GetRuler();
    return IsValidData(ruler) && ruler->GetStatus() == kStatusDead;
}

}  // namespace

// Clears the three roles from the top forces and sets the counter to 0. That zero makes
// CoalitionTargetFalls and CoalitionMemberDefeated return early until a new coalition starts.
void EndCoalition() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce()) {
            force->SetCoalitionTarget(false);
            force->SetCoalitionLeader(false);
            force->SetCoalitionMember(false);
        }
    }
    GetScenarioInfo().coalitionCounter = 0;
}

void ShowCoalitionNews(int type) {
    // Both are looked up before EndCoalition clears the flags that identify them.
    CForceData* leader = FindCoalitionLeader();
    CForceData* target = FindCoalitionTarget();
    if (type == kLeaderAlive || type == kLeaderDead) {
        WorldMessages().ShowNarration({kLeaderNews[type], {leader, target}}, kMessagePosition,
                                      kDefaultStyle);
    } else if (type >= kTooFewMembers && type <= kTargetAlive) {
        // The text id is worked out from the type: for 4, the dead ruler of the target, it is 9128
        // + (4 - 2) = 9130.
        WorldMessages().ShowNarration(
            {kFirstTargetNews + static_cast<uint32_t>(type - kTooFewMembers), {target}},
            kMessagePosition, kDefaultStyle);
    }
    // The list line and the end of the coalition follow for whatever type was given, even one that
    // showed no narration.
    WorldMessages().QueueMapMessageInListMode({kCoalitionEndedList, {target}}, kNewsEntry, nullptr,
                                              target);
    EndCoalition();
    RepositionAllUnits();
}

// Must be called while the force still carries its coalition flags, as they decide the news. A
// leader or target ends the coalition at once. An ordinary member ends it only when the count is 2
// or less; with 3 nothing is shown or changed.
void AnnounceCoalitionChange(CForceData* force) {
    if (!IsValidData(force)) {
        return;
    }
    if (force->IsCoalitionLeader()) {
        ShowCoalitionNews(RulerIsDead(*force) ? kLeaderDead : kLeaderAlive);
    } else if (force->IsCoalitionTarget()) {
        ShowCoalitionNews(RulerIsDead(*force) ? kTargetDead : kTargetAlive);
    } else if (force->IsCoalitionMember() && CountCoalitionMembers() <= kFewestMembers) {
        ShowCoalitionNews(kTooFewMembers);
    }
}

// Returns 1 when the coalition has won and been dissolved, and 0 with nothing changed otherwise.
// The fallen force is judged by its top force, so losing a subordinate force of the target also
// counts, whereas the conqueror must itself carry the leader or member flag.
int CoalitionTargetFalls(CForceData* conqueror, CForceData* fallen) {
    const CForceData* leader = FindCoalitionLeader();
    CForceData* target = FindCoalitionTarget();
    if (GetScenarioInfo().coalitionCounter == 0 || leader == nullptr || target == nullptr ||
        !IsValidData(conqueror) || !IsValidData(fallen)) {
        return 0;
    }
    if (fallen->GetTopForce() != target ||
        !(conqueror->IsCoalitionLeader() || conqueror->IsCoalitionMember())) {
        return 0;
    }
    // The conqueror's top force gets the credit: its ruler speaks and its standing rises by 15.
    CForceData* victor = conqueror->GetTopForce();
    IWorldMessages& messages = WorldMessages();
    messages.ShowStillNarrationEventStill(kVictoryStill, {kVictoryStillText, {target, victor}},
                                          kMessagePosition, kDefaultStyle);
    messages.ShowPersonMessage({kVictorySpoken, {victor->GetRuler(), target}}, victor->GetRuler(),
                               kMessagePosition, 0, 1);
    messages.ShowNarration({kVictoryNarrations[0], {target, victor}}, kMessagePosition,
                           kDefaultStyle);
    messages.ShowNarration({kVictoryNarrations[1], {target}}, kMessagePosition, kDefaultStyle);
    messages.QueueMapMessageInListMode({kVictoryLists[0], {target, victor}}, kNewsEntry, nullptr,
                                       victor);
    messages.QueueMapMessageInListMode({kVictoryLists[1], {victor}}, kNewsEntry, nullptr, victor);
    messages.QueueMapMessageInListMode({kVictoryLists[2], {target}}, kNewsEntry, nullptr, target);
    victor->AddBaseStanding(kVictoryStanding);
    EndCoalition();
    RepositionAllUnits();
    return 1;
}

// Applies the cost of a fight between two forces of the same coalition, in which the member lost.
// The blame goes to the member's top force, which loses standing, relations and loyalty.
void CoalitionMemberDefeated(CForceData* member, CForceData* other) {
    CForceData* leader = FindCoalitionLeader();
    CForceData* target = FindCoalitionTarget();
    if (GetScenarioInfo().coalitionCounter == 0 || leader == nullptr || target == nullptr ||
        !IsValidData(member) || !IsValidData(other) || !member->IsInCoalition() ||
        !other->IsInCoalition()) {
        return;
    }
    CForceData* fallen = member->GetTopForce();
    const bool wasLeader = fallen == leader;
    // Counted before the fallen force loses its flag, so the number includes the coalition as it
    // stood at the defeat. A count of 3 lets it go on; 2 ends it.
    const int members = CountCoalitionMembers();
    IWorldMessages& messages = WorldMessages();
    CSquareData* square = fallen->GetRulerHomeSquare();
    // The first id is the window's text and the second the list's; both get the same records,
    // square and force.
    auto pair = [&](const uint32_t(&ids)[2], std::vector<const CGameData*> records, int kind,
                    int style) {
        messages.ShowNarrationOrQueue({ids[0], records}, {ids[1], records}, kind, square, fallen,
                                      kMessagePosition, style);
    };
    messages.ShowNarration({kDefeatNarration, {target, fallen}}, kMessagePosition, kDefaultStyle);
    // The choice of text follows the same tests as the ending at the bottom: a defeated leader or
    // too few members means the coalition ends, anything else that it goes on. Change the two
    // together.
    if (wasLeader) {
        pair(kLeaderDefeated, {target, fallen}, kNewsEntry, kDefaultStyle);
    } else if (members < kFewestMembersToGoOn) {
        pair(kFewMembersLeft, {target, fallen}, kNewsEntry, kDefaultStyle);
    } else {
        pair(kManyMembersLeft, {target, fallen}, kNewsEntry, kDefaultStyle);
    }
    pair(kStandingFell, {fallen}, kNoticeEntry, kStandingFellStyle);
    // Those who lose loyalty: the serving persons besides the ruler, each
    // by his honour.
    const CPersonData* ruler = fallen->GetRuler();
    CKeldDataList serving;
    fallen->CollectServingPersons(serving);
    // Uses the same condition as the loyalty loop below, so the message appears only if somebody
    // really loses loyalty.
    const bool honourable = std::any_of(serving.begin(), serving.end(), [ruler](CGameData* record) {
        return record != ruler && static_cast<CPersonData*>(record)->GetHonour() > 0;
    });
    if (honourable) {
        pair(kLoyaltyFell, {fallen}, kNewsEntry, kDefaultStyle);
    }
    fallen->SubBaseStanding(kDefeatStanding);
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (force == fallen || !IsValidData(force) || !force->IsTopForce() ||
            !force->IsCoalitionMember()) {
            continue;
        }
        const int relation = force->GetRelationWith(fallen);
        // The relation drops by 30, is capped at 35 and never goes below 0. So 80 becomes 35, 50
        // becomes 20 and 20 becomes 0; the changes passed on are -45, -30 and -20. This loop
        // relies on the member flags and so has to run before EndCoalition.
        const int lowered =
            std::max(0, std::min(relation - kDefeatRelationLoss, kDefeatRelationCap));
        force->ChangeRelation(fallen, lowered - relation, true);
    }
    for (CGameData* record : serving) {
        CPersonData* person = static_cast<CPersonData*>(record);
        if (person != ruler) {
            // A person's honour is the amount he loses: honour 4 costs 4 points of loyalty, honour
            // 0 nothing. The ruler is left out.
            person->SubLoyalty(person->GetHonour());
        }
    }
    // Losing the leader or falling below 3 members dissolves the whole coalition. Otherwise only
    // the fallen force leaves, and the rest keep their roles.
    if (wasLeader || members < kFewestMembersToGoOn) {
        EndCoalition();
    } else {
        fallen->SetCoalitionMember(false);
    }
    RepositionAllUnits();
}
