// A unit steps out of a hostile building it overlaps.
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/reference_messages.h"

namespace {

using fixtures::SmallWorld;

using fixtures::kCityType;

class UnitReposition : public ::testing::Test {
protected:
    void SetUp() override {
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        SmallWorld::SetRelation(blue_, red_, 10);
        enemyCity_ = world_.AddBuilding(1, red_, kCityType, 10, 10, 1000);
        home_ = world_.AddBuilding(2, blue_, kCityType, 20, 10, 1000);
        unit_ = world_.AddUnit(0, blue_, world_.AddPerson(10, kStatusOfficer), 1000, 10, 10);
        unit_->SetHome(home_);
    }

    SmallWorld world_{30, 30};
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* enemyCity_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CUnitData* unit_ = nullptr;
};

TEST_F(UnitReposition, StepsOutOnTheNearestClearSquareTowardHome) {
    ASSERT_TRUE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
    RepositionAllUnits();
    EXPECT_FALSE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
    const CIntPoint first = unit_->CenterSquare();
    EXPECT_EQ(first.y, 10);
    EXPECT_GT(first.x, 10);
    EXPECT_LT(first.x, 20);
    // The nearest such square: one square nearer still overlaps.
    unit_->SetCenterSquare(first.x - 1, 10);
    EXPECT_TRUE(unit_->GetRect().Intersects(enemyCity_->GetRect()));

    // A square with a closed side is passed over for the next one.
    unit_->SetCenterSquare(10, 10);
    world_.SetSquare(first.x, 10, fixtures::kGrassTerrain, 0, -1, CSquareData::kFlagSides);
    RepositionAllUnits();
    EXPECT_FALSE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
    EXPECT_NE(unit_->CenterSquare(), first);
}

TEST_F(UnitReposition, GoesBackWhereItStoodWhenNoSquareOnTheRouteClears) {
    // The hostile city is five squares wide and home lies at its edge:
    // every square of the route still overlaps it.
    records_test::LoadRecord(
        *GetFixedBuildingData(kCityType), &CFixedBuildingData::LoadScenario,
        records_test::Words({0, 0, 1, 10, 3, 4, 5, 5, 5, 6, 41}, {0, 0, 0, 0, 0, 0}), kCityType);
    enemyCity_->UpdateRect();
    home_ = world_.AddBuilding(2, blue_, kCityType, 12, 10, 1000);
    unit_->SetHome(home_);
    const CIntPoint before = unit_->CenterPoint();
    RepositionAllUnits();
    EXPECT_EQ(unit_->CenterPoint(), before);
}

TEST_F(UnitReposition, StepsOutWhenItsRealmTurnsHostile) {
    SmallWorld::SetRelation(blue_, red_, 50);
    blue_->ChangeRelation(red_, -5, false);  // still friendly
    EXPECT_TRUE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
    blue_->ChangeRelation(red_, -10, false);
    ASSERT_TRUE(blue_->IsHostileTo(red_));
    EXPECT_FALSE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
}

TEST_F(UnitReposition, StaysInAFriendlyBuilding) {
    SmallWorld::SetRelation(blue_, red_, 40);
    const CIntPoint before = unit_->CenterPoint();
    RepositionAllUnits();
    EXPECT_EQ(unit_->CenterPoint(), before);
}

TEST_F(UnitReposition, LeavesItsOwnLostHomeForAnotherPlaceOfItsRuler) {
    // The unit's home has fallen to the enemy: it makes for the ruler's
    // other city.
    unit_->SetHome(enemyCity_);
    RepositionAllUnits();
    EXPECT_FALSE(unit_->GetRect().Intersects(enemyCity_->GetRect()));
    EXPECT_GT(unit_->CenterSquare().x, 10);

    // With no other place to go it stays.
    home_->SetGarrisonForce(red_);
    unit_->SetCenterSquare(10, 10);
    const CIntPoint before = unit_->CenterPoint();
    RepositionAllUnits();
    EXPECT_EQ(unit_->CenterPoint(), before);
}

}  // namespace
