#include "tests/game/flow/missions_across_map.h"

#include "game/flow/execution/missions.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"
#include "tests/game/flow/flow_host.h"

namespace flowtest {

namespace {

constexpr int kBuildingsPerCity =
    fixtures::FullWorld::kBuildingCount / fixtures::FullWorld::kCityCount;

// Field unit u (an ordinary officer's, without orders) enters the city of
// its force; its leader is then an officer of that city's garrison.
CPersonData* BringHome(int u) {
    CUnitData* unit = GetUnitData(u);
    CPersonData* leader = unit->GetLeader();
    CForceData* force = unit->GetForce();
    CCityData* city = GetCityData(force->GetIndex());
    city->TakeInUnit(unit, false);
    return leader;
}

// A regional building of the city held by the city's own force.
CChiikiBuildingData* OwnBuildingNear(int city) {
    const CForceData* force = GetCityData(city)->GetForce();
    for (int k = 0; k < kBuildingsPerCity; ++k) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(fixtures::FullWorld::kCityCount +
                                                                 city * kBuildingsPerCity + k);
        if (IsValidData(building) && building->GetForce() == force) {
            return building;
        }
    }
    return GetCityData(city);
}

void Issue(const Host::Make& make) {
    Host host(make);
    host.RunUntilBack();
}

int CountParties() {
    int n = 0;
    for (int u = 0; u < kUnitCount; ++u) {
        const CUnitData* unit = GetUnitData(u);
        n += IsValidData(unit) && (unit->GetFlags() & CUnitData::kFlagMission) != 0 ? 1 : 0;
    }
    return n;
}

}  // namespace

int SendOfficersOnMissions() {
    // Units 53, 57, 61 and 65 (forces 3, 7, 11, 15) stand by their cities.
    CPersonList summoned;
    summoned.AddTail(BringHome(53));
    Issue([&summoned](CProcess* parent) {
        return new CYobiyoseProcess(parent, summoned, OwnBuildingNear(3));
    });

    CPersonList movers;
    movers.AddTail(BringHome(57));
    Issue([&movers](CProcess* parent) {
        return new CIdouProcess(parent, movers, OwnBuildingNear(7));
    });

    CPersonList searchers;
    searchers.AddTail(BringHome(61));
    Issue([&searchers](CProcess* parent) {
        return new CTansakuProcess(parent, searchers, OwnBuildingNear(11));
    });

    // The recruiter goes for the leader of a field unit of realm 16.
    CPersonList recruiters;
    recruiters.AddTail(BringHome(65));
    CPersonData* target = GetUnitData(66)->GetLeader();
    target->SetLoyaltyTo(80, GetForceData(15));
    Issue([&recruiters, target](CProcess* parent) {
        return new CTouyouProcess(parent, recruiters, target);
    });
    return CountParties();
}

}  // namespace flowtest
