// The engagement between a unit and its order's target ends.
#include "game/world/forces/order_release.h"

#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"

namespace {

// Realms a and c are both enemies of b, whose building 61 at (10, 10) is the common target, and
// the corps belongs to a. Attackers stand in row 10, so their x alone tells how far they are from
// the target.
class OrderRelease : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        b_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        c_ = world_.AddForce(2, world_.AddPerson(2, kStatusRuler));
        corps_ = world_.AddForce(3, world_.AddPerson(3, kStatusCommander));
        corps_->SetTopForce(a_);
        home_ = world_.AddBuilding(60, a_, -1, 2, 2, 0);
        target_ = world_.AddBuilding(61, b_, -1, 10, 10, 0);
        fixtures::SmallWorld::SetRelation(a_, b_, 10);
        fixtures::SmallWorld::SetRelation(c_, b_, 10);
    }

    // The unit is engaged and names the target as both its aim and its second target. The target's
    // own mark for being under attack is not set here; a test that needs it sets it.
    CUnitData* Attacker(int i, CForceData* force, int x, int amount = 0) {
        CUnitData* unit = world_.AddUnit(i, force, nullptr, 1000, x, 10);
        unit->SetHome(home_);
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target_->GetTypedId());
        unit->SetOrderSecondId(target_->GetTypedId());
        unit->SetOrderAmount(amount);
        unit->SetEngaged(1);
        return unit;
    }

    fixtures::SmallWorld world_;
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
    CForceData* c_ = nullptr;
    CForceData* corps_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* target_ = nullptr;
};

TEST_F(OrderRelease, TargetKeepsItsMarkWhileAnotherEnemyStandsNextToIt) {
    // At x 11 and 9 the two units stand on either side of the target, both next to it.
    CUnitData* leaving = Attacker(0, a_, 11);
    CUnitData* staying = Attacker(1, c_, 9);
    target_->SetUnderAttack(1);
    ReleaseOrderTarget(leaving);
    EXPECT_EQ(leaving->IsEngagedActive(), 0);
    EXPECT_NE(target_->IsUnderAttack(), 0);
    EXPECT_EQ(leaving->GetOrderSecondId(), target_->GetTypedId());  // the order stays
    // An attacker further off does not hold the mark.
    staying->SetCenterSquare(6, 10);
    CancelUnitOrder(leaving);
    EXPECT_EQ(target_->IsUnderAttack(), 0);
}

TEST_F(OrderRelease, AGarrisonsEngagementEndsThroughItsBuilding) {
    CUnitData& garrison = home_->Garrison();
    garrison.SetOrderSecondId(target_->GetTypedId());
    // The engagement is marked on the building, not on its garrison, yet cancelling the garrison's
    // order has to clear it on both.
    home_->SetEngaged(1);
    target_->SetUnderAttack(1);
    CancelUnitOrder(&garrison);
    EXPECT_EQ(home_->IsEngagedActive(), 0);
    EXPECT_EQ(garrison.IsEngagedActive(), 0);
    EXPECT_EQ(target_->IsUnderAttack(), 0);
    EXPECT_EQ(garrison.GetOrderSecondId(), target_->GetTypedId());  // the order stays
}

TEST_F(OrderRelease, AmountPassesToTheSameForceFirstThenTheSameRuler) {
    CUnitData* giver = Attacker(0, a_, 11, 500);
    CUnitData* ofRuler = Attacker(1, corps_, 9, 100);
    // This unit is of the giver's force and has a lower number than the right receiver. It is
    // passed over because its order is no attack.
    CUnitData* notAttacking = Attacker(2, a_, 9, 0);
    notAttacking->SetOrderType(39, false);
    CUnitData* ofForce = Attacker(3, a_, 10, 65400);
    HandOverOrderAmount(giver);
    EXPECT_EQ(giver->GetOrderAmount(), 0);
    // 65400 + 500 = 65900 is cut to 65535, the largest value of 16 bits.
    EXPECT_EQ(ofForce->GetOrderAmount(), 65535);
    EXPECT_EQ(ofRuler->GetOrderAmount(), 100);
    EXPECT_EQ(notAttacking->GetOrderAmount(), 0);
    // Without another unit of its force, the first attacker of the ruler.
    ofRuler->SetOrderAmount(300);
    // The corps has no second unit, so the amount goes to its ruler's units, where number 0 is the
    // first attacker.
    HandOverOrderAmount(ofRuler);
    EXPECT_EQ(giver->GetOrderAmount(), 300);
    ofForce->SetOrderAmount(7);
    HandOverOrderAmount(ofForce);
    // The same force comes first again: 300 + 7 = 307 goes to the other unit of a.
    EXPECT_EQ(giver->GetOrderAmount(), 307);
}

TEST_F(OrderRelease, PeaceCancelsAttacksOnTheOtherSide) {
    // The call below names only a and b, but a corps is bound by the peace of its ruler, so this
    // unit must turn back.
    CUnitData* attacker = Attacker(0, corps_, 11);
    CUnitData* onMission = Attacker(1, a_, 3);
    // A unit on a mission keeps its attack in spite of the peace.
    onMission->SetFlags(CUnitData::kFlagMission, true);
    CUnitData* other = Attacker(2, c_, 20);
    target_->SetUnderAttack(1);
    EXPECT_TRUE(CancelOrdersBetweenForces(b_, a_));
    EXPECT_EQ(attacker->GetOrderType(), CUnitData::kCommandRetreat);
    EXPECT_EQ(onMission->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(other->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(target_->IsUnderAttack(), 0);
    // Nothing is left to cancel: the first unit is already retreating, and the one on a mission
    // does not count.
    EXPECT_FALSE(CancelOrdersBetweenForces(b_, a_));
}

TEST_F(OrderRelease, PeaceDropsAnAimWithoutAnAttack) {
    CUnitData* marching = Attacker(0, a_, 11);
    // This replaces the attack that the helper ordered. Only the second target still points at b's
    // building.
    marching->SetOrderType(39, false);
    marching->SetOrderTargetId(kNoTypedId);
    marching->SetOrderValue(5);
    // The result reports cancelled attacks only. It is false although the aim and the order value
    // are dropped, and the order itself goes on.
    EXPECT_FALSE(CancelOrdersBetweenForces(a_, b_));
    EXPECT_EQ(marching->GetOrderSecondId(), kNoTypedId);
    EXPECT_EQ(marching->GetOrderValue(), 0);
    EXPECT_EQ(marching->GetOrderType(), 39);
}

}  // namespace
