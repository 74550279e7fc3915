/*
 * Chooses the policy of a computer force and keeps it in the force's parameter word as a code with
 * a target. Start asks NeedsNewPolicy whether the present word should be looked at again; Step
 * then runs Decide and hands control back to the parent process. Decide follows the corps policy
 * if there is one, and otherwise weighs coalition, alliance, frontier and neighbours. The setters
 * write only when the word would change. The link words of forces and areas serve as scratch
 * counts, which DecideFreely has to fill before it ranks by them.
 */
#include "game/ai/houshin_plan.h"

#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kPolicyPlanType = 62;
// The percent chance that a policy still in order is decided anew: a roll that succeeds makes
// NeedsNewPolicy return true.
constexpr int kKeepPolicyRoll = 8;
constexpr int kDevelopedLevel = 50;
constexpr int kStanceNotHostile = 3;
constexpr int kPlayerStanceMargin = 10;

// The force's policy code and target as a word to compare with.
bool SameWord(const CForceData* force, const CParamWord& word) {
    return force->GetParamWord() == word.Raw();
}

// The result tells whether the word was written, and the setters pass it on.
bool StoreIfChanged(CForceData* force, const CParamWord& word) {
    if (SameWord(force, word)) {
        return false;
    }
    AIStoreWord(force, word);
    return true;
}

// Vacant and invalid buildings do not count against the force, so an area with no other kind gives
// true as well.
bool RulesEveryBuildingOfArea(const CForceData* force, const CAreaData* area) {
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const CChiikiBuildingData* b = GetChiikiBuildingByIndex(i);
        if (IsValidData(b) && !b->IsVacant() && b->GetAreaIndex() == area->GetIndex() &&
            !force->IsRulerOf(b)) {
            return false;
        }
    }
    return true;
}

bool IsNeighbourOfAny(const CChiikiBuildingData* b, const CKeldDataList& buildings) {
    CChiikiBuildingList neighbours;
    CChiikiBuildingAround around;
    around.GetNeighbours(neighbours, b->GetNumber(), false);
    for (CGameData* own : buildings) {
        if (neighbours.Contains(own) != 0) {
            return true;
        }
    }
    return false;
}

// The neighbours of the force (by the buildings each holds directly) that
// it would treat as enemies.
int HostileNeighbours(CForceList& near, CForceData* force) {
    AICorpsNeighbours(near, force);
    CForceList hostile;
    for (CGameData* record : near) {
        if (AIIsHostileTarget(force, static_cast<CForceData*>(record))) {
            hostile.AddTail(record);
        }
    }
    // The filtered list replaces the caller's, so near holds only hostile forces afterwards and
    // the result is their number.
    near.Copy(hostile);
    return near.GetCount();
}

int RelationTowardRef(ListContext* context) {
    const auto* query = static_cast<ListQueryRef*>(context);
    return static_cast<CForceData*>(query->item)
        ->GetRelationWith(static_cast<CForceData*>(query->ref));
}

}  // namespace

// Meaningful only after DecideFreely has written the counts into the link words.
int AIScratchKey(ListContext* context) {
    return context->item->GetLinkWord();
}

int AIPolicyTargetKey(ListContext* context) {
    const auto* query = static_cast<ListQueryRef*>(context);
    const auto* item = static_cast<const CForceData*>(query->item);
    const auto* reference = static_cast<const CForceData*>(query->ref);
    // The relation band outweighs the rest. A computer force with rank priority 10, three
    // contested buildings and band 1 scores 40 + 150 + 100,000 = 100,190; a player's force with
    // the same values at band 2 scores 40 + 150 + 75,000 + 12,500 = 87,690. Being a player's is
    // thus worth half a band, or 250 buildings.
    return max(0, 50 - AIGetRankPriority(item)) + 50 * item->GetLinkWord() +
           25000 * max(0, 5 - item->GetRelationBandWith(reference)) +
           (item->IsPlayerForce() != 0 ? 12500 : 0);
}

CAIHoushinPlan::CAIHoushinPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kPolicyPlanType, actor) {}

int CAIHoushinPlan::Start() {
    if (IsAvailable() == 0) {
        return 0;
    }
    forces_.RemoveAll();
    CForceData* actor = GetActorForce();
    if (actor != nullptr && NeedsNewPolicy(actor)) {
        forces_.AddTail(actor);
    }
    return forces_.IsEmpty() ? 0 : 1;
}

void CAIHoushinPlan::Step() {
    while (CGameData* force = forces_.RemoveHead()) {
        Decide(static_cast<CForceData*>(force));
    }
    SetNextProcess(GetParent(), 0);
}

// True means only that the policy is decided again; the decision may well arrive at the same word,
// which the setters then leave alone.
bool CAIHoushinPlan::NeedsNewPolicy(CForceData* force) {
    CForceData* reference = GetActorForce();
    if (!IsValidData(force) || reference == nullptr || !force->HasSameRuler(reference)) {
        return false;
    }
    // A corps under orders is looked at each time, so that a changed order or target reaches its
    // word.
    if (force->GetCorpsPolicy() != 0) {
        return true;
    }
    const CParamWord word = AIWordOf(reference);
    switch (word.GetObjectKind()) {
        case kPolicyNone:
            return true;
        case kPolicyDevelopCities:
            return AICityDevelopment(reference) > kDevelopedLevel || AIRollPercent(kKeepPolicyRoll);
        case kPolicyWarOnForce: {
            const CForceData* target = word.GetForce();
            // A war ends as a policy once its target is gone, no longer a top force or no longer
            // hostile.
            if (!IsValidData(target) || !target->IsTopForce() ||
                !AIIsHostileTarget(reference, target)) {
                return true;
            }
            const int e = target->GetRelationBandWith(reference);
            // A lower band is a worse relation. With the target at band 2, a single force of
            // another ruler at band 1 is enough to reopen the question.
            if (e > 0) {
                // A worse enemy elsewhere; the own realm's forces have no
                // relation toward it to speak of.
                for (int i = 0; i < kForceCount; ++i) {
                    const CForceData* other = GetForceData(i);
                    if (IsValidData(other) && !other->HasSameRuler(reference) &&
                        other->GetRelationBandWith(reference) < e) {
                        return true;
                    }
                }
            }
            // Inside a coalition a war on anyone but the coalition's target is dropped at once;
            // otherwise it takes the roll.
            if (!reference->IsInCoalition() || target->IsCoalitionTarget()) {
                return AIRollPercent(kKeepPolicyRoll);
            }
            return true;
        }
        case kPolicyTakeBuilding: {
            const CChiikiBuildingData* target = word.GetBuilding();
            if (reference->IsRulerOf(target)) {
                return true;
            }
            // An alliance building elsewhere overrides the present goal without a roll.
            const CChiikiBuildingData* alliance = reference->GetAllianceBuilding();
            if (IsValidData(alliance) && alliance != target) {
                return true;
            }
            return AIRollPercent(kKeepPolicyRoll);
        }
        case kPolicyGainArea: {
            const CAreaData* area = word.GetArea();
            // No roll here: an area stays the goal until the force rules all its occupied
            // buildings.
            return area == nullptr || RulesEveryBuildingOfArea(reference, area);
        }
        case kPolicyNoFrontier: {
            CKeldDataList frontier;
            CKeldDataList unused;
            // The first building on a frontier puts an end to this policy.
            return AISplitOwnBuildings(frontier, unused, force) > 0 ||
                   AIRollPercent(kKeepPolicyRoll);
        }
        case kPolicyDevelopBuildings:
            return AIBuildingDevelopment(reference) > kDevelopedLevel ||
                   AIRollPercent(kKeepPolicyRoll);
        default:
            return AIRollPercent(kKeepPolicyRoll);
    }
}

void CAIHoushinPlan::Decide(CForceData* force) {
    // Comes before the corps policy, so a force with hidden info does not follow one here.
    if (force->IsInfoHidden() != 0) {
        DecideHidden(force);
        return;
    }
    switch (force->GetCorpsPolicy()) {
        case 0:
            DecideFreely(force);
            break;
        case 1:
            SetPolicyCode(force, kPolicyDevelopCities);
            break;
        case 2:
            SetPolicyForce(force, force->GetPolicyTargetForce());
            break;
        case 3:
            SetPolicyBuilding(force, force->GetPolicyTargetBuilding());
            break;
        default:
            break;
    }
}

// The cases go by precedence, and each one that applies ends the decision: the coalition's target,
// the alliance building, a realm without a frontier, a world with two visible top forces, and only
// then the count of contested buildings along the frontier.
void CAIHoushinPlan::DecideFreely(CForceData* force) {
    CForceData* actor = GetActorForce();
    if (actor->IsInCoalition()) {
        SetPolicyForce(force, AICoalitionTarget());
        return;
    }
    if (CChiikiBuildingData* alliance = force->GetAllianceBuilding(); IsValidData(alliance)) {
        SetPolicyBuilding(force, alliance);
        return;
    }
    CKeldDataList ownFrontier;
    CKeldDataList unused;
    if (AISplitOwnBuildings(ownFrontier, unused, force) == 0) {
        SetPolicyCode(force, kPolicyNoFrontier);
        return;
    }
    CForceList rivals;
    rivals.SelectAll();
    CForceList shown;
    for (CGameData* record : rivals) {
        const auto* f = static_cast<const CForceData*>(record);
        if (f->IsTopForce() && f->IsInfoHidden() == 0) {
            shown.AddTail(record);
        }
    }
    if (shown.GetCount() == 2) {
        // With the actor removed, the head of the list is the one rival left, so no counting is
        // needed. A stance of 2 still means war here, while further below it leads to an area
        // goal.
        shown.Remove(actor);
        const auto* t = static_cast<const CForceData*>(shown.GetHead());
        if (StanceToward(t) <= 2) {
            SetPolicyForce(force, t);
        } else {
            Fallback(force);
        }
        return;
    }
    // Count the contested buildings next to the own frontier, by the force
    // that holds each directly and by area.
    CChiikiBuildingList candidates;
    CForceFrontier frontier;
    frontier.SelectByMask(candidates, force, kFrontierEdge, 0, false);
    std::array<int, kForceCount> forceCounts{};
    std::array<int, kAreaCount> areaCounts{};
    bool anyUnowned = false;
    for (CGameData* record : candidates) {
        const auto* b = static_cast<const CChiikiBuildingData*>(record);
        if (!IsNeighbourOfAny(b, ownFrontier)) {
            continue;
        }
        // An unowned building counts for its area but for no force; one whose top force is not
        // hostile counts for neither. Hostility is judged by the top force, but the count goes to
        // the direct holder. One unowned and two hostile buildings in an area give that area 3 and
        // their holder 2.
        if (b->IsUnowned()) {
            anyUnowned = true;
        } else {
            const auto* top = static_cast<const CForceData*>(b->GetTopForce());
            if (!AIIsHostileTarget(force, top)) {
                continue;
            }
            const CGameData* owner = b->GetForce();
            ++forceCounts[static_cast<size_t>(owner->GetIndex())];
        }
        const int area = b->GetAreaIndex();
        if (area >= 0 && area < kAreaCount) {
            ++areaCounts[static_cast<size_t>(area)];
        }
    }
    // Every force's scratch value is its count, corps included, so the
    // ranking of neighbours below never reads a value another plan left.
    bool anyHostile = false;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* f = GetForceData(i);
        if (f == nullptr) {
            continue;
        }
        f->SetLinkWord(forceCounts[static_cast<size_t>(i)]);
        // Only a top force that holds contested buildings directly sets the flag; a count held by
        // a corps goes into its link word alone.
        if (IsValidData(f) && f->IsTopForce() && forceCounts[static_cast<size_t>(i)] > 0) {
            anyHostile = true;
        }
    }
    CAreaList areas;
    for (int i = 0; i < kAreaCount; ++i) {
        CAreaData* area = GetAreaData(i);
        if (area == nullptr) {
            continue;
        }
        // Areas without contested buildings get their 0 too, which wipes old scratch values, but
        // they stay out of the list.
        area->SetLinkWord(areaCounts[static_cast<size_t>(i)]);
        if (areaCounts[static_cast<size_t>(i)] > 0) {
            areas.AddTail(area);
        }
    }
    // With no hostile holder found, unowned land next to the frontier is still worth an area goal;
    // without that the force turns to development.
    if (!anyHostile) {
        if (anyUnowned) {
            SetPolicyBestArea(force, areas);
        } else {
            Fallback(force);
        }
        return;
    }
    if (areas.IsEmpty()) {
        Fallback(force);
        return;
    }
    CForceList near;
    if (HostileNeighbours(near, force) == 0) {
        Fallback(force);
        return;
    }
    const bool several = near.GetCount() > 1;
    // A lone neighbour needs no ranking; among several the highest key comes to the head.
    if (several) {
        ListQueryRef query;
        query.InitUnbounded(force);
        near.SortByKeyWithQuery(AIPolicyTargetKey, query, kSortDescending);
    }
    const auto* t = static_cast<const CForceData*>(near.GetHead());
    // Kept in a variable because StanceToward draws a random number: a second call could give
    // another answer halfway through the comparisons.
    const int stance = StanceToward(t);
    if (stance > kStanceNotHostile) {
        if (!several) {
            Fallback(force);
        }
    } else if (stance >= 2) {
        SetPolicyBestArea(force, areas);
    } else {
        SetPolicyForce(force, t);
    }
}

void CAIHoushinPlan::DecideHidden(CForceData* force) {
    if (CChiikiBuildingData* alliance = force->GetAllianceBuilding(); IsValidData(alliance)) {
        SetPolicyBuilding(force, alliance);
        return;
    }
    CForceList near;
    if (HostileNeighbours(near, force) > 0) {
        ListQueryRef query;
        query.InitUnbounded(force);
        near.SortByKeyWithQuery(RelationTowardRef, query, kSortAscending);
        const auto* t = static_cast<const CForceData*>(near.GetHead());
        int a = force->GetRelationBandWith(t);
        // A computer force is treated as one band friendlier than a player's. At band 1 a player's
        // force is attacked outright, while a computer force reaches 2 and depends on the roll
        // below.
        if (t->IsPlayerForce() == 0) {
            ++a;
        }
        // The chance rises by 5 percent for each point of relation below 60: a relation of 50
        // gives 50 percent, 40 gives 100, and 60 or more gives 0.
        if (a < 2 || (a == 2 && AIRollPercent(max(0, 60 - force->GetRelationWith(t)) * 5))) {
            SetPolicyForce(force, t);
            return;
        }
    }
    // NeedsNewPolicy answers true to this code, so the force is considered again at the next
    // available start.
    SetPolicyCode(force, kPolicyNone);
}

// Cities come first, then buildings, then no policy: levels of 50 and 30 choose buildings, 50 and
// 50 choose none. NeedsNewPolicy wants more than 50 before it drops a development policy for
// certain, so at exactly 50 one already running goes on until the roll ends it.
void CAIHoushinPlan::Fallback(CForceData* force) {
    if (AICityDevelopment(force) < kDevelopedLevel) {
        SetPolicyCode(force, kPolicyDevelopCities);
    } else if (AIBuildingDevelopment(force) >= kDevelopedLevel) {
        SetPolicyCode(force, kPolicyNone);
    } else {
        SetPolicyCode(force, kPolicyDevelopBuildings);
    }
}

int CAIHoushinPlan::StanceToward(const CForceData* t) {
    const int b = RelationBandWith(t);
    if (!AIIsHostileTarget(GetActorForce(), t)) {
        // A force that is not a hostile target gets at least 3, which keeps it out of the range
        // that leads to war.
        return max(b, kStanceNotHostile);
    }
    int r = RelationWith(t);
    const CPersonData* leader = GetActorLeader();
    const int k = leader != nullptr ? leader->GetAmbition() : 0;
    const int d = rnd(k, RANDOM_GLOBAL, 1);
    // Ambition and a draw based on it lower the relation before it is turned into a band. With a
    // relation of 60, ambition 10 and a draw of 4 the result is 46, and 36 toward a player's
    // force. Without a leader the ambition counts as 0.
    r = limsub(r, t->IsPlayerForce() != 0 ? k + d + kPlayerStanceMargin : k + d);
    return CForceData::RelationBand(r);
}

bool CAIHoushinPlan::SetPolicyCode(CForceData* force, int code) {
    CParamWord word = AIWordOf(force);
    // Only the code is compared, which is enough because these policies carry no target.
    if (word.GetObjectKind() == code) {
        return false;
    }
    word.SetObjectRef(code, -1);
    return StoreIfChanged(force, word);
}

bool CAIHoushinPlan::SetPolicyForce(CForceData* force, const CForceData* target) {
    CParamWord word = AIWordOf(force);
    // A target that is no longer valid turns the policy into none, so the word does not keep an
    // old reference.
    if (!IsValidData(target)) {
        word.SetObjectRef(kPolicyNone, -1);
        return StoreIfChanged(force, word);
    }
    // The word is compared with the target's top force, so a war already declared on that force is
    // left standing when a corps of it is named.
    if (word.GetObjectKind() == kPolicyWarOnForce && IsValidData(word.GetForce()) &&
        word.GetForce() == target->GetTopForce()) {
        return false;
    }
    word.SetForceRef(target);
    return StoreIfChanged(force, word);
}

bool CAIHoushinPlan::SetPolicyBuilding(CForceData* force, const CChiikiBuildingData* building) {
    CParamWord word = AIWordOf(force);
    if (!IsValidData(building)) {
        word.SetObjectRef(kPolicyNone, -1);
        return StoreIfChanged(force, word);
    }
    if (word.GetObjectKind() == kPolicyTakeBuilding && word.GetBuilding() == building) {
        return false;
    }
    word.SetBuildingRef(building);
    return StoreIfChanged(force, word);
}

bool CAIHoushinPlan::SetPolicyArea(CForceData* force, const CAreaData* area) {
    CParamWord word = AIWordOf(force);
    if (word.GetObjectKind() == kPolicyGainArea && word.GetArea() == area) {
        return false;
    }
    word.SetAreaRef(area);
    return StoreIfChanged(force, word);
}

bool CAIHoushinPlan::SetPolicyBestArea(CForceData* force, CKeldDataList& areas) {
    if (areas.IsEmpty()) {
        return false;
    }
    // Sorts the caller's own list. The area with the most contested buildings comes first,
    // provided the link words hold this decision's counts.
    areas.SortByKey(AIScratchKey, kSortDescending);
    return SetPolicyArea(force, static_cast<const CAreaData*>(areas.GetHead()));
}
