#pragma once
// The officers' combat tactics. In an exchange of map combat each side may
// let its officers try their own tactics before the blows are struck: the
// combat resolver links one tactic trigger per side, the trigger picks the
// officers and links one tactic task after the other. A task checks whether
// its tactic can be used now; if so it runs its effect in one step and tells
// the trigger and the resolver by process signals. Once a day a day trigger
// gives the officers of a unit their daily tactics (28 and 29).
//
// Triggers and tasks are children of the resolver (or of the day's combat
// pass); they talk to it only through SignalById.

#include <cstdint>
#include <vector>

#include "game/flow/process/process.h"
#include "game/world/lists/person_list.h"

class CGameData;
class CPersonData;
class CSquareData;
class CUnitData;

// Process ids by which tasks reach the trigger and the combat resolver.
inline constexpr int32_t kHeihouTriggerId = 20000;
inline constexpr int32_t kCombatResolverId = 22000;
// Signals to the trigger: go on with a chain after a supporting tactic, or
// stop.
inline constexpr int32_t kTriggerSignalChain = 1001;
inline constexpr int32_t kTriggerSignalStop = 1002;
// Signals to the resolver: skip the ordinary blows, go on with the next
// attacker (the side fell), or end the combat at this place (the opponent
// fell).
inline constexpr int32_t kResolverSignalSkipBlows = 1001;
inline constexpr int32_t kResolverSignalNextAttacker = 1002;
inline constexpr int32_t kResolverSignalPlaceDone = 1003;

// Task indexes beyond the tactic table's own 0..30.
inline constexpr int kTaskWaterFirst = 31;
inline constexpr int kTaskWaterLast = 34;
inline constexpr int kTaskTerrainFirst = 35;
inline constexpr int kTaskTerrainLast = 38;
inline constexpr int kTaskDuel = 41;
// The tactic whose task depends on the opponent's ground.
inline constexpr int kTerrainTactic = 24;

// What the resolver computed for one side of an exchange: the combat units
// of both sides and the soldiers each would lose.
struct HeihouExchange {
    CUnitData* side = nullptr;
    CUnitData* opponent = nullptr;
    int damageToSide = 0;
    int damageToOpponent = 0;
};

// One side's tactics in one exchange.
class CHeihouTrigger : public CProcessNode {
public:
    CHeihouTrigger(CProcess* parent, CUnitData* side, CUnitData* opponent, int damageToSide,
                   int damageToOpponent);

    void Step() override;

    int GetTriggerState() const { return triggerState_; }
    CPersonData* GetChallenger() const { return challenger_; }
    CPersonData* GetLastUser() const { return lastUser_; }
    const CPersonList& GetQueue() const { return queue_; }
    int IsChained() const { return chained_; }

private:
    void HandleSignal();
    // The first officer's turn: garrison leader, water tactic or the field
    // unit's challenger and queue. Returns after one decision.
    void Begin();
    void BeginField();
    void FillChain();
    void Finish();

    CPersonData* challenger_ = nullptr;
    CPersonList queue_;
    CPersonData* lastUser_ = nullptr;
    int chained_ = 0;
    int waterTried_ = 0;
    HeihouExchange exchange_;
    int triggerState_ = kStateStart;
};

// A unit's daily tactics.
class CHeihouDayTrigger : public CProcessNode {
public:
    CHeihouDayTrigger(CProcess* parent, CUnitData* unit);

    void Step() override;

    int GetDayTriggerState() const { return dayTriggerState_; }

private:
    CPersonList queue_;
    HeihouExchange exchange_;
    int dayTriggerState_ = kStateStart;
};

// Who may try a tactic: countdown and injury 0 or less, not acted this turn
// (person flag 0x1000), own tactic none or one of the table.
bool IsEligibleTacticUser(const CPersonData* person);

// The index of the unit's current formation; -1 without one.
int CurrentFormationIndex(const CUnitData* unit);

// A rock square higher than the square lies within `range` squares of it
// (the square list's rock test over the squares near it only).
bool IsHigherRockNear(CSquareData* square, int range);

// The bond between a tactic's user and an officer who may join him: the
// value of their pair in the bond table (in either order), 20 for siblings
// (three pairs excepted) and for parent and child, 0 otherwise and in a
// fictional game; 10 more when the officer's key is 9.
int TacticBond(const CPersonData* user, const CPersonData* officer);

class CHeihouData;

// The base of every tactic task: one officer's try of one tactic. IsAvailable
// is the tactic's availability test (a task whose test fails is dropped when
// it is linked); the first step runs Execute, signals the outcome and hands
// back to the trigger.
class CHeihouTask : public CProcessNode {
public:
    CHeihouTask(CProcess* parent, CPersonData* user, int taskIndex, const HeihouExchange& exchange,
                int chained);

    int IsAvailable() override { return BaseTacticCheck(); }
    void Step() override;
    // The tactic's effect; the base is the damage tactic.
    virtual void Execute() { ExecuteDamageTactic(); }

    CPersonData* GetUser() const { return user_; }
    int GetTaskIndex() const { return taskIndex_; }
    int GetWaterTactic() const { return waterTactic_; }
    const HeihouExchange& GetExchange() const { return exchange_; }
    const CPersonList& GetParticipants() const { return participants_; }
    int IsSideDefeated() const { return sideDefeated_; }
    int IsOpponentDefeated() const { return opponentDefeated_; }
    int KeepsExchange() const { return keepExchange_; }
    int IsChained() const { return chained_; }
    int GetTaskState() const { return taskState_; }

    // The tactic record the task counts as: 24 for the terrain forms, the
    // task's own index otherwise; null for the duel.
    int TacticIndex() const;
    CHeihouData* GetTactic() const;

    // The standard chance of the catalogue: row factor of the user (5
    // vanguard, 4 centre, 3 otherwise) times the side's officer-count factor
    // (0, 20, 14, 10, 9, 8 for 0..5 or more officers) times k, times 5 / 8.
    int StandardChancePercent(int k) const;
    bool StandardChance(int k) const;

protected:
    // Shared first test: both sides on military orders or garrisons, the
    // side neither an interception nor a reinforcement unit, a valid
    // formation other than 27; the duel, a garrison side and water
    // formations pass; else the user's own tactic must be the task's.
    int BaseTacticCheck() const;
    void ExecuteDamageTactic();
    // The side strikes `target` (the opponent, or one unit of an area
    // tactic) with the damages and the success code; sets the defeat marks
    // when target is the opponent.
    void Apply(CUnitData* target, int damageToSide, int damageToTarget, int code);
    // Every surviving side's officer learns and trains, the opponent's
    // officers try to learn the tactic.
    void LearnTactic();
    // Both sides' surviving officers try to learn the tactic of that index.
    void BothSidesTryLearn(int tacticIndex);
    // The side's or the opponent's top force is a player force.
    bool IsPlayerSide() const;
    // The countdowns of the participants after using the tactic.
    void SetCountdowns();

    // Announcement of the tactic in the log (before any spoken lines).
    void AnnounceTactic(CPersonData* challenged = nullptr);
    // The participants' own lines; the chain line for a chained user.
    void SpeakTacticLines();
    // A spoken line, a map pair message over the speaker's unit (side 0 for
    // the acting side) and a log line at the square for the force.
    static void Say(uint32_t message, CPersonData* speaker, std::vector<const CGameData*> records);
    static void PairMessage(uint32_t message, CPersonData* speaker,
                            std::vector<const CGameData*> records, int side);
    static void LogLine(uint32_t message, std::vector<const CGameData*> records,
                        std::vector<int> numbers, int colour, CGameData* square, CGameData* force);

    // The opponent's leader, else person 670.
    CPersonData* OpponentLeaderOr670() const;
    // The opponent's best officer in the tactic's category / intelligence,
    // else person 670.
    CPersonData* OpponentBestInCategory() const;
    CPersonData* OpponentBestInIntelligence() const;

    CPersonData* user_ = nullptr;
    int taskIndex_ = 0;
    int waterTactic_ = -1;
    HeihouExchange exchange_;
    CPersonList participants_;
    CPersonList listB_;
    CPersonList listC_;
    int sideDefeated_ = 0;
    int opponentDefeated_ = 0;
    int keepExchange_ = 0;
    int chained_ = 0;
    int taskState_ = kStateStart;

private:
    // What a damage tactic came to, for its display.
    struct DamageOutcome {
        int code = 0;
        int damage = 0;
        bool withinReach = false;
        bool critical = false;
        CPersonData* rescued = nullptr;
        CPersonData* sniped = nullptr;
        int snipeLevel = 0;
    };
    void ShowDamageTactic(const DamageOutcome& outcome);
    CPersonData* RescueCaptive(int code) const;
    CPersonData* SnipeOfficer(int code, int& level) const;
    void AddJoiners();
};

// The task factories; each gives null when there is no task to try. The
// task is made for `parent` (the trigger) with the exchange.
// The task of the person's own tactic.
CHeihouTask* CreateTacticTask(CProcess* parent, CPersonData* person, const HeihouExchange& exchange,
                              int chained);
// A garrison leader's task, by the class of the side's building.
CHeihouTask* CreateGarrisonTacticTask(CProcess* parent, CPersonData* person,
                                      const HeihouExchange& exchange, int chained);
// The tactic of the side's water formation.
CHeihouTask* CreateWaterTacticTask(CProcess* parent, CPersonData* person,
                                   const HeihouExchange& exchange, int chained);
// Tactic 28 or 29 for an officer whose own tactic it is.
CHeihouTask* CreateDailyTacticTask(CProcess* parent, CPersonData* person,
                                   const HeihouExchange& exchange, int chained);
// The duel challenge of the trigger's challenger.
CHeihouTask* CreateDuelTask(CProcess* parent, CPersonData* challenger,
                            const HeihouExchange& exchange, int chained);
