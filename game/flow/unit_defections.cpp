/*
 * Decides which cut-off units go over to a hostile realm and carries the change out.
 * CheckSurroundedDefections passes units to TestUnit, which judges a garrison by its city first
 * and by the units around it second, and a field unit only by the latter. Both tests pick the
 * strongest hostile realm, ask DeciderOf who decides and draw on DefectionChance. DefectUnit then
 * announces the defection, splits the officers, seizes stores and hands the unit over.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/record_changes.h"
#include "game/flow/world_update_support.h"
#include "game/flow/world_updates.h"
#include "game/world/alliance_endings.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/data_list.h"
#include "game/world/force_cleanup.h"
#include "game/world/force_data.h"
#include "game/world/force_handover.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/unit_proximity.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kDefectionSpeech = 6054;
constexpr uint32_t kGarrisonDefectsNarration = 6063;
constexpr uint32_t kFieldUnitDefectsNews = 6102;
constexpr uint32_t kOfficerFollowsNews = 6103;
constexpr uint32_t kEmptyUnitDefectsNarration = 6104;
constexpr int kDefectionNewsPosition = 6;
constexpr int kDefectionStillStyle = 12;
constexpr int kDefectionAllianceEndMessage = 7299;

// A ruler or leader of this much ambition or honour never defects.
constexpr int kSteadfast = 15;
constexpr int kOwnUnitsRange = 10;
// Map cells per square side, as the units' rectangles count them.
constexpr int kCellsPerSquare = 5;

// One decision to defect: who decides, with what steadiness and loyalties.
struct Decider {
    bool allowed = false;
    int steadiness = 0;
    int loyaltyToOther = 0;
    int loyaltyToOwn = 0;
};

// The standings a garrison test weighed, kept for the field test of the
// same unit.
struct Standings {
    int own = 0;
    int other = 0;
};

// Folds an invalid record, a missing force and an invalid force into null, so callers need a
// single test.
CForceData* TopForceOfRecord(const CGameData* record) {
    CForceData* top =
        IsValidData(record) ? static_cast<CForceData*>(record->GetTopForce()) : nullptr;
    return IsValidData(top) ? top : nullptr;
}

// Another unit of the realm, a garrison or a field unit, that is not away
// on a mission.
bool HasOtherUnitOffMission(CForceData* force, const CUnitData* unit) {
    CUnitList own;
    ListQueryRef query(force, 0, 0x7FFFFFFF);
    own.SelectUnitsOfTopForce(force, &CUnitList::IsOwnNonMissionUnit, query, false);
    // The list may contain the asking unit itself, so only a different one counts.
    return std::any_of(own.begin(), own.end(), [unit](CGameData* other) { return other != unit; });
}

// With the ruler in the garrison, he decides: ambition is his steadiness, and a player's realm or
// one with another unit off mission stays put. Elsewhere the unit's leader decides by honour and
// his own loyalties, with no player test, and without a valid leader nothing is allowed. The
// ruler's fixed 0 and 255 cost (0 - 255) / 2 = -127 points in DefectionChance, so only a great
// lead in standing or troops can outweigh them.
Decider DeciderOf(CUnitData* unit, CForceData* own, CForceData* other) {
    Decider decider;
    CChiikiBuildingData* building = unit->IsGarrison() ? unit->GetHome() : nullptr;
    if (building != nullptr && building->HasRulerInGarrison()) {
        CPersonData* ruler = own->GetRuler();
        decider.steadiness = ruler->GetAmbition();
        decider.allowed = decider.steadiness < kSteadfast && own->IsPlayerForce() == 0 &&
                          !HasOtherUnitOffMission(own, unit);
        decider.loyaltyToOther = 0;
        decider.loyaltyToOwn = 255;
        return decider;
    }
    CPersonData* leader = unit->GetLeader();
    if (!IsValidData(leader)) {
        return decider;
    }
    decider.steadiness = leader->GetHonour();
    decider.allowed = decider.steadiness < kSteadfast;
    decider.loyaltyToOther = leader->GetLoyaltyTo(other);
    decider.loyaltyToOwn = leader->GetLoyalty();
    return decider;
}

// Integer division at each step, left to right, shapes the result. Steadiness 7 gives 12 / 5 = 2;
// a standing lead of 500 makes that 2 * 500 / 50 = 20; loyalties 40 and 60 take off 10; 6000
// against 2000 soldiers add 3, for 13 percent. Steadiness 0 to 4 weighs the standing by 3, 10 to
// 14 by 1. The floor of 1000 prevents a division by zero and keeps tiny units from inflating the
// last term.
int DefectionChance(const Decider& decider, const Standings& standings, int strengthOther,
                    int strengthOwn) {
    return (19 - decider.steadiness) / 5 * (standings.other - standings.own) / 50 +
           (decider.loyaltyToOther - decider.loyaltyToOwn) / 2 +
           strengthOther / max(1000, strengthOwn);
}

// The strongest realm of the list by standing; null when it hides its
// information.
CForceData* Strongest(const std::vector<CForceData*>& forces) {
    // Equal standings keep the first one found. Hiding is tested after the choice, so a hidden
    // strongest realm yields null rather than the runner-up; an empty list gives null too.
    CForceData* best = nullptr;
    for (CForceData* force : forces) {
        if (best == nullptr || force->GetStanding() > best->GetStanding()) {
            best = force;
        }
    }
    return best != nullptr && best->IsInfoHidden() == 0 ? best : nullptr;
}

// Every neighbour of the city belongs to a realm hostile to the own one.
bool IsSurrounded(const CCityData* city, const CForceData* own) {
    CKeldDataList neighbours;
    city->CollectNeighbourCities(neighbours);
    for (CGameData* neighbour : neighbours) {
        if (!own->IsHostileTo(TopForceOfRecord(neighbour))) {
            return false;
        }
    }
    // A city without neighbours also ends up here and counts as surrounded.
    return true;
}

// The soldiers each side can call on in the city: its people when the side
// holds it, and the troops of the side's units there.
void SideStrengths(const CCityData* city, const CForceData* own, const CForceData* other,
                   int& ownStrength, int& otherStrength) {
    // Both are set to 0 because the counts below add to them. Reserves count along with active
    // soldiers, and the troops of third realms go to neither side.
    ownStrength = 0;
    otherStrength = 0;
    if (own->IsRulerOf(city)) {
        ownStrength += city->GetConscriptable();
    } else if (other->IsRulerOf(city)) {
        otherStrength += city->GetConscriptable();
    }
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (!IsValidData(unit) || unit->GetCurrentCity() != city) {
            continue;
        }
        const int troops = unit->GetSoldiers() + unit->GetReserveSoldiers();
        if (own->IsRulerOf(unit)) {
            ownStrength += troops;
        } else if (other->IsRulerOf(unit)) {
            otherStrength += troops;
        }
    }
}

// The garrison's test; the realm it weighed, null when none qualifies.
CForceData* GarrisonTest(CUnitData* unit, CForceData* own, Standings& standings, bool& defected) {
    // A null return ends the whole test for the garrison, since TestUnit goes on to the field test
    // only when a realm was weighed here and no defection followed.
    CChiikiBuildingData* building = unit->GetHome();
    if (!IsValidData(building) || building->IsVacant() || building->IsUnderConstruction() ||
        building->IsObstacle() || unit->Officers().empty()) {
        return nullptr;
    }
    CCityData* city = building->GetCity();
    if (!IsValidData(city) || !IsSurrounded(city, own)) {
        return nullptr;
    }
    std::vector<CForceData*> hostile;
    CKeldDataList standing;
    city->CollectStandingBuildings(standing);
    for (CGameData* record : standing) {
        CForceData* top = TopForceOfRecord(record);
        if (top != nullptr && own->IsHostileTo(top)) {
            // One entry per standing building, so a realm can appear several times; that does not
            // affect which is strongest.
            hostile.push_back(top);
        }
    }
    CForceData* other = Strongest(hostile);
    if (other == nullptr) {
        return nullptr;
    }
    standings = {own->GetStanding(), other->GetStanding()};
    const Decider decider = DeciderOf(unit, own, other);
    if (decider.allowed) {
        int ownStrength = 0;
        int otherStrength = 0;
        SideStrengths(city, own, other, ownStrength, otherStrength);
        if (UpdateChance(DefectionChance(decider, standings, otherStrength, ownStrength))) {
            DefectUnit(unit, other);
            defected = true;
        }
    }
    return other;
}

// The units whose place may lie within ten squares of the unit's: the own
// units the field test looks for, and those within one square among them.
void SelectNearUnits(const CUnitData* unit, const CUnitProximity& nearby, CUnitList& out) {
    // Ten squares of five cells widen the rectangle by 50 cells. This is a coarse choice;
    // FieldTest applies the exact distance tests to each unit afterwards.
    nearby.SelectRectsMeeting(unit->GetReachRect().Inflated(kCellsPerSquare * kOwnUnitsRange), out);
}

// A field defection needs at least two hostile units within one square, no unit of the own realm
// within ten, and a strongest hostile realm that does not hide its information. The two hostile
// lists grow together, one force for each unit.
bool FieldTest(CUnitData* unit, CForceData* own, const Standings& standings,
               const CUnitProximity& nearby) {
    CUnitList near;
    SelectNearUnits(unit, nearby, near);
    std::vector<CUnitData*> hostileUnits;
    std::vector<CForceData*> hostileForces;
    bool ownNearby = false;
    for (CGameData* record : near) {
        auto* other = static_cast<CUnitData*>(record);
        if (other == unit) {
            continue;
        }
        CForceData* top = TopForceOfRecord(other);
        if (top == own && unit->IsWithinSquaresOf(other, kOwnUnitsRange) != 0) {
            ownNearby = true;
        }
        if (top != nullptr && own->IsHostileTo(top) && IsWithinOneSquare(unit, other)) {
            hostileUnits.push_back(other);
            hostileForces.push_back(top);
        }
    }
    if (hostileUnits.size() <= 1) {
        return false;
    }
    CForceData* strongest = Strongest(hostileForces);
    if (strongest == nullptr || ownNearby) {
        return false;
    }
    const Decider decider = DeciderOf(unit, own, strongest);
    if (!decider.allowed) {
        return false;
    }
    // Only the strongest realm's units count, and only active soldiers: 4000 and 5000 against a
    // unit of 1500 add 9000 / 1500 = 6 points.
    int strongestSoldiers = 0;
    for (CUnitData* other : hostileUnits) {
        if (TopForceOfRecord(other) == strongest) {
            strongestSoldiers += other->GetSoldiers();
        }
    }
    if (!UpdateChance(
            DefectionChance(decider, standings, strongestSoldiers, unit->GetSoldiers()))) {
        return false;
    }
    DefectUnit(unit, strongest);
    return true;
}

// True when the unit went over.
bool TestUnit(CUnitData* unit, const CUnitProximity& nearby) {
    const uint32_t flags = unit->GetFlags();
    if ((flags & (CUnitData::kFlagGarrison | CUnitData::kFlagDeployed)) == 0) {
        return false;
    }
    CForceData* own = TopForceOfRecord(unit);
    if (own == nullptr || own->IsInfoHidden() != 0) {
        return false;
    }
    // Both start at 0 and only GarrisonTest fills them, so for a field unit the standing term of
    // the chance is 0.
    Standings standings;
    if (unit->IsGarrison()) {
        bool defected = false;
        if (GarrisonTest(unit, own, standings, defected) == nullptr || defected) {
            return defected;
        }
    }
    return FieldTest(unit, own, standings, nearby);
}

// The flag means that a player's realm loses or gains the unit, and then the leader speaks first.
// Without a player only a ruler's defection is reported. The leader's status is read here, so
// DefectUnit calls this before it changes forces.
void AnnounceDefection(CUnitData* unit, CPersonData* leader, CForceData* force, bool announced) {
    IWorldMessages& messages = WorldMessages();
    if (announced) {
        messages.ShowPersonMessage({kDefectionSpeech, {leader, force}}, leader, kMessagePosition, 0,
                                   1);
    }
    if (leader->GetStatus() != kStatusRuler && !announced) {
        return;
    }
    if (unit->IsGarrison()) {
        messages.ShowStillNarrationEventStill(kDefectionStill,
                                              {kGarrisonDefectsNarration, {leader, force}},
                                              kMessagePosition, kDefectionStillStyle);
    } else {
        messages.ShowNarration({kFieldUnitDefectsNews, {leader, force}}, kDefectionNewsPosition,
                               kDefaultStyle);
    }
}

}  // namespace

void CheckSurroundedDefections() {
    if (IsTutorialScenario() || !IsPastFirstMonth()) {
        return;
    }
    // The units' places hold until a unit goes over, which may move or
    // remove units: the index is then taken anew.
    std::optional<CUnitProximity> nearby;
    nearby.emplace();
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (!IsValidData(unit)) {
            continue;
        }
        // A garrison counts while its building stands.
        if (unit->IsGarrison()) {
            CChiikiBuildingData* home = unit->GetHome();
            if (!IsValidData(home) || home->IsVacant() || home->IsUnderConstruction()) {
                continue;
            }
        }
        // The walk goes on at the next number after a defection, so no number is tested twice in a
        // turn.
        if (TestUnit(unit, *nearby)) {
            nearby.emplace();
        }
    }
}

void DefectUnit(CUnitData* unit, CForceData* force) {
    if (!IsValidData(unit) || !IsValidData(force) || force->IsInfoHidden() != 0) {
        return;
    }
    ShowObjectOnMap(unit);
    // Both forces are read before the handover, as the unit answers to the new one afterwards. The
    // old top force decides the announcement and the seizure, the direct one the extinction check.
    CForceData* top = TopForceOfRecord(unit);
    CForceData* direct = unit->GetForce();
    // Officers without a leader choose one first: he takes them over.
    if (!unit->Officers().empty() && !IsValidData(unit->GetLeader())) {
        unit->ChooseLeader(false);
    }
    CPersonData* leader = unit->GetLeader();
    CChiikiBuildingData* building = unit->GetCurrentBuilding();
    const bool garrison = unit->IsGarrison();
    const TypedId reported =
        garrison && building != nullptr ? building->GetTypedId() : unit->GetTypedId();
    // A copy, because officers who do not follow are sent away inside the loop and the full list
    // is needed again for the notices at the end.
    const std::vector<CPersonData*> officers = unit->Officers();
    std::vector<CPersonData*> followers;
    const bool announced =
        (top != nullptr && top->IsPlayerForce() != 0) || force->IsPlayerForce() != 0;
    if (!officers.empty() && IsValidData(leader)) {
        AnnounceDefection(unit, leader, force, announced);
        const bool ruler = leader->GetStatus() == kStatusRuler;
        for (CPersonData* officer : officers) {
            if (officer == leader || !IsValidData(officer)) {
                continue;
            }
            // Under a ruler, an officer's loyalty is his percentage for following, so 70 means 70
            // percent; under another leader DefectionPull toward the new force takes its place.
            const int pull = ruler ? officer->GetLoyalty() : officer->DefectionPull(force);
            if (UpdateChance(pull)) {
                followers.push_back(officer);
                if (announced) {
                    WorldMessages().ShowNarration({kOfficerFollowsNews, {officer, force}},
                                                  kDefectionNewsPosition, kDefaultStyle);
                }
            } else if (ruler) {
                // Those who do not follow a ruler become free, while officers of an ordinary
                // leader go through ReleaseCaptive with no force named.
                officer->BecomeFree(nullptr, true);
            } else {
                officer->ReleaseCaptive(nullptr);
            }
        }
    } else if (announced) {
        WorldMessages().ShowStillNarrationEventStill(
            kDefectionStill, {kEmptyUnitDefectsNarration, {building, force}}, kMessagePosition,
            kDefectionStillStyle);
    }
    if (top != nullptr) {
        // Stores are seized and captives settled while the unit still belongs to its old realm;
        // after the change of force the seizure would be reckoned against the new one.
        SeizeForceStoresOnMap(
            unit, force, true,
            garrison && building != nullptr ? building->GetSquare() : unit->GetSquare());
        unit->ResolveCaptivesOnDefeat(nullptr);
    }
    if (garrison && building != nullptr) {
        building->ChangeGarrisonForce(force, true);
        CKeldDataList buildings;
        buildings.AddTail(building);
        ResetCorpsPoliciesOnBuildings(buildings, true);
    } else {
        unit->ChangeForce(force, true, nullptr);
    }
    std::vector<CPersonData*> joining;
    if (IsValidData(leader)) {
        joining.push_back(leader);
    }
    joining.insert(joining.end(), followers.begin(), followers.end());
    for (CPersonData* person : joining) {
        const int distance = person->AffinityDistance(force->GetRuler());
        // Distance 10 gives 40 / 2 + 75 = 95 and distance 50 gives 75; beyond that the first part
        // turns negative, so distance 60 gives 70.
        person->SetLoyaltyTo((50 - distance) / 2 + 75, force);
        person->JoinUnit(unit, true, top);
    }
    // The loss of this unit may finish the old force, so its extinction is checked once the
    // officers have joined the new side. Leaders are then replaced across the forces and the unit
    // picks its own before units with a lost base are rehomed.
    if (IsValidData(direct)) {
        direct->CheckExtinction(false, nullptr, nullptr);
        ReplaceLeadersOfAllForces();
        unit->ChooseLeader(true);
        RehomeUnitsWithLostBase();
    }
    NotifyOtherMapUnits(reported, nullptr, false);
    if (IsValidData(leader)) {
        NotifyOtherMapUnits(leader->GetTypedId(), nullptr, false);
    }
    // Covers all who served at the start, followers or not; the leader was reported above.
    for (CPersonData* officer : officers) {
        if (officer != leader) {
            NotifyOtherMapUnits(officer->GetTypedId(), nullptr, false);
        }
    }
    if (garrison) {
        CChiikiBuildingData* home = unit->GetHome();
        if (IsValidData(home)) {
            home->RefreshOnMap();
            EndAlliancesInvolving(home->GetTypedId(), kDefectionAllianceEndMessage);
        }
    }
}
