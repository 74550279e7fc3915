/*
 * These tests check how an exchange between two units leads to duels and tactics, and how the
 * result travels back to the process that asked for it. Most of them run a trigger or a task as
 * the child of a probe that carries the combat resolver's id, and read the signal the probe has
 * received when it steps again. Others call the bond, eligibility, damage and factory functions
 * directly. The outcome is read from the soldiers, morale and officers and from the recorded
 * messages and screen calls, which stay empty when no player is involved. Processes belong to
 * their tree, and the teardown checks that none is left alive.
 */
#include "game/flow/combat/heihou_trigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/combat/heihou_tasks.h"
#include "game/flow/turns/turn_master.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/game_state.h"
#include "tests/game/flow/heihou_scene.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::HeihouScene;
using flowtest::Probe;
using Ids = std::vector<uint32_t>;

// A trigger that counts its steps.
class CountingTrigger : public CHeihouTrigger {
public:
    using CHeihouTrigger::CHeihouTrigger;
    void Step() override {
        ++steps;
        CHeihouTrigger::Step();
    }
    int steps = 0;
};

// A task that only exposes the damage step.
class ApplyProbe : public CHeihouTask {
public:
    using CHeihouTask::Apply;
    using CHeihouTask::CHeihouTask;
};

// Joins the scene with a check on process lifetimes. Tests that build a trigger or task under a
// root rely on the root's destruction to clear whatever is still attached.
class HeihouTriggerTest : public ::testing::Test, public HeihouScene {
protected:
    // Runs after the test body, when the roots local to it are gone. A count other than 0
    // therefore means that a process was not released with its parent.
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a process outlived its tree"; }

    // Runs the process made under a root that carries the resolver's id
    // until it hands back; the signal the root received.
    static int32_t RunUnderResolver(const std::function<CProcess*(CProcess*)>& make,
                                    int runs = 20) {
        // The root carries the resolver's id, so that a child looking for the resolver to signal
        // finds it here. The first step hangs the child in, and the second comes once the child
        // has handed back, which is why two steps mean completion.
        Probe root;
        root.SetId(kCombatResolverId);
        root.onStep = [&make](Probe& p) {
            if (p.steps == 1) {
                p.SetNextProcess(make(&p), 1);
            }
        };
        // The bound on runs turns a child that does not finish into a failed check instead of an
        // endless loop.
        for (int i = 0; i < runs && root.steps < 2; ++i) {
            root.Run();
        }
        EXPECT_EQ(root.steps, 2) << "the process did not hand back";
        // Read before the root goes out of scope, as the signal is stored in the root itself.
        return root.GetSignal();
    }
};

// --- Bonds ------------------------------------------------------------------------------------

TEST_F(HeihouTriggerTest, BondsAreFoundInEitherOrderAndFamilyCountsSaveTheExcludedPairs) {
    // Family comes before the list: 36 and 2 are worth 45 as a listed pair but 20 as siblings. An
    // excluded pair counts 0 as siblings, yet 20 as parent and child. Officer key 9 adds 10, also
    // to an unlisted pair, and keeps it in scenario mode 1, where list and siblings count nothing.
    struct Case {
        const char* name;
        int userKey;
        int officerKey;
        int relation;  // 0 none, 1 siblings, 2 parent and child
        int scenarioMode;
        int bond;
    };
    CPersonData* user = world.AddPerson(30, kStatusOfficer);
    CPersonData* officer = world.AddPerson(31, kStatusOfficer);
    for (const Case& c : {
             Case{"listed pair", 36, 2, 0, 0, 45},
             Case{"listed pair reversed", 2, 36, 0, 0, 45},
             Case{"second block", 104, 3, 0, 0, 40},
             Case{"third block", 14, 2, 0, 0, 30},
             Case{"last row", 80, 84, 0, 0, 20},
             Case{"no row", 5, 600, 0, 0, 0},
             Case{"listed, officer key 9", 2, 9, 0, 0, 55},
             Case{"officer key 9 unlisted", 600, 9, 0, 0, 10},
             Case{"siblings", 500, 501, 1, 0, 20},
             Case{"siblings of a listed pair", 36, 2, 1, 0, 20},
             Case{"excluded siblings", 34, 35, 1, 0, 0},
             Case{"excluded siblings reversed", 573, 287, 1, 0, 0},
             Case{"excluded pair as parent and child", 61, 48, 2, 0, 20},
             Case{"parent and child", 500, 501, 2, 0, 20},
             Case{"fictional game", 36, 2, 1, 1, 0},
             Case{"fictional game, officer key 9", 2, 9, 0, 1, 10},
         }) {
        SCOPED_TRACE(c.name);
        user->SetKey(c.userKey);
        officer->SetKey(c.officerKey);
        // Siblings are made by giving both the same parent number, 200, which is neither of the
        // two officers.
        user->SetParentNumber(c.relation == 1 ? 200 : -1);
        // For parent and child the officer's parent number is 30, the index under which the user
        // was added above.
        officer->SetParentNumber(c.relation == 1 ? 200 : (c.relation == 2 ? 30 : -1));
        GetGameState().scenarioMode = c.scenarioMode;
        EXPECT_EQ(TacticBond(user, officer), c.bond);
    }
    // The game state is global and outlives this test, so the mode of the last rows is put back
    // for the tests that follow.
    GetGameState().scenarioMode = 0;
}

// --- Eligibility and the trigger's choice
// ---------------------------------------------------------

TEST_F(HeihouTriggerTest, OnlyRestedUnhurtOfficersWhoHaveNotActedMayTry) {
    // A countdown of 0 or less is rested, and any injury or the acted flag excludes. The own
    // tactic may be -1, since such an officer can still fight a duel, and 40 is the last valid
    // index.
    struct Case {
        const char* name;
        int countdown;
        int injury;
        bool acted;
        int tactic;
        bool eligible;
    };
    CPersonData* person = Officer(side, 10, 0);
    for (const Case& c :
         {Case{"ready", 0, 0, false, 0, true}, Case{"no own tactic", 0, 0, false, -1, true},
          Case{"last tactic", -2, 0, false, 40, true}, Case{"waiting", 1, 0, false, 0, false},
          Case{"hurt", 0, 1, false, 0, false}, Case{"acted", 0, 0, true, 0, false},
          Case{"beyond the table", 0, 0, false, 41, false}}) {
        SCOPED_TRACE(c.name);
        // All four properties are written in each row, so no row inherits what another one has
        // blocked.
        person->SetCountdown(c.countdown);
        person->SetInjury(c.injury);
        person->SetFlagMask(CPersonData::kFlagActed, c.acted);
        person->SetOwnTacticIndex(c.tactic);
        EXPECT_EQ(IsEligibleTacticUser(person), c.eligible);
    }
}

TEST_F(HeihouTriggerTest, ASideWithoutEligibleOfficersMakesNoDuelAndNoTactic) {
    // With a player's force involved, any duel or tactic would leave messages or screen calls.
    // That makes the empty recorders below meaningful.
    fixtures::SmallWorld::MakePlayerForce(a);
    a->SetPlayerControlled(true);
    for (int n = 0; n < 3; ++n) {
        // The officers have a tactic and high war; the waiting time of 2 is all that keeps them
        // out.
        Officer(side, 10 + n, 0, n, 90)->SetCountdown(2);
    }
    for (int seed = 1; seed <= 20; ++seed) {
        game_srand(seed);
        RunUnderResolver([this](CProcess* parent) {
            // The 300 is the exchange's damage to the opponent. The trigger must not apply it by
            // itself, so the opponent keeps its 5000.
            return new CHeihouTrigger(parent, side, opponent, 0, 300);
        });
    }
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(opponent->GetSoldiers(), 5000);
}

TEST_F(HeihouTriggerTest, TheTriggerEndsInItsSecondStepWithoutEligibleOfficers) {
    // The side's single officer is hurt, which leaves nobody who may try.
    Officer(side, 10, 0)->SetInjury(1);
    Probe root;
    // Built before the root runs and attached in its first step; from then on the process tree
    // owns it.
    auto* trigger = new CountingTrigger(&root, side, opponent, 0, 0);
    root.onStep = [trigger](Probe& p) {
        if (p.steps == 1) {
            p.SetNextProcess(trigger, 1);
        }
    };
    for (int i = 0; i < 10 && root.steps < 2; ++i) {
        root.Run();
    }
    // The root steps again after the trigger has handed back, so a second step shows that the
    // trigger ended without anyone to act.
    EXPECT_EQ(root.steps, 2);
}

// The challenger is the strongest bold officer of the vanguard; the 25 %
// draw decides whether anyone else tries, vanguard first, at most five.
TEST_F(HeihouTriggerTest, TheChallengerAlwaysStandsAndTheQueueFollowsTheDraw) {
    // Four officers compete in different ways. This one has more war than the challenger but is
    // held back by personality 3. The rear officer with 99 is strongest of all but not in the
    // vanguard. Of the bold ones in front, 80 beats 60.
    CPersonData* cautious = Officer(side, 10, -1, 0, 95);
    cautious->SetPersonality(3);
    CPersonData* bold = Officer(side, 11, -1, 1, 80);
    Officer(side, 12, -1, 2, 60);
    Officer(side, 13, -1, 7, 99);
    Officer(side, 14, -1, 4, 50);
    Officer(side, 15, -1, 8, 40);
    int emptyQueues = 0;
    int filledQueues = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        game_srand(seed);
        Probe root;
        CHeihouTrigger trigger(&root, side, opponent, 0, 0);
        // One direct step is enough: the challenger and the queue are both fixed in it, before any
        // child process is made.
        trigger.Step();
        EXPECT_EQ(trigger.GetChallenger(), bold);
        // The state is the same whether the queue is empty or filled, so the challenger's duel
        // comes next in either case.
        EXPECT_EQ(trigger.GetTriggerState(), 1003);
        const CPersonList& queue = trigger.GetQueue();
        if (queue.IsEmpty()) {
            // An empty queue means the draw failed on this seed. It is counted and skipped, as
            // there is no order to check.
            ++emptyQueues;
            continue;
        }
        ++filledQueues;
        // The side has six officers and the queue holds five of them, the most it takes.
        ASSERT_EQ(queue.GetCount(), 5);
        int lastRow = 0;
        for (CGameData* record : queue) {
            const int row = static_cast<CPersonData*>(record)->GetUnitRow();
            // Rows may repeat but must not fall, which is the meaning of vanguard first. Nothing
            // is checked about the order within a row.
            EXPECT_GE(row, lastRow);
            lastRow = row;
        }
    }
    // Outside its own territory the chance is 15 %.
    EXPECT_GT(emptyQueues, filledQueues);
    // At least one filled queue is needed, or the checks on size and order would not have run.
    EXPECT_GT(filledQueues, 0);
}

// With the draw failing, the duel is the only thing the trigger makes.
TEST_F(HeihouTriggerTest, WithTheDrawFailingOnlyTheChallengerActs) {
    a->SetPlayerControlled(true);
    for (int n = 0; n < 3; ++n) {
        // All three officers own a tactic, so tactic messages would appear if any of them were
        // given the chance to use one.
        Officer(side, 10 + n, 0, n, 90 - n);
    }
    Officer(opponent, 20, 0, 0, 10);
    int runs = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        game_srand(seed);
        Probe root;
        // A trial trigger shows in one step whether the draw fails for this seed. It is thrown
        // away, and the real run follows with the same seed.
        CHeihouTrigger probe(&root, side, opponent, 0, 0);
        probe.Step();
        // Seeds on which the draw succeeds say nothing about this case and are left out.
        if (!probe.GetQueue().IsEmpty()) {
            continue;
        }
        ++runs;
        messages.calls.clear();
        // Seeding again repeats the draws of the trial, so the full run finds the same empty
        // queue.
        game_srand(seed);
        RunUnderResolver(
            [this](CProcess* parent) { return new CHeihouTrigger(parent, side, opponent, 0, 0); });
        const Ids logs = LogIds();
        // 9699 announces a tactic and 9831 a chained one. Neither may be logged when the duel
        // alone takes place.
        EXPECT_EQ(std::count(logs.begin(), logs.end(), 9699u), 0) << "seed " << seed;
        EXPECT_EQ(std::count(logs.begin(), logs.end(), 9831u), 0) << "seed " << seed;
        for (int n = 0; n < 3; ++n) {
            for (CPersonData* officer : side->Officers()) {
                // The duel may leave injuries and waiting times. They are cleared so that the next
                // seed again starts with a challenger who may fight.
                officer->SetCountdown(0);
                officer->SetInjury(0);
            }
        }
        for (CPersonData* officer : opponent->Officers()) {
            officer->SetInjury(0);
        }
        // Soldiers and morale are restored on both sides, which keeps the losses of forty rounds
        // from adding up to the end of a unit.
        opponent->SetSoldiers(5000, kMaxUnitSoldiers);
        opponent->SetMorale(100);
        side->SetMorale(100);
    }
    EXPECT_GT(runs, 0);
}

// A confusion that takes keeps the exchange: the trigger chains one more
// officer, never the one who just acted.
TEST_F(HeihouTriggerTest, ASupportingTacticChainsAnotherOfficerNeverTheLastUser) {
    a->SetPlayerControlled(true);
    // His intelligence of 100 against 1 lets the confusion take, and that is the condition for a
    // further officer to be called.
    CPersonData* schemer = Officer(side, 10, 23, 0, 50, 100);
    // Personality 3 keeps him from being a challenger, and the second officer gets it too, so the
    // runs show tactics and no duels.
    schemer->SetPersonality(3);
    Officer(opponent, 20, -1, 0, 50, 1);
    int chains = 0;
    for (bool withSecond : {false, true}) {
        SCOPED_TRACE(withSecond ? "two officers" : "one officer");
        // The first pass has one officer in the side. The null pointer then makes any chained call
        // fail the comparison below, so no chain at all is allowed with a single officer.
        CPersonData* second = withSecond ? Officer(side, 11, 0, 3, 80) : nullptr;
        if (second != nullptr) {
            second->SetPersonality(3);
        }
        for (int seed = 1; seed <= 40; ++seed) {
            messages.calls.clear();
            // A confusion from the previous seed has to be lifted before the next try, and the
            // soldiers lost to the chained strike are replaced.
            opponent->SetState(kUnitNormal);
            opponent->SetSoldiers(5000, kMaxUnitSoldiers);
            for (CPersonData* officer : side->Officers()) {
                // Acting sets a waiting time, which would make the officers ineligible on the
                // following seeds.
                officer->SetCountdown(0);
            }
            game_srand(seed);
            const int32_t signal = RunUnderResolver([this](CProcess* parent) {
                return new CHeihouTrigger(parent, side, opponent, 0, 300);
            });
            // Seeds without a chained tactic give an empty list and check nothing; the count at
            // the end makes sure that some seed had one.
            for (const fixtures::WorldCall& call : CallsWithId(9831)) {
                ++chains;
                ASSERT_FALSE(call.records.empty());
                EXPECT_NE(call.records[0], schemer);
                EXPECT_EQ(call.records[0], second);
                // The second officer's tactic 0 deals damage, so the exchange is settled by it and
                // the resolver must not add the ordinary blows.
                EXPECT_EQ(signal, kResolverSignalSkipBlows) << "the chained tactic strikes";
            }
        }
    }
    // Chains can come from the pass with two officers alone, so this confirms that the second
    // officer was really called.
    EXPECT_GT(chains, 0);
}

// --- Signals
// --------------------------------------------------------------------------------------

TEST_F(HeihouTriggerTest, ADamageTacticTellsTheResolverHowTheExchangeEnded) {
    // A standing pair skips the remaining blows, a fallen opponent settles the place, and a fallen
    // side passes the turn to the next attacker. In the last row the exchange costs the side 10 of
    // its 10 soldiers.
    struct Case {
        const char* name;
        int sideSoldiers;
        int opponentSoldiers;
        int damageToSide;
        int32_t signal;
    };
    for (const Case& c :
         {Case{"both stand", 5000, 5000, 0, kResolverSignalSkipBlows},
          Case{"the opponent falls", 5000, 10, 0, kResolverSignalPlaceDone},
          Case{"the side's last soldier", 10, 5000, 10, kResolverSignalNextAttacker}}) {
        SCOPED_TRACE(c.name);
        // Two of the rows destroy a unit, so each row builds a scene of its own.
        HeihouScene scene;
        CPersonData* user = scene.Officer(scene.side, 10, 0, 0, 80);
        scene.Officer(scene.opponent, 20, -1);
        scene.side->SetSoldiers(c.sideSoldiers, kMaxUnitSoldiers);
        scene.opponent->SetSoldiers(c.opponentSoldiers, kMaxUnitSoldiers);
        const HeihouExchange exchange = scene.Exchange(c.damageToSide, 100);
        EXPECT_EQ(RunUnderResolver([&](CProcess* parent) {
                      // The last argument marks the task as chained, which lets it go ahead
                      // without the chance draw that could otherwise stop it.
                      return new CHeihouGroupATask(parent, user, 0, exchange, 1);
                  }),
                  c.signal);
    }
}

// --- Damage
// ----------------------------------------------------------------------------------------

TEST_F(HeihouTriggerTest, ApplyNeverWipesOutBothSidesAndSparesTheLastSoldierOfACounteredStrike) {
    // With 300 soldiers, a countered strike of exactly 300 leaves one, but one of 500 gets
    // through. A zero strike with code 10 still costs one soldier: 300 becomes 299. With code 0
    // nothing is dealt. If 200 of 200 and 300 of 300 would fall together, the side keeps one.
    struct Case {
        const char* name;
        int code;
        int sideSoldiers;
        int opponentSoldiers;
        int toSide;
        int toOpponent;
        int sideLeft;
        int opponentLeft;
    };
    for (const Case& c : {
             Case{"plain strike", 10, 1000, 1000, 100, 300, 900, 700},
             Case{"a strike that wipes out", 10, 1000, 300, 0, 300, 1000, 0},
             Case{"countered strike spares one", 1, 1000, 300, 0, 300, 1000, 1},
             Case{"code 3 spares one", 3, 1000, 300, 0, 300, 1000, 1},
             Case{"a countered strike far beyond still wipes out", 1, 1000, 300, 0, 500, 1000, 0},
             Case{"a zero strike of a tactic hits once", 10, 1000, 300, 0, 0, 1000, 299},
             Case{"both would fall: the side keeps one", 10, 200, 300, 200, 300, 1, 0},
             Case{"no code, no damage", 0, 1000, 300, 0, 0, 1000, 300},
         }) {
        SCOPED_TRACE(c.name);
        HeihouScene scene;
        CPersonData* user = scene.Officer(scene.side, 10, 0);
        scene.Officer(scene.opponent, 20, -1);
        scene.side->SetSoldiers(c.sideSoldiers, kMaxUnitSoldiers);
        scene.opponent->SetSoldiers(c.opponentSoldiers, kMaxUnitSoldiers);
        Probe root;
        // The exchange held by the task carries no damage of its own here; the amounts come from
        // the arguments of Apply.
        ApplyProbe task(&root, user, 0, scene.Exchange(), 0);
        task.Apply(scene.opponent, c.toSide, c.toOpponent, c.code);
        EXPECT_EQ(scene.side->GetSoldiers(), c.sideLeft);
        // A fallen opponent is no longer a valid unit and must not be read, so it is counted as 0
        // soldiers.
        EXPECT_EQ(IsValidData(scene.opponent) ? scene.opponent->GetSoldiers() : 0, c.opponentLeft);
        EXPECT_EQ(task.IsOpponentDefeated(), c.opponentLeft == 0 ? 1 : 0);
        // The side survives in every row, including the one where its losses equal its strength.
        EXPECT_EQ(task.IsSideDefeated(), 0);
    }
}

// The tactic damage: s from the participants' war and experience, a tenth
// when seen through, doubled s on a critical strike, 13/10 against a broken,
// confused or routed opponent.
TEST_F(HeihouTriggerTest, TheTacticDamageFollowsCodeCriticalAndTheOpponentsState) {
    struct Case {
        const char* name;
        int opponentState;
        int opponentExperience;
        int factor;
    };
    a->SetPlayerControlled(true);
    // War 80: curve 60, w = 105 * 1000 * 10, s = 1050.
    const int s = 1050;
    // Added to s before the factors. A plain strike gives 1050 + 500 = 1550 and a critical one
    // 2100 + 500 = 2600, since the doubling covers s alone. Against a broken opponent 1550 becomes
    // 13 x 1550 / 10 = 2015. Seen through, the same 1550 drops to 155.
    const int damageToOpponent = 500;
    int seen = 0;
    int struck = 0;
    for (const Case& c : {Case{"normal", kUnitNormal, 0, 10}, Case{"broken", kUnitBroken, 0, 13},
                          Case{"confused", kUnitConfused, 0, 13},
                          Case{"routed", kUnitRouted, 0, 13}, Case{"elated", kUnitElated, 0, 10},
                          Case{"seen through half the time", kUnitNormal, 1000, 10}}) {
        SCOPED_TRACE(c.name);
        for (int seed = 1; seed <= 12; ++seed) {
            HeihouScene scene;
            // The damage is read from the recorded zoom scene, which is shown when a player's
            // force takes part.
            scene.a->SetPlayerControlled(true);
            CPersonData* user = scene.Officer(scene.side, 10, 0, 0, 80);
            // Experience 1000 gives the opponent's officer a real chance to see through the
            // tactic; with 0 he serves the rows about state and critical strikes.
            scene.Officer(scene.opponent, 20, -1)->SetCategoryExp(0, c.opponentExperience);
            // The largest result here is 13 x 2600 / 10 = 3380, so 50000 soldiers keep the
            // remaining strength from cutting the damage.
            scene.opponent->SetSoldiers(50000, kMaxUnitSoldiers);
            scene.opponent->SetState(c.opponentState);
            game_srand(seed);
            const HeihouExchange exchange = scene.Exchange(0, damageToOpponent);
            RunUnderResolver([&](CProcess* parent) {
                return new CHeihouGroupATask(parent, user, 0, exchange, 1);
            });
            std::vector<std::vector<int>> zooms;
            for (const std::string& line : scene.screen.CallsStartingWith("zoom ")) {
                std::vector<int> values;
                // Finds the third space of the line. The word zoom and the two fields after it are
                // passed over, and the numbers start behind that space.
                size_t at = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
                while (at != std::string::npos) {
                    // stoi stops at the next space by itself, so the rest of the line can be
                    // handed over without cutting out the number.
                    values.push_back(std::stoi(line.substr(at + 1)));
                    at = line.find(' ', at + 1);
                }
                zooms.push_back(values);
            }
            // One strike gives one scene. A second one would make it unclear which numbers belong
            // to the soldiers lost.
            ASSERT_EQ(zooms.size(), 1u);
            // task, damage, shown, reach, not countered, critical, sniped
            const std::vector<int>& z = zooms[0];
            // The fifth value tells whether the strike got through, which selects the multiplier
            // 10 in place of 1.
            const int code = z[4] != 0 ? 10 : 1;
            (code == 1 ? seen : struck) += 1;
            const int base = (z[5] != 0 ? 2 * s : s) + damageToOpponent;
            // The divisions are done in the same steps as in the game, first by 10 for the code
            // and then by 10 for the state, because each cuts off a remainder.
            EXPECT_EQ(z[1], c.factor * (code * base / 10) / 10);
            // The number shown and the soldiers really lost must agree, so the scene cannot
            // announce another damage than the one applied.
            EXPECT_EQ(scene.opponent->GetSoldiers(), 50000 - z[1]);
        }
    }
    EXPECT_GT(seen, 0);
    // Five of the six rows face an officer without experience, so clean strikes have to outnumber
    // those that are seen through.
    EXPECT_GT(struck, seen);
}

// --- The day's tactics

// Only the officers' daily tactics are tried, and rally only below morale
// 80; the day's combat links a day trigger for each unit that may use them.
TEST_F(HeihouTriggerTest, TheDayTriggerTriesOnlyTheDailyTactics) {
    // The morale of 80 stands exactly on the limit and must not lead to a rally. The third row
    // takes the path through the day's combat, which has to make the day trigger itself.
    struct Case {
        const char* name;
        bool throughTheDaysCombat;
        int morale;
        bool rallies;
    };
    a->SetPlayerControlled(true);
    CPersonData* rally = Officer(side, 10, 28, 0, 60, 90);
    // This officer has a combat tactic and higher war. He is there to show that the day trigger
    // passes him over.
    Officer(side, 11, 0, 1, 90, 90);
    side->SetLeaderFlags();
    for (const Case& c :
         {Case{"low morale", false, 50, true}, Case{"high morale", false, 80, false},
          Case{"the day's combat", true, 50, true}}) {
        SCOPED_TRACE(c.name);
        int rallies = 0;
        for (int seed = 1; seed <= 8; ++seed) {
            messages.calls.clear();
            // Morale and the waiting time are set back for each seed, as a rally raises the one
            // and starts the other.
            side->SetMorale(c.morale);
            rally->SetCountdown(0);
            game_srand(seed);
            if (c.throughTheDaysCombat) {
                // The whole day is run as a child process, with 100 as the bound by which it must
                // have finished.
                ASSERT_TRUE(flowtest::RunAsChild(
                    [](CProcess* parent) { return new CDailyCombatProcess(parent); }, 100));
            } else {
                RunUnderResolver(
                    [this](CProcess* parent) { return new CHeihouDayTrigger(parent, side); });
            }
            const Ids logs = LogIds();
            // 9699 announces a combat tactic, so none may be logged on any seed.
            EXPECT_EQ(std::count(logs.begin(), logs.end(), 9699u), 0);
            if (std::count(logs.begin(), logs.end(), 9812u) > 0) {
                ++rallies;
                EXPECT_GT(side->GetMorale(), c.morale);
                // A rally that took place starts the user's waiting time, which keeps him from
                // rallying again at once.
                EXPECT_EQ(rally->GetCountdown(), 6);
            } else {
                // Without a rally the morale must be untouched, so nothing else in the run may
                // move it.
                EXPECT_EQ(side->GetMorale(), c.morale);
            }
        }
        // The rally is drawn, so one success in eight seeds is asked for, while the high morale
        // row must have none.
        EXPECT_EQ(rallies > 0, c.rallies);
    }
}

// --- Display, rescue and snipe

TEST_F(HeihouTriggerTest, ADamagingTacticIsShownInItsOrder) {
    // Messages and screen calls are both recorded just for a player's exchange, which the second
    // half shows by taking the player away.
    a->SetPlayerControlled(true);
    CPersonData* user = Officer(side, 10, 0, 0, 80);
    Officer(opponent, 20, -1);
    opponent->SetLeaderFlags();
    const HeihouExchange exchange = Exchange(0, 300);
    RunUnderResolver(
        [&](CProcess* parent) { return new CHeihouGroupATask(parent, user, 0, exchange, 0); });
    // Announcement, the user's line, the opponent leader's reaction and
    // the damage in the log.
    const Ids ids = messages.Ids();
    ASSERT_GE(ids.size(), 4u);
    // Compares the first four identifiers as a sequence, because the order is the point here: the
    // announcement must come before the lines and the damage last.
    EXPECT_EQ(Ids(ids.begin(), ids.begin() + 4), (Ids{9699, 6600, 6615, 9793}));
    // Copied, so that the recorder can be cleared for the second half without touching what is
    // compared here.
    const std::vector<std::string> scene = screen.calls;
    ASSERT_EQ(scene.size(), 5u);
    EXPECT_EQ(scene[0].rfind("effect ", 0), 0u);
    EXPECT_EQ(scene[1].rfind("zoom ", 0), 0u);
    EXPECT_EQ(scene[2], "notify 17 0");
    EXPECT_EQ(scene[3], "notify 18 0");
    EXPECT_EQ(scene[4].rfind("damage ", 0), 0u) << "the damage is applied after the scene";
    EXPECT_EQ(map.calls.size(), 1u) << "the map points at the side first";
    // Without a player on either side only the news line is left.
    messages.calls.clear();
    screen.calls.clear();
    a->SetPlayerControlled(false);
    // The first run set the user's waiting time. It is cleared so that both runs start alike and
    // differ in the player alone.
    user->SetCountdown(0);
    RunUnderResolver(
        [&](CProcess* parent) { return new CHeihouGroupATask(parent, user, 0, exchange, 0); });
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(screen.CallsStartingWith("zoom ").size(), 0u);
}

TEST_F(HeihouTriggerTest, AStrikingCloseCombatTacticMayFreeACaptiveOfTheUsersRealm) {
    a->SetPlayerControlled(true);
    // Tactic 0 is a close combat tactic, the kind that may free a captive. The home force set
    // below is what ties the captive to this user's realm.
    CPersonData* user = Officer(side, 10, 0, 0, 80);
    Officer(opponent, 20, -1);
    opponent->SetLeaderFlags();
    // A city of the user's realm for the freed captive to go home to.
    world.AddBuilding(0, a, -1, 2, 2, 1000);
    CPersonData* captive = world.AddPerson(30, kStatusOfficer);
    captive->SetHomeForce(a);
    int freed = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A captive freed on the previous seed is taken again, while one still held is left as he
        // is.
        if (captive->GetStatus() != kStatusCaptive) {
            captive->Capture(opponent, true);
        }
        ASSERT_EQ(captive->GetStatus(), kStatusCaptive);
        opponent->SetSoldiers(5000, kMaxUnitSoldiers);
        messages.calls.clear();
        user->SetCountdown(0);
        game_srand(seed);
        const HeihouExchange exchange = Exchange(0, 100);
        RunUnderResolver(
            [&](CProcess* parent) { return new CHeihouGroupATask(parent, user, 0, exchange, 1); });
        const bool told = !CallsWithId(10497).empty();
        // The spoken line, the log line and the officer's status must change together. Comparing
        // all with one flag catches a message without a release as well as a release without a
        // message.
        EXPECT_EQ(told, !CallsWithId(9696).empty());
        EXPECT_EQ(told, captive->GetStatus() != kStatusCaptive);
        freed += told ? 1 : 0;
    }
    // The release is a matter of chance, so within twelve seeds it has to happen at least once and
    // fail at least once.
    EXPECT_GT(freed, 0);
    EXPECT_LT(freed, 12);
}

TEST_F(HeihouTriggerTest, ASkilledArcherMaySnipeAFrontOfficer) {
    a->SetPlayerControlled(true);
    CPersonData* archer = Officer(side, 10, 6, 0, 100);
    // The experience in category 3, together with war 100, makes the archer skilled enough for the
    // snipe to be possible.
    archer->SetCategoryExp(3, 1000);
    // He is the opponent's one officer and stands in the second row with nobody before him, so the
    // snipe has a single possible target.
    CPersonData* target = Officer(opponent, 20, -1, 3, 10);
    opponent->SetLeaderFlags();
    int sniped = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        messages.calls.clear();
        screen.calls.clear();
        opponent->SetSoldiers(5000, kMaxUnitSoldiers);
        // An injury from an earlier seed would look like a hit on this one, so it is healed before
        // each shot.
        target->SetInjury(0);
        archer->SetCountdown(0);
        game_srand(seed);
        const HeihouExchange exchange = Exchange(0, 100);
        RunUnderResolver([&](CProcess* parent) {
            return new CHeihouGroupBTask(parent, archer, 6, exchange, 1);
        });
        const bool hit = !CallsWithId(6596).empty();
        // The spoken line, the screen notice, the log and the injury all have to tell the same
        // story on every seed.
        EXPECT_EQ(hit, !screen.CallsStartingWith("notify 16").empty());
        EXPECT_EQ(hit, !CallsWithId(9848).empty());
        EXPECT_EQ(hit, target->GetInjury() > 0);
        if (hit) {
            ++sniped;
            // A hit sets one of two injury lengths, 4 or 7; any other value would mean that the
            // injury came from elsewhere.
            EXPECT_TRUE(target->GetInjury() == 4 || target->GetInjury() == 7);
        }
    }
    EXPECT_GT(sniped, 0);
}

// --- Factories
// ---------------------------------------------------------------------------------------

TEST_F(HeihouTriggerTest, TheFactoriesPickTheTaskOfTheTacticTheBuildingAndTheFormation) {
    // Tactics 0, 11, 23, 29 and 30 give a task of their own index. Tactic 12 has none, and neither
    // do 31 or -1.
    struct Case {
        const char* name;
        int tactic;
        int task;  // -1 none
    };
    CPersonData* user = Officer(side, 10, 0);
    Probe root;
    for (const Case& c :
         {Case{"close combat", 0, 0}, Case{"shots", 11, 11}, Case{"no task", 12, -1},
          Case{"confusion", 23, 23}, Case{"recovery", 29, 29}, Case{"dismay", 30, 30},
          Case{"beyond the ploys", 31, -1}, Case{"none", -1, -1}}) {
        SCOPED_TRACE(c.name);
        user->SetOwnTacticIndex(c.tactic);
        CHeihouTask* task = CreateTacticTask(&root, user, Exchange(), 0);
        // The factory returns null when no task fits, shown here as -1. Otherwise the caller owns
        // the task and deletes it; deleting null does nothing.
        EXPECT_EQ(task != nullptr ? task->GetTaskIndex() : -1, c.task);
        delete task;
    }
    // Tactic 24 by the opponent's ground: water gives the water form.
    world.SetSquare(6, 5, fixtures::kWaterTerrain, 0);
    opponent->SetCenterSquare(6, 5);
    user->SetOwnTacticIndex(kTerrainTactic);
    CHeihouTask* terrain = CreateTacticTask(&root, user, Exchange(), 0);
    ASSERT_NE(terrain, nullptr);
    // The task index names the form chosen by the ground, while the tactic index stays the common
    // terrain tactic. Code that looks up the tactic must use the second.
    EXPECT_EQ(terrain->GetTaskIndex(), 37);
    EXPECT_EQ(terrain->TacticIndex(), kTerrainTactic);
    delete terrain;

    // A higher rock within three squares gives the form from the heights;
    // without one the grass decides.
    struct Rock {
        // The opponent stands at 6, 5 on height 2. A rock of height 5 at 9, 5 is three squares off
        // and counts. The one at 9, 8 is three off on both axes and does not, so the range is not
        // a square box. A rock of height 2 is level and not higher.
        const char* name;
        int x;
        int y;
        int height;
        int task;
    };
    world.SetSquare(6, 5, fixtures::kGrassTerrain, 2);
    for (const Rock& r :
         {Rock{"higher rock beside", 7, 5, 5, 38}, Rock{"three squares off", 9, 5, 5, 38},
          Rock{"diagonal, farther than three", 9, 8, 5, 35}, Rock{"not higher", 7, 5, 2, 35}}) {
        SCOPED_TRACE(r.name);
        world.SetSquare(r.x, r.y, 1, r.height);
        CHeihouTask* task = CreateTacticTask(&root, user, Exchange(), 0);
        EXPECT_EQ(task != nullptr ? task->GetTaskIndex() : -1, r.task);
        delete task;
        // The rock is turned back into level grass, so the next row sees its own rock and no
        // other.
        world.SetSquare(r.x, r.y, fixtures::kGrassTerrain, 0);
    }
    // Restores the water under the opponent, which the boarding rows at the end depend on.
    world.SetSquare(6, 5, fixtures::kWaterTerrain, 0);

    // Daily tactics only for their own users.
    for (int tactic : {27, 28, 29}) {
        user->SetOwnTacticIndex(tactic);
        CHeihouTask* daily = CreateDailyTacticTask(&root, user, Exchange(), 0);
        // 27 is a ploy used in combat and gives no daily task, while 28 and 29 do.
        EXPECT_EQ(daily != nullptr, tactic != 27);
        delete daily;
    }
    // A garrison leader's task by the class of his building.
    struct Garrison {
        // Types 7 and 9 share one task and type 6 has none. The user still owns tactic 29 from the
        // loop above, so the result depends on the building and not on him.
        int type;
        int task;
    };
    for (const Garrison& g :
         {Garrison{2, 11}, Garrison{7, 9}, Garrison{9, 9}, Garrison{8, 10}, Garrison{6, -1}}) {
        SCOPED_TRACE(g.type);
        CChiikiBuildingData* building = world.AddBuilding(50, a, g.type, 2, 2, 1000);
        HeihouExchange exchange = Exchange();
        // The exchange is pointed at the building's own garrison, which is where the factory gets
        // the building type from.
        exchange.side = &building->Garrison();
        CHeihouTask* task = CreateGarrisonTacticTask(&root, user, exchange, 0);
        EXPECT_EQ(task != nullptr ? task->GetTaskIndex() : -1, g.task);
        delete task;
    }
    // Water tasks by the side's formation; formation 23 boards an opponent
    // on water next to it.
    struct Water {
        // Formation 23 can do both: with the opponent on water beside it the boarding task 34 is
        // chosen, otherwise the shots of 32, the same as for 22. Formation 24 has no water task.
        int formation;
        bool opponentOnWater;
        int task;
    };
    for (const Water& w : {Water{20, true, 31}, Water{21, true, 33}, Water{22, true, 32},
                           Water{23, true, 34}, Water{23, false, 32}, Water{24, true, -1}}) {
        SCOPED_TRACE(w.formation);
        // Square 6, 5 was set to water above, while 6, 6 was not, so moving the opponent is enough
        // to change the case.
        opponent->SetCenterSquare(6, w.opponentOnWater ? 5 : 6);
        side->SetFormationIndex(w.formation);
        CHeihouTask* task = CreateWaterTacticTask(&root, user, Exchange(), 0);
        EXPECT_EQ(task != nullptr ? task->GetTaskIndex() : -1, w.task);
        delete task;
    }
}

}  // namespace
