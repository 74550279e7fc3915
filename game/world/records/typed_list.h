#pragma once
// Typed data lists: a CKeldDataList bound to one record class and that
// class's world table, so that SelectAll, SelectFromTable and the other
// table operations need no further arguments. The lists of the map objects
// (CMapObjectList and below) take the accepted class in a second
// constructor, which their subclasses use.

#include "game/world/records/data_list.h"
#include "game/world/records/game_data.h"

class CAreaList : public CKeldDataList {
public:
    CAreaList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CFixedBuildingList : public CKeldDataList {
public:
    CFixedBuildingList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // Type indexes 6..16: the field works of command codes 40 to 50; 16 is
    // the stone sentinels.
    // ListQuery: lo = stone sentinels allowed (0 or 1), hi = funds.
    static int IsBuildableWithFunds(ListContext* context);
    static int IsGarrisonWork(ListContext* context);
    static int IsWorkOfSetA(ListContext* context);
    static int IsWorkOfSetB(ListContext* context);
    static int KeyCost(ListContext* context);
    // Stone sentinels only when a valid person of the list knows tactic 20;
    // pass 0x7FFFFFFF funds for no limit.
    int SelectBuildable(const CKeldDataList& persons, int funds);
};

class CHeihouList : public CKeldDataList {
public:
    CHeihouList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    static int IsUsableTactic(ListContext* context);
    // ListValueQuery: the category.
    static int CategoryEquals(ListContext* context);
    static int KeyParam8(ListContext* context);
};

class CItemList : public CKeldDataList {
public:
    CItemList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    static int IsAtBuilding(ListContext* context);
    static int IsHeldByLivingPerson(ListContext* context);
    // ListQueryRef: the building.
    static int IsAtLocation(ListContext* context);
    static int IsAtBuildingLocation(ListContext* context);
    static int KeyPrice(ListContext* context);
    static int KeyGrade(ListContext* context);
    // The items lying at the building that pass the predicate (every item
    // for a null predicate).
    int SelectItemsAt(CGameData* building, ListPredicate predicate, ListContext& query,
                      bool append);
    int SelectItemsAt(CGameData* building, ListPredicate predicate, bool append);
    int SelectItemsAtBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                               ListContext& query, bool append);
    int SelectItemsAtBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                               bool append);
};

class CJinkeiList : public CKeldDataList {
public:
    CJinkeiList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQuery over the formation's parameter 15.
    static int Param15InRange(ListContext* context);
    static int KeyParam7(ListContext* context);
    static int KeyParam3(ListContext* context);
    static int KeyParam4(ListContext* context);
    // The formations the persons may take: those that need no tactic and
    // those whose tactic one of them can use. No persons, no formations.
    int SelectUsableFormations0To11(const CKeldDataList& persons);
    int SelectUsableFormations20To23(const CKeldDataList& persons);

private:
    int SelectUsableFormations(const CKeldDataList& persons, int first, int last);
};

class CKanshakuList : public CKeldDataList {
public:
    CKanshakuList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CKokugouList : public CKeldDataList {
public:
    CKokugouList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    static int IsUsableTitle(ListContext* context);
    static int IsFreeTitle(ListContext* context);
};

class CShakuiList : public CKeldDataList {
public:
    CShakuiList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQuery over the level; a rank without a level never passes.
    static int LevelInRange(ListContext* context);
    static int KeyGrade(ListContext* context);
    // The ranks whose level lies between the force's official rank and 8,
    // filtered through the predicate (all of them for a null predicate).
    int SelectForForceLevel(const CGameData* force, ListPredicate predicate, ListContext& query,
                            bool append);
};

class CForceList : public CKeldDataList {
public:
    CForceList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    static int IsPlayerForce(ListContext* context);
    static int IsTopForce(ListContext* context);
    static int IsInfoShown(ListContext* context);
    static int HasSeveralPersons(ListContext* context);
    // A top force shown on the lists: information not hidden, or its state
    // title's option flag (title index - 4) set.
    static int IsListedTopForce(ListContext* context);
    static int IsCoalitionTarget(ListContext* context);
    // ListQueryRef: the force.
    static int HasSameRulerAs(ListContext* context);
    static int HasOtherRulerThan(ListContext* context);
    static int RelationInRange(ListContext* context);
    static int RelationBandInRange(ListContext* context);
    // ListQueryRef: the official rank.
    static int HasKanshaku(ListContext* context);
    // ListQueryPoint.
    static int TravelDaysInRange(ListContext* context);
    static int IsPossibleEnemy(ListContext* context);
    static int KeyStanding(ListContext* context);
    static int KeyRelation(ListContext* context);
    // The corps of the force's ruler (the force itself left out) whose
    // policy aims at the object: policy 2 at a force, 3 at a building of
    // that force.
    int SelectCorpsTargeting(CGameData* force, CGameData* object);
    // ListQueryRef: the force. A top force of another ruler whose relation
    // band with it is 2 or less, not allied with it, and not in a coalition
    // when the force itself is in one.
    static int IsDelegationTargetForce(ListContext* context);
};

// Cities 0..49, regional buildings 50..249, units 250..1049.
class CMapObjectList : public CKeldDataList {
public:
    CMapObjectList();
    explicit CMapObjectList(RecordClass accepted) : CKeldDataList(accepted) {}
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQueryRect.
    static int IsInRect(ListContext* context);
    // ListQueryRef: the unit.
    static int IsOtherOwnGarrison(ListContext* context);
    static int IsOtherSiteOrEnemyUnit(ListContext* context);
    static int IsHostileSiteOrEnemyUnit(ListContext* context);
    // ListQueryPoint.
    static int TravelDaysInRange(ListContext* context);
    // ListQueryRef: the unit, with its march speed.
    static int MarchDaysInRange(ListContext* context);
    // ListQueryRef: the square; -1 for an element without a valid unit.
    static int KeyFineDistance(ListContext* context);
    static int KeyArea(ListContext* context);
    static int KeyMorale(ListContext* context);
    // Every map object that a deployed unit or a standing garrison aims its
    // current order at, once each.
    int SelectOrderTargets();
    // The units that attack the object (a unit, or a building through its
    // garrison), or the garrisoned buildings they attack from; for an
    // obstacle the object's own force's attackers count too.
    int SelectAttackersOf(CGameData* object);
};

// Cities 0..49, then regional buildings 50..249.
class CChiikiBuildingList : public CMapObjectList {
public:
    CChiikiBuildingList();
    explicit CChiikiBuildingList(RecordClass accepted) : CMapObjectList(accepted) {}
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQueryRef: the city.
    static int IsStandingInCity(ListContext* context);
    static int IsInCity(ListContext* context);
    // ListQueryRef: the area.
    static int IsInArea(ListContext* context);
    static int IsStanding(ListContext* context);
    static int IsOccupied(ListContext* context);
    static int IsUnownedSite(ListContext* context);
    static int IsCitySite(ListContext* context);
    static int IsStandingGarrisonClass(ListContext* context);
    // Vacant, and never the sites numbered 45 and 184.
    static int IsFreeSite(ListContext* context);
    // ListQuery over the garrison's soldiers.
    static int SoldiersInRange(ListContext* context);
    // ListQueryRef: the force.
    static int IsOfForceRuler(ListContext* context);
    static int IsStandingOfForceRuler(ListContext* context);
    static int IsOwnedByForce(ListContext* context);
    static int IsStandingOwnedByForce(ListContext* context);
    static int IsOccupiedOwnedByForce(ListContext* context);
    static int IsStandingOfOtherRuler(ListContext* context);
    static int IsStandingOwnedByOtherRuler(ListContext* context);
    static int IsInRealm(ListContext* context);
    static int IsHostileGarrisonBuilding(ListContext* context);
    // ListQueryRef: the map object; hi the margin in fifths of a square.
    static int IsStandingNear(ListContext* context);
    // ListQueryRef: a regional building. A shown building of another ruler
    // in the reference's city or a neighbour city, not of a coalition
    // partner nor an ally.
    static int IsEnemyNearby(ListContext* context);
    // The same, held by a force that has funds.
    static int IsFundedEnemyNearby(ListContext* context);
    static int KeyDurability(ListContext* context);
    static int KeyMaxDurability(ListContext* context);
    static int KeyGarrisonMorale(ListContext* context);
    // Of each city of the list in order: its standing buildings of the
    // city's ruler, without the ruler's own base.
    int SelectSubordinateBuildingsOfCities(const CKeldDataList& cities);
    // ListQueryRef: the force. A standing building, not an obstacle, whose
    // owner is of another ruler with a relation band of 2 or less, not
    // allied, and not in a coalition together with the force.
    static int IsDelegationTargetBuilding(ListContext* context);
    // The garrison's display state is 1 (at rest).
    static int IsGarrisonIdle(ListContext* context);
};

class CCityList : public CChiikiBuildingList {
public:
    CCityList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQueryRef: the force.
    static int IsOfForceRuler(ListContext* context);
    static int IsOwnedByForce(ListContext* context);
    // ListQueryRef: the area.
    static int IsInArea(ListContext* context);
    static int HasNoTopForce(ListContext* context);
    static int IsIndexBelow45(ListContext* context);
    static int IsUnownedOrShown(ListContext* context);
    // ListValueQuery: the days.
    static int KeyFundsIncome(ListContext* context);
    static int KeyFoodIncome(ListContext* context);
    static int KeyParam50(ListContext* context);
    static int KeyParam51(ListContext* context);
    static int KeyParam52(ListContext* context);
    static int KeyParam53(ListContext* context);
    static int KeyParam54(ListContext* context);
    // The cities' totals added up; the four start at 0.
    void SumCityTotals(int& officers, int& troops, int& funds, int& food) const;
};

// Regional buildings by building index 0..199.
class CBuildingList : public CChiikiBuildingList {
public:
    CBuildingList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // ListQueryRef: the force.
    static int IsOfTopForce(ListContext* context);
    // ListQueryRef: the city.
    static int IsStandingInCity(ListContext* context);
};
