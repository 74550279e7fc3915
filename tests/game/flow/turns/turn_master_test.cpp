/*
 * Runs the turn master, its daily and turn-end processes and the hostility rules on a small
 * fixture world, and compares the outcome with recorded screen calls, recorded messages and the
 * changed records. Processes are linked under a probe root, which steps again once its child hands
 * control back. The base fixture sets up two realms with a ruler apiece and a start date, and the
 * derived fixtures add officers or a city. Many tests loop over cases in one shared world, so a
 * case must first put back the state that the case before it changed.
 */
#include "game/flow/turns/turn_master.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/process/map_screen.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::Probe;
using flowtest::RunAsChild;
using Lines = std::vector<std::string>;
using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;

// Gives the tests realm 0 with `ruler` and realm 1 with `otherRuler`. Tests of the same realm use
// `force`, and `other` stands on the opposite side of relations, attacks and captivity.
class TurnMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rulers come first because AddForce takes the ruler as an argument.
        ruler = world.AddPerson(1, kStatusRuler, 70);
        force = world.AddForce(0, ruler);
        otherRuler = world.AddPerson(2, kStatusRuler, 60);
        other = world.AddForce(1, otherRuler);
        // Day 1 of a month gives RunTurn a full ten days to play. The turn moves this date, so a
        // test that plays a second turn from the same day has to set it again.
        GetGameState().currentDay = CGameState::DayOf(190, 3, 1);
    }
    // Runs after the test body, when roots local to the test have gone out of scope, so a count
    // above zero means a process was left behind.
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a process outlived its tree"; }

    // Runs a turn master as the child of a root until it hands back.
    void RunTurn() {
        EXPECT_TRUE(
            RunAsChild([](CProcess* parent) { return new CTurnMasterProcess(parent); }, 10000))
            << "the turn master did not hand back to its parent";
    }

    // The map lines of one day, with or without the day's combat.
    static Lines DayLines(bool combat) {
        // The order matters because the caller compares the whole call log exactly. Combat comes
        // after the four daily notices and before the flush.
        Lines day{"notify 2 0", "notify 3 0", "notify 4 0", "notify 5 0"};
        if (combat) {
            day.push_back("notify 7 0");
        }
        day.push_back("flush");
        return day;
    }

    // Declared ahead of the recorders, so it is built before them and destroyed after them.
    fixtures::SmallWorld world;
    fixtures::WorldRecorder messages;
    fixtures::MapRecorder map;
    flowtest::MapScreenRecorder screen;
    // Null until SetUp fills them, so a derived SetUp must call the base one before it uses them.
    CPersonData* ruler = nullptr;
    CForceData* force = nullptr;
    CPersonData* otherRuler = nullptr;
    CForceData* other = nullptr;
};

// A turn from day 1 plays days 1 to 10, each with its three day processes (the
// day's combat only when some unit is active), and stops on day 11; the
// days run in the queued message-list mode, which is restored before the map
// plays the turn, and the turn end waits for the map's animations.
TEST_F(TurnMasterTest, ATurnFromDayOnePlaysTenDaysAndEndsOnDayEleven) {
    for (bool withUnit : {true, false}) {
        SCOPED_TRACE(withUnit ? "with an active unit" : "without active units");
        GetGameState().currentDay = CGameState::DayOf(190, 3, 1);
        if (withUnit) {
            world.AddUnit(0, force, ruler, 1000, 4, 4);
        } else {
            // The unit of the first pass still sits in slot 0. Without this clear the second pass
            // would have daily combat as well.
            GetUnitData(0)->Clear();
        }
        // One recorder serves both passes. The log and the poll count start over so that the exact
        // comparisons below see just this turn.
        screen.calls.clear();
        screen.busyPolls = 2;
        screen.animePolls = 0;
        RunTurn();

        EXPECT_EQ(GetGameState().GetDay(), 11);
        EXPECT_EQ(GetGameState().GetMonth(), 3);
        // Mode 1 is the queued list and mode 0 the modal one. The opening runs queued, drops to
        // modal for the refresh, and then takes the queued mode again for the days.
        Lines expected{"list mode 1", "ranking 0",   "notify 0 0",  "notify 10 15",
                       "clear log",   "list mode 0", "refresh all", "list mode 1"};
        // With combat the ten days add 10 x 6 = 60 lines, so the log holds 8 + 60 + 5 = 73.
        // Without combat they add 50, which makes 63.
        for (int day = 1; day <= 10; ++day) {
            const Lines lines = DayLines(withUnit);
            expected.insert(expected.end(), lines.begin(), lines.end());
        }
        expected.insert(expected.end(), {"list mode 0", "anime start", "season check",
                                         "execution display 0 1", "turn end refresh"});
        // Comparing the whole list checks the order as well as the content: the mode goes back to
        // 0 before the animation starts, and the turn end refresh comes last.
        EXPECT_EQ(screen.calls, expected);
        EXPECT_EQ(screen.listMode, kMessageListModal);
        // Two polls answered "still playing" after the start, then one each
        // for the two waits.
        EXPECT_EQ(screen.animePolls, 4);
    }
}

TEST_F(TurnMasterTest, ATurnStopsOnTheNextOfDaysOneElevenAndTwentyOne) {
    // A start day and month with the day and month on which the turn must stop. The year is not
    // compared.
    struct Case {
        int day;
        int month;
        int endDay;
        int endMonth;
    };
    for (const Case& c :
         {Case{11, 3, 21, 3}, Case{21, 3, 1, 4}, Case{25, 12, 1, 1}, Case{30, 6, 1, 7}}) {
        SCOPED_TRACE(c.day);
        // A start between two stop days gives a shorter turn. Day 25 of month 12 runs on to the
        // next day 1 and wraps to month 1, and day 30 of month 6 stops on day 1 of month 7.
        GetGameState().currentDay = CGameState::DayOf(190, c.month, c.day);
        RunTurn();
        EXPECT_EQ(GetGameState().GetDay(), c.endDay);
        EXPECT_EQ(GetGameState().GetMonth(), c.endMonth);
    }
}

// The guard of the days is the process's own: however the process leaves
// the tree, the mode it found comes back.
TEST_F(TurnMasterTest, TheDaysModeIsRestoredOnEveryWayOut) {
    // Three ways to leave the tree: another process takes its place, it ends with no successor, or
    // the root is destroyed while it is still linked.
    enum class WayOut { ReplacedBySibling, TreeEnded, Destroyed };
    for (WayOut way : {WayOut::ReplacedBySibling, WayOut::TreeEnded, WayOut::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Sets the mode that the guard should find and later restore, so a pass does not depend on
        // how the one before it ended.
        screen.listMode = kMessageListModal;
        {
            // The inner block ends the root's life before the last mode check. For Destroyed,
            // leaving this block is what brings the modal mode back.
            Probe root;
            CTurnMasterProcess* master = nullptr;
            root.onStep = [&master](Probe& p) {
                // The root steps again once its child is gone. Without this test it would link a
                // second turn master, which could take the mode again.
                if (p.steps == 1) {
                    master = new CTurnMasterProcess(&p);
                    p.SetNextProcess(master, 1);
                }
            };
            root.Run();  // links the turn master
            root.Run();  // its first step takes the guard
            ASSERT_NE(master, nullptr);
            // Proves that the guard is held before the way out is tried. Otherwise a mode that had
            // not changed would pass the later checks for nothing.
            ASSERT_TRUE(master->HoldsListModeGuard());
            EXPECT_EQ(screen.listMode, kMessageListQueued);
            if (way == WayOut::ReplacedBySibling) {
                // The sibling has the root as its parent, not the turn master, so it takes the
                // master's place in the tree. The change happens on the next Run, not in this
                // call.
                master->SetNextProcess(new Probe(&root, "sibling"), 1);
                root.Run();
                EXPECT_EQ(screen.listMode, kMessageListModal);
            } else if (way == WayOut::TreeEnded) {
                master->SetNextProcess(nullptr, 0);
                root.Run();
                EXPECT_EQ(screen.listMode, kMessageListModal);
            }
        }
        EXPECT_EQ(screen.listMode, kMessageListModal);
    }
}

TEST_F(TurnMasterTest, AnAttackDeclaresHostilityOnlyAgainstAnotherRealm) {
    CUnitData* attacker = world.AddUnit(0, force, ruler, 3000, 4, 4);
    CUnitData* ownTarget = world.AddUnit(1, force, nullptr, 1000, 6, 6);
    CChiikiBuildingData* city = world.AddBuilding(0, other, -1, 12, 12, 2000);
    // 70 is a friendly value, so a declaration would visibly lower it.
    fixtures::SmallWorld::SetRelation(force, other, 70);
    attacker->SetOrderType(CUnitData::kCommandAttack, false);

    // The target belongs to the attacker's own realm, so the relation with the other realm must
    // still be 70 after a whole turn.
    attacker->SetOrderTargetId(ownTarget->GetTypedId());
    RunTurn();
    EXPECT_EQ(force->GetRelationWith(other), 70);

    // The first turn moved the date on to day 11, so it goes back to day 1. The order is given
    // anew so that the second turn differs in its target, whatever the first one did with the
    // order.
    GetGameState().currentDay = CGameState::DayOf(190, 3, 1);
    attacker->SetOrderType(CUnitData::kCommandAttack, false);
    attacker->SetOrderTargetId(city->GetTypedId());
    RunTurn();
    // Attacking the other realm's city takes the relation from 70 to 35, the value to which the
    // table in the DeclareHostility tests also lowers friendly relations.
    EXPECT_EQ(force->GetRelationWith(other), 35);
}

// Puts two officers of equal honour but very different loyalty in a unit of the declaring realm.
// The same loss then shows both a plain subtraction (100 to 70) and the floor at zero (10 to 0).
class DeclareHostilityTest : public TurnMasterTest {
protected:
    void SetUp() override {
        // Must run first: the unit below needs the realm and the ruler that it creates.
        TurnMasterTest::SetUp();
        CUnitData* unit = world.AddUnit(0, force, ruler, 3000, 4, 4);
        officer = world.AddPerson(3, kStatusOfficer, 50);
        unit->AddOfficer(officer);
        faithless = world.AddPerson(4, kStatusOfficer, 50);
        unit->AddOfficer(faithless);
        officer->SetHonour(30);
        officer->SetLoyalty(100);
        faithless->SetHonour(30);
        faithless->SetLoyalty(10);
    }
    CPersonData* officer = nullptr;
    CPersonData* faithless = nullptr;
};

TEST_F(DeclareHostilityTest, AFriendlyRelationTurnsHostileAtAPrice) {
    struct Case {
        int relation;
        int baseStanding;
        int relationAfter;
        int baseAfter;
        int officerLoyalty;
        int faithlessLoyalty;
    };
    // Band 4 costs up to 20 standing and the honour in loyalty, band 3 up to
    // 10 and half the honour, band 2 nothing; below band 2 nothing changes.
    for (const Case& c :
         {Case{85, 15, 35, 0, 70, 0}, Case{85, 40, 35, 20, 70, 0}, Case{65, 15, 35, 5, 85, 0},
          Case{45, 15, 35, 15, 100, 10}, Case{30, 15, 30, 15, 100, 10}}) {
        // Relation 85 takes standing 15 to 0 rather than -5, and 40 to 20. Honour 30 takes loyalty
        // 100 to 70 and 10 to 0. Relation 65 takes standing 15 to 5 and loyalty 100 to 85, half of
        // 30 being 15. Relation 45 just drops to 35, and 30 stays put because a declaration does
        // not raise a relation to 35.
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(force, other, c.relation);
        force->SetBaseStanding(c.baseStanding);
        // The loyalties are set again because the case before may have lowered them. The rows for
        // 45 and 30 expect the full 100 and 10.
        officer->SetLoyalty(100);
        faithless->SetLoyalty(10);
        DeclareHostility(force, other);
        EXPECT_EQ(force->GetRelationWith(other), c.relationAfter);
        // Read from the other realm's side too, since the new relation must hold in both
        // directions.
        EXPECT_EQ(other->GetRelationWith(force), c.relationAfter);
        EXPECT_EQ(force->GetBaseStanding(), c.baseAfter);
        EXPECT_EQ(officer->GetLoyalty(), c.officerLoyalty);
        EXPECT_EQ(faithless->GetLoyalty(), c.faithlessLoyalty);
    }
}

TEST_F(DeclareHostilityTest, ThePlayersRulerDeclaresItAndHearsWhatItCost) {
    // Player control is what makes the ruler speak. The test of the computer realm below leaves it
    // unset and expects no spoken message.
    force->SetPlayerControlled(true);
    // The same numbers as the first row of the price table, so both standing and loyalty fall and
    // there is a cost to report.
    fixtures::SmallWorld::SetRelation(force, other, 85);
    force->SetBaseStanding(15);
    DeclareHostility(force, other);

    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    // Stops the test here if nothing was spoken, because the next lines read the first entry.
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken[0].id, 5687u);
    // The order of the records counts: the declaring ruler comes first, then the realm he turns
    // on.
    EXPECT_EQ(spoken[0].records, (Records{ruler, other}));
    Ids shown;
    for (const fixtures::WorldCall& call : messages.CallsOf("ShowNarration")) {
        shown.push_back(call.id);
    }
    // The first three ids are compared in order, and narration after them is left open.
    EXPECT_EQ(Ids(shown.begin(), shown.begin() + 3), (Ids{5690, 9140, 9141}));
    Ids listed;
    for (const fixtures::WorldCall& call : messages.CallsOf("QueueMapMessageInListMode")) {
        listed.push_back(call.id);
    }
    EXPECT_EQ(Ids(listed.begin(), listed.begin() + 3), (Ids{9842, 9803, 9804}));
}

TEST_F(DeclareHostilityTest, AComputerRealmDeclaresSilentlyAndAlliesPartWays) {
    fixtures::SmallWorld::SetRelation(force, other, 85);
    force->SetAlly(other);
    force->SetAllianceTerm(3);
    // Confirms that the alliance stands before the declaration. Otherwise the check after it would
    // pass without proving a break.
    ASSERT_TRUE(force->IsAlliedWith(other));
    DeclareHostility(force, other);
    EXPECT_FALSE(force->IsAlliedWith(other));
    // Goes through the whole log but rules out just the spoken message, so other recorded calls
    // may still occur.
    for (const fixtures::WorldCall& call : messages.calls) {
        EXPECT_NE(call.op, "ShowPersonMessage") << call.id;
    }
}

TEST_F(DeclareHostilityTest, AttackingACoalitionPartnerBreaksTheCoalitionUp) {
    // `leads` picks whether the declaring realm is the coalition's leader or a plain member, and
    // `listed` is the id of the list message expected for that role.
    struct Case {
        bool leads;
        uint32_t listed;
    };
    force->SetPlayerControlled(true);
    // The realm the coalition is aimed at.
    CPersonData* aimRuler = world.AddPerson(9, kStatusRuler, 80);
    CForceData* aim = world.AddForce(2, aimRuler);
    for (const Case& c : {Case{true, 9843}, Case{false, 9844}}) {
        SCOPED_TRACE(c.listed);
        // The counts and first entries below belong to one case, so messages from the earlier case
        // must go.
        messages.calls.clear();
        // The price table leaves a relation of 30 as it is, so 10 is low enough to keep the
        // declaration to a friendly realm out of this log. Exactly one spoken message is expected.
        fixtures::SmallWorld::SetRelation(force, other, 10);
        // The coalition is built again for each case because the declaration dissolves it. The
        // declaring realm holds exactly one of the two roles, while the other realm is a member in
        // both cases.
        aim->SetCoalitionTarget(true);
        force->SetCoalitionLeader(c.leads);
        force->SetCoalitionMember(!c.leads);
        other->SetCoalitionMember(true);
        DeclareHostility(force, other);
        EXPECT_FALSE(force->IsInCoalition());
        EXPECT_FALSE(other->IsInCoalition());
        const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].id, 5691u);
        // The coalition's target and its ruler appear here, not the partner that was attacked.
        EXPECT_EQ(spoken[0].records, (Records{ruler, aimRuler, force, aim}));
        EXPECT_EQ(messages.CallsOf("ShowNarration").at(0).id, 5696u);
        // This id is what tells the two roles apart: 9843 when the leader breaks the coalition,
        // 9844 when a member does. The spoken message and the narration are the same for both.
        EXPECT_EQ(messages.CallsOf("QueueMapMessageInListMode").at(0).id, c.listed);
    }
}

TEST_F(TurnMasterTest, TheExecutionNoticeTellsWhatThePlayerWillWatch) {
    CUnitData* unit = world.AddUnit(0, force, ruler, 1000, 4, 4);
    // The expected value depends first on whether a player's unit has orders, then on whether it
    // is engaged, and last on the rank.
    struct Case {
        bool player;
        bool onOrders;
        bool engaged;
        int rank;
        int value;
    };
    for (const Case& c : {Case{true, true, true, 8, 11}, Case{true, true, true, 2, 12},
                          Case{true, true, false, 8, 13}, Case{true, true, false, 0, 14},
                          Case{true, false, false, 0, 15}, Case{false, true, true, 0, 15}}) {
        // Engaged units give 11 at rank 8 and 12 at rank 2. Units that have orders but are not
        // engaged give 13 at rank 8 and 14 at rank 0. Without orders the value is 15, and a
        // computer realm gets 15 even with an engaged unit under orders.
        SCOPED_TRACE(c.value);
        force->SetPlayerControlled(c.player);
        force->SetKanshakuIndex(c.rank);
        // Type -1 stands for no order here. It also wipes the attack order left by the previous
        // case.
        unit->SetOrderType(c.onOrders ? CUnitData::kCommandAttack : -1, false);
        unit->SetEngaged(c.engaged ? 1 : 0);
        EXPECT_EQ(ExecutionNoticeValue(), c.value);
    }
}

TEST_F(TurnMasterTest, UnitsActByTheirFormationValueThenTheHigherOrderTypeThenPartiesWalk) {
    // Formation value E (its mobility here) 30 against the default 10: the
    // lower value acts first, and of two equal ones the higher order type.
    fixtures::FormationValues higher;
    higher.mobility = 30;
    world.SetFormation(3, higher);
    CUnitData* attack = world.AddUnit(0, force, nullptr, 1000, 2, 2);
    CUnitData* march = world.AddUnit(1, force, nullptr, 1000, 3, 3);
    CUnitData* late = world.AddUnit(2, force, nullptr, 1000, 5, 5);
    attack->SetOrderType(CUnitData::kCommandAttack, false);
    march->SetOrderType(CUnitData::kCommandMarch, false);
    late->SetOrderType(CUnitData::kCommandRetreat, false);
    late->SetFormationIndex(3);
    // Checks what the expected order rests on: 30 for the retreat against 10 for the others. If
    // the fixture's default changed, the test would stop here and not at a puzzling list.
    ASSERT_EQ(late->CurrentFormationValueE(), 30);
    ASSERT_EQ(attack->CurrentFormationValueE(), 10);
    // A party on a move (22) walks after every military order, though its
    // formation value 10 alone would put it before the retreat.
    CUnitData* party = world.AddUnit(3, force, nullptr, 0, 6, 6);
    party->SetOrderType(22, false);
    party->SetDaysToArrival(5);
    ASSERT_EQ(party->CurrentFormationValueE(), 10);

    // The root is stepped by hand rather than through RunAsChild, so the list can be read between
    // two steps of the day.
    Probe root;
    CDailyUnitProcess* day = nullptr;
    root.onStep = [&day](Probe& p) {
        if (p.steps == 1) {
            day = new CDailyUnitProcess(&p);
            p.SetNextProcess(day, 1);
        }
    };
    // The root links the day; its steps decide retreats, then pursuits,
    // then gather the units that act.
    for (int i = 0; i < 4; ++i) {
        root.Run();
    }
    ASSERT_NE(day, nullptr);
    // A reference to the process's own list, not a copy, so the later comparison sees units being
    // taken off.
    const CUnitList& toAct = day->GetUnitsToAct();
    // March and attack both have value 10, so the higher order type puts march first. The retreat
    // follows with 30, and the party comes last in spite of its 10.
    EXPECT_EQ(Records(toAct.begin(), toAct.end()), (Records{march, attack, late, party}));
    // Each further step takes the next unit off, until none is left.
    root.Run();
    EXPECT_EQ(Records(toAct.begin(), toAct.end()), (Records{attack, late, party}));
    // The root's second step shows that the day has handed back. The limit of ten keeps a day that
    // does not finish from looping forever. The list belongs to the day process, so it is not read
    // after this point.
    for (int i = 0; i < 10 && root.steps < 2; ++i) {
        root.Run();
    }
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(screen.calls, (Lines{"notify 2 0", "notify 3 0"}));
}

// The day's combat drops the engaged and under-attack marks whose foe is no
// longer within one square; side by side the two then fight.
TEST_F(TurnMasterTest, TheDaysCombatClearsMarksWhoseFoeMovedAway) {
    struct Case {
        const char* name;
        bool named;  // the attacker's order names the other unit
        // The attacker stands at x 4 in the same row, so 5 is one square away and 9 is five.
        int foeX;
        bool engagedAfter;
        bool underAttackAfter;
    };
    CUnitData* attacker = world.AddUnit(0, force, ruler, 1000, 4, 4);
    CUnitData* foe = world.AddUnit(1, other, otherRuler, 1000, 5, 4);
    // Both units strike once: the attacker goes first and the foe answers.
    const Lines fight{"kougeki " + screen.Id(attacker) + " " + screen.Id(foe) + " 0",
                      "kougeki " + screen.Id(foe) + " " + screen.Id(attacker) + " 0"};
    for (const Case& c :
         {Case{"side by side", true, 5, true, true}, Case{"moved away", true, 9, false, false},
          Case{"no foe named", false, 5, false, false}}) {
        SCOPED_TRACE(c.name);
        attacker->SetOrderType(CUnitData::kCommandAttack, false);
        // Without a named foe the marks fall even though the units stand side by side, so being
        // near is not enough to keep them.
        attacker->SetOrderSecondId(c.named ? foe->GetTypedId() : kNoTypedId);
        foe->SetCenterSquare(c.foeX, 4);
        // Both marks are set by hand before the run, so the checks show whether the combat process
        // keeps or clears them.
        attacker->SetEngaged(1);
        foe->SetUnderAttack(1);
        screen.calls.clear();

        ASSERT_TRUE(
            RunAsChild([](CProcess* parent) { return new CDailyCombatProcess(parent); }, 100));
        EXPECT_EQ(attacker->IsEngagedActive() != 0, c.engagedAfter);
        EXPECT_EQ(foe->IsUnderAttack() != 0, c.underAttackAfter);
        // The combat notice follows the blows and is sent even when no fight takes place.
        Lines expected = c.engagedAfter ? fight : Lines{};
        expected.push_back("notify 7 0");
        EXPECT_EQ(screen.calls, expected);
    }
}

// The marks' check keeps the mark of a unit with an attacker near it; then
// the unit's combat resolver clears it when nobody can strike (a confused
// unit does not attack).
TEST_F(TurnMasterTest, AnUnderAttackMarkHoldsWhileAGarrisonIsNear) {
    // The target stands at x 5, so an attacker at 6 is next to it and one at 15 is ten squares
    // off.
    struct Case {
        const char* name;
        bool fromBuilding;
        int attackerX;
        bool underAttackAfter;
    };
    CUnitData* target = world.AddUnit(1, other, otherRuler, 1000, 5, 4);
    for (const Case& c :
         {Case{"garrison next to it", true, 6, true}, Case{"garrison far away", true, 15, false},
          Case{"confused unit next to it", false, 6, false}}) {
        SCOPED_TRACE(c.name);
        CUnitData* attacker = nullptr;
        if (c.fromBuilding) {
            // Removes what another case may have left in unit slot 0, so that the garrison is the
            // sole attacker. The other branch clears the city for the same reason.
            GetUnitData(0)->Clear();
            // A garrison is handled through a unit pointer like a field unit, so the order and
            // target set below work the same for both kinds of attacker.
            attacker = &world.AddBuilding(0, force, -1, c.attackerX, 4, 2000)->Garrison();
        } else {
            GetCityData(0)->Clear();
            attacker = world.AddUnit(0, force, ruler, 1000, c.attackerX, 4);
            attacker->SetState(kUnitConfused);
        }
        attacker->SetOrderType(CUnitData::kCommandAttack, false);
        attacker->SetOrderSecondId(target->GetTypedId());
        target->SetUnderAttack(1);

        ASSERT_TRUE(
            RunAsChild([](CProcess* parent) { return new CDailyCombatProcess(parent); }, 100));
        EXPECT_EQ(target->IsUnderAttack() != 0, c.underAttackAfter);
    }
}

// Adds a city owned by `force`, which serves as the home of recall units and as the place named
// when they arrive.
class TurnEndTest : public TurnMasterTest {
protected:
    void SetUp() override {
        TurnMasterTest::SetUp();
        city = world.AddBuilding(0, force, -1, 10, 10, 2000);
    }
    // Runs a turn-end process as the child of a root until it hands back.
    static void RunTurnEnd() {
        EXPECT_TRUE(
            RunAsChild([](CProcess* parent) { return new CTurnEndUnitProcess(parent); }, 100))
            << "the turn end did not hand back to its parent";
    }
    // A recall unit of the force homed at the city with the officers.
    CUnitData* AddRecallUnit(int i, const std::vector<CPersonData*>& officers, int days) {
        // The index also shifts the square, so several recall units do not stand on top of one
        // another. They carry no troops, just officers.
        CUnitData* unit = world.AddUnit(i, force, nullptr, 0, 3 + i, 3);
        for (CPersonData* officer : officers) {
            unit->AddOfficer(officer);
        }
        unit->SetHome(city);
        unit->SetOrderType(kRecallCode, false);
        // In the tests below 0 and -1 count as arrived, while 1 means the unit is still on its
        // way.
        unit->SetDaysToArrival(days);
        return unit;
    }

    CChiikiBuildingData* city = nullptr;
};

TEST_F(TurnEndTest, ACaptiveMarkedForReviewWithoutARealmStaysACaptiveWithoutAForce) {
    CPersonData* captive = world.AddPerson(20, kStatusCaptive, 50);
    // This flag is what puts a captive up for review at the turn end. The review takes it off
    // again, as the last check shows.
    captive->SetFlagMask(CPersonData::kFlagCapturedRuler, true);
    captive->SetHomeForce(GetForceData(7));  // an empty force record
    RunTurnEnd();
    EXPECT_EQ(captive->GetStatus(), kStatusCaptive);
    // The link to the empty record is replaced by null, while the captive status stays.
    EXPECT_EQ(captive->GetHomeForce(), nullptr);
    EXPECT_EQ(captive->GetFlags() & CPersonData::kFlagCapturedRuler, 0u);
}

TEST_F(TurnEndTest, ACaptiveMarkedForReviewThatNobodyHoldsGoesFree) {
    CPersonData* captive = world.AddPerson(20, kStatusCaptive, 50);
    captive->SetFlagMask(CPersonData::kFlagCapturedRuler, true);
    // His home realm exists this time, but no unit or building was given him as a captive. That is
    // why he goes free instead of staying a captive.
    captive->SetHomeForce(other);
    RunTurnEnd();
    EXPECT_EQ(captive->GetStatus(), kStatusFree);
}

TEST_F(TurnEndTest, TheRealmHoldingACaptiveUnderReviewJudgesHim) {
    // A coalition member executes the coalition target's people at once.
    force->SetCoalitionMember(true);
    other->SetCoalitionTarget(true);
    CUnitData* holder = world.AddUnit(0, force, ruler, 1000, 4, 4);
    CPersonData* judged = world.AddPerson(20, kStatusCaptive, 50);
    CPersonData* unmarked = world.AddPerson(21, kStatusCaptive, 50);
    // Both captives share the same holder and home realm, so the review mark set below is the one
    // thing that can explain their different fates.
    for (CPersonData* captive : {judged, unmarked}) {
        captive->SetHomeForce(other);
        holder->AddCaptive(captive);
    }
    judged->SetFlagMask(CPersonData::kFlagCapturedRuler, true);
    RunTurnEnd();
    EXPECT_EQ(judged->GetStatus(), kStatusDead);
    EXPECT_EQ(unmarked->GetStatus(), kStatusCaptive);
}

TEST_F(TurnEndTest, ArrivedRecallsAreAnnouncedForThePlayersBuildings) {
    force->SetPlayerControlled(true);
    std::vector<CPersonData*> officers;
    for (int i = 0; i < 4; ++i) {
        // The values rise 60, 70, 80, 90, opposite to the order expected in the message, so the
        // names must come from sorting and not from the order of arrival.
        officers.push_back(world.AddPerson(20 + i, kStatusOfficer, 60 + 10 * i));
    }
    // With 99 he would head the list if he were counted by mistake.
    CPersonData* late = world.AddPerson(30, kStatusOfficer, 99);
    AddRecallUnit(0, {officers[0], officers[1]}, 0);
    // A count already below zero is treated as arrived, just like zero.
    AddRecallUnit(1, {officers[2], officers[3]}, -1);
    // Still a day away: not announced this turn.
    AddRecallUnit(2, {late}, 1);
    RunTurnEnd();

    const std::vector<fixtures::WorldCall> shown = messages.CallsOf("ShowNarration");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 7310u);
    EXPECT_EQ(shown[0].numbers, (std::vector<int>{2}));
    // Both units are merged into one message that names the top three officers, 90, 80 and 70,
    // between the ruler and the city. The fourth arrival, with 60, is not named.
    EXPECT_EQ(shown[0].records, (Records{ruler, officers[3], officers[2], officers[1], city}));
}

TEST_F(TurnEndTest, ALoneArrivalStandsInForTheMissingNames) {
    force->SetPlayerControlled(true);
    CPersonData* officer = world.AddPerson(20, kStatusOfficer, 60);
    AddRecallUnit(0, {officer}, 0);
    RunTurnEnd();
    const std::vector<fixtures::WorldCall> shown = messages.CallsOf("ShowNarration");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].numbers, (std::vector<int>{0}));
    // The message has three name slots, so a lone officer fills all of them and none is left
    // empty.
    EXPECT_EQ(shown[0].records, (Records{ruler, officer, officer, officer, city}));

    // A computer realm's returns are not announced.
    messages.calls.clear();
    force->SetPlayerControlled(false);
    RunTurnEnd();
    EXPECT_TRUE(messages.CallsOf("ShowNarration").empty());
}

TEST_F(TurnEndTest, DiplomacyMissionsGoBeforeSearches) {
    CPersonData* searcher = world.AddPerson(20, kStatusOfficer, 90);
    // The searcher is given the higher values throughout and the envoy very low ones, so the kind
    // of mission has to outweigh the person for the envoy to come first.
    searcher->SetAbility(3, 100);
    CPersonData* envoy = world.AddPerson(21, kStatusOfficer, 10);
    envoy->SetAbility(3, 1);
    CUnitData* search = world.AddUnit(0, force, searcher, 0, 3, 3);
    search->SetOrderType(kSearchCode, false);
    CUnitData* diplomacy = world.AddUnit(1, force, envoy, 0, 4, 3);
    diplomacy->SetOrderType(kFirstDiplomacyCode, false);

    CUnitList units;
    // The search is added first, so the expected order can come only from the sort.
    units.AddTail(search);
    units.AddTail(diplomacy);
    // The sort is descending, so the diplomacy mission must get the larger key. The key function
    // is used directly, without running a turn-end process.
    units.SortByKey(CTurnEndUnitProcess::KeyMissionOrder, kSortDescending);
    EXPECT_EQ(Records(units.begin(), units.end()), (Records{diplomacy, search}));
}

}  // namespace
