/*
 * Sends building armies from a force's strong frontier buildings to vacant sites that lie on both
 * its own frontier and that of its policy target. Start fills two lists that later steps draw
 * down: the source buildings, most soldiers first, and the squares of the suitable sites. HasMore
 * ends the run once the budget or either list is used up. MakeProcess takes one source off its
 * list whether or not an order comes of it, but takes a square only when an order does, so it
 * relies on a Start that returned 1.
 */
#include "game/ai/kensetsu_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/sortie_values.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kConstructionPlanType = 10;
constexpr int kMinFunds = 3000;
constexpr int kKensetsuReadySoldiers = 10000;
constexpr int kKensetsuReadyMorale = 80;
constexpr int kKensetsuReadyOfficers = 2;
constexpr int kArmySoldiers = 10000;
constexpr int kMaxOfficers = 5;
constexpr int kBuilderFormation = 12;
constexpr int kBuilderTactic = 19;
constexpr int kBuilderBonus = 230;
constexpr int kRouteSquares = 40000;
constexpr int kCamp = 6;
constexpr int kFort = 7;

// The limits are inclusive, so exactly 10,000 soldiers, morale 80 and two officers will do. The
// officer list is only filled to get its count, and only after the other tests have passed.
bool IsConstructionReady(const CForceData* actor, const CChiikiBuildingData* building) {
    CPersonList officers;
    return building->GetSoldiers() >= kKensetsuReadySoldiers &&
           building->GetMorale() >= kKensetsuReadyMorale && AIIsFrontierBuilding(actor, building) &&
           building->CopyGarrisonPersons(officers) >= kKensetsuReadyOfficers;
}

bool IsSiteOnBothFrontiers(const CForceData* actor, const CForceData* enemy,
                           const CChiikiBuildingData* building) {
    CForceFrontier frontier;
    return building->IsVacant() && !building->IsUnderConstruction() && !building->IsObstacle() &&
           frontier.IsOnFrontier(actor, building) && frontier.IsOnFrontier(enemy, building);
}

}  // namespace

// The bonus puts tactic holders ahead of stronger officers without it: abilities of 50 and 60 with
// the tactic score 340, while 95 and 95 without it score 190.
int AIKeyBuilder(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetAbility(0) + person->GetAbility(1) +
           (person->KnowsTactic(kBuilderTactic) ? kBuilderBonus : 0);
}

CAIKensetsuPlan::CAIKensetsuPlan(CProcess* parent, CGameData* actor)
    : CAIArmyPlan(parent, kConstructionPlanType, actor) {}

bool CAIKensetsuPlan::HasMore() {
    return GetBudget() > 0 && !sources_.IsEmpty() && !squares_.IsEmpty();
}

int CAIKensetsuPlan::Start() {
    CForceData* actor = GetActorForce();
    if (IsAvailable() == 0 || actor == nullptr || actor->GetFunds() < kMinFunds) {
        return 0;
    }
    const CForceData* enemy = PolicyTargetTopForce();
    if (!IsValidData(enemy)) {
        return 0;
    }
    CChiikiBuildingList frontier;
    // The list serves twice: first to collect the actor's own buildings as sources, then as a
    // whole in the search for vacant sites.
    frontier.SelectFromTableAbout(AIIsOnFrontierOf, actor, false);
    CChiikiBuildingList own;
    CollectOwnBuildings(own, &frontier);
    sources_.RemoveAll();
    for (CGameData* record : own) {
        if (IsConstructionReady(actor, static_cast<CChiikiBuildingData*>(record))) {
            sources_.AddTail(record);
        }
    }
    sources_.SortByKey(AIKeySoldiers, kSortDescending);
    if (sources_.IsEmpty()) {
        return 0;
    }
    squares_.RemoveAll();
    // Records that a site qualified, not that it yielded squares; HasMore tests the squares
    // themselves.
    bool anySite = false;
    for (CGameData* record : frontier) {
        const auto* site = static_cast<CChiikiBuildingData*>(record);
        if (IsSiteOnBothFrontiers(actor, enemy, site)) {
            anySite = true;
            CSquareList squares;
            site->CollectSquares(squares);
            squares_.AppendFirst(squares, kAllElements);
        }
    }
    return anySite ? 1 : 0;
}

CProcess* CAIKensetsuPlan::MakeProcess() {
    CForceData* actor = GetActorForce();
    // The source leaves the list before the checks, so one that cannot send an army is not tried
    // again in this run.
    auto* source = DowncastIfValid<CChiikiBuildingData>(sources_.RemoveHead());
    if (actor == nullptr || source == nullptr) {
        return nullptr;
    }

    // The site square in reach that the shortest route leads to.
    const CIntPoint centre = source->CenterPoint();
    CSquareData* square = nullptr;
    int bestKey = -1;
    for (CGameData* record : squares_) {
        auto* candidate = static_cast<CSquareData*>(record);
        // Two measures are at work: the days decide whether a square is in reach, the mapped route
        // decides which square is best. A negative day count is skipped, and a count equal to the
        // search radius still passes.
        const int days = RouteDaysBetweenPoints(centre, candidate->GetSubGridCentre(), 10, 10);
        if (days < 0 || days > GetSearchRadius()) {
            continue;
        }
        CUnitSquareMapping mapping(source, candidate);
        CSquareList route;
        // Subtracting from 40,000 turns the shortest route into the largest key: 12 squares give
        // 39,988 and 30 give 39,970. On equal keys the square found first stays.
        const int key = limsub(kRouteSquares, mapping.GetResultList(route));
        if (key > bestKey) {
            square = candidate;
            bestKey = key;
        }
    }
    if (square == nullptr) {
        return nullptr;
    }

    CPersonList persons;
    int count = 0;
    AICollectFreeOfficersOfBuilding(persons, count, source);
    persons.SortByKey(AIKeyBuilder, kSortDescending);
    CUnitDispatchOrder order;
    // The source keeps 10,000 soldiers and the army is capped at 10,000. With 25,000 the army gets
    // its full 10,000; with 14,000 only 4,000 are left over, and the next check gives up.
    order.soldiers = std::min(limsub(source->GetSoldiers(), kArmySoldiers), kArmySoldiers);
    if (persons.IsEmpty() || order.soldiers < kArmySoldiers) {
        return nullptr;
    }
    // The officers come from the head of the list, so the sort by builder key above has to happen
    // first. The cap holds however many officers are free.
    order.officers.AppendFirst(persons, std::min(rnd(count, RANDOM_GLOBAL, 1) + 1, kMaxOfficers));
    order.landFormation = GetJinkeiData(kBuilderFormation);
    if (!IsValidData(order.landFormation)) {
        return nullptr;
    }
    // Positions are handed out from a copy sorted by war, the best fighter getting the formation's
    // first slot, so that the order's own officer list keeps its builder ranking.
    CPersonList byWar;
    byWar.Copy(order.officers);
    byWar.SortByKey(CPersonList::KeyWar, kSortDescending);
    int k = 0;
    for (CGameData* record : byWar) {
        order.SetOfficerPosition(static_cast<CPersonData*>(record),
                                 order.landFormation->GetSlotByte(k++));
    }

    // Only whether anything is buildable matters: a camp or a fort it is.
    CFixedBuildingList buildable;
    if (buildable.SelectBuildable(order.officers, actor->GetFunds()) == 0) {
        return nullptr;
    }
    order.workType = AIRollPercent(50) ? kCamp : kFort;
    order.targetSquare = square;
    // Without this a later army of the same run could be sent to the same square.
    squares_.Remove(square);
    return new CKensetsuProcess(this, GetActorLeader(), order);
}
