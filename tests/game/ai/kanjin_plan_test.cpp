/*
 * Checks how CAIKanjinPlan gives idle officers training or searching to do, one building after
 * another. Start collects the realm's buildings, CanContinue readies the free officers of the
 * current one, and MakeProcess takes some of them and returns their process, so the calls must
 * come in that order. The processes are examined by type but not run, and the test owns and
 * deletes them.
 */
#include "game/ai/kanjin_plan.h"

#include <gtest/gtest.h>

#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/missions.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/ai/ai_test_support.h"

namespace {

// Realm A's buildings 50, 51 and 52 in a row, each with 1,000 soldiers at
// morale 50 (trainable); the idle type is due every day.
class IdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        for (int i = 0; i < 3; ++i) {
            places[i] = world.AddBuilding(50 + i, a, -1, i, 0, 1000);
            places[i]->Garrison().SetMorale(50);
        }
        aitest::SetDays(0, 10);
    }
    // Officers of the leadership (war = 100 - leadership) in the place;
    // acted ones are not free.
    void Station(CChiikiBuildingData* place, int count, bool acted = false, int leadership = 50) {
        // Each further officer has one more leadership and one less war, so the last one stationed
        // is the best leader of his group.
        for (int i = 0; i < count; ++i) {
            CPersonData* p = world.AddPerson(next++, kStatusOfficer, leadership + i);
            p->SetAbility(1, 100 - leadership - i);
            p->SetFlagMask(CPersonData::kFlagActed, acted);
            place->Garrison().AddOfficer(p);
        }
    }

    fixtures::SmallWorld world{4, 1};
    CForceData* a = nullptr;
    CChiikiBuildingData* places[3] = {};
    // Person numbers run on across Station calls, so the third officer of a test's first call is
    // person 12.
    int next = 10;
};

TEST_F(IdleTest, TrainsAtMostFiveAtATimeThenSearchesWithTheRest) {
    Station(places[0], 7);
    CAIKanjinPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_TRUE(plan.CanContinue());
    EXPECT_EQ(plan.GetPersons().GetCount(), 7);
    std::unique_ptr<CProcess> first(plan.MakeProcess());
    EXPECT_NE(dynamic_cast<CKunrenProcess*>(first.get()), nullptr);
    // Training takes five of the seven, and the remaining two wait in the plan's list for the next
    // process.
    EXPECT_EQ(plan.GetPersons().GetCount(), 2);
    ASSERT_TRUE(plan.CanContinue()) << "the same building's rest";
    // The training process was only made, not run, so the test sets the flag that turns the rest
    // to searching.
    places[0]->SetPeriodFlags(kPeriodTrained);
    std::unique_ptr<CProcess> second(plan.MakeProcess());
    EXPECT_NE(dynamic_cast<CTansakuProcess*>(second.get()), nullptr) << "trained: search";
    EXPECT_EQ(plan.GetPersons().GetCount(), 1);
}

TEST_F(IdleTest, StopsAtTheFirstBuildingWithoutAFreeOfficer) {
    Station(places[0], 1);
    Station(places[1], 2, true);
    Station(places[2], 3);
    CAIKanjinPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    EXPECT_EQ(plan.GetBuildings().GetCount(), 3);
    ASSERT_TRUE(plan.CanContinue());
    std::unique_ptr<CProcess> training(plan.MakeProcess());
    EXPECT_NE(training, nullptr);
    EXPECT_FALSE(plan.CanContinue()) << "building 51's officers have all acted";
    EXPECT_EQ(plan.GetCurrent(), places[1]);
    // Buildings 50 and 51 have left the list and 52 remains, although its three officers are free.
    EXPECT_EQ(plan.GetBuildings().GetCount(), 1) << "building 52 is not reached";
}

TEST_F(IdleTest, AnUntrainableBuildingKeepsItsBestLeaderAndSearchesOneByOne) {
    places[0]->Garrison().SetMorale(100);
    Station(places[0], 3, false, 60);  // leadership 60, 61, 62
    CAIKanjinPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_TRUE(plan.CanContinue());
    // Three officers are free but only two are offered, because nobody else would be left in the
    // building.
    ASSERT_EQ(plan.GetPersons().GetCount(), 2);
    EXPECT_EQ(plan.GetPersons().Contains(GetPersonData(12)), 0) << "the best leader stays";
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CProcess> search(plan.MakeProcess());
        EXPECT_NE(dynamic_cast<CTansakuProcess*>(search.get()), nullptr);
    }
    EXPECT_TRUE(plan.GetPersons().IsEmpty());
    a->SetInfoHidden(true);
    // The same plan is started again and collects its officers anew, as the earlier searches were
    // never run.
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_TRUE(plan.CanContinue());
    EXPECT_EQ(plan.MakeProcess(), nullptr) << "a hidden realm does not search";
    // The officers are used up even though no process came back, so the plan does not stay on this
    // building.
    EXPECT_TRUE(plan.GetPersons().IsEmpty());
}

TEST_F(IdleTest, ABuildingWithOthersThanFreeOfficersSendsThemAll) {
    places[0]->Garrison().SetMorale(100);
    Station(places[0], 1, true);
    Station(places[0], 2);
    CAIKanjinPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    ASSERT_TRUE(plan.CanContinue());
    // The officer who has already acted remains in the building, so neither free officer has to be
    // kept back. This is the counterpart of the case with three free officers.
    EXPECT_EQ(plan.GetPersons().GetCount(), 2);
}

}  // namespace
