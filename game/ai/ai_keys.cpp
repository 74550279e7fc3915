/*
 * Scores or tests one list record at a time, so that the computer player's lists can be sorted and
 * filtered. The record comes from the context's item, and what it is compared with comes from the
 * query that the same context carries. Keys return a number to sort by, predicates return 1 or 0.
 * Neighbour lists and frontier objects are locals made for the one record, so a call keeps nothing
 * here for the next.
 */
#include "game/ai/ai_keys.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/sortie_values.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLeadership = 0;
constexpr int kWar = 1;
constexpr int kIntelligence = 2;
constexpr int kPolitics = 3;

// A null result means the item is no valid T; callers either test for it or pass it on to a helper
// that takes the record.
template <class T>
T* Item(ListContext* context) {
    return DowncastIfValid<T>(context->item);
}

// The cast is unchecked: the context must really be a ListQueryRef, so predicates using this may
// only run in queries that supply one.
template <class T>
T* Ref(ListContext* context) {
    return DowncastIfValid<T>(static_cast<ListQueryRef*>(context)->ref);
}

// The deduction grows by one for each 46 points of the ability sum and stops at 10. With ability
// 80 and sum 300 it is 300 / 46 = 6, giving 74. Of two persons equal in the ability, the one with
// the lower sum therefore never sorts worse. The result can be negative, so the 0 for an invalid
// person is not a lowest value.
int AbilityLessSum(ListContext* context, int ability) {
    const auto* person = Item<CPersonData>(context);
    if (person == nullptr) {
        return 0;
    }
    return person->GetAbility(ability) - min(person->GetAbilitySum() / 46, 10);
}

}  // namespace

int AIKeyMaxAbility(ListContext* context) {
    return AIMaxAbility(Item<CPersonData>(context));
}

int AIKeyAbilityKey(ListContext* context) {
    return AIAbilityKey(Item<CPersonData>(context));
}

int AIKeyIntelligenceYears(ListContext* context) {
    const auto* person = Item<CPersonData>(context);
    // The cap applies to the years alone: intelligence 70 after 4 years gives 74, after 25 years
    // 80.
    return person == nullptr ? 0
                             : person->GetAbility(kIntelligence) + min(person->YearsInStatus(), 10);
}

int AIKeyLeadershipLessSum(ListContext* context) {
    return AbilityLessSum(context, kLeadership);
}

int AIKeyWarLessSum(ListContext* context) {
    return AbilityLessSum(context, kWar);
}

int AIKeyIntelligenceLessSum(ListContext* context) {
    return AbilityLessSum(context, kIntelligence);
}

int AIKeyPoliticsLessSum(ListContext* context) {
    return AbilityLessSum(context, kPolitics);
}

int AIKeyGarrisonLeaderLeadership(ListContext* context) {
    return AIGarrisonLeaderLeadership(Item<CChiikiBuildingData>(context));
}

int AIKeyUnitBestLeadership(ListContext* context) {
    return AIUnitBestLeadership(Item<CUnitData>(context));
}

int AIKeyUnitBestIntelligence(ListContext* context) {
    return AIUnitBestIntelligence(Item<CUnitData>(context));
}

int AIIsNearCity(ListContext* context) {
    const auto* person = Item<CPersonData>(context);
    auto* city = Ref<CCityData>(context);
    if (person == nullptr || city == nullptr) {
        return 0;
    }
    const CCityData* homeCity = AIHomeCityOf(person);
    if (homeCity == nullptr) {
        return 0;
    }
    // Testing equality first means the answer does not depend on whether the neighbour list would
    // contain the city itself.
    if (homeCity == city) {
        return 1;
    }
    // The neighbours are those of the reference city, not of the person's home city.
    CCityList neighbours;
    AICityNeighbours(neighbours, city);
    return neighbours.Contains(homeCity) != 0 ? 1 : 0;
}

int AIIsOrderTargetInReach(ListContext* context) {
    const auto* unit = Item<CUnitData>(context);
    const auto* query = static_cast<ListQueryRef*>(context);
    if (unit == nullptr) {
        return 0;
    }
    const auto* target = DowncastIfValid<CMapObjectData>(AIOrderTargetOf(unit));
    if (target == nullptr) {
        return 0;
    }
    const auto* force = Ref<CForceData>(context);
    // A missing or invalid force drops this condition instead of failing the unit, so the query
    // then accepts targets of any owner.
    if (force != nullptr && !force->IsRulerOf(target)) {
        return 0;
    }
    const int days = unit->MarchDaysTo(target);
    // Both bounds are inclusive: with lo 2 and hi 5, marches of 2 and 5 days pass and 6 fails.
    return days >= query->lo && days <= query->hi ? 1 : 0;
}

int AIIsGarrisonFree(ListContext* context) {
    const auto* building = Item<CChiikiBuildingData>(context);
    return building != nullptr && building->IsGarrisonInDisplayState(kGarrisonFree) ? 1 : 0;
}

int AIIsOnFrontierOf(ListContext* context) {
    CForceFrontier frontier;
    return frontier.IsOnFrontier(Ref<CForceData>(context), context->item) ? 1 : 0;
}

int AIIsInnerFrontierOf(ListContext* context) {
    CForceFrontier frontier;
    const uint32_t both = kFrontierOwned | kFrontierEdge;
    // Comparing with the whole mask demands both bits; a plain nonzero test would also accept a
    // building that has just one of them.
    return (frontier.GetFrontierMask(Ref<CForceData>(context), context->item, false) & both) == both
               ? 1
               : 0;
}

int AIIsHostileForceOf(ListContext* context) {
    return AIIsHostileTarget(Ref<CForceData>(context), Item<CForceData>(context)) ? 1 : 0;
}

int AIIsAttackingForce(ListContext* context) {
    const auto* unit = Item<CUnitData>(context);
    const auto* force = Ref<CForceData>(context);
    if (unit == nullptr || force == nullptr || !unit->IsDeployed() ||
        unit->GetOrderType() != CUnitData::kCommandAttack) {
        return 0;
    }
    // A target of force kind is looked up directly by its id; the other kinds go through the
    // shared order-target helper.
    const CGameData* target = unit->GetOrderTargetKind() == kKindForce
                                  ? GetDataById(unit->GetOrderTargetId())
                                  : AIOrderTargetOf(unit);
    if (!IsValidData(target)) {
        return 0;
    }
    // Either link is enough: the force is the target's ruler, or both come under the same top
    // force. An attack on another member of the reference's realm therefore counts too.
    return force->IsRulerOf(target) || target->GetTopForce() == force->GetTopForce() ? 1 : 0;
}

int AIBordersForce(ListContext* context) {
    auto* building = Item<CChiikiBuildingData>(context);
    const auto* force = Ref<CForceData>(context);
    if (building == nullptr || force == nullptr) {
        return 0;
    }
    CChiikiBuildingList neighbours;
    AIBuildingNeighbours(neighbours, building);
    // The walk stops at the first match, since one neighbour is enough; an empty neighbour list
    // gives 0.
    for (CGameData* record : neighbours) {
        const auto* neighbour = static_cast<const CChiikiBuildingData*>(record);
        if (AIIsUsableBuilding(neighbour) && force->IsRulerOf(neighbour)) {
            return 1;
        }
    }
    return 0;
}

int AIIsNeighbourOfBuilding(ListContext* context) {
    auto* building = Item<CChiikiBuildingData>(context);
    const auto* reference = Ref<CChiikiBuildingData>(context);
    if (building == nullptr || reference == nullptr) {
        return 0;
    }
    // The list is built around the item, while AIIsNearCity builds it around the reference.
    // Swapping the two here would give the same answer only if neighbourhood is mutual.
    CChiikiBuildingList neighbours;
    AIBuildingNeighbours(neighbours, building);
    return neighbours.Contains(reference) != 0 ? 1 : 0;
}
