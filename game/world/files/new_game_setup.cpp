/*
 * Brings the world tables from a chosen scenario to a state ready to play. StartGameAfterSetup
 * calls the other functions in a fixed order, and they hand nothing to one another: each reads
 * what the earlier ones left in the persons, items, forces and cities. Registered officers enter
 * before the ruler bonus looks for registered rulers, and the special force is settled before the
 * hidden forces are gone through. Saving the options comes last and does not decide whether the
 * game starts.
 */
#include "game/world/files/new_game_setup.h"

#include <algorithm>
#include <vector>

#include "game/world/files/after_load_steps.h"
#include "game/world/files/game_options.h"
#include "game/world/files/special_force.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

constexpr int kPlacementRounds = 100;
constexpr int kRulerBonusShare = 10;
constexpr int kRulerBonusBase = 5000;
constexpr int kRulerBonusMax = 12000;
constexpr int kHiddenForceSoldiers = 200000;
constexpr int kFirstHiddenPersonKey = 675;
constexpr int kLastHiddenPersonKey = 685;
constexpr int kFictionalMode = 1;
// The hidden persons' ages in the start year.
constexpr int kElderHiddenAge = 34;
constexpr int kYoungerHiddenAge = 19;

// The keys of the elder hidden persons; the others of 675..685 are the
// younger.
bool IsElderHiddenKey(int key) {
    return key == 675 || key == 678 || key == 680 || key == 682 || key == 684;
}

}  // namespace

void RegisteredOfficersEnter(bool special) {
    std::vector<CPersonData*> waiting;
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (!IsValidData(person) || person->GetStatus() == kStatusDead) {
            continue;
        }
        if (!person->IsNotTooOld()) {
            // He is never added to the waiting list, so a person too old gets no biography, debut
            // year or place.
            person->SetStatus(kStatusDead);
            continue;
        }
        if (CTourokuPersonData* record = person->GetRegisteredRecord()) {
            // The biography table counts from 0, so person 705 uses entry 5.
            SetRegisteredBiography(n - kFirstRegisteredPerson, record->BiographyBuffer());
        }
        person->SetDebutFromBirth();
        person->InheritAffinity();
        person->SetEmblemFromFamily();
        waiting.push_back(person);
    }
    // A child joins his parent's unit, so one waits until the parent has one.
    for (int round = 0; round < kPlacementRounds && !waiting.empty(); ++round) {
        std::vector<CPersonData*> later;
        for (CPersonData* person : waiting) {
            // Just the try-later result keeps a person in the list. With any other result he is
            // not asked again, whether or not he found a place. A child listed before his parent
            // is put off in the first round and placed in the second, once the parent has a unit.
            if (person->PlaceRegisteredPerson(special) == kRegisteredTryLater) {
                later.push_back(person);
            }
        }
        // A round that placed no one leaves the rest waiting for good.
        if (later.size() == waiting.size()) {
            break;
        }
        waiting = std::move(later);
    }
}

void PlaceRegisteredItems() {
    for (int i = kFirstRegisteredItem; i < kFirstRegisteredItem + kRegisteredItemCount; ++i) {
        PlaceItem(GetItemData(i));
    }
}

void RegisteredRulerBonus() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce()) {
            continue;
        }
        const CPersonData* ruler = force->GetRuler();
        if (!IsValidData(ruler) || !ruler->IsRegisteredSlot()) {
            continue;
        }
        CCityData* city = ruler->GetStationedCity();
        if (!IsValidData(city)) {
            continue;
        }
        const int share = city->GetConscriptable() / kRulerBonusShare;
        // The whole share leaves the population even when the cap cuts the soldiers. With 50,000
        // conscriptable, 5,000 go and 10,000 soldiers join; with 100,000, 10,000 go but 12,000
        // join instead of 15,000.
        city->SubConscriptable(share);
        city->AddGarrisonSoldiers(std::min(kRulerBonusMax, share + kRulerBonusBase));
        city->Garrison().SetMorale(city->GetStandingScore());
    }
}

void DissolveSpecialForceIfComputer() {
    const CForceData* force = FindTopForceByKokugou(kSpecialForceTitle, false);
    if (force != nullptr && !force->IsPlayerControlled()) {
        DissolveSpecialForce(true);
    }
}

void HiddenForcesSetup() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force) || !force->IsTopForce() || !force->IsInfoHidden()) {
            continue;
        }
        if (force->IsPlayerControlled()) {
            force->SetInfoHidden(false);
            // Skips the soldiers below, which are for computer forces alone.
            continue;
        }
        const CPersonData* ruler = force->GetRuler();
        CCityData* city = IsValidData(ruler) ? ruler->GetStationedCity() : nullptr;
        // Reached with no city when the ruler is invalid or has no stationed city. A force without
        // cities as well gets no soldiers.
        if (city == nullptr && !force->Cities().empty()) {
            city = force->Cities().front();
        }
        if (city != nullptr) {
            city->AddGarrisonSoldiers(kHiddenForceSoldiers);
        }
    }
    const int year = GetGameState().GetYear();
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        // An invalid person gets -1, which lies outside 675..685 and so fails the range test
        // below.
        const int key = IsValidData(person) ? person->GetKey() : -1;
        if (key >= kFirstHiddenPersonKey && key <= kLastHiddenPersonKey) {
            // In the year 200, key 675 is born in 166 (aged 34) and key 676 in 181 (aged 19).
            person->SetBirthYear(year -
                                 (IsElderHiddenKey(key) ? kElderHiddenAge : kYoungerHiddenAge));
        }
    }
}

void StartGameAfterSetup() {
    RegisteredOfficersEnter(false);
    PlaceRegisteredItems();
    RegisteredRulerBonus();
    if (GetGameState().scenarioMode == kFictionalMode) {
        // The ruler bonus is already granted here, so garrison morale was set from the standing
        // score before this reroll.
        RerollPersons();
        ResetTopForceRelations();
    }
    DissolveSpecialForceIfComputer();
    HiddenForcesSetup();
    ApplyDifficulty();
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    // A failed save gives a warning and the game goes on. Without an installed options service the
    // failure is not reported.
    if (!options.Save() && platform::Service<IGameOptions>::IsInstalled()) {
        platform::ReportWarning("options", "the options were not saved at the start of the game");
    }
}
