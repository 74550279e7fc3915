// A unit takes a new order, and a unit on a military order turns home.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

// Checks how a unit's order changes when it is given a new one, turns home, starts a return trip
// or leaves a building site. Tests write the order's fields directly, make a call and read back
// the type, target, days and flags. They start from a world with one force, a building at (10, 10)
// and a unit at (3, 3) that has it as home. A call leaves the order changed, so a test that makes
// several sets up what it needs again in between.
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

// The types sit on both sides of two edges: 20 leaves the mission flag clear and 21 sets it, 37
// sets it and 38 leaves it clear.
TEST_F(UnitOrderChanges, NewOrderDropsTheTargetSquareAndMarksMissions) {
    struct Case {
        int type;
        bool mission;
    } cases[] = {{20, false}, {21, true}, {37, true}, {38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both flags start clear and the square starts at 44, so what is read below comes from
        // SetCurrentOrder and not from the case before.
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
    // Four days are put on the order so that the 0 read below shows the count being reset.
    unit_->SetOrderDays(4);
    EXPECT_EQ(unit_->ReturnHome(), 1);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    EXPECT_EQ(unit_->GetOrderTargetId(), home_->GetTypedId());
    EXPECT_EQ(unit_->GetOrderDays(), 0);
    // Comparing with the whole mask fails if just one of the two flags is set.
    const uint32_t marks = CUnitData::kFlagReturning | CUnitData::kFlagOrderChanged;
    EXPECT_EQ(unit_->GetFlags() & marks, marks);

    // The successful return left type 52, so 38 is set again and the missing home is what makes
    // ReturnHome refuse.
    unit_->SetOrderType(38, true);
    unit_->SetHome(nullptr);
    EXPECT_EQ(unit_->ReturnHome(), 0);
    EXPECT_EQ(unit_->GetOrderType(), 38);
}

// The days back are the trip's length less the days still to go, and never more than c. Order 25
// counts with c, order 23 with the rounded d. With c = 7 and d = 10, order 25 gives 6 for 1 day
// left; order 23 gives 10 - max(1, 3) = 7 for 1 day left and 1 for 9. More days left than the
// length, as in 8 for order 25 or 11 for order 34, gives the full 7.
TEST_F(UnitOrderChanges, AReturnTripCountsTheDaysAlreadyUnderWay) {
    const int c = TravelDays(world_.Square(3, 3)->GetSubGridCentre(), home_->CenterPoint());
    const int d = RoundUpToTenDays(c);
    ASSERT_GT(c, 1);
    // If c equalled d, the cases could not tell the rounded length from the plain one.
    ASSERT_LT(c, d);
    struct Case {
        int type;
        int before;
        int expected;
    } cases[] = {
        {25, 1, c - 1},           {25, c + 1, c}, {23, 1, std::max(0, d - std::max(1, d - c))},
        {23, d - 1, d - (d - 1)}, {34, d + 1, c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " after " << k.before);
        unit_->SetOrderType(k.type, true);
        unit_->SetDaysToArrival(k.before);
        unit_->StartReturnTrip(home_, false);
        EXPECT_EQ(unit_->GetDaysToArrival(), k.expected);
        EXPECT_EQ(unit_->GetOrderType(), 37);
        EXPECT_EQ(unit_->GetOrderTargetId(), home_->GetTypedId());
    }
}

TEST_F(UnitOrderChanges, AReturnTripFromAnOrderWithoutDestinationStartsAtTheUnit) {
    const int c = TravelDays(world_.Square(3, 3)->GetSubGridCentre(), home_->CenterPoint());
    // A trip measured from square (0, 0) would take a different number of days, so the check below
    // can tell the two starts apart.
    ASSERT_NE(c, TravelDays(world_.Square(0, 0)->GetSubGridCentre(), home_->CenterPoint()));
    unit_->SetOrderType(20, true);
    unit_->SetDaysToArrival(0);
    unit_->StartReturnTrip(home_, true);
    EXPECT_EQ(unit_->GetDaysToArrival(), c);
}

TEST_F(UnitOrderChanges, AReturnTripKeepsOnlyTheGoodsAndResetsTheOfficers) {
    CPersonData* leader = unit_->GetLeader();
    leader->SetCountdown(4);
    leader->SetUnitPosition(2);
    unit_->SetOrderType(25, true);
    unit_->SetOrderSecondId(MakeGoodsCode(kGoodsFunds, 800));
    unit_->StartReturnTrip(home_, false);
    EXPECT_EQ(unit_->GetOrderSecondId(), MakeGoodsCode(kGoodsFunds, 800));
    EXPECT_EQ(leader->GetCountdown(), 0);
    EXPECT_EQ(leader->GetUnitPosition(), 9);
    EXPECT_NE(unit_->GetFlags() & CUnitData::kFlagMission, 0u);

    // A building's id is not a goods code, so the second trip clears it where the first kept the
    // funds.
    unit_->SetOrderSecondId(home_->GetTypedId());
    unit_->StartReturnTrip(home_, false);
    EXPECT_EQ(unit_->GetOrderSecondId(), kNoTypedId);

    // Type 25 is set again because a trip turns it into 37; still reading 25 afterwards shows that
    // a null destination starts no trip.
    unit_->SetOrderType(25, true);
    unit_->StartReturnTrip(nullptr, false);
    EXPECT_EQ(unit_->GetOrderType(), 25);
}

// A unit building a work gives the unfinished site up when it leaves it,
// whether told to directly or on its way home.
TEST_F(UnitOrderChanges, LeavingAnOccupiedSiteDemolishesIt) {
    for (const bool throughReturnHome : {false, true}) {
        SCOPED_TRACE(throughReturnHome);
        CChiikiBuildingData* site = world_.AddBuilding(70, force_, 12, 12, 12, 0);
        site->SetUnderConstruction(true);
        unit_->SetOrderType(45, true);
        // The order names the square under the site, not the building; together with the flag this
        // is what lets GetOccupiedSite find the site.
        unit_->SetOrderTargetId(world_.Square(12, 12)->GetTypedId());
        unit_->SetFlags(CUnitData::kFlagOccupiesSite, true);
        ASSERT_EQ(unit_->GetOccupiedSite(), site);

        if (throughReturnHome) {
            EXPECT_EQ(unit_->ReturnHome(), 1);
            EXPECT_EQ(unit_->GetOrderType(), 52);
        } else {
            unit_->LeaveOccupiedSite();
            // Leaving directly ends with no order, -1, while ReturnHome replaces it with 52.
            EXPECT_EQ(unit_->GetOrderType(), -1);
        }
        EXPECT_TRUE(site->IsVacant());
        EXPECT_EQ(site->GetTypeIndex(), -1);
        EXPECT_EQ(unit_->GetFlags() & CUnitData::kFlagOccupiesSite, 0u);
    }
}

}  // namespace
