// Where a person is put: joining a unit, waiting at a building, the draw of
// traits for a new game and the placing of registered officers.
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Keys of two persons a special start places at fixed buildings.
constexpr int kFirstSpecialKey = 664;
constexpr int kSecondSpecialKey = 665;
// Key 664 goes to building 17 and key 665 to building 28; PlaceRegisteredPerson picks between
// them.
constexpr int kFirstSpecialBuilding = 17;
constexpr int kSecondSpecialBuilding = 28;

// Keeps the unit's list and the person's own location in step. It does not take him out of an
// earlier list, nor does it touch his status.
void AddToList(std::vector<CPersonData*>& list, CPersonData* person, CUnitData* unit) {
    list.push_back(person);
    person->SetLocation(unit);
}

// A random default building's garrison, null without one.
CUnitData* RandomGarrison() {
    CChiikiBuildingData* building = PickRandomCity();
    return building != nullptr ? &building->Garrison() : nullptr;
}

}  // namespace

void CPersonData::JoinUnit(CUnitData* unit, bool removeFirst, CForceData* force) {
    // Checked before any change, so a failed call leaves him in the unit he had.
    if (unit == nullptr) {
        return;
    }
    if (removeFirst) {
        RemoveFromLocation();
    }
    SetStatus(kStatusOfficer, force);
    StampStatusYear();
    SetShakui(kNoShakui, true);
    countdown_ = 0;
    homeForce_ = nullptr;
    SetFlagMask(kFlagInTraining, false);
    // He enters as an ordinary officer: the mark of having led his former unit goes, and so do the
    // title, the countdown and the home force. He is added last, when his record already fits the
    // new place.
    SetFlagMask(kFlagUnitLeader, false);
    unit->AddOfficer(this, false);
}

void CPersonData::SetStatusAt(CChiikiBuildingData* building, int status) {
    // Writes the two fields directly. Neither SetStatus nor the garrison's lists are involved, so
    // the caller answers for those.
    status_ = status;
    location_ = building != nullptr ? &building->Garrison() : nullptr;
}

int CPersonData::PlaceRegisteredAt(CChiikiBuildingData* building, int status) {
    if (!IsRegisteredSlot() || !IsValidData(building)) {
        return 0;
    }
    // Before his debut year the requested status is overruled. With a debut in 195, a ruler placed
    // in 190 is treated as waiting and takes the same path as an undiscovered person.
    if (GetGameState().GetYear() < GetDebutYear()) {
        status = kStatusWaiting;
    }
    switch (status) {
        case kStatusRuler:
        case kStatusOfficer:
            SetStatusAt(building, status);
            return 1;
        case kStatusFree:
            SetFreeAt(building);
            return 1;
        case kStatusUndiscovered:
        case kStatusWaiting:
            SetUndiscoveredAt(building);
            return 1;
        default:
            return 0;
    }
}

int CPersonData::RetireRegistered() {
    if (!IsRegisteredSlot() || status_ != kStatusRuler) {
        return status_;
    }
    // The city, realm and unit are read before he is removed, because they are found through the
    // location that the removal gives up.
    CCityData* city = GetStationedCity();
    CForceData* top = GetTopForce();
    CUnitData* unit = location_;
    RemoveFromLocation();
    SetFlagMask(kFlagUnitLeader, false);
    if (unit != nullptr) {
        // Runs after his removal and the loss of his leader flag, so the choice is made among
        // those who remain.
        unit->ChooseLeader(false);
    }
    if (top != nullptr) {
        // The realm's record is cleared: no city or unit may keep pointing
        // at it.
        for (CCityData* owned : top->Cities()) {
            owned->SetGarrisonForce(nullptr);
        }
        for (CUnitData* member : top->Units()) {
            member->SetForce(nullptr);
        }
        top->Clear();
    }
    if (city != nullptr) {
        city->SetGarrisonForce(nullptr);
    }
    status_ = kStatusWaiting;
    location_ = nullptr;
    return status_;
}

void CPersonData::RandomizeTraits() {
    honour_ = rnd(16);
    ambition_ = rnd(16);
    personality_ = rnd(4);
    grade_ = rnd(8);
    for (int i = 0; i < kForceCount; ++i) {
        SetLoyaltyByte(i, 50);
    }
    // Set after the loop, so the flat 50 for every force cannot overwrite it.
    SetLoyalty(rnd(21) + 80);
    parent_ = -1;
    // With the parent gone, his own number serves as the bond group, which ties him to nobody
    // else.
    bondGroup_ = GetPersonNumber();
    affinity_ = rnd(kAffinityCircle);
    if (status_ != kStatusFree && status_ != kStatusUndiscovered && status_ != kStatusWaiting) {
        return;
    }
    CUnitData* garrison = RandomGarrison();
    // Tested before the removal, so without a garrison to go to he keeps his old place and just
    // the traits are new.
    if (garrison == nullptr) {
        return;
    }
    RemoveFromLocation();
    if (status_ == kStatusFree) {
        AddToList(garrison->FreePersons(), this, garrison);
    } else if (status_ == kStatusUndiscovered) {
        AddToList(garrison->UnknownPersons(), this, garrison);
    } else {
        // A waiting person is on no list of the garrison; his location alone records the place.
        location_ = garrison;
    }
}

RegisteredPlacement CPersonData::PlaceRegisteredPerson(bool special) {
    if (!IsRegisteredSlot() || status_ == kStatusDead) {
        return kRegisteredNotPlaced;
    }
    CUnitData* unit = location_;
    if (unit == nullptr) {
        const CPersonData* parent = GetParent();
        if (special && (key_ == kFirstSpecialKey || key_ == kSecondSpecialKey)) {
            CChiikiBuildingData* building = GetChiikiBuildingByIndex(
                key_ == kFirstSpecialKey ? kFirstSpecialBuilding : kSecondSpecialBuilding);
            unit = building != nullptr ? &building->Garrison() : nullptr;
            status_ = kStatusOfficer;
        } else if (IsValidData(parent) && parent->GetStatus() != kStatusDead) {
            // A child goes where his living parent is. If the parent has no place yet, nothing has
            // been changed and the caller can try again once the parent is placed.
            unit = parent->GetLocation();
            if (unit == nullptr) {
                return kRegisteredTryLater;
            }
        } else {
            unit = RandomGarrison();
        }
    }
    // A field unit is exchanged for the garrison of its home, or a random one, so from here on the
    // unit is a garrison or null.
    if (unit != nullptr && !unit->IsGarrison()) {
        CChiikiBuildingData* home = unit->GetHome();
        unit = home != nullptr ? &home->Garrison() : RandomGarrison();
    }
    CChiikiBuildingData* building = unit != nullptr ? unit->GetHome() : nullptr;
    if (building == nullptr) {
        status_ = kStatusDead;
        location_ = nullptr;
        return kRegisteredNotPlaced;
    }
    // Must come before the switch: nobody can serve in an unowned building, so he is placed as a
    // free person. This also covers the special persons made officers above.
    if (IsServing() && building->IsUnowned()) {
        status_ = kStatusFree;
    }
    if (status_ == kStatusWaiting && HasDebuted()) {
        status_ = kStatusUndiscovered;
    }
    switch (status_) {
        case kStatusOfficer: {
            JoinUnit(unit, false, nullptr);
            const CForceData* force = GetForce();
            const CPersonData* ruler = force != nullptr ? force->GetRuler() : nullptr;
            // Read after joining, since the force is that of the new unit. Half the distance to
            // the ruler is taken off 95, rounded down: a distance of 21 costs 10 and gives 85 plus
            // the draw.
            SetLoyalty(rnd(5) - AffinityDistance(ruler) / 2 + 95);
            return kRegisteredPlaced;
        }
        case kStatusRuler:
            return kRegisteredPlaced;
        case kStatusFree:
            AddToList(unit->FreePersons(), this, unit);
            return kRegisteredPlaced;
        case kStatusUndiscovered:
            AddToList(unit->UnknownPersons(), this, unit);
            return kRegisteredPlaced;
        case kStatusWaiting:
            location_ = unit;
            return kRegisteredPlaced;
        default:
            status_ = kStatusDead;
            location_ = nullptr;
            return kRegisteredPlaced;
    }
}
