#pragma once
// Map combat: once a day, every attack made on one map object (a field unit,
// a regional building or a city) is settled by one combat resolver. The
// resolver gathers the objects attacking the place, lets them strike one
// after the other (highest morale first), gives the officers of both sides
// their chance of a combat tactic, applies the losses and decides rout,
// destruction and capture. It reports on the map's message list and queues
// the blows on the map's animation queue.
//
// The resolver is the attack command's process in the wait mode. The
// tactics reach it only through process signals, by its process id.

#include <cstdint>

#include "game/flow/combat/heihou_trigger.h"
#include "game/flow/execution/unit_order_process.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CMapObjectData;
class CUnitData;

// The combat resolver's states.
enum CombatState : int32_t {
    kCombatDone = 2,
    kCombatSort = 1000,
    kCombatNextAttacker = 1001,
    kCombatEngage = 1002,
    kCombatAssault = 1003,
    kCombatCountFoes = 1004,
    kCombatExchange = 1005,
    kCombatAttackerTactics = 1006,
    kCombatDefenderTactics = 1007,
    kCombatBlows = 1008,
    kCombatRout = 1009,
    kCombatPlaceDamage = 1010,
};

// Kinds of a blow: within one square, from farther away, shot from a
// structure.
inline constexpr int kBlowClose = 0;
inline constexpr int kBlowFar = 1;
inline constexpr int kBlowShot = 2;

// The exchange value of an attack against a defence: (A - D + 900)^2 / 2000,
// at least 1. A defence that exceeds the attack by 900 or more gives 1.
int CombatExchangeValue(int attack, int defence);

// What one side brings into an exchange.
struct StrikeValues {
    int attack = 1;
    int defence = 1;
    int reach = kBlowClose;
};

// The attack, defence and kind of blow of `side` against `opponent` with the
// number of foes engaged with it.
StrikeValues ComputeStrikeValues(const CMapObjectData* side, const CMapObjectData* opponent,
                                 int foes);

// The unit that fights for a map object: the unit itself, or the garrison of a
// building or city; null for anything else.
CUnitData* CombatUnitOf(const CMapObjectData* object);

// The soldiers of the listed map objects together.
int SumSoldiers(const CKeldDataList& list);

// The day's combat resolver at one attacked object, with the process id
// kCombatResolverId; the tactics send it the kResolverSignal... signals.
class CMapCombatProcess final : public CAttackProcess {
public:
    CMapCombatProcess(CProcess* parent, CMapObjectData* defender);
    // The attacker list is emptied; the objects are not touched.
    ~CMapCombatProcess() override;

    // Gathers today's attackers; 1 when there are any. Without any, an
    // engaged defender that is not itself in contact with its own target
    // loses its engaged marks.
    int CanExecute() override;
    // One step of the resolver (ResolveMapCombat); 1 when it has finished.
    int IsFinished() override;

    // --- Rules of the exchange (also asked by the tests) ------------------
    // Whether `side` may try its officers' tactics against `opponent`, which
    // would lose `damage` soldiers.
    static bool CanTriggerTactics(const CMapObjectData* side, const CMapObjectData* opponent,
                                  int damage, bool isDefender);
    // The combat unit of `object` can hit `target` and is neither confused
    // nor routed.
    static bool CanStrikeBack(const CMapObjectData* object, const CMapObjectData* target);
    // A field unit surrounded by more than seven times its soldiers, with
    // morale below 40, is routed by the source (unless an officer's own
    // tactic is tactic 22).
    static void CheckRout(const CMapObjectData* source, CMapObjectData* object);
    // The attacker's assault on a structure: 0 nothing happened, 1 the place
    // fell or was destroyed, 2 the attacker was wiped out.
    static int AssaultStructure(CMapObjectData* attacker, CMapObjectData* structure);
    // The officers' lines, the log lines, the engaged marks and the relation
    // change of an attacker meeting the defender; `othersWaiting` says that
    // more attackers are still to strike.
    static void AnnounceEngagement(CMapObjectData* attacker, CMapObjectData* defender,
                                   bool othersWaiting);

    int32_t GetCombatState() const { return combatState_; }
    CMapObjectData* GetCurrentAttacker() const { return currentAttacker_; }
    const CMapObjectList& GetAttackers() const { return attackers_; }
    int GetDamageToDefender() const { return damageToDefender_; }
    int GetDamageToAttacker() const { return damageToAttacker_; }
    int GetAttackerFoes() const { return attackerFoes_; }
    int GetDefenderFoes() const { return defenderFoes_; }

private:
    void HandleCombatSignal();
    void TakeNextAttacker();
    void CaptureOrEngage();
    void AssaultOnStructures();
    void CountFoes();
    void ComputeExchange();
    // Links a tactic trigger for the side when its tactics may be tried.
    void TriggerTactics(CMapObjectData* side, CMapObjectData* opponent, int damageToSide,
                        int damageToOpponent, bool isDefender);
    void StrikeBlows();
    void DamagePlace();

    CMapObjectList attackers_;
    CMapObjectData* currentAttacker_ = nullptr;
    int attackerReach_ = kBlowClose;
    int defenderReach_ = kBlowClose;
    int attackerFoes_ = 0;
    int defenderFoes_ = 0;
    int damageToDefender_ = 0;
    int damageToAttacker_ = 0;
    int32_t combatState_ = kCombatSort;
};
