/*
 * Checks how units raise field works: the daily progress, who may build, what the first day and
 * the completing day do, and which messages, map calls and cached tables follow. The scene is a
 * single row of 12 squares with a city at one end and a vacant site at x = 6. Builder places a
 * unit with a construction order for that site, and BuildDay runs one daily pass of the order, so
 * the first pass starts the work and later passes raise or complete it. Tests that need a complete
 * work set its full durability to 30, because the usual builder adds 27 a day and so finishes on
 * the second day. Tests that go through several cases demolish the site or reset its durability
 * word in between.
 */
#include "game/flow/execution/field_works.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/process/structure_merit.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using fixtures::kCampType;
using fixtures::kPalisadeType;
using fixtures::kStoneSentinelType;
constexpr int kSiteX = 6;
constexpr int kWorksSiteNumber = 60;

// A row of grass: realm A's city at the west end, a vacant site in the
// middle.
class FieldWorksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same random draws on each run, which matters to the merit test,
        // where results are counted against expected rates.
        game_srand(3);
        ruler = world.AddPerson(0, kStatusRuler, 60);
        force = world.AddForce(0, ruler);
        home = world.AddBuilding(0, force, 0, 0, 0, 1000);
        // A full durability of 300 keeps works unfinished for long: at 27 a day it takes 12 days.
        // Tests that want completion load a smaller value.
        for (int t = kCampType; t <= kStoneSentinelType; ++t) {
            flowtest::LoadWorkType(t, 0, 300);
        }
        site = world.AddBuilding(kWorksSiteNumber, nullptr, -1, kSiteX, 0, 0);
        // A durability word of 0 makes the site vacant, which is the state a first building day
        // needs.
        site->SetDurabilityWord(0);
    }

    // Unit i at (x, 0) with the leader's leadership and the soldiers, on a
    // field work of the type at the site.
    CUnitData* Builder(int i, int x, int type, int leadership = 80, int soldiers = 10000) {
        // Leaders are numbered from 10 up, apart from the rulers 0 and 1. Repeated calls with the
        // same i use the same person and unit numbers again.
        CPersonData* leader = world.AddPerson(10 + i, kStatusOfficer, leadership);
        CUnitData* unit = world.AddUnit(i, force, leader, soldiers, x, 0);
        unit->SetHome(home);
        unit->UpdateRect();
        // The order type is a base plus the work's type, and the target is the site's square
        // wherever the unit itself stands.
        unit->SetCurrentOrder(CSquareOrder(kConstructionKindBase + type, world.Square(kSiteX, 0)));
        return unit;
    }

    // One daily military pass of the unit's stored order.
    static void BuildDay(CUnitData* unit) {
        // The process needs a parent that the host supplies, so it is made in a callback. The
        // order type is read from the unit at that moment, and the pass is over when the host
        // returns, so results can be read at once.
        flowtest::Host host([unit](CProcess* parent) -> CProcess* {
            return new CKousakuProcess(parent, unit->GetOrderType(), unit, kCommandModeStaged);
        });
        host.RunUntilBack();
    }

    fixtures::SmallWorld world{12, 1};
    CPersonData* ruler = nullptr;
    CForceData* force = nullptr;
    CChiikiBuildingData* home = nullptr;
    CChiikiBuildingData* site = nullptr;
};

// The rows fit (leadership / 20 + 5) * (root of the soldiers / 30), with whole division at each
// step. For 100 and 60000 that is (5 + 5) * (244 / 30) = 10 * 8 = 80. Leadership below 40 counts
// as 1 in the first part.
TEST(FieldWorkProgress, LeadershipAndSoldiersGiveTheDaysProgress) {
    struct Case {
        int leadership;
        int soldiers;
        int progress;
    } cases[] = {
        {80, 10000, 27},   // (4 + 5) * (100 / 30)
        {80, 899, 0},      // 29 / 30 = 0
        {80, 900, 9},      // 30 / 30 = 1
        {39, 3600, 12},    // below 40 counts as 1 + 5
        {0, 3600, 12},     // as without leadership
        {40, 3600, 14},    // (2 + 5) * 2
        {100, 60000, 80},  // (5 + 5) * (244 / 30)
    };
    for (const Case& c : cases) {
        // The function itself may return 0, as for 899 soldiers; the least progress of 1 is
        // applied only when a site is raised, which the next test shows.
        EXPECT_EQ(FieldWorkProgress(c.leadership, c.soldiers), c.progress)
            << c.leadership << " " << c.soldiers;
    }
}

TEST_F(FieldWorksTest, TheSiteRisesDayByDayAndIsNeverCompleteOnItsFirstDay) {
    struct Case {
        int leadership;
        int soldiers;
        int maxDurability;
        int firstDay;
        int secondDay;
    } cases[] = {
        {80, 10000, 300, 27, 54}, {80, 899, 300, 1, 2},     // the least progress is 1
        {30, 3600, 300, 12, 24},  {80, 10000, 20, 19, 20},  // the second day completes it
        {80, 10000, 1, 1, 1},  // created at 1, complete at the next step
    };
    // The first day gives the progress, held one below the full durability but at least 1: with a
    // limit of 20 the 27 become 19, and with a limit of 1 the site still gets 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDurability);
        SCOPED_TRACE(c.soldiers);
        flowtest::LoadWorkType(kPalisadeType, 0, c.maxDurability);
        site->SetDurabilityWord(0);
        CUnitData* unit = Builder(0, kSiteX, kPalisadeType, c.leadership, c.soldiers);

        BuildDay(unit);
        // In the last row the durability already equals its limit on the first day, yet the work
        // counts as unfinished. Completeness therefore cannot be judged by comparing durability
        // with the limit.
        EXPECT_TRUE(site->IsUnderConstruction());
        EXPECT_EQ(site->GetDurability(), c.firstDay);
        // The vacant site takes its type from the order and its force from the builder, and the
        // builder is flagged as occupying it.
        EXPECT_EQ(site->GetTypeIndex(), kPalisadeType);
        EXPECT_EQ(site->Garrison().GetForce(), force);
        EXPECT_NE(unit->GetFlags() & CUnitData::kFlagOccupiesSite, 0u);

        BuildDay(unit);
        EXPECT_EQ(site->GetDurability(), c.secondDay);
        // The second day completes the site exactly when the limit is reached: 54 of 300 goes on,
        // 20 of 20 and 1 of 1 are done.
        EXPECT_EQ(site->IsUnderConstruction(), c.secondDay < c.maxDurability);
        site->Demolish();
    }
}

TEST_F(FieldWorksTest, OnlyANormalUnitWithinOneSquareOfTheSiteBuilds) {
    struct Case {
        const char* name;
        int x;
        void (*prepare)(CUnitData*);
        bool builds;
    };
    const Case cases[] = {
        {"on the site", kSiteX, [](CUnitData*) {}, true},
        {"next to it", kSiteX + 1, [](CUnitData*) {}, true},
        {"two squares away", kSiteX + 2, [](CUnitData*) {}, false},
        {"engaged", kSiteX, [](CUnitData* u) { u->SetEngaged(1); }, false},
        {"broken", kSiteX, [](CUnitData* u) { u->SetState(kUnitBroken); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site->SetDurabilityWord(0);
        CUnitData* unit = Builder(0, c.x, kPalisadeType);
        // The state is changed after the order is given, so the unit has a valid order for a site
        // in reach and only its state can stop it.
        c.prepare(unit);
        BuildDay(unit);
        // Any start leaves the site no longer vacant, so this tells building from not building
        // without looking at the progress.
        EXPECT_EQ(!site->IsVacant(), c.builds);
        site->Demolish();
    }
}

TEST_F(FieldWorksTest, StartingTheWorkIsShownAndSendsTheOthersOnTheSameSiteHome) {
    flowtest::MapScreenRecorder screen;
    CUnitData* unit = Builder(0, kSiteX, kPalisadeType);
    // This unit is three squares off and has orders for a camp, not a palisade. It is sent home
    // all the same, because the target square counts and not the type.
    CUnitData* fellow = Builder(1, kSiteX + 3, kCampType);
    CUnitData* elsewhere = Builder(2, 2, kCampType);
    // The order is replaced by one for its own square, so this unit shows that works at other
    // sites go on.
    elsewhere->SetCurrentOrder(CSquareOrder(kConstructionKindBase + kCampType, world.Square(2, 0)));

    BuildDay(unit);

    EXPECT_EQ(screen.CallsStartingWith("building"),
              std::vector<std::string>({"building " + screen.Id(site)}));
    // The final 1 belongs to the start of a work; completion reports the same pair with 0.
    EXPECT_EQ(
        screen.CallsStartingWith("works"),
        std::vector<std::string>({"works " + screen.Id(unit) + " " + screen.Id(site) + " 1"}));
    EXPECT_EQ(fellow->GetOrderType(), CUnitData::kCommandRetreat);
    EXPECT_EQ(elsewhere->GetOrderType(), kConstructionKindBase + kCampType);
    EXPECT_EQ(unit->GetOrderType(), kConstructionKindBase + kPalisadeType);
}

TEST_F(FieldWorksTest, AWorkStartMarksTheRealmsAdjacencyForRebuilding) {
    // A camp of realm B right east of the site: once A's camp stands on the
    // site, the two realms border each other.
    CForceData* other = world.AddForce(1, world.AddPerson(1, kStatusRuler, 60));
    CChiikiBuildingData* rival = world.AddBuilding(61, other, kCampType, kSiteX + 1, 0, 100);
    InvalidateAllAdjacency();
    // The handles keep the tables and the frontier rows between questions,
    // so a stale row or table would answer from before the start.
    CForceFrontier frontier;
    CForceAround realms;
    const auto bordersB = [&realms, other, this] {
        CForceList list;
        realms.GetNeighbours(list, force->GetIndex(), false);
        return list.Contains(other) != 0;
    };
    // Asking before the start is essential: it fills the cached rows and tables with the old
    // answers. Without these questions the later ones might compute everything afresh and pass
    // even if the start marked nothing.
    ASSERT_EQ(frontier.GetFrontierMask(force, site, false) & kFrontierOwned, 0u);
    ASSERT_FALSE(frontier.IsOnFrontier(force, rival));
    ASSERT_FALSE(bordersB());

    // One day is enough: the camp has 27 of 300 durability and is unfinished, but it already
    // counts as owned ground.
    BuildDay(Builder(0, kSiteX, kCampType));

    EXPECT_EQ(frontier.GetFrontierMask(force, site, false) & kFrontierOwned, kFrontierOwned);
    EXPECT_TRUE(frontier.IsOnFrontier(force, rival));
    EXPECT_TRUE(bordersB());
}

TEST_F(FieldWorksTest, AWorkStartIsLoggedForAPlayerBuilderOrAPlayersCity) {
    // The site lies in the city of another realm; the builder's leader
    // always speaks.
    CForceData* other = world.AddForce(1, world.AddPerson(1, kStatusRuler, 60));
    CChiikiBuildingData* city = world.AddBuilding(1, other, 0, 11, 0, 1000);
    // The site belongs to the other realm's city, so builder and city owner are different forces
    // and can be made a player's separately.
    site->SetCity(static_cast<CCityData*>(city));
    // 9713 is the entry that depends on a player being involved on either side, while 10253 is the
    // leader's line and comes in each row.
    struct Case {
        bool builderPlayer;
        bool cityPlayer;
        std::vector<uint32_t> said;
    } cases[] = {
        {true, false, {9713, 10253}}, {false, true, {9713, 10253}}, {false, false, {10253}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.builderPlayer << c.cityPlayer);
        force->SetPlayerControlled(c.builderPlayer);
        other->SetPlayerControlled(c.cityPlayer);
        site->SetDurabilityWord(0);
        // A recorder for each case keeps the calls of earlier cases out of the count.
        fixtures::WorldRecorder recorder;
        BuildDay(Builder(0, kSiteX, kPalisadeType));
        std::vector<uint32_t> said;
        // Other messages may be sent on the same day, so only these two are kept; their order is
        // compared as well.
        for (const fixtures::WorldCall& call : recorder.calls) {
            if (call.id == 9713 || call.id == 10253) {
                said.push_back(call.id);
            }
        }
        EXPECT_EQ(said, c.said);
        site->Demolish();
    }
}

TEST_F(FieldWorksTest, ACompleteCampTakesItsBuilderInAndAnObstacleSendsItHome) {
    struct Case {
        int type;
        bool garrisoned;
    } cases[] = {{kCampType, true}, {9, true}, {kPalisadeType, false}, {kStoneSentinelType, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The first day gives 27, and the second would give 54 but stops at the full 30.
        flowtest::LoadWorkType(c.type, 0, 30);
        site->SetDurabilityWord(0);
        flowtest::MapScreenRecorder screen;
        CUnitData* unit = Builder(0, kSiteX, c.type);
        // The name is taken before building, because a finished camp takes the unit in and its
        // record is no longer valid afterwards.
        const std::string id = screen.Id(unit);
        BuildDay(unit);
        BuildDay(unit);

        EXPECT_FALSE(site->IsUnderConstruction());
        EXPECT_EQ(site->GetDurability(), 30);
        EXPECT_EQ(screen.CallsStartingWith("works").back(),
                  "works " + id + " " + screen.Id(site) + " 0");
        // Two days of building give just one update of the building, the one for its completion.
        EXPECT_EQ(screen.CallsStartingWith("building update"),
                  std::vector<std::string>({"building update " + screen.Id(site)}));
        if (c.garrisoned) {
            EXPECT_FALSE(unit->IsValid());
            // The builder's 10000 soldiers are now the camp's garrison, and the unit record has
            // ended.
            EXPECT_EQ(site->GetSoldiers(), 10000);
            EXPECT_EQ(screen.CallsStartingWith("hide"),
                      std::vector<std::string>({"hide " + id + " null"}));
        } else {
            EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandRetreat);
            // An obstacle holds no garrison, so the unit survives, but it must give up its hold on
            // the site as it leaves.
            EXPECT_EQ(unit->GetFlags() & CUnitData::kFlagOccupiesSite, 0u);
        }
        site->Demolish();
    }
}

TEST_F(FieldWorksTest, TheUnitWalksToItsSiteButWaitsWhileItIsUnderConstruction) {
    for (bool building : {false, true}) {
        SCOPED_TRACE(building);
        // Bit 0x8000 marks a site under construction, and the lower bits hold its durability, here
        // 10.
        site->SetDurabilityWord(building ? 0x8000 | 10 : 0);
        CUnitData* unit = Builder(0, 1, kPalisadeType);
        const CIntPoint before = unit->CenterPoint();
        flowtest::Host host([unit](CProcess* parent) -> CProcess* {
            return new CSakuAProcess(parent, unit, kCommandModeDaily);
        });
        host.RunUntilBack();
        // The centre stays the same in the case under construction and must change in the other,
        // so one comparison covers both.
        EXPECT_EQ(unit->CenterPoint() == before, building);
    }
}

TEST_F(FieldWorksTest, IssuingTheWorkGivesTheUnitItsSquareOrder) {
    CUnitData* unit = Builder(0, 2, kCampType);
    // A left-over target square is planted here, since issuing the order has to drop it and leave
    // -1.
    unit->SetTargetSquareIndex(5);
    flowtest::Host host([unit](CProcess* parent) -> CProcess* {
        return new CJinProcess(parent, unit, kCommandModeIssue);
    });
    host.RunUntilBack();
    EXPECT_EQ(unit->GetOrderType(), 40);
    // The order points at the square and not at the building record on it.
    EXPECT_EQ(unit->GetOrderTargetId(), world.Square(kSiteX, 0)->GetTypedId());
    EXPECT_EQ(unit->GetTargetSquareIndex(), -1);
}

TEST_F(FieldWorksTest, AUnitWithoutAWorkOrderIsRefusedAndGoesHome) {
    CUnitData* unit = Builder(0, 2, kCampType);
    // The construction order is replaced by one aimed at the home city, so the process finds no
    // work to carry out and turns the unit back.
    unit->SetCurrentOrder(CKougekiOrder(home->GetTypedId()));
    flowtest::Host host([unit](CProcess* parent) -> CProcess* {
        return new CTorideProcess(parent, unit, kCommandModeStaged);
    });
    host.RunUntilBack();
    EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandRetreat);
}

TEST_F(FieldWorksTest, StructureMeritTeachesTheOfficersOfTheUnit) {
    flowtest::LoadTactic(19, {6});
    flowtest::LoadTactic(20, {6});
    CUnitData* unit = Builder(0, 2, kCampType, 10);
    // With the leader the unit now has three officers, all with leadership 10, which leaves room
    // for it to rise.
    for (int n = 0; n < 2; ++n) {
        unit->AddOfficer(world.AddPerson(20 + n, kStatusOfficer, 10));
    }
    // The stone sentinel teaches tactic 20, the palisade and the camp 19; the other one must stay
    // unknown.
    struct Case {
        int type;
        int tactic;
        int other;
    } cases[] = {{kStoneSentinelType, 20, 19}, {kPalisadeType, 19, 20}, {kCampType, 19, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        site->SetBuildingType(c.type);
        int learned = 0;
        int raised = 0;
        for (int round = 0; round < 300; ++round) {
            std::vector<int> exp;
            std::vector<int> leadership;
            for (CPersonData* officer : unit->Officers()) {
                // Both tactics are forgotten again in each round, so every officer gets a new try
                // and the tries can be counted.
                officer->SetTacticKnown(19, false);
                officer->SetTacticKnown(20, false);
                officer->SetCategoryExp(kFieldWorkExpCategory, 500 + round);
                exp.push_back(officer->GetCategoryExp(kFieldWorkExpCategory));
                // Leadership is not reset between rounds, so the value before the call is kept and
                // only this round's rise is counted.
                leadership.push_back(officer->AbilityValue(0, 0));
            }
            GiveStructureMerit(unit, site, kFieldWorkExpCategory);
            int raisedNow = 0;
            for (size_t i = 0; i < unit->Officers().size(); ++i) {
                CPersonData* officer = unit->Officers()[i];
                // The experience grows by 3 for each officer, whether or not he learns anything.
                EXPECT_EQ(officer->GetCategoryExp(kFieldWorkExpCategory), exp[i] + 3);
                EXPECT_FALSE(officer->KnowsTactic(c.other));
                learned += officer->KnowsTactic(c.tactic) ? 1 : 0;
                raisedNow += officer->AbilityValue(0, 0) - leadership[i];
            }
            EXPECT_LE(raisedNow, 1) << "one officer at most tries";
            raised += raisedNow;
        }
        // Far beyond the requirement 70 % of 900 tries learn; 3 % of 300
        // rounds raise leadership.
        EXPECT_NEAR(learned, 630, 60);
        // The margin reaches down to 0, so on its own it would accept that leadership never rises;
        // the next line rules that out.
        EXPECT_NEAR(raised, 9, 9);
        EXPECT_GT(raised, 0);
    }
}

}  // namespace

namespace {

TEST_F(FieldWorksTest, ACompleteShootingStructureMarksItsRockSquaresAfresh) {
    // A stray rock mark on the home city's square (which no rebuilding
    // marks) shows whether the marks were rebuilt; a building that drops
    // rocks marks the squares beside it.
    struct Case {
        // A camp causes a rebuilding only with tactic 39, while type 9 does so without it.
        int type;
        bool tactic39;
        bool rebuilt;
    } cases[] = {{kCampType, false, false}, {kCampType, true, true}, {9, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.tactic39);
        flowtest::LoadWorkType(c.type, 0, 30);
        site->SetDurabilityWord(0);
        CSquareData* stray = world.Square(0, 0);
        stray->SetFlags(CSquareData::kFlagRocks, true);
        CUnitData* unit = Builder(0, kSiteX, c.type);
        BuildDay(unit);
        // The tactic is set between the two days, so it is in place when the second pass completes
        // the building and decides about the marks.
        site->Tactics().Set(39, c.tactic39);
        BuildDay(unit);
        ASSERT_FALSE(site->IsUnderConstruction());
        // A rebuilding wipes the stray mark and sets one beside the site; without it, the stray
        // mark stays and the neighbouring square gets none.
        EXPECT_EQ((stray->GetFlags() & CSquareData::kFlagRocks) == 0, c.rebuilt);
        EXPECT_EQ((world.Square(kSiteX + 1, 0)->GetFlags() & CSquareData::kFlagRocks) != 0,
                  c.rebuilt);
        // Both marks are removed by hand, or a leftover would look like a result in the next case.
        stray->SetFlags(CSquareData::kFlagRocks, false);
        world.Square(kSiteX + 1, 0)->SetFlags(CSquareData::kFlagRocks, false);
        site->Demolish();
        flowtest::LoadWorkType(c.type, 0, 300);
    }
}

}  // namespace

namespace {

TEST_F(FieldWorksTest, ACompleteWorkFreesTheSquareCostCache) {
    // A probe's route east of the site; closing a square on it shows in a
    // new route only once the cached terrain is dropped.
    CUnitData* probe =
        world.AddUnit(5, force, world.AddPerson(40, kStatusOfficer, 60), 1000, 11, 0);
    CKeldDataList route;
    // The count includes the starting square: 11, 10, 9 and 8 make 4.
    ASSERT_EQ(probe->SquareRouteTo(route, world.Square(8, 0)), 4);
    // This closes x = 10, right beside the probe. As the map is one row high, there is no way
    // round it.
    world.SetSquare(10, 0, fixtures::kGrassTerrain, 0, -1, CSquareData::kFlagSides);

    flowtest::LoadWorkType(kPalisadeType, 0, 30);
    CUnitData* unit = Builder(0, kSiteX, kPalisadeType);
    BuildDay(unit);
    // The route still runs across the closed square, which shows that the cached costs answer and
    // that a building day without completion leaves them alone.
    EXPECT_EQ(probe->SquareRouteTo(route, world.Square(8, 0)), 4) << "not complete yet";
    BuildDay(unit);
    ASSERT_FALSE(site->IsUnderConstruction());
    // No way past the closed square: the route holds only the probe's own.
    EXPECT_EQ(probe->SquareRouteTo(route, world.Square(8, 0)), 1);
}

}  // namespace

namespace {

TEST_F(FieldWorksTest, AUnitOfAHostileRealmStandingOnACompleteCampStepsOff) {
    CForceData* other = world.AddForce(1, world.AddPerson(1, kStatusRuler, 60));
    // This relation makes the two realms hostile, which is what the stranger's reaction depends
    // on.
    fixtures::SmallWorld::SetRelation(force, other, 10);
    CChiikiBuildingData* otherCity = world.AddBuilding(1, other, 0, 11, 0, 1000);
    CUnitData* stranger =
        world.AddUnit(5, other, world.AddPerson(40, kStatusOfficer, 60), 1000, kSiteX, 0);
    stranger->SetHome(otherCity);
    stranger->UpdateRect();
    flowtest::LoadWorkType(kCampType, 0, 30);
    // The stranger stands on the site itself, so the builder works from the next square, which is
    // close enough.
    CUnitData* unit = Builder(0, kSiteX + 1, kCampType);

    BuildDay(unit);
    EXPECT_EQ(stranger->CenterSquare().x, kSiteX) << "an unfinished site is nobody's place";
    BuildDay(unit);
    ASSERT_FALSE(site->IsUnderConstruction());
    // Only leaving the site is required; the square the stranger moves to is left open.
    EXPECT_NE(stranger->CenterSquare().x, kSiteX);
}

}  // namespace
