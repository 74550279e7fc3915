/*
 * Checks the searches that go through the world tables: random city choice, lookups by key and
 * title, coalition counts and the squares along a rectangle's border. Each test starts from a
 * fresh world and a fixed random seed, prepares a few records and compares what a search finds.
 * Several searches skip invalid records, so the setup decides which ones they can see.
 */
#include "game/world/records/world_searches.h"

#include <gtest/gtest.h>

#include <set>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/world/records_round_trip.h"

namespace {

// Makes the city or regional building of a number 0..249 valid.
void MakeChiiki(int number) {
    CChiikiBuildingData* record = number < kCityCount
                                      ? static_cast<CChiikiBuildingData*>(GetCityData(number))
                                      : GetBuildingData(number - kCityCount);
    record->Clear();
    record->SetIndex(number < kCityCount ? number : number - kCityCount);
    record->Garrison().SetState(kUnitNormal);
    // Numbers run through the cities first and then the regional buildings, so the lookup must
    // lead back to the same record. A failed ASSERT leaves this helper but not the test that
    // called it.
    ASSERT_EQ(GetChiikiBuildingByIndex(number), record);
}

class WorldSearches : public ::testing::Test {
protected:
    void SetUp() override {
        records_test::FreshWorld();
        game_srand(7);
    }
};

TEST_F(WorldSearches, PickRandomCityWithoutCandidateAnswersNone) {
    EXPECT_EQ(PickRandomCity(), nullptr);
    // Only excluded numbers and one past the drawn range are valid.
    for (int number : {45, 49, 184, 186, 187}) {
        MakeChiiki(number);
    }
    EXPECT_EQ(PickRandomCity(), nullptr);
}

TEST_F(WorldSearches, PickRandomCityPassesOverExcludedNumbers) {
    for (int number = 0; number < 187; ++number) {
        // Valid numbers fill and surround the excluded ranges 45 to 49 and 184 to 186, so an
        // excluded number that slips through, or an allowed neighbour that is not drawn, changes
        // the final set.
        if ((number >= 40 && number <= 52) || number >= 180) {
            MakeChiiki(number);
        }
    }
    std::set<int> seen;
    // Many draws for 12 allowed numbers, so that each turns up; the fixed seed makes the outcome
    // repeatable.
    for (int i = 0; i < 400; ++i) {
        const CChiikiBuildingData* city = PickRandomCity();
        ASSERT_NE(city, nullptr);
        seen.insert(city->GetNumber());
    }
    for (int number : seen) {
        EXPECT_FALSE((number >= 45 && number <= 49) || (number >= 184 && number <= 186)) << number;
    }
    EXPECT_EQ(seen, (std::set<int>{40, 41, 42, 43, 44, 50, 51, 52, 180, 181, 182, 183}));
}

TEST_F(WorldSearches, KeysAndTitles) {
    CPersonData* person = records_test::MakePerson(12);
    person->SetKey(564);
    EXPECT_EQ(GetPersonByKey(564), person);
    EXPECT_EQ(GetPersonNumberByKey(565), -1);
    EXPECT_EQ(GetKeyPerson(), person);
    person->SetStatus(kStatusDead);
    EXPECT_EQ(GetKeyPerson(), nullptr);

    CForceData* force = GetForceData(3);
    force->SetIndex(3);
    force->SetLeader(records_test::MakePerson(1));
    force->SetKokugouIndex(12);
    EXPECT_EQ(FindForceByKokugou(12), force);
    EXPECT_TRUE(IsKokugouTaken(12));
    EXPECT_FALSE(IsKokugouTaken(13));
    // No force was given 6 here, yet it counts as taken.
    EXPECT_TRUE(IsKokugouTaken(6));
    // An invalid top force is found only when asked for.
    CForceData* empty = GetForceData(4);
    empty->SetKokugouIndex(4);
    EXPECT_EQ(FindTopForceByKokugou(4, false), nullptr);
    EXPECT_EQ(FindTopForceByKokugou(4, true), empty);
    EXPECT_EQ(FindFreeForceSlot(), GetForceData(0));
}

TEST_F(WorldSearches, CoalitionAndPlayerCounts) {
    CForceData* forces[4];
    for (int i = 0; i < 4; ++i) {
        forces[i] = GetForceData(i);
        forces[i]->SetIndex(i);
        forces[i]->SetLeader(records_test::MakePerson(i));
    }
    // Force 3 is a corps of force 2: counted through its top force only.
    forces[3]->SetTopForce(forces[2]);
    forces[1]->SetCoalitionTarget(true);
    forces[2]->SetCoalitionLeader(true);
    forces[2]->SetCoalitionMember(true);
    forces[0]->SetCoalitionMember(true);
    forces[0]->SetPlayerControlled(true);
    EXPECT_EQ(FindCoalitionLeader(), forces[2]);
    EXPECT_EQ(FindCoalitionTarget(), forces[1]);
    // Forces 0 and 2 carry the member flag; force 1 is the target and not a member.
    EXPECT_EQ(CountCoalitionMembers(), 2);
    EXPECT_EQ(CountPlayerForces(), 1);
}

TEST_F(WorldSearches, RectBorderSquares) {
    for (int i = 0; i < 100 * 100; ++i) {
        GetSquareData(i)->SetIndex(i);
    }
    CKeldDataList list;
    // The right and bottom edges are exclusive: columns 2 to 4 and rows 3 to 5 make 9 squares,
    // less the middle one at (3, 4). The first column gives its top square and then its bottom
    // one, so (2, 5) follows (2, 3).
    EXPECT_EQ(CollectRectBorderSquares(list, CIntRect(2, 3, 5, 6)), 8);
    EXPECT_EQ(list.GetHead(), GetSquareAtXY(2, 3));
    EXPECT_EQ(list.GetAtIndex(1), GetSquareAtXY(2, 5));
    EXPECT_FALSE(list.Contains(GetSquareAtXY(3, 4)));
    // One row: each square once; off the map left out.
    EXPECT_EQ(CollectRectBorderSquares(list, CIntRect(-1, 0, 2, 1)), 2);
}

}  // namespace
