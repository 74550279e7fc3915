// The values of one exchange of map combat: what each side strikes with,
// whether it may try its tactics, and the rout of a surrounded unit.

#include "Library/KelCalc/KelCalc.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/flow/flow_shared.h"
#include "game/flow/map_combat.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/game_formulas.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"

namespace {

// The exchange value's offset and divisor.
constexpr int64_t kExchangeOffset = 900;
constexpr int64_t kExchangeDivisor = 2000;

// Building classes whose garrisons use tactics: pass, fort, arrow tower,
// fortress.
constexpr int kPassClass = 2;
constexpr int kFortClass = 4;
constexpr int kArrowTowerClass = 5;
constexpr int kFortressClass = 6;

// The broken formation: a side in it tries no tactic.
constexpr int kBrokenFormation = 27;

// A defender tries its tactics one time in two.
constexpr int kDefenderTacticChance = 50;

// The rout: more than this many times the unit's soldiers around it, its
// morale below the limit, for 5 to 9 days; an officer whose own tactic is
// the steadfast one keeps the unit together.
constexpr int kRoutRatio = 7;
constexpr int kRoutMorale = 40;
constexpr int kRoutDaysBase = 5;
constexpr int kRoutDaysRange = 5;
constexpr int kSteadfastTactic = 22;

// The leadership of the garrison's leader, 0 without one.
int GarrisonLeadership(const CChiikiBuildingData& building) {
    const CPersonData* leader = building.GetLeader();
    return IsValidData(leader) ? leader->GetAbility(0) : 0;
}

}  // namespace

int CombatExchangeValue(int attack, int defence) {
    // A far stronger defence must not grow the value again once squared.
    const int64_t lead = std::max<int64_t>(0, int64_t{attack} - defence + kExchangeOffset);
    const int64_t value = lead * lead / kExchangeDivisor;
    return static_cast<int>(std::clamp<int64_t>(value, 1, std::numeric_limits<int32_t>::max()));
}

CUnitData* CombatUnitOf(const CMapObjectData* object) {
    if (!IsValidData(object) || (!object->IsUnitKind() && !object->IsChiikiBuildingKind())) {
        return nullptr;
    }
    return object->GetUnit();
}

int SumSoldiers(const CKeldDataList& list) {
    int64_t sum = 0;
    for (const CGameData* record : list) {
        if (const auto* object = dynamic_cast<const CMapObjectData*>(record)) {
            sum += object->GetSoldiers();
        }
    }
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

StrikeValues ComputeStrikeValues(const CMapObjectData* side, const CMapObjectData* opponent,
                                 int foes) {
    StrikeValues values;
    if (side == nullptr) {
        return values;
    }
    if (side->IsWithinSquaresOf(opponent, 1) == 0) {
        values.reach = kBlowFar;
    }
    const int strength = side->GetStrength(foes);
    const CJinkeiData* formation = side->GetCurrentFormation();
    if (IsPlace(side)) {
        const auto* building = static_cast<const CChiikiBuildingData*>(side);
        if (building->CanDropRocks()) {
            const int c = GarrisonLeadership(*building);
            values.attack = ((sqr(DamageCap(building->GetSoldiers(), c)) / 6 + 2 * c + 30) * 4) / 5;
            values.reach = kBlowShot;
        } else {
            values.attack = FormationValueA(strength, formation);
        }
        values.defence =
            muldiv(building->GetDurability(), 2, 5) + FormationValueD(strength, formation);
    } else {
        values.attack = IsPlace(opponent) ? FormationValueB(strength, formation)
                                          : FormationValueA(strength, formation);
        values.defence = FormationValueD(strength, formation);
    }
    values.attack = std::max(values.attack, 1);
    values.defence = std::max(values.defence, 1);
    return values;
}

bool CMapCombatProcess::CanStrikeBack(const CMapObjectData* object, const CMapObjectData* target) {
    const CUnitData* unit = CombatUnitOf(object);
    if (unit == nullptr || !unit->IsInRangeOf(CombatUnitOf(target))) {
        return false;
    }
    const int state = unit->GetState();
    return state != kUnitConfused && state != kUnitRouted;
}

bool CMapCombatProcess::CanTriggerTactics(const CMapObjectData* side,
                                          const CMapObjectData* opponent, int damage,
                                          bool isDefender) {
    const CUnitData* unit = CombatUnitOf(side);
    if (unit == nullptr || opponent == nullptr || opponent->GetSoldiers() < damage) {
        return false;
    }
    const CJinkeiData* formation = side->GetCurrentFormation();
    if (formation != nullptr && formation->IsIndex(kBrokenFormation)) {
        return false;
    }
    if (IsPlace(side)) {
        const auto* building = static_cast<const CChiikiBuildingData*>(side);
        const int cls = building->GetBuildingClass();
        if (cls != kPassClass && cls != kFortClass && cls != kArrowTowerClass &&
            cls != kFortressClass) {
            return false;
        }
        const CPersonData* leader = building->GetLeader();
        if (!IsValidData(leader) || leader->GetInjury() > 0) {
            return false;
        }
    } else {
        // Flag bits 20 and 21 mark a unit that intercepts or reinforces.
        if ((unit->GetFlags() & (CUnitData::kFlagConstruction | CUnitData::kFlagTransport)) != 0) {
            return false;
        }
        // A unit on water uses the tactics of its water formation.
        if (unit->IsFieldOnWater() == 0) {
            const auto& officers = unit->Officers();
            const bool ready =
                std::any_of(officers.begin(), officers.end(), [](const CPersonData* officer) {
                    return IsValidData(officer) && officer->GetOwnTacticIndex() >= 0 &&
                           officer->GetCountdown() <= 0;
                });
            if (!ready) {
                return false;
            }
        }
    }
    if (!isDefender) {
        return true;
    }
    const int state = unit->GetState();
    if (state != kUnitNormal && state != kUnitElated) {
        return false;
    }
    if (!CanStrikeBack(side, opponent)) {
        return false;
    }
    return kakuritsu(kDefenderTacticChance, RANDOM_GLOBAL, 1) != 0;
}

void CMapCombatProcess::CheckRout(const CMapObjectData* source, CMapObjectData* object) {
    if (!IsValidData(object) || !object->IsUnitKind()) {
        return;
    }
    auto* unit = static_cast<CUnitData*>(object);
    if (!IsValidData(unit->GetHome()) || unit->HasOfficerWithTacticIndex(kSteadfastTactic)) {
        return;
    }
    CMapObjectList around;
    around.SelectAttackersOf(unit);
    const int total = SumSoldiers(around);
    const int soldiers = unit->GetSoldiers();
    if (soldiers > 0 && total / soldiers > kRoutRatio && unit->GetMorale() < kRoutMorale) {
        const int days = rnd(kRoutDaysRange, RANDOM_GLOBAL, 1) + kRoutDaysBase;
        unit->InflictState(CombatUnitOf(source), kUnitRouted, days);
    }
}
