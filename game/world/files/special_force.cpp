#include "game/world/files/special_force.h"

#include <cstdint>
#include <vector>

#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Option flag 0 of "FlagData": the special force stays in the game.
constexpr int32_t kOptionFlag0 = 1 << 2;

bool IsSpecialForcePerson(const CPersonData& person) {
    return person.GetKey() >= kFirstSpecialForcePersonKey &&
           person.GetKey() <= kLastSpecialForcePersonKey;
}

// The garrison's officers are taken out of it, none left pointing at a
// garrison that no longer lists him: the special persons wait for their
// caller, anyone else goes free at the place. It is left without officers
// and forceless in the state.
void ResetGarrison(CChiikiBuildingData* place, int state) {
    CUnitData& garrison = place->Garrison();
    const std::vector<CPersonData*> officers = garrison.Officers();
    for (CPersonData* person : officers) {
        if (IsSpecialForcePerson(*person)) {
            person->RemoveFromLocation();
            person->SetLocation(nullptr);
        } else {
            person->BecomeFree(place, true);
        }
    }
    garrison.Officers().clear();
    place->SetGarrisonForce(nullptr);
    place->SetGarrisonState(state);
}

}  // namespace

void DissolveSpecialForce(bool forced) {
    const int32_t flagData = platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData);
    if (!forced && (flagData & kOptionFlag0) != 0) {
        return;
    }
    // Both places are cleared whether they are in the game or not.
    CChiikiBuildingData* city = GetCityByNumber(kSpecialForceCity);
    CChiikiBuildingData* building = GetBuildingByNumber(kSpecialForceBuilding);
    // The force is the garrison's before the garrison is cleared.
    CForceData* force = city != nullptr ? city->Garrison().GetForce() : nullptr;
    if (!IsValidData(force)) {
        force = FindTopForceByKokugou(kSpecialForceTitle, true);
    }
    for (CChiikiBuildingData* place : {city, building}) {
        if (place != nullptr) {
            ResetGarrison(place, kUnitUnused);
        }
    }
    for (int key = kFirstSpecialForcePersonKey; key <= kLastSpecialForcePersonKey; ++key) {
        if (CPersonData* person = GetPersonByKey(key)) {
            person->RemoveFromLocation();
            person->SetLocation(nullptr);
            person->SetStatus(kStatusDead);
        }
    }
    if (force != nullptr) {
        force->SetLeader(nullptr);
        const std::vector<CCityData*> cities = force->Cities();
        for (const CCityData* owned : cities) {
            force->RemoveCity(owned);
        }
    }
    SetGameFlag(kSpecialForceFlag, false);
    // The city left the game: the count the saves keep follows it.
    GetGameState().cityCount = CountValidCities();
}

void ActivateSpecialForce() {
    CCityData* city = GetCityByNumber(kSpecialForceCity);
    CBuildingData* building = GetBuildingByNumber(kSpecialForceBuilding);
    if (city == nullptr || building == nullptr) {
        return;
    }
    for (CChiikiBuildingData* place :
         {static_cast<CChiikiBuildingData*>(city), static_cast<CChiikiBuildingData*>(building)}) {
        ResetGarrison(place, kUnitNormal);
    }
    city->SetCity(city);
    city->SetBuildingType(0);
    building->SetCity(city);
    building->SetBuildingType(1);
    CForceData* force = FindTopForceByKokugou(kSpecialForceTitle, true);
    CPersonData* ruler = GetPersonByKey(kFirstSpecialForcePersonKey);
    for (int key = kFirstSpecialForcePersonKey; key <= kLastSpecialForcePersonKey; ++key) {
        if (CPersonData* person = GetPersonByKey(key)) {
            person->JoinUnit(&city->Garrison(), true, force);
        }
    }
    if (ruler != nullptr) {
        ruler->SetStatus(kStatusRuler, force);
    }
    if (force != nullptr) {
        force->SetLeader(ruler);
        // A force that holds the city already keeps it listed once.
        force->RemoveCity(city);
        force->AddCity(city);
        building->SetGarrisonForce(force);
    }
    SetGameFlag(kSpecialForceFlag, true);
    city->BuildTerritory();
    GetGameState().cityCount = CountValidCities();
}
