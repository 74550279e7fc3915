// A realm that can no longer stand is merged into another of its ruler or
// destroyed; the destruction of the last visible realm ends the game.
#include "game/world/forces/alliance_endings.h"
#include "game/world/forces/coalition.h"
#include "game/world/forces/force_cleanup.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kFallStill = 19;
constexpr uint32_t kFallNarration = 7100;
constexpr int kFallStyle = 25;
constexpr uint32_t kFallListText = 9841;
constexpr uint32_t kLastRealmNarration = 7101;
constexpr uint32_t kGameEndNarration = 7142;
constexpr uint32_t kBuildingAllianceEnds = 7299;
constexpr uint32_t kRealmAllianceEnds = 7300;
// Game flag word A: the player's game is over, the game has been won, the
// game ends.
constexpr uint16_t kPlayerGameOver = 1u << 0;
constexpr uint16_t kGameWon = 1u << 1;
constexpr uint16_t kGameEnds = 1u << 2;
// A captive whose realm fell has his status year set back to the first year
// of the calendar.
constexpr int kCalendarFirstYear = 130;

// The valid forces that are not hidden; the corps of the ending realm end
// with it and do not count.
int CountVisibleForces(const CForceData* ending) {
    int count = 0;
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsInfoHidden() == 0 &&
            (force == ending || force->GetTopForce() != ending)) {
            ++count;
        }
    }
    return count;
}

// The soldiers and reserve of the unit go back to the people of the city.
void ReturnSoldiersTo(CCityData* city, const CUnitData& unit) {
    if (city != nullptr) {
        city->AddConscriptable(unit.GetSoldiers() + unit.GetReserveSoldiers());
    }
}

// A person of the fallen realm: a captive held elsewhere loses his home;
// anyone else goes free, or dies quietly in a hidden realm. A field unit
// left without officers leaves the map.
void ReleasePersonOfFallenRealm(CPersonData* person, bool hidden) {
    if (person->GetStatus() == kStatusCaptive) {
        person->SetHomeForce(nullptr);
        person->SetStatus(kStatusCaptive);
        person->SetFlagMask(CPersonData::kFlagCapturedRuler, false);
        person->SetStatusYear(kCalendarFirstYear);
        return;
    }
    CUnitData* unit = person->GetLocation();
    if (hidden) {
        person->RemoveFromLocation();
        person->DieQuietly();
    } else {
        person->BecomeFree(nullptr, true);
    }
    if (unit == nullptr || unit->IsGarrison() || !unit->Officers().empty()) {
        return;
    }
    unit->HideOnMap();
    if (CForceData* force = unit->GetForce(); force != nullptr) {
        force->RemoveUnit(unit);
    }
    unit->ResolveCaptivesOnDefeat(nullptr);
    if ((unit->GetFlags() & CUnitData::kFlagMission) == 0) {
        ReturnSoldiersTo(unit->GetCurrentCity(), *unit);
    }
    unit->ResetUnit();
}

}  // namespace

void CForceData::CheckExtinction(bool flag, CForceData* victor, CGameData* record) {
    if (NoCitiesOrNoPersons()) {
        DestroyForce(victor, record);
        return;
    }
    if (!flag && !ShouldMerge()) {
        return;
    }
    if (!IsTopForce()) {
        Merge(GetTopForce(), this);
        return;
    }
    CKeldDataList forces;
    CollectRulerForces(forces);
    for (CGameData* other : forces) {
        if (other != this) {
            Merge(this, static_cast<CForceData*>(other));
            return;
        }
    }
}

void CForceData::DestroyForce(CForceData* victor, CGameData* record) {
    CGameState& state = GetGameState();
    IWorldMessages& messages = WorldMessages();
    messages.ShowStillNarrationEventStill(
        kFallStill, {kFallNarration, {this}, {state.GetYear(), state.GetMonth()}}, kMessagePosition,
        kFallStyle);
    const CMapObjectData* place = dynamic_cast<const CMapObjectData*>(record);
    if (!IsValidData(place)) {
        const CPersonData* ruler = GetRuler();
        place = ruler != nullptr ? ruler->GetLocationHome() : nullptr;
    }
    messages.QueueMapMessageInListMode({kFallListText, {this}}, kNewsEntry,
                                       place != nullptr ? place->GetSquare() : nullptr, this);

    if (CountVisibleForces(this) == 1) {
        messages.ShowNarration({kLastRealmNarration, {this}}, kMessagePosition, kDefaultStyle);
        messages.ShowNarration({kGameEndNarration, {}, {state.GetYear()}}, kMessagePosition,
                               kDefaultStyle);
        state.SetFlagsA(kGameWon | kGameEnds, true);
        ResetFields();
        return;
    }
    if (GetScenarioInfo().scenarioKind != CScenarioInfo::kKindTutorial && IsPlayerForce() != 0 &&
        CountPlayerForces() < 2) {
        state.SetFlagsA(kPlayerGameOver | kGameEnds, true);
    }

    // A fallen top realm takes its corps with it: their persons, units and
    // buildings are gathered below as the realm's own.
    CKeldDataList corps;
    if (IsTopForce()) {
        CollectRulerForces(corps);
        corps.Remove(this);
    }
    ZeroLoyaltyToForce(this);
    NotifyAllMapUnits(this);
    for (CGameData* item : corps) {
        NotifyAllMapUnits(static_cast<CForceData*>(item));
    }
    const bool hidden = IsInfoHidden() != 0;
    CKeldDataList persons;
    CollectRulerPersons(persons);
    CKeldDataList buildings;
    CollectRulerBuildings(buildings);
    for (CGameData* person : persons) {
        ReleasePersonOfFallenRealm(static_cast<CPersonData*>(person), hidden);
    }

    EndAlliancesOverBuildings(buildings, kBuildingAllianceEnds);
    ResetCorpsPoliciesOnBuildings(buildings, true);
    for (CGameData* item : buildings) {
        auto* building = static_cast<CChiikiBuildingData*>(item);
        CUnitData& garrison = building->Garrison();
        garrison.ResolveCaptivesOnDefeat(nullptr);
        ReturnSoldiersTo(building->GetCity(), garrison);
        garrison.ResetUnit();
    }

    EndAlliancesInvolving(GetTypedId(), kRealmAllianceEnds);
    CoalitionTargetFalls(victor, this);
    AnnounceCoalitionChange(this);
    ResetCorpsPoliciesOnTarget(GetTypedId(), true);
    for (CGameData* item : corps) {
        auto* member = static_cast<CForceData*>(item);
        ResetCorpsPoliciesOnTarget(member->GetTypedId(), true);
        ClearForceReferences(member);
        member->ResetFields();
    }
    ClearForceReferences(this);
    ResetFields();
}
