/*
 * Works out soldier figures for buildings from their garrisons and those of neighbouring
 * buildings. No state is kept between calls, so each answer reflects the records as they stand at
 * that moment. The value of an ownerless target runs through AIForeignNeighbours and
 * AIMeanSoldiers, while AISendableSoldiers uses AIForeignNeighbours to find what each hostile
 * neighbour faces in turn. Garrisons of listed records are read through SoldiersOf, which counts a
 * record that is no building as 0.
 */
#include "game/ai/sortie_values.h"

#include <array>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kSortieReadySoldiers = 10000;
constexpr int kSortieReadyMorale = 90;
constexpr int kClassCity = 0;
constexpr int kClassPort = 1;
constexpr int kClassCamp = 3;
constexpr int kWeakDurability = 200;

int SoldiersOf(const CGameData* record) {
    const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
    return building != nullptr ? building->GetSoldiers() : 0;
}

}  // namespace

bool AIIsReadySource(const CChiikiBuildingData* building) {
    if (!IsValidData(building) || building->GetSoldiers() < kSortieReadySoldiers ||
        building->GetMorale() < kSortieReadyMorale) {
        return false;
    }
    // The officer list is built last, only once the plain number checks have passed.
    CPersonList officers;
    return building->CopyGarrisonPersons(officers) > 0;
}

int AITargetValue(const CForceData* actor, const CChiikiBuildingData* building) {
    if (!IsValidData(building)) {
        return 0;
    }
    if (building->IsUnowned() || building->IsVacant()) {
        CChiikiBuildingList foreign;
        AIForeignNeighbours(foreign, const_cast<CChiikiBuildingData*>(building), actor);
        // With no foreign neighbour the mean is 0 and so is the value. A mean of 10,000 gives
        // 6,000 for a vacant site and 4,000 for an unowned building.
        const int m = AIMeanSoldiers(foreign);
        return (building->IsVacant() ? 6 : 4) * m / 10;
    }
    // At durability 50 the shortfall is 150, so 10,000 soldiers count as 850 * 10,000 / 1000 =
    // 8,500.
    return (1000 - limsub(kWeakDurability, building->GetDurability())) * building->GetSoldiers() /
           1000;
}

int AISendableSoldiers(const CChiikiBuildingData* building) {
    if (!IsValidData(building)) {
        return 0;
    }
    const int held = building->GetSoldiers();
    const int buildingClass = building->GetBuildingClass();
    if (!building->IsCityKind() && (buildingClass == kClassPort || buildingClass == kClassCamp)) {
        return held;
    }
    // What each neighbour brings, less what it must face itself.
    std::array<int, kChiikiBuildingNumberCount> level{};
    auto at = [&level](const CGameData* record) -> int& {
        return level[static_cast<size_t>(record->GetNumber())];
    };
    CChiikiBuildingList neighbours;
    AIBuildingNeighbours(neighbours, const_cast<CChiikiBuildingData*>(building));
    // All garrisons must be entered before the next loop subtracts, since a later assignment would
    // wipe out a deduction.
    for (CGameData* n : neighbours) {
        at(n) = SoldiersOf(n);
    }
    for (CGameData* n : neighbours) {
        if (building->HasSameRulerAs(n)) {
            continue;
        }
        CChiikiBuildingList facing;
        AIForeignNeighbours(facing, n, nullptr);
        for (CGameData* m : facing) {
            at(m) -= SoldiersOf(m);
        }
    }
    // The building's own entry starts at 0 and drops by its garrison for each hostile neighbour
    // that counts it as foreign. Holding 10,000 against one such neighbour, with a friendly
    // neighbour's 15,000 unopposed, it gives -10,000 + 15,000 = 5,000.
    int total = at(building);
    for (CGameData* n : neighbours) {
        if (building->HasSameRulerAs(n)) {
            total += at(n);
        }
    }
    return minmax(total, 0, held);
}

int AIOfficerTroopCap(const CChiikiBuildingData* building, int n) {
    if (!IsValidData(building)) {
        return 0;
    }
    CPersonList persons;
    building->CollectGarrisonPersonsIf(persons, CPersonList::IsFlag12Clear);
    if (n < 0 || n >= persons.GetCount()) {
        return 0;
    }
    // Sorting must come before the lookup because n counts from the highest precedence.
    persons.SortByKey(CPersonList::KeyPrecedence, kSortDescending);
    return static_cast<const CPersonData*>(persons.GetAtIndex(n))->GetRankOrderValue();
}

int AIForeignNeighbours(CKeldDataList& out, CGameData* building, const CForceData* force) {
    CChiikiBuildingList neighbours;
    AIBuildingNeighbours(neighbours, building);
    out.RemoveAll();
    // Without a force the building's own top force sets the standard, so building must not be
    // null.
    const CForceData* ruling =
        force != nullptr ? force : DowncastIfValid<CForceData>(building->GetTopForce());
    for (CGameData* record : neighbours) {
        const auto* neighbour = DowncastIfValid<CChiikiBuildingData>(record);
        if (neighbour != nullptr && !neighbour->IsOfForceRuler(ruling)) {
            out.AddTail(record);
        }
    }
    return out.GetCount();
}

int AIMeanSoldiers(const CKeldDataList& buildings) {
    // An empty list returns early to avoid dividing by zero.
    if (buildings.IsEmpty()) {
        return 0;
    }
    int sum = 0;
    for (const CGameData* record : buildings) {
        sum += SoldiersOf(record);
    }
    return sum / buildings.GetCount();
}

bool AIIsAttackableForHidden(const CChiikiBuildingData* building) {
    // The garrison floor binds only city-class buildings; a usable port with 500 soldiers passes.
    return AIIsUsableBuilding(building) &&
           !(AIIsCityClass(building) && building->GetSoldiers() < kSortieReadySoldiers);
}

bool AIIsCityClass(const CChiikiBuildingData* building) {
    return IsValidData(building) &&
           (building->IsCityKind() || building->GetBuildingClass() == kClassCity);
}

int AIKeySoldiers(ListContext* context) {
    return SoldiersOf(context->item);
}
