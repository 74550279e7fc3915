/*
 * Free functions that read the world records and answer with a number, a yes or no, a record or a
 * filled list; they keep nothing between calls. Larger tests are stacked from smaller ones: the
 * hostile-owner test joins the usable test to the hostility test, and the frontier test asks a
 * CForceFrontier only about usable buildings. The neighbour functions reduce a record to an index
 * and share one template. The officer collectors first gather persons into a local list, then pass
 * it through one filter.
 */
#include "game/ai/ai_shared.h"

#include <limits>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {
constexpr int kPatrolScale = 1000;
constexpr int kMoraleScale = 100;
constexpr int kHostileBandBelow = 3;
}  // namespace

bool AIRollPercent(int percent) {
    return kakuritsu(percent, RANDOM_GLOBAL, 1) != 0;
}

// The product is formed before the division, so a ratio below 1 survives: 3 of 8 gives 300 / 8 =
// 37, rounded down. With a 32-bit int, a must stay below about 21 million or a * 100 overflows. A
// limit of 0 counts as fully reached.
int AIPercentOf(int a, int b) {
    return b <= 0 ? 100 : a * 100 / b;
}

int AICityDevelopment(const CForceData* force) {
    if (!IsValidData(force)) {
        // An invalid force scores 100, because a limit of 0 counts as reached.
        return AIPercentOf(0, 0);
    }
    CKeldDataList cities;
    force->CollectOwnCities(cities);
    int farmland = 0;
    int farmlandLimit = 0;
    int commerce = 0;
    int commerceLimit = 0;
    int patrol = 0;
    for (CGameData* record : cities) {
        const auto* city = static_cast<const CCityData*>(record);
        farmland += city->GetFarming();
        farmlandLimit += city->GetMaxFarming();
        commerce += city->GetCommerce();
        commerceLimit += city->GetMaxCommerce();
        patrol += city->GetPublicOrder();
    }
    // Farmland 300 of 600, commerce 200 of 400 and a patrol sum of 150 give (50 + 50 + 15) / 3 =
    // 38. A valid force without cities gets (100 + 100 + 0) / 3 = 66, since only the patrol share
    // has a fixed scale.
    return (AIPercentOf(farmland, farmlandLimit) + AIPercentOf(commerce, commerceLimit) +
            AIPercentOf(patrol, kPatrolScale)) /
           3;
}

int AIBuildingDevelopment(const CForceData* force) {
    int durability = 0;
    int maxDurability = 0;
    int morale = 0;
    if (IsValidData(force)) {
        CKeldDataList buildings;
        force->CollectOwnBuildingsAll(buildings);
        for (CGameData* record : buildings) {
            // Cities are left out here; AICityDevelopment measures them.
            if (record->IsCityKind()) {
                continue;
            }
            const auto* building = static_cast<const CChiikiBuildingData*>(record);
            durability += building->GetDurability();
            maxDurability += building->GetMaxDurability();
            morale += building->GetMorale();
        }
    }
    // An invalid force and one without regional buildings both end at (100 + 0) / 2 = 50.
    return (AIPercentOf(durability, maxDurability) + AIPercentOf(morale, kMoraleScale)) / 2;
}

bool AIIsUsableBuilding(const CChiikiBuildingData* building) {
    // Validity is tested first, since the other three tests call into the record.
    return IsValidData(building) && !building->IsVacant() && !building->IsUnderConstruction() &&
           !building->IsObstacle();
}

bool AIIsFrontierBuilding(const CForceData* force, const CChiikiBuildingData* building) {
    if (!AIIsUsableBuilding(building)) {
        return false;
    }
    // The frontier object is built anew for each call, after the cheaper usable test. Loops over
    // many buildings can share one, as AISplitOwnBuildings does.
    CForceFrontier frontier;
    return frontier.IsOnFrontier(force, building);
}

// The answer has a direction: the hidden test looks only at the other side, and the relation band
// is read from force toward other. Swapping the arguments can change the result.
bool AIIsHostileTarget(const CForceData* force, const CForceData* other) {
    if (!IsValidData(force) || !IsValidData(other) || force->HasSameRuler(other) ||
        other->IsInfoHidden() != 0) {
        return false;
    }
    // For a coalition member the target is hostile before alliance or relation is looked at, and a
    // fellow member is not hostile however bad the relation. An outsider who is not the target
    // still goes on to the last test, as does every pair whose first force is in no coalition.
    if (force->IsInCoalition()) {
        if (other->IsCoalitionTarget()) {
            return true;
        }
        if (other->IsInCoalition()) {
            return false;
        }
    }
    return !force->IsAlliedWith(other) && force->GetRelationBandWith(other) < kHostileBandBelow;
}

CGameData* AIOrderTargetOf(const CUnitData* unit) {
    if (!IsValidData(unit)) {
        return nullptr;
    }
    // The kind decides which getter is asked; a regional building and a city share one.
    switch (unit->GetOrderTargetKind()) {
        case kKindUnit:
            return unit->GetOrderTargetUnit();
        case kKindBuilding:
        case kKindCity:
            return unit->GetOrderTargetBuilding();
        default:
            return nullptr;
    }
}

CForceData* AICoalitionTarget() {
    // Should several forces pass, the one with the lowest index wins.
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce() && force->IsCoalitionTarget()) {
            return force;
        }
    }
    return nullptr;
}

bool AIIsFrontierOfTopForce(const CGameData* record, const CChiikiBuildingData* building) {
    if (!IsValidData(record) || !IsValidData(building)) {
        return false;
    }
    // The frontier is judged for the realm's top force, even when the record itself belongs to a
    // subordinate force.
    return AIIsFrontierBuilding(DowncastIfValid<CForceData>(record->GetTopForce()), building);
}

bool AIIsHostileBuildingOwner(const CForceData* force, const CChiikiBuildingData* building) {
    // A building without a valid top force is not hostile: the downcast gives null and the
    // hostility test turns it down.
    return AIIsUsableBuilding(building) &&
           AIIsHostileTarget(force, DowncastIfValid<CForceData>(building->GetTopForce()));
}

namespace {

// Around chooses the neighbour relation and must accept the index kind its caller passes. A
// negative index stands for "no record"; the list is then emptied, so that entries from an earlier
// use do not survive.
template <class Around>
int NeighboursByArea(CKeldDataList& out, int area) {
    if (area < 0) {
        out.RemoveAll();
        return 0;
    }
    Around around;
    return around.GetNeighbours(out, area, false);
}

}  // namespace

int AIBuildingNeighbours(CKeldDataList& out, CGameData* record) {
    const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
    // Regional buildings are looked up by their number, while cities and forces go by an index.
    return NeighboursByArea<CChiikiBuildingAround>(out, building ? building->GetNumber() : -1);
}

int AICityNeighbours(CKeldDataList& out, CGameData* record) {
    const auto* city = DowncastIfValid<CCityData>(record);
    return NeighboursByArea<CCityAround>(out, city ? city->GetIndex() : -1);
}

int AICorpsNeighbours(CKeldDataList& out, CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record);
    // The force's own index is used here, whereas AIForceNeighbours goes up to the top force, so
    // that all forces of a realm share one answer there.
    return NeighboursByArea<CCorpsAround>(out, force ? force->GetIndex() : -1);
}

int AIForceNeighbours(CKeldDataList& out, CGameData* record) {
    const auto* force = DowncastIfValid<CForceData>(record);
    return NeighboursByArea<CForceAround>(out, force ? force->GetTopForceIndex() : -1);
}

int AIFilterFreeOfficers(CKeldDataList& out, const CKeldDataList& persons) {
    // out must not be the same list as persons, or the input would be gone before the loop.
    out.RemoveAll();
    for (CGameData* record : persons) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        // Mask 15 is binary 1111, one bit for each of the statuses 0 to 3.
        if (person != nullptr && person->TestStatusMask(15, 1) &&
            (person->GetFlags() & CPersonData::kFlagActed) == 0) {
            out.AddTail(record);
        }
    }
    return out.GetCount();
}

int AICollectFreeOfficersOfBuildings(CKeldDataList& out, const CKeldDataList& buildings) {
    CPersonList persons;
    ListContext query;
    persons.SelectPersonsInBuildings(buildings, nullptr, query, false);
    return AIFilterFreeOfficers(out, persons);
}

int AICollectFreeOfficersOfBuilding(CKeldDataList& out, int& count, CChiikiBuildingData* building) {
    CPersonList persons;
    // count is written in either case. An invalid building leaves persons empty, so the filter
    // then empties out and returns 0.
    count = IsValidData(building) ? persons.SelectPersonsInBuilding(building, nullptr, false) : 0;
    return AIFilterFreeOfficers(out, persons);
}

int AISplitOwnBuildings(CKeldDataList& out, CKeldDataList& second, const CForceData* force) {
    out.RemoveAll();
    second.RemoveAll();
    if (!IsValidData(force)) {
        return 0;
    }
    CKeldDataList owned;
    force->CollectOwnBuildingsAll(owned);
    CForceFrontier frontier;
    for (CGameData* building : owned) {
        // Only the frontier is tested, not usability, so out may hold buildings that
        // AIIsFrontierBuilding would reject.
        if (frontier.IsOnFrontier(force, building)) {
            out.AddTail(building);
        }
    }
    return out.GetCount();
}

bool AICityHasActorFrontier(const CForceData* force, const CCityData* city) {
    if (!IsValidData(city)) {
        return false;
    }
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(i);
        // The city is compared before the frontier test, because that test builds a frontier
        // object and should run only for this city's buildings.
        if (IsValidData(building) && building->GetCity() == city &&
            AIIsFrontierBuilding(force, building)) {
            return true;
        }
    }
    return false;
}

int AIRulerSharePercent(const CForceData* force, const CKeldDataList& buildings) {
    int counted = 0;
    int held = 0;
    for (CGameData* record : buildings) {
        const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
        // Obstacles and records that are not regional buildings leave both counts alone. Of five
        // buildings with one obstacle and three held, the share is 3 * 100 / 4 = 75. An invalid
        // force holds nothing and gets 0.
        if (building == nullptr || building->IsObstacle()) {
            continue;
        }
        ++counted;
        if (IsValidData(force) && force->IsRulerOf(building)) {
            ++held;
        }
    }
    return counted == 0 ? 0 : held * 100 / counted;
}

bool AIPersonParamTest(const CPersonData* person) {
    return IsValidData(person) && person->GetHonour() <= 5 && person->GetAmbition() > 10;
}

int AIMaxAbility(const CPersonData* person) {
    return IsValidData(person) ? person->GetBestAbility() : 0;
}

int AIAbilityKey(const CPersonData* person) {
    // One point of best ability outweighs up to 459 points of sum: best 91 with sum 200 gives
    // 42060, ahead of best 90 with sum 300 at 41700.
    return IsValidData(person) ? 460 * person->GetBestAbility() + person->GetAbilitySum() : 0;
}

int AIGarrisonLeaderLeadership(const CChiikiBuildingData* building) {
    if (!AIIsUsableBuilding(building)) {
        return 0;
    }
    const CPersonData* commander = building->GetLeader();
    return commander != nullptr ? commander->GetAbility(0) : 0;
}

namespace {

int BestOfficerAbility(const CUnitData* unit, int ability) {
    int best = 0;
    if (IsValidData(unit)) {
        for (const CPersonData* officer : unit->Officers()) {
            best = max(best, officer->GetAbility(ability));
        }
    }
    return best;
}

int MonthsOf(int total, int need) {
    // Total 500 against need 100 gives 4. Division rounds toward zero, so total 50 gives 0 and
    // total 0 gives -1. Without any need the store never runs out, hence the largest int.
    return need <= 0 ? std::numeric_limits<int>::max() : (total - need) / need;
}

// Need and income must cover the same span, or the quotient no longer counts months.
constexpr int kStoreDays = 30;

}  // namespace

int AIUnitBestLeadership(const CUnitData* unit) {
    return BestOfficerAbility(unit, 0);
}

int AIUnitBestIntelligence(const CUnitData* unit) {
    return BestOfficerAbility(unit, 2);
}

// The force is used unchecked, so callers must pass a valid one; the same holds for AIFoodMonths.
void AIFundsMonths(int& months, int& total, int& need, const CForceData* force) {
    need = force->GetUpkeep(kStoreDays);
    total = force->GetFundsIncome(kStoreDays) + force->GetFunds();
    months = MonthsOf(total, need);
}

void AIFoodMonths(int& months, int& total, int& need, const CForceData* force) {
    need = force->GetFoodNeed(kStoreDays);
    total = force->GetFoodIncome(kStoreDays) + force->GetFood();
    months = MonthsOf(total, need);
}

CCityData* AIHomeCityOf(const CPersonData* person) {
    CChiikiBuildingData* home = person != nullptr ? person->GetLocationHome() : nullptr;
    if (home == nullptr) {
        return nullptr;
    }
    // The kind test guards the cast: only a city may be cast, and a regional building is asked for
    // its city instead.
    return home->IsCityKind() ? static_cast<CCityData*>(home) : home->GetCity();
}
