#pragma once
// The typed list of units. Its table is the whole map-unit numbering: the
// garrisons of the cities (0..49) and of the other regional buildings
// (50..249), then the field units (250..1049), so a table selection sees
// garrisons and field units alike. Beside it stand the predicates and keys
// that combat, the day loop, the computer player and the commands pass to
// the generic list operations.

#include <unordered_map>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CForceData;
class CUnitData;
class CUnitProximity;

class CUnitList : public CMapObjectList {
public:
    CUnitList();

    // GetUnitByMapIndex, over the 1050 map-object numbers.
    CGameData* GetTableRecord(int i) const override;

    // --- Predicates (element as CUnitData) --------------------------------
    static int IsPlayerForce(ListContext* context);
    static int HasMilitaryOrder(ListContext* context);
    static int IsEngaged(ListContext* context);
    static int IsUnderAttack(ListContext* context);
    // Order type 21..37.
    static int IsOnMission(ListContext* context);
    // Summon, move, recall, march, transport or retreat.
    static int IsTravelling(ListContext* context);
    // Order type 24..32.
    static int IsStratagemMission(ListContext* context);
    // Order type 40..50.
    static int IsFieldWorkOrder(ListContext* context);
    // Value: the order type.
    static int OrderTypeEquals(ListContext* context);
    // Value: a regional-building number; the square under the unit is of
    // that building.
    static int IsOnBuildingSquare(ListContext* context);
    // Ref map object, hi = margin in sub-grid cells.
    static int IsNear(ListContext* context);
    // Ref unit: an acting field unit whose order's second id names the
    // reference (a garrison reference: its home).
    static int IsActingOn(ListContext* context);
    // Ref unit: both on field-work orders whose target squares lie in one
    // regional building.
    static int WorksOnSameSite(ListContext* context);
    // Ref building: the unit's home.
    static int IsHomedAt(ListContext* context);
    // Ref building: a unit on a military order, hostile to the building
    // (obstacles always are) and within its defence range.
    static int IsHostileInRangeOfBuilding(ListContext* context);
    // Ref square with range: DistanceTo from the unit's square.
    static int SquareDistanceInRange(ListContext* context);
    // Ref force.
    static int IsOfTopForce(ListContext* context);
    static int IsNotOfTopForce(ListContext* context);
    static int IsOfForce(ListContext* context);
    // A field unit, or a garrison whose home is neither vacant nor under
    // construction.
    static int IsActiveUnit(ListContext* context);
    // A garrison whose home is standing and no obstacle.
    static int IsStandingGarrison(ListContext* context);
    // On a mission (flag bit 1) or on a military order.
    static int IsOut(ListContext* context);
    static int IsDeployed(ListContext* context);
    static int CanUseTactic28Or29(ListContext* context);
    // Ref map object: a field unit's reach, a garrison's building's range.
    static int IsInRangeOfRef(ListContext* context);
    // Ref unit: the reference's formation reaches the deployed unit.
    static int IsWithinReferenceRange(ListContext* context);
    // Ref unit: a field unit on the side of the reference's target or
    // second unit, or one the reference is hostile to.
    static int IsInvolvedWith(ListContext* context);
    // Ref unit: a field unit or the garrison of a standing, owned place
    // that is no obstacle; of another top force, and reaching the reference.
    static int IsEnemyInRangeOf(ListContext* context);
    // Ref building: a deployed unit of another realm in the building's city
    // or a bordering city, neither both sides in the coalition nor allied.
    static int IsEnemyNearBuilding(ListContext* context);
    // The same, in a formation that is not broken.
    static int IsFormedEnemyNearBuilding(ListContext* context);
    // Ref building: a deployed unit of the building's realm whose current
    // place lies in the building's city or a bordering city.
    static int IsOwnUnitNear(ListContext* context);
    // The same, with morale below 100 or out of its normal or elated state.
    static int IsOwnWeakUnitNear(ListContext* context);
    // Ref force.
    static int IsOwnNonMissionUnit(ListContext* context);
    static int IsDeployedOfRuler(ListContext* context);
    static int IsDeployedOfOtherRuler(ListContext* context);
    static int IsDeployedOfForce(ListContext* context);
    static int IsOtherFieldUnit(ListContext* context);
    // Ref city: the city of the unit's current building, not on a mission.
    static int IsInCity(ListContext* context);
    static int IsFieldUnitInCity(ListContext* context);

    // --- Keys ----------------------------------------------------------------
    static int KeySoldiers(ListContext* context);
    static int KeyTotalSoldiers(ListContext* context);
    static int KeyMorale(ListContext* context);
    // Strength (mode 1), 20 less for a ruler's unit (at least 0), times the
    // soldiers.
    static int KeyStrength(ListContext* context);
    // The leader's ability that the stratagem mission rests on; 0 outside
    // order types 24..32.
    static int KeyMissionAbility(ListContext* context);
    // Days to arrival first, then the mission's priority class and ability.
    static int KeyMissionDue(ListContext* context);
    // Value = days.
    static int KeyUpkeep(ListContext* context);
    static int KeyFoodConsumption(ListContext* context);

    // --- Selections (empty first unless append; the count) ------------------
    int SelectUnitsOfTopForce(CForceData* force, ListPredicate predicate, ListContext& query,
                              bool append);
    int SelectUnitsOfTopForce(CForceData* force, ListPredicate predicate, bool append);
    // The units of the table that pass IsWithinReferenceRange with the unit
    // as reference, in table order: its sight cone worked out once, only the
    // units near it (the places taken once for a whole pass) looked at; the
    // count.
    int SelectInSightOf(const CUnitData* unit, const CUnitProximity& nearby);
    // The units of the table that pass IsHostileInRangeOfBuilding with the
    // building as reference, in table order: only the units near it (the
    // places taken once for a whole pass) looked at; the count.
    int SelectHostileInRangeOf(const CChiikiBuildingData* building, const CUnitProximity& nearby);
    // The player's field units on a mission that have not yet arrived, the
    // five most urgent.
    int SelectPlayerMissionsDue();
    // Force a's own units not on a mission that attack a unit of top force b.
    int SelectAttacksBetween(CForceData* a, CForceData* b);
    // Of a coalition side only: its units attacking a coalition side / an
    // ally of the force; empty for any other force.
    int SelectAttacksOnCoalition(CForceData* force);
    int SelectAttacksOnAllies(CForceData* force);

private:
    // Force's own non-mission units whose attack target's top force passes.
    template <class Target>
    int SelectAttacksOf(CForceData* force, Target target);
};

// The table's units that may act on another (IsActingOn's tests of the unit
// alone), by the typed id they aim at, gathered in one walk of the table. It
// answers for the units as they stood when it was gathered: a pass that asks
// about many units while none moves walks the table once instead of once a
// unit.
class CActingUnits {
public:
    CActingUnits();
    // How many units act on the unit (IsActingOn) within its reach
    // (IsInRangeOfRef).
    int CountActingOn(CUnitData* unit) const;

private:
    std::unordered_map<TypedId, std::vector<CUnitData*>> byAim_;
};
