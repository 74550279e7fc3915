/*
 * Wraps the message service, the game state and the record tables in small operations for the
 * events' tests, scenes and effects. Nothing is kept here between calls: the helpers read the
 * current records, so an answer can change once an effect has run. The person tests check validity
 * first, whereas the force helpers call straight into the force and need a usable one.
 */
#include "game/events/event_support.h"

#include <array>

#include "game/events/event_screen.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kTitleChanged = 9053;
constexpr uint32_t kTitleChangedForPersons = 9054;
constexpr uint32_t kAbilityRaised = 7139;
constexpr uint32_t kAbilityRaisedList = 9730;
constexpr int kRankSound = 5;
constexpr int kAbilityCap = 100;
// Ranks count downwards: 0 is the highest and the last index the lowest, so a promotion moves to
// rank - 1.
constexpr int kLowestRank = kKanshakuCount - 1;

}  // namespace

bool IsGameFlagSet(int n) {
    return GetGameState().TestGameFlag(n);
}

bool IsValidRuler(const CPersonData* person) {
    return IsValidData(person) && person->GetStatus() == CPersonData::kStatusRuler;
}

bool IsLiving(const CPersonData* person) {
    return IsValidData(person) && person->GetStatus() != CPersonData::kStatusDead;
}

bool ServesInRealm(const CPersonData* person, const CForceData* force) {
    return IsValidData(person) && person->IsServing() && person->BelongsToForce(force);
}

bool IsHistoricalSetting() {
    return GetGameState().scenarioMode == 0;
}

void Narrate(const WorldMessage& text, int sound) {
    WorldMessages().ShowNarration(text, sound, kDefaultStyle);
}

void Speak(CPersonData* speaker, const WorldMessage& text, int sound) {
    WorldMessages().ShowPersonMessage(text, speaker, sound, 0, 1);
}

void NarrateOverEventStill(int still, const WorldMessage& text, int sound) {
    WorldMessages().ShowStillNarrationEventStill(still, text, sound, kDefaultStyle);
}

void PlayMovieOnce(int movie) {
    PlayMovieSkippableWhenSeen(movie, false);
}

// The count includes the ruler, so 1 means he is alone and 2 is the first count that passes.
bool HasServingBeyondRuler(const CForceData* force) {
    return force->CountServingPersons() > 1;
}

void ShowRankChangeTexts(CForceData* force, ServingTest test) {
    Narrate({kTitleChanged, {force}}, kRankSound);
    CKeldDataList serving;
    // For a ruler serving alone the two tests differ: his list has one entry, so 1 > 0 holds,
    // while 1 > 1 fails and message 9054 is left out.
    const bool follows = test == ServingTest::kAnyServing
                             ? force->CollectServingPersons(serving) > 0
                             : HasServingBeyondRuler(force);
    if (follows) {
        Narrate({kTitleChangedForPersons, {force}}, kRankSound);
    }
}

void AddLoyaltyOfServing(CForceData* force, int amount) {
    CKeldDataList persons;
    force->CollectServingPersons(persons);
    for (CGameData* record : persons) {
        auto* person = static_cast<CPersonData*>(record);
        if (person->GetStatus() != CPersonData::kStatusRuler) {
            person->AddLoyalty(amount);
        }
    }
}

std::vector<CForceData*> TopForces() {
    std::vector<CForceData*> forces;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce()) {
            forces.push_back(force);
        }
    }
    return forces;
}

int CountAreasNotRuled(const CForceData* force) {
    // Marks areas already counted, so unruled cities in areas 2, 2 and 5 give 2, not 3. An area
    // counts even if the force rules other cities in it.
    std::array<bool, kAreaCount> seen{};
    int count = 0;
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (!IsValidData(city) || force->IsRulerOf(city)) {
            continue;
        }
        const int area = city->GetAreaIndex();
        // The range test guards the index into seen; a city without an area adds nothing.
        if (area >= 0 && area < kAreaCount && !seen[static_cast<size_t>(area)]) {
            seen[static_cast<size_t>(area)] = true;
            ++count;
        }
    }
    return count;
}

int RaisePersonAbility(CPersonData* person, int k, int amount) {
    const int current = person->GetBaseAbility(k);
    if (current >= kAbilityCap) {
        return 0;
    }
    // A base of 95 with an amount of 10 gives a raise of 5, and the messages then carry {k, 5,
    // 100}.
    const int raise = std::min(amount, kAbilityCap - current);
    person->AddBaseAbility(k, raise);
    person->RecalcAbilities();
    const std::vector<int> numbers = {k, raise, person->GetBaseAbility(k)};
    WorldMessages().ShowNarrationOrQueue(
        {kAbilityRaised, {person}, numbers}, {kAbilityRaisedList, {person}, numbers}, 1,
        person->GetMapSquare(), person->GetTopForce(), kRankSound, kDefaultStyle);
    return raise;
}

bool IsKanshakuPromotionDue(const CForceData* force) {
    const int rank = force->GetKanshakuIndex();
    // Rank 0 has nothing above it; leaving here also keeps rank - 1 from becoming -1 below.
    if (!IsValidData(GetKanshakuData(rank)) || rank == 0) {
        return false;
    }
    if (rank == kLowestRank) {
        return CountAreasNotRuled(force) >= 1;
    }
    // Value C of a rank is the standing it asks of a force.
    const CKanshakuData* next = GetKanshakuData(rank - 1);
    // At rank 4, if that is not the lowest, rank 3 is read: with a value C of 500 a standing of
    // 500 is due and 499 is not.
    return IsValidData(next) && force->GetStanding() >= next->GetValueC();
}
