// A person's status changes through capture and release.
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kNoUnitPosition = 9;
// A serving person who goes free keeps at most this loyalty to his realm.
constexpr int kFreedLoyaltyCeiling = 45;

// The city a person going free without a place starts from: his release
// place's, else his mission's home city (a random default building's when
// the home is gone), else the city his unit stands in.
CCityData* FreedomCentre(const CPersonData& person) {
    if (const CChiikiBuildingData* release = person.GetReleasePlace()) {
        return release->GetCity();
    }
    const CUnitData* unit = person.GetLocation();
    if (unit == nullptr) {
        return nullptr;
    }
    if ((unit->GetFlags() & CUnitData::kFlagMission) != 0) {
        const CChiikiBuildingData* home = unit->GetHomeBuilding();
        if (!IsValidData(home)) {
            home = PickRandomCity();
        }
        return home != nullptr ? home->GetCity() : nullptr;
    }
    return unit->GetCurrentCity();
}

// A random regional building of the cities next to the centre.
CChiikiBuildingData* RandomPlaceNear(const CCityData* centre) {
    if (!IsValidData(centre)) {
        return nullptr;
    }
    CKeldDataList cities;
    centre->CollectNeighbourCities(cities);
    CKeldDataList buildings;
    for (const CGameData* city : cities) {
        static_cast<const CCityData*>(city)->CollectBuildings(buildings, nullptr, true);
    }
    return static_cast<CChiikiBuildingData*>(buildings.GetRandom());
}

// A random regional building of the centre city itself.
CChiikiBuildingData* RandomPlaceIn(const CCityData* centre) {
    if (!IsValidData(centre)) {
        return nullptr;
    }
    CKeldDataList buildings;
    centre->CollectBuildings(buildings, nullptr, true);
    return static_cast<CChiikiBuildingData*>(buildings.GetRandom());
}

// Where a person going free without a given place lands: next to the
// centre, else in the centre, else in any city. Null only in a world
// without a building.
CChiikiBuildingData* FreedomPlace(const CPersonData& person) {
    const CCityData* centre = FreedomCentre(person);
    if (CChiikiBuildingData* near = RandomPlaceNear(centre)) {
        return near;
    }
    if (CChiikiBuildingData* in = RandomPlaceIn(centre)) {
        return in;
    }
    return PickRandomCity();
}

}  // namespace

void CPersonData::SetStatus(int status, CForceData* force) {
    if (status_ == kStatusStrategist && status != kStatusStrategist) {
        CForceData* post = IsValidData(force) ? force : GetTopForce();
        if (post != nullptr && post->GetStrategist() == this) {
            post->GetTopForce()->SetStrategist(nullptr);
        }
    }
    status_ = status;
}

int CPersonData::RemoveFromLocation() {
    if (location_ == nullptr) {
        return 0;
    }
    switch (status_) {
        case kStatusRuler:
        case kStatusCommander:
        case kStatusStrategist:
        case kStatusOfficer:
            location_->RemoveOfficer(this);
            return 1;
        case kStatusCaptive:
            location_->RemoveCaptive(this);
            return 1;
        case kStatusFree:
            location_->RemoveFreePerson(this);
            return 1;
        case kStatusUndiscovered:
            location_->RemoveUnknownPerson(this);
            return 1;
        default:
            return 0;
    }
}

void CPersonData::StampStatusYear() {
    SetStatusYear(GetGameState().GetYear());
}

int CPersonData::Capture(CMapObjectData* holder, bool removeFirst) {
    if (!IsValidData(holder) || holder->GetUnit() == nullptr) {
        return 0;
    }
    if (removeFirst) {
        RemoveFromLocation();
    }
    CForceData* home = GetForce();
    if (status_ == kStatusRuler) {
        SetFlagMask(kFlagCapturedRuler, true);
    }
    SetStatus(kStatusCaptive, home);
    countdown_ = 0;
    SetShakui(kNoShakui, true);
    SetFlagMask(kFlagUnitLeader | kFlagActed, false);
    homeForce_ = home;
    SetUnitPosition(kNoUnitPosition);
    holder->AddCaptive(this);
    return 1;
}

void CPersonData::RestoreAfterCaptivity() {
    if (IsCapturedRuler()) {
        SetFlagMask(kFlagCapturedRuler, false);
        status_ = kStatusRuler;
        return;
    }
    SetStatus(kStatusOfficer, nullptr);
}

int CPersonData::BecomeFree(CChiikiBuildingData* place, bool removeFirst) {
    if (const CForceData* top = GetTopForce(); top != nullptr && top->IsInfoHidden() != 0) {
        Die(removeFirst, false, false);
        return 1;
    }
    if (place == nullptr) {
        place = FreedomPlace(*this);
        if (place == nullptr) {
            return 0;
        }
    }
    // A captive still belongs to his own realm: he left it serving when it
    // is the home he was taken from.
    const bool serving = IsServing() || (status_ == kStatusCaptive && homeForce_ != nullptr);
    if (removeFirst) {
        RemoveFromLocation();
    }
    if (serving && GetLoyalty() > kFreedLoyaltyCeiling) {
        SetLoyalty(kFreedLoyaltyCeiling);
    }
    SetStatus(kStatusFree, nullptr);
    StampStatusYear();
    SetShakui(kNoShakui, true);
    countdown_ = 0;
    SetFlagMask(kFlagUnitLeader | kFlagInTraining | kFlagCapturedRuler, false);
    SetFlagMask(kFlagActed, true);
    homeForce_ = nullptr;
    SetUnitPosition(kNoUnitPosition);
    SetFreeAt(place);
    place->Garrison().AddFreePerson(this);
    releasePlace_ = nullptr;
    return 1;
}

void CPersonData::GoFreeNear(CChiikiBuildingData* place) {
    if (!IsValidData(place)) {
        return;
    }
    releasePlace_ = place;
    if (BecomeFree(nullptr, true) != 0) {
        NotifyOtherMapUnits(GetTypedId(), nullptr, false);
    }
}

int CPersonData::ReleaseCaptive(CForceData* force) {
    CUnitData* unit = location_;
    CSquareData* square = unit != nullptr ? unit->GetSquare() : nullptr;
    CChiikiBuildingData* heldAt = square != nullptr ? square->GetBuilding() : nullptr;
    if (!IsValidData(force)) {
        // A serving person let go without a force goes on toward a place of
        // the force he serves; a captive toward his home force.
        force = IsServing() ? GetForce() : homeForce_;
    }
    CChiikiBuildingData* destination = nullptr;
    if (IsServing() && unit != nullptr &&
        ((unit->GetFlags() & CUnitData::kFlagMission) != 0 || unit->HasMilitaryOrder())) {
        destination = unit->GetHomeBuilding();
    }
    if (IsValidData(force)) {
        if (destination != nullptr && destination->GetForce() != force) {
            destination = nullptr;
        }
        if (destination == nullptr) {
            destination = force->NearestOwnPlace(square, unit);
        }
    }
    if (destination == nullptr) {
        // Still listed as a captive, he goes free as one of his own realm;
        // when no place is found he stays where he is held.
        if (IsValidData(heldAt)) {
            releasePlace_ = heldAt;
        }
        if (BecomeFree(nullptr, true) == 0) {
            return 0;
        }
        NotifyOtherMapUnits(GetTypedId(), nullptr, false);
        return 1;
    }
    if (!IsServing()) {
        RemoveFromLocation();
        RestoreAfterCaptivity();
        homeForce_ = nullptr;
    }
    countdown_ = 0;
    CUnitData* party = FindFreeUnitData();
    if (party == nullptr) {
        // With every unit record in use he cannot travel: he joins the
        // destination's garrison at once.
        RemoveFromLocation();
        destination->Garrison().AddOfficer(this);
        return 1;
    }
    party->SetUpMissionUnit(force, destination, this, square, 0);
    party->StartReturnTrip(destination, false);
    return 1;
}
