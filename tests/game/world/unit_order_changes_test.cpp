// A unit takes a new order, and a unit on a military order turns home.
#include <gtest/gtest.h>

#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

// The fixture gives one force a building and one field unit whose home is that building, so a test
// can change the unit's order and then compare it with home_.
class UnitOrderChanges : public ::testing::Test {
protected:
    void SetUp() override {
        force_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        home_ = world_.AddBuilding(1, force_, 0, 10, 10, 1000);
        unit_ = world_.AddUnit(0, force_, world_.AddPerson(5, kStatusOfficer), 1000, 3, 3);
        unit_->SetHome(home_);
    }

    fixtures::SmallWorld world_;
    CForceData* force_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CUnitData* unit_ = nullptr;
};

// The cases sit on both sides of two borders: 21 and 37 raise the mission flag, while their
// neighbours 20 and 38 leave it off. All four drop the target square and mark the order as
// changed.
TEST_F(UnitOrderChanges, NewOrderDropsTheTargetSquareAndMarksMissions) {
    struct Case {
        int type;
        bool mission;
    } cases[] = {{20, false}, {21, true}, {37, true}, {38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The cases share one unit, so both flags are cleared first. Otherwise the mission flag
        // left by 21 could make 37 pass without SetCurrentOrder raising it.
        unit_->SetFlags(CUnitData::kFlagMission | CUnitData::kFlagOrderChanged, false);
        unit_->SetTargetSquareIndex(44);
        COrderBase order;
        order.SetType(c.type);
        unit_->SetCurrentOrder(order);
        EXPECT_EQ(unit_->GetOrder().GetType(), c.type);
        EXPECT_EQ(unit_->GetTargetSquareIndex(), -1);
        EXPECT_NE(unit_->GetFlags() & CUnitData::kFlagOrderChanged, 0u);
        EXPECT_EQ((unit_->GetFlags() & CUnitData::kFlagMission) != 0, c.mission);
    }
}

TEST_F(UnitOrderChanges, OnlyAUnitOnAMilitaryOrderWithAHomeReturns) {
    unit_->SetOrderType(20, true);
    EXPECT_EQ(unit_->ReturnHome(), 0);
    EXPECT_EQ(unit_->GetOrderType(), 20);

    unit_->SetOrderType(38, true);
    // A count other than 0 is needed here, or the later check for 0 days would not show that
    // ReturnHome resets it.
    unit_->SetOrderDays(4);
    EXPECT_EQ(unit_->ReturnHome(), 1);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    EXPECT_EQ(unit_->GetOrderTargetId(), home_->GetTypedId());
    EXPECT_EQ(unit_->GetOrderDays(), 0);
    // Comparing with the whole mask requires both bits; a test for nonzero would pass with just
    // one.
    const uint32_t marks = CUnitData::kFlagReturning | CUnitData::kFlagOrderChanged;
    EXPECT_EQ(unit_->GetFlags() & marks, marks);

    // The successful return left type 52, so 38 is set again. The refusal below then comes from
    // the lacking home and not from the order type.
    unit_->SetOrderType(38, true);
    unit_->SetHome(nullptr);
    EXPECT_EQ(unit_->ReturnHome(), 0);
    EXPECT_EQ(unit_->GetOrderType(), 38);
}

// A unit building a work gives the unfinished site up when it leaves it,
// whether told to directly or on its way home.
TEST_F(UnitOrderChanges, LeavingAnOccupiedSiteDemolishesIt) {
    for (const bool throughReturnHome : {false, true}) {
        SCOPED_TRACE(throughReturnHome);
        // The previous pass ends with the site vacant, so the second pass needs a new building on
        // the same square.
        CChiikiBuildingData* site = world_.AddBuilding(70, force_, 12, 12, 12, 0);
        site->SetUnderConstruction(true);
        unit_->SetOrderType(45, true);
        // The order targets the square, not the building; GetOccupiedSite still has to yield the
        // building standing there.
        unit_->SetOrderTargetId(world_.Square(12, 12)->GetTypedId());
        unit_->SetFlags(CUnitData::kFlagOccupiesSite, true);
        ASSERT_EQ(unit_->GetOccupiedSite(), site);

        if (throughReturnHome) {
            EXPECT_EQ(unit_->ReturnHome(), 1);
            EXPECT_EQ(unit_->GetOrderType(), 52);
        } else {
            unit_->LeaveOccupiedSite();
            // Leaving directly ends with no order, -1, whereas going home replaces the building
            // order with 52.
            EXPECT_EQ(unit_->GetOrderType(), -1);
        }
        EXPECT_TRUE(site->IsVacant());
        EXPECT_EQ(site->GetTypeIndex(), -1);
        EXPECT_EQ(unit_->GetFlags() & CUnitData::kFlagOccupiesSite, 0u);
    }
}

}  // namespace
