/*
 * Decides which corps of a realm to dissolve and which groups of cities to hand to a leader, then
 * issues these orders one at a time. Start collects the existing corps and, for a realm large
 * enough, has PlanCorps fill the city table from a survey of the areas. MakeProcess empties the
 * corps list before it takes groups from the table, where a flag marks the cities already used.
 * The leaders are written down in Start, so the grouping does not depend on which force holds a
 * city after the dissolutions.
 */
#include "game/ai/inin_plan.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/houshin_plan.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kCitiesPerCorps = 7;
constexpr int kMostCorps = 7;

int CountRealmCities(const CForceData* actor) {
    int count = 0;
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (IsValidData(city) && city->IsOfForceRuler(actor)) {
            ++count;
        }
    }
    return count;
}

// Returns true only when the value was newly stored, so callers can count distinct entries.
// Entries fill from the front and the first empty one ends the search, so the array must start out
// filled with the empty value; a full array without the value gives false.
template <class T, size_t N>
bool AddDistinct(std::array<T, N>& entries, T value, T empty) {
    for (T& entry : entries) {
        if (entry == value) {
            return false;
        }
        if (entry == empty) {
            entry = value;
            return true;
        }
    }
    return false;
}

void AssignAreaCities(AICityTable& table, const AIAreaSurvey& area, CPersonData* leader) {
    for (uint8_t number : area.cityNumbers) {
        if (number != AIAreaSurvey::kNoCity) {
            // Replaces the whole entry, so an area's leader overrides the one taken from the
            // city's owner.
            table[number] = {AICityAssignment::kAssigned, leader};
        }
    }
}

}  // namespace

CAIIninPlan::CAIIninPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kDelegationCode, actor) {}

int CAIIninPlan::Start() {
    corps_.RemoveAll();
    table_ = AICityTable{};
    if (IsAvailable() == 0) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    for (int i = 0; i < corps_.GetTableSize(); ++i) {
        auto* force = DowncastIfValid<CForceData>(corps_.GetTableRecord(i));
        // A corps here is a force under the actor's ruler that is not itself the top force.
        if (force != nullptr && !force->IsTopForce() && force->HasSameRuler(actor)) {
            corps_.AddTail(force);
        }
    }
    const int corps = corps_.GetCount();
    const int cities = CountRealmCities(actor);
    // The table is still blank on this path, so once the corps are dissolved no new ones follow.
    if (cities < kCitiesPerCorps) {
        if (corps == 0) {
            return 0;
        }
        SetBudget(corps);
        return 1;
    }
    // 7 to 13 cities want 2 corps, 14 want 3, and from 42 on the limit of 7 holds. A realm that
    // already has enough is left as it is.
    const int wanted = min(cities / kCitiesPerCorps + 1, kMostCorps);
    if (corps >= wanted) {
        return 0;
    }
    const int reached = PlanCorps(table_, corps, wanted);
    if (corps == 0 && reached == 0) {
        return 0;
    }
    // The reached count already includes the existing corps, because they are dissolved and their
    // cities grouped anew. With 1 corps and 2 front areas handed out it is 3, so the budget is 4:
    // one dissolution and three creations.
    SetBudget(corps + reached);
    return 1;
}

void CAIIninPlan::SurveyAreas(std::array<AIAreaSurvey, kAreaCount>& areas) const {
    areas.fill(AIAreaSurvey{});
    const CForceData* actor = GetActorForce();
    // Goes through persons rather than cities, so a city where nobody serves is not counted for
    // its area.
    for (int i = 0; i < kPersonCount; ++i) {
        const CPersonData* person = GetPersonData(i);
        if (!IsValidData(person) || !person->IsServing()) {
            continue;
        }
        CChiikiBuildingData* home = person->GetLocationHome();
        const CCityData* city = IsValidData(home) ? home->GetCity() : nullptr;
        if (!IsValidData(city)) {
            continue;
        }
        const int index = city->GetAreaIndex();
        if (index < 0 || index >= kAreaCount || !city->IsOfForceRuler(actor)) {
            continue;
        }
        AIAreaSurvey& area = areas[index];
        // Several persons in one city raise the city count once, but each of them adds to the
        // frontier officers below.
        if (AddDistinct(area.cityNumbers, static_cast<uint8_t>(city->GetNumber()),
                        AIAreaSurvey::kNoCity)) {
            ++area.ownCities;
        }
        if (IsActorFrontier(city)) {
            ++area.frontierOfficers;
        }
        const CUnitData* unit = person->GetLocation();
        // A governor is a unit leader who stands in the garrison of his own home building, and
        // that building must be a city.
        if ((person->GetFlags() & CPersonData::kFlagUnitLeader) != 0 && home->IsCityKind() &&
            unit == &home->Garrison() && unit->IsGarrison() &&
            AddDistinct(area.governorNumbers, static_cast<uint16_t>(person->GetNumber()),
                        AIAreaSurvey::kNoPerson)) {
            ++area.governors;
        }
        const int status = person->GetStatus();
        if (status == kStatusRuler || status == kStatusCommander) {
            ++area.rulersAndCommanders;
        }
    }
}

int CAIIninPlan::PlanCorps(AICityTable& table, int corps, int wanted) const {
    std::array<AIAreaSurvey, kAreaCount> areas;
    SurveyAreas(areas);
    CAreaList rear;
    CAreaList front;
    for (int i = 0; i < kAreaCount; ++i) {
        const AIAreaSurvey& area = areas[i];
        CAreaData* record = GetAreaData(i);
        // An area qualifies with two or more own cities, a governor to take it over, and no ruler
        // or commander present.
        if (area.ownCities <= 1 || area.rulersAndCommanders != 0 || area.governors == 0 ||
            !IsValidData(record)) {
            continue;
        }
        if (area.frontierOfficers == 0) {
            rear.AddTail(record);
        } else {
            // An area with 12 frontier officers and 3 cities scores 15; the highest scores are
            // served first.
            record->SetLinkWord(area.frontierOfficers + area.ownCities);
            front.AddTail(record);
        }
    }
    front.SortByKey(&AIScratchKey, kSortDescending);
    const CForceData* actor = GetActorForce();
    // The order of the three passes matters: cities first go to their present force's leader, then
    // the rear and the chosen front areas overwrite that.
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (IsValidData(city) && actor->IsRulerOf(city)) {
            table[i] = {AICityAssignment::kAssigned, city->GetForceLeader()};
        } else {
            table[i] = {};
        }
    }
    for (CGameData* record : rear) {
        AssignAreaCities(table, areas[record->GetIndex()], actor->GetRuler());
    }
    int count = corps;
    for (CGameData* record : front) {
        // Counting starts from the existing corps, so only the gap up to the wanted number is
        // filled; front areas left over keep their owners' leaders.
        if (count >= wanted) {
            break;
        }
        const AIAreaSurvey& area = areas[record->GetIndex()];
        CPersonList governors;
        governors.SetFromWordIndices(area.governorNumbers.data(), kCityCount);
        governors.SortByKey(&CPersonList::KeyRankOrder, kSortDescending);
        AssignAreaCities(table, area, static_cast<CPersonData*>(governors.GetHead()));
        ++count;
    }
    return count;
}

// The first open entry fixes the leader and the pass gathers his other cities. With leaders A, B,
// A the first call takes cities 0 and 2 and returns true, the second takes city 1 and returns
// false.
bool CAIIninPlan::TakeCityGroup(CCityList& cities, CPersonData*& leader) {
    cities.RemoveAll();
    leader = nullptr;
    bool more = false;
    for (int i = 0; i < kCityCount; ++i) {
        AICityAssignment& entry = table_[i];
        // A city whose force has no leader has nobody to group it under.
        if ((entry.flags & AICityAssignment::kGrouped) != 0 ||
            (entry.flags & AICityAssignment::kAssigned) == 0 || !IsValidData(entry.leader) ||
            entry.leader->GetStatus() == kStatusRuler) {
            continue;
        }
        if (leader == nullptr) {
            leader = entry.leader;
        }
        if (entry.leader != leader) {
            more = true;
            continue;
        }
        CCityData* city = GetCityData(i);
        if (IsValidData(city)) {
            cities.AddTail(city);
        }
        // Set even when the city record is not valid, so the entry is not offered again; a group
        // can therefore come out empty.
        entry.flags |= AICityAssignment::kGrouped;
    }
    return more;
}

void CAIIninPlan::ShareStores(CIninOrder& order) const {
    const CForceData* actor = GetActorForce();
    int officers = 0;
    int troops = 0;
    int funds = 0;
    int food = 0;
    order.cities.SumCityTotals(officers, troops, funds, food);
    const int serving = actor->CountServingPersons();
    // The product is formed in double because funds times officers can exceed an int; the cast
    // drops the fraction. Funds of 10000 with 15 of 60 officers give 2500.
    order.funds =
        serving > 0 ? static_cast<int>(static_cast<double>(actor->GetFunds()) * officers / serving)
                    : 0;
    // The group's troops count its garrisons, and so does the realm's
    // whole: the ruler keeps the food of the soldiers he keeps.
    const int soldiers = actor->GetTotalSoldiers() + actor->GetTotalSecondSoldiers();
    order.food = 0;
    if (soldiers > 0) {
        order.food = static_cast<int>(static_cast<double>(actor->GetFood()) * troops / soldiers);
        return;
    }
    // Without soldiers there is no troop ratio, so food is split by cities: 3 of 9 ruled cities
    // take 3000 of 9000.
    CCityList ruled;
    const int ruledCount = actor->CollectRulerCities(ruled);
    if (ruledCount > 0) {
        order.food = static_cast<int>(static_cast<double>(actor->GetFood()) *
                                      order.cities.GetCount() / ruledCount);
    }
}

CProcess* CAIIninPlan::MakeProcess() {
    CIninOrder order;
    order.policy = -1;
    if (!corps_.IsEmpty()) {
        order.mode = CIninOrder::kDissolve;
        order.corps = static_cast<CForceData*>(corps_.RemoveHead());
    } else {
        CPersonData* leader = nullptr;
        bool more = TakeCityGroup(order.cities, leader);
        // Skips groups that came out empty while another leader is still waiting.
        while (order.cities.IsEmpty() && more) {
            more = TakeCityGroup(order.cities, leader);
        }
        if (order.cities.IsEmpty()) {
            return nullptr;
        }
        order.mode = CIninOrder::kCreate;
        order.policy = 0;
        order.policyTarget = kNoTypedId;
        ShareStores(order);
    }
    return new CIninProcess(this, GetActorLeader(), order);
}
