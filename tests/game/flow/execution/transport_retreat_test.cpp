/*
 * Exercises the city command that turns officers and garrison soldiers into a transport unit, and
 * the transport and retreat orders a unit carries out afterwards. A process runs inside a small
 * host until it hands control back; the tests then read the changed records and the recorded
 * speech and screen calls. The order processes are built in two ways: with a destination and
 * settings they issue a new order, with a mode they carry out the order already stored in the
 * unit. The first group works in a prepared city scene, the second on a one-row map where distance
 * is a difference of columns.
 */
#include "game/flow/execution/transport_retreat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using Records = std::vector<const CGameData*>;

// Makes each record of the unit table count as used, so that a search for a free one fails. It
// overwrites the state of units already placed, so call it when their state no longer matters.
void UseEveryUnitRecord() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        unit->SetIndex(i);
        unit->SetState(kUnitNormal);
    }
}

// --- The city command --------------------------------------------------------------------

// Officer 10 of city A (garrison 1000) leads 600 soldiers to A's corps city.
class CityTransport : public ::testing::Test, public flowtest::CityScene {
public:
    CityTransport() {
        officer = AddOfficer(10);
        order.officers.AddTail(officer);
        order.soldiers = 600;
        order.target = scene.corpsCity;
        // 1000 in the garrison against 600 in the order, so a successful departure leaves 400.
        city->SetGarrisonSoldiers(1000, 0);
    }

    // Runs the whole command and returns how often it came back to its host; one return is a
    // normal end.
    int Run() {
        flowtest::Host host(
            [this](CProcess* parent) { return new CYusouProcess(parent, officer, order); });
        host.RunUntilBack();
        return host.returns;
    }

    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    CPersonData* officer = nullptr;
    CUnitDispatchOrder order;
};

TEST_F(CityTransport, TheOfficersLeadATransportUnitToTheDestination) {
    a->SetPlayerControlled(true);
    // The second officer of the order takes precedence and leads.
    CPersonData* second = AddOfficer(11);
    // Ability 0 decides here: 90 beats 40, so the officer added last becomes leader although the
    // command was started with the other one.
    officer->SetAbility(0, 40);
    second->SetAbility(0, 90);
    order.officers.AddTail(second);
    // Positions go by the place in the order's officer list, not by who leads: the first officer
    // gets 2 and the second, who leads, gets 4.
    order.positions[0] = 2;
    order.positions[1] = 4;
    // Whatever the order says of the other settings, a transport only
    // keeps "allow retreat".
    order.engageEnemies = 1;
    order.allowRetreat = 1;
    order.allowPursuit = 1;
    order.attackWhenAttacked = 1;
    // Looked up before the run because the command is expected to take this same record; the
    // pointer is then the way to the new unit.
    CUnitData* slot = FindFreeUnitData();
    ASSERT_NE(slot, nullptr);

    EXPECT_EQ(Run(), 1);

    ASSERT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetSoldiers(), 600);
    EXPECT_EQ(city->GetSoldiers(), 400);
    EXPECT_EQ(slot->GetHome(), city);
    EXPECT_EQ(slot->GetFormationIndex(), 14);
    EXPECT_EQ(slot->GetWaterFormationIndex(), 25);
    EXPECT_NE(slot->GetFlags() & CUnitData::kFlagTransport, 0u);
    EXPECT_NE(slot->GetFlags() & CUnitData::kFlagActed, 0u);
    EXPECT_EQ(slot->GetOrderType(), CUnitData::kCommandTransport);
    EXPECT_EQ(slot->GetOrderTargetId(), scene.corpsCity->GetTypedId());
    // These queries compare the setting with the argument, so a true result for
    // IsEngageEnemies(false) means that the setting is off, although the order asked for it.
    EXPECT_TRUE(slot->IsRetreatAllowed(true));
    EXPECT_TRUE(slot->IsEngageEnemies(false));
    EXPECT_TRUE(slot->IsPursuitAllowed(false));
    EXPECT_TRUE(slot->IsAttackWhenAttacked(false));
    EXPECT_EQ(officer->GetUnitPosition(), 2);
    EXPECT_EQ(second->GetUnitPosition(), 4);
    EXPECT_EQ(officer->GetLocation(), slot);
    EXPECT_EQ(second->GetLocation(), slot);
    // The ruler stays behind and leads the garrison again.
    EXPECT_EQ(city->Garrison().GetLeader(), scene.rulerA);

    const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].id, 5722u);
    EXPECT_EQ(slot->GetLeader(), second);
    // The speaker comes first, then the other officer, then the destination. The speaker is the
    // unit's leader, not the officer the command was started with.
    EXPECT_EQ(spoken[0].records, (Records{second, officer, scene.corpsCity}));
    EXPECT_EQ(spoken[0].values[0], 19);
}

TEST_F(CityTransport, AComputersTransportLeavesInSilenceWithRetreatForbidden) {
    // Nobody makes the force player-controlled here, and the order's retreat setting is left as it
    // was constructed. The unit still leaves; just the leader's line is missing.
    CUnitData* slot = FindFreeUnitData();
    EXPECT_EQ(Run(), 1);
    ASSERT_TRUE(slot->IsValid());
    EXPECT_TRUE(slot->IsRetreatAllowed(false));
    EXPECT_TRUE(messages.CallsOf("ShowPersonMessage").empty());
}

TEST_F(CityTransport, Availability) {
    struct Case {
        const char* name;
        // A plain function pointer that takes the fixture, so that lambdas without captures can
        // reach the order and the scene.
        void (*change)(CityTransport&);
        bool available;
    };
    const Case cases[] = {
        {"as ordered", [](CityTransport&) {}, true},
        {"no officers", [](CityTransport& t) { t.order.officers.RemoveAll(); }, false},
        {"no soldiers", [](CityTransport& t) { t.order.soldiers = 0; }, false},
        {"soldiers below zero", [](CityTransport& t) { t.order.soldiers = -5; }, false},
        {"no destination", [](CityTransport& t) { t.order.target = nullptr; }, false},
        {"a unit is no destination",
         [](CityTransport& t) {
             t.order.target = t.scene.AddArmy(5, t.scene.b, 20, t.scene.cityB, 2000, 9, 1);
         },
         false},
        {"the home garrison is confused", [](CityTransport& t) { t.city->SetGarrisonState(6); },
         false},
        {"the force's information is hidden", [](CityTransport& t) { t.a->SetInfoHidden(true); },
         false},
        {"every unit record is in use", [](CityTransport&) { UseEveryUnitRecord(); }, false},
    };
    for (const Case& c : cases) {
        c.change(*this);
        // The process is merely asked, never run, so it needs no parent and nothing leaves the
        // city.
        CYusouProcess process(nullptr, officer, order);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
}

TEST_F(CityTransport, WithoutAFreeUnitRecordNothingLeavesAndNoOfficerIsTouched) {
    // The table fills between the check and the finish: the finish looks
    // again before it takes anything.
    order.positions[0] = 3;
    // Differs from the 3 in the order, so a position written too early would show as a change from
    // 9 to 3.
    officer->SetUnitPosition(9);
    // Driven by hand instead of through a host, because the table has to fill up after the check
    // has passed and before the finish.
    CYusouProcess process(nullptr, officer, order);
    ASSERT_NE(process.IsAvailable(), 0);
    UseEveryUnitRecord();

    // The failed search for a record must come before soldiers, positions and locations are
    // touched; otherwise the garrison would lose 600 men to a unit that does not exist.
    process.OnFinish();

    EXPECT_EQ(city->GetSoldiers(), 1000);
    EXPECT_EQ(officer->GetUnitPosition(), 9);
    EXPECT_EQ(officer->GetLocation(), &city->Garrison());
    EXPECT_TRUE(messages.CallsOf("ShowPersonMessage").empty());
}

// --- The unit orders ------------------------------------------------------------------------

constexpr int kRow = 0;

// A strip of grass one square high: realm A's home at the west end, its
// second city in the middle, realm B's city at the east end.
class DestinationOrders : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed keeps the random numbers of a run repeatable.
        game_srand(5);
        // The game state is reached through a global accessor rather than built by the fixture, so
        // a mark from an earlier test is removed first.
        GetGameState().SetFlagsB(kRetreatedFlag, false);
        rulerA = world.AddPerson(0, kStatusRuler, 60);
        rulerB = world.AddPerson(1, kStatusRuler, 60);
        a = world.AddForce(0, rulerA);
        b = world.AddForce(1, rulerB);
        fixtures::SmallWorld::SetRelation(a, b, 10);
        // Columns 0, 20 and 44 on a strip 48 wide: a unit at 30 has the depot and its home to the
        // west and the enemy city to the east.
        homeA = world.AddBuilding(0, a, 0, 0, kRow, 3000);
        depotA = world.AddBuilding(2, a, 0, 20, kRow, 3000);
        cityB = world.AddBuilding(1, b, 0, 44, kRow, 3000);
    }

    // Uses person 10 and unit record 0 at each call. Tests that build the unit again while the
    // last one is still on the map therefore clear its officers and then the unit first.
    CUnitData* Army(int x, int soldiers = 5000) {
        CPersonData* leader = world.AddPerson(10, kStatusOfficer, 60);
        CUnitData* unit = world.AddUnit(0, a, leader, soldiers, x, kRow);
        unit->SetHome(homeA);
        // The occupied rectangle is brought into line with the new position.
        unit->UpdateRect();
        return unit;
    }

    template <class Make>
    static void Run(Make make) {
        // The stated return type lets a maker return a pointer to its own process class, which is
        // then converted to the type the host expects.
        flowtest::Host host([&make](CProcess* parent) -> CProcess* { return make(parent); });
        host.RunUntilBack();
    }

    static constexpr uint16_t kRetreatedFlag = 0x800;

    fixtures::SmallWorld world{48, 1};
    CPersonData* rulerA = nullptr;
    CPersonData* rulerB = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CChiikiBuildingData* homeA = nullptr;
    CChiikiBuildingData* depotA = nullptr;
    CChiikiBuildingData* cityB = nullptr;
};

TEST_F(DestinationOrders, IssuingWritesTheOrderItsSettingsAndTheLeadersLine) {
    struct Case {
        const char* name;
        int code;
        int previous;  // the unit's order before, on the depot
        uint32_t speech;
    } cases[] = {
        {"a new transport", 51, 38, 5763},
        {"a new retreat", 52, 51, 5781},
        {"the same transport again", 51, 51, 5809},
        {"the same retreat again", 52, 52, 5809},
    };
    a->SetPlayerControlled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* unit = Army(30);
        COrderBase before;
        before.SetType(c.previous);
        // The old order already points at the depot, so the type alone decides whether the new one
        // is a repetition: 38 to 51 is new, 51 to 51 is the same again.
        before.SetTargetId(depotA->GetTypedId());
        unit->SetCurrentOrder(before);
        // Created inside the loop so that each row starts with empty recordings and the single
        // spoken line belongs to that row.
        fixtures::WorldRecorder recorder;
        flowtest::MapScreenRecorder screen;
        Run([&](CProcess* parent) -> CProcess* {
            if (c.code == 51) {
                // A transport takes the retreat setting alone, while the retreat below takes all
                // four settings.
                return new CUnitTransportProcess(parent, unit, depotA, 1);
            }
            return new CRetreatProcess(parent, unit, depotA, 1, 1, 1, 1);
        });

        EXPECT_EQ(unit->GetOrderType(), c.code);
        EXPECT_EQ(unit->GetOrderTargetId(), depotA->GetTypedId());
        EXPECT_TRUE(unit->IsRetreatAllowed(true));
        // Only the retreat writes the other three settings.
        EXPECT_EQ(unit->IsEngageEnemies(true), c.code == 52);
        EXPECT_EQ(unit->IsPursuitAllowed(true), c.code == 52);
        EXPECT_EQ(unit->IsAttackWhenAttacked(true), c.code == 52);
        EXPECT_NE(unit->GetFlags() & CUnitData::kFlagActed, 0u);
        EXPECT_EQ(screen.CallsStartingWith("figure"),
                  std::vector<std::string>({"figure " + screen.Id(unit)}));

        const std::vector<fixtures::WorldCall> spoken = recorder.CallsOf("ShowPersonMessage");
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].id, c.speech);
        // The line for a repeated order names the unit itself as its third record; the lines for a
        // new order name the destination. The cast gives both branches a common type.
        const CGameData* third = c.speech == 5809 ? static_cast<CGameData*>(unit) : depotA;
        EXPECT_EQ(spoken[0].records, (Records{unit->GetLeader(), rulerA, third}));
        EXPECT_EQ(spoken[0].values.front(), 19);
        // Frees the leader and the record so that the next row can build the same unit again.
        unit->ClearOfficers();
        unit->Clear();
    }
}

TEST_F(DestinationOrders, AComputersUnitIsOrderedInSilence) {
    CUnitData* unit = Army(30);
    fixtures::WorldRecorder recorder;
    Run([&](CProcess* parent) { return new CRetreatProcess(parent, unit, homeA, 0, 0, 0, 0); });
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandRetreat);
    EXPECT_TRUE(recorder.CallsOf("ShowPersonMessage").empty());
}

TEST_F(DestinationOrders, WithoutADestinationTheOrderIsRefusedAndTheUnitTurnsHome) {
    CUnitData* unit = Army(30);
    // The unit holds a real attack beforehand, so the change to a retreat can be seen.
    COrderBase attack;
    attack.SetType(CUnitData::kCommandAttack);
    attack.SetTargetId(cityB->GetTypedId());
    unit->SetCurrentOrder(attack);
    CUnitTransportProcess process(nullptr, unit, nullptr, 0);
    EXPECT_EQ(process.IsAvailable(), 0);

    // Running a process that is not available does not leave the old attack in place: the unit
    // ends up with a retreat to the home that Army gave it.
    Run([&](CProcess* parent) { return new CUnitTransportProcess(parent, unit, nullptr, 0); });
    // The refused order is given up: the unit retreats home.
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandRetreat);
    EXPECT_EQ(unit->GetOrderTargetId(), homeA->GetTypedId());
}

TEST_F(DestinationOrders, EachDayTheUnitWalksTowardsItsDestination) {
    for (int code : {51, 52}) {
        SCOPED_TRACE(code);
        CUnitData* unit = Army(30);
        COrderBase order;
        order.SetType(code);
        order.SetTargetId(depotA->GetTypedId());
        unit->SetCurrentOrder(order);
        flowtest::MapScreenRecorder screen;
        const int before = unit->CenterSquare().x;

        Run([&](CProcess* parent) -> CProcess* {
            if (code == 51) {
                // Built without a destination: in this form the process takes the target from the
                // order stored above.
                return new CUnitTransportProcess(parent, unit, kCommandModeDaily);
            }
            return new CRetreatProcess(parent, unit, kCommandModeDaily);
        });

        // One day must bring the unit closer without reaching the depot, so its column lies
        // strictly between 20 and 30.
        EXPECT_LT(unit->CenterSquare().x, before);
        EXPECT_GT(unit->CenterSquare().x, 20);
        EXPECT_EQ(screen.CallsStartingWith("move").size(), 1u);
        unit->ClearOfficers();
        unit->Clear();
    }
}

TEST_F(DestinationOrders, ARoutedOrDeceivedUnitRetreatsHomeWhateverItHeld) {
    struct Case {
        int state;
        bool home;
    } cases[] = {{kUnitRouted, true}, {kUnitDeceived, true}, {kUnitNormal, false}};
    // Supplies the missing Step with an empty one so that the executor can be created; just its
    // factory method is used.
    struct Executor : CUnitOrderExecutor {
        using CUnitOrderExecutor::CUnitOrderExecutor;
        void Step() override {}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The unit stands east of the depot, marching on B's city.
        CUnitData* unit = Army(30);
        COrderBase march;
        march.SetType(CUnitData::kCommandMarch);
        // The march leads east to column 44 while home lies west at 0, so a retreat cannot be
        // mistaken for the stored order being carried on.
        march.SetTargetId(cityB->GetTypedId());
        unit->SetCurrentOrder(march);
        unit->SetState(c.state);
        const int before = unit->CenterSquare().x;

        // Serves merely as a parent for the executor and starts no process of its own.
        flowtest::Host root([](CProcess*) -> CProcess* { return nullptr; });
        Executor daily(&root, kCommandModeDaily);
        CCommandProcess* process = daily.CreateCommandProcess(unit);
        ASSERT_NE(process, nullptr);
        auto* retreat = dynamic_cast<CRetreatProcess*>(process);
        EXPECT_EQ(retreat != nullptr, c.home);
        if (retreat != nullptr) {
            // Home is chosen, not the nearest own place: the depot at column 20 is closer to the
            // unit at 30 than home at 0.
            EXPECT_EQ(retreat->GetDestination(), homeA);
        }
        // The process was never run by a host, so the test has to delete it.
        delete process;

        if (c.home) {
            Run([&](CProcess* parent) {
                // The stored order is still the march, yet the retreat process takes the unit home
                // because of its state.
                return new CRetreatProcess(parent, unit, kCommandModeDaily);
            });
            EXPECT_LT(unit->CenterSquare().x, before) << "walks west, home";
        }
        unit->ClearOfficers();
        unit->Clear();
    }
}

TEST_F(DestinationOrders, TheFactoryMakesBothOrdersInTheExecutorsMode) {
    struct Executor : CUnitOrderExecutor {
        using CUnitOrderExecutor::CUnitOrderExecutor;
        void Step() override {}
    };
    flowtest::Host root([](CProcess*) -> CProcess* { return nullptr; });
    Executor staged(&root, kCommandModeStaged);
    CUnitData* unit = Army(30);
    for (int code : {51, 52}) {
        SCOPED_TRACE(code);
        COrderBase order;
        order.SetType(code);
        order.SetTargetId(depotA->GetTypedId());
        unit->SetCurrentOrder(order);
        CCommandProcess* process = staged.CreateCommandProcess(unit);
        ASSERT_NE(process, nullptr);
        // Both orders share this base, which gives access to the destination read from the stored
        // order.
        auto* made = dynamic_cast<CDestinationOrderProcess*>(process);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(code == 51, dynamic_cast<CUnitTransportProcess*>(process) != nullptr);
        EXPECT_EQ(process->GetCommandKind(), code);
        EXPECT_EQ(process->GetMode(), kCommandModeStaged);
        EXPECT_EQ(made->GetDestination(), depotA);
        delete process;
    }
}

TEST_F(DestinationOrders, ArrivingTheUnitEntersItsDestination) {
    // Only a player's own retreat, not a mission party's, marks the game
    // state as it enters.
    struct Case {
        const char* name;
        int code;
        bool player;
        bool mission;
        bool marked;
    } cases[] = {
        {"a player's retreat", 52, true, false, true},
        {"a computer's retreat", 52, false, false, false},
        {"a player's transport", 51, true, false, false},
        {"a player's party on a mission", 52, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row sets the flag, so it is taken back before each row; otherwise later rows
        // would appear to have marked the state.
        GetGameState().SetFlagsB(kRetreatedFlag, false);
        a->SetPlayerControlled(c.player);
        // Three columns east of the depot at 20, too far to enter at the first stage.
        CUnitData* unit = Army(23, 2000);
        unit->SetFlags(CUnitData::kFlagMission, c.mission);
        COrderBase order;
        order.SetType(c.code);
        order.SetTargetId(depotA->GetTypedId());
        unit->SetCurrentOrder(order);
        flowtest::MapScreenRecorder screen;
        const int soldiers = depotA->GetSoldiers();
        auto stage = [&] {
            Run([&](CProcess* parent) -> CProcess* {
                if (c.code == 51) {
                    return new CUnitTransportProcess(parent, unit, kCommandModeStaged);
                }
                return new CRetreatProcess(parent, unit, kCommandModeStaged);
            });
        };
        stage();
        ASSERT_TRUE(unit->IsValid()) << "not there yet";

        // Puts the unit on the depot by hand, since staged runs are used here for the arrival and
        // not for walking. The rectangle has to follow the centre.
        unit->SetCenterSquare(20, kRow);
        unit->UpdateRect();
        // Taken while the unit is still valid, because entering the depot ends the record.
        const std::string id = screen.Id(unit);
        stage();
        EXPECT_FALSE(unit->IsValid());
        // The soldier count is compared for ordinary units, whose 2000 men join the depot; for the
        // mission party this check is left out.
        if (!c.mission) {
            EXPECT_EQ(depotA->GetSoldiers(), soldiers + 2000);
        }
        EXPECT_EQ(screen.CallsStartingWith("hide"),
                  std::vector<std::string>({"hide " + id + " null"}));
        EXPECT_EQ((GetGameState().flagWordB & kRetreatedFlag) != 0, c.marked);
    }
}

}  // namespace
