/*
 * Runs a stratagem plan from a table row that supplies the target collector, the ability, the
 * limits and the command maker. Start fills targets_ first, because CollectAgents needs their
 * places to decide which cities may send officers. After that, HasMore and MakeProcess work on the
 * two shared lists, and every pair found shortens both until one list or the budget runs out.
 * RankCandidates narrows the officers to those near one target, and RankAgents then tests and
 * orders them.
 */
#include "game/ai/stratagem_plans.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/pair_sink.h"
#include "game/ai/stratagem_rows.h"
#include "game/flow/execution/stratagems.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"

namespace {

constexpr int kLowerGroupRunChance = 50;
constexpr int kUpperGroupSpareChance = 75;
constexpr int kNoRadius = 255;
constexpr int kLowestAbility = 45;
constexpr int kHighestAbility = 115;
// A relief from a garrison below this sends the city's only relief.
constexpr int kReliefStrongCity = 6000;

// A negative travel time counts as out of reach, and an empty list of places puts every city out
// of reach.
bool IsWithinRadius(const CMapObjectData* city, const std::vector<CIntPoint>& places, int radius) {
    return std::any_of(places.begin(), places.end(), [&](const CIntPoint& place) {
        const int days = TravelDays(city->CenterPoint(), place);
        return days >= 0 && days <= radius;
    });
}

// The fire attack's second nearness test: the agent's own city is the
// target's or borders it.
bool IsNeighbourOrSameCity(const CPersonData* agent, const CCityData* city) {
    // An agent without a home city fails the test.
    const CCityData* own = AIHomeCityOf(agent);
    return own != nullptr && (own == city || own->IsNeighbourCity(city));
}

}  // namespace

int AIChanceFromAdvice(int advice, int successValue) {
    switch (advice) {
        case kAdviceSuccess:
            return 100;
        case kAdviceFailure:
            return 0;
        default:
            return successValue;
    }
}

// The row is held by reference, so it must outlive the plan.
CAIStratagemPlan::CAIStratagemPlan(CProcess* parent, int32_t code, CGameData* actor)
    : CAIPlan(parent, code, actor),
      row_(AIStratagemRowOf(code)),
      targets_(AIStratagemRowOf(code).targetClass) {}

bool CAIStratagemPlan::MayStart() {
    if (IsAvailable() == 0) {
        return false;
    }
    // The percentage is drawn only for a lower-group realm, because the && stops before it for
    // others.
    return !(IsActorLowerGroup() && AIRollPercent(kLowerGroupRunChance));
}

CForceData* CAIStratagemPlan::DrawPolicyTarget() const {
    CForceData* target = PolicyTargetTopForce();
    if (target == nullptr) {
        return nullptr;
    }
    // Each call draws afresh for an upper-group target, so two calls can disagree. Start therefore
    // calls this once and passes the result on.
    if (AIIsUpperGroup(target) && AIRollPercent(kUpperGroupSpareChance)) {
        return nullptr;
    }
    return target;
}

int CAIStratagemPlan::Start() {
    if (!MayStart()) {
        return 0;
    }
    targets_.RemoveAll();
    CForceData* policyTarget = nullptr;
    // Rows that do not use the policy target skip the draw and hand null to their collector.
    if (row_.usesPolicyTarget) {
        policyTarget = DrawPolicyTarget();
        if (policyTarget == nullptr) {
            return 0;
        }
    }
    if (row_.collect(targets_, GetActorForce(), policyTarget) == 0) {
        return 0;
    }
    // Only map objects have a place; the one plan whose targets are persons
    // (sow discord) has no radius and keeps every city.
    std::vector<CIntPoint> places;
    for (CGameData* record : targets_) {
        if (const auto* place = DowncastIfValid<CMapObjectData>(record)) {
            places.push_back(place->CenterPoint());
        }
    }
    return CollectAgents(places) ? 1 : 0;
}

bool CAIStratagemPlan::CollectAgents(const std::vector<CIntPoint>& places) {
    agents_.RemoveAll();
    CCityList own;
    CollectOwnCities(own, nullptr);
    const int radius = GetSearchRadius();
    CCityList staging;
    for (CGameData* record : own) {
        const auto* city = static_cast<const CCityData*>(record);
        if (city->GetSoldiers() < row_.stagingSoldiers) {
            continue;
        }
        // The no-radius test comes first, so such a plan accepts cities even when places is empty.
        if (radius == kNoRadius || IsWithinRadius(city, places, radius)) {
            staging.AddTail(record);
        }
    }
    if (staging.IsEmpty()) {
        return false;
    }
    CPersonList free;
    AICollectFreeOfficersOfBuildings(free, staging);
    for (CGameData* record : free) {
        const int ability = static_cast<const CPersonData*>(record)->GetAbility(row_.ability);
        // Both ends of the window are included: 45 and 115 pass, 44 and 116 do not.
        if (ability >= kLowestAbility && ability <= kHighestAbility) {
            agents_.AddTail(record);
        }
    }
    // A negative order leaves the officers as they were collected.
    if (row_.agentOrder >= 0) {
        agents_.SortByKeyWithValue(
            [](ListContext* c) {
                // The lambda captures nothing, so the ability index reaches it as the query's
                // value. The cast holds only for a context passed by SortByKeyWithValue.
                const auto* query = static_cast<ListValueQuery*>(c);
                return static_cast<const CPersonData*>(c->item)->GetAbility(query->value);
            },
            row_.ability, row_.agentOrder);
    }
    return !agents_.IsEmpty();
}

bool CAIStratagemPlan::HasMore() {
    return GetBudget() > 0 && !agents_.IsEmpty() && !targets_.IsEmpty();
}

int CAIStratagemPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                     CGameData* reference, int /*parameter*/) {
    // Clearing out before source is read means the two must be different lists.
    out.RemoveAll();
    if (row_.cityOf == nullptr) {
        return RankAgents(out, source, reference, nullptr);
    }
    CCityData* city = row_.cityOf(reference);
    if (city == nullptr) {
        return 0;
    }
    CPersonList near;
    for (CGameData* record : source) {
        ListQueryRef query;
        query.InitUnbounded(city);
        query.item = record;
        if (AIIsNearCity(&query) == 0) {
            continue;
        }
        if (row_.bordersOwnCity &&
            !IsNeighbourOrSameCity(static_cast<const CPersonData*>(record), city)) {
            continue;
        }
        // The nearby officers go into a list of their own because RankAgents empties out before it
        // reads its agents.
        near.AddTail(record);
    }
    return RankAgents(out, near, reference, nullptr);
}

int CAIStratagemPlan::RankAgents(CKeldDataList& out, const CKeldDataList& agents, CGameData* target,
                                 CGameData* second) {
    out.RemoveAll();
    std::vector<std::pair<CGameData*, int>> kept;
    for (CGameData* record : agents) {
        auto* agent = DowncastIfValid<CPersonData>(record);
        if (agent == nullptr) {
            continue;
        }
        CPersonList one;
        one.AddTail(agent);
        // Built with no parent only to hear the strategist; never linked.
        const std::unique_ptr<CCommandProcess> probe(row_.make(nullptr, one, target, second));
        const int advice = probe != nullptr ? probe->GetAdvice() : -1;
        const int value = row_.value(agent, target, second);
        // Advice decides only who is admitted, while the order below uses the plain success value.
        // An agent with value 30 and success advice is tested as 100 but still ranks behind one
        // with value 60.
        if (AIChanceFromAdvice(advice, value) >= row_.threshold) {
            kept.emplace_back(record, value);
        }
    }
    // A stable sort keeps the incoming order between equal values, so the row's agent order
    // settles ties. Values 60, 75, 60 become 75, then the first 60, then the second.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [record, value] : kept) {
        out.AddTail(record);
    }
    // The result is a flag, not the number of agents kept.
    return out.IsEmpty() ? 0 : 1;
}

CProcess* CAIStratagemPlan::MakeProcess() {
    CAIPairSink<CGameData> sink;
    if (AIPickBestForEach(sink, agents_, targets_, 0, 1) == 0) {
        return nullptr;
    }
    CPersonData* agent = sink.GetAgent();
    CGameData* target = sink.GetTarget();
    if (agent == nullptr || target == nullptr) {
        return nullptr;
    }
    // Both are removed before the command is made, so the pair is used up even if the row makes
    // none.
    agents_.Remove(agent);
    targets_.Remove(target);
    if (row_.code == kReliefCode) {
        CChiikiBuildingData* home = agent->GetLocationHome();
        // At 5,999 soldiers the rest of the building's persons leave agents_; at 6,000 they stay
        // available for further reliefs.
        if (home != nullptr && home->GetSoldiers() < kReliefStrongCity) {
            CPersonList present;
            present.SelectPersonsInBuilding(home, nullptr, false);
            agents_.RemoveEach(present);
        }
    }
    CPersonList one;
    one.AddTail(agent);
    // Unlike the probe in RankAgents, this command gets the plan as its parent.
    return row_.make(this, one, target, nullptr);
}

// This and the constructors below only fix the command code, which selects the row and with it the
// plan's behaviour.
CAIGihouPlan::CAIGihouPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kFalseReportCode, actor) {}

CAIKakuranPlan::CAIKakuranPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kDisturbCode, actor) {}

CAIGekireiPlan::CAIGekireiPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kEncourageCode, actor) {}

// This code also switches on the weak-garrison rule in MakeProcess.
CAIKyuuenPlan::CAIKyuuenPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kReliefCode, actor) {}

CAIRikanPlan::CAIRikanPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kDiscordCode, actor) {}

CAIYakiuchiPlan::CAIYakiuchiPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kFireCode, actor) {}

CAIDasshuPlan::CAIDasshuPlan(CProcess* parent, CGameData* actor)
    : CAIStratagemPlan(parent, kSeizeCode, actor) {}
