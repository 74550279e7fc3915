/*
 * Lets free persons in unowned cities found a force, then tests the officers of the buildings for
 * rebellion. Founding tries its candidates from the highest founder value down and stops at the
 * first success. For a rebellion, RebellionAt marks the rebels in their link words, and
 * CityBreaksAway or RebelsLeave reads the marks to tell rebels from loyal officers. The marks are
 * wiped when the run over the buildings ends. Both parts do nothing in the tutorial scenario or
 * before the first month has passed.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/flow/world_update_support.h"
#include "game/flow/world_updates.h"
#include "game/world/alliance_endings.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/data_list.h"
#include "game/world/force_cleanup.h"
#include "game/world/force_data.h"
#include "game/world/force_founding.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// Persons of these keys found forces whatever their ambition, the first of
// the table leading.
constexpr std::array<std::pair<int, int>, 15> kFounderKeys = {{
    {32, 500},
    {5, 499},
    {60, 498},
    {38, 497},
    {61, 496},
    {62, 495},
    {63, 494},
    {64, 493},
    {520, 492},
    {66, 491},
    {68, 490},
    {74, 489},
    {36, 488},
    {3, 487},
    {27, 486},
}};

// Must be exceeded: an ambition of 10 qualifies, 9 does not.
constexpr int kFounderAmbition = 9;
// Inclusive: a distance of exactly 10 still follows.
constexpr int kFollowerAffinity = 10;
// The candidate himself is not counted, so a new force starts with at least three persons.
constexpr int kLeastFollowers = 2;

constexpr uint32_t kRebelLeavesMessage = 6067;
constexpr int kRebelLeavesPosition = 6;
constexpr int kRebellionAllianceEndMessage = 7299;

// The rebel mark lives in the person's link word during one run.
constexpr int32_t kRebelMark = 1;

bool IsFounderKey(int key) {
    return std::any_of(kFounderKeys.begin(), kFounderKeys.end(),
                       [key](const auto& entry) { return entry.first == key; });
}

// Compared with kForceCount by the callers to learn whether a force record is still free.
int CountValidForces() {
    int count = 0;
    for (int i = 0; i < kForceCount; ++i) {
        count += IsValidData(GetForceData(i)) ? 1 : 0;
    }
    return count;
}

CCityData* LocationCity(const CPersonData* person) {
    CChiikiBuildingData* home = person->GetLocationHome();
    return home != nullptr ? home->GetCity() : nullptr;
}

// Free persons of the city, in table order, appended.
void AppendFreePersonsOf(std::vector<CPersonData*>& persons, const CCityData* city) {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // A null city would match people who have no city at all, so callers pass a real one.
        if (IsValidData(person) && person->GetStatus() == kStatusFree &&
            LocationCity(person) == city) {
            persons.push_back(person);
        }
    }
}

// Highest value first. The sort is stable, so persons of equal value keep the order in which they
// were gathered.
void SortByFounderValue(std::vector<CPersonData*>& persons) {
    std::stable_sort(persons.begin(), persons.end(), [](CPersonData* a, CPersonData* b) {
        return FounderValue(a) > FounderValue(b);
    });
}

// The candidate founds a force with his followers; false when fewer than
// two follow him.
bool TryFoundForce(CPersonData* candidate) {
    // Valid here, since FoundFreePersonsForce admits only candidates who are in a valid city.
    CCityData* city = LocationCity(candidate);
    std::vector<CPersonData*> gathered;
    AppendFreePersonsOf(gathered, city);
    CKeldDataList neighbours;
    city->CollectNeighbourCities(neighbours);
    for (CGameData* record : neighbours) {
        AppendFreePersonsOf(gathered, static_cast<CCityData*>(record));
    }
    std::vector<CPersonData*> members{candidate};
    for (CPersonData* person : gathered) {
        // The candidate is among those gathered from his own city and already heads the list, so
        // he is left out here to avoid a duplicate.
        if (person != candidate && person->AffinityDistance(candidate) <= kFollowerAffinity) {
            members.push_back(person);
        }
    }
    // Fails before anything has been changed, which lets the caller go on to the next candidate.
    if (static_cast<int>(members.size()) - 1 < kLeastFollowers) {
        return false;
    }
    // The candidate need not lead. If he has key 5 (value 499) and a follower has key 32 (value
    // 500), the follower comes first and becomes the leader.
    SortByFounderValue(members);
    // All members leave their places before the founding puts them together under the new leader.
    for (CPersonData* member : members) {
        member->RemoveFromLocation();
    }
    CPersonData* leader = members.front();
    const std::vector<CPersonData*> others(members.begin() + 1, members.end());
    StartRebellion(leader, city, &others);
    for (CPersonData* member : members) {
        NotifyOtherMapUnits(member->GetTypedId(), nullptr, false);
    }
    return true;
}

void CheckForceAfterRebellion(CForceData* force) {
    if (IsValidData(force)) {
        force->CheckExtinction(false, nullptr, nullptr);
    }
}

// The city breaks away under the rebel leader; the loyal officers leave.
void CityBreaksAway(CChiikiBuildingData* city, CForceData* force,
                    const std::vector<CPersonData*>& officers, CPersonData* rebelLeader) {
    // The captives are settled while the garrison still belongs to the old force.
    city->Garrison().ResolveCaptivesOnDefeat(nullptr);
    for (CPersonData* officer : officers) {
        // Officers without the mark leave before the city turns, so only rebels remain in it. A
        // ruler is never marked and leaves with them.
        if (officer->GetLinkWord() != kRebelMark) {
            officer->ReleaseCaptive(nullptr);
        }
    }
    PersonRebels(rebelLeader);
    CheckForceAfterRebellion(force);
    ReplaceLeadersOfAllForces();
    // Waits until the loyal officers are gone and the city has changed hands, so that the choice
    // falls among those who remain.
    city->Garrison().ChooseLeader(true);
    CKeldDataList buildings;
    buildings.AddTail(city);
    ResetCorpsPoliciesOnBuildings(buildings, true);
    RehomeUnitsWithLostBase();
    NotifyOtherMapUnits(city->GetTypedId(), nullptr, false);
    NotifyOtherMapUnits(rebelLeader->GetTypedId(), nullptr, false);
    EndAlliancesInvolving(city->GetTypedId(), kRebellionAllianceEndMessage);
}

// The rebels leave the building and go free.
void RebelsLeave(CForceData* top, CForceData* force, const std::vector<CPersonData*>& officers) {
    const bool player = IsValidData(top) && top->IsPlayerForce() != 0;
    for (CPersonData* officer : officers) {
        if (officer->GetLinkWord() != kRebelMark) {
            continue;
        }
        if (player) {
            // The place is shown before BecomeFree, which takes the officer out of it.
            ShowObjectOnMap(officer->GetLocationHome());
            WorldMessages().ShowNarration({kRebelLeavesMessage, {officer, top}},
                                          kRebelLeavesPosition, kDefaultStyle);
        }
        officer->BecomeFree(nullptr, true);
        NotifyOtherMapUnits(officer->GetTypedId(), nullptr, false);
    }
    CheckForceAfterRebellion(force);
    ReplaceLeadersOfAllForces();
    ReselectCommandersOfAllUnits(true);
}

// Draws for each officer of the building, then picks the form of the rebellion. A city breaks away
// only when its unit leader rebels and a force record is free; otherwise the rebels just go free.
// With no rebels RebelsLeave still runs its checks on forces and commanders.
void RebellionAt(CChiikiBuildingData* building) {
    CForceData* top = building->GetTopForce();
    CForceData* force = building->GetForce();
    const bool canFound = CountValidForces() < kForceCount;
    CPersonList list;
    list.SelectPersonsInBuilding(building, nullptr, false);
    if (list.IsEmpty()) {
        return;
    }
    std::vector<CPersonData*> officers;
    for (CGameData* record : list) {
        officers.push_back(static_cast<CPersonData*>(record));
    }
    CPersonData* rebelLeader = nullptr;
    for (CPersonData* officer : officers) {
        if (officer->GetStatus() == kStatusRuler) {
            continue;
        }
        officer->SetLinkWord(0);
        // Each point of ambition above honour adds 2 and each point of loyalty takes 1 away.
        // Ambition 10, honour 5 and loyalty 70 give 5 * 2 - 70 + 69 = 9; at loyalty 100 the same
        // man has -21.
        const int chance =
            (officer->GetAmbition() - officer->GetHonour()) * 2 - officer->GetLoyalty() + 69;
        if (UpdateChance(chance)) {
            officer->SetLinkWord(kRebelMark);
            if ((officer->GetFlags() & CPersonData::kFlagUnitLeader) != 0) {
                rebelLeader = officer;
            }
        }
    }
    if (building->IsCityKind() && rebelLeader != nullptr && canFound) {
        CityBreaksAway(building, force, officers, rebelLeader);
    } else {
        RebelsLeave(top, force, officers);
    }
}

}  // namespace

// Founding comes first, so a force founded now already counts when RebellionAt looks for a free
// record.
void RunMonthlyUpdates() {
    FoundFreePersonsForce();
    RunGarrisonRebellions();
}

// The keys of the table return 486 to 500; anyone else is valued by his ambition alone.
int FounderValue(const CPersonData* person) {
    for (const auto& [key, value] : kFounderKeys) {
        if (person->GetKey() == key) {
            return value;
        }
    }
    return person->GetAmbition();
}

void FoundFreePersonsForce() {
    if (IsTutorialScenario() || !IsPastFirstMonth() || CountValidForces() >= kForceCount) {
        return;
    }
    std::vector<CPersonData*> candidates;
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person) || person->GetStatus() != kStatusFree) {
            continue;
        }
        CCityData* city = LocationCity(person);
        // Only cities without a valid owner give rise to a new force.
        if (!IsValidData(city) || IsValidData(city->GetTopForce())) {
            continue;
        }
        if (IsFounderKey(person->GetKey()) || person->GetAmbition() > kFounderAmbition) {
            candidates.push_back(person);
        }
    }
    SortByFounderValue(candidates);
    // At most one force is founded in a call.
    for (CPersonData* candidate : candidates) {
        if (TryFoundForce(candidate)) {
            return;
        }
    }
}

void RunGarrisonRebellions() {
    if (IsTutorialScenario() || !IsPastFirstMonth()) {
        return;
    }
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (!IsValidData(building) || building->IsObstacle()) {
            continue;
        }
        CForceData* top = building->GetTopForce();
        if (IsValidData(top) && top->IsInfoHidden() != 0) {
            continue;
        }
        RebellionAt(building);
    }
    // Clears every valid person's link word, so that no rebel mark outlives the run.
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person)) {
            person->SetLinkWord(0);
        }
    }
}
