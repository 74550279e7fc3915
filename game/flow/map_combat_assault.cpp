// A unit's assault on a structure: it wears down the durability, destroys an
// obstacle or takes a garrisoned place, and stone sentinels strike back.

#include "Library/KelCalc/KelCalc.h"

#include <algorithm>

#include "game/flow/flow_shared.h"
#include "game/flow/map_combat.h"
#include "game/flow/map_screen.h"
#include "game/flow/structure_merit.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/unit_square_mapping.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// Only a unit in this formation may assault from beyond one square.
constexpr int kRamFormation = 10;

// Every assault that leaves the structure standing teaches one point of
// siege experience.
constexpr int kSiegeExpCategory = 5;
constexpr int kSiegeExpPerAssault = 1;

// The sentinels' blow: (1000 - best experience of category 6) / 10, at
// least 1; then (10 - intelligence / 10) percent of confusion for 5 days.
constexpr int kSentinelCategory = 6;
constexpr int kSentinelBase = 1000;
constexpr int kConfusionDays = 5;

constexpr uint32_t kPlayerDestroyedText = 9643;
constexpr uint32_t kPlayersStructureLostText = 9644;
constexpr uint32_t kStructureDestroyedText = 9645;

// The log line of a destroyed obstacle.
void AnnounceDestroyed(CUnitData& attacker, CChiikiBuildingData& structure) {
    IWorldMessages& messages = WorldMessages();
    CForceData* fA = attacker.GetForce();
    CForceData* fS = structure.GetForce();
    if (IsPlayerRealm(fA)) {
        messages.QueueMapMessageInListMode(
            {kPlayerDestroyedText, {attacker.GetLeader(), &structure}}, kNewsEntry,
            attacker.GetSquare(), fA);
    } else if (IsPlayerRealm(fS)) {
        messages.QueueMapMessageInListMode({kPlayersStructureLostText, {&structure}}, kNewsEntry,
                                           structure.GetSquare(), fS);
    } else {
        messages.QueueMapMessageInListMode({kStructureDestroyedText, {&structure}}, kNoticeEntry,
                                           structure.GetSquare(), nullptr);
    }
}

// The obstacle goes: its attacker's officers earn the merit, the units aimed
// at it look again, and the tables over the map follow.
void DestroyObstacle(CUnitData& attacker, CChiikiBuildingData& structure) {
    AnnounceDestroyed(attacker, structure);
    const bool shot = structure.CanDropRocks();
    const TypedId id = structure.GetTypedId();
    // The merit asks what the structure was: before it is demolished.
    GiveStructureMerit(&attacker, &structure, kAssaultExpCategory);
    structure.Demolish();
    NotifyOtherMapUnits(id, &structure, false);
    if (shot) {
        RebuildAllBuildingSquareLists();
    }
    FreeUnitSquareNodeCache();
}

// The stone sentinels strike back; true when the attacker was wiped out.
bool SentinelsStrikeBack(CUnitData& attacker, CChiikiBuildingData& structure) {
    CUnitData* garrison = structure.GetUnit();
    MapScreen().QueueAnimeKougeki(garrison, &attacker, kBlowShot);
    int experience = 0;
    attacker.GetBestOfficerB(&experience, kSentinelCategory, 1);
    const int damage = std::max(1, (kSentinelBase - experience) / 10);
    if (attacker.TakeDamage(damage, garrison, true) != 0) {
        return true;
    }
    int intelligence = 0;
    attacker.GetBestOfficerA(&intelligence, 2, 1);
    if (kakuritsu(10 - intelligence / 10, RANDOM_GLOBAL, 1) != 0) {
        attacker.InflictState(garrison, kUnitConfused, kConfusionDays);
    }
    return false;
}

}  // namespace

int CMapCombatProcess::AssaultStructure(CMapObjectData* attacker, CMapObjectData* structure) {
    if (!IsValidData(attacker) || !attacker->IsUnitKind() || !IsValidData(structure) ||
        !structure->IsChiikiBuildingKind()) {
        return 0;
    }
    auto& unit = *static_cast<CUnitData*>(attacker);
    auto& place = *static_cast<CChiikiBuildingData*>(structure);
    if (unit.GetState() != kUnitNormal) {
        return 0;
    }
    const CJinkeiData* formation = unit.GetCurrentFormation();
    const bool distant = unit.IsWithinSquaresOf(&place, 1) == 0;
    if (distant && (formation == nullptr || !formation->IsIndex(kRamFormation))) {
        return 0;
    }
    MapScreen().QueueAnimeHakai(&unit, &place, distant);
    const int durability = place.GetDurability();
    int leadership = 0;
    unit.GetBestOfficerA(&leadership, 0, 1);
    int wear = std::min(durability, FormationValueC(formation, unit.GetSoldiers(), leadership));
    // A structure is never finished off from a distance: the last point of
    // durability stays, and one already worn to nothing is neither
    // destroyed nor taken from there.
    if (wear == durability && distant && wear > 0) {
        --wear;
    }
    place.SubDurability(wear);
    unit.Order().AddAmount(wear);
    if (!distant && place.GetDurability() < 1) {
        if (place.IsObstacle()) {
            DestroyObstacle(unit, place);
        } else {
            place.Fall(&unit, false);
            MapScreen().QueueAnimeBuildingUpdate(&place);
        }
        return 1;
    }
    MapScreen().QueueAnimeBuildingUpdate(&place);
    unit.AddOfficersCategoryExp(kSiegeExpCategory, kSiegeExpPerAssault);
    if (place.GetBuildingClass() == kStoneSentinelClass && SentinelsStrikeBack(unit, place)) {
        return 2;
    }
    return 0;
}
