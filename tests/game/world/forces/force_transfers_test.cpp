/*
 * Checks that funds and food passed between forces are limited by what the giver has and what the
 * receiver can hold, and that a missing force on either side simply drops its limit.
 */
#include "game/world/forces/force_transfers.h"

#include <gtest/gtest.h>

#include "game/world/records/force_data.h"
#include "tests/game/world/records_round_trip.h"

namespace {

class ForceTransfersTest : public ::testing::Test {
protected:
    void SetUp() override {
        records_test::FreshWorld();
        giver = MakeForce(1, 10);
        receiver = MakeForce(2, 11);
    }
    static CForceData* MakeForce(int index, int leader) {
        CForceData* force = GetForceData(index);
        force->SetIndex(index);
        force->SetLeader(records_test::MakePerson(leader));
        return force;
    }
    CForceData* giver = nullptr;
    CForceData* receiver = nullptr;
};

TEST_F(ForceTransfersTest, AmountsAreCutByTheGiverAndTheReceiver) {
    giver->SetFunds(500);
    receiver->SetFunds(999900);
    // The receiver has room for 1000000 - 999900 = 100, which is the amount returned.
    EXPECT_EQ(TransferFunds(giver, receiver, 300), 100);
    // The giver loses what it was asked for within its funds; the receiver
    // cannot hold more than 1,000,000.
    EXPECT_EQ(giver->GetFunds(), 200);
    EXPECT_EQ(receiver->GetFunds(), 1000000);

    giver->SetFood(50);
    // With no receiver the food just leaves the giver, who has 50 of the 80 asked for.
    EXPECT_EQ(TransferFood(giver, nullptr, 80), 50);
    EXPECT_EQ(giver->GetFood(), 0);
    EXPECT_EQ(TransferFood(nullptr, receiver, 80), 80);
    EXPECT_EQ(receiver->GetFood(), 80);
    // An invalid force takes part in nothing.
    CForceData* empty = GetForceData(30);
    // Force 30 was never set up, so it acts like a null giver: the full 20 arrives and 80 becomes
    // 100.
    EXPECT_EQ(TransferFood(empty, receiver, 20), 20);
    EXPECT_EQ(receiver->GetFood(), 100);
}

}  // namespace
