// Map units told that a record they may aim at has changed.
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

// Checks which map units give up their orders when they are told that a record has changed. A test
// calls one of the notifiers, which take a single id, a force or a list, and then reads the order
// types to see who reacted. The shared world has a blue carrier and a blue attacker aimed at the
// same red building, so a difference between them comes from their orders or from who was left
// out. Units on orders 51 or attack turn to 52 and parties to 37, which is why homes are set
// beforehand.
class UnitOrderChecks : public ::testing::Test {
protected:
    void SetUp() override {
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler, 70));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue_, red_, 10);
        home_ = world_.AddBuilding(51, blue_, 3, 2, 2, 500);
        goal_ = world_.AddBuilding(52, red_, 3, 17, 2, 500);
        carrier_ = world_.AddUnit(0, blue_, world_.AddPerson(10, kStatusOfficer), 3000, 3, 15);
        attacker_ = world_.AddUnit(1, blue_, world_.AddPerson(11, kStatusOfficer), 3000, 4, 18);
        for (CUnitData* unit : {carrier_, attacker_}) {
            unit->SetHome(home_);
        }
        carrier_->SetOrderType(51, true);
        carrier_->SetOrderTargetId(goal_->GetTypedId());
        attacker_->SetOrderType(CUnitData::kCommandAttack, true);
        attacker_->SetOrderTargetId(goal_->GetTypedId());
    }

    SmallWorld world_;
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* goal_ = nullptr;
    CUnitData* carrier_ = nullptr;
    CUnitData* attacker_ = nullptr;
};

TEST_F(UnitOrderChecks, UnitsAimedAtAChangedRecordCheckTheirOrders) {
    // The second argument is left out of the telling: the attacker aims at the same building as
    // the carrier but keeps its order.
    NotifyOtherMapUnits(goal_->GetTypedId(), attacker_, true);
    EXPECT_EQ(carrier_->GetOrderType(), 52);
    EXPECT_EQ(attacker_->GetOrderType(), CUnitData::kCommandAttack);
}

// Passing a building as the one that changed leaves out its garrison, but not a field unit that
// has the building as its home. Both red units get the same order, so being the garrison is what
// sets them apart.
TEST_F(UnitOrderChecks, ABuildingThatChangedIsNotToldAndNorIsItsGarrison) {
    CUnitData* redCarrier =
        world_.AddUnit(2, red_, world_.AddPerson(12, kStatusOfficer), 3000, 16, 15);
    redCarrier->SetHome(goal_);
    CUnitData& garrison = goal_->Garrison();
    for (CUnitData* unit : {redCarrier, &garrison}) {
        unit->SetOrderType(51, true);
        unit->SetOrderTargetId(home_->GetTypedId());
    }
    NotifyOtherMapUnits(home_->GetTypedId(), goal_, true);
    EXPECT_EQ(redCarrier->GetOrderType(), 52);
    EXPECT_EQ(garrison.GetOrderType(), 51);
    EXPECT_EQ(garrison.GetOrderTargetId(), home_->GetTypedId());
}

TEST_F(UnitOrderChecks, WithoutAnIdOnlyUnitsWhoseOrderNoLongerHoldsCheckIt) {
    // Carrying into another force's building no longer holds; the attack does.
    NotifyOtherMapUnits(kNoTypedId, nullptr, true);
    // Nobody is left out here and no id matches, so the two results differ by order alone.
    EXPECT_EQ(carrier_->GetOrderType(), 52);
    EXPECT_EQ(attacker_->GetOrderType(), CUnitData::kCommandAttack);
}

TEST_F(UnitOrderChecks, ASearchPartyChecksOnAnyIdOnceItsRegionIsTakenFromIt) {
    // The region starts without a force, and the search order holds as long as that is so.
    CChiikiBuildingData* region = world_.AddBuilding(53, nullptr, 3, 10, 10, 0);
    CUnitData* party = world_.AddUnit(2, nullptr, nullptr, 0, 3, 4);
    // The unit was added without force or leader; this call gives the party its force, officer and
    // the home it later turns back to.
    party->SetUpPartyUnit(blue_, home_, {world_.AddPerson(12, kStatusOfficer)}, world_.Square(3, 4),
                          0);
    party->SetOrderType(23, true);
    party->SetOrderTargetId(region->GetTypedId());

    // The same call is made before and after the region changes hands. The party does not aim at
    // red in either, so the region's new holder is what turns it back.
    NotifyOtherMapUnits(red_->GetTypedId(), nullptr, true);
    EXPECT_EQ(party->GetOrderType(), 23);

    region->SetGarrisonForce(red_);
    NotifyOtherMapUnits(red_->GetTypedId(), nullptr, true);
    EXPECT_EQ(party->GetOrderType(), 37);
    EXPECT_EQ(party->GetOrderTargetId(), home_->GetTypedId());
}

// A party whose order deals with a force turns back when that force changes,
// whatever record its second id names.
TEST_F(UnitOrderChecks, APartyWhoseOrderDealsWithAChangedForceTurnsBack) {
    CPersonData* wanted = world_.AddPerson(13, kStatusOfficer);
    // Putting the person in red's garrison ties him to red, although the order names just the
    // person.
    goal_->Garrison().AddOfficer(wanted);
    const struct {
        int type;
        // Neither target is the force itself: one order names a person and the other a building,
        // and red has to be found through them.
        TypedId target;
    } cases[] = {{24, wanted->GetTypedId()}, {30, goal_->GetTypedId()}};
    // Counting from 2 gives the parties unit numbers 2 and 3 and officers 22 and 23, clear of the
    // numbers already taken.
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CUnitData* party = world_.AddUnit(n, nullptr, nullptr, 0, 3, 4);
        party->SetUpPartyUnit(blue_, home_, {world_.AddPerson(20 + n, kStatusOfficer)},
                              world_.Square(3, 4), 0);
        ++n;
        party->SetOrderType(c.type, true);
        party->SetOrderTargetId(c.target);
        // Blue is the party's own force, and a change to it leaves the order alone; without this
        // step the test would pass if any force turned the party back.
        NotifyAllMapUnits(blue_);
        EXPECT_EQ(party->GetOrderType(), c.type);
        NotifyAllMapUnits(red_);
        EXPECT_EQ(party->GetOrderType(), 37);
        EXPECT_EQ(party->GetOrderTargetId(), home_->GetTypedId());
    }
}

TEST_F(UnitOrderChecks, AForceChangingSideEndsTheAttacksOnIt) {
    // The attacker also gets a second id and an amount, so the test can see the second id dropped
    // as well as the order turned to 52. The carrier, bound for the same building on order 51,
    // keeps going.
    attacker_->SetOrderSecondId(goal_->GetTypedId());
    attacker_->SetOrderAmount(200);
    NotifyAllMapUnits(red_);
    EXPECT_EQ(attacker_->GetOrderSecondId(), kNoTypedId);
    EXPECT_EQ(attacker_->GetOrderType(), 52);
    EXPECT_EQ(carrier_->GetOrderType(), 51);
}

TEST_F(UnitOrderChecks, APartySentToAPersonOfTheListTurnsBack) {
    CPersonData* envoy = world_.AddPerson(12, kStatusOfficer);
    CPersonData* target = world_.AddPerson(13, kStatusOfficer);
    CUnitData* party = world_.AddUnit(2, nullptr, nullptr, 0, 3, 4);
    party->SetUpPartyUnit(blue_, home_, {envoy}, world_.Square(3, 4), 0);
    party->SetOrderType(24, true);
    party->SetOrderTargetId(target->GetTypedId());

    // The first list holds the party's own officer, who is not its target, so the order stays. The
    // second holds the person it was sent to.
    CKeldDataList others;
    others.AddTail(envoy);
    NotifyMapUnitsAboutList(others, nullptr);
    EXPECT_EQ(party->GetOrderType(), 24);

    CKeldDataList list;
    list.AddTail(target);
    NotifyMapUnitsAboutList(list, nullptr);
    EXPECT_EQ(party->GetOrderType(), 37);
    EXPECT_EQ(party->GetOrderTargetId(), home_->GetTypedId());
}

}  // namespace
