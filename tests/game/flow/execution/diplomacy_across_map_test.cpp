#include "tests/game/flow/diplomacy_across_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/diplomacy.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/orders_across_map.h"
#include "tests/game/flow/turn_runner.h"

namespace {

std::vector<CUnitData*> DiplomacyParties() {
    std::vector<CUnitData*> parties;
    for (int u = 0; u < kUnitCount; ++u) {
        CUnitData* unit = GetUnitData(u);
        if (IsValidData(unit) && unit->GetOrderType() >= kGiftCode &&
            unit->GetOrderType() <= kSurrenderCode) {
            parties.push_back(unit);
        }
    }
    return parties;
}

TEST(DiplomacyAcrossTheMap, EveryEnvoyArrivesAndTurnsHomeWithinThreeTurns) {
    fixtures::FullWorld world(7, -1);
    // As the determinism test sets the world out, with a walker in 64 where
    // it has one in 4: the envoys' routes still cross marches and battles,
    // and the walkers' route searches, the bulk of a turn, are not what is
    // tested here.
    flowtest::SendFieldUnitsAcrossTheMap(64);
    flowtest::SendArmiesIntoBattle(2);
    ASSERT_EQ(flowtest::SendEnvoysAcrossTheMap(), 4);
    const std::vector<CUnitData*> parties = DiplomacyParties();
    ASSERT_EQ(parties.size(), 4u);
    for (CUnitData* party : parties) {
        EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
        EXPECT_GE(party->GetDaysToArrival(), 10);
    }

    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    flowtest::FlowStandIns standIns;
    CChiikiBuildingAround heldBuildings;
    CCityAround heldCities;
    CForceAround heldForces;
    game_srand(7);
    EXPECT_EQ(flowtest::PlayTurnCycles(3), 3);
    EXPECT_TRUE(DiplomacyParties().empty());
}

}  // namespace
