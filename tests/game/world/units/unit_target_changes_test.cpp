// A unit told that what it aims at, or its side, has changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

using fixtures::SmallWorld;

// Checks how a unit decides anew when its target or its side has changed. ResolveOrderTarget gets
// the id of the changed record, or none to have the order judged as it stands, while ReactToChange
// gets a force to leave out, or null. The outcome is read from the order's type and target: keep
// on, march in, attack another foe or turn home. Most tests also check the message id. They share
// a blue unit at (3, 12) with two blue places to go to and one red place to aim at.
class UnitTargetChanges : public ::testing::Test {
protected:
    void SetUp() override {
        blue_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler, 70));
        red_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler, 70));
        SmallWorld::SetRelation(blue_, red_, 10);
        home_ = world_.AddBuilding(51, blue_, 3, 2, 2, 500);
        // A second blue place gives a unit whose home is lost somewhere else to retreat to.
        refuge_ = world_.AddBuilding(53, blue_, 3, 2, 17, 500);
        goal_ = world_.AddBuilding(52, red_, 3, 17, 2, 500);
        leader_ = world_.AddPerson(10, kStatusOfficer, 60);
        unit_ = world_.AddUnit(0, blue_, leader_, 5000, 3, 12);
        unit_->SetHome(home_);
        blue_->SetPlayerControlled(true);
    }

    // Reads the target's id, so target must not be null.
    void Order(int type, const CGameData* target) {
        unit_->SetOrderType(type, true);
        unit_->SetOrderTargetId(target->GetTypedId());
    }

    SmallWorld world_;
    CForceData* blue_ = nullptr;
    CForceData* red_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* refuge_ = nullptr;
    CChiikiBuildingData* goal_ = nullptr;
    CPersonData* leader_ = nullptr;
    CUnitData* unit_ = nullptr;
};

TEST_F(UnitTargetChanges, ARetreatToAChangedHomeGoesToTheNearestOtherPlace) {
    fixtures::WorldRecorder recorder;
    Order(52, home_);
    // The changed record is both the unit's home and its target, so home and target move together
    // to the refuge while the type stays 52.
    unit_->ResolveOrderTarget(home_->GetTypedId(), true, nullptr);
    EXPECT_EQ(unit_->GetHome(), refuge_);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    EXPECT_EQ(unit_->GetOrderTargetId(), refuge_->GetTypedId());
    // Stops before calls[0] is read from an empty list.
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls[0].id, 10047u);
}

TEST_F(UnitTargetChanges, ATransportToAChangedPlaceTurnsHome) {
    fixtures::WorldRecorder recorder;
    Order(51, goal_);
    unit_->ResolveOrderTarget(goal_->GetTypedId(), true, nullptr);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    EXPECT_EQ(unit_->GetOrderTargetId(), home_->GetTypedId());
    // Unlike the retreat above, the home is still good here, so the transport goes there and the
    // full list of messages is checked.
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{10038, 9805}));
}

TEST_F(UnitTargetChanges, AnAimJustDroppedLeavesTheMarchAsItIs) {
    Order(39, goal_);
    // The same building is the order's target and its second id. Dropping the second id with its
    // amount is enough, and the march to the building goes on.
    unit_->SetOrderSecondId(goal_->GetTypedId());
    unit_->SetOrderAmount(300);
    unit_->ResolveOrderTarget(goal_->GetTypedId(), true, nullptr);
    EXPECT_EQ(unit_->GetOrderType(), 39);
    EXPECT_EQ(unit_->GetOrderSecondId(), kNoTypedId);
    EXPECT_EQ(unit_->GetOrderAmount(), 0);
}

TEST_F(UnitTargetChanges, AnAttackOnAPlaceNowItsOwnBecomesAMarchIntoIt) {
    fixtures::WorldRecorder recorder;
    Order(CUnitData::kCommandAttack, goal_);
    // The building changes hands before the unit is told, so the attack finds its own force there
    // and turns into a march to the same target.
    goal_->SetGarrisonForce(blue_);
    unit_->ResolveOrderTarget(goal_->GetTypedId(), false, nullptr);
    EXPECT_EQ(unit_->GetOrderType(), 39);
    EXPECT_EQ(unit_->GetOrderTargetId(), goal_->GetTypedId());
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls[0].id, 10056u);
}

TEST_F(UnitTargetChanges, AnAttackStillHeldOnAHostilePlaceStays) {
    fixtures::WorldRecorder recorder;
    Order(CUnitData::kCommandAttack, goal_);
    // With no id given and the target still hostile, nothing changes and nothing is said.
    unit_->ResolveOrderTarget(kNoTypedId, false, nullptr);
    EXPECT_EQ(unit_->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(unit_->GetOrderTargetId(), goal_->GetTypedId());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(UnitTargetChanges, ALostAttackSeeksTheNearestHostileUnitByPersonality) {
    // This foe stands two squares from the unit at (3, 12), so there is someone to attack once the
    // building is lost.
    CUnitData* enemy =
        world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 1000, 5, 12);
    struct Case {
        bool attackWhenAttacked;
        int personality;
        int type;
    };
    for (const Case& c :
         {Case{true, 0, 38}, Case{true, 3, 38}, Case{false, 2, 52}, Case{false, 0, 38}}) {
        // Without a force and without durability the building is no longer a target. The order is
        // then given again, since the last case turned it elsewhere.
        goal_->SetGarrisonForce(nullptr);
        goal_->SetDurability(0);
        Order(CUnitData::kCommandAttack, goal_);
        unit_->SetAttackWhenAttackedBit(c.attackWhenAttacked);
        leader_->SetPersonality(c.personality);
        unit_->ResolveOrderTarget(kNoTypedId, false, nullptr);
        EXPECT_EQ(unit_->GetOrderType(), c.type) << c.personality;
        if (c.type == CUnitData::kCommandAttack) {
            EXPECT_EQ(unit_->GetOrderTargetId(), enemy->GetTypedId()) << c.personality;
        }
    }
}

TEST_F(UnitTargetChanges, ALeaderlessUnitWithALostAttackDecidesAsACalmOne) {
    CUnitData* enemy =
        world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 1000, 5, 12);
    // Added without a leader, so there is no personality to read when it decides. With the bit
    // clear it turns home, as personality 2 does in the test above and 0 does not.
    CUnitData* leaderless = world_.AddUnit(2, blue_, nullptr, 5000, 3, 13);
    leaderless->SetHome(home_);
    // If the unit had a leader after all, the cases would test something else, so the test stops
    // here.
    ASSERT_FALSE(IsValidData(leaderless->GetLeader()));
    goal_->SetGarrisonForce(nullptr);
    goal_->SetDurability(0);
    const struct {
        bool attackWhenAttacked;
        int type;
    } cases[] = {{true, CUnitData::kCommandAttack}, {false, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackWhenAttacked);
        leaderless->SetOrderType(CUnitData::kCommandAttack, true);
        leaderless->SetOrderTargetId(goal_->GetTypedId());
        leaderless->SetAttackWhenAttackedBit(c.attackWhenAttacked);
        leaderless->ResolveOrderTarget(kNoTypedId, false, nullptr);
        EXPECT_EQ(leaderless->GetOrderType(), c.type);
        if (c.type == CUnitData::kCommandAttack) {
            EXPECT_EQ(leaderless->GetOrderTargetId(), enemy->GetTypedId());
        }
    }
}

TEST_F(UnitTargetChanges, WithNoTargetLeftAnAttackerTurnsHome) {
    fixtures::WorldRecorder recorder;
    // The building is gone as a target and no red unit is on the map, so nothing is left to
    // attack.
    goal_->SetDurability(0);
    Order(CUnitData::kCommandAttack, goal_);
    unit_->ResolveOrderTarget(kNoTypedId, false, nullptr);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls[0].id, 9969u);
}

TEST_F(UnitTargetChanges, AChangeOfSideAttacksAWeakFoeOrTurnsHome) {
    CUnitData* enemy =
        world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 500, 5, 12);
    struct Case {
        int morale;
        int type;
    };
    // The foe is the same 500 against 5000 in both cases; morale alone decides, 100 to attack and
    // 30 to turn home.
    for (const Case& c : {Case{100, 38}, Case{30, 52}}) {
        fixtures::WorldRecorder recorder;
        Order(CUnitData::kCommandAttack, goal_);
        // Set again in each case because ReactToChange clears it, whether the unit attacks or
        // turns home.
        unit_->SetEngageEnemies(true);
        unit_->SetMorale(c.morale);
        leader_->SetPersonality(0);
        unit_->ReactToChange(nullptr);
        EXPECT_EQ(unit_->GetOrderType(), c.type) << c.morale;
        EXPECT_FALSE(unit_->IsEngageEnemies(true)) << c.morale;
        ASSERT_FALSE(recorder.calls.empty());
        EXPECT_EQ(recorder.calls[0].id, c.type == 38 ? 11028u : 11019u);
        if (c.type == 38) {
            // The new target is the foe nearby, not the building the order named before.
            EXPECT_EQ(unit_->GetOrderTargetId(), enemy->GetTypedId());
        }
    }
}

TEST_F(UnitTargetChanges, AChangeExcludingTheFoesForceLeavesNothingToAttack) {
    world_.AddUnit(1, red_, world_.AddPerson(11, kStatusOfficer, 60), 500, 5, 12);
    fixtures::WorldRecorder recorder;
    Order(CUnitData::kCommandAttack, goal_);
    // The foe is as weak as in the test above, but passing red leaves its units out, so the unit
    // turns home, with a message of its own.
    unit_->ReactToChange(red_);
    EXPECT_EQ(unit_->GetOrderType(), 52);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls[0].id, 10849u);
}

}  // namespace
