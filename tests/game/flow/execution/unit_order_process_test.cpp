/*
 * Tests how a unit on the map receives and carries out its orders: the daily walk, waypoints,
 * immediate targets, the leader's reply, entry into a building and the choice of process for an
 * order code. Two realms at war face each other on a one-row strip, so directions and distances
 * come down to column numbers. A process built with a target and settings writes a new order into
 * the unit; one built with a mode works on the order stored there. Results are read from the unit
 * itself and from recorders for screen calls and speech.
 */
#include "game/flow/execution/unit_order_process.h"

#include "game/flow/execution/field_works.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

constexpr int kRealmsRow = 0;

// A strip of grass one square high: realm A's city at the west
// end, realm B's city at the east end, the two at war.
class UnitOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed keeps the random numbers of a run repeatable.
        game_srand(5);
        rulerA = world.AddPerson(0, kStatusRuler, 60);
        rulerB = world.AddPerson(1, kStatusRuler, 60);
        a = world.AddForce(0, rulerA);
        b = world.AddForce(1, rulerB);
        fixtures::SmallWorld::SetRelation(a, b, 10);
        homeA = world.AddBuilding(0, a, 0, 0, kRealmsRow, 3000);
        cityB = world.AddBuilding(1, b, 0, 44, kRealmsRow, 3000);
    }

    // Unit i of realm A at square (x, kRealmsRow), led by a new officer, based at
    // A's city.
    CUnitData* Army(int i, int x, int soldiers = 5000) {
        // Persons 0 and 1 are the rulers, so leaders start at 10 and each unit number has its own.
        // Enemy units in the tests use person 30 and record 5 to stay clear of them.
        CPersonData* leader = world.AddPerson(10 + i, kStatusOfficer, 60);
        CUnitData* unit = world.AddUnit(i, a, leader, soldiers, x, kRealmsRow);
        unit->SetHome(homeA);
        unit->UpdateRect();
        return unit;
    }

    // The unit's stored attack on the target, without immediate target.
    static void GiveAttackOrder(CUnitData* unit, const CGameData* target) {
        unit->SetCurrentOrder(CKougekiOrder(target->GetTypedId()));
    }

    static void GiveMarchOrder(CUnitData* unit, const CGameData* target) {
        CShingunOrder order(target);
        order.SetType(CUnitData::kCommandMarch);
        unit->SetCurrentOrder(order);
    }

    // Carries out one day of the stored order through the attack process, so it suits units that
    // hold an attack. Tests of a march start their own process in place of this.
    static void RunDay(CUnitData* unit) {
        flowtest::Host host([unit](CProcess* parent) -> CProcess* {
            return new CAttackProcess(parent, unit, kCommandModeDaily);
        });
        host.RunUntilBack();
    }

    // The row is the same everywhere on the strip, so the column alone gives the position.
    static int SquareX(const CUnitData* unit) { return unit->CenterSquare().x; }

    fixtures::SmallWorld world{48, 1};
    CPersonData* rulerA = nullptr;
    CPersonData* rulerB = nullptr;
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CChiikiBuildingData* homeA = nullptr;
    CChiikiBuildingData* cityB = nullptr;
};

TEST_F(UnitOrderTest, AnAttackingUnitWalksOneDayTowardsItsTargetAndTheMoveIsQueued) {
    flowtest::MapScreenRecorder screen;
    CUnitData* unit = Army(0, 30);
    GiveAttackOrder(unit, cityB);
    const CIntPoint before = unit->CenterPoint();

    RunDay(unit);

    EXPECT_GT(unit->CenterPoint().x, before.x);
    EXPECT_EQ(unit->CenterPoint().y, before.y);
    // Facing east.
    EXPECT_EQ(unit->GetFacing(), DirectionBetween(before, unit->CenterPoint()));
    const CIntPoint now = unit->CenterPoint();
    // The recorded move must carry the point where the unit stands after the walk, and there must
    // be exactly one such call.
    EXPECT_EQ(screen.CallsStartingWith("move"),
              std::vector<std::string>({"move " + screen.Id(unit) + " " + std::to_string(now.x) +
                                        " " + std::to_string(now.y)}));
}

TEST_F(UnitOrderTest, UnitsThatMayNotWalkStayWhereTheyAre) {
    struct Case {
        const char* name;
        // Runs after the attack order is given, so the unit has a reason to walk and the prepared
        // condition alone holds it back.
        void (*prepare)(CUnitData*);
    };
    const Case cases[] = {
        {"order days left", [](CUnitData* u) { u->SetOrderDays(1); }},
        {"confused", [](CUnitData* u) { u->SetState(kUnitConfused); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowtest::MapScreenRecorder screen;
        CUnitData* unit = Army(0, 30);
        GiveAttackOrder(unit, cityB);
        c.prepare(unit);
        const CIntPoint before = unit->CenterPoint();

        RunDay(unit);

        // The process still ends normally and returns to its host; neither the position nor the
        // list of moves changes.
        EXPECT_EQ(unit->CenterPoint(), before);
        EXPECT_TRUE(screen.CallsStartingWith("move").empty());
    }
}

TEST_F(UnitOrderTest, AUnitWithAFreeShotAtItsTargetHoldsItsGround) {
    // Formation 10 reaches three squares, the foe's formation two: from
    // three squares away the unit shoots without answer and stays.
    struct Case {
        int formation;
        bool stays;
    } cases[] = {{10, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        CUnitData* foe =
            world.AddUnit(5, b, world.AddPerson(30, kStatusOfficer, 60), 5000, 23, kRealmsRow);
        foe->SetCurrentOrder(CKougekiOrder(homeA->GetTypedId()));
        foe->UpdateRect();
        CUnitData* unit = Army(0, 20);
        // The two rows differ in this alone: at three squares formation 10 can shoot and stays,
        // formation 0 cannot and walks on.
        unit->SetFormationIndex(c.formation);
        CKougekiOrder order(foe->GetTypedId());
        // The foe is made the immediate target as well as the final one, so the unit has something
        // to shoot at from the start of the day.
        order.SetSecondId(foe->GetTypedId());
        unit->SetCurrentOrder(order);
        const CIntPoint before = unit->CenterPoint();

        RunDay(unit);

        EXPECT_EQ(unit->CenterPoint() == before, c.stays);
    }
}

TEST_F(UnitOrderTest, ARoutedUnitWalksHomeInsteadOfTowardsItsTarget) {
    CUnitData* unit = Army(0, 20);
    GiveAttackOrder(unit, cityB);
    // The attack process itself deals with the rout: it turns the walk round to column 0 but
    // leaves the stored order for later.
    unit->SetState(kUnitRouted);

    RunDay(unit);

    EXPECT_LT(SquareX(unit), 20);
    // The stored order is still the attack.
    EXPECT_EQ(unit->GetOrder().GetType(), CUnitData::kCommandAttack);
}

TEST_F(UnitOrderTest, OnlyARouteOfMoreThanTwentyFiveSquaresSetsAWaypoint) {
    // The route counts the unit's own square: a target d squares away gives
    // d + 1 squares. The waypoint is the 26th square of the route.
    struct Case {
        // Counted from the unit at column 10. A distance of 24 gives a route of 25 squares and no
        // waypoint; 25 gives 26 squares, and the 26th is column 35, here the target's own square.
        // At 33 the waypoint is still column 35, now short of the target.
        int distance;
        int waypoint;  // its column, -1 none
    } cases[] = {{4, -1}, {5, -1}, {24, -1}, {25, 25 + 10}, {33, 25 + 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        CUnitData* unit = Army(0, 10);
        CChiikiBuildingData* target = world.AddBuilding(2, b, 0, 10 + c.distance, kRealmsRow, 3000);
        GiveAttackOrder(unit, target);

        RunDay(unit);

        // The unit stores a square index and not a column, so the expected column is translated
        // first.
        const int expected = c.waypoint < 0 ? -1 : world.Square(c.waypoint, kRealmsRow)->GetIndex();
        EXPECT_EQ(unit->GetTargetSquareIndex(), expected);
        // Removes the building so that the next row can place the same record at another distance.
        target->Clear();
    }
}

TEST_F(UnitOrderTest, AWaypointIsKeptUntilFewerThanSixSquaresRemainToIt) {
    struct Case {
        int waypointX;
        bool kept;
    } cases[] = {{20, true}, {15, true}, {14, false}};
    // From column 10, counting the unit's own square, the waypoint at 15 is 6 squares away and is
    // kept, while 14 is 5 away and is dropped. The count is taken before the walk: after it, the
    // one at 15 would fall below six as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waypointX);
        CUnitData* unit = Army(0, 10);
        GiveAttackOrder(unit, cityB);
        const int waypoint = world.Square(c.waypointX, kRealmsRow)->GetIndex();
        // Set by hand in place of a waypoint chosen on an earlier day.
        unit->SetTargetSquareIndex(waypoint);

        RunDay(unit);

        EXPECT_EQ(unit->GetTargetSquareIndex(), c.kept ? waypoint : -1);
        EXPECT_GT(SquareX(unit), 10) << "the unit walks towards the waypoint";
    }
}

TEST_F(UnitOrderTest, AUnitThatTakesToTheWaterIsSizedForItsWaterFormation) {
    // 30,000 soldiers fill a square of 8 cells on land; on water a unit
    // without water formation takes 4.
    for (int x = 32; x < 48; ++x) {
        world.SetSquare(x, kRealmsRow, fixtures::kWaterTerrain, 0);
    }
    CUnitData* unit = Army(0, 31, 30000);
    GiveAttackOrder(unit, cityB);
    // Confirms the size on land first, so that the 4 below is known to come from the change to
    // water.
    ASSERT_EQ(unit->GetRect().Width(), 8);
    // Stops on the first day the unit is on water. The limit of four days keeps the loop finite if
    // it never gets there, and the assertion after it then fails.
    for (int day = 0; day < 4 && !unit->IsOnWater(); ++day) {
        RunDay(unit);
    }
    ASSERT_TRUE(unit->IsOnWater());
    EXPECT_EQ(unit->GetRect().Width(), 4);
}

TEST_F(UnitOrderTest, AnAttackTakesItsTargetAsImmediateTargetOnceInRange) {
    CUnitData* unit = Army(0, 30);
    GiveAttackOrder(unit, cityB);
    // From column 30 the city at 44 is still out of range after one day, so no immediate target is
    // stored.
    RunDay(unit);
    EXPECT_EQ(unit->GetOrderSecondId(), kNoTypedId) << "still far away";

    // Two columns from the city, close enough to take it as the immediate target.
    CUnitData* near = Army(1, 42);
    GiveAttackOrder(near, cityB);
    // A waypoint is set beforehand so that its removal can be seen: once the target is in range
    // the unit no longer needs one.
    near->SetTargetSquareIndex(world.Square(43, kRealmsRow)->GetIndex());
    RunDay(near);
    EXPECT_EQ(near->GetOrderSecondId(), cityB->GetTypedId());
    EXPECT_EQ(near->GetOrderTargetId(), cityB->GetTypedId());
    EXPECT_EQ(near->GetTargetSquareIndex(), -1);
}

TEST_F(UnitOrderTest, ABuildingMetOnTheWayBecomesTheImmediateTargetWhenItStandsInTheWay) {
    struct Case {
        const char* name;
        int type;
        bool ownedByA;
        bool ownedByB;
        bool underConstruction;
        bool taken;
    };
    const Case cases[] = {
        {"obstacle", 10, false, false, false, true},
        {"unowned standing building", 6, false, false, false, true},
        {"hostile place", 6, false, true, false, true},
        {"site under construction", 10, false, true, true, false},
        {"own standing building", 6, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* unit = Army(0, 20);
        // The first match counts: realm A, then realm B, otherwise no owner.
        CForceData* owner = c.ownedByA ? a : (c.ownedByB ? b : nullptr);
        // Two columns east of the unit and directly on its way, since a strip one square high
        // leaves no way round.
        CChiikiBuildingData* wall = world.AddBuilding(60, owner, c.type, 22, kRealmsRow, 0);
        if (c.underConstruction) {
            wall->SetUnderConstruction(true);
        }
        GiveMarchOrder(unit, cityB);

        // Several days give the unit time to come up against the building.
        for (int day = 0; day < 3; ++day) {
            flowtest::Host host([unit](CProcess* parent) -> CProcess* {
                return new CShingunProcess(parent, unit, kCommandModeDaily);
            });
            host.RunUntilBack();
        }

        // Compares with this one building, so a row that expects false merely rules out the wall
        // as immediate target and says nothing of others.
        EXPECT_EQ(unit->GetOrderSecondId() == wall->GetTypedId(), c.taken);
        if (c.taken) {
            EXPECT_EQ(unit->GetTargetSquareIndex(), -1);
        }
        wall->Clear();
        // Turns the square back into plain grass so that nothing of this building stands in the
        // way of the next row.
        world.SetSquare(22, kRealmsRow, fixtures::kGrassTerrain, 0);
    }
}

TEST_F(UnitOrderTest, AnObstacleMetDoesNotReplaceAnImmediateTargetInRange) {
    // The unit stands before an obstacle and aims at a foe behind it: two
    // squares away the foe is in range and stays the target; four squares
    // away the obstacle takes its place.
    struct Case {
        int foeX;
        bool kept;
    } cases[] = {{23, true}, {25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foeX);
        CChiikiBuildingData* wall = world.AddBuilding(60, nullptr, 10, 22, kRealmsRow, 0);
        CUnitData* foe =
            world.AddUnit(5, b, world.AddPerson(30, kStatusOfficer, 60), 5000, c.foeX, kRealmsRow);
        foe->SetCurrentOrder(CKougekiOrder(homeA->GetTypedId()));
        foe->UpdateRect();
        CUnitData* unit = Army(0, 21);
        CShingunOrder order(cityB);
        order.SetType(CUnitData::kCommandMarch);
        // The foe is entered as immediate target in advance while the march itself leads to the
        // city, so the day decides between foe and obstacle.
        order.SetSecondId(foe->GetTypedId());
        unit->SetCurrentOrder(order);

        flowtest::Host host([unit](CProcess* parent) -> CProcess* {
            return new CShingunProcess(parent, unit, kCommandModeDaily);
        });
        host.RunUntilBack();

        EXPECT_EQ(unit->GetOrderSecondId(), c.kept ? foe->GetTypedId() : wall->GetTypedId());
        wall->Clear();
        world.SetSquare(22, kRealmsRow, fixtures::kGrassTerrain, 0);
    }
}

TEST_F(UnitOrderTest, AnAttackOnAGarrisonIsStoredAsAnAttackOnItsBuilding) {
    flowtest::MapScreenRecorder screen;
    CUnitData* unit = Army(0, 30);
    // Set in advance so that clearing it can be observed at the end.
    unit->SetFlags(CUnitData::kFlagAttackAnnounced, true);
    flowtest::Host host([&](CProcess* parent) -> CProcess* {
        // The settings alternate between 1 and 0, so two neighbouring ones stored in each other's
        // place would fail the checks below. Their order is engage, retreat, pursuit, attack when
        // attacked.
        return new CAttackProcess(parent, unit, &cityB->Garrison(), 1, 0, 1, 0);
    });
    host.RunUntilBack();

    // The whole list is compared: issuing the order refreshes the figure once and moves nothing.
    EXPECT_EQ(screen.calls, std::vector<std::string>({"figure " + screen.Id(unit)}));
    EXPECT_EQ(unit->GetOrder().GetType(), CUnitData::kCommandAttack);
    // The garrison was passed as target, but the stored id is that of its building.
    EXPECT_EQ(unit->GetOrderTargetId(), cityB->GetTypedId());
    EXPECT_TRUE(unit->IsEngageEnemies(true));
    EXPECT_TRUE(unit->IsRetreatAllowed(false));
    EXPECT_TRUE(unit->IsPursuitAllowed(true));
    EXPECT_TRUE(unit->IsAttackWhenAttacked(false));
    EXPECT_NE(unit->GetFlags() & CUnitData::kFlagActed, 0u);
    // Nobody else attacks that realm: the attack is announced afresh.
    EXPECT_EQ(unit->GetFlags() & CUnitData::kFlagAttackAnnounced, 0u);
}

TEST_F(UnitOrderTest, TheAnnouncedMarkStaysWhileOthersAttackTheSameRealm) {
    // B's garrison aims at A's city, and a unit of B attacks A's city.
    cityB->Garrison().SetCurrentOrder(CKougekiOrder(homeA->GetTypedId()));
    CUnitData* other =
        world.AddUnit(5, b, world.AddPerson(30, kStatusOfficer, 60), 3000, 5, kRealmsRow);
    // This is the second attacker on A's realm. The new attack below goes to B's city, so it is
    // not one of those that keep the mark.
    GiveAttackOrder(other, homeA);
    CUnitData* unit = Army(0, 30);
    unit->SetFlags(CUnitData::kFlagAttackAnnounced, true);
    flowtest::Host host([&](CProcess* parent) -> CProcess* {
        return new CAttackProcess(parent, unit, &cityB->Garrison(), 0, 0, 0, 0);
    });
    host.RunUntilBack();
    EXPECT_NE(unit->GetFlags() & CUnitData::kFlagAttackAnnounced, 0u);
}

TEST_F(UnitOrderTest, TheLeaderOfAPlayersUnitSaysWhatHeWasOrdered) {
    a->SetPlayerControlled(true);
    struct Case {
        const char* name;
        bool march;
        bool sameBefore;
        bool engaged;
        uint32_t message;
    };
    const Case cases[] = {
        {"new attack", false, false, false, 5769},
        {"same attack", false, true, false, 5809},
        {"new march", true, false, false, 5775},
        {"new march while engaged", true, false, true, 5781},
        {"same march", true, true, false, 5809},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* unit = Army(0, 30);
        // Marches lead to the own city and attacks to the enemy's.
        CChiikiBuildingData* target = c.march ? homeA : cityB;
        if (c.sameBefore) {
            c.march ? GiveMarchOrder(unit, target) : GiveAttackOrder(unit, target);
        }
        // Being engaged changes the line for a new march from 5775 to 5781.
        if (c.engaged) {
            unit->SetEngaged(1);
        }
        fixtures::WorldRecorder recorder;
        flowtest::Host host([&](CProcess* parent) -> CProcess* {
            if (c.march) {
                return new CShingunProcess(parent, unit, target, 0, 0, 0, 0);
            }
            return new CAttackProcess(parent, unit, target, 0, 0, 0, 0);
        });
        host.RunUntilBack();

        const std::vector<fixtures::WorldCall> spoken = recorder.CallsOf("ShowPersonMessage");
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].id, c.message);
        // A repeated order names the unit as its third record, a new one names the target. The
        // cast gives both branches a common type.
        const CGameData* third = c.message == 5809 ? static_cast<CGameData*>(unit) : target;
        EXPECT_EQ(spoken[0].records,
                  (std::vector<const CGameData*>{unit->GetLeader(), rulerA, third}));
        EXPECT_EQ(spoken[0].values.front(), 19);
    }
}

TEST_F(UnitOrderTest, AComputersUnitIsOrderedInSilence) {
    CUnitData* unit = Army(0, 30);
    fixtures::WorldRecorder recorder;
    flowtest::Host host([&](CProcess* parent) -> CProcess* {
        return new CAttackProcess(parent, unit, cityB, 0, 0, 0, 0);
    });
    host.RunUntilBack();
    EXPECT_TRUE(recorder.CallsOf("ShowPersonMessage").empty());
    // Silence does not mean refusal: the attack is stored all the same.
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandAttack);
}

TEST_F(UnitOrderTest, AMarchFromAFieldWorkOrAnAttackMarksTheUnitReturning) {
    struct Case {
        // The order type before the march: 38 is the attack and -1 stands for no order. After 51
        // and 52, transport and retreat, the unit is not marked.
        int previous;
        bool returning;
    } cases[] = {{-1, false}, {38, true}, {40, true}, {50, true}, {51, false}, {52, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        CUnitData* unit = Army(0, 30);
        // The march overwrites this type, so the mark has to be derived from the old order before
        // the new one is stored.
        unit->SetOrderType(c.previous, true);
        flowtest::Host host([&](CProcess* parent) -> CProcess* {
            return new CShingunProcess(parent, unit, homeA, 0, 0, 0, 0);
        });
        host.RunUntilBack();
        EXPECT_EQ((unit->GetFlags() & CUnitData::kFlagReturning) != 0, c.returning);
        EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandMarch);
        EXPECT_EQ(unit->GetOrderTargetId(), homeA->GetTypedId());
    }
}

TEST_F(UnitOrderTest, AMarchEndsWhenTheUnitStandsOnItsBuildingAndEntersIt) {
    flowtest::MapScreenRecorder screen;
    CUnitData* unit = Army(0, 3);
    GiveMarchOrder(unit, homeA);
    const int soldiers = homeA->GetSoldiers();

    // Runs the march once in staged mode. It is called twice, first away from the building and
    // then on it, and just the second call may let the unit in.
    auto stage = [unit]() {
        flowtest::Host host([unit](CProcess* parent) -> CProcess* {
            return new CShingunProcess(parent, unit, kCommandModeStaged);
        });
        host.RunUntilBack();
    };
    stage();
    EXPECT_TRUE(unit->IsValid()) << "not there yet";

    // Puts the unit on the city by hand; the rectangle has to follow the centre.
    unit->SetCenterSquare(0, kRealmsRow);
    unit->UpdateRect();
    // Taken while the unit is still valid, because entering the city ends the record.
    const std::string id = screen.Id(unit);
    stage();
    EXPECT_FALSE(unit->IsValid());
    // The 5000 men are the default size that Army gives a unit.
    EXPECT_EQ(homeA->GetSoldiers(), soldiers + 5000);
    EXPECT_EQ(screen.CallsStartingWith("hide"), std::vector<std::string>({"hide " + id + " null"}));
}

TEST_F(UnitOrderTest, ARefusedOrderEndsTheUnitsOrder) {
    // A unit on a military order turns home; a party on a mission turns
    // back to its home.
    struct Case {
        const char* name;
        bool party;
        int order;
    } cases[] = {{"army", false, CUnitData::kCommandRetreat},
                 {"party", true, CUnitData::kCommandRecall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* unit = Army(0, 30);
        if (c.party) {
            unit->SetCurrentOrder(CIdouOrder(cityB));
            // Gives the party an order code outside the military ones. Together with the mission
            // flag this makes it a party to be recalled rather than an army that retreats.
            unit->SetOrderType(22, false);
            unit->SetFlags(CUnitData::kFlagMission, true);
        } else {
            GiveAttackOrder(unit, cityB);
        }
        // Without a target the order cannot be carried out.
        flowtest::Host host([&](CProcess* parent) -> CProcess* {
            return new CAttackProcess(parent, unit, nullptr, 0, 0, 0, 0);
        });
        host.RunUntilBack();
        EXPECT_EQ(unit->GetOrderType(), c.order);
        // Both kinds turn to the same home; the order type alone tells them apart.
        EXPECT_EQ(unit->GetOrderTargetId(), homeA->GetTypedId());
    }
}

TEST_F(UnitOrderTest, AttackersOfTheSameForceAreThoseAimingAtAnObjectOfTheGarrisonsTargetsRealm) {
    // The garrison of A's city aims at B's city; units attacking B's realm
    // count, others do not.
    CUnitData& garrison = homeA->Garrison();
    // The garrison's own target fixes which realm is asked about, here B's, as B owns the city.
    garrison.SetCurrentOrder(CKougekiOrder(cityB->GetTypedId()));
    CUnitData* attacker = Army(0, 30);
    GiveAttackOrder(attacker, cityB);
    CUnitData* marcher = Army(1, 31);
    GiveMarchOrder(marcher, homeA);
    CUnitData* ownSide = Army(2, 32);
    GiveAttackOrder(ownSide, homeA);
    CUnitData* party = Army(3, 33);
    GiveAttackOrder(party, cityB);
    // Same target as the attacker that counts, so the mission flag alone shuts this party out.
    party->SetFlags(CUnitData::kFlagMission, true);
    CUnitData& otherGarrison = world.AddBuilding(61, a, 6, 5, kRealmsRow, 1000)->Garrison();
    // Aims at B's city too, but a garrison is not counted, and neither is the one that asks.
    otherGarrison.SetCurrentOrder(CKougekiOrder(cityB->GetTypedId()));

    struct Case {
        CGameData* element;
        int expected;
    } cases[] = {{attacker, 1},  {marcher, 0},        {ownSide, 0},
                 {&garrison, 0}, {&otherGarrison, 0}, {party, 0}};
    for (const Case& c : cases) {
        ListQueryRef query;
        // The query is filled by hand: the garrison is what the question is about, and item is the
        // element being judged.
        query.InitUnbounded(&garrison);
        query.item = c.element;
        EXPECT_EQ(IsAttackingSameForce(&query), c.expected);
    }
    // Takes the garrison's order away. The attacker that counted as 1 above now gives 0, because
    // there is no realm left to compare with.
    garrison.SetOrderType(-1, true);
    ListQueryRef query;
    query.InitUnbounded(&garrison);
    query.item = attacker;
    EXPECT_EQ(IsAttackingSameForce(&query), 0) << "the garrison aims at nothing";
}

}  // namespace

namespace {

// Each instance is an ordinary function with the same signature, so the table can hold one per
// process class. A null process gives false.
template <class P>
bool IsA(CCommandProcess* process) {
    return dynamic_cast<P*>(process) != nullptr;
}

TEST_F(UnitOrderTest, TheFactoryMakesTheProcessOfEachMapOrderInTheExecutorsMode) {
    // Supplies an empty Step so that the executor can be created; just its factory method is used.
    struct Executor : CUnitOrderExecutor {
        using CUnitOrderExecutor::CUnitOrderExecutor;
        void Step() override {}
    };
    struct Case {
        int code;
        bool (*is)(CCommandProcess*);
    } cases[] = {
        {38, IsA<CAttackProcess>},  {39, IsA<CShingunProcess>}, {40, IsA<CJinProcess>},
        {41, IsA<CTorideProcess>},  {42, IsA<CYaguraProcess>},  {43, IsA<CJousaiProcess>},
        {44, IsA<CSakuAProcess>},   {45, IsA<CSakuBProcess>},   {46, IsA<CDoshaAProcess>},
        {47, IsA<CDoshaBProcess>},  {48, IsA<CDoruiAProcess>},  {49, IsA<CDoruiBProcess>},
        {50, IsA<CSekiheiProcess>},
    };
    // Serves merely as a parent for the executor and starts no process of its own.
    flowtest::Host root([](CProcess*) -> CProcess* { return nullptr; });
    Executor staged(&root, kCommandModeStaged);
    CUnitData* unit = Army(0, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Just the order type changes from row to row, so the class made must follow from the
        // code.
        unit->SetOrderType(c.code, true);
        CCommandProcess* process = staged.CreateCommandProcess(unit);
        ASSERT_NE(process, nullptr);
        EXPECT_TRUE(c.is(process));
        EXPECT_EQ(process->GetCommandKind(), c.code);
        // Mode and actor have to be handed on by the executor: the stored order says nothing of
        // the mode.
        EXPECT_EQ(process->GetMode(), kCommandModeStaged);
        EXPECT_EQ(process->GetActor(), unit);
        // The process was never run by a host, so the test has to delete it.
        delete process;
    }
}

}  // namespace
