/*
 * Checks how a realm's officers are shared out among its buildings and then moved. Distribute
 * weighs the buildings and writes into each one's word how many officers and soldiers it wants.
 * Start compares the officers wanted with those present to fill a surplus and a deficit list, and
 * MakeProcess picks the people for one move between them. The two halves meet only in the building
 * words, so the tests of moves write the wants by hand and never call Distribute. The last test
 * covers the value by which an officer is judged.
 */
#include "game/ai/idou_plan.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/ai/ai_word.h"
#include "game/world/lists/force_frontier.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

// Fixed-building type indices by their class.
constexpr int kPort = 1;
constexpr int kPass = 2;
using fixtures::kCampType;
using fixtures::kFortressType;
using fixtures::kFortType;

// A row of squares, one building each: x 0 city 1 (A), x 1 building 50
// (A, no class), x 2 city 0 (A), x 3 building 51 (realm B). Only city 0
// lies on A's frontier. The move type is due (day 100).
class StationingTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        b = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        innerCity = world.AddBuilding(1, a, -1, 0, 0, 100);
        site = world.AddBuilding(50, a, -1, 1, 0, 100);
        frontCity = world.AddBuilding(0, a, -1, 2, 0, 100);
        enemy = world.AddBuilding(51, b, -1, 3, 0, 100);
        // The frontier depends on which buildings touch, so stale neighbours are dropped after the
        // row is built and again whenever a test changes it.
        InvalidateAllAdjacency();
        aitest::SetDays(0, 100);
    }

    // Officers 10.. of A in the building.
    void AddOfficers(CChiikiBuildingData* building, int count) {
        for (int i = 0; i < count; ++i) {
            building->Garrison().AddOfficer(world.AddPerson(nextPerson++, kStatusOfficer));
        }
    }
    static int WantedOfficers(const CChiikiBuildingData* building) {
        return AIWordOf(building).GetCode();
    }
    static int SoldierField(const CChiikiBuildingData* building) {
        // Bits 8 to 13 hold the soldiers wanted in coarse steps, not as a head count.
        return static_cast<int>((building->GetParamWord() >> 8) & 0x3Fu);
    }
    void Distribute() {
        // The plan can be discarded at once because its results are stored in the buildings'
        // words.
        CAIIdouPlan plan(nullptr, a);
        plan.Distribute();
    }

    fixtures::SmallWorld world{6, 1};
    CForceData* a = nullptr;
    CForceData* b = nullptr;
    CChiikiBuildingData* innerCity = nullptr;
    CChiikiBuildingData* site = nullptr;
    CChiikiBuildingData* frontCity = nullptr;
    CChiikiBuildingData* enemy = nullptr;
    // Counts on across calls, so filling several buildings never reuses a person, and starts clear
    // of rulers 0 and 1.
    int nextPerson = 10;
};

TEST_F(StationingTest, TwelveOfficersOverWeightsFiftyOneTwentyOneAndOne) {
    AddOfficers(innerCity, 12);
    EXPECT_EQ(AIBuildingWeight(a, frontCity), 51);
    EXPECT_EQ(AIBuildingWeight(a, innerCity), 21);
    EXPECT_EQ(AIBuildingWeight(a, site), 1);
    // The weights add up to 51 + 21 + 1 = 73. Twelve officers give 12 x 51 / 73 = 8.4, 12 x 21 /
    // 73 = 3.5 and 12 / 73 = 0.2, rounded up to 9, 4 and 1, or 14 in all.
    Distribute();
    // Each share is rounded up, so the wants add up to more than 12.
    EXPECT_EQ(WantedOfficers(frontCity), 9);
    EXPECT_EQ(WantedOfficers(innerCity), 4);
    EXPECT_EQ(WantedOfficers(site), 1);
    EXPECT_EQ(frontCity->GetLinkWord(), 51);
    EXPECT_EQ(AIWordOf(frontCity).GetAmount(), 60000) << "a frontier city";
    EXPECT_EQ(AIWordOf(innerCity).GetAmount(), 0) << "a city with no frontier neighbour";
    EXPECT_EQ(WantedOfficers(enemy), 0) << "another realm's building";
}

TEST_F(StationingTest, NothingIsWrittenBeforeTheMoveTypeIsDue) {
    AddOfficers(innerCity, 12);
    aitest::SetDays(0, 59);
    Distribute();
    EXPECT_EQ(frontCity->GetParamWord(), 0u);
    // The day is made valid again for the second half, so being hidden is the one thing left that
    // can stop the writing.
    a->SetInfoHidden(true);
    aitest::SetDays(0, 100);
    Distribute();
    EXPECT_EQ(frontCity->GetParamWord(), 0u) << "not for a hidden realm";
}

TEST_F(StationingTest, SoldierTargetsByTheClassOfAFrontierBuilding) {
    // The frontier city's square becomes a building of the class; the city
    // 1 it borders through building 50 is then off the frontier with no
    // frontier neighbour, so it stays at 0.
    struct Case {
        int type;
        int soldiers;
        int field;
    } cases[] = {{kPort, 3000, 2},
                 {kFortressType, 15000, 6},
                 {kFortType, 0, 0},
                 {kPass, 30000, 12},
                 {kCampType, 10000, 4}};
    for (const Case& c : cases) {
        // Square 2 has to be free before the new building takes it. The loop likewise clears
        // number 52 at its end so that the next row can use it again.
        frontCity->Clear();
        CChiikiBuildingData* front = world.AddBuilding(52, a, c.type, 2, 0, 100);
        InvalidateAllAdjacency();
        Distribute();
        EXPECT_EQ(AISoldierTarget(a, front), c.soldiers) << c.type;
        EXPECT_EQ(SoldierField(front), c.field) << c.type;
        EXPECT_EQ(AIWordOf(innerCity).GetAmount(), 0) << c.type;
        front->Clear();
    }
}

TEST_F(StationingTest, CityOffTheFrontierNextToAFrontierBuildingWantsSixtyThousand) {
    // Building 50, a fort, spreads over squares 1 and 2 in city 0's place:
    // it meets B's building, and city 1 borders it.
    frontCity->Clear();
    CChiikiBuildingData* front = world.AddBuilding(50, a, kFortType, 1, 0, 100);
    // Hands square 2 to building 50 as well, so that one building touches both city 1 and B.
    world.SetSquare(2, 0, fixtures::kGrassTerrain, 0, 50);
    InvalidateAllAdjacency();
    CForceFrontier frontier;
    ASSERT_TRUE(frontier.IsOnFrontier(a, front));
    ASSERT_FALSE(frontier.IsOnFrontier(a, innerCity));
    EXPECT_EQ(AISoldierTarget(a, front), 0) << "a fort on the frontier";
    // The city wants the full number for what it borders, although the fort in front of it wants
    // none.
    EXPECT_EQ(AISoldierTarget(a, innerCity), 60000);
}

TEST_F(StationingTest, RulersSeatThreatsAndFightingAddWeight) {
    // The ruler's presence adds 10 to the inner city's 21.
    innerCity->Garrison().AddOfficer(a->GetRuler());
    EXPECT_EQ(AIBuildingWeight(a, innerCity), 31) << "the ruler's seat";
    struct Case {
        int soldiers;
        int durability;
        int morale;
        int weight;
    } cases[] = {
        {5001, 101, 31, 51 + 30}, {5000, 101, 31, 51}, {5001, 100, 31, 51}, {5001, 101, 30, 51}};
    // Bit 24 stays set for the whole table. With it the extra 30 needs more than 5000 soldiers,
    // durability above 100 and morale above 30 together; the last three rows each miss one of
    // these by a single point and lose all 30.
    AIStoreWord(frontCity, CParamWord(0x01000000u));
    for (const Case& c : cases) {
        frontCity->SetGarrisonSoldiers(c.soldiers, 0);
        frontCity->SetDurabilityWord(static_cast<uint16_t>(c.durability));
        frontCity->Garrison().SetMorale(c.morale);
        EXPECT_EQ(AIBuildingWeight(a, frontCity), c.weight)
            << c.soldiers << " " << c.durability << " " << c.morale;
    }
    // The bit is taken away again, so the 10 above the base of 51 comes from the fighting alone.
    AIStoreWord(frontCity, CParamWord());
    frontCity->SetEngagedBoth(1);
    EXPECT_EQ(AIBuildingWeight(a, frontCity), 61) << "a garrison in combat";
}

// --- The moves -------------------------------------------------------------------

// Wants are written by hand: officers wanted in bits 0-7 of the word.
void Want(CChiikiBuildingData* building, int officers) {
    // Reads the present word first, so that changing the officers leaves its other fields alone.
    CParamWord word = AIWordOf(building);
    word.SetCode(officers);
    AIStoreWord(building, word);
}

TEST_F(StationingTest, AMoveCarriesAtMostTenOfficersToTheNeediest) {
    AddOfficers(innerCity, 15);
    AddOfficers(frontCity, 1);
    AddOfficers(site, 1);
    // City 1 has 15 - 2 = 13 to spare, city 0 lacks 14 - 1 = 13 and building 50 lacks 3 - 1 = 2.
    Want(innerCity, 2);
    Want(frontCity, 14);
    Want(site, 3);
    CAIIdouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetSurplus().GetCount(), 1);
    EXPECT_EQ(plan.GetDeficit().GetCount(), 2);
    std::unique_ptr<CProcess> move(plan.MakeProcess());
    ASSERT_NE(move, nullptr);
    // Ten also shows which target was chosen, since building 50 could have taken no more than two.
    EXPECT_EQ(plan.GetMoved().GetCount(), CAIIdouPlan::kMostMoved);
    for (CGameData* person : plan.GetMoved()) {
        // MakeProcess only selects people; they are still at the source because the process has
        // not been run.
        EXPECT_EQ(static_cast<CPersonData*>(person)->GetLocationHome(), innerCity);
    }
    EXPECT_EQ(plan.GetSurplus().GetCount(), 1) << "13 to spare: the source stays";
    EXPECT_EQ(plan.GetDeficit().GetCount(), 2) << "13 lacking: the target stays";
    EXPECT_TRUE(plan.HasMore());
}

TEST_F(StationingTest, ANeedSmallerThanTheSurplusIsFilledAndLeavesTheList) {
    AddOfficers(innerCity, 6);
    AddOfficers(site, 1);
    Want(innerCity, 2);
    Want(site, 3);
    CAIIdouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    std::unique_ptr<CProcess> move(plan.MakeProcess());
    ASSERT_NE(move, nullptr);
    // Four can be spared and two are lacking, so the smaller number moves. With no deficit left
    // the plan is finished, even though city 1 still has two to spare.
    EXPECT_EQ(plan.GetMoved().GetCount(), 2);
    EXPECT_TRUE(plan.GetDeficit().IsEmpty());
    EXPECT_FALSE(plan.HasMore());
}

TEST_F(StationingTest, NobodyWorthMoreThanAHundredInsideLeavesAnInnerBuilding) {
    // Politics 60, war 10: twice the politics less the war is 110, above
    // 100 even without a rank; politics 50 gives 90 (x 78 / 77 = 91).
    for (int politics : {60, 50, 60}) {
        CPersonData* person = world.AddPerson(nextPerson++, kStatusOfficer);
        person->SetAbility(1, 10);
        person->SetAbility(3, politics);
        innerCity->Garrison().AddOfficer(person);
    }
    AddOfficers(site, 1);
    Want(innerCity, 0);
    // All three officers are spare and four are lacking, so the numbers alone would let three go;
    // the limit on value holds back the two with politics 60.
    Want(site, 5);
    CAIIdouPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    std::unique_ptr<CProcess> move(plan.MakeProcess());
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(plan.GetMoved().GetCount(), 1);
    EXPECT_EQ(static_cast<CPersonData*>(plan.GetMoved().GetHead())->GetAbility(3), 50);
}

TEST_F(StationingTest, OfficerValuesByModeFrontierAndRank) {
    CPersonData* person = world.AddPerson(nextPerson++, kStatusOfficer);
    person->SetAbility(1, 60);
    person->SetAbility(2, 40);
    person->SetAbility(3, 70);
    innerCity->Garrison().AddOfficer(person);
    // Twice the politics less the war is 2 x 70 - 60 = 80. Without a rank the factor is 78 / 77,
    // giving 81; rank index 7 lowers it to 70 / 77, giving 72.
    EXPECT_EQ(AIOfficerValue(person, 0), 80 * 78 / 77);
    EXPECT_EQ(AIOfficerValue(person, 1), 80 * 78 / 77);
    person->SetShakuiIndex(7);
    EXPECT_EQ(AIOfficerValue(person, 0), 80 * 70 / 77);
    innerCity->Garrison().RemoveOfficer(person);
    frontCity->Garrison().AddOfficer(person);
    // In mode 1 an officer on the frontier counts seven tenths, 56 in place of 80, and the rank
    // factor then brings him to 50.
    EXPECT_EQ(AIOfficerValue(person, 1), 56 * 70 / 77) << "already on the frontier";
}

}  // namespace
