/*
 * Puts registered officers into the lists of their units and takes them out again, keeping one
 * mark per officer for the list used. Removal goes by that mark, so PlaceRegisteredPersons has to
 * run before UnplaceRegisteredPersons.
 */
#include "app/front/registered_placement.h"

#include <array>

#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"

namespace {

enum Placement : std::uint8_t { kNotPlaced = 0, kPlacedOfficer = 1, kPlacedFree = 2 };

constexpr int kRegisteredCount = kPersonCount - kFirstRegisteredPerson;

// The marks last for the whole run and start as zero, which is kNotPlaced. Person 705 has index 5.
std::array<std::uint8_t, kRegisteredCount>& Marks() {
    static std::array<std::uint8_t, kRegisteredCount> marks{};
    return marks;
}

CUnitData* ValidLocation(const CPersonData& person) {
    CUnitData* unit = person.GetLocation();
    return unit != nullptr && unit->IsValid() ? unit : nullptr;
}

}  // namespace

void PlaceRegisteredPersons() {
    for (int i = 0; i < kRegisteredCount; ++i) {
        std::uint8_t& mark = Marks()[static_cast<std::size_t>(i)];
        CPersonData* person = GetPersonData(kFirstRegisteredPerson + i);
        if (person == nullptr || !person->IsValid()) {
            continue;
        }
        // Cleared before the location and status tests, so an officer who fails them does not keep
        // an earlier mark.
        mark = kNotPlaced;
        CUnitData* unit = ValidLocation(*person);
        if (unit == nullptr) {
            continue;
        }
        if (person->GetStatus() == kStatusOfficer) {
            unit->AddOfficer(person, false);
            mark = kPlacedOfficer;
        } else if (person->GetStatus() == kStatusFree) {
            unit->AddFreePerson(person);
            mark = kPlacedFree;
        }
    }
}

void UnplaceRegisteredPersons() {
    for (int i = 0; i < kRegisteredCount; ++i) {
        std::uint8_t& mark = Marks()[static_cast<std::size_t>(i)];
        CPersonData* person = GetPersonData(kFirstRegisteredPerson + i);
        if (person == nullptr || !person->IsValid()) {
            continue;
        }
        // The location is read afresh, so it must not change between placing and unplacing.
        CUnitData* unit = person->GetLocation();
        if (unit != nullptr) {
            // Goes by the mark, not the status, so an officer whose status changed meanwhile still
            // leaves the list he joined.
            if (mark == kPlacedOfficer) {
                unit->RemoveOfficer(person);
            } else if (mark == kPlacedFree) {
                unit->RemoveFreePerson(person);
            }
        }
        // With the mark cleared, a second call removes nobody.
        mark = kNotPlaced;
    }
}

int GetRegisteredPlacement(int personNumber) {
    const int i = personNumber - kFirstRegisteredPerson;
    return i >= 0 && i < kRegisteredCount ? Marks()[static_cast<std::size_t>(i)] : 0;
}
