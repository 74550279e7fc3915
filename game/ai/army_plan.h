#pragma once
// What the plans that send soldiers out of a computer force's buildings
// share: the candidate that collects the source buildings for one target
// and carries the dispatch order of the army being built, the army's
// composition (formations, the officers' places and tactics, the four
// behaviour switches), the sortie process that sends it, and the combat
// power sums the plans compare.

#include <cstdint>

#include "game/ai/ai_plan.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/records/typed_list.h"

class CHeihouData;
class CJinkeiData;
class CMapObjectData;
class CPersonData;
class CUnitData;

// Which army a dispatch candidate builds.
inline constexpr int32_t kArmyNone = -1;
inline constexpr int32_t kArmySortie = 9;
inline constexpr int32_t kArmyConstruction = 10;
inline constexpr int32_t kArmyOccupation = 60;

// The buildings picked to send armies at one target, and the order of the
// army being built.
class CAIDispatchCandidate : public CAICandidateSink {
public:
    // Appends the record to the sources.
    void Add(CGameData* record) override;
    // The reference becomes the target when it is a map object, else none.
    void Close(CGameData* reference) override;

    // The target as a regional building or city / as a unit, else null.
    CChiikiBuildingData* GetTargetBuilding() const;
    CUnitData* GetTargetUnit() const;
    // The officer of the order who takes precedence; null without officers.
    CPersonData* GetCommander() const;

    int32_t kind = kArmyNone;
    CChiikiBuildingList sources;
    CMapObjectData* target = nullptr;
    CUnitDispatchOrder order;
};

class CAIArmyPlan : public CAIPlan {
public:
    using CAIPlan::CAIPlan;

    // One formation of the non-empty candidates: land (primary) or water.
    // The base picks none.
    virtual CJinkeiData* ChooseFormation(const CKeldDataList& candidates, bool primary);

    // The order's formations, places and tactics; a composition that pays
    // for its formations takes their cost from the budget.
    void ComposeArmy(CAIDispatchCandidate& candidate, int& budget);
    // The formation of one kind that the officers can use and the budget
    // covers, the commander's preferred ones first; formation 5 when none
    // qualifies. For land the officers then get their places and tactics.
    void PickFormation(CAIDispatchCandidate& candidate, int& budget, bool primary);
    // A hidden realm marches in the formations of its state title; false
    // (nothing set) for a title without them.
    bool SetStateFormations(CAIDispatchCandidate& candidate);
    // The officers by war take the formation's places from the first.
    void PlaceOfficersInFormation(CAIDispatchCandidate& candidate);
    // Engage, retreat, pursue and answer an attack, by the commander's
    // temper and leadership.
    void SetBehaviourSwitches(CAIDispatchCandidate& candidate);
    // A sortie of the candidate's order, executed by the actor's leader;
    // owned by the caller.
    CProcess* MakeSortieProcess(const CAIDispatchCandidate& candidate);

    // The highest of the candidates by the formation parameter (the first
    // of equals); null for an empty list.
    static CJinkeiData* HighestFormation(const CKeldDataList& candidates, int code);

protected:
    // Composes the candidate's army on the actor's funds, sets its
    // behaviour and aims it at the target; the budget left.
    int EquipArmy(CAIDispatchCandidate& candidate, CGameData* target);
    // Takes the head of the candidate's sources and clears its order; the
    // source, its free officers into persons and the persons in it into
    // count; null without an actor, a source or a free officer.
    CChiikiBuildingData* TakeSourceOfficers(CAIDispatchCandidate& candidate, CPersonList& persons,
                                            int& count);
};

// Empties the list, then the formations that suit the commander's
// experience, formation 3 for a war above 85 and formation 11 for one who
// knows tactic 11; the count.
int AIPreferredFormations(CKeldDataList& out, const CPersonData* commander);
// The person's best experience category, or with the share of the two
// best the second; -1 without experience. Draws on the global stream when
// two categories have experience.
int AIPickExperienceCategory(const CPersonData* person);
// A field tactic the person can use, suited to his experience; null when
// he has none.
CHeihouData* AIChooseTactic(const CPersonData* person);
// The combat strength of a unit or a building's garrison; 0 for anything
// else.
int AICombatPower(const CGameData* record);
int AISumCombatPower(const CKeldDataList& list);
// The order's soldiers: what the source holds above a reserve of 10,000,
// in steps of 500, at most what the commander may lead; false when that
// is under 10,000.
bool AISetCommanderSoldiers(CAIDispatchCandidate& candidate, const CChiikiBuildingData* source);
// An army of exactly 10,000 soldiers that leaves the source 10,000 or more:
// the order's soldiers, then the first 1 to 5 of persons (by a draw on the
// global stream over count) as its officers; false, officers untouched,
// when the source holds under 20,000.
bool AISetFixedArmy(CUnitDispatchOrder& order, const CChiikiBuildingData* source,
                    const CKeldDataList& persons, int count);
// Empties out, then appends the sources in their order until their combat
// power passes need; 0 when none was appended.
int AIAppendUntilPowerPasses(CKeldDataList& out, const CKeldDataList& source, int need);
