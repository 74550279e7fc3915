// The rumour plan: its pair of realms and the agents sent against it.

#include <utility>
#include <vector>

#include "game/ai/ai_shared.h"
#include "game/ai/pair_sink.h"
#include "game/ai/stratagem_plans.h"
#include "game/ai/stratagem_rows.h"
#include "game/flow/execution/stratagems.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"

namespace {

constexpr int kMinServingPersons = 2;

bool HasEnoughPersons(const CForceData* force) {
    return force->CountServingPersons() >= kMinServingPersons;
}

// Where the realm stands: where its ruler is (the building whose garrison
// holds him, else his unit); nowhere without a ruler in place.
void AddRulerPlace(std::vector<CIntPoint>& places, const CForceData* force) {
    const CPersonData* ruler = force->GetRuler();
    // The location is checked before the centre is asked for; a ruler without one adds no point,
    // so the list of places may end up with fewer than two entries.
    if (!IsValidData(ruler) || ruler->GetLocation() == nullptr) {
        return;
    }
    CIntPoint place;
    ruler->GetCentre(place);
    places.push_back(place);
}

}  // namespace

CAIRyuugenPlan::CAIRyuugenPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kRumourCode, actor) {}

int CAIRyuugenPlan::Start() {
    // Both realms are cleared first and set again only on success, so a start that finds no pair
    // leaves HasMore false.
    first_ = nullptr;
    second_ = nullptr;
    if (!MayStart()) {
        return 0;
    }
    CForceData* first = DrawPolicyTarget();
    if (first == nullptr || !HasEnoughPersons(first)) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    CForceList neighbours;
    AIForceNeighbours(neighbours, first);
    CForceList others;
    for (CGameData* record : neighbours) {
        // Realms under the actor's own ruler are left out, so the rumour is not aimed at the
        // actor's side.
        if (!actor->IsRulerOf(record)) {
            others.AddTail(record);
        }
    }
    ListQueryRef query;
    query.InitUnbounded(first);
    // The key is the neighbour's relation with the first realm, smallest first.
    others.SortByKeyWithQuery(
        [](ListContext* c) {
            const auto* neighbour = static_cast<const CForceData*>(c->item);
            return neighbour->GetRelationWith(
                static_cast<const CForceData*>(static_cast<ListQueryRef*>(c)->ref));
        },
        query, kSortAscending);
    for (CGameData* record : others) {
        auto* neighbour = static_cast<CForceData*>(record);
        // This reads the relation from the other side, the first realm's towards the neighbour,
        // and needs it above 0. If both directions agree on 0, 12 and 40, the realm with 12
        // becomes the second.
        if (first->GetRelationWith(neighbour) > 0) {
            second_ = neighbour;
            break;
        }
    }
    if (second_ == nullptr) {
        return 0;
    }
    first_ = first;
    // Agents are gathered with regard to both rulers' places, since MakeProcess may turn the pair
    // round.
    std::vector<CIntPoint> places;
    AddRulerPlace(places, first_);
    AddRulerPlace(places, second_);
    return CollectAgents(places) ? 1 : 0;
}

bool CAIRyuugenPlan::HasMore() {
    // The realms are kept as pointers from one process to the next, so their records are checked
    // again each time.
    return GetBudget() > 0 && !agents_.IsEmpty() && IsValidData(first_) && IsValidData(second_);
}

int CAIRyuugenPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                   CGameData* reference, int parameter) {
    // The parameter carries the index of the pair's other realm, which MakeProcess passes in; it
    // is turned back into a record here.
    return RankAgents(out, source, reference, GetForceData(parameter));
}

CProcess* CAIRyuugenPlan::MakeProcess() {
    if (!IsValidData(first_) || !IsValidData(second_)) {
        return nullptr;
    }
    CForceData* a = first_;
    CForceData* b = second_;
    CAIPairSink<CForceData> sink;
    if (AIPickBestCandidates(sink, agents_, a, b->GetTopForceIndex(), 1) == 0) {
        // The reverse direction is tried when no agent suits the first. The second realm was
        // chosen as a neighbour, so it must now pass the tests of a target itself: hostile to the
        // actor and with at least two serving persons.
        if (!AIIsHostileTarget(GetActorForce(), b) || !HasEnoughPersons(b)) {
            return nullptr;
        }
        // The swap touches the local pointers alone; the next process starts again from the
        // original order.
        std::swap(a, b);
        if (AIPickBestCandidates(sink, agents_, a, b->GetTopForceIndex(), 1) == 0) {
            return nullptr;
        }
    }
    CPersonData* agent = sink.GetAgent();
    if (agent == nullptr) {
        return nullptr;
    }
    // The agent is used up but the pair stays, so further agents can be sent against the same two
    // realms while budget lasts.
    agents_.Remove(agent);
    CPersonList one;
    one.AddTail(agent);
    return new CRyuugenProcess(this, one, a, b);
}
