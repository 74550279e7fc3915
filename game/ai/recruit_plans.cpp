/*
 * Builds the missions that win persons for a computer realm out of two lists, agents and targets.
 * Start fills and orders both lists and answers 0 when one stays empty; HasMore then holds while
 * budget, agents and targets last. MakeProcess takes one pair through TakePair, which shortens
 * both lists, and wraps it in a process whose parent is the plan. RankCandidates decides which
 * agents suit one target and in what order. The recruit and headhunt plans share everything but
 * Start, which is where their targets and politics floors differ.
 */
#include "game/ai/recruit_plans.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/city_officers.h"
#include "game/ai/pair_sink.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/missions.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

namespace {

constexpr int kSearchPoliticsFloor = 45;
constexpr int kRecruitPoliticsFloor = 35;
constexpr int kHeadhuntPoliticsFloor = 45;
constexpr int kPoliticsCeiling = 115;
constexpr int kHeadhuntLoyaltyCeiling = 90;
// Compared with a chance on a scale of 0 to 100, so 20 is still accepted and 19 is not.
constexpr int kChanceThreshold = 20;
constexpr int kLowerGroupSkip = 50;
constexpr int kUpperGroupSpared = 75;
// Status masks of CPersonData::TestStatusMask (mode 1): captives and free
// persons.
constexpr int kCaptiveOrFreeMask = 48;
constexpr int kMaskMode = 1;

// Being on the garrison's list of unknown persons is not enough: the record must be valid and its
// status still undiscovered. An empty list gives false, so the building is no search target.
bool HidesUndiscoveredPerson(const CChiikiBuildingData* building) {
    const auto& hidden = building->Garrison().UnknownPersons();
    return std::any_of(hidden.begin(), hidden.end(), [](const CPersonData* person) {
        return IsValidData(person) && person->GetStatus() == kStatusUndiscovered;
    });
}

// One agent as the officer list of a mission.
CPersonList Party(CPersonData* agent) {
    CPersonList party;
    party.AddTail(agent);
    return party;
}

// The first-listed agent and target that rank a pair; each leaves its
// list. Both null when no target yields an agent.
template <class Target>
std::pair<CPersonData*, Target*> TakePair(CAIPlan& plan, CKeldDataList& agents,
                                          CKeldDataList& targets) {
    CAIPairSink<Target> sink;
    // The sink has to hold both halves of the pair. On a failed pick the function returns before
    // the removals, so both lists stay as they were.
    if (plan.AIPickBestForEach(sink, agents, targets, 0, 1) == 0 || sink.GetAgent() == nullptr ||
        sink.GetTarget() == nullptr) {
        return {nullptr, nullptr};
    }
    // Taking the pair out of the lists keeps an agent from being sent twice and a target from
    // being tried twice in one run. It also shortens what HasMore tests, so the plan runs dry even
    // with budget left.
    agents.Remove(sink.GetAgent());
    targets.Remove(sink.GetTarget());
    return {sink.GetAgent(), sink.GetTarget()};
}

}  // namespace

// --- Search --------------------------------------------------------------------

CAITansakuPlan::CAITansakuPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kSearchCode, actor) {}

int CAITansakuPlan::Start() {
    // Emptied before the first test, so a refused start cannot leave pairs from an earlier run for
    // HasMore to find.
    agents_.RemoveAll();
    targets_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    CChiikiBuildingList own;
    CollectOwnBuildings(own, nullptr);
    for (CGameData* record : own) {
        if (HidesUndiscoveredPerson(static_cast<CChiikiBuildingData*>(record))) {
            targets_.AddTail(record);
        }
    }
    if (targets_.IsEmpty()) {
        return 0;
    }
    const int radius = GetSearchRadius();
    CChiikiBuildingList cities;
    CollectOwnCities(cities, nullptr);
    CChiikiBuildingList staging;
    for (CGameData* record : cities) {
        const auto* city = static_cast<const CChiikiBuildingData*>(record);
        // A city without officers can supply no agent, so it is dropped before the travel days are
        // worked out.
        if (city->Garrison().Officers().empty()) {
            continue;
        }
        // One target in reach is enough to admit the city. With a radius of 10, travel of 0 to 10
        // days passes, while 11 days or a negative result does not. The later pairing does not
        // measure the distance again.
        const bool inReach = std::any_of(targets_.begin(), targets_.end(), [&](CGameData* target) {
            const int days = TravelDays(city->CenterPoint(),
                                        static_cast<CMapObjectData*>(target)->CenterPoint());
            return days >= 0 && days <= radius;
        });
        if (inReach) {
            staging.AddTail(record);
        }
    }
    if (staging.IsEmpty()) {
        return 0;
    }
    CPersonList free;
    AICollectFreeOfficersOfBuildings(free, staging);
    // The largest 32-bit value leaves the range open at the top; unlike the recruit plans, a
    // search has no politics ceiling.
    ListQuery politics(kSearchPoliticsFloor, 0x7FFFFFFF);
    agents_.FilterFromWithQuery(free, &CPersonList::PoliticsInRange, politics, false);
    agents_.SortByKey(&CPersonList::KeyPolitics, kSortDescending);
    return agents_.IsEmpty() ? 0 : 1;
}

bool CAITansakuPlan::HasMore() {
    return GetBudget() > 0 && !agents_.IsEmpty() && !targets_.IsEmpty();
}

int CAITansakuPlan::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                   CGameData* reference, int /*parameter*/) {
    auto* region = dynamic_cast<CChiikiBuildingData*>(reference);
    for (CGameData* record : source) {
        auto* agent = dynamic_cast<CPersonData*>(record);
        if (agent == nullptr) {
            continue;
        }
        // A temporary process without a parent is built just to ask for the advice on this agent
        // and building; the mission itself is created later in MakeProcess.
        const int advice = CTansakuProcess(nullptr, Party(agent), region).GetAdvice();
        // There are two outcomes here, 0 and 100, so the threshold of 20 drops exactly the agents
        // for whom failure is foreseen.
        const int chance = advice == kAdviceFailure ? 0 : 100;
        if (chance >= kChanceThreshold) {
            out.AddTail(agent);
        }
    }
    out.SortByKey(&CPersonList::KeyPolitics, kSortDescending);
    return out.IsEmpty() ? 0 : 1;
}

CProcess* CAITansakuPlan::MakeProcess() {
    const auto [agent, region] = TakePair<CChiikiBuildingData>(*this, agents_, targets_);
    if (agent == nullptr) {
        return nullptr;
    }
    return new CTansakuProcess(this, Party(agent), region);
}

// --- Recruit and headhunt ------------------------------------------------------------

CAIRecruitPlanBase::CAIRecruitPlanBase(CProcess* parent, int32_t kind, CGameData* actor)
    : CAIPlan(parent, kind, actor) {}

// Fills agents_ by way of the plan itself and passes the helper's result on; the callers read 0 as
// nobody found.
int CAIRecruitPlanBase::CollectAgents(int floor) {
    return AICollectCityOfficers(agents_, *this, &CPersonList::PoliticsInRange, floor,
                                 kPoliticsCeiling);
}

bool CAIRecruitPlanBase::HasMore() {
    return GetBudget() > 0 && !agents_.IsEmpty() && !targets_.IsEmpty();
}

int CAIRecruitPlanBase::RankCandidates(CKeldDataList& out, const CKeldDataList& source,
                                       CGameData* reference, int /*parameter*/) {
    auto* target = dynamic_cast<CPersonData*>(reference);
    std::vector<std::pair<CPersonData*, int>> kept;
    for (CGameData* record : source) {
        auto* agent = dynamic_cast<CPersonData*>(record);
        if (agent == nullptr) {
            continue;
        }
        CTouyouProcess offer(nullptr, Party(agent), target);
        const int advice = offer.GetAdvice();
        // The recruit command's own value, which counts a scripted recruit
        // event of the pair as certain.
        const int value = offer.GetSuccessValue();
        // The advice overrides the number for the threshold test. A foreseen failure is dropped
        // even at a value of 80, a foreseen success is kept even at 5, and without either the
        // value must be 20 or more.
        const int chance = advice == kAdviceSuccess ? 100 : advice == kAdviceFailure ? 0 : value;
        if (chance >= kChanceThreshold) {
            kept.emplace_back(agent, value);
        }
    }
    // The order goes by the plain success value, not by the adjusted chance, so a foreseen success
    // of value 12 ranks behind an undecided 35. The stable sort leaves equal values in source
    // order, which for the recruit plan means the better politician first.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [agent, value] : kept) {
        out.AddTail(agent);
    }
    return out.IsEmpty() ? 0 : 1;
}

CProcess* CAIRecruitPlanBase::MakeProcess() {
    const auto [agent, target] = TakePair<CPersonData>(*this, agents_, targets_);
    if (agent == nullptr) {
        return nullptr;
    }
    return new CTouyouProcess(this, Party(agent), target);
}

CAITouyouPlan::CAITouyouPlan(CProcess* parent, CGameData* actor)
    : CAIRecruitPlanBase(parent, kRecruitCode, actor) {}

int CAITouyouPlan::Start() {
    agents_.RemoveAll();
    targets_.RemoveAll();
    // The group is tested first, so the die is rolled for lower-group realms alone.
    if (IsAvailable() == 0 || (IsActorLowerGroup() && AIRollPercent(kLowerGroupSkip))) {
        return 0;
    }
    if (CollectAgents(kRecruitPoliticsFloor) == 0) {
        return 0;
    }
    agents_.SortByKey(&CPersonList::KeyPolitics, kSortDescending);
    ListQueryRef actor;
    actor.InitUnbounded(GetActorForce());
    CPersonList unattached;
    // Two passes: the whole person table is narrowed by status first, then IsRecruitTarget judges
    // the remainder with the acting force as its reference.
    ListQuery captiveOrFree(kCaptiveOrFreeMask, kMaskMode);
    unattached.SelectFromTableWithQuery(&CPersonList::TestStatus, captiveOrFree, false);
    targets_.FilterFromWithQuery(unattached, &CPersonList::IsRecruitTarget, actor, false);
    // A person who is nowhere cannot be reached by an envoy.
    CPersonList placed;
    for (CGameData* record : targets_) {
        if (static_cast<CPersonData*>(record)->GetLocationHome() != nullptr) {
            placed.AddTail(record);
        }
    }
    targets_.Copy(placed);
    // Sorted after the copy, because this order is the one in which the targets are tried.
    targets_.SortByKey(&AIKeyMaxAbility, kSortDescending);
    return targets_.IsEmpty() ? 0 : 1;
}

CAIEnranPlan::CAIEnranPlan(CProcess* parent, CGameData* actor)
    : CAIRecruitPlanBase(parent, kHeadhuntPlan, actor) {}

int CAIEnranPlan::Start() {
    agents_.RemoveAll();
    targets_.RemoveAll();
    if (IsAvailable() == 0 || (IsActorLowerGroup() && AIRollPercent(kLowerGroupSkip))) {
        return 0;
    }
    // The rival is the top force behind the policy target; without one there is nobody to headhunt
    // from and the plan ends here.
    const CForceData* rival = PolicyTargetTopForce();
    if (rival == nullptr || (AIIsUpperGroup(rival) && AIRollPercent(kUpperGroupSpared))) {
        return 0;
    }
    ListQuery loyalty(0, kHeadhuntLoyaltyCeiling);
    targets_.SelectServingPersonsOf(rival, &CPersonList::LoyaltyInRange, loyalty, false);
    if (targets_.IsEmpty()) {
        return 0;
    }
    // Lowest loyalty first, so the persons nearest to leaving are tried before the rest.
    targets_.SortByKey(&CPersonList::KeyLoyalty, kSortAscending);
    // Agents are gathered last, once targets are known to exist. When none qualify, agents_ stays
    // empty and HasMore is false even though targets_ is filled.
    return CollectAgents(kHeadhuntPoliticsFloor) == 0 ? 0 : 1;
}
