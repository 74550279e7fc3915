#include "tests/game/flow/diplomacy_across_map.h"

#include <functional>

#include "game/flow/diplomacy.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "tests/game/flow/flow_host.h"

namespace flowtest {

namespace {

constexpr int kEnvoyUnitBase = 100;
constexpr int kCaptiveUnitBase = 150;

// The officer who led field unit `unit`, moved into the garrison of his
// realm's city; the unit he led is cleared. Null when the world lacks him.
CPersonData* EnvoyOf(int unitIndex, int realm) {
    CUnitData* unit = GetUnitData(unitIndex);
    CForceData* force = GetForceData(realm);
    CCityData* city = GetCityData(realm);
    if (!IsValidData(unit) || !IsValidData(force) || !IsValidData(city)) {
        return nullptr;
    }
    CPersonData* person = unit->GetLeader();
    if (!IsValidData(person)) {
        return nullptr;
    }
    person->JoinUnit(&city->Garrison(), true, force);
    unit->HideOnMap();
    unit->LeaveForce();
    unit->ResetUnit();
    return person;
}

// Issues the mission made by `make`; 1 when its party set out.
int Issue(const std::function<CProcess*(CProcess*)>& make) {
    CUnitData* slot = FindFreeUnitData();
    Host host(make);
    host.RunUntilBack();
    return slot != nullptr && slot->IsValid() && slot->GetOrderType() >= kGiftCode &&
                   slot->GetOrderType() <= kSurrenderCode
               ? 1
               : 0;
}

}  // namespace

int SendEnvoysAcrossTheMap() {
    int issued = 0;
    auto envoys = [](CPersonData* envoy) {
        CPersonList list;
        list.AddTail(envoy);
        return list;
    };
    if (CPersonData* envoy = EnvoyOf(kEnvoyUnitBase + 1, 1)) {
        CGoodsBundle goods;
        goods.Set(1000, 0, 0, nullptr);
        const CPersonList officers = envoys(envoy);
        issued += Issue([&](CProcess* parent) {
            return new CZouteiProcess(parent, officers, GetForceData(2), goods);
        });
    }
    if (CPersonData* envoy = EnvoyOf(kEnvoyUnitBase + 2, 2)) {
        const CPersonList officers = envoys(envoy);
        issued += Issue([&](CProcess* parent) {
            return new CYouseiProcess(parent, officers, GetForceData(3), GetCityData(4));
        });
    }
    CPersonData* prisoner = EnvoyOf(kCaptiveUnitBase + 3, 3);
    if (CPersonData* envoy = EnvoyOf(kEnvoyUnitBase + 3, 3); envoy != nullptr && prisoner) {
        prisoner->Capture(GetCityData(4), true);
        prisoner->SetHomeForce(GetForceData(3));
        const CPersonList officers = envoys(envoy);
        issued += Issue([&](CProcess* parent) {
            return new CHenkanProcess(parent, officers, GetForceData(4), prisoner);
        });
    }
    if (CPersonData* envoy = EnvoyOf(kEnvoyUnitBase + 4, 4)) {
        const CPersonList officers = envoys(envoy);
        issued += Issue([&](CProcess* parent) {
            return new CKankokuProcess(parent, officers, GetForceData(5));
        });
    }
    return issued;
}

}  // namespace flowtest
