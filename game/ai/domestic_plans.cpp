/*
 * Runs six domestic commands of a computer force from one table, whose rows say which buildings
 * qualify, how they are sorted and which officers and process are used. Start checks funds and
 * lists the targets; HasMore checks what is left. CanContinue takes the first target and picks
 * officers for it, and MakeProcess turns them into a process, so CanContinue must come first.
 * Conscription shares the target list but adds its own tests of funds and food and works out a
 * number of soldiers.
 */
#include "game/ai/domestic_plans.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/process/flow_calendar.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"

// What each domestic plan varies.
struct AIDomesticRow {
    // Must equal the row's position in kRows, because RowOf uses the code as an index and does not
    // compare this field.
    int code;
    // Cities (else the regional buildings that are not cities).
    bool cities;
    // The target still needs the command (its flag clear, room to grow).
    bool (*needs)(const CChiikiBuildingData* target);
    // Sort key, highest first; the query's reference is the actor.
    ListKeyFunc key;
    // Passed to AIPickWorkOfficers when officers are picked for the target.
    AIAbility ability;
    // Null in the conscription row, whose plan builds its process in its own MakeProcess.
    CProcess* (*make)(CProcess* parent, const CKeldDataList& officers);
    // Funds of at least 501 to start and above 500 to go on.
    bool pays;
};

namespace {

constexpr int kPaidMinimum = 501;
constexpr int kConscriptionFundsFloor = 1000;
// Added to the sort key of frontier targets to move them forward. A frontier building with 300
// durability lost gets 1300 and goes before an inner one that lost 1200.
constexpr int kFrontierCityBonus = 500000;
constexpr int kFrontierRepairBonus = 1000;
constexpr int kFrontierTrainingBonus = 100;
constexpr int kFullMorale = 100;
constexpr int kHarvestMonth = 7;
constexpr int kMonthsPerYear = 12;

// The cast is unchecked, so this may be used only where the record is known to be a city, as in
// rows with cities set to true.
const CCityData* City(const CGameData* record) {
    return static_cast<const CCityData*>(record);
}
const CChiikiBuildingData* Building(const CGameData* record) {
    return static_cast<const CChiikiBuildingData*>(record);
}
// Works only when the sort was given a ListQueryRef, which CollectTargets does for every row.
const CForceData* Actor(ListContext* context) {
    return static_cast<const CForceData*>(static_cast<ListQueryRef*>(context)->ref);
}
bool HasGarrisonOfficer(const CChiikiBuildingData* target) {
    return !target->Garrison().Officers().empty();
}
bool CityFlagClear(const CChiikiBuildingData* target, uint32_t flag) {
    return (City(target)->GetCityFlags() & flag) == 0;
}
bool PeriodFlagClear(const CChiikiBuildingData* target, int flag) {
    return (target->GetPeriodFlags() & flag) == 0;
}
// Population first; the room left only breaks ties.
int PopulationKey(const CCityData* city, int value) {
    // The product has to fit an int, which holds for populations up to about 2.1 million. The
    // factor of 1000 leaves the lower digits to the room left, which must stay below 1000 to be no
    // more than a tie-breaker.
    return city->GetPopulation() * 1000 + limsub(CCityData::kMaxCityValue, value);
}

// The order of the rows is part of the contract with RowOf. A new command needs its row at the
// position of its code.
constexpr AIDomesticRow kRows[] = {
    {kPatrolCode, true,
     [](const CChiikiBuildingData* t) {
         // A city patrolled already, or with public order at its maximum, gains nothing from the
         // command and is left out.
         return CityFlagClear(t, CCityData::kFlagPatrolled) &&
                City(t)->GetPublicOrder() < CCityData::kMaxCityValue;
     },
     [](ListContext* c) { return PopulationKey(City(c->item), City(c->item)->GetPublicOrder()); },
     kAbilityIntelligence,
     [](CProcess* parent, const CKeldDataList& officers) -> CProcess* {
         return new CJunsatsuProcess(parent, officers);
     },
     true},
    {kCommerceCode, true,
     [](const CChiikiBuildingData* t) {
         // The limit is the city's own maximum here, not the common one used for public order.
         // Farming below works the same way.
         return CityFlagClear(t, CCityData::kFlagCommerceDone) &&
                City(t)->GetCommerce() < City(t)->GetMaxCommerce();
     },
     [](ListContext* c) { return PopulationKey(City(c->item), City(c->item)->GetCommerce()); },
     kAbilityPolitics,
     [](CProcess* parent, const CKeldDataList& officers) -> CProcess* {
         return new CShougyouProcess(parent, officers);
     },
     true},
    {kCultivationCode, true,
     [](const CChiikiBuildingData* t) {
         return CityFlagClear(t, CCityData::kFlagCultivated) &&
                City(t)->GetFarming() < City(t)->GetMaxFarming();
     },
     [](ListContext* c) { return PopulationKey(City(c->item), City(c->item)->GetFarming()); },
     kAbilityPolitics,
     [](CProcess* parent, const CKeldDataList& officers) -> CProcess* {
         return new CKaikonProcess(parent, officers);
     },
     true},
    {kRepairCode, false,
     [](const CChiikiBuildingData* t) {
         return PeriodFlagClear(t, kPeriodRepaired) && t->GetDurability() < t->GetMaxDurability();
     },
     [](ListContext* c) {
         const CChiikiBuildingData* b = Building(c->item);
         return b->GetMaxDurability() - b->GetDurability() +
                (AIIsFrontierBuilding(Actor(c), b) ? kFrontierRepairBonus : 0);
     },
     kAbilityLeadership,
     [](CProcess* parent, const CKeldDataList& officers) -> CProcess* {
         return new CKaishuuProcess(parent, officers);
     },
     true},
    {kConscriptionCode, true,
     [](const CChiikiBuildingData* t) {
         return CityFlagClear(t, CCityData::kFlagConscripted) && City(t)->GetConscriptable() > 0;
     },
     [](ListContext* c) {
         // Cities with more people to conscript come first, and the bonus moves those on the
         // actor's frontier ahead by 500000.
         const CCityData* city = City(c->item);
         return city->GetConscriptable() +
                (AICityHasActorFrontier(Actor(c), city) ? kFrontierCityBonus : 0);
     },
     kAbilityLeadership, nullptr, false},
    {kTrainingCode, false, &AIIsTrainable,
     [](ListContext* c) {
         const CChiikiBuildingData* b = Building(c->item);
         // Lower morale gives a higher key. A frontier building with morale 99 gets 1 + 100 = 101
         // and so still goes before an inner one with morale 0, which gets 100.
         return limsub(kFullMorale, b->GetMorale()) +
                (AIIsFrontierBuilding(Actor(c), b) ? kFrontierTrainingBonus : 0);
     },
     kAbilityWar,
     [](CProcess* parent, const CKeldDataList& officers) -> CProcess* {
         return new CKunrenProcess(parent, officers);
     },
     false},
};

const AIDomesticRow& RowOf(int code) {
    // There is no range check, so the code must be that of a row in the table.
    return kRows[code];
}

}  // namespace

bool AIIsTrainable(const CChiikiBuildingData* building) {
    // Serves as the training row's test too, so a change here also changes which buildings the
    // training plan picks. A building without soldiers has nobody to train.
    return PeriodFlagClear(building, kPeriodTrained) && building->GetMorale() < kFullMorale &&
           building->GetSoldiers() > 0;
}

int AIFoodMonthsWanted(int month) {
    // Counts the months to the next month 7 and adds one. Month 3 gives 4 + 1 = 5 and month 12
    // gives 7 + 1 = 8. In month 7 itself the count goes to the next year, 12 + 1 = 13, the highest
    // result.
    const int untilHarvest =
        month < kHarvestMonth ? kHarvestMonth - month : kHarvestMonth + kMonthsPerYear - month;
    return untilHarvest + 1;
}

CAIDomesticPlan::CAIDomesticPlan(CProcess* parent, int32_t code, CGameData* actor)
    : CAIPlan(parent, code, actor), row_(RowOf(code)) {}

int CAIDomesticPlan::Start() {
    if (IsAvailable() == 0) {
        return 0;
    }
    // Only rows that pay have this limit. Training has none, and conscription makes its own
    // stricter tests.
    if (row_.pays && GetActorForce()->GetFunds() < kPaidMinimum) {
        return 0;
    }
    return CollectTargets() ? 1 : 0;
}

bool CAIDomesticPlan::HasMore() {
    if (GetBudget() <= 0 || targets_.IsEmpty()) {
        return false;
    }
    // Funds are read again for each round, since they may have fallen since Start.
    return !row_.pays || GetActorForce()->GetFunds() >= kPaidMinimum;
}

bool CAIDomesticPlan::CanContinue() {
    return DrawOfficers();
}

CProcess* CAIDomesticPlan::MakeProcess() {
    // Uses the officers left by the last successful DrawOfficers. A row without a make function
    // must not get here.
    return row_.make(this, officers_);
}

bool CAIDomesticPlan::CollectTargets() {
    CChiikiBuildingList own;
    if (row_.cities) {
        CollectOwnCities(own, nullptr);
    } else {
        CollectOwnBuildings(own, nullptr);
    }
    // Cleared first, so a second Start does not add to the old list.
    targets_.RemoveAll();
    for (CGameData* record : own) {
        const CChiikiBuildingData* target = Building(record);
        // A target without an officer in its garrison is left out, as nobody there could do the
        // work.
        if (row_.needs(target) && HasGarrisonOfficer(target)) {
            targets_.AddTail(record);
        }
    }
    ListQueryRef query;
    query.InitUnbounded(GetActor());
    // Highest key first, because DrawOfficers takes targets from the head. The query carries the
    // actor to the keys that ask about his frontier.
    targets_.SortByKeyWithQuery(row_.key, query, kSortDescending);
    return !targets_.IsEmpty();
}

bool CAIDomesticPlan::DrawOfficers() {
    officers_.RemoveAll();
    // The target is removed before officers are picked, so one that yields none is given up and
    // the next call goes on to the following target.
    target_ = static_cast<CChiikiBuildingData*>(targets_.RemoveHead());
    if (target_ == nullptr) {
        return false;
    }
    return AIPickWorkOfficers(officers_, target_, row_.ability) > 0;
}

CAIJunsatsuPlan::CAIJunsatsuPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kPatrolCode, actor) {}

CAIShougyouPlan::CAIShougyouPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kCommerceCode, actor) {}

CAIKaikonPlan::CAIKaikonPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kCultivationCode, actor) {}

CAIKaishuuPlan::CAIKaishuuPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kRepairCode, actor) {}

CAIKunrenPlan::CAIKunrenPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kTrainingCode, actor) {}

CAIChouheiPlan::CAIChouheiPlan(CProcess* parent, CGameData* actor)
    : CAIDomesticPlan(parent, kConscriptionCode, actor) {}

int CAIChouheiPlan::Start() {
    if (IsAvailable() == 0) {
        return 0;
    }
    const CForceData* force = GetActorForce();
    // The limit is strict: funds of exactly 1000 are not enough to start, while CanContinue
    // accepts exactly 1000 left over.
    if (AIWordOf(force).GetFlag11() != 0 || force->GetFunds() <= kConscriptionFundsFloor) {
        return 0;
    }
    int months = 0;
    int total = 0;
    int need = 0;
    AIFundsMonths(months, total, need, force);
    // Funds must cover the need and last longer than kConscriptionFundsMonths, because more
    // soldiers add to the upkeep.
    if (total < need || months <= kConscriptionFundsMonths) {
        return 0;
    }
    AIFoodMonths(months, total, need, force);
    // The same three variables are filled again, now for food. The store must last until the
    // harvest and one month more: in month 3 that is at least 5 months.
    if (total < need || months < AIFoodMonthsWanted(GetCurrentMonth())) {
        return 0;
    }
    return CollectTargets() ? 1 : 0;
}

bool CAIChouheiPlan::CanContinue() {
    // Reset first, so a failed draw does not leave the number from the city before.
    soldiers_ = 0;
    if (!DrawOfficers()) {
        return false;
    }
    soldiers_ = GetMaxConscription(static_cast<CCityData*>(target_), officers_);
    // At least 1000 must remain after the cost. With funds of 3000 a cost of 2000 passes and 2500
    // does not. The city is already off the list by then, so a refusal gives it up for this run.
    return GetActorForce()->GetFunds() - GetConscriptionCost(soldiers_) >= kConscriptionFundsFloor;
}

CProcess* CAIChouheiPlan::MakeProcess() {
    // Both officers_ and soldiers_ come from CanContinue, so it must have returned true just
    // before.
    return new CChouheiProcess(this, officers_, soldiers_);
}
