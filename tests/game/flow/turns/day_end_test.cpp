/*
 * Checks the end of a game day, both as a process run under a parent and as its separate steps
 * called directly: feeding a force's units, ageing unit states, the tutorial's hints and the lines
 * officers speak. The base fixture builds a small world with one force, and recorders collect the
 * messages and map screen calls, so a test prepares records, calls a step, then compares records
 * and recorded calls. The later fixtures build on it: one collects officers' lines over many days,
 * the next adds a second realm and a battle scene. Many tests run a table of cases on one shared
 * unit, so each round must set again whatever the step may have changed.
 */
#include "game/flow/turns/day_end.h"

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/map_recorder.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::g_live;
using flowtest::Probe;
using flowtest::RunAsChild;
using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;
using Lines = std::vector<std::string>;

class DayEndTest : public ::testing::Test {
protected:
    // The default day is odd, which matters to feeding: a fed unit away from home tires on such a
    // day, and a fed garrison with low morale recovers.
    void SetUp() override {
        ruler = world.AddPerson(1, kStatusRuler, 70);
        force = world.AddForce(0, ruler);
        SetDay(3);
    }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "a process outlived its tree"; }

    // One day end as the child of a root, until it hands back.
    static void RunDayEnd() {
        EXPECT_TRUE(RunAsChild([](CProcess* parent) { return new CDayEndProcess(parent); }, 10));
    }

    // Only the day of the month varies; year and month stay fixed, so cases that depend on odd
    // days or on every fourth day differ in nothing else.
    static void SetDay(int day) { GetGameState().currentDay = CGameState::DayOf(190, 3, day); }

    // A field unit of the force on an attack order, with an officer so that
    // only hunger or lost morale can beat it.
    CUnitData* AddUnitOnOrders(int i, int soldiers) {
        // The index picks the unit record, the leader (person 10 + i) and the column (4 + i), so
        // units with different indices share none of them. A unit made here starts with morale
        // 100: one hungry day brings it to 97.
        CPersonData* leader = world.AddPerson(10 + i, kStatusOfficer, 50);
        CUnitData* unit = world.AddUnit(i, force, leader, soldiers, 4 + i, 4);
        unit->SetOrderType(CUnitData::kCommandAttack, false);
        return unit;
    }

    // Keeps just the messages queued in list mode, in the order of the calls. Messages sent in
    // other ways stay visible in messages.calls and messages.Ids().
    Ids QueuedIds() const {
        Ids ids;
        for (const fixtures::WorldCall& call : messages.CallsOf("QueueMapMessageInListMode")) {
            ids.push_back(call.id);
        }
        return ids;
    }

    // Members are constructed in this order and destroyed in reverse, so the world exists before
    // the recorders and outlasts them.
    fixtures::SmallWorld world;
    fixtures::WorldRecorder messages;
    fixtures::MapRecorder map;
    flowtest::MapScreenRecorder screen;
    CPersonData* ruler = nullptr;
    CForceData* force = nullptr;
};

// Steps the tree by hand instead of using RunDayEnd, because the point is which work falls into
// which run. The officer's countdown and the party's days to arrival serve as traces of the
// updates.
TEST_F(DayEndTest, TheDayEndRunsItsUpdatesInOneStepBetweenItsNotices) {
    CPersonData* resting = world.AddPerson(5, kStatusOfficer, 40);
    resting->SetCountdown(2);
    CUnitData* party = world.AddUnit(1, force, resting, 0, 8, 8);
    party->SetOrderType(CUnitData::kCommandSearch, false);
    party->SetDaysToArrival(3);

    // The probe links the day end in its first step only. When control returns for its second step
    // it links nothing more, so the day end runs once.
    Probe root;
    root.onStep = [](Probe& p) {
        if (p.steps == 1) {
            p.SetNextProcess(new CDayEndProcess(&p), 1);
        }
    };
    // The first run is spent on the root's own step: the day end is linked but has not started,
    // hence no notice yet.
    root.Run();
    EXPECT_TRUE(screen.calls.empty());
    // The second run gives the opening notice and does the updates in the same step, so the
    // countdown has already gone from 2 to 1.
    root.Run();
    EXPECT_EQ(screen.calls, (Lines{"notify 4 0"}));
    EXPECT_EQ(resting->GetCountdown(), 1);
    // The third run gives the closing notice and hands back to the root, whose step count reaches
    // 2 within the same run. The countdown still being 1 shows that the updates were not repeated.
    root.Run();
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(screen.calls, (Lines{"notify 4 0", "notify 5 0"}));
    EXPECT_EQ(resting->GetCountdown(), 1);
    EXPECT_EQ(party->GetDaysToArrival(), 2);
}

// A starving unit loses 3 morale and 1 % of its soldiers, at least one.
TEST_F(DayEndTest, AStarvingUnitLosesMoraleAndOnePercentOfItsSoldiers) {
    struct Case {
        int soldiers;
        int after;
    };
    force->SetFood(0);
    // The percentage is rounded up: 50 soldiers give 0.5 and lose 1, 100 lose exactly 1, 101 give
    // 1.01 and lose 2, and 3000 lose 30.
    for (const Case& c : {Case{50, 49}, Case{100, 99}, Case{101, 99}, Case{3000, 2970}}) {
        SCOPED_TRACE(c.soldiers);
        // The unit is added anew in each round, so morale starts from 100 again; otherwise the
        // losses would add up and the second round would not end at 97.
        CUnitData* unit = AddUnitOnOrders(0, c.soldiers);
        FeedForceUnits(force);
        EXPECT_EQ(unit->GetSoldiers(), c.after);
        EXPECT_EQ(unit->GetMorale(), 97);
    }
    // No food from the start: nobody is told that it ran out.
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(DayEndTest, ThePlayerHearsOnlyOnTheDayTheFoodRunsOut) {
    force->SetPlayerControlled(true);
    CUnitData* unit = AddUnitOnOrders(0, 3000);
    // The scene depends on the stock being too small for the unit. If 5 food were enough, the
    // force would not run out and the messages below would not be due.
    ASSERT_GT(unit->FoodConsumption(1), 5);
    force->SetFood(5);
    FeedForceUnits(force);
    EXPECT_EQ(force->GetFood(), 0);
    EXPECT_EQ(messages.Ids(), (Ids{6169, 9634, 7022, 9757}));
    EXPECT_EQ(messages.calls[0].records, (Records{force}));
    EXPECT_EQ(unit->GetMorale(), 97) << "the food ran out today: the unit went hungry";

    // On the second day the stock is already 0 at the start, so nothing is reported, but hunger
    // goes on: morale falls by another 3, from 97 to 94.
    messages.calls.clear();
    FeedForceUnits(force);
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(unit->GetMorale(), 94);
}

TEST_F(DayEndTest, AUnitThatStarvesToNoMoraleIsBeaten) {
    force->SetFood(0);
    CUnitData* unit = AddUnitOnOrders(0, 2000);
    // Hunger costs 3 morale, more than the 2 left. With 2000 soldiers the unit loses only 20 of
    // them, so it is the morale that ends it.
    unit->SetMorale(2);
    FeedForceUnits(force);
    EXPECT_FALSE(IsValidData(unit));
}

TEST_F(DayEndTest, AUnitStarvingToItsLastSoldierLeavesTheMapFirst) {
    force->SetFood(0);
    // One percent of a single soldier still rounds up to a loss of 1, which leaves none.
    CUnitData* unit = AddUnitOnOrders(0, 1);
    // The expected text is put together before feeding, while the unit's record is still valid;
    // afterwards the record no longer describes a unit. Being first in the recorded calls, the
    // hiding comes before any other screen change.
    const std::string hidden = "hide " + screen.Id(unit) + " null";
    FeedForceUnits(force);
    EXPECT_FALSE(IsValidData(unit));
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_EQ(screen.calls[0], hidden);
}

TEST_F(DayEndTest, AFedUnitAwayFromHomeTiresOnOddDaysAndWhenEngagedOnEveryFourthDay) {
    struct Case {
        int day;
        bool engaged;
        int loss;
    };
    force->SetFood(100000);
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    // An odd day costs 1 morale whether or not the unit is engaged, and engagement adds nothing to
    // it on day 3. On even days only an engaged unit pays, and only when the day divides by 4: day
    // 6 is free, day 8 costs 1.
    for (const Case& c : {Case{3, false, 1}, Case{3, true, 1}, Case{6, true, 0}, Case{8, true, 1},
                          Case{8, false, 0}}) {
        SCOPED_TRACE(c.day);
        SetDay(c.day);
        unit->SetMorale(80);
        unit->SetEngaged(c.engaged ? 1 : 0);
        FeedForceUnits(force);
        EXPECT_EQ(unit->GetMorale(), 80 - c.loss);
    }
}

TEST_F(DayEndTest, FedUnitsAtHomeOrOfAHiddenRealmAreLeftAloneARoutedOneStarves) {
    struct Case {
        const char* name;
        bool atHome;
        bool hidden;
        bool routed;
        int morale;
        int soldiers;
    };
    force->SetFood(100000);
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 10, 10, 2000);
    // The territory has to be built after the city is placed, since the cases tell home from away
    // by it: square (12, 10) lies inside, (2, 2) outside. The assertion in the loop checks this
    // before each feeding.
    city->BuildTerritory();
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    // An odd day is needed for the comparison. On an even day a fed unit that is not engaged would
    // not tire even when away, and the first three cases would look alike.
    SetDay(3);
    // Away and fed costs 1 morale, while being at home or in a hidden realm costs none. The routed
    // unit goes hungry in spite of a full stock: it loses 3 morale and 1 % of 1000 soldiers,
    // leaving 77 and 990.
    for (const Case& c : {Case{"away, fed", false, false, false, 79, 1000},
                          Case{"in its own territory", true, false, false, 80, 1000},
                          Case{"of a hidden realm", false, true, false, 80, 1000},
                          Case{"routed", false, false, true, 77, 990}}) {
        SCOPED_TRACE(c.name);
        unit->SetCenterSquare(c.atHome ? 12 : 2, c.atHome ? 10 : 2);
        ASSERT_EQ(unit->IsInOwnTerritory(), c.atHome);
        force->SetInfoHidden(c.hidden);
        unit->SetState(c.routed ? kUnitRouted : kUnitNormal);
        unit->SetSoldiers(1000, kMaxUnitSoldiers);
        unit->SetMorale(80);
        FeedForceUnits(force);
        EXPECT_EQ(unit->GetMorale(), c.morale);
        EXPECT_EQ(unit->GetSoldiers(), c.soldiers);
    }
}

TEST_F(DayEndTest, AStarvingGarrisonLosesMoraleAndSoldiersToo) {
    force->SetFood(0);
    // The force has no field unit here, so the losses can come only from feeding the garrison.
    // They follow the same rule as in the field: 3 morale, and 1 % of 2000 soldiers, which is 20.
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 10, 10, 2000);
    FeedForceUnits(force);
    EXPECT_EQ(city->Garrison().GetMorale(), 97);
    EXPECT_EQ(city->Garrison().GetSoldiers(), 1980);
}

TEST_F(DayEndTest, AFedGarrisonRegainsHeartOnlyBelowTheStandingScore) {
    struct Case {
        int day;
        int morale;
        int after;
    };
    force->SetFood(100000);
    force->SetStanding(0);
    // Pins the threshold the cases are built around. Morale 39 is just below it and rises by 1 on
    // the odd day but not on day 4, while 40 has reached it and stays.
    ASSERT_EQ(force->GetStandingScore(), 40);
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 10, 10, 2000);
    CUnitData& garrison = city->Garrison();
    for (const Case& c : {Case{3, 39, 40}, Case{4, 39, 39}, Case{3, 40, 40}}) {
        SCOPED_TRACE(c.morale);
        SetDay(c.day);
        garrison.SetMorale(c.morale);
        FeedForceUnits(force);
        EXPECT_EQ(garrison.GetMorale(), c.after);
    }
}

TEST_F(DayEndTest, StatesRunOutAndAnElatedUnitOnOrdersPaysForIt) {
    struct Case {
        const char* name;
        int state;
        int days;
        bool onOrders;
        bool onMission;
        int stateAfter;
        int daysAfter;
        int moraleAfter;
        Ids queued;
    };
    force->SetPlayerControlled(true);
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    // Days are counted down first and the state ends at 0, so 1 day left ends it now and 2 days
    // leave 1. A count already at 0 also ends the state and does not go negative. Elation that
    // ends while on orders costs 30 morale, 80 to 50, and queues two messages. A unit on a mission
    // keeps its state even with no days left.
    for (const Case& c : {
             Case{"elated, resting", kUnitElated, 1, false, false, kUnitNormal, 0, 80, {}},
             Case{"elated, on orders",
                  kUnitElated,
                  1,
                  true,
                  false,
                  kUnitNormal,
                  0,
                  50,
                  {9735, 9686}},
             Case{"elated, days left", kUnitElated, 2, true, false, kUnitElated, 1, 80, {}},
             Case{"confused, runs out", kUnitConfused, 1, false, false, kUnitNormal, 0, 80, {}},
             Case{"confused, no days", kUnitConfused, 0, false, false, kUnitNormal, 0, 80, {}},
             Case{"on a mission", kUnitConfused, 0, false, true, kUnitConfused, 0, 80, {}},
         }) {
        SCOPED_TRACE(c.name);
        messages.calls.clear();
        // Order type -1 stands for no order, which is what separates the resting cases from those
        // on orders.
        unit->SetOrderType(c.onOrders ? CUnitData::kCommandAttack : -1, false);
        unit->SetFlags(CUnitData::kFlagMission, c.onMission);
        unit->SetState(c.state);
        unit->SetStateDays(c.days);
        unit->SetMorale(80);
        AgeUnitStates();
        EXPECT_EQ(unit->GetState(), c.stateAfter);
        EXPECT_EQ(unit->GetStateDays(), c.daysAfter);
        EXPECT_EQ(unit->GetMorale(), c.moraleAfter);
        EXPECT_EQ(QueuedIds(), c.queued);
    }
}

TEST_F(DayEndTest, AUnitOnOrdersCountsItsOrderDaysDownAndStandsDeployed) {
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    unit->SetOrderDays(3);
    // Both flags start opposite to what is expected afterwards, so the checks prove that ageing
    // the unit sets the one and clears the other.
    unit->SetFlags(CUnitData::kFlagDeployed, false);
    unit->SetFlags(CUnitData::kFlagReturning, true);
    AgeUnitStates();
    EXPECT_EQ(unit->GetOrderDays(), 2);
    EXPECT_TRUE(unit->IsDeployed());
    EXPECT_EQ(unit->GetFlags() & CUnitData::kFlagReturning, 0u);
}

// An engaged unit's officers train: on water every officer in troop category
// 4, on land each in the category of his own tactic; formations 13 and 14
// do not train.
TEST_F(DayEndTest, EngagedOfficersTrainOnWaterInTheirTroopsOnLandInTheirTactic) {
    struct Case {
        const char* name;
        bool onWater;
        int formation;
        bool engaged;
        int troopExperience;
        int tacticExperience;
    };
    // Tactic 3 is of category 2, learned from 400 experience on.
    flowtest::LoadTactic(3, {2, 400});
    // The tactic's category must differ from troop category 4, or the two experience counts
    // checked below could not be told apart.
    ASSERT_EQ(GetHeihouData(3)->GetCategory(), 2);
    world.SetSquare(6, 6, fixtures::kWaterTerrain, 0);
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    CPersonData* officer = unit->Officers()[0];
    officer->SetOwnTacticIndex(3);
    for (const Case& c : {Case{"on water", true, 20, true, 1, 0},
                          Case{"on water, resting formation", true, 13, true, 0, 0},
                          Case{"on water, not engaged", true, 20, false, 0, 0},
                          Case{"on land", false, 0, true, 0, 1},
                          Case{"on land, resting formation", false, 14, true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        // Experience is set back to 0 in each round, so the expected 1 is the gain of a single day
        // end.
        officer->SetCategoryExp(2, 0);
        officer->SetCategoryExp(4, 0);
        unit->SetCenterSquare(c.onWater ? 6 : 3, c.onWater ? 6 : 3);
        // The formation for the terrain the unit is not on gets a value that does train (20 on
        // water, 0 on land). A resting formation therefore counts only where it is in use.
        unit->SetWaterFormationIndex(c.onWater ? c.formation : 20);
        unit->SetFormationIndex(c.onWater ? 0 : c.formation);
        unit->SetEngaged(c.engaged ? 1 : 0);
        ASSERT_EQ(unit->IsFieldOnWater() != 0, c.onWater);
        RunDayEnd();
        EXPECT_EQ(officer->GetCategoryExp(4), c.troopExperience);
        EXPECT_EQ(officer->GetCategoryExp(2), c.tacticExperience);
    }
}

TEST_F(DayEndTest, TheTutorialsGuideGivesTheHintsOfItsDays) {
    struct Case {
        int scenario;
        int counter;
        int day;
        Ids hints;
        bool namesGuide;
    };
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    CPersonData* guide = world.AddPerson(7, kStatusOfficer, 50);
    guide->SetKey(36);
    world.AddUnit(0, force, guide, 1000, 4, 4);
    // The rows vary one condition at a time: day 14 gives hints with scenario 0 and counter 3, but
    // none with counter 2 or with scenario 1. Of the hint days listed, only day 11 passes the
    // guide's record along with its messages.
    for (const Case& c :
         {Case{0, 2, 1, {9851, 9852, 9853}, false}, Case{0, 2, 7, {9857, 9858, 9859}, false},
          Case{0, 3, 11, {9860, 9861, 9862}, true}, Case{0, 3, 13, {}, false},
          Case{0, 3, 14, {9863, 9864, 9865}, false}, Case{0, 2, 14, {}, false},
          Case{1, 3, 14, {}, false}}) {
        SCOPED_TRACE(c.day);
        messages.calls.clear();
        GetScenarioInfo().scenarioNumber = c.scenario;
        GetGameState().eventCounter = c.counter;
        SetDay(c.day);
        ShowTutorialHints();
        EXPECT_EQ(QueuedIds(), c.hints);
        for (const fixtures::WorldCall& call : messages.calls) {
            EXPECT_EQ(call.records, c.namesGuide ? Records{guide} : Records{});
        }
    }
}

// Gathers lines over many days because an officer speaks by chance, so a single silent day proves
// nothing.
class OfficersLinesTest : public DayEndTest {
protected:
    // The ids of the lines the unit's officers speak over many days.
    Ids LinesOver(int days) {
        messages.calls.clear();
        // The fixed seed makes the draws the same on each call, so a result does not depend on the
        // tests or cases that ran before.
        game_srand(7);
        for (int i = 0; i < days; ++i) {
            SpeakOfficersLines();
        }
        Ids ids;
        for (const fixtures::WorldCall& call : messages.CallsOf("QueueMapPairMessage")) {
            ids.push_back(call.id);
        }
        return ids;
    }
};

TEST_F(OfficersLinesTest, AUnitSpeaksOnlyTheLineOfItsFirstCategory) {
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    CPersonData* officer = unit->Officers()[0];
    struct Case {
        const char* name;
        int state;
        bool engaged;
        int personality;
        uint32_t line;  // 0: never speaks
    };
    // The attack order stays in place throughout, so each case could also match a later category.
    // Confusion wins over engagement and over attacking. The last case shows that a silent first
    // category is final: the same personality speaks 10974 when merely attacking, yet says nothing
    // when confused.
    for (const Case& c : {Case{"confused and engaged", kUnitConfused, true, 0, 11046},
                          Case{"attacking", kUnitNormal, false, 3, 10974},
                          // The confused unit belongs to the first category,
                          // where the cautious do not speak.
                          Case{"confused, cautious", kUnitConfused, false, 3, 0}}) {
        SCOPED_TRACE(c.name);
        unit->SetState(c.state);
        unit->SetEngaged(c.engaged ? 1 : 0);
        officer->SetPersonality(c.personality);
        const Ids lines = LinesOver(100);
        if (c.line == 0) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_FALSE(lines.empty());
            // Compares with a list of equal length filled with the one expected id, so a single
            // line from another category fails the case.
            EXPECT_EQ(lines, Ids(lines.size(), c.line));
        }
    }
}

TEST_F(OfficersLinesTest, TheSpeakerIsNamedOverHisUnitAndTheMarksDoNotOutliveTheDay) {
    CUnitData* unit = AddUnitOnOrders(0, 1000);
    messages.calls.clear();
    game_srand(11);
    // Stops at the first day on which somebody speaks. That one day must have produced exactly one
    // message.
    for (int i = 0; i < 100 && messages.calls.empty(); ++i) {
        SpeakOfficersLines();
        // The unit's link word must be back at 0 after each call, on silent days as well as on the
        // day a line is spoken.
        EXPECT_EQ(unit->GetLinkWord(), 0);
    }
    ASSERT_EQ(messages.calls.size(), 1u);
    const fixtures::WorldCall& call = messages.calls[0];
    EXPECT_EQ(call.id, 10974u);
    EXPECT_EQ(call.records, (Records{unit->Officers()[0]}));
    EXPECT_EQ(call.subjects, (Records{unit->Officers()[0], unit}));
    EXPECT_EQ(call.values, (std::vector<int>{force->GetColour(), 0}));
}

// One situation per category of the officers' lines: the line a unit's
// officers speak there and the record named beside the speaker.
class LineCategoriesTest : public OfficersLinesTest {
protected:
    struct Scene {
        CUnitData* unit = nullptr;            // ours, on an attack order
        CPersonData* officer = nullptr;       // its one officer, personality 2
        CUnitData* foe = nullptr;             // the other realm's, next to it
        CChiikiBuildingData* city = nullptr;  // the other realm's, far away
    };
    // The set-up is a plain function pointer, so a row's lambda cannot capture anything and works
    // through its arguments alone. A row that leaves second untouched expects the speaker to be
    // named without another record.
    struct Row {
        const char* name;
        uint32_t line;
        // Sets the situation up; returns the unit that speaks (null: the
        // scene's unit) and writes the record expected beside the speaker.
        CUnitData* (*setUp)(fixtures::SmallWorld& world, Scene& scene, const CGameData*& second);
    };

    // Gives each row a fresh scene: unit records 0 to 4 are emptied, the 20 by 20 squares turn
    // back to grass so that no water remains from an earlier row, and the officers, units and city
    // are set up again. Buildings added by rows are not cleared here. A row that uses a unit
    // record above 4 or a square outside that area must extend these loops.
    Scene Build() {
        for (int i = 0; i < 5; ++i) {
            GetUnitData(i)->Clear();
        }
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 20; ++y) {
                world.SetSquare(x, y, fixtures::kGrassTerrain, 0);
            }
        }
        Scene scene;
        CPersonData* foeLeader = world.AddPerson(40, kStatusOfficer, 50);
        foeLeader->SetPersonality(3);  // the foe's officers keep quiet
        scene.foe = world.AddUnit(1, other, foeLeader, 1000, 5, 4);
        scene.city = world.AddBuilding(1, other, -1, 15, 15, 2000);
        scene.officer = world.AddPerson(41, kStatusOfficer, 50);
        scene.officer->SetPersonality(2);
        scene.unit = world.AddUnit(0, force, scene.officer, 1000, 4, 4);
        scene.unit->SetOrderType(CUnitData::kCommandAttack, false);
        return scene;
    }

    // The ids and second records of the lines spoken over the unit.
    std::vector<std::pair<uint32_t, const CGameData*>> LinesOf(const CUnitData* unit) {
        messages.calls.clear();
        game_srand(3);
        for (int i = 0; i < 100; ++i) {
            SpeakOfficersLines();
        }
        std::vector<std::pair<uint32_t, const CGameData*>> lines;
        for (const fixtures::WorldCall& call : messages.CallsOf("QueueMapPairMessage")) {
            // Other units in the scene may speak too, so lines are matched by the unit they appear
            // over. The first record is the speaker and the second, where there is one, the record
            // named beside him.
            if (call.subjects.size() == 2 && call.subjects[1] == unit) {
                lines.emplace_back(call.id, call.records.size() > 1 ? call.records[1] : nullptr);
            }
        }
        return lines;
    }

    // Keeps the attack order given in Build and only adds the engagement and its target. The
    // target goes in as a typed id, so it may be a unit or a building.
    static void Engage(Scene& s, const CGameData* second) {
        s.unit->SetEngaged(1);
        s.unit->SetOrderSecondId(second->GetTypedId());
    }

    CPersonData* otherRuler = nullptr;
    CForceData* other = nullptr;

    void SetUp() override {
        // The base set-up comes first because it creates the force that Build gives our unit to.
        OfficersLinesTest::SetUp();
        otherRuler = world.AddPerson(2, kStatusRuler, 60);
        other = world.AddForce(1, otherRuler);
        // A works site of 300 durability.
        flowtest::LoadWorkType(13, 0, 300);
    }
};

// A unit speaks only for the first category it fits, so a row must meet its own condition without
// also meeting one that takes precedence. Several rows differ from a neighbouring one in a single
// point for this reason.
TEST_F(LineCategoriesTest, EachSituationSpeaksTheLineOfItsCategory) {
    const std::vector<Row> rows{
        {"an obstacle in the way", 11064,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             CChiikiBuildingData* wall = w.AddBuilding(60, nullptr, 10, 9, 9, 0);
             Engage(s, wall);
             second = wall;
             return nullptr;
         }},
        {"formation 9 at a place", 10858,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetFormationIndex(9);
             Engage(s, s.city);
             second = s.city;
             return nullptr;
         }},
        {"formation 8 at a place (also far from it)", 10865,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*&) -> CUnitData* {
             s.unit->SetFormationIndex(8);
             Engage(s, s.city);
             return nullptr;
         }},
        {"formation 8 against a unit on water", 10865,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*&) -> CUnitData* {
             s.unit->SetFormationIndex(8);
             // The foe is put on water by its square, an order and a water formation together. The
             // next row leaves it on land, and the same formation 8 then yields the ordinary line
             // for a near foe, 10958.
             w.SetSquare(5, 4, fixtures::kWaterTerrain, 0);
             s.foe->SetOrderType(CUnitData::kCommandAttack, false);
             s.foe->SetWaterFormationIndex(21);
             Engage(s, s.foe);
             return nullptr;
         }},
        {"formation 8 against a unit on land, near", 10958,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetFormationIndex(8);
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"formation 10 at a place", 10872,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*&) -> CUnitData* {
             s.unit->SetFormationIndex(10);
             Engage(s, s.city);
             return nullptr;
         }},
        {"formation 11 at a place", 10879,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*&) -> CUnitData* {
             s.unit->SetFormationIndex(11);
             Engage(s, s.city);
             return nullptr;
         }},
        {"on water in formation 20", 10886,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetWaterFormationIndex(20);
             w.SetSquare(4, 4, fixtures::kWaterTerrain, 0);
             Engage(s, s.city);
             // The order aims at the city, but the record expected beside the speaker is its
             // garrison, unlike the formation 9 row, which expects the city itself.
             second = &s.city->Garrison();
             return nullptr;
         }},
        {"on water in formation 21", 10893,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetWaterFormationIndex(21);
             w.SetSquare(4, 4, fixtures::kWaterTerrain, 0);
             Engage(s, s.city);
             second = &s.city->Garrison();
             return nullptr;
         }},
        {"a garrison", 10900,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             // Here the speaker is a garrison of our own force, not the scene's unit. It is
             // returned so that the lines are looked up over it.
             CUnitData& garrison = w.AddBuilding(2, s.unit->GetForce(), -1, 6, 4, 2000)->Garrison();
             garrison.AddOfficer(w.AddPerson(42, kStatusOfficer, 50));
             garrison.SetUnderAttack(1);
             garrison.SetOrderType(CUnitData::kCommandAttack, false);
             garrison.SetOrderSecondId(s.foe->GetTypedId());
             second = s.foe;
             return &garrison;
         }},
        {"a bold officer in the front row, near", 10909,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             // Both settings belong to this case; with the personality from Build the same near
             // foe yields 10958.
             s.officer->SetPersonality(0);
             s.officer->SetUnitPosition(0);
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"attacked by two", 10915,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             // Two units must hold attack orders naming ours. The second has no leader, since it
             // is there only to be counted.
             CUnitData* another = w.AddUnit(2, s.foe->GetForce(), nullptr, 1000, 4, 5);
             for (CUnitData* attacker : {s.foe, another}) {
                 attacker->SetOrderType(CUnitData::kCommandAttack, false);
                 attacker->SetOrderSecondId(s.unit->GetTypedId());
             }
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"its foe attacked by two", 10924,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             // Our own engagement is one attack on the foe and the ally's order is the second, so
             // one extra unit is enough.
             CUnitData* ally = w.AddUnit(2, s.unit->GetForce(), nullptr, 1000, 5, 5);
             ally->SetOrderType(CUnitData::kCommandAttack, false);
             ally->SetOrderSecondId(s.foe->GetTypedId());
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"twice as strong and 3000", 10933,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetSoldiers(6000, kMaxUnitSoldiers);
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"3000, less than twice as strong", 10942,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetSoldiers(3000, kMaxUnitSoldiers);
             // The foe has to be raised from its 1000 soldiers: 3000 against 1000 would be three
             // times as strong and fall under the row before, while 3000 against 2000 is only one
             // and a half times.
             s.foe->SetSoldiers(2000, kMaxUnitSoldiers);
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"its foe far away", 10951,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.foe->SetCenterSquare(10, 10);
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"its foe near", 10958,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             Engage(s, s.foe);
             second = s.foe;
             return nullptr;
         }},
        {"low morale, resting", 10965,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*&) -> CUnitData* {
             s.unit->SetOrderType(-1, false);
             s.unit->SetMorale(40);
             return nullptr;
         }},
        {"attacking", 10974,
         [](fixtures::SmallWorld&, Scene&, const CGameData*&) -> CUnitData* { return nullptr; }},
        {"marching to a place", 10983,
         [](fixtures::SmallWorld&, Scene& s, const CGameData*& second) -> CUnitData* {
             s.unit->SetOrderType(CUnitData::kCommandMarch, false);
             // A march names its place through the target id, not the second id that an engagement
             // uses.
             s.unit->SetOrderTargetId(s.city->GetTypedId());
             second = s.city;
             return nullptr;
         }},
        {"on a worn works site", 11001,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             CChiikiBuildingData* site = w.AddBuilding(61, nullptr, 13, 4, 4, 0);
             s.unit->SetOrderType(41, false);
             s.unit->SetFlags(CUnitData::kFlagOccupiesSite, true);
             second = site;
             return nullptr;
         }},
        {"on a sound works site", 10992,
         [](fixtures::SmallWorld& w, Scene& s, const CGameData*& second) -> CUnitData* {
             CChiikiBuildingData* site = w.AddBuilding(61, nullptr, 13, 4, 4, 0);
             // With 250 of the 300 durability the site counts as sound. The row before leaves the
             // durability as AddBuilding set it and gets the line for a worn site.
             site->SetDurability(250);
             s.unit->SetOrderType(41, false);
             s.unit->SetFlags(CUnitData::kFlagOccupiesSite, true);
             second = site;
             return nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene = Build();
        const CGameData* second = nullptr;
        CUnitData* speaker = row.setUp(world, scene, second);
        const auto lines = LinesOf(speaker != nullptr ? speaker : scene.unit);
        // Without this check a silent unit would pass, because the loop below would have nothing
        // to compare.
        ASSERT_FALSE(lines.empty());
        for (const auto& [id, record] : lines) {
            EXPECT_EQ(id, row.line);
            EXPECT_EQ(record, second);
        }
    }
}

}  // namespace
