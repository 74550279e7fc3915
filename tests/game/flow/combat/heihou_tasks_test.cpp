/*
 * These tests drive single combat tasks straight through IsAvailable and Execute, with no process
 * loop around them, and check what each one leaves in the units, officers, messages and screen
 * recorders. The fixture is itself a small scene: two hostile forces a and b, one army each, and a
 * builder for the exchange between the armies. Most tests walk a table of cases, reset the state
 * the previous case changed, seed the random generator and then run one task. Where a case may
 * destroy the opponent, the test either rebuilds it, gives every case a scene of its own or puts
 * that case last. Many expected numbers follow from integer formulas, so the order of
 * multiplication and division matters.
 */
#include "game/flow/combat/heihou_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/flow/process/ikki_params.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/game_formulas.h"
#include "tests/game/flow/heihou_scene.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::HeihouScene;
using flowtest::Probe;
using MakeTask =
    std::function<CHeihouTask*(CProcess*, CPersonData*, int, const HeihouExchange&, int)>;

// Turns a task class into a plain function value, so that a table row can name the class it wants
// built. The function returns a bare new pointer, which the caller has to own; the tests wrap it
// in a unique_ptr.
template <class Task>
MakeTask Maker() {
    return [](CProcess* parent, CPersonData* user, int index, const HeihouExchange& exchange,
              int chained) { return new Task(parent, user, index, exchange, chained); };
}

// Inherits the scene as well as the gtest base, so every test starts with a freshly built world
// and reaches side, opponent, messages and screen by their bare names.
class HeihouTasksTest : public ::testing::Test, public HeihouScene {
protected:
    // A schemer who always outwits the opponent's officer: the contest
    // gives 10.
    CPersonData* Schemer(int tactic) {
        // The last two arguments are war and intelligence. Intelligence 100 against 1 decides the
        // contest, while equal war of 60 keeps the other ability out of it.
        CPersonData* user = Officer(side, 10, tactic, 0, 60, 100);
        // The flags are set once the officer has joined, for both units, because tests read the
        // leader afterwards: the refusal line is expected from the opponent's, and the command
        // limit is taken from this one's rank.
        side->SetLeaderFlags();
        Officer(opponent, 20, -1, 0, 60, 1);
        opponent->SetLeaderFlags();
        // The opponent's officer is not returned; tests that need him take him from the opponent
        // through GetLeader or Officers.
        return user;
    }

    // Serves just as the parent each task constructor asks for. It is not run in this file, so no
    // task advances unless the test calls it.
    Probe root;
};

// --- Availability ----------------------------------------------------------------------------

// A side without officers has the count factor 0: the standard chance never
// passes, so only a chained task or a garrison passes.
TEST_F(HeihouTasksTest, ChainedTasksOfGroupsAToCAndAGarrisonPassWithoutADraw) {
    // The garrison rows of groups A and B are chained too. They show that a garrison is refused
    // even where chaining alone would have passed the task.
    struct Case {
        const char* name;
        MakeTask make;
        int index;
        bool chained;
        bool garrisonSide;
        bool passes;
    };
    // The user is added to the world but not to the side's army, which is how the side comes to
    // have no officers and the count factor 0.
    CPersonData* user = world.AddPerson(10, kStatusOfficer);
    CChiikiBuildingData* tower = world.AddBuilding(50, a, 8, 5, 6, 1000);
    CUnitData* garrison = &tower->Garrison();
    garrison->SetFormationIndex(0);
    for (const Case& c : {
             Case{"group A chained", Maker<CHeihouGroupATask>(), 0, true, false, true},
             Case{"group A unchained", Maker<CHeihouGroupATask>(), 0, false, false, false},
             Case{"group B chained", Maker<CHeihouGroupBTask>(), 7, true, false, true},
             Case{"group B unchained", Maker<CHeihouGroupBTask>(), 7, false, false, false},
             Case{"group C chained", Maker<CHeihouGroupCTask>(), 10, true, false, true},
             Case{"group C unchained", Maker<CHeihouGroupCTask>(), 10, false, false, false},
             Case{"group C from a garrison", Maker<CHeihouGroupCTask>(), 10, false, true, true},
             Case{"group A never from a garrison", Maker<CHeihouGroupATask>(), 0, true, true,
                  false},
             Case{"group B never from a garrison", Maker<CHeihouGroupBTask>(), 7, true, true,
                  false},
         }) {
        SCOPED_TRACE(c.name);
        // The own tactic is kept equal to the task index, so a refusal cannot come from an officer
        // who lacks the tactic.
        user->SetOwnTacticIndex(c.index);
        // The exchange is built anew for each case, so the garrison put into one case does not
        // carry over to the next.
        HeihouExchange exchange = Exchange();
        if (c.garrisonSide) {
            exchange.side = garrison;
        }
        // Twenty seeds must all give the same answer. If a row depended on a draw with a real
        // chance, some seed would be likely to differ.
        for (int seed = 1; seed <= 20; ++seed) {
            game_srand(seed);
            std::unique_ptr<CHeihouTask> task(c.make(&root, user, c.index, exchange, c.chained));
            EXPECT_EQ(task->IsAvailable(), c.passes ? 1 : 0) << "seed " << seed;
        }
    }
}

// Row factor 5 (vanguard) times the count factor times 5 / 8.
TEST_F(HeihouTasksTest, TheCountFactorStopsAtFiveOfficers) {
    // The table fits the count factors 20, 14, 10, 9, 8 and 8 for one to six officers. Two
    // officers, for example, give 5 x 14 x 5 / 8 = 43.75, cut to 43.
    CPersonData* user = Officer(side, 10, 0, 0);
    // Indexed by the number of officers, so entry 0 is a filler that the loop, starting at 1, does
    // not read.
    const int expected[] = {0, 62, 43, 31, 28, 25, 25};
    // The argument 2 multiplies before the division: one officer gives 5 x 20 x 2 x 5 / 8 = 125.
    // Doubling the finished 62 would give 124, so this row pins the order of the integer steps.
    const int expectedK2[] = {0, 125, 87, 62, 56, 50, 50};
    // The side grows by one officer a round and is not reset, so the rounds have to run in
    // ascending order. The result may exceed 100, as 125 shows; the method does not cap it.
    for (int count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        if (count > 1) {
            // The newcomers stand in the centre and have no tactic. They change the count alone,
            // as the row factor is taken from the user.
            Officer(side, 10 + count, -1, 3);
        }
        CHeihouGroupATask task(&root, user, 0, Exchange(), 0);
        EXPECT_EQ(task.StandardChancePercent(1), expected[count]);
        EXPECT_EQ(task.StandardChancePercent(2), expectedK2[count]);
    }
    // A rear officer counts 3, a centre one 4.
    user->SetUnitPosition(6);
    // Six officers stand in the side by now, so the count factor is still 8 and the chance is 3 x
    // 8 x 5 / 8 = 15.
    EXPECT_EQ(CHeihouGroupATask(&root, user, 0, Exchange(), 0).StandardChancePercent(1),
              3 * 8 * 5 / 8);
    user->SetUnitPosition(4);
    // Moving the same officer to the centre raises the chance to 4 x 8 x 5 / 8 = 20, with nothing
    // else changed.
    EXPECT_EQ(CHeihouGroupATask(&root, user, 0, Exchange(), 0).StandardChancePercent(1),
              4 * 8 * 5 / 8);
}

// --- Confusion -------------------------------------------------------------------------------

TEST_F(HeihouTasksTest, ConfusionAgainstAnElatedOpponentFailsAndItsLeaderSaysSo) {
    // The leader's refusal is counted below, and spoken lines are recorded when a player's force
    // takes part in the exchange.
    a->SetPlayerControlled(true);
    CPersonData* user = Schemer(23);
    CPersonData* leader = opponent->GetLeader();
    ASSERT_NE(leader, nullptr);
    struct Case {
        const char* name;
        int state;
        bool confused;
    };
    for (const Case& c : {Case{"normal", kUnitNormal, true}, Case{"elated", kUnitElated, false}}) {
        SCOPED_TRACE(c.name);
        // Cleared once per case rather than once per seed, so that the count after the loop covers
        // exactly the ten tries of this case.
        messages.calls.clear();
        opponent->SetState(c.state);
        for (int seed = 1; seed <= 10; ++seed) {
            game_srand(seed);
            // A confusion that worked on the previous seed would still be in place, so the state
            // is put back before each try.
            opponent->SetState(c.state);
            CHeihouConfusionTask task(&root, user, 23, Exchange(), 0);
            task.Execute();
            EXPECT_EQ(opponent->GetState() == kUnitConfused, c.confused);
            // A confusion that takes keeps the exchange open for a further officer, while one that
            // fails closes it. The flag has to follow the state change exactly.
            EXPECT_EQ(task.KeepsExchange(), c.confused ? 1 : 0);
        }
        const auto refusals = CallsWithId(10470);
        // One refusal is expected for each of the ten seeds against the elated opponent, and none
        // where the confusion worked.
        EXPECT_EQ(refusals.size(), c.confused ? 0u : 10u);
        for (const fixtures::WorldCall& call : refusals) {
            // A call without a subject becomes a null pointer here. As the leader was asserted to
            // be non-null, such a call fails the comparison instead of reading an empty list.
            EXPECT_EQ(call.subjects.empty() ? nullptr : call.subjects[0], leader);
        }
    }
}

// --- Defection -------------------------------------------------------------------------------

// Power 10: D = S / 10 (500 of 5000); the leader commands 10000 at most.
TEST_F(HeihouTasksTest, DefectorsBeyondTheCommandLimitGoToTheReserve) {
    // An expected reserve of -1 means that the reserve is not compared in that row.
    struct Case {
        const char* name;
        int power;
        int sideSoldiers;
        int soldiersAfter;
        int reserveAfter;
        bool opponentFalls;
    };
    CPersonData* user = Schemer(25);
    const int limit = user->GetRankOrderValue();
    // The rows are worked out for a limit of 10000, so the test stops here if the officer's rank
    // gives another one.
    ASSERT_EQ(limit, 10000);
    // With 500 defectors, a side of 9800 takes 200 up to the limit and sends 300 to the reserve. A
    // side already at 10200 keeps its surplus, takes none and sends all 500. With the divisor 1,
    // all 5000 join 4000 and make 9000, still below the limit.
    for (const Case& c : {Case{"room for all", 10, 4000, 4500, 0, false},
                          Case{"room for some", 10, 9800, 10000, 300, false},
                          Case{"at the limit", 10, 10000, 10000, 500, false},
                          Case{"above the limit", 10, 10200, 10200, 500, false},
                          // The power equals the constant: the divisor is 1 and no more
                          // soldiers change sides than the opponent had (the beaten
                          // opponent's troops then go to the reserve as any victor's).
                          Case{"power at the constant", 30, 4000, 9000, -1, true}}) {
        SCOPED_TRACE(c.name);
        // Overrides the tactic's power for this row. Each row sets it again, because the last row
        // needs 30 where the others use 10.
        SetTactic(25, 0, c.power, 6);
        side->SetSoldiers(c.sideSoldiers, kMaxUnitSoldiers);
        // The reserve starts from nothing, so what is found there afterwards came from this row's
        // defectors.
        side->SetReserveSoldiers(0, kMaxUnitSoldiers);
        // A row in which the opponent fell leaves an invalid unit behind. This builds a new army
        // with the same witless leader, so rows can follow one another in any order.
        if (!IsValidData(opponent)) {
            opponent = AddArmy(1, b, 6, 5);
            Officer(opponent, 20, -1, 0, 60, 1);
            opponent->SetLeaderFlags();
        }
        // The defectors of the previous row have left the opponent, so it is filled up again; the
        // expected 500 is a tenth of exactly 5000.
        opponent->SetSoldiers(5000, kMaxUnitSoldiers);
        opponent->SetState(kUnitNormal);
        CHeihouDefectionTask task(&root, user, 25, Exchange(), 0);
        task.Execute();
        EXPECT_EQ(side->GetSoldiers(), c.soldiersAfter);
        // Skipped for the row in which the opponent falls, since its beaten troops reach the
        // reserve by another path than the defection.
        if (c.reserveAfter >= 0) {
            EXPECT_EQ(side->GetReserveSoldiers(), c.reserveAfter);
        }
        EXPECT_EQ(task.IsOpponentDefeated(), c.opponentFalls ? 1 : 0);
    }
}

// --- Demoralise ------------------------------------------------------------------------------

TEST_F(HeihouTasksTest, DemoralisingRemovesOnlyAnOpponentAlreadyAtNoMorale) {
    // With the curve at 100, the constant 10 and K = 1, power 0 takes 100 / (10 - 0) + 1 = 11 and
    // leaves 49 of 60. Power 9 would take 101 and stops at the floor of 1. Powers 10 and 12 leave
    // no positive divisor and go to the same floor.
    struct Case {
        const char* name;
        int power;
        int morale;
        int moraleAfter;
        // Morale 0 has to be there before the tactic for the opponent to be removed. A loss that
        // starts above it ends at 1, so a single use cannot both break and remove a unit.
        bool removed;
    };
    CPersonData* user = Schemer(27);
    // I = 100: the curve gives 100; K = 1.
    for (const Case& c :
         {Case{"plain", 0, 60, 49, false}, Case{"to the floor", 9, 60, 1, false},
          Case{"power at the constant", 10, 60, 1, false}, Case{"power beyond", 12, 30, 1, false},
          Case{"already at none", 0, 0, 0, true}}) {
        // The removing row stands last, because no new opponent is set up afterwards and a later
        // row would work on an invalid unit.
        SCOPED_TRACE(c.name);
        SetTactic(27, 0, c.power, 6);
        opponent->SetMorale(c.morale);
        CHeihouDemoraliseTask task(&root, user, 27, Exchange(), 0);
        task.Execute();
        EXPECT_EQ(task.IsOpponentDefeated(), c.removed ? 1 : 0);
        EXPECT_EQ(IsValidData(opponent), !c.removed);
        // A removed opponent is no longer a valid unit, so its morale is not read.
        if (!c.removed) {
            EXPECT_EQ(opponent->GetMorale(), c.moraleAfter);
        }
    }
}

// --- Rally and recovery ------------------------------------------------------------------------

TEST_F(HeihouTasksTest, RallyRaisesMoraleBetweenSixAndThirty) {
    // With intelligence 100 the gain is 100 / (15 - power) + 2: power 0 gives 6 + 2 = 8, and power
    // 10 gives 20 + 2 = 22. Powers 15 and 20 have no positive divisor and take the upper bound of
    // 30. Intelligence 1 with power 0 falls to the lower bound of 6.
    struct Case {
        int power;
        int intelligence;
        int gain;
    };
    CPersonData* user = Officer(side, 10, 28, 0, 60, 100);
    // I = 100 gives curve 100; e = 0 adds 2.
    for (const Case& c : {Case{0, 100, 8}, Case{10, 100, 22}, Case{15, 100, 30}, Case{20, 100, 30},
                          Case{0, 1, 6}}) {
        SCOPED_TRACE(c.power);
        SetTactic(28, 0, c.power, 6);
        // Ability 2 is the intelligence that enters the curve. It is set in each row, because the
        // last one lowers it to 1.
        SetAbility(user, 2, c.intelligence);
        // From 50 even the largest gain ends at 80, so the comparison sees the tactic's own bound
        // and not an upper end of morale.
        side->SetMorale(50);
        // A daily tactic works on its own unit: the side stands at both ends of the exchange and
        // neither end takes damage.
        CHeihouRallyTask task(&root, user, 28, {side, side, 0, 0}, 0);
        task.Execute();
        EXPECT_EQ(side->GetMorale(), 50 + c.gain);
    }
}

// g = 100 / (20 - P) + 3 with P 10: 13 % of the reserve, at least 1000 or all
// of it, never beyond the command limit of 10000.
TEST_F(HeihouTasksTest, RecoveryMovesAtLeastAThousandReserveSoldiersWithinTheCommandLimit) {
    // 13 % of 5000 is 650, which is raised to 1000. A reserve of 300 cannot give that much and is
    // emptied. 13 % of 20000 is 2600, above the minimum. A unit of 9500 has room for 500, and this
    // limit is applied after the minimum.
    struct Case {
        const char* name;
        int soldiers;
        int reserve;
        int moved;
    };
    CPersonData* user = Officer(side, 10, 29, 0, 60, 100);
    // The command limit comes with the leader, so the side needs one before the first recovery.
    side->SetLeaderFlags();
    for (const Case& c : {Case{"a thousand at least", 2000, 5000, 1000},
                          Case{"all of a small reserve", 2000, 300, 300},
                          Case{"the share of a large one", 1000, 20000, 2600},
                          Case{"up to the limit", 9500, 20000, 500}}) {
        SCOPED_TRACE(c.name);
        side->SetSoldiers(c.soldiers, kMaxUnitSoldiers);
        side->SetReserveSoldiers(c.reserve, kMaxUnitSoldiers);
        CHeihouRecoveryTask task(&root, user, 29, {side, side, 0, 0}, 0);
        task.Execute();
        EXPECT_EQ(side->GetSoldiers(), c.soldiers + c.moved);
        // What the unit gains must be missing from the reserve: soldiers are moved, neither
        // created nor lost.
        EXPECT_EQ(side->GetReserveSoldiers(), c.reserve - c.moved);
    }
    // A confused unit nearby recovers and its officers are healed.
    CUnitData* friendUnit = AddArmy(2, a, 5, 7, 3000);
    // A separate officer in the friendly unit carries the injury, so the check shows that healing
    // reaches beyond the user's own unit.
    CPersonData* hurt = Officer(friendUnit, 30, -1);
    friendUnit->SetLeaderFlags();
    hurt->SetInjury(4);
    friendUnit->InflictState(opponent, kUnitConfused, 5);
    // Without this the test could pass for the wrong reason: a unit that had not become confused
    // would be normal at the end anyway.
    ASSERT_EQ(friendUnit->GetState(), kUnitConfused);
    CHeihouRecoveryTask task(&root, user, 29, {side, side, 0, 0}, 0);
    task.Execute();
    EXPECT_EQ(friendUnit->GetState(), kUnitNormal);
    EXPECT_EQ(hurt->GetInjury(), 0);
}

// --- Special tactics at the power of their constant ----------------------------------------------

TEST_F(HeihouTasksTest, APowerEqualToTheFormulasConstantStrikesInsteadOfDividingByZero) {
    using Check = std::function<void(HeihouScene&, CHeihouTask&)>;
    // Shared by the rows whose formula, at or above the constant, takes the whole unit. The scene
    // argument is unused, but all checks need one signature.
    const Check wipesOut = [](HeihouScene&, CHeihouTask& task) {
        // The strike takes every soldier the formula reaches: all of them.
        EXPECT_EQ(task.IsOpponentDefeated(), 1);
    };
    // Demoralising has no soldiers to take, so at the constant it ends at the morale floor of 1
    // and leaves the opponent standing.
    const Check breaksMorale = [](HeihouScene& scene, CHeihouTask& task) {
        EXPECT_EQ(task.IsOpponentDefeated(), 0);
        EXPECT_EQ(scene.opponent->GetMorale(), 1);
    };
    struct Case {
        const char* name;
        MakeTask make;
        int index;
        int power;
        Check check;
    };
    for (const Case& c : {
             Case{"terrain strike", Maker<CHeihouTerrainTask>(), 37, 20, wipesOut},
             Case{"defection", Maker<CHeihouDefectionTask>(), 25, 30, wipesOut},
             Case{"defection, above the constant", Maker<CHeihouDefectionTask>(), 25, 35, wipesOut},
             Case{"confusion around", Maker<CHeihouConfusionAroundTask>(), 26, 33, wipesOut},
             Case{"dismay around", Maker<CHeihouDismayAroundTask>(), 30, 33, wipesOut},
             Case{"dismay around, above the constant", Maker<CHeihouDismayAroundTask>(), 30, 40,
                  wipesOut},
             Case{"demoralise", Maker<CHeihouDemoraliseTask>(), 27, 10, breaksMorale},
             Case{"demoralise, above the constant", Maker<CHeihouDemoraliseTask>(), 27, 14,
                  breaksMorale},
             Case{"rally", Maker<CHeihouRallyTask>(), 28, 15,
                  [](HeihouScene&scene, CHeihouTask&) {
                      // The start is 50, and a power equal to the rally constant of 15 gives the
                      // largest gain.
                      EXPECT_EQ(scene.side->GetMorale(), 50 + 30);
                  }},
             Case{"recovery", Maker<CHeihouRecoveryTask>(), 29, 20,
                  [](HeihouScene&scene, CHeihouTask&) {
                      // 100 / 1 + 3 caps at 100 %: the whole reserve up to the limit.
                      EXPECT_EQ(scene.side->GetReserveSoldiers(), 0);
                      // The side's 5000 and the reserve's 5000 add up to the command limit
                      // exactly, so the limit holds nothing back.
                      EXPECT_EQ(scene.side->GetSoldiers(), 10000);
                  }},
         }) {
        SCOPED_TRACE(c.name);
        // Several rows destroy their opponent, so each one gets a world of its own. From here on
        // the units and officers are those of this local scene, not of the fixture.
        HeihouScene scene;
        // Index 37 is a form of the terrain strike and not a tactic an officer owns. The officer
        // and the tactic table need the common terrain tactic, while the task keeps the form.
        const int tactic = c.index == 37 ? kTerrainTactic : c.index;
        CPersonData* user = scene.Officer(scene.side, 10, tactic, 0, 60, 100);
        scene.Officer(scene.opponent, 20, -1, 0, 60, 1);
        scene.side->SetLeaderFlags();
        scene.opponent->SetLeaderFlags();
        // Form 37 is the water form, so the opponent has to stand on water. The other rows share
        // this ground, and their results do not depend on it.
        scene.world.SetSquare(6, 5, fixtures::kWaterTerrain, 0);
        scene.opponent->SetCenterSquare(6, 5);
        // Called on the fixture although the task runs in the local scene, which relies on both
        // reading the same tactic table.
        SetTactic(tactic, 0, c.power, 6);
        // The reserve and the morale of 50 matter to the recovery and rally rows, whose checks are
        // written for these starting values.
        scene.side->SetReserveSoldiers(5000, kMaxUnitSoldiers);
        scene.side->SetMorale(50);
        // Rally and recovery are the two daily tactics of the table. They need the exchange that
        // points at the own side twice.
        const bool daily = c.index == 28 || c.index == 29;
        const HeihouExchange exchange =
            daily ? HeihouExchange{scene.side, scene.side, 0, 0} : scene.Exchange();
        std::unique_ptr<CHeihouTask> task(c.make(&root, user, c.index, exchange, 0));
        task->Execute();
        c.check(scene, *task);
    }
}

// The confusion's reactions: a seen-through try is answered without a log
// line; the first officer with tactic 21 speaks against a terrain strike.
TEST_F(HeihouTasksTest, ThePloysReactionsFollowTheContestResult) {
    a->SetPlayerControlled(true);
    CPersonData* user = Schemer(23);
    // He is the opponent's sole officer at this point, the one Schemer added; the two speakers
    // join later.
    CPersonData* watcher = opponent->Officers()[0];
    // The experience lets him see through the ploy in spite of his intelligence of 1, which turns
    // the contest that Schemer otherwise wins.
    watcher->SetCategoryExp(0, 1000);
    CHeihouConfusionTask confusion(&root, user, 23, Exchange(), 0);
    confusion.Execute();
    EXPECT_EQ(CallsWithId(10533).size(), 1u) << "seen through";
    // The answer is spoken but not logged, so both identifiers are checked: one call for the line
    // and none for the log.
    EXPECT_TRUE(CallsWithId(9792).empty());

    messages.calls.clear();
    // The experience is taken back, because the second half needs strikes that succeed.
    watcher->SetCategoryExp(0, 0);
    // Two officers with tactic 21 stand in the opponent's unit. The check can tell a fixed choice
    // of the first from a choice that varies or falls on the second.
    CPersonData* first = Officer(opponent, 21, 21, 1, 60, 1);
    Officer(opponent, 22, 21, 2, 60, 1);
    user->SetOwnTacticIndex(kTerrainTactic);
    world.SetSquare(6, 5, fixtures::kWaterTerrain, 0);
    opponent->SetCenterSquare(6, 5);
    opponent->SetState(kUnitNormal);
    // Execute is called directly, so no availability draw stands in the way and six strikes must
    // give six answers. The opponent is not refilled and has to outlast them all.
    for (int seed = 1; seed <= 6; ++seed) {
        game_srand(seed);
        CHeihouTerrainTask strike(&root, user, 37, Exchange(), 0);
        strike.Execute();
    }
    const auto answers = CallsWithId(10488);
    ASSERT_EQ(answers.size(), 6u);
    for (const fixtures::WorldCall& call : answers) {
        // The same speaker is expected on every seed, so the choice must follow the order in the
        // unit and not a draw.
        EXPECT_EQ(call.subjects.empty() ? nullptr : call.subjects[0], first);
    }
}

// Boarding (D) needs both sides on water side by side in formation 21 or
// 23; the water shots (E) need the side on water in 20, 22 or 23. Neither
// draws.
TEST_F(HeihouTasksTest, TheWaterTacticsPassByFormationAlone) {
    // The row for formation 20 puts the opponent on land and still passes: for shots the side's
    // own square counts. Boarding in 21 fails on the same change.
    struct Case {
        const char* name;
        bool boarding;
        int formation;
        bool opponentOnWater;
        bool passes;
    };
    world.SetSquare(5, 5, fixtures::kWaterTerrain, 0);
    world.SetSquare(6, 5, fixtures::kWaterTerrain, 0);
    // The officer has no tactic of his own, so a pass can come from the formation and the ground
    // alone.
    CPersonData* user = Officer(side, 10, -1);
    for (const Case& c :
         {Case{"boarding in 21", true, 21, true, true},
          Case{"boarding in 23", true, 23, true, true},
          Case{"boarding in 22", true, 22, true, false},
          Case{"boarding a unit on land", true, 21, false, false},
          Case{"shots in 20", false, 20, false, true}, Case{"shots in 22", false, 22, true, true},
          Case{"shots in 21", false, 21, true, false}}) {
        SCOPED_TRACE(c.name);
        side->SetWaterFormationIndex(c.formation);
        // The square is rewritten in each row, since a row with the opponent on land would
        // otherwise leave grass behind for the next one.
        world.SetSquare(6, 5, c.opponentOnWater ? fixtures::kWaterTerrain : fixtures::kGrassTerrain,
                        0);
        opponent->SetCenterSquare(6, 5);
        const int index = c.boarding ? 33 : 31;
        // The answer must be the same for all five seeds, which is what shows that no draw decides
        // it.
        for (int seed = 1; seed <= 5; ++seed) {
            game_srand(seed);
            // The two classes are siblings, so the conditional expression has no common type by
            // itself. Casting one branch to the base gives it one.
            std::unique_ptr<CHeihouTask> task(
                c.boarding ? static_cast<CHeihouTask*>(
                                 new CHeihouGroupDTask(&root, user, index, Exchange(), 0))
                           : new CHeihouGroupETask(&root, user, index, Exchange(), 0));
            EXPECT_EQ(task->IsAvailable(), c.passes ? 1 : 0);
        }
    }
}

// The terrain strike takes the form of the opponent's ground: the wrong
// form never passes, the right one passes the standard chance.
TEST_F(HeihouTasksTest, TheTerrainStrikePassesOnlyOnItsGround) {
    // The forms are 35 for earth, 36 for forest and 37 for water. The unsuited rows include swamp,
    // which the forest form does not accept.
    struct Case {
        const char* name;
        int terrain;
        int task;
        bool suited;
    };
    CPersonData* user = Officer(side, 10, kTerrainTactic);
    for (const Case& c : {Case{"forest", fixtures::kForestTerrain, 36, true},
                          Case{"earth", fixtures::kEarthTerrain, 35, true},
                          Case{"water", fixtures::kWaterTerrain, 37, true},
                          Case{"forest for the earth form", fixtures::kForestTerrain, 35, false},
                          Case{"swamp", fixtures::kSwampTerrain, 36, false},
                          Case{"earth for the water form", fixtures::kEarthTerrain, 37, false}}) {
        SCOPED_TRACE(c.name);
        world.SetSquare(6, 5, c.terrain, 0);
        opponent->SetCenterSquare(6, 5);
        int passes = 0;
        for (int seed = 1; seed <= 20; ++seed) {
            game_srand(seed);
            // IsAvailable returns 0 or 1, so the sum counts the seeds that passed. A new task is
            // built for each seed.
            passes += CHeihouTerrainTask(&root, user, c.task, Exchange(), 0).IsAvailable();
        }
        if (c.suited) {
            // On suited ground the standard chance still has to be drawn, so one pass in twenty is
            // enough and the exact count is left open.
            EXPECT_GT(passes, 0);
        } else {
            // On the wrong ground no seed may pass, because the ground is a condition and not a
            // lower chance.
            EXPECT_EQ(passes, 0);
        }
    }
}

// Dismay strikes every hostile unit within four squares (13 % of 5000, at
// least 500) and breaks their morale; a unit farther away is spared.
TEST_F(HeihouTasksTest, DismayAroundStrikesEveryHostileUnitWithinFourSquares) {
    // The units stand in one column: near at four squares from the side, far at seven, and own
    // beside it. Near therefore tests the edge of the range, and own tests that friends are
    // spared.
    CPersonData* user = Schemer(30);
    CUnitData* near = AddArmy(2, b, 5, 9);
    CUnitData* far = AddArmy(3, b, 5, 12);
    CUnitData* own = AddArmy(4, a, 5, 6);
    for (CUnitData* unit : {near, far, own}) {
        // The numbers come out as 32, 33 and 34, clear of the officers 10 and 20 that Schemer
        // uses. Intelligence 1 keeps these officers from spoiling the contest.
        Officer(unit, 30 + unit->GetIndex(), -1, 0, 60, 1);
        unit->SetLeaderFlags();
    }
    CHeihouDismayAroundTask task(&root, user, 30, Exchange(), 0);
    task.Execute();
    for (CUnitData* unit : {opponent, near}) {
        // 13 % of 5000 is 650, above the minimum of 500, so the share itself is what the unit
        // loses.
        EXPECT_EQ(unit->GetSoldiers(), 5000 - 650);
        EXPECT_EQ(unit->GetMorale(), 1);
    }
    for (CUnitData* unit : {far, own}) {
        EXPECT_EQ(unit->GetSoldiers(), 5000);
        // Spared units must keep their full morale as well as their soldiers; breaking morale is a
        // separate effect of the tactic.
        EXPECT_EQ(unit->GetMorale(), 100);
    }
    // A tactic that strikes ends the exchange, unlike the confusion, after which another officer
    // may follow.
    EXPECT_EQ(task.KeepsExchange(), 0);
}

// The scene's parameters collect only when made to; the map queue takes
// over a shown duel's, an unseen duel drops them.
TEST_F(HeihouTasksTest, DuelSceneParametersCollectOnlyWhenAskedAndGoWithTheirOwner) {
    for (int collecting : {0, 1}) {
        SCOPED_TRACE(collecting);
        IkkiParams params(collecting);
        // Each adding call reports whether it stored anything, so the expected result equals the
        // collecting switch.
        const int stored = collecting;
        EXPECT_EQ(params.SetParams(1, 2, 3, 1, 5, 7, 8, 9, 10), stored);
        EXPECT_EQ(params.AddAction(0, 12, "name", 80, 0, 1, 100), stored);
        EXPECT_EQ(params.AddBoutStart(), stored);
        EXPECT_EQ(params.AddStrike(0, 2, 30, 70, 0), stored);
        EXPECT_EQ(params.AddSpeech(1, {6966}), stored);
        // The settings are not an entry of the script. The four entries are the action, the bout
        // start, the strike and the speech.
        EXPECT_EQ(params.Entries().size(), collecting != 0 ? 4u : 0u);
        // The second argument of SetParams comes back as the player's side. Without collecting,
        // the setting stays at 0 although 2 was passed.
        EXPECT_EQ(params.GetSettings().playerSide, collecting != 0 ? 2 : 0);
        // New settings start the script over.
        params.SetParams(1, 0, 3, 1, 5, 7, 8, 9, 10);
        // The collecting round has four entries to lose here; the other one merely stays empty.
        EXPECT_TRUE(params.Entries().empty());
    }
    // A duel between two computer forces is not shown: nothing reaches the
    // queue.
    CPersonData* challenger = Officer(side, 10, -1, 0, 99);
    Officer(opponent, 20, -1, 0, 10);
    int duels = 0;
    // Availability of a duel is drawn, so seeds are tried until the first one passes, with a bound
    // that keeps a chance of zero from looping for ever.
    for (int seed = 1; seed <= 100 && duels == 0; ++seed) {
        game_srand(seed);
        CHeihouDuelTask task(&root, challenger, kTaskDuel, Exchange(), 0);
        if (task.IsAvailable() != 0) {
            ++duels;
            task.Execute();
        }
    }
    // Without a duel the two checks below would hold trivially, so this confirms that one was
    // really fought.
    EXPECT_EQ(duels, 1);
    EXPECT_TRUE(screen.duels.empty());
    EXPECT_TRUE(screen.CallsStartingWith("duel ").empty());
}

// --- Duel
// ------------------------------------------------------------------------------------------

TEST_F(HeihouTasksTest, ADuelLastsAtMostFiveBoutsAndABoutWinnerStaysAndIsNeverCaptured) {
    // A duel is shown when a player's force takes part. The scene it leaves with the screen is the
    // record that this test reads.
    a->SetPlayerControlled(true);
    CPersonData* challenger = Officer(side, 10, -1, 0, 99);
    // Both sides get officers with differing war, all in the vanguard, so that a beaten duelist
    // can be replaced and a duel can run over several bouts.
    for (int n = 1; n < 6; ++n) {
        Officer(side, 10 + n, -1, n % 3, 60 + n);
        Officer(opponent, 20 + n, -1, n % 3, 60 + n);
    }
    Officer(opponent, 20, -1, 0, 90);
    side->SetLeaderFlags();
    opponent->SetLeaderFlags();
    // Names of their own, so that a line tells whose it is.
    for (const CUnitData* unit : {side, opponent}) {
        for (CPersonData* officer : unit->Officers()) {
            // The script identifies its duelists by name, so two officers with equal names could
            // not be told apart when the winners are followed.
            officer->SetGivenNameText(("n" + std::to_string(officer->GetIndex())).c_str());
        }
    }
    int duels = 0;
    int longDuels = 0;
    for (int seed = 1; seed <= 300 && duels < 12; ++seed) {
        game_srand(seed);
        // Duels leave injuries and waiting times behind. Clearing them gives each seed the same
        // field of duelists.
        for (const CUnitData* unit : {side, opponent}) {
            for (CPersonData* officer : unit->Officers()) {
                officer->SetCountdown(0);
                officer->SetInjury(0);
            }
        }
        side->SetMorale(100);
        opponent->SetMorale(100);
        CHeihouDuelTask task(&root, challenger, kTaskDuel, Exchange(), 0);
        if (task.IsAvailable() == 0) {
            continue;
        }
        ++duels;
        const size_t before = screen.duels.size();
        task.Execute();
        // Every executed duel must hand over one scene, or the record read next would belong to an
        // earlier duel.
        ASSERT_EQ(screen.duels.size(), before + 1);
        const IkkiParams& scene = *screen.duels.back();
        // Follow each duelist's stamina through the scene: a bout winner
        // carries his stamina + 20 into the next bout, and a blow that beats
        // him takes exactly what he had left.
        int bouts = 0;
        // Stays at -1 until a bout has been decided, which lets the first bout bring in a duelist
        // for either team.
        int lastWinnerTeam = -1;
        int defeats = 0;
        int defeatLines = 0;
        // Collects the names of those who won a bout and went into another. They stay listed even
        // if they are beaten later in the same duel.
        std::set<std::string> stayed;
        int staminaLeft[2] = {100, 100};
        std::string current[2];
        for (const IkkiParams::Entry& entry : scene.Entries()) {
            switch (entry.kind) {
                case IkkiParams::EntryKind::kBoutStart:
                    ++bouts;
                    // Skipped for the first bout. After that the winner recovers 20, but not above
                    // 100: 45 becomes 65 and 90 becomes 100.
                    if (lastWinnerTeam >= 0) {
                        staminaLeft[lastWinnerTeam] =
                            std::min(100, staminaLeft[lastWinnerTeam] + 20);
                        stayed.insert(current[lastWinnerTeam]);
                    }
                    break;
                case IkkiParams::EntryKind::kDuelist:
                    // A new duelist may appear just for the team that lost the last bout. The
                    // winner's team keeps its man and his remaining stamina.
                    EXPECT_NE(entry.team, lastWinnerTeam) << "a bout winner stays in";
                    EXPECT_EQ(entry.stamina, 100);
                    current[entry.team] = entry.name;
                    staminaLeft[entry.team] = entry.stamina;
                    break;
                case IkkiParams::EntryKind::kStrike: {
                    // The entry names the striking team, and teams are 0 and 1, so the one who is
                    // struck is 1 minus that.
                    int& struck = staminaLeft[1 - entry.team];
                    // The loss is cut to what was left. A duelist with 12 is recorded as losing
                    // 12, however hard the blow was.
                    EXPECT_LE(entry.staminaLost, struck);
                    struck -= entry.staminaLost;
                    if (struck < 1) {
                        EXPECT_EQ(struck, 0);
                        ++defeats;
                        // Remembered for the next bout start, where this team's duelist recovers,
                        // and for the next duelist, who must belong to the other team.
                        lastWinnerTeam = entry.team;
                    }
                    break;
                }
                case IkkiParams::EntryKind::kSpeech:
                    // The scene shows a line in the box of its side's panel:
                    // every line names its side's duelist first.
                    ASSERT_FALSE(entry.line.records.empty()) << entry.line.id;
                    // The first record of a line must be the duelist who currently stands for the
                    // team, not just some officer of that side.
                    EXPECT_EQ(
                        static_cast<const CPersonData*>(entry.line.records[0])->FullNameText(),
                        current[entry.team])
                        << "line " << entry.line.id << " of side " << entry.team;
                    // One line with this identifier belongs to each beaten duelist; the total is
                    // compared with the defeats after the loop.
                    defeatLines += entry.line.id == 6966 ? 1 : 0;
                    break;
            }
        }
        EXPECT_EQ(defeats, bouts) << "every bout ends with one duelist beaten";
        EXPECT_EQ(defeatLines, defeats);
        EXPECT_GE(bouts, 1);
        // Counts the duels in which a winner really went on. Without one the rules about staying
        // and recovering would go untested.
        longDuels += bouts > 1 && !stayed.empty() ? 1 : 0;
        EXPECT_LE(bouts, 5);
        for (const CUnitData* unit : {side, opponent}) {
            for (const CPersonData* officer : unit->Officers()) {
                if (stayed.count(officer->FullNameText()) != 0) {
                    // Looks at the status after the whole duel, so an officer who won once and
                    // then lost must still be free.
                    EXPECT_NE(officer->GetStatus(), kStatusCaptive);
                }
            }
        }
        // The loop walks a copy, so that releasing a captive can change the unit's own list
        // without disturbing the iteration.
        for (CPersonData* captive : std::vector<CPersonData*>(side->Captives())) {
            captive->ReleaseCaptive(nullptr);
        }
        for (CPersonData* captive : std::vector<CPersonData*>(opponent->Captives())) {
            captive->ReleaseCaptive(nullptr);
        }
        // A duel can cost a side so much that its unit is gone. The loop stops then, as neither
        // the reset nor another duel has a unit to work on.
        if (!IsValidData(side) || !IsValidData(opponent)) {
            break;
        }
    }
    EXPECT_GT(duels, 0);
    EXPECT_GT(longDuels, 0) << "no bout winner carried on";
}

// The defender parries with min(8, 2 x personality - difference / 5 + 2)
// percent; 40 for keys 3 and 9 with 20 or more war above the attacker.
TEST_F(HeihouTasksTest, TheFortyPercentParryIsForKeysThreeAndNineWithTwentyMoreWar) {
    // The difference is attacker minus defender, and the division cuts towards zero. For 61
    // against 80 it is -19 / 5 = -3, so the chance is 0 + 3 + 2 = 5. For 60 against 80 it is 0 + 4
    // + 2 = 6, and for equal war it is 2.
    struct Case {
        const char* name;
        int key;
        int attackerWar;
        int defenderWar;
        int percent;
    };
    CPersonData* p = Officer(side, 10, -1, 0, 60);
    CPersonData* q = Officer(opponent, 20, -1, 0, 80);
    // Personality 0 removes the first term of the formula, so the expected percentages depend on
    // war and key alone.
    p->SetPersonality(0);
    q->SetPersonality(0);
    for (const Case& c :
         {Case{"key 9, 20 above", 9, 60, 80, 40}, Case{"key 3, 30 above", 3, 60, 90, 40},
          Case{"key 9, 19 above", 9, 61, 80, 5}, Case{"key 5, 20 above", 5, 60, 80, 6},
          Case{"key 9, even", 9, 70, 70, 2}}) {
        SCOPED_TRACE(c.name);
        q->SetKey(c.key);
        SetAbility(p, 1, c.attackerWar);
        SetAbility(q, 1, c.defenderWar);
        // A fixed seed makes the sampled share repeatable; the tolerance covers how far this one
        // sample may lie from the true chance.
        game_srand(7);
        int parried = 0;
        const int blows = 4000;
        for (int i = 0; i < blows; ++i) {
            // The defender takes thousands of blows in a row. An injury kept from an earlier one
            // could shift the war difference that the row is meant to test.
            q->SetInjury(0);
            parried += DuelBlow(p, q, 100, 100).result == 0 ? 1 : 0;
        }
        // Over 4000 blows a chance of 40 % has a standard deviation of about 0.8 points, so 2.5
        // leaves room for the sample and still sets 40 far apart from the ordinary cap of 8.
        EXPECT_NEAR(parried * 100.0 / blows, c.percent, 2.5);
    }
}

}  // namespace
