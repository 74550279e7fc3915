// A relation's change between two realms and the breach of an alliance.
#include <gtest/gtest.h>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"

namespace {

// Sets up two realms, each with one building, and records the messages that a change of relation
// or a broken alliance brings up. The tests call ChangeRelation or BreakAlliance on one realm,
// then look at both, since the effects reach relations, standing, officers' loyalty and units
// already under orders. The world is declared before the recorder, so it is built first and
// destroyed last.
class RelationChanges : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = world_.AddForce(0, world_.AddPerson(0, kStatusRuler));
        b_ = world_.AddForce(1, world_.AddPerson(1, kStatusRuler));
        home_ = world_.AddBuilding(60, a_, -1, 2, 2, 0);
        target_ = world_.AddBuilding(61, b_, -1, 10, 10, 0);
        officer_ = world_.AddPerson(2, kStatusOfficer);
        home_->Garrison().AddOfficer(officer_);
        officer_->SetHonour(7);
        officer_->SetLoyalty(80);
    }

    // Puts a unit of a_ beside b_'s building with orders to attack it. Both order ids name that
    // building, so the attack is plainly aimed at the other realm.
    CUnitData* AttackerOfA() {
        CUnitData* unit = world_.AddUnit(0, a_, nullptr, 1000, 11, 10);
        unit->SetHome(home_);
        unit->SetOrderType(CUnitData::kCommandAttack, true);
        unit->SetOrderTargetId(target_->GetTypedId());
        unit->SetOrderSecondId(target_->GetTypedId());
        return unit;
    }

    fixtures::SmallWorld world_;
    fixtures::WorldRecorder recorder_;
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
    CChiikiBuildingData* home_ = nullptr;
    CChiikiBuildingData* target_ = nullptr;
    CPersonData* officer_ = nullptr;
};

TEST_F(RelationChanges, NoChangeOrNoForceAnswersMinusOne) {
    EXPECT_EQ(a_->ChangeRelation(b_, 0, true), -1);
    EXPECT_EQ(a_->ChangeRelation(nullptr, 10, true), -1);
    EXPECT_EQ(a_->GetRelationWith(b_), 50);
    EXPECT_TRUE(recorder_.calls.empty());
}

TEST_F(RelationChanges, ChangeMovesBothSidesWithinTheirBounds) {
    fixtures::SmallWorld::SetRelation(a_, b_, 90);
    // The two sides are made to disagree, 90 against 10. The result starts from the caller's 90:
    // 90 + 30 = 120 is held to 100, and b_ then also reads 100, not 10 + 30 = 40. The later -130
    // would give -30 and stops at 0.
    b_->SetRelationByte(a_->GetIndex(), 10);
    EXPECT_EQ(a_->ChangeRelation(b_, 30, false), 100);
    EXPECT_EQ(b_->GetRelationWith(a_), 100);
    EXPECT_EQ(a_->ChangeRelation(b_, -130, false), 0);
    EXPECT_EQ(b_->GetRelationWith(a_), 0);
}

TEST_F(RelationChanges, PeaceCancelsTheAttacksOfEitherSide) {
    fixtures::SmallWorld::SetRelation(a_, b_, 30);
    CUnitData* attacker = AttackerOfA();
    a_->SetPlayerControlled(true);
    // The call is made on b_ though the attacker is a_'s, so orders are cancelled on the other
    // side too. 30 + 20 = 50 is enough for peace, while the 30 reached in the next test is not.
    EXPECT_EQ(b_->ChangeRelation(a_, 20, true), 50);
    EXPECT_EQ(attacker->GetOrderType(), CUnitData::kCommandRetreat);
    const auto ids = recorder_.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 7353u);
}

TEST_F(RelationChanges, RiseThatLeavesThemHostileKeepsTheAttacks) {
    fixtures::SmallWorld::SetRelation(a_, b_, 10);
    CUnitData* attacker = AttackerOfA();
    EXPECT_EQ(b_->ChangeRelation(a_, 20, true), 30);
    EXPECT_EQ(attacker->GetOrderType(), CUnitData::kCommandAttack);
}

TEST_F(RelationChanges, BreachBlamesTheBreakerAndEndsTheAlliance) {
    a_->SetAlly(b_);
    a_->SetAllianceTerm(10);
    a_->SetBaseStanding(100);
    b_->SetBaseStanding(100);
    CPersonData* officerOfB = world_.AddPerson(3, kStatusOfficer);
    target_->Garrison().AddOfficer(officerOfB);
    officerOfB->SetHonour(7);
    officerOfB->SetLoyalty(80);
    a_->SetPlayerControlled(true);
    // With false the blame falls on the realm the call is made on: b_ drops from 100 to 80 in
    // standing and its officer from 80 to 73 in loyalty, while a_ keeps both. The relation falls
    // from 50 to 30.
    b_->BreakAlliance(a_, false);
    EXPECT_EQ(a_->GetAlly(), nullptr);
    EXPECT_EQ(a_->GetRelationWith(b_), 30);
    EXPECT_EQ(b_->GetBaseStanding(), 80);
    EXPECT_EQ(a_->GetBaseStanding(), 100);
    EXPECT_EQ(officerOfB->GetLoyalty(), 73);
    EXPECT_EQ(officer_->GetLoyalty(), 80);
    const auto ids = recorder_.Ids();
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], 6396u);
    EXPECT_EQ(recorder_.calls[0].listId, 9756u);
    EXPECT_EQ(ids[2], 9140u);
    EXPECT_EQ(ids[3], 9141u);
}

TEST_F(RelationChanges, BreachBlamingTheHolder) {
    a_->SetAlly(b_);
    a_->SetBaseStanding(100);
    b_->SetPlayerControlled(true);
    // With true the same penalties fall on the realm passed in, a_.
    b_->BreakAlliance(a_, true);
    EXPECT_EQ(a_->GetBaseStanding(), 80);
    EXPECT_EQ(officer_->GetLoyalty(), 73);
    EXPECT_EQ(recorder_.Ids().front(), 6105u);
    // The holder is not the player's: his persons' loyalty goes unreported.
    EXPECT_EQ(recorder_.Ids().back(), 9140u);
}

TEST_F(RelationChanges, NoAllianceNoBreach) {
    a_->SetPlayerControlled(true);
    b_->BreakAlliance(a_, false);
    EXPECT_EQ(a_->GetRelationWith(b_), 50);
    EXPECT_TRUE(recorder_.calls.empty());
}

}  // namespace
