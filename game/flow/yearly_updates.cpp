/*
 * Brings waiting persons into the world once their debut year has come. A yearly pass walks the
 * person table, picks a place through a living parent or else through the bond group, and lists
 * the person in that place's garrison as an officer or as undiscovered. Loyalties toward the
 * forces and the unit's leader are settled after the placing, because both depend on where the
 * person ended up. A person with no valid place keeps his waiting status, which is what makes the
 * next yearly pass try him again.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/flow/world_update_support.h"
#include "game/flow/world_updates.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"

namespace {

constexpr uint32_t kDebutNarration = 6151;
constexpr uint32_t kDebutSpeech = 6068;
constexpr uint32_t kDebutNews = 6073;
constexpr int kDebutNewsPosition = 2;

// Serving (0..3) or free (5).
constexpr uint32_t kRelativeStatuses = 47;

// Turns an invalid top force into null, so callers need a single null test.
CForceData* TopForceOfPerson(const CPersonData* person) {
    CForceData* top = person->GetTopForce();
    return IsValidData(top) ? top : nullptr;
}

// The person joins the place's garrison as an officer; the player hears of
// it when the sponsor (his parent or relative) serves a player's realm.
void DebutAsOfficer(CPersonData* person, CChiikiBuildingData* place, CPersonData* sponsor) {
    // The garrison entry, status and year are set before the test for a player's realm, so the
    // debut itself is the same for computer realms; what follows is display.
    place->Garrison().AddOfficer(person, false);
    person->SetStatus(kStatusOfficer);
    person->SetStatusYear(GetGameState().GetYear());
    // The sponsor's realm decides, not the newcomer's, and its ruler fills the narration.
    CForceData* top = TopForceOfPerson(sponsor);
    if (top == nullptr || top->IsPlayerForce() == 0) {
        return;
    }
    CPersonData* ruler = top->GetRuler();
    IWorldMessages& messages = WorldMessages();
    ShowObjectOnMap(place);
    messages.ShowStillNarrationFaceB(person->GetFace(), {kDebutNarration, {ruler, person}},
                                     kMessagePosition, kDefaultStyle);
    messages.ShowPersonMessage({kDebutSpeech, {person}}, person, kMessagePosition, 0, 1);
    messages.ShowNarration({kDebutNews, {person, ruler, sponsor}}, kDebutNewsPosition,
                           kDefaultStyle);
}

// The place's garrison lists him as undiscovered.
void DebutUndiscovered(CPersonData* person, CChiikiBuildingData* place) {
    place->Garrison().AddUnknownPerson(person);
    person->SetStatus(kStatusUndiscovered);
}

// The debut by a living parent; false when there is no place for it yet.
bool DebutByParent(CPersonData* person, CPersonData* parent) {
    const int status = parent->GetStatus();
    CForceData* homeForce = parent->GetHomeForce();
    // A captive parent counts as long as his home force is valid: the child then joins that force,
    // not the captor. A captive without one falls through to the undiscovered debut.
    if (parent->IsServing() || (status == kStatusCaptive && IsValidData(homeForce))) {
        CChiikiBuildingData* place = nullptr;
        if (parent->IsServing()) {
            place = parent->GetLocationHome();
        } else {
            // The search starts from the square of the unit holding the captive; with no such unit
            // it gets a null square.
            CUnitData* holder = parent->GetLocation();
            place = homeForce->NearestOwnPlace(holder != nullptr ? holder->GetSquare() : nullptr,
                                               nullptr);
        }
        if (!IsValidData(place)) {
            return false;
        }
        DebutAsOfficer(person, place, parent);
        return true;
    }
    // A waiting person is listed with a unit: its home is his own place.
    CChiikiBuildingData* place =
        status == kStatusFree ? parent->GetLocationHome() : person->GetLocationHome();
    if (!IsValidData(place)) {
        return false;
    }
    DebutUndiscovered(person, place);
    return true;
}

// On equal ages the earlier entry wins, which is the lower person number for the lists built
// below. An empty list gives null, so callers test for that first.
CPersonData* Oldest(const std::vector<CPersonData*>& persons) {
    CPersonData* oldest = nullptr;
    for (CPersonData* person : persons) {
        if (oldest == nullptr || person->GetAge() > oldest->GetAge()) {
            oldest = person;
        }
    }
    return oldest;
}

// The debut by the relatives of his bond group; false when there is no
// place for it yet.
bool DebutByRelatives(CPersonData* person) {
    std::vector<CPersonData*> relatives;
    std::vector<CPersonData*> rulers;
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* other = GetPersonData(i);
        // The mask 47 is 1 + 2 + 4 + 8 + 32, the bits of statuses 0 to 3 and 5, so dead or waiting
        // relatives don't lead him to a place.
        if (IsValidData(other) && person->IsInSameBondGroup(other) &&
            other->TestStatusMask(kRelativeStatuses, 1)) {
            relatives.push_back(other);
            if (other->GetStatus() == kStatusRuler) {
                rulers.push_back(other);
            }
        }
    }
    // A ruler among the relatives takes precedence even over older relatives, and he alone makes
    // the newcomer an officer. If his place is invalid the debut waits; the other relatives aren't
    // tried.
    if (!rulers.empty()) {
        CPersonData* ruler = Oldest(rulers);
        CChiikiBuildingData* place = ruler->GetLocationHome();
        if (!IsValidData(place)) {
            return false;
        }
        DebutAsOfficer(person, place, ruler);
        return true;
    }
    CChiikiBuildingData* place =
        relatives.empty() ? person->GetLocationHome() : Oldest(relatives)->GetLocationHome();
    if (!IsValidData(place)) {
        return false;
    }
    DebutUndiscovered(person, place);
    return true;
}

}  // namespace

void RunYearlyUpdates() {
    DebutWaitingPersons();
}

// A member's loyalty falls with his affinity distance to the ruler: distance 0 gives 50 / 2 + 75 =
// 100, 25 gives 12 + 75 = 87 and 50 gives 75. Toward a force he doesn't belong to it is a flat 50.
void SetDebutLoyalty(CPersonData* person, CForceData* force) {
    if (person->BelongsToForce(force)) {
        const int distance = person->AffinityDistance(force->GetRuler());
        person->SetLoyaltyTo((50 - distance) / 2 + 75, force);
    } else {
        person->SetLoyaltyTo(50, force);
    }
}

void SetDebutLoyalties(CPersonData* person) {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            SetDebutLoyalty(person, force);
        }
    }
}

void DebutWaitingPersons() {
    if (IsTutorialScenario()) {
        return;
    }
    const int year = GetGameState().GetYear();
    // Statuses change during the walk, so a parent with a lower number who debuts in this pass
    // already counts with his new status when his child is reached.
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person) || person->GetStatus() != kStatusWaiting ||
            person->GetDebutYear() > year) {
            continue;
        }
        CPersonData* parent = person->GetParent();
        const bool placed = IsValidData(parent) && parent->GetStatus() != kStatusDead
                                ? DebutByParent(person, parent)
                                : DebutByRelatives(person);
        if (!placed) {
            // No place yet: he keeps waiting and is tried again next year.
            continue;
        }
        SetDebutLoyalties(person);
        // The newcomer may change who should lead, so the choice is made again once he is listed;
        // a person without a unit skips it.
        if (CUnitData* unit = person->GetLocation()) {
            unit->ChooseLeader(true);
        }
    }
}
