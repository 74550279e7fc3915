// A whole cycle of force turns of two realms at war: the thinker's think
// orders reach the army plans, and a ready frontier building sends an army.

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/computer_player_install.h"
#include "game/flow/turns/force_turn.h"
#include "game/world/records/area_data.h"
#include "game/world/records/order_data.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/ai/sortie_scene.h"
#include "tests/game/flow/flow_host.h"

namespace {

class WarTurnTest : public ::testing::Test, public armytest::SortieScene {};

TEST_F(WarTurnTest, AReadyFrontierBuildingSendsAnArmyAtTheEnemy) {
    fixtures::ScratchSaves saves;
    // Each area record gets its index after Clear, so that the index set here is the one that
    // stands when the turns run.
    for (int i = 0; i < kAreaCount; ++i) {
        GetAreaData(i)->Clear();
        GetAreaData(i)->SetIndex(i);
    }
    city0->Garrison().AddOfficer(rulerA);
    SetSoldiers(b50, 60000);
    for (int n = 10; n < 13; ++n) {
        Station(b50, n);
    }
    a->SetFunds(20000);
    a->SetStanding(300);
    b->SetStanding(100);
    // Seeded before the player is installed and the turns begin, so the draws from the global
    // stream repeat from run to run.
    game_srand(3);

    CComputerPlayerInstall install;
    flowtest::Host host([](CProcess* parent) { return new CForceTurnProcess(parent); });
    host.RunUntilBack(20000);
    ASSERT_EQ(host.returns, 1);

    // Only armies that still hold an attack order when the cycle ends are counted; the order type
    // is read after the last turn, not when the army sets out.
    int attacks = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && unit->GetForce() == a &&
            unit->GetOrderType() == CUnitData::kCommandAttack) {
            ++attacks;
        }
    }
    EXPECT_GE(attacks, 1);
    // b50 was given exactly 60,000, so even a small army drawn from it brings the count below that
    // mark.
    EXPECT_LT(b50->GetSoldiers(), 60000);
}

}  // namespace
