#include "tests/game/flow/stratagems_across_map.h"

#include "game/flow/execution/stratagems.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"
#include "tests/game/flow/flow_host.h"

namespace flowtest {

namespace {

constexpr int kBuildingsPerCity =
    fixtures::FullWorld::kBuildingCount / fixtures::FullWorld::kCityCount;

// Field unit u (of realm u % 50, an ordinary officer's, without orders)
// enters its realm's city; its leader, now of that city's garrison, is the
// one officer of the list.
CPersonList OfficerOf(int u) {
    CUnitData* unit = GetUnitData(u);
    CPersonData* leader = unit->GetLeader();
    GetCityData(unit->GetForce()->GetIndex())->TakeInUnit(unit, false);
    CPersonList officers;
    officers.AddTail(leader);
    return officers;
}

// The first regional building of the city passes to the force; it stands
// sturdy enough to burn.
CChiikiBuildingData* HandOverBuildingOf(int city, int force) {
    CChiikiBuildingData* building =
        GetChiikiBuildingByIndex(fixtures::FullWorld::kCityCount + city * kBuildingsPerCity);
    building->ChangeGarrisonForce(GetForceData(force), true);
    building->SetDurability(500);
    return building;
}

void Issue(const Host::Make& make) {
    Host host(make);
    host.RunUntilBack();
}

int CountStratagemParties() {
    int n = 0;
    for (int u = 0; u < kUnitCount; ++u) {
        const CUnitData* unit = GetUnitData(u);
        const int type = IsValidData(unit) ? unit->GetOrderType() : -1;
        n += type >= kFalseReportCode && type <= kRumourCode ? 1 : 0;
    }
    return n;
}

}  // namespace

int SendOfficersOnStratagems() {
    // Units 69, 73, 77, 81, 85 and 101, 105, 109 (realms 19 to 35 and 1, 5,
    // 9) stand by their cities; units two on (of realms two on) are the
    // enemies, units fifty on (of the same realm) the friends.
    const CPersonList deceiver = OfficerOf(69);
    Issue([&deceiver](CProcess* parent) {
        return new CGihouProcess(parent, deceiver, GetUnitData(71));
    });

    const CPersonList disturber = OfficerOf(73);
    Issue([&disturber](CProcess* parent) {
        return new CKakuranProcess(parent, disturber, GetUnitData(75));
    });

    const CPersonList encourager = OfficerOf(77);
    CUnitData* downcast = GetUnitData(127);
    downcast->SetMorale(60);
    Issue([&encourager, downcast](CProcess* parent) {
        return new CGekireiProcess(parent, encourager, downcast);
    });

    const CPersonList reliever = OfficerOf(81);
    GetCityData(31)->SetGarrisonSoldiers(6000, 0);
    CUnitData* weak = GetUnitData(131);
    weak->SetSoldiers(2000, kMaxUnitSoldiers);
    Issue(
        [&reliever, weak](CProcess* parent) { return new CKyuuenProcess(parent, reliever, weak); });

    const CPersonList plotter = OfficerOf(85);
    CPersonData* doubter = GetUnitData(87)->GetLeader();
    doubter->SetLoyalty(60);
    Issue([&plotter, doubter](CProcess* parent) {
        return new CRikanProcess(parent, plotter, doubter);
    });

    const CPersonList burner = OfficerOf(101);
    CChiikiBuildingData* store = HandOverBuildingOf(1, 3);
    Issue(
        [&burner, store](CProcess* parent) { return new CYakiuchiProcess(parent, burner, store); });

    const CPersonList raider = OfficerOf(105);
    CChiikiBuildingData* treasury = HandOverBuildingOf(5, 7);
    Issue([&raider, treasury](CProcess* parent) {
        return new CDasshuProcess(parent, raider, treasury);
    });

    const CPersonList gossip = OfficerOf(109);
    Issue([&gossip](CProcess* parent) {
        return new CRyuugenProcess(parent, gossip, GetForceData(11), GetForceData(12));
    });
    return CountStratagemParties();
}

}  // namespace flowtest
