#pragma once
// The orders that units carry on the map from day to day: attack, march and
// (in field_works.h) the field works. They share one base and one day's
// movement, the approach: the square route towards the order's target (with
// a waypoint on long routes), the day's move along it, the facing, the
// change between land and water and the immediate target met on the way.
//
// An order process runs in the modes of every command process: issue (the
// order is given), daily (one day of approach) and staged (arrival and
// completion in the daily military pass).

#include <cstdint>

#include "game/flow/execution/command_process.h"

class CChiikiBuildingData;
class CGameData;
class CKeldDataList;
class CMapObjectData;
class COrderBase;
class CUnitData;
struct ListContext;

class CUnitOrderProcess : public CSimpleCommandProcess {
public:
    // A new order, issued now.
    CUnitOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit);
    // An order replayed from the unit's stored order.
    CUnitOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode);

    // The command is available and the unit is valid.
    int IsAvailable() override;
    // A valid unit gives up its order (EndUnitOrder).
    void OnRefused() override;
    // The unit leaves any construction site it occupies.
    void Execute() override;

protected:
    // One day of the unit's movement towards the target of the order. The
    // record is filled with the unit's current order (applied form); an
    // immediate target found on the way is stored back into the unit's
    // order.
    void ApproachStep(COrderBase& order);
    // The leader of a player's unit says what he was ordered: message (unit
    // leader, the force's leader, `named`).
    void SpeakOrder(uint32_t message, const CGameData* named);
    // The unit has acted this turn: marked, and its figure drawn again.
    void MarkActed();
};

// The attack order (38): issued on a unit, building or city, it walks the
// unit there day by day and picks the immediate target on the way.
//
// The same command in the wait mode is the day's map combat on one attacked
// object: that resolver derives from this class (map combat), makes itself
// with the protected constructor and overrides CanExecute and IsFinished;
// here both keep the order defaults (0 and 1).
class CAttackProcess : public CUnitOrderProcess {
public:
    // A new attack on the target (a unit, building or city) with the four
    // unit settings written when it is issued.
    CAttackProcess(CProcess* parent, CUnitData* unit, CMapObjectData* target, int engageEnemies,
                   int retreatAllowed, int pursuitAllowed, int attackWhenAttacked);
    // The unit's stored attack order; both targets null for an invalid unit.
    CAttackProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    // Wait mode: the defender is valid. Otherwise the unit-order test and a
    // valid target.
    int IsAvailable() override;
    void Execute() override;
    // Nothing while the unit's order days run; else one approach step.
    void ExecuteDaily() override;

    CMapObjectData* GetDefender() const { return defender_; }
    CMapObjectData* GetOrderTargetUnit() const { return orderTargetUnit_; }
    CChiikiBuildingData* GetOrderTargetBuilding() const { return orderTargetBuilding_; }

protected:
    // The wait mode on the defender: no acting unit, no officers.
    CAttackProcess(CProcess* parent, CMapObjectData* defender);

private:
    CMapObjectData* defender_ = nullptr;
    CMapObjectData* orderTargetUnit_ = nullptr;
    CChiikiBuildingData* orderTargetBuilding_ = nullptr;
    int engageEnemies_ = 0;
    int retreatAllowed_ = 0;
    int pursuitAllowed_ = 0;
    int attackWhenAttacked_ = 0;
};

// The march order (39): the unit goes to a building or city of its own and
// enters it.
class CShingunProcess : public CUnitOrderProcess {
public:
    CShingunProcess(CProcess* parent, CUnitData* unit, CChiikiBuildingData* target,
                    int engageEnemies, int retreatAllowed, int pursuitAllowed,
                    int attackWhenAttacked);
    CShingunProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    void ExecuteDaily() override;
    // The building standing over the unit's square is the target.
    int CanExecute() override;
    // The unit leaves the map and enters that building.
    void OnFinish() override;

    CChiikiBuildingData* GetTargetBuilding() const { return targetBuilding_; }

private:
    CChiikiBuildingData* targetBuilding_ = nullptr;
    int engageEnemies_ = 0;
    int retreatAllowed_ = 0;
    int pursuitAllowed_ = 0;
    int attackWhenAttacked_ = 0;
};

// Unit-list predicate (ref: a garrison unit g, in a ListQueryRef): the
// element, a field unit on an attack order other than g, aims at an object
// of the same top force as the building g's own order names.
int IsAttackingSameForce(ListContext* context);

// The unit's square route for the day into the list (its own square
// first), towards its waypoint, else the square of the order's target (a
// square, or a unit, building or city); its count. A route of fewer than six
// squares drops the waypoint; a longer one without waypoint takes its 26th
// square as the waypoint.
int RouteTowards(CUnitData& unit, const COrderBase& order, CKeldDataList& route);

// A unit gives up its order: a party on a mission ends its journey, a unit
// on a military order turns home. Nothing for an invalid unit.
void EndUnitOrder(CUnitData* unit);
