#pragma once
// The tactic catalogue: one task class for each kind of tactic. The damage
// tactics (groups A to E) share the framework's damage tactic and differ in
// their availability test; the ploys, the daily tactics and the duel have
// their own test and effect.

#include <cstdint>
#include <vector>

#include "game/flow/combat/heihou_trigger.h"

class CUnitData;

// Tasks 0..5: close combat on land.
class CHeihouGroupATask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
};

// Tasks 6..8: archery from land.
class CHeihouGroupBTask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
};

// Tasks 9..11: shots, also from a garrison.
class CHeihouGroupCTask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
};

// Tasks 33 and 34: boarding, both sides on water.
class CHeihouGroupDTask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
};

// Tasks 31 and 32: shots from the water.
class CHeihouGroupETask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
};

// The ploys pit the user's wits against the opponent's.
class CHeihouPloyTask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;

    // 0 resisted, 3 seen through, 10 success. Task 23 fails against an
    // opponent with a tactic-22 officer (outside the formations 12, 13, 14,
    // 24, 25) or an elated one; the terrain strike against a tactic-21
    // officer likewise.
    int ResistContest();

protected:
    // A divisor of the power formulas, (constant - power) but at least 1: a
    // power at or above the constant would divide by zero or turn the bonus
    // negative.
    static int PowerDivisor(int constant, int power);
    // K = (e + 100) / 250 + 1 of the user's experience in the category.
    int ExperienceFactor() const;
    int UserExperience() const;
    int UserIntelligence() const;
    // The tactic's power.
    int Power() const;
    // For the ploys on one opponent: 1 when the opponent stands beside the
    // side (a garrison only while it has a leader) and the standard chance
    // passes. Called after the base check.
    int BesideOpponentChance();
    // An opponent's officer with the own tactic, picked at random; null when
    // none.
    CPersonData* RandomOfficerWithTactic(const CUnitData* unit, int tactic) const;
    // The first of the unit's officers with the own tactic; null when none.
    static CPersonData* FirstOfficerWithTactic(const CUnitData* unit, int tactic);
    // The opponent guards against the tactic (an officer with that own
    // tactic) outside the formations 12, 13, 14, 24 and 25.
    static bool IsGuarded(const CUnitData* unit, int tactic);
    // The hostile units within the distance range of the side's square.
    std::vector<CUnitData*> HostileUnitsWithin(int lo, int hi) const;
    // The standard display opening: the announcement, the user's line, his
    // map pair message and (a > 0) the tactic effect on the units.
    void ShowOpening(uint32_t spoken, uint32_t pair, int a, const std::vector<CUnitData*>& units,
                     bool speakWithTactic);
    // The reaction of the opponent: by a, L's line (10), the best in the
    // category (3) or the best in intelligence (0), with logs 9792 / 9755.
    // `seenLog` adds log 9792 to the seen-through reaction.
    void ShowReaction(int a, uint32_t onSuccess, uint32_t onSeen, uint32_t onResisted,
                      bool asPairMessages, bool seenLog = true);
    // A log line at the opponent's square for the player's top force (the
    // side's when it is a player's, else the opponent's).
    void PlayerLog(uint32_t message, std::vector<const CGameData*> records,
                   std::vector<int> numbers) const;
    // The opponent falls into the state with the side as cause.
    void Inflict(CUnitData* unit, int state, int days) const;
};

// Task 23: confusion.
class CHeihouConfusionTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Tasks 35..38: tactic 24, a strike suited to the opponent's ground.
class CHeihouTerrainTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 25: defection of the opponent's soldiers.
class CHeihouDefectionTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 26: confusion of every hostile unit within 2 squares.
class CHeihouConfusionAroundTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 27: the opponent's morale falls.
class CHeihouDemoraliseTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 28: the side's morale rises (also a daily tactic).
class CHeihouRallyTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 29: friendly units nearby take soldiers from their reserve, recover
// and heal (also a daily tactic).
class CHeihouRecoveryTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
    // The friendly units in need within 5 squares; `wide` is the recovery's
    // own form (reserve soldiers, an injured officer).
    std::vector<CUnitData*> UnitsInNeed(bool wide) const;
};

// Task 30: dismay of every hostile unit within 4 squares.
class CHeihouDismayAroundTask : public CHeihouPloyTask {
public:
    using CHeihouPloyTask::CHeihouPloyTask;
    int IsAvailable() override;
    void Execute() override;
};

// Task 41: the challenger's team duels the opponent's.
class CHeihouDuelTask : public CHeihouTask {
public:
    using CHeihouTask::CHeihouTask;
    int IsAvailable() override;
    void Execute() override;

    // The chosen defender after a passing test.
    CPersonData* GetDefender() const { return defender_; }

private:
    CPersonData* defender_ = nullptr;
};

// One blow of a duel: the stamina it costs and its result (0 parried, 1 hit,
// 2 critical, 3 wounding; a wounding blow also injures q).
struct DuelBlowResult {
    int loss = 0;
    int result = 0;
};
DuelBlowResult DuelBlow(CPersonData* p, CPersonData* q, int pStamina, int qStamina);
