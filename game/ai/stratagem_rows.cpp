/*
 * Keeps one constant row per stratagem code, joining a target collector, the demands on agents, a
 * success estimate and a process factory. A collector gathers one realm's units, buildings or
 * persons into the caller's list, narrows it with KeepIf and, except for discord and rumour, sorts
 * it so that the preferred targets come first. The value and make callbacks take generic records
 * and downcast them to the row's own kind, which lets a caller treat all stratagems alike. Rows
 * are found by position, so the table's order is tied to the codes.
 */
#include "game/ai/stratagem_rows.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/missions/stratagem_values.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

namespace {

// Each kMin and kMax bound below is inclusive: a unit with exactly 5000 soldiers can still be
// disturbed, one with 4999 cannot.
constexpr int kMinDisturbSoldiers = 5000;
constexpr int kDefaultFormation = 27;
constexpr int kMaxTargetLeadership = 80;
constexpr int kMaxEncourageMorale = 80;
constexpr int kMinReliefRoom = 3000;
constexpr int kMinReliefMorale = 25;
// MayTakeRelief treats order types 39 to 50, both ends included, as being on the move.
constexpr int kFirstMarchOrder = 39;
constexpr int kLastMarchOrder = 50;
constexpr int kMinDiscordLoyalty = 70;
constexpr int kMaxDiscordIntelligence = 90;
constexpr int kMinFireDurability = 50;
constexpr int kMaxCommanderLeadership = 90;
constexpr int kReliefStagingSoldiers = 6000;
constexpr int kAsCollected = -1;

// These three casts check nothing, so they fit only records from a list already gathered by kind.
// The row callbacks use As instead, because their targets are handed in from outside.
const CUnitData* Unit(const CGameData* record) {
    return static_cast<const CUnitData*>(record);
}
const CChiikiBuildingData* Building(const CGameData* record) {
    return static_cast<const CChiikiBuildingData*>(record);
}
const CPersonData* Person(const CGameData* record) {
    return static_cast<const CPersonData*>(record);
}

// Keeps the records of out that pass, in order; the count.
template <class Keep>
int KeepIf(CKeldDataList& out, Keep keep) {
    // The survivors go to a second list of the same accepted class, so out is not changed while
    // the loop is still walking it.
    CKeldDataList kept(out.GetAcceptedClass());
    for (CGameData* record : out) {
        if (keep(record)) {
            kept.AddTail(record);
        }
    }
    out.Copy(kept);
    return out.GetCount();
}

// The realm's units out on the map.
int CollectMapUnits(CKeldDataList& out, const CForceData* realm) {
    out.RemoveAll();
    realm->CollectRulerUnits(out);
    return KeepIf(out, [](const CGameData* r) { return Unit(r)->IsDeployed(); });
}

// The realm's buildings and cities that may be struck; none while it hides
// its information.
int CollectStrikableBuildings(CKeldDataList& out, const CForceData* realm) {
    // Emptied before the hidden check, so the early return leaves an empty list to match its count
    // of 0.
    out.RemoveAll();
    if (realm->IsInfoHidden() != 0) {
        return 0;
    }
    realm->CollectRulerBuildingsAll(out);
    // A garrison leader with leadership 90 still leaves the building open to a strike; 91 rules it
    // out.
    return KeepIf(out, [](const CGameData* r) {
        return AIIsUsableBuilding(Building(r)) &&
               AIGarrisonLeaderLeadership(Building(r)) <= kMaxCommanderLeadership;
    });
}

// Keeps the policy target's deployed units that AIIsAttackingForce accepts for the actor, lowest
// best intelligence first. That test takes a list query, so each unit is wrapped in a fresh one
// that carries the actor and has the unit as its item.
int CollectFalseReportTargets(CKeldDataList& out, CForceData* actor, CForceData* realm) {
    CollectMapUnits(out, realm);
    KeepIf(out, [actor](CGameData* r) {
        ListQueryRef query;
        query.InitUnbounded(actor);
        query.item = r;
        return AIIsAttackingForce(&query) != 0;
    });
    out.SortByKey(AIKeyUnitBestIntelligence, kSortAscending);
    return out.GetCount();
}

// Wants large units that are not yet broken, stand in a formation other than number 27 and are led
// with at most 80 leadership; the weakest led come first. The formation is tested with IsValidData
// before its index is read, and that order must stay.
int CollectDisturbTargets(CKeldDataList& out, CForceData* /*actor*/, CForceData* realm) {
    CollectMapUnits(out, realm);
    KeepIf(out, [](const CGameData* r) {
        const CUnitData* unit = Unit(r);
        const CJinkeiData* formation = unit->GetCurrentFormation();
        return unit->GetSoldiers() >= kMinDisturbSoldiers && unit->GetState() != kUnitBroken &&
               IsValidData(formation) && !formation->IsIndex(kDefaultFormation) &&
               AIUnitBestLeadership(unit) <= kMaxTargetLeadership;
    });
    out.SortByKey(AIKeyUnitBestLeadership, kSortAscending);
    return out.GetCount();
}

// Works on the actor's own units, which is why the policy target may be null here. Of the units in
// a fight and not yet elated, those with the lowest morale come first.
int CollectEncourageTargets(CKeldDataList& out, CForceData* actor, CForceData* /*realm*/) {
    CollectMapUnits(out, actor);
    KeepIf(out, [](const CGameData* r) {
        const CUnitData* unit = Unit(r);
        return unit->GetState() != kUnitElated && unit->GetMorale() <= kMaxEncourageMorale &&
               unit->IsEngaged() != 0;
    });
    out.SortByKey([](ListContext* c) { return Unit(c->item)->GetMorale(); }, kSortAscending);
    return out.GetCount();
}

// A unit on the move takes a relief only while it is fighting; one carrying
// goods never does.
bool MayTakeRelief(const CUnitData* unit) {
    const int order = unit->GetOrderType();
    if (order == CUnitData::kCommandTransport) {
        return false;
    }
    if (order >= kFirstMarchOrder && order <= kLastMarchOrder) {
        return unit->IsEngaged() != 0;
    }
    return true;
}

// Also draws on the actor's own units, fewest soldiers first. With a capacity of 10000, a unit of
// 7000 has room for 3000 and qualifies, while one of 7001 has room for 2999 and does not. Morale
// below 25 excludes a unit however much room it has.
int CollectReliefTargets(CKeldDataList& out, CForceData* actor, CForceData* /*realm*/) {
    CollectMapUnits(out, actor);
    KeepIf(out, [](const CGameData* r) {
        const CUnitData* unit = Unit(r);
        return limsub(unit->GetTroopCapacity(), unit->GetSoldiers()) >= kMinReliefRoom &&
               unit->GetMorale() >= kMinReliefMorale && MayTakeRelief(unit);
    });
    out.SortByKey([](ListContext* c) { return Unit(c->item)->GetSoldiers(); }, kSortAscending);
    return out.GetCount();
}

// The only collector with targets that does not sort: persons stay in the order the realm's list
// gave them. The status test is a range, so it relies on the values from kStatusCommander to
// kStatusOfficer lying next to each other.
int CollectDiscordTargets(CKeldDataList& out, CForceData* /*actor*/, CForceData* realm) {
    out.RemoveAll();
    realm->CollectRulerPersons(out);
    return KeepIf(out, [](const CGameData* r) {
        const CPersonData* person = Person(r);
        const int status = person->GetStatus();
        return status >= kStatusCommander && status <= kStatusOfficer &&
               person->GetLoyalty() >= kMinDiscordLoyalty &&
               person->GetAbility(kAbilityIntelligence) <= kMaxDiscordIntelligence;
    });
}

// Starts from the strikable buildings and tries the most durable first. For a realm that hides its
// information the list is already empty, and the filter and sort leave it so.
int CollectFireTargets(CKeldDataList& out, CForceData* /*actor*/, CForceData* realm) {
    CollectStrikableBuildings(out, realm);
    KeepIf(out,
           [](const CGameData* r) { return Building(r)->GetDurability() >= kMinFireDurability; });
    out.SortByKey([](ListContext* c) { return Building(c->item)->GetDurability(); },
                  kSortDescending);
    return out.GetCount();
}

// A realm without funds yields no targets at all, and the list is emptied before that test so that
// nothing stale remains. Otherwise the buildings with the weakest garrison leader come first.
int CollectSeizeTargets(CKeldDataList& out, CForceData* /*actor*/, CForceData* realm) {
    out.RemoveAll();
    if (realm->GetFunds() <= 0) {
        return 0;
    }
    CollectStrikableBuildings(out, realm);
    out.SortByKey(AIKeyGarrisonLeaderLeadership, kSortAscending);
    return out.GetCount();
}

// The rumour's pair is chosen by its own plan.
int CollectNoTargets(CKeldDataList& out, CForceData* /*actor*/, CForceData* /*realm*/) {
    out.RemoveAll();
    return 0;
}

// Null for a record that is not a unit; otherwise whatever city the unit reports, which the caller
// must be ready to find null.
CCityData* CityOfUnit(CGameData* target) {
    auto* unit = DowncastIfValid<CUnitData>(target);
    return unit != nullptr ? unit->GetCurrentCity() : nullptr;
}

CCityData* CityOfBuilding(CGameData* target) {
    auto* building = DowncastIfValid<CChiikiBuildingData>(target);
    if (building == nullptr) {
        return nullptr;
    }
    // A city is its own answer, and the kind test is what justifies the static cast. Other
    // buildings answer with the city they belong to.
    return building->IsCityKind() ? static_cast<CCityData*>(building) : building->GetCity();
}

template <class Target>
Target* As(CGameData* record) {
    return DowncastIfValid<Target>(record);
}
template <class Target>
const Target* As(const CGameData* record) {
    return DowncastIfValid<Target>(record);
}

// The success values as the command judges them when it is given.
constexpr int kAsIssued = 1;

// Gives the single-target processes one shared signature for the table. The record is downcast
// before anything is allocated, so a record of the wrong kind costs nothing and returns null. The
// second target is ignored.
template <class Process, class Target>
CCommandProcess* MakeOnTarget(CProcess* parent, const CKeldDataList& officers, CGameData* target,
                              CGameData* /*second*/) {
    Target* typed = As<Target>(target);
    return typed != nullptr ? new Process(parent, officers, typed) : nullptr;
}

// Needs two forces; if either record is not one, no process is made.
CCommandProcess* MakeRumour(CProcess* parent, const CKeldDataList& officers, CGameData* first,
                            CGameData* second) {
    CForceData* a = As<CForceData>(first);
    CForceData* b = As<CForceData>(second);
    return a != nullptr && b != nullptr ? new CRyuugenProcess(parent, officers, a, b) : nullptr;
}

// The rows must stand in code order without gaps, because AIStratagemRowOf turns a code into an
// index; a row moved or inserted elsewhere would answer for another stratagem. The values are
// positional and follow the fields of AIStratagemRow. The relief row, for example, reads: no
// policy target, 6000 staging soldiers, leadership as the ability, agents as collected, the unit's
// city, no border test, a chance of 20.
const AIStratagemRow kRows[] = {
    {kFalseReportCode, true, &IsRecordOf<CUnitData>, CollectFalseReportTargets, 0,
     kAbilityIntelligence, kAsCollected, CityOfUnit, false, 15,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return FalseReportValue(agent, As<CUnitData>(target), kAsIssued);
     },
     MakeOnTarget<CGihouProcess, CUnitData>},
    {kDisturbCode, true, &IsRecordOf<CUnitData>, CollectDisturbTargets, 0, kAbilityIntelligence,
     kAsCollected, CityOfUnit, false, 15,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return DisturbValue(agent, As<CUnitData>(target), kAsIssued);
     },
     MakeOnTarget<CKakuranProcess, CUnitData>},
    {kEncourageCode, false, &IsRecordOf<CUnitData>, CollectEncourageTargets, 0,
     kAbilityIntelligence, kAsCollected, CityOfUnit, false, 20,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return EncourageValue(agent, As<CUnitData>(target), kAsIssued);
     },
     MakeOnTarget<CGekireiProcess, CUnitData>},
    {kReliefCode, false, &IsRecordOf<CUnitData>, CollectReliefTargets, kReliefStagingSoldiers,
     kAbilityLeadership, kAsCollected, CityOfUnit, false, 20,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return ReliefValue(agent, As<CUnitData>(target), kAsIssued);
     },
     MakeOnTarget<CKyuuenProcess, CUnitData>},
    {kDiscordCode, true, &IsRecordOf<CPersonData>, CollectDiscordTargets, 0, kAbilityIntelligence,
     kSortAscending, nullptr, false, 20,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return DiscordValue(agent, As<CPersonData>(target));
     },
     MakeOnTarget<CRikanProcess, CPersonData>},
    {kFireCode, true, &IsRecordOf<CChiikiBuildingData>, CollectFireTargets, 0, kAbilityWar,
     kAsCollected, CityOfBuilding, true, 20,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return FireValue(agent, As<CChiikiBuildingData>(target));
     },
     MakeOnTarget<CYakiuchiProcess, CChiikiBuildingData>},
    // The seize plan weighs an agent by the funds he could take: the item
    // and captive outcomes are the process's own business.
    {kSeizeCode, true, &IsRecordOf<CChiikiBuildingData>, CollectSeizeTargets, 0, kAbilityWar,
     kAsCollected, CityOfBuilding, false, 20,
     [](const CPersonData* agent, CGameData* target, CGameData*) {
         return SeizeFundsValue(agent, As<CChiikiBuildingData>(target));
     },
     MakeOnTarget<CDasshuProcess, CChiikiBuildingData>},
    {kRumourCode, true, &IsRecordOf<CForceData>, CollectNoTargets, 0, kAbilityIntelligence,
     kSortDescending, nullptr, false, 20,
     [](const CPersonData* agent, CGameData* first, CGameData* second) {
         // The only value callback that reads the second target.
         return RumourValue(agent, As<CForceData>(first), As<CForceData>(second));
     },
     MakeRumour},
};

}  // namespace

const AIStratagemRow& AIStratagemRowOf(int code) {
    // The code must lie within 25 to 32, as it is not checked here. Code 27 gives index 2, the
    // encourage row.
    return kRows[code - kFalseReportCode];
}
