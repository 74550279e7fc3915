/*
 * Checks which aim the policy plan chooses for a realm and stores in that force's AI word, as a
 * code with a force, building or area as its target. The tests change owners, relations or
 * development on a small row of buildings, run the plan through Decide and read the word back. A
 * stored aim can outlast the next run, so tests that need a fresh choice blank the word first, and
 * a change of owner has to be followed by InvalidateAllAdjacency. The later tests question the
 * plan's parts directly: when to decide again, the stance toward a force, the key that ranks
 * targets and the setters.
 */
#include "game/ai/houshin_plan.h"

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_shared.h"
#include "game/ai/ai_word.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

// The type of the scene's forts (a port class): 100 durability at most.
constexpr int kPortType = 1;

// A row of squares, one building each, left to right:
//   x 0 city 0 (realm A, area 0), x 1 fort 50 (A, city 0),
//   x 2 fort 51 (realm B, city 1), x 3 city 1 (B, area 1),
//   x 5 city 2 (realm C, area 2), x 6 fort 52 (C, city 2).
// Square 4 belongs to nobody, so C borders nobody. Every realm's cities and
// forts are fully developed (100) unless a test says otherwise.
class PolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        aitest::LoadBuildingType(kPortType, 100);
        // Areas are reached through a global lookup and not through `world`, so they are cleared
        // and numbered again for each test. The last test, for one, writes link words into three
        // of them.
        for (int i = 0; i < kAreaCount; ++i) {
            GetAreaData(i)->Clear();
            GetAreaData(i)->SetIndex(i);
        }
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        c = world.AddForce(2, world.AddPerson(2, kStatusRuler));
        cityA = AddCity(0, a, 0);
        fortA = AddFort(50, a, cityA, 1);
        // The new city goes straight into AddFort as the fort's parent, which is why cityB is then
        // looked up by its number.
        fortB = AddFort(51, b, AddCity(1, b, 3), 2);
        cityB = GetCityData(1);
        cityC = AddCity(2, c, 5);
        fortC = AddFort(52, c, cityC, 6);
        fixtures::SmallWorld::SetRelation(a, b, 10);
        fixtures::SmallWorld::SetRelation(a, c, 10);
        // Neighbours are worked out from the squares and their owners, so what was known of them
        // is dropped once the row stands.
        InvalidateAllAdjacency();
        aitest::SetDays(0, 0);
        game_srand(5);
    }
    // The building type was loaded into a shared table, so it is taken out again for the tests
    // that follow.
    void TearDown() override { GetFixedBuildingData(kPortType)->Clear(); }

    CCityData* AddCity(int number, CForceData* owner, int x) {
        // The cast holds because numbers 0 to 2 are city records; GetCityData(1) finds the same
        // object. The number also serves as the area, so city 1 lies in area 1.
        auto* city = static_cast<CCityData*>(world.AddBuilding(number, owner, -1, x, 0, 100));
        city->SetAreaIndex(number);
        SetCityLevel(city, 100);
        return city;
    }
    CChiikiBuildingData* AddFort(int number, CForceData* owner, CCityData* city, int x) {
        CChiikiBuildingData* fort = world.AddBuilding(number, owner, kPortType, x, 0, 100);
        // A fort gets its area by way of its city: fort 51 belongs to city 1 and so counts toward
        // area 1, which the area tests below expect.
        fort->SetCity(city);
        return fort;
    }
    // Farmland and commerce at `percent` of 100, patrol at percent x 10.
    static void SetCityLevel(CCityData* city, int percent) {
        city->SetMaxFarming(100);
        city->SetMaxCommerce(100);
        city->SetFarming(percent);
        city->SetCommerce(percent);
        // Order is kept on a scale ten times as long, so a level of 49 becomes 490 and
        // AICityDevelopment still comes out at 49.
        city->SetPublicOrder(percent * 10);
    }
    // Durability and garrison morale at `percent`.
    static void SetFortLevel(CChiikiBuildingData* fort, int percent) {
        // The percentage can be stored as it is because the port type's maximum durability is 100.
        fort->SetDurabilityWord(static_cast<uint16_t>(percent));
        fort->Garrison().SetMorale(percent);
    }
    // The realm leaves the map: C has nothing, so two realms remain.
    void RemoveRealmC() {
        // The cast gives both elements the same pointer type, which the braced list needs.
        for (CChiikiBuildingData* building : {static_cast<CChiikiBuildingData*>(cityC), fortC}) {
            building->Clear();
        }
        c->Clear();
        InvalidateAllAdjacency();
    }
    // Runs the policy plan for the force the way its thinker does.
    static void Decide(CForceData* force) {
        // The plan itself is thrown away; its result lives on in the force's word, where the next
        // Decide finds it as the standing aim.
        CAIHoushinPlan plan(nullptr, force);
        plan.RunToCompletion();
    }
    static int Code(const CForceData* force) { return AIPolicyCodeOf(force); }

    fixtures::SmallWorld world{8, 1};
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CForceData* c = nullptr;
    CCityData* cityA = nullptr;
    CCityData* cityB = nullptr;
    CCityData* cityC = nullptr;
    CChiikiBuildingData* fortA = nullptr;
    CChiikiBuildingData* fortB = nullptr;
    CChiikiBuildingData* fortC = nullptr;
};

TEST_F(PolicyTest, RealmWithoutFrontierTakesPolicyFiveUnlessAllianceOrCoalitionDecide) {
    Decide(c);
    EXPECT_EQ(Code(c), kPolicyNoFrontier);
    EXPECT_EQ(AIWordOf(c).GetForce(), nullptr);

    // A standing aim is decided again only now and then: start afresh.
    AIStoreWord(c, CParamWord());
    // C still borders nobody, so the aim at fort 51 can come only from the alliance and its
    // target.
    c->SetAlly(a);
    c->SetAllianceTarget(fortB->GetTypedId());
    Decide(c);
    EXPECT_EQ(Code(c), kPolicyTakeBuilding);
    EXPECT_EQ(AIWordOf(c).GetBuilding(), fortB);

    // The alliance is ended first so that it cannot decide again. The coalition then takes a
    // member, C, and a target, B, and needs no common border.
    c->ClearAlliance();
    c->SetCoalitionMember(true);
    b->SetCoalitionTarget(true);
    AIStoreWord(c, CParamWord());
    Decide(c);
    EXPECT_EQ(Code(c), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(c).GetForce(), b);
}

TEST_F(PolicyTest, InAWorldOfTwoRealmsTheComputerAimsAtTheOtherUnlessFriendly) {
    RemoveRealmC();
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(a).GetForce(), b);

    // The word is not blanked here: a war aim against a force that has become friendly is itself a
    // reason to decide again.
    fixtures::SmallWorld::SetRelation(a, b, 90);
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyNone) << "not hostile: the developed realm's fallback";
}

TEST_F(PolicyTest, FallbackChoosesByTheDevelopmentOfCitiesAndBuildings) {
    RemoveRealmC();
    fixtures::SmallWorld::SetRelation(a, b, 90);
    // Below 50 counts as undeveloped: 49 asks for development, while 50 on both sides leaves the
    // realm without an aim.
    struct Case {
        int city;
        int fort;
        int code;
    } cases[] = {
        {49, 100, kPolicyDevelopCities},   {50, 50, kPolicyNone},
        {50, 49, kPolicyDevelopBuildings}, {51, 49, kPolicyDevelopBuildings},
        {100, 100, kPolicyNone},
    };
    for (const Case& k : cases) {
        SetCityLevel(cityA, k.city);
        SetFortLevel(fortA, k.fort);
        // A owns one city and one fort, so the level given to each is also the realm's average.
        ASSERT_EQ(AICityDevelopment(a), k.city);
        ASSERT_EQ(AIBuildingDevelopment(a), k.fort);
        AIStoreWord(a, CParamWord());
        Decide(a);
        EXPECT_EQ(Code(a), k.code) << k.city << " " << k.fort;
    }
}

TEST_F(PolicyTest, OnlyBuildingsNextToTheOwnFrontierCount) {
    // B is friendly; C is hostile and holds city 1, two steps from A's
    // frontier fort.
    fixtures::SmallWorld::SetRelation(a, b, 90);
    // A's fort on square 1 touches square 2 alone. C, at relation 10, now stands on square 3 and
    // must not be counted as a neighbour.
    cityB->SetGarrisonForce(c);
    InvalidateAllAdjacency();
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyNone) << "no hostile neighbour: the fallback";

    // A hostile B next door is the target.
    cityB->SetGarrisonForce(b);
    InvalidateAllAdjacency();
    fixtures::SmallWorld::SetRelation(a, b, 10);
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(a).GetForce(), b);
    // The plan leaves its count of contested buildings in the link word. Fort 51 touches A's fort
    // and city 1 does not, so B gets 1 and not 2.
    EXPECT_EQ(b->GetLinkWord(), 1) << "one contested building of B";
    EXPECT_EQ(c->GetLinkWord(), 0);
}

TEST_F(PolicyTest, HostileNeighbourOfMiddlingStanceMakesTheAreaTheAim) {
    // Relation 45: hostile (band 2), and the stance stays 2 with an ambition
    // of 0, so the area of B's contested fort is the aim.
    fixtures::SmallWorld::SetRelation(a, b, 45);
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyGainArea);
    // The contested building is fort 51, whose city 1 lies in area 1.
    EXPECT_EQ(AIWordOf(a).GetArea(), GetAreaData(1));
}

TEST_F(PolicyTest, UnownedBuildingNextToTheFrontierMakesItsAreaTheAim) {
    // With B friendly, no hostile neighbour competes with the empty fort for the aim.
    fixtures::SmallWorld::SetRelation(a, b, 90);
    fortB->SetGarrisonForce(nullptr);
    InvalidateAllAdjacency();
    ASSERT_TRUE(fortB->IsUnowned());
    Decide(a);
    EXPECT_EQ(Code(a), kPolicyGainArea);
    EXPECT_EQ(AIWordOf(a).GetArea(), GetAreaData(1));
}

TEST_F(PolicyTest, CorpsFollowsThePolicyItsRealmSetEveryTurn) {
    CForceData* corps = world.AddForce(3, world.AddPerson(3, kStatusCommander));
    corps->SetTopForce(a);
    // The corps's orders are numbered differently from the policy codes: 1 develops cities, 2
    // makes war on a force, 3 takes a building. The word is never blanked between the orders, so
    // each new one must replace the aim before it.
    corps->SetCorpsPolicy(2);
    corps->SetPolicyTarget(b->GetTypedId());
    Decide(corps);
    EXPECT_EQ(Code(corps), kPolicyWarOnForce);
    EXPECT_EQ(AIWordOf(corps).GetForce(), b);
    EXPECT_EQ(Code(a), kPolicyNone) << "the realm's own word is untouched";

    corps->SetCorpsPolicy(3);
    corps->SetPolicyTarget(fortC->GetTypedId());
    Decide(corps);
    EXPECT_EQ(Code(corps), kPolicyTakeBuilding);
    EXPECT_EQ(AIWordOf(corps).GetBuilding(), fortC);

    corps->SetCorpsPolicy(1);
    Decide(corps);
    EXPECT_EQ(Code(corps), kPolicyDevelopCities);

    corps->SetCorpsPolicy(2);
    // Force 40 was never added, so the order points at an empty record.
    corps->SetPolicyTarget(GetForceData(40)->GetTypedId());
    Decide(corps);
    EXPECT_EQ(Code(corps), kPolicyNone) << "a missing target";
    // The mask covers bits 16 to 27, where the target is kept; nothing of an earlier target may
    // remain beside the empty code.
    EXPECT_EQ(AIWordOf(corps).Raw() & 0x0FFF0000u, 0u);
}

TEST_F(PolicyTest, HiddenRealmGoesToWarOnlyAgainstAClearlyHostileNeighbour) {
    struct Case {
        int relation;
        int code;
    } cases[] = {
        {10, kPolicyWarOnForce}, {30, kPolicyWarOnForce}, {50, kPolicyNone}, {70, kPolicyNone}};
    // A hidden realm is stricter than an ordinary one: 30 still means war and 50 does not. A is
    // fully developed, so a refusal ends in no aim at all.
    a->SetInfoHidden(true);
    for (const Case& k : cases) {
        fixtures::SmallWorld::SetRelation(a, b, k.relation);
        AIStoreWord(a, CParamWord());
        Decide(a);
        EXPECT_EQ(Code(a), k.code) << k.relation;
    }
}

TEST_F(PolicyTest, ReDecisionTestsThatDrawNothing) {
    CAIHoushinPlan plan(nullptr, a);
    // These answers follow from the word and the map alone, without a roll. Fort 50 is A's own,
    // force 40 does not exist, and area 0 holds just A's city and fort. Area 1 belongs to B, so
    // that aim still has a purpose and stands.
    struct Case {
        const char* what;
        int code;
        int target;  // a force, building or area number
        bool decide;
    } cases[] = {
        {"no aim", kPolicyNone, -1, true},
        {"a building already held", kPolicyTakeBuilding, 50, true},
        {"a force no longer there", kPolicyWarOnForce, 40, true},
        {"a friendly force", kPolicyWarOnForce, 1, true},
        {"an area held whole", kPolicyGainArea, 0, true},
        {"an area still to gain", kPolicyGainArea, 1, false},
    };
    fixtures::SmallWorld::SetRelation(a, b, 90);
    for (const Case& k : cases) {
        CParamWord word;
        word.SetObjectRef(k.code, k.target);
        AIStoreWord(a, word);
        EXPECT_EQ(plan.NeedsNewPolicy(a), k.decide) << k.what;
    }
    // C has no aim either, which for A would mean deciding again, but this plan answers for its
    // own realm.
    EXPECT_FALSE(plan.NeedsNewPolicy(c)) << "another realm";
}

TEST_F(PolicyTest, StanceWeighsTheLeadersAmbitionAndPlayersMore) {
    CAIHoushinPlan plan(nullptr, a);
    // The rows fit bands of 20 relation points. 45 falls in band 2; less 10 for a player it is 35,
    // band 1. Ambition 20 takes off 20 and a further 0 to 19, leaving 25 to 6, so band 1 or 0
    // depending on the draw.
    struct Case {
        int relation;
        bool player;
        int ambition;
        int lowest;
        int highest;
    } cases[] = {
        {45, false, 0, 2, 2},   // hostile, nothing taken off
        {45, true, 0, 1, 1},    // 10 more off toward a player's force
        {45, false, 20, 0, 1},  // 20 and a draw below 20 off
        {70, false, 0, 3, 3},   // not hostile: at least 3
        {90, false, 0, 4, 4},
    };
    for (const Case& k : cases) {
        fixtures::SmallWorld::SetRelation(a, b, k.relation);
        b->SetPlayerControlled(k.player);
        // Ambition belongs to the leader who judges, while the player flag belongs to the force
        // being judged.
        a->GetLeader()->SetAmbition(k.ambition);
        const int stance = plan.StanceToward(b);
        EXPECT_GE(stance, k.lowest) << k.relation << " " << k.player << " " << k.ambition;
        EXPECT_LE(stance, k.highest) << k.relation << " " << k.player << " " << k.ambition;
    }
    EXPECT_EQ(plan.StanceToward(GetForceData(40)), 3) << "no force: neutral band, not hostile";
}

TEST_F(PolicyTest, TargetKeyRanksWeakContestedHostilePlayersFirst) {
    ListQueryRef query;
    // The key is worked out for a pair: the judging realm is given to InitUnbounded and the
    // candidate is set in `item`.
    query.InitUnbounded(a);
    query.item = b;
    // The key is a sum. A rank under 50 adds what it lacks, 50 - 40 = 10, and one above 50 takes
    // nothing off. Each contested building adds 50, so three add 150. Relation 10 brings 125000
    // where 90 brings 25000, and a player's force adds 12500 more, enough to outweigh rank but not
    // hostility.
    struct Case {
        int rank;
        int scratch;
        int relation;
        bool player;
        int key;
    } cases[] = {
        {50, 0, 90, false, 25000},  {40, 0, 90, false, 10 + 25000},
        {60, 0, 90, false, 25000},  {50, 3, 90, false, 150 + 25000},
        {50, 0, 10, false, 125000}, {50, 0, 10, true, 125000 + 12500},
    };
    for (const Case& k : cases) {
        CParamWord word;
        // Rank is read from the low part of the candidate's own word, and the count of contested
        // buildings from its link word.
        word.SetLowValue(k.rank);
        AIStoreWord(b, word);
        b->SetLinkWord(k.scratch);
        fixtures::SmallWorld::SetRelation(a, b, k.relation);
        b->SetPlayerControlled(k.player);
        EXPECT_EQ(AIPolicyTargetKey(&query), k.key)
            << k.rank << " " << k.scratch << " " << k.relation;
    }
}

TEST_F(PolicyTest, WarIsDecidedAgainWhenAWorseEnemyAppears) {
    CAIHoushinPlan plan(nullptr, a);
    CParamWord word;
    word.SetForceRef(b);
    AIStoreWord(a, word);
    fixtures::SmallWorld::SetRelation(a, b, 30);
    fixtures::SmallWorld::SetRelation(a, c, 10);
    EXPECT_TRUE(plan.NeedsNewPolicy(a)) << "C is worse than B";
    // With C no worse, only the 8 % roll would decide again: a run of
    // seeded questions keeps the war most of the time.
    fixtures::SmallWorld::SetRelation(a, c, 70);
    // A's relation to itself is put at the lowest value. If the search for a worse enemy did not
    // pass over A, it would beat B's 30 on each question and the war would never be kept.
    a->SetRelationByte(0, 0);
    int kept = 0;
    for (int i = 0; i < 100; ++i) {
        kept += plan.NeedsNewPolicy(a) ? 0 : 1;
    }
    // At 8 in 100, about 92 of the 100 questions keep the war, so 75 leaves ample room.
    EXPECT_GT(kept, 75) << "the realm's own relation byte is no enemy";
}

TEST_F(PolicyTest, SettersReportWhetherTheWordChanged) {
    CAIHoushinPlan plan(nullptr, a);
    EXPECT_TRUE(plan.SetPolicyCode(a, kPolicyDevelopCities));
    EXPECT_FALSE(plan.SetPolicyCode(a, kPolicyDevelopCities));
    EXPECT_TRUE(plan.SetPolicyForce(a, b));
    EXPECT_FALSE(plan.SetPolicyForce(a, b));
    EXPECT_TRUE(plan.SetPolicyBuilding(a, fortB));
    EXPECT_FALSE(plan.SetPolicyBuilding(a, fortB));
    EXPECT_TRUE(plan.SetPolicyBuilding(a, nullptr));
    EXPECT_EQ(Code(a), kPolicyNone);
    CKeldDataList areas;
    // With no area to choose from there is no best one, and the word stays as it was.
    EXPECT_FALSE(plan.SetPolicyBestArea(a, areas));
    for (int i : {3, 7, 9}) {
        // The link word is the score. The winner, area 7, is neither first nor last in the list,
        // so picking by position would fail.
        GetAreaData(i)->SetLinkWord(i == 7 ? 5 : 2);
        areas.AddTail(GetAreaData(i));
    }
    EXPECT_TRUE(plan.SetPolicyBestArea(a, areas));
    EXPECT_EQ(AIWordOf(a).GetArea(), GetAreaData(7));
}

}  // namespace
