#pragma once
// The typed list of persons, the most used list of the game: commands keep
// their officers in one, and the computer player, events and dialogs select
// officers, captives and free persons through its predicates, keys and
// selections.

#include "game/world/records/data_list.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CPersonData;
class CUnitData;

class CPersonList : public CKeldDataList {
public:
    CPersonList();

    // GetPersonData; 800 entries.
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;

    // --- Predicates (element as CPersonData) -------------------------------
    // Range: lo = status mask, hi = mode of TestStatusMask.
    static int TestStatus(ListContext* context);
    static int IsRuler(ListContext* context);
    static int IsOrdinaryOfficer(ListContext* context);
    static int IsCaptive(ListContext* context);
    static int IsFree(ListContext* context);
    static int IsUnknown(ListContext* context);
    static int IsStandby(ListContext* context);
    static int IsServing(ListContext* context);
    // Value: the own tactic's index.
    static int HasOwnTactic(ListContext* context);
    // Registered-officer places 700..799 in use / of service age and not a
    // ruler / retired (standby or dead) / placed in the world.
    static int IsRegisteredInUse(ListContext* context);
    static int IsRegisteredActive(ListContext* context);
    static int IsRegisteredRetired(ListContext* context);
    static int IsRegisteredPlaced(ListContext* context);
    static int IsInjuredAlive(ListContext* context);
    // Range: hi = a year; fourteen by then, outside the reserved block.
    static int IsOfAgeInYear(ListContext* context);
    // Person numbers 650..699 are a reserved block.
    static int IsOutsideReservedBlock(ListContext* context);
    // Range over the current abilities and other values.
    static int LeadershipInRange(ListContext* context);
    static int WarInRange(ListContext* context);
    static int IntelligenceInRange(ListContext* context);
    static int PoliticsInRange(ListContext* context);
    static int LoyaltyInRange(ListContext* context);
    static int InjuryInRange(ListContext* context);
    static int HonourInRange(ListContext* context);
    static int PersonalityInRange(ListContext* context);
    // Ref force.
    static int BelongsToForce(ListContext* context);
    static int IsDirectlyOfForce(ListContext* context);
    // Ref force: the top force of the captive's home force.
    static int IsCaptiveOf(ListContext* context);
    // Ref city: serving / free in one of the city's places.
    static int IsServingInCity(ListContext* context);
    static int IsFreeInCity(ListContext* context);
    // Ref building: the home of the person's unit.
    static int IsBasedAt(ListContext* context);
    // Ref person.
    static int IsInSameBondGroupAs(ListContext* context);
    // Value: a tactic index.
    static int KnowsTacticIndex(ListContext* context);
    // In a unit neither on a mission nor on a military order.
    static int IsIdleInUnit(ListContext* context);
    // No countdown left, unhurt, not yet acted.
    static int IsFitForDuty(ListContext* context);
    static int IsFlag12Clear(ListContext* context);
    static int IsFlag14Clear(ListContext* context);
    // Ref force: holds items the force may take from him.
    static int IsConfiscationTarget(ListContext* context);
    // Ref force: a person the force may try to recruit.
    static int IsRecruitTarget(ListContext* context);
    // Ref force: a loyal officer of a realm the force may count as foreign.
    static int IsForeignOfficer(ListContext* context);
    // Ref force: holds items and is a captive held in a place of the force's
    // ruler, or serves the force's realm without being its ruler
    // (IsConfiscationTarget answers exactly that).
    static int IsConfiscatable(ListContext* context);
    // The person's unit has no mission flag and no military order.
    static int IsNotAway(ListContext* context);
    // Person flag bit 14 (rewarded this season) is clear.
    static int IsNotRewarded(ListContext* context);

    // --- Keys ----------------------------------------------------------------
    // Point: travel days from the point to where the person is.
    static int KeyTravelDays(ListContext* context);
    static int KeyLeadership(ListContext* context);
    static int KeyWar(ListContext* context);
    static int KeyIntelligence(ListContext* context);
    static int KeyPolitics(ListContext* context);
    static int KeyAbilitySum(ListContext* context);
    static int KeyAge(ListContext* context);
    // 0 for a ruler, 1 without a noble rank, else the rank's grade.
    static int KeyNobleGrade(ListContext* context);
    // Ruler above every noble rank, persons without rank last, equal ranks
    // by person number.
    static int KeyRankOrder(ListContext* context);
    static int KeyLoyalty(ListContext* context);
    static int KeyUnitRow(ListContext* context);
    // Ref person.
    static int KeyAffinityDistance(ListContext* context);
    static int KeyPrecedence(ListContext* context);
    // A ruler first, then by the ability and the person index.
    static int KeyLeadershipRulerFirst(ListContext* context);
    static int KeyWarRulerFirst(ListContext* context);
    static int KeyIntelligenceRulerFirst(ListContext* context);
    static int KeyPoliticsRulerFirst(ListContext* context);
    static int KeyServiceLoyalty(ListContext* context);

    // The number of elements whose own-tactic class is the class; 0 for a
    // class outside 0..3.
    int CountOwnTacticClass(int tacticClass) const;

    // --- Selections (empty first unless append; the count) ------------------
    // Persons of status 0..5 whose unit's home is the object / whose unit
    // is the unit.
    int SelectPersonsBasedAt(const CGameData* object, ListPredicate predicate, ListContext& query,
                             bool append);
    int SelectPersonsBasedAt(const CGameData* object, ListPredicate predicate, bool append);
    int SelectPersonsLocatedAt(const CUnitData* unit, ListPredicate predicate, ListContext& query,
                               bool append);
    int SelectPersonsLocatedAt(const CUnitData* unit, ListPredicate predicate, bool append);
    // The garrison officers of each building (or city) of the list.
    int SelectPersonsInBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                 ListContext& query, bool append);
    int SelectPersonsInBuilding(CChiikiBuildingData* building, ListPredicate predicate,
                                bool append);
    int SelectPersonsInCities(const CKeldDataList& cities, ListPredicate predicate,
                              ListContext& query, bool append);
    // The garrison officers of every place of each force's ruler.
    int SelectPersonsOfForces(const CKeldDataList& forces, ListPredicate predicate,
                              ListContext& query, bool append);
    int SelectPersonsOfForce(CForceData* force, ListPredicate predicate, bool append);
    int SelectUnknownPersonsInBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                        ListContext& query, bool append);
    int SelectCaptivesInBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                  ListContext& query, bool append);
    int SelectCaptivesInBuilding(CChiikiBuildingData* building, ListPredicate predicate,
                                 ListContext& query, bool append);
    // The captives held in the places of each force's ruler.
    int SelectCaptivesHeldByForces(const CKeldDataList& forces, ListPredicate predicate,
                                   ListContext& query, bool append);
    int SelectCaptivesHeldByForce(CForceData* force, ListPredicate predicate, bool append);
    // Commanders, strategists and officers of the force's ruler.
    int SelectServingPersonsOf(const CForceData* force, ListPredicate predicate, ListContext& query,
                               bool append);
    // The garrison persons of every regional building under the force's
    // ruler (the same persons as SelectPersonsOfForce).
    int SelectGarrisonPersonsOfForce(CForceData* force, ListPredicate predicate, bool append);
    // Appends force b's people held captive by force a.
    int SelectCaptivesAt(const CForceData* a, const CForceData* b);
    // Empty, then the force's people held captive by every other realm.
    int SelectCaptivesOfForceElsewhere(const CForceData* force);
    // FindExtremeByParam, when it found a valid person.
    CPersonData* FindBestByParam(int* value, int code, bool maximum) const;
    // which 0..3: leadership, war, intelligence, politics.
    CPersonData* FindBestByAbility(int* value, int which, bool maximum) const;
    // which 0..8: the experience of the category.
    CPersonData* FindBestByCategory(int* value, int which, bool maximum) const;
    // Walks the first examine elements of the source; each valid person is
    // appended when kakuritsu of the chance function's value succeeds,
    // until the list holds limit persons.
    int SelectByChance(const CKeldDataList& source, ListKeyFunc chance, ListContext& query,
                       bool append, int examine, int limit);
    int SelectByChance(const CKeldDataList& source, ListKeyFunc chance, bool append, int examine,
                       int limit);

private:
    template <class Persons>
    int SelectFromBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                            ListContext& query, bool append, Persons persons);
    template <class Where>
    int SelectPlaced(ListPredicate predicate, ListContext& query, bool append, Where where);
};
