#include "tests/game/flow/diplomacy_across_map.h"

#include <functional>

#include "game/flow/execution/diplomacy.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/flow/flow_host.h"

namespace flowtest {

namespace {

// The field units whose leaders become the envoys (and the prisoner): of
// those without orders (u % 4 == 1), none that the travel missions or the
// stratagems take. Unit u belongs to realm u % 50.
constexpr int kGiftEnvoyUnit = 113;
constexpr int kRequestEnvoyUnit = 117;
constexpr int kReturnEnvoyUnit = 121;
constexpr int kPrisonerUnit = 221;
constexpr int kSurrenderEnvoyUnit = 125;

constexpr int kRealmCount = 50;

int RealmOf(int unit) {
    return unit % kRealmCount;
}

// The officer who led field unit `unit`, moved into the garrison of his
// realm's city (realm r holds city r); the unit he led is cleared. Null when
// the world lacks him.
CPersonData* EnvoyOf(int unitIndex) {
    CUnitData* unit = GetUnitData(unitIndex);
    CForceData* force = GetForceData(RealmOf(unitIndex));
    CCityData* city = GetCityData(RealmOf(unitIndex));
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

CPersonList ListOf(CPersonData* person) {
    CPersonList list;
    list.AddTail(person);
    return list;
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
    if (CPersonData* envoy = EnvoyOf(kGiftEnvoyUnit)) {
        CGoodsBundle goods;
        goods.Set(1000, 0, 0, nullptr);
        const CPersonList officers = ListOf(envoy);
        CForceData* target = GetForceData(RealmOf(kGiftEnvoyUnit) + 1);
        issued += Issue(
            [&](CProcess* parent) { return new CZouteiProcess(parent, officers, target, goods); });
    }
    if (CPersonData* envoy = EnvoyOf(kRequestEnvoyUnit)) {
        const CPersonList officers = ListOf(envoy);
        CForceData* target = GetForceData(RealmOf(kRequestEnvoyUnit) + 1);
        CCityData* place = GetCityData(RealmOf(kRequestEnvoyUnit) + 2);
        issued += Issue(
            [&](CProcess* parent) { return new CYouseiProcess(parent, officers, target, place); });
    }
    CPersonData* prisoner = EnvoyOf(kPrisonerUnit);
    if (CPersonData* envoy = EnvoyOf(kReturnEnvoyUnit); envoy != nullptr && prisoner != nullptr) {
        const int holder = RealmOf(kReturnEnvoyUnit) + 1;
        prisoner->Capture(GetCityData(holder), true);
        prisoner->SetHomeForce(GetForceData(RealmOf(kReturnEnvoyUnit)));
        const CPersonList officers = ListOf(envoy);
        issued += Issue([&](CProcess* parent) {
            return new CHenkanProcess(parent, officers, GetForceData(holder), prisoner);
        });
    }
    if (CPersonData* envoy = EnvoyOf(kSurrenderEnvoyUnit)) {
        const CPersonList officers = ListOf(envoy);
        CForceData* target = GetForceData(RealmOf(kSurrenderEnvoyUnit) + 1);
        issued +=
            Issue([&](CProcess* parent) { return new CKankokuProcess(parent, officers, target); });
    }
    return issued;
}

}  // namespace flowtest
