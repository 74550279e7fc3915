// A new realm is founded in an empty force record: by a rebel at his
// building.
#include "game/world/forces/force_founding.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kFoundingStanding = 100;
constexpr int kFundsDays = 180;
constexpr int kFoodDays = 720;
constexpr int kFoundingFunds = 3000;
constexpr int kFoundingFood = 30000;
constexpr int kRaisedSoldiers = 10000;
constexpr int kNeutralRelation = 50;
constexpr int kFormerRelation = 10;
constexpr int kLoyaltyToFormer = 45;
constexpr int kLoyaltyToOthers = 50;
constexpr uint32_t kRebelSpeech = 7085;
constexpr uint32_t kRebellionNarration = 7086;
constexpr uint32_t kRisingNarration = 7087;
constexpr int kRebellionStill = 20;
constexpr int kRebellionStyle = 7;

// A follower's loyalty toward the ruler who raised him.
int FollowerLoyalty(const CPersonData* person, const CPersonData* ruler) {
    // A distance of 30 gives 80 plus the draw of rnd(5). The halving drops the remainder, so a
    // distance of 31 gives the same.
    return rnd(5) - person->AffinityDistance(ruler) / 2 + 95;
}

// The building leaves its owner for the new realm, which gets its standing
// and a start of funds and food from it.
CCityData* TakeBuilding(CForceData* realm, CChiikiBuildingData* building) {
    // Null when the building is not a city. Then no city list changes, only the garrison's force,
    // and the caller gets null back.
    CCityData* city = dynamic_cast<CCityData*>(building);
    // The old owner is read and gives up the city before the garrison is handed over and the realm
    // adds the city.
    if (CForceData* owner = building->GetForce(); owner != nullptr && city != nullptr) {
        owner->RemoveCity(city);
    }
    building->SetGarrisonForce(realm);
    if (city != nullptr) {
        realm->AddCity(city);
    }
    // Recalculated once the city is in the realm. Both callers set topForce_, leader_ and
    // standingBase_ before they call this function.
    realm->RecalcStanding(true);
    // Income of 1200 over the 180 days would give 4200 funds; limadd takes kMaxForceStores as the
    // limit of the sum.
    realm->SetFunds(limadd(building->GetIncome(kFundsDays), kFoundingFunds, kMaxForceStores));
    realm->SetFood(limadd(building->GetHarvest(kFoodDays), kFoundingFood, kMaxForceStores));
    return city;
}

}  // namespace

// Returns 0 with nothing changed when the person or building is invalid, else 1. It does not clear
// the record itself: FoundForceInFreeSlot does that first. An invalid formerForce means a rising
// against no realm, which changes the soldiers, relations and message below.
int CForceData::FoundByRebellion(CPersonData* person, CChiikiBuildingData* building,
                                 CForceData* formerForce) {
    if (!IsValidData(person) || !IsValidData(building)) {
        return 0;
    }
    person->SetStatus(kStatusRuler, formerForce);
    if (CUnitData* unit = person->GetLocation()) {
        unit->AddOfficer(person);
    }
    topForce_ = this;
    leader_ = person;
    standingBase_ = kFoundingStanding;

    CCityData* city = TakeBuilding(this, building);
    // Only a rising in a city without a former realm raises soldiers. With 50000 conscriptable
    // people, 5000 are taken from the city and the garrison is set to 15000, with kMaxUnitSoldiers
    // passed as the limit.
    if (!IsValidData(formerForce) && city != nullptr) {
        const int raised = city->GetConscriptable() / 10;
        building->SetGarrisonSoldiers(raised + kRaisedSoldiers, kMaxUnitSoldiers);
        city->SubConscriptable(raised);
    }

    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        if (IsValidData(other) && other != this) {
            SetRelationBoth(other, kNeutralRelation);
        }
    }
    // Must follow the loop above, which gave the former realm the neutral 50 like the others; here
    // that is replaced by 10 plus the draw of rnd(10).
    if (IsValidData(formerForce)) {
        SetRelationBoth(formerForce, kFormerRelation + rnd(10));
    }

    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* other = GetPersonData(i);
        if (!IsValidData(other)) {
            continue;
        }
        // No list of followers is passed in: whoever serves under this force now that the building
        // has changed hands counts as one. The loop therefore has to come after TakeBuilding.
        if (other->GetForce() == this && other->IsServing()) {
            // The ruler keeps the status set above and gets no loyalty toward himself, but his
            // status year and shakui are reset with the others.
            if (other != person) {
                other->SetStatus(kStatusOfficer, formerForce);
                other->SetLoyaltyTo(FollowerLoyalty(other, person), this);
            }
            other->StampStatusYear();
            // Persons outside the new realm start with a set loyalty toward it: 45 if they belong
            // to the former realm, else 50. Captured rulers are left out.
            other->SetShakui(kNoShakui, true);
        } else if (other->GetStatus() >= kStatusCommander && other->GetStatus() <= kStatusCaptive &&
                   !other->IsCapturedRuler()) {
            const bool ofFormer = IsValidData(formerForce) && other->BelongsToForce(formerForce);
            other->SetLoyaltyTo(ofFormer ? kLoyaltyToFormer : kLoyaltyToOthers, this);
        }
    }

    // The building has passed from one realm to the other, so adjacency is invalidated for both.
    InvalidateForceAdjacency(this);
    InvalidateForceAdjacency(formerForce);
    CSquareData* centre = building->GetSquare();
    // The map is moved to the building before the messages, so that the speech and narration
    // appear over the place they tell of.
    PointMapAt(centre);
    ScrollMapTo(centre, 0);
    IWorldMessages& messages = WorldMessages();
    messages.ShowPersonMessage({kRebelSpeech, {person, building}}, person, kMessagePosition, 0, 1);
    if (IsValidData(formerForce)) {
        messages.ShowStillNarrationEventStill(
            kRebellionStill, {kRebellionNarration, {person, building, formerForce}},
            kMessagePosition, kRebellionStyle);
    } else {
        messages.ShowStillNarrationEventStill(kRebellionStill,
                                              {kRisingNarration, {person, building}},
                                              kMessagePosition, kRebellionStyle);
    }
    return 1;
}

// Unlike FoundByRebellion, this takes its followers from the caller, raises no soldiers and shows
// no message. It refuses a building that has an owner, and a refusal returns 0 before anything
// changes.
int CForceData::FoundAtUnownedBuilding(CPersonData* person,
                                       const std::vector<CPersonData*>& followers,
                                       CChiikiBuildingData* building) {
    if (!IsValidData(person) || !IsValidData(building) || !building->IsUnowned()) {
        return 0;
    }
    CUnitData& garrison = building->Garrison();
    // He leaves his present unit before he joins the garrison, so that he is not an officer of two
    // units at once.
    person->RemoveFromLocation();
    person->SetStatus(kStatusRuler, nullptr);
    garrison.AddOfficer(person);
    topForce_ = this;
    leader_ = person;
    standingBase_ = kFoundingStanding;
    TakeBuilding(this, building);
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* other = GetForceData(i);
        if (IsValidData(other) && other != this) {
            SetRelationBoth(other, kNeutralRelation);
        }
    }
    for (CPersonData* follower : followers) {
        // The founder may stand in the list himself; without this test he would be turned from
        // ruler into officer.
        if (!IsValidData(follower) || follower == person) {
            continue;
        }
        follower->RemoveFromLocation();
        follower->SetStatus(kStatusOfficer, nullptr);
        follower->SetLoyaltyTo(FollowerLoyalty(follower, person), this);
        follower->StampStatusYear();
        follower->SetShakui(kNoShakui, false);
        garrison.AddOfficer(follower, false);
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* other = GetPersonData(i);
        // Persons already in the new realm are passed over, so the followers keep the loyalty they
        // were given above.
        if (IsValidData(other) && other->GetStatus() >= kStatusCommander &&
            other->GetStatus() <= kStatusCaptive && other->GetForce() != this) {
            other->SetLoyaltyTo(kLoyaltyToOthers, this);
        }
    }
    InvalidateForceAdjacency(this);
    return 1;
}

// Returns the founded force, or null when no slot is free or FoundByRebellion refuses. The slot is
// cleared before the attempt, so it starts without old values.
CForceData* FoundForceInFreeSlot(CPersonData* person, CChiikiBuildingData* building,
                                 CForceData* force) {
    CForceData* slot = FindFreeForceSlot();
    if (slot == nullptr) {
        return nullptr;
    }
    slot->Clear();
    return slot->FoundByRebellion(person, building, force) != 0 ? slot : nullptr;
}

int FoundNewForceFrom(CPersonData* person, CChiikiBuildingData* building, int firstIndex) {
    if (!IsValidData(building)) {
        return 0;
    }
    // A negative firstIndex starts the search at 0. The first slot that passes both tests decides
    // the result: if founding fails there, 0 is returned and no later slot is tried.
    for (int i = std::max(firstIndex, 0); i < kForceCount; ++i) {
        CForceData* slot = GetForceData(i);
        if (slot != nullptr && slot->IsEmpty() && slot->RawKokugou() == -1) {
            slot->Clear();
            return slot->FoundAtUnownedBuilding(person, {}, building);
        }
    }
    return 0;
}

CForceData* PersonRebels(CPersonData* person) {
    if (!IsValidData(person) || person->GetLocation() == nullptr) {
        return nullptr;
    }
    // He rises in the home city of the unit he is in, against his own top force. If that city is
    // not valid, FoundByRebellion refuses and the result is null.
    return FoundForceInFreeSlot(person, person->GetLocation()->GetHomeCity(),
                                person->GetTopForce());
}

CForceData* StartRebellion(CPersonData* leader, CChiikiBuildingData* building,
                           const std::vector<CPersonData*>* followers) {
    if (!IsValidData(building)) {
        return nullptr;
    }
    // Without a follower list nobody is moved, and the leader rises from where he stands.
    if (followers != nullptr && IsValidData(leader)) {
        // Read before the first JoinUnit, as joining the garrison can change whose man he is; the
        // leader and all followers are passed the same previous realm.
        CForceData* previous = leader->GetTopForce();
        leader->JoinUnit(&building->Garrison(), true, previous);
        for (CPersonData* follower : *followers) {
            if (IsValidData(follower)) {
                follower->JoinUnit(&building->Garrison(), true, previous);
            }
        }
    }
    // The new realm breaks away from whoever holds the building once the
    // rebels stand in its garrison: none at an unowned one.
    CForceData* former = leader != nullptr ? leader->GetTopForce() : nullptr;
    return FoundForceInFreeSlot(leader, building, former);
}

// Turns this record into a corps of topForce under the commander and returns 1. The checks come
// before ResetFields, so a refused call returns 0 and leaves the record as it was.
int CForceData::SetupCorps(CForceData* topForce, CPersonData* commander,
                           const CKeldDataList& buildings, int policy, TypedId policyTarget,
                           int funds, int food) {
    if (!IsValidData(topForce) || !IsValidData(commander) || buildings.GetCount() == 0) {
        return 0;
    }
    // Has to come first, because it would wipe the leader, policy and holdings assigned below.
    ResetFields();
    commander->SetStatus(kStatusCommander, nullptr);
    if (CUnitData* unit = commander->GetLocation()) {
        unit->SetLeader(commander);
    }
    topForce_ = topForce;
    leader_ = commander;
    SetCorpsPolicy(policy);
    policyTarget_ = policyTarget;
    for (CGameData* record : buildings) {
        auto* building = DowncastIfValid<CChiikiBuildingData>(record);
        if (building == nullptr) {
            continue;
        }
        // Only a city of building class 0 moves between the forces' city lists. For any other
        // building just the garrison and the units based there change hands.
        if (auto* city = dynamic_cast<CCityData*>(building);
            city != nullptr && city->GetBuildingClass() == 0) {
            city->RemoveFromOwner();
            AddCity(city);
        }
        building->SetGarrisonForce(this);
        // The units are gathered into a separate list first, so that moving them between forces
        // does not disturb the walk. Each leaves its old force before this one adds it.
        CKeldDataList based;
        building->CollectHomeUnits(based);
        for (CGameData* unit : based) {
            static_cast<CUnitData*>(unit)->LeaveForce();
            AddUnit(static_cast<CUnitData*>(unit));
        }
    }
    // The amounts are only set here; nothing is deducted from topForce, so a transfer has to be
    // balanced by the caller.
    SetFunds(funds);
    SetFood(food);
    InvalidateForceAdjacency(topForce);
    InvalidateForceAdjacency(this);
    return 1;
}
