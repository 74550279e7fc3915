/*
 * Tests the plans by which a computer realm sends agents out on stratagems, from their making by
 * CreateAIPlan to a whole turn of the realm. Start gathers targets and agents in the order they
 * will be tried and returns 0 when the plan has no case; MakeProcess then matches a target with an
 * agent and takes the agent off the list. Most tests run on two realms at war, while a second
 * fixture with a long row of squares measures reach in days. Plans read the realm's stored word,
 * the day and the random numbers, so the fixtures set all three before a plan is made.
 */
#include "game/ai/stratagem_plans.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/ai/computer_player_install.h"
#include "game/ai/plan_factory.h"
#include "game/flow/execution/missions.h"
#include "game/flow/execution/stratagems.h"
#include "game/flow/missions/stratagem_values.h"
#include "game/flow/turns/force_turn.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/two_realms.h"
#include "tests/game/ai/ai_test_support.h"
#include "tests/game/ai/army_test_support.h"
#include "tests/game/flow/flow_host.h"

namespace {

using fixtures::kIntelligence;
using fixtures::kLeadership;
using fixtures::kWar;

using Records = std::vector<CGameData*>;

// As a vector the records can be compared with one EXPECT_EQ, which checks their order as well as
// their presence.
Records RecordsOf(const CKeldDataList& list) {
    return Records(list.begin(), list.end());
}

// The two realms at war, A's policy aimed at B. Columns 2..4 belong to city
// B, so that B's city borders A's; A's corps city at x 5 borders only B's.
// A's agents stand in city A; B's armies take the field at x 3 (beside
// city A) or x 5 (beside city B only).
class StratagemPlanTest : public ::testing::Test {
protected:
    StratagemPlanTest() {
        for (int x = 2; x <= 4; ++x) {
            for (int y = 0; y < 3; ++y) {
                scene.world.SetSquare(x, y, fixtures::kGrassTerrain, 0, 1);
            }
        }
        // Which cities border each other follows from the squares changed above, so the old
        // adjacency has to be dropped before a plan asks for it.
        InvalidateAllAdjacency();
        aitest::SetDays(0, 400);
        CParamWord word = AIWordOf(a);
        word.SetForceRef(b);
        AIStoreWord(a, word);
        // Enough for a relief, which wants 6,000 soldiers in its staging city.
        cityA->SetGarrisonSoldiers(10000, 0);
        // The ruler serves in city A too, but is never able enough to act.
        Able(scene.rulerA, 10, 10, 10);
        game_srand(7);
    }

    // Writes the base value and the current one alike, so it makes no difference which of them a
    // plan or a success value reads.
    static void SetAbility(CPersonData* person, int k, int value) {
        person->SetBaseAbility(k, value);
        person->SetAbility(k, value);
    }
    static CPersonData* Able(CPersonData* person, int leadership, int war, int intelligence) {
        SetAbility(person, kLeadership, leadership);
        SetAbility(person, kWar, war);
        SetAbility(person, kIntelligence, intelligence);
        return person;
    }
    // Officer n of the building's force, stationed there.
    CPersonData* Station(CChiikiBuildingData* building, int n, int leadership, int war,
                         int intelligence) {
        CPersonData* person =
            Able(scene.world.AddPerson(n, kStatusOfficer), leadership, war, intelligence);
        person->SetHomeForce(static_cast<CForceData*>(building->GetForce()));
        building->Garrison().AddOfficer(person);
        return person;
    }
    // The order of the abilities is not that of Station: intelligence comes first here, since it
    // is what most tests vary, and leadership last.
    CPersonData* Agent(int n, int intelligence, int war = 50, int leadership = 50) {
        return Station(cityA, n, leadership, war, intelligence);
    }
    // B's army i in the field at (x, 1), led by person n.
    CUnitData* EnemyArmy(int i, int n, int x, int soldiers = 5000, int leadership = 50,
                         int intelligence = 50) {
        CUnitData* unit = scene.AddArmy(i, b, n, cityB, soldiers, x, 1);
        // The leader's war ability is fixed at 50. His leadership and intelligence are parameters
        // because targets are chosen and sorted by them.
        Able(unit->GetLeader(), leadership, 50, intelligence);
        return unit;
    }
    // The army marches on city A.
    void AttackA(CUnitData* unit) {
        // A false report needs both parts: the attack order and a target that belongs to the
        // actor. An army that merely stands in the field is no target for it.
        unit->SetOrderType(CUnitData::kCommandAttack, false);
        unit->SetOrderTargetId(cityA->GetTypedId());
    }
    // Realm C with its city 3 at x 11, beside B's.
    CForceData* RealmCBesideB() {
        CForceData* c = scene.world.AddForce(3, scene.world.AddPerson(3, kStatusRuler));
        auto* cityC = static_cast<CCityData*>(scene.world.AddBuilding(3, c, 0, 11, 1, 1000));
        // A city is its own city, and it must also be in its realm's list; the column of squares
        // below then gives it land that touches B's.
        cityC->SetCity(cityC);
        c->AddCity(cityC);
        for (int y = 0; y < 3; ++y) {
            scene.world.SetSquare(11, y, fixtures::kGrassTerrain, 0, 3);
        }
        InvalidateAllAdjacency();
        return c;
    }
    // The realm's upper (else lower) group bit.
    static void SetGroup(CForceData* force, bool upper, bool on) {
        // The word also holds the realm the policy is aimed at. It is therefore read, changed in
        // one bit and stored again; storing a new word would lose A's aim at B.
        CParamWord word = AIWordOf(force);
        if (upper) {
            word.SetFlag7(on);
        } else {
            word.SetFlag8(on);
        }
        AIStoreWord(force, word);
    }

    // Must stay ahead of the pointers below: members are initialised in the order of their
    // declaration, and these are copied out of the scene.
    fixtures::TwoRealms scene;
    CForceData* a = scene.a;
    CForceData* b = scene.b;
    CCityData* cityA = scene.cityA;
    CCityData* cityB = scene.cityB;
};

TEST(StratagemPlanFactory, EachStratagemTypeMakesItsOwnPlan) {
    fixtures::TwoRealms scene;
    const struct Case {
        int type;
        bool (*is)(const CAIPlan*);
    } cases[] = {
        {25, [](const CAIPlan* p) { return dynamic_cast<const CAIGihouPlan*>(p) != nullptr; }},
        {26, [](const CAIPlan* p) { return dynamic_cast<const CAIKakuranPlan*>(p) != nullptr; }},
        {27, [](const CAIPlan* p) { return dynamic_cast<const CAIGekireiPlan*>(p) != nullptr; }},
        {28, [](const CAIPlan* p) { return dynamic_cast<const CAIKyuuenPlan*>(p) != nullptr; }},
        {29, [](const CAIPlan* p) { return dynamic_cast<const CAIRikanPlan*>(p) != nullptr; }},
        {30, [](const CAIPlan* p) { return dynamic_cast<const CAIYakiuchiPlan*>(p) != nullptr; }},
        {31, [](const CAIPlan* p) { return dynamic_cast<const CAIDasshuPlan*>(p) != nullptr; }},
        {32, [](const CAIPlan* p) { return dynamic_cast<const CAIRyuugenPlan*>(p) != nullptr; }},
    };
    // The plans are made but never started, so bare realms without a policy or agents will do. The
    // cast proves the class, GetKind that the plan carries the number it was made with.
    for (const Case& c : cases) {
        std::unique_ptr<CAIPlan> plan(CreateAIPlan(c.type, nullptr, scene.a));
        ASSERT_NE(plan, nullptr) << c.type;
        EXPECT_TRUE(c.is(plan.get())) << c.type;
        EXPECT_EQ(plan->GetKind(), c.type);
    }
}

TEST(StratagemAdvice, AFirmAdviceOverridesTheSuccessValue) {
    const struct Case {
        int advice;
        int value;
        int chance;
    } cases[] = {
        {kAdviceSuccess, 3, 100},
        {kAdviceFailure, 35, 0},
        {kAdviceImpossible, 17, 17},
        {-1, 17, 17},
        {2, -4, -4},
    };
    // Firm advice replaces the value outright: 3 becomes 100 and 35 becomes 0. With any other
    // advice listed here the value passes through as it is, even a negative one such as -4.
    for (const Case& c : cases) {
        EXPECT_EQ(AIChanceFromAdvice(c.advice, c.value), c.chance) << c.advice << " " << c.value;
    }
}

TEST_F(StratagemPlanTest, AnOfficersHomeCityIsHisBuildingsCity) {
    CChiikiBuildingData* outpost = scene.world.AddBuilding(50, a, -1, 0, 0, 1000);
    // The outpost is a building of its own that belongs to city A's region, so its officer has to
    // be traced through the building to the city.
    outpost->SetCity(cityA);
    CPersonData* inCity = Agent(10, 60);
    CPersonData* inOutpost = Station(outpost, 11, 50, 50, 50);
    CPersonData* nowhere = scene.world.AddPerson(12, kStatusFree);
    EXPECT_EQ(AIHomeCityOf(inCity), cityA);
    EXPECT_EQ(AIHomeCityOf(inOutpost), cityA);
    EXPECT_EQ(AIHomeCityOf(nowhere), nullptr);
    EXPECT_EQ(AIHomeCityOf(nullptr), nullptr);
}

// --- Targets ---------------------------------------------------------------------------------

TEST_F(StratagemPlanTest, DisturbTakesStrongArmiesInFormationUnderWeakLeadersWeakestFirst) {
    Agent(10, 70);
    // Armies 1 to 4 each miss one condition: 4,999 soldiers instead of 5,000, a broken state,
    // formation 27, and a leader of 81 where 80 still passes.
    CUnitData* led60 = EnemyArmy(0, 20, 3, 5000, 60);
    EnemyArmy(1, 21, 3, 4999, 60);
    EnemyArmy(2, 22, 3, 5000, 60)->SetState(kUnitBroken);
    EnemyArmy(3, 23, 3, 5000, 60)->SetFormationIndex(27);
    EnemyArmy(4, 24, 3, 5000, 81);
    // The largest army, yet it comes last in the expected list: the order follows the leader's
    // leadership and not the number of soldiers.
    CUnitData* led80 = EnemyArmy(5, 25, 3, 9000, 80);
    CUnitData* led40 = EnemyArmy(6, 26, 3, 5000, 40);
    CAIKakuranPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{led40, led60, led80}));
}

TEST_F(StratagemPlanTest, FalseReportTargetsOnlyArmiesAttackingTheActorCleverestLast) {
    Agent(10, 70);
    CUnitData* clever = EnemyArmy(0, 20, 3, 5000, 50, 80);
    CUnitData* dull = EnemyArmy(1, 21, 3, 5000, 50, 30);
    EnemyArmy(2, 22, 3, 5000, 50, 10);  // marching, not attacking
    // The clever army was made first, so the expected order, 30 before 80, comes from sorting by
    // intelligence and not from the order of the records.
    AttackA(clever);
    AttackA(dull);
    CAIGihouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{dull, clever}));
}

TEST_F(StratagemPlanTest, EncourageAndReliefChooseOwnArmiesThatNeedThem) {
    Agent(10, 70, 50, 70);
    // Army i is led by person 20 + i, which keeps the leaders apart from the agent, person 10.
    auto own = [this](int i, int soldiers, int morale, bool engaged) {
        CUnitData* unit = scene.AddArmy(i, a, 20 + i, cityA, soldiers, 3, 1);
        unit->SetMorale(morale);
        unit->SetEngaged(engaged ? 1 : 0);
        return unit;
    };
    // Encourage: engaged, morale at most 80, not elated; lowest morale first.
    CUnitData* low = own(0, 5000, 30, true);
    CUnitData* eighty = own(1, 5000, 80, true);
    // One point above the limit that the army before it just meets.
    own(2, 5000, 81, true);
    own(3, 5000, 30, false);
    own(4, 5000, 30, true)->SetState(kUnitElated);
    {
        CAIGekireiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{low, eighty}));
    }
    // Empties the five records, so that the armies made for the first half cannot turn up among
    // the targets of the second.
    for (int i = 0; i <= 4; ++i) {
        GetUnitData(i)->Clear();
    }
    // Relief: room of 3,000 under the leader's 10,000, morale above 24, no
    // transport, on the march only while fighting; fewest soldiers first.
    CUnitData* room3000 = own(0, 7000, 50, false);
    // Leaves room for 10,000 - 7,001 = 2,999 soldiers, one too few.
    own(1, 7001, 50, false);
    own(2, 5000, 24, false);
    own(3, 5000, 50, false)->SetOrderType(CUnitData::kCommandTransport, false);
    own(4, 5000, 50, false)->SetOrderType(CUnitData::kCommandMarch, false);
    // Passes on two counts: its morale of 25 is just above the limit, and it is fighting, which
    // makes up for the march order that rules out army 4. With 6,000 soldiers it comes before the
    // army of 7,000.
    CUnitData* fighting = own(5, 6000, 25, true);
    fighting->SetOrderType(CUnitData::kCommandMarch, false);
    CAIKyuuenPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{fighting, room3000}));
}

TEST_F(StratagemPlanTest, ReliefNeedsAStagingCityOfSixThousandSoldiers) {
    Agent(10, 70, 50, 70);
    scene.AddArmy(0, a, 20, cityA, 1000, 3, 1);
    const struct Case {
        int soldiers;
        int started;
    } cases[] = {{6000, 1}, {5999, 0}};
    // The army in the field has 1,000 soldiers and so plenty of room; the garrison of city A is
    // all that decides between the two cases.
    for (const Case& c : cases) {
        cityA->SetGarrisonSoldiers(c.soldiers, 0);
        CAIKyuuenPlan plan(nullptr, a);
        EXPECT_EQ(plan.Start(), c.started) << c.soldiers;
    }
}

TEST_F(StratagemPlanTest, SowDiscordTurnsLoyalDullOfficersAndSendsTheDullestAgentFirst) {
    CPersonData* sharp = Agent(10, 95);
    CPersonData* dull = Agent(11, 60);
    Agent(12, 44);  // below the window
    // At the edge of both limits, with intelligence 90 and loyalty 70. The two officers after him
    // each fail one of them, with intelligence 91 and with loyalty 69.
    CPersonData* target = Station(cityB, 30, 50, 50, 90);
    target->SetLoyalty(70);
    Station(cityB, 31, 50, 50, 91)->SetLoyalty(90);
    Station(cityB, 32, 50, 50, 50)->SetLoyalty(69);
    // Loyal enough to pass that limit, yet the ruler is missing from the expected targets.
    scene.rulerB->SetLoyalty(100);
    CAIRikanPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{target}));
    EXPECT_EQ(RecordsOf(plan.GetAgents()), (Records{dull, sharp}));
}

TEST_F(StratagemPlanTest, FireAndSeizeStrikeUsableBuildingsOfTheTargetRealm) {
    Agent(10, 50, 90);
    cityB->SetDurability(300);
    // The garrison needs a chosen commander, because it is his leadership that both plans look at.
    // The 90 he is given next is the highest that still lets the city be struck.
    cityB->Garrison().ChooseLeader(true);
    SetAbility(scene.rulerB, kLeadership, 90);
    CChiikiBuildingData* weak = scene.world.AddBuilding(50, b, -1, 3, 0, 1000);
    weak->SetCity(cityB);
    weak->SetDurability(50);
    CChiikiBuildingData* thin = scene.world.AddBuilding(51, b, -1, 4, 0, 1000);
    thin->SetCity(cityB);
    thin->SetDurability(49);
    // The most durable building of all, so it would head the list for fire. Its commander's
    // leadership of 91 keeps it out of both lists.
    CChiikiBuildingData* guarded = scene.world.AddBuilding(52, b, -1, 4, 2, 1000);
    guarded->SetCity(cityB);
    guarded->SetDurability(400);
    Station(guarded, 33, 91, 50, 50);
    guarded->Garrison().ChooseLeader(true);
    b->SetFunds(1000);
    {
        // Durability counts for fire alone: 49 drops the thin building here, while the seize plan
        // below takes it.
        CAIYakiuchiPlan fire(nullptr, a);
        ASSERT_EQ(fire.Start(), 1);
        EXPECT_EQ(RecordsOf(fire.GetTargets()), (Records{cityB, weak}))
            << "durability 50 and more, most durable first";
        CAIDasshuPlan seize(nullptr, a);
        ASSERT_EQ(seize.Start(), 1);
        EXPECT_EQ(RecordsOf(seize.GetTargets()), (Records{weak, thin, cityB}))
            << "leaderless first, then by the commander's leadership";
    }
    b->SetFunds(0);
    EXPECT_EQ(CAIDasshuPlan(nullptr, a).Start(), 0) << "nothing to seize from a penniless realm";
    // Gives the funds back, so that the refusals below can only come from the realm being hidden.
    b->SetFunds(1000);
    b->SetInfoHidden(true);
    EXPECT_EQ(CAIYakiuchiPlan(nullptr, a).Start(), 0);
    EXPECT_EQ(CAIDasshuPlan(nullptr, a).Start(), 0);
}

// A long row of squares (5 points each, 30 points a day): A's city 0 at x 0
// lies 34 days from x 199, A's city 2 at x 120 only 14. B's city 1 holds x
// 199 with its ruler, C's city 3 beside it x 198.
class StratagemReachTest : public ::testing::Test {
protected:
    // The days in the comment above are rounded up: 199 squares x 5 points = 995, at 30 a day
    // 33.2, so 34 days; from x 120 it is 79 x 5 = 395, or 13.2, so 14 days. A reach of 30 days
    // lies between the two.
    StratagemReachTest() {
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler, 10));
        rulerB = world.AddPerson(1, kStatusRuler);
        b = world.AddForce(1, rulerB);
        c = world.AddForce(3, world.AddPerson(3, kStatusRuler));
        fixtures::SmallWorld::SetRelation(a, b, 10);
        // A rumour needs a relation above 0 between the two realms it is to part.
        fixtures::SmallWorld::SetRelation(b, c, 5);
        farCity = AddCity(0, a, 0);
        nearCity = AddCity(2, a, 120);
        cityB = AddCity(1, b, 199);
        cityB->Garrison().AddOfficer(rulerB);
        // A second serving person for B; with its ruler alone the rumour plan would not start.
        CPersonData* officer = world.AddPerson(30, kStatusOfficer);
        officer->SetHomeForce(b);
        cityB->Garrison().AddOfficer(officer);
        AddCity(3, c, 198);
        InvalidateAllAdjacency();
        aitest::SetDays(0, 400);
        CParamWord word = AIWordOf(a);
        word.SetForceRef(b);
        AIStoreWord(a, word);
        game_srand(7);
        farAgent = Agent(10, farCity);
        nearAgent = Agent(11, nearCity);
    }

    CCityData* AddCity(int number, CForceData* force, int x) {
        auto* city = static_cast<CCityData*>(world.AddBuilding(number, force, 0, x, 0, 1000));
        city->SetCity(city);
        force->AddCity(city);
        world.SetSquare(x, 0, fixtures::kGrassTerrain, 0, number);
        return city;
    }
    CPersonData* Agent(int n, CCityData* city) {
        CPersonData* person = world.AddPerson(n, kStatusOfficer);
        // Both agents get the same 90 in all four abilities, so nothing but the distance of their
        // cities can tell them apart.
        for (int k = 0; k < 4; ++k) {
            person->SetBaseAbility(k, 90);
            person->SetAbility(k, 90);
        }
        person->SetHomeForce(a);
        city->Garrison().AddOfficer(person);
        return person;
    }

    fixtures::SmallWorld world{200, 1};
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CForceData* c = nullptr;
    CPersonData* rulerB = nullptr;
    CCityData* farCity = nullptr;
    CCityData* nearCity = nullptr;
    CCityData* cityB = nullptr;
    CPersonData* farAgent = nullptr;
    CPersonData* nearAgent = nullptr;
};

TEST_F(StratagemReachTest, AgentsComeOnlyFromCitiesWithinThePlansReach) {
    // At x 190 the army is 950 points from the far city, 32 days, and 350 points from the near
    // one, 12 days. Only the near agent is within the 30 days.
    CUnitData* army = world.AddUnit(0, b, world.AddPerson(20, kStatusOfficer, 20), 5000, 190, 0);
    army->SetHome(cityB);
    CAIKakuranPlan disturb(nullptr, a);
    ASSERT_EQ(disturb.Start(), 1);
    EXPECT_EQ(RecordsOf(disturb.GetAgents()), (Records{nearAgent})) << "30 days of an army";
    // B's ruler sits in his city: the rumour measures from there.
    CAIRyuugenPlan rumour(nullptr, a);
    // The ruler sits at x 199, so the far agent would need 34 days to reach him.
    ASSERT_EQ(rumour.Start(), 1);
    EXPECT_EQ(rumour.GetSecondForce(), c);
    EXPECT_EQ(RecordsOf(rumour.GetAgents()), (Records{nearAgent})) << "30 days of a ruler";
    // Sow discord reaches everywhere.
    CPersonData* target = world.AddPerson(31, kStatusOfficer);
    // Serving B with loyalty 90, he is someone that discord can be sown with.
    target->SetHomeForce(b);
    cityB->Garrison().AddOfficer(target);
    target->SetLoyalty(90);
    CAIRikanPlan discord(nullptr, a);
    ASSERT_EQ(discord.Start(), 1);
    EXPECT_EQ(discord.GetAgents().GetCount(), 2);
}

// --- Agents and their chances ------------------------------------------------------------------

TEST_F(StratagemPlanTest, AgentsComeFromCitiesWithinReachAndAbleEnough) {
    // 45 is the lowest intelligence that passes; the next agent misses it by one point. The third
    // would be the best of them, but he has already acted.
    CPersonData* able = Agent(10, 45);
    Agent(11, 44);
    CPersonData* acted = Agent(12, 90);
    acted->SetFlagMask(CPersonData::kFlagActed, true);
    AttackA(EnemyArmy(0, 20, 3));
    CAIGihouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(RecordsOf(plan.GetAgents()), (Records{able}));
}

TEST_F(StratagemPlanTest, AFalseReportValueOfFifteenPassesAndFourteenDoesNot) {
    // Best intelligence of the army 60: (I - 60 + 10) x 3 / 4.
    CUnitData* army = EnemyArmy(0, 20, 3, 5000, 50, 60);
    AttackA(army);
    const struct Case {
        int intelligence;
        int value;
        bool ranked;
    } cases[] = {{70, 15, true}, {69, 14, false}};
    int n = 10;
    // 70 gives 20 x 3 / 4 = 15 and 69 gives 19 x 3 / 4 = 14.25, cut to 14. Both agents are able
    // enough to be on the plan's list, so the difference shows in RankCandidates and not in Start.
    for (const Case& c : cases) {
        CPersonData* agent = Agent(n++, c.intelligence);
        // Checks the value itself first, so that a change in the formula is not mistaken for a
        // change in the limit.
        ASSERT_EQ(FalseReportValue(agent, army, 1), c.value);
        CAIGihouPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        CPersonList out;
        EXPECT_EQ(plan.RankCandidates(out, plan.GetAgents(), army, 0) != 0, c.ranked)
            << c.intelligence;
        // Otherwise the agent of 70 would still be there to pass in the second case.
        cityA->Garrison().RemoveOfficer(agent);
    }
}

TEST_F(StratagemPlanTest, TheStrategistsFirmAdviceOutweighsTheSuccessValue) {
    CPersonData* strategist = Able(scene.world.AddPerson(40, kStatusStrategist), 50, 50, 60);
    a->SetStrategist(strategist);
    CUnitData* army = EnemyArmy(0, 20, 3, 5000, 50, 40);
    AttackA(army);
    // Intelligence runs from 30 to 96 in steps of 6. Against an army of 40 the value is (I - 30) x
    // 3 / 4. The agents below 45 never get onto the plan's list, so the one of 48 is the only
    // listed agent with a value under 15: 18 x 3 / 4 = 13. From 54 on the value is 18 or more.
    for (int n = 0; n < 12; ++n) {
        Agent(100 + n, 30 + 6 * n);
    }
    int vetoed = 0;
    int vouched = 0;
    // The advice differs from day to day, so sixty days are tried to meet the cases in which it
    // contradicts the value.
    for (int day = 400; day < 460; ++day) {
        aitest::SetDays(0, day);
        CAIGihouPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        CPersonList out;
        // The result is not checked, as there may be days on which nobody passes; the loops below
        // look at the list itself.
        plan.RankCandidates(out, plan.GetAgents(), army, 0);
        // Higher than any value here can be, the best agent reaching 66 x 3 / 4 = 49, so the first
        // one ranked always passes the comparison.
        int previous = 1000;
        for (CGameData* record : plan.GetAgents()) {
            auto* agent = static_cast<CPersonData*>(record);
            CPersonList one;
            one.AddTail(agent);
            // A process for this agent alone gives the strategist's view of him. It has to match
            // what the plan was told on the same day, or the checks below would not hold.
            const int advice = CGihouProcess(nullptr, one, army).GetAdvice();
            const int value = FalseReportValue(agent, army, 1);
            const bool ranked = out.Contains(agent) != 0;
            if (advice == kAdviceFailure) {
                EXPECT_FALSE(ranked) << "day " << day << " value " << value;
                vetoed += value >= 15 ? 1 : 0;
            } else if (advice == kAdviceSuccess) {
                EXPECT_TRUE(ranked) << "day " << day << " value " << value;
                vouched += value < 15 ? 1 : 0;
            }
        }
        // An agent let in by firm advice is still placed by his plain success value, not by the
        // chance of 100 that let him in.
        for (CGameData* record : out) {
            const int value = FalseReportValue(static_cast<CPersonData*>(record), army, 1);
            EXPECT_LE(value, previous) << "ranked by success value";
            previous = value;
        }
    }
    // Without these two counts the test would also pass if the advice never once disagreed with
    // the value.
    EXPECT_GT(vetoed, 0) << "a good agent the strategist doubted came up";
    EXPECT_GT(vouched, 0) << "a weak agent the strategist trusted came up";
}

// --- Pairs and the run -----------------------------------------------------------------------

TEST_F(StratagemPlanTest, TheFirstTargetWithAnAgentNearbyIsStruck) {
    CPersonData* agent = Agent(10, 90);
    // Tried first (duller), but it stands beside city B only.
    CUnitData* far = EnemyArmy(0, 20, 5, 5000, 50, 30);
    CUnitData* near = EnemyArmy(1, 21, 3, 5000, 50, 40);
    AttackA(far);
    AttackA(near);
    CAIGihouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    // Shows that the far army really is tried first, so that striking the near one means it was
    // passed over.
    ASSERT_EQ(RecordsOf(plan.GetTargets()), (Records{far, near}));
    // The far army finds no agent within reach and stays on the list. The near army and the agent
    // sent against it are both taken off.
    std::unique_ptr<CProcess> process(plan.MakeProcess());
    auto* report = dynamic_cast<CGihouProcess*>(process.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetTarget(), near);
    EXPECT_EQ(report->GetLeader(), agent);
    EXPECT_EQ(RecordsOf(plan.GetTargets()), (Records{far}));
    EXPECT_TRUE(plan.GetAgents().IsEmpty());
    EXPECT_EQ(plan.MakeProcess(), nullptr) << "nobody left for the far army";
}

TEST_F(StratagemPlanTest, AReliefFromAWeakCityTakesItsOtherOfficersOutOfTheRun) {
    CPersonData* first = Agent(10, 50, 50, 90);
    Agent(11, 50, 50, 80);
    // Two armies, so that one is still in need after the first relief has gone and the second
    // agent is dropped for the city's sake, not for want of a target.
    scene.AddArmy(0, a, 20, cityA, 1000, 3, 1);
    scene.AddArmy(1, a, 21, cityA, 2000, 3, 1);
    const struct Case {
        int soldiersLeft;
        int agentsLeft;
    } cases[] = {{6000, 1}, {5999, 0}};
    for (const Case& c : cases) {
        cityA->SetGarrisonSoldiers(9000, 0);
        CAIKyuuenPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_EQ(plan.GetAgents().GetCount(), 2);
        // Lowered after Start, which would itself refuse a city of 5,999. It stands for a city
        // that has grown weak during the run: at 6,000 the other officer stays available, one
        // soldier fewer and he is taken off too.
        cityA->SetGarrisonSoldiers(c.soldiersLeft, 0);
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        ASSERT_NE(process, nullptr);
        // Both agents have the same intelligence; the one with leadership 90 goes before the one
        // with 80.
        EXPECT_EQ(static_cast<CKyuuenProcess*>(process.get())->GetLeader(), first);
        EXPECT_EQ(plan.GetAgents().GetCount(), c.agentsLeft) << c.soldiersLeft;
    }
}

TEST_F(StratagemPlanTest, ARumourMaySendThreeAgentsAtOnePair) {
    // Realm C beside B (city 3 at x 11); B likes C least of its other
    // neighbours, and its own relation toward C is above 0.
    CForceData* c = RealmCBesideB();
    fixtures::SmallWorld::SetRelation(b, c, 5);
    // Brings B to the two serving persons that a rumour needs.
    Station(cityB, 30, 50, 50, 50);
    for (int n = 0; n < 4; ++n) {
        Agent(10 + n, 90 + n);
    }
    CAIRyuugenPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetFirstForce(), b);
    EXPECT_EQ(plan.GetSecondForce(), c);
    std::vector<const CPersonData*> sent;
    // Unlike the false report, which uses up its target, the rumour keeps its pair, and each call
    // sends the next agent at the same two realms.
    for (int k = 0; k < 3; ++k) {
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        auto* rumour = dynamic_cast<CRyuugenProcess*>(process.get());
        ASSERT_NE(rumour, nullptr) << k;
        EXPECT_EQ(rumour->GetForceA(), b);
        EXPECT_EQ(rumour->GetForceB(), c);
        sent.push_back(rumour->GetLeader());
    }
    EXPECT_EQ(sent, (std::vector<const CPersonData*>{GetPersonData(13), GetPersonData(12),
                                                     GetPersonData(11)}))
        << "the cleverest first";
    // Person 10, the least clever of the four, has not been sent yet.
    EXPECT_TRUE(plan.HasMore());
}

TEST_F(StratagemPlanTest, WhenNobodyCanMisleadTheFirstRealmTheRumourWorksOnTheSecond) {
    CForceData* c = RealmCBesideB();
    CCityData* cityC = GetCityData(3);
    // The rumour measures its distance from where a ruler sits, so C's ruler must be in a city
    // before the plan can turn to him.
    cityC->Garrison().AddOfficer(c->GetRuler());
    fixtures::SmallWorld::SetRelation(b, c, 5);
    Station(cityB, 30, 50, 50, 50);
    // B's ruler sees through any agent: 90 - (115 + 60) / 2 = 3.
    Able(scene.rulerB, 50, 50, 115);
    CPersonData* agent = Agent(10, 90);
    CPersonData* officerC = Station(cityC, 40, 50, 50, 50);
    const struct Case {
        int relationAC;
        int serving;  // C's officers besides its ruler
        bool swapped;
    } cases[] = {{10, 1, true}, {100, 1, false}, {10, 0, false}};
    // B's ruler cannot be misled in any row, so the outcome depends on C. With a relation of 10 to
    // A and an officer beside its ruler C is worked on instead; a relation of 100 or a ruler
    // without officers rules that out, and no process is made.
    for (const Case& k : cases) {
        fixtures::SmallWorld::SetRelation(a, c, k.relationAC);
        if (k.serving == 0) {
            // The officer is gone for good after this, so the row without him has to be the last.
            cityC->Garrison().RemoveOfficer(officerC);
            officerC->Clear();
        }
        CAIRyuugenPlan plan(nullptr, a);
        // Start succeeds in all three rows: the pair is found, and the failure shows up when an
        // agent is to be sent.
        ASSERT_EQ(plan.Start(), 1);
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        auto* rumour = dynamic_cast<CRyuugenProcess*>(process.get());
        if (!k.swapped) {
            EXPECT_EQ(process, nullptr) << k.relationAC << " " << k.serving;
            continue;
        }
        ASSERT_NE(rumour, nullptr);
        EXPECT_EQ(rumour->GetLeader(), agent);
        // The process names the realms the other way round, with the one being worked on first.
        EXPECT_EQ(rumour->GetForceA(), c);
        EXPECT_EQ(rumour->GetForceB(), b);
        EXPECT_EQ(plan.GetFirstForce(), b) << "the pair itself stays";
    }
}

TEST_F(StratagemPlanTest, ARumourNeedsATargetRealmOfTwoServingPersons) {
    CForceData* c = RealmCBesideB();
    Agent(10, 90);
    EXPECT_EQ(CAIRyuugenPlan(nullptr, a).Start(), 0) << "B's ruler alone";
    Station(cityB, 30, 50, 50, 50);
    EXPECT_EQ(CAIRyuugenPlan(nullptr, a).Start(), 1);
    // At 0 there is nothing left to spoil between the two, though B still has its second officer.
    fixtures::SmallWorld::SetRelation(b, c, 0);
    EXPECT_EQ(CAIRyuugenPlan(nullptr, a).Start(), 0) << "B hates C already";
}

TEST_F(StratagemPlanTest, GroupsChangeHowOftenAStratagemIsTried) {
    Agent(10, 70);
    AttackA(EnemyArmy(0, 20, 3));
    const int plain =
        armytest::RatePercent(3, 400, [this] { return CAIGihouPlan(nullptr, a).Start() != 0; });
    EXPECT_EQ(plain, 100);
    // The actor's own lower group bit halves the tries. Each draw makes a new plan, because the
    // chance is taken in Start.
    SetGroup(a, false, true);
    const int lower =
        armytest::RatePercent(3, 400, [this] { return CAIGihouPlan(nullptr, a).Start() != 0; });
    EXPECT_GE(lower, 40);
    EXPECT_LE(lower, 60);
    // Cleared before B's bit is set, or the two reductions would act together. The upper bit on
    // the target realm alone brings the rate down to about a quarter.
    SetGroup(a, false, false);
    SetGroup(b, true, true);
    const int upper =
        armytest::RatePercent(3, 400, [this] { return CAIGihouPlan(nullptr, a).Start() != 0; });
    // 400 draws at 25 % scatter by about 2 points, so 17 to 33 is wide enough for chance and still
    // apart from the range of 40 to 60 above.
    EXPECT_GE(upper, 17);
    EXPECT_LE(upper, 33);
}

TEST_F(StratagemPlanTest, ADisturbPlanRunSendsItsAgentsIntoTheField) {
    Agent(10, 90);
    Agent(11, 85);
    CUnitData* first = EnemyArmy(0, 20, 3, 5000, 20);
    CUnitData* second = EnemyArmy(1, 21, 3, 5000, 30);
    // Runs the plan as a child process to its end instead of calling its steps by hand, so Start,
    // the pairing and the sending all happen as they would in play.
    flowtest::Host host([this](CProcess* parent) { return CreateAIPlan(kDisturbCode, parent, a); });
    host.RunUntilBack();
    EXPECT_EQ(host.returns, 1);
    std::vector<CGameData*> targets;
    // An agent on his way is a unit of his own, whose order type is the plan's number and whose
    // order target is the army he was sent against. The armies of B carry other orders and are
    // skipped.
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (unit->IsValid() && unit->GetOrderType() == kDisturbCode) {
            targets.push_back(GetDataById(unit->GetOrderTargetId()));
        }
    }
    // One agent for each army, with the one under the weaker leader, 20 against 30, struck first.
    EXPECT_EQ(targets, (Records{first, second}));
}

TEST_F(StratagemPlanTest, AComputerRealmAtWarSendsAgentsInItsTurn) {
    fixtures::ScratchSaves saves;
    for (int i = 0; i < kAreaCount; ++i) {
        GetAreaData(i)->Clear();
        GetAreaData(i)->SetIndex(i);
    }
    // Strong in all three abilities, so that whichever stratagem the turn tries has agents able
    // enough for it.
    for (int n = 0; n < 6; ++n) {
        Agent(100 + n, 90, 90, 90);
    }
    // Large enough and badly enough led to be disturbed; the second army also attacks city A,
    // which opens the way for a false report.
    EnemyArmy(0, 20, 3, 8000, 20, 20);
    AttackA(EnemyArmy(1, 21, 3, 8000, 20, 20));
    a->SetFunds(20000);
    b->SetFunds(20000);
    // Seeded again just before the turn, so that the draws of the run do not depend on the setting
    // up.
    game_srand(3);

    // Has to outlive the host's run, which relies on the computer player it puts in place.
    CComputerPlayerInstall install;
    flowtest::Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
    host.RunUntilBack(20000);
    ASSERT_EQ(host.returns, 1);

    int stratagems = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        // The stratagem codes follow one another, with the false report first and the rumour last,
        // so a range covers them all.
        if (IsValidData(unit) && unit->GetForce() == a &&
            unit->GetOrderType() >= kFalseReportCode && unit->GetOrderType() <= kRumourCode) {
            ++stratagems;
        }
    }
    // Which stratagems come up is a matter of chance and of the turn's other plans, so no more
    // than one is asked for.
    EXPECT_GE(stratagems, 1);
}

}  // namespace
