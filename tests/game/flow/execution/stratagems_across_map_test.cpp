/*
 * Starts stratagems in a fully populated world where field units are already on the move and
 * armies are fighting, then counts the order codes held in the unit table. The count must show one
 * party for each of the eight codes.
 */
#include "tests/game/flow/stratagems_across_map.h"

#include <gtest/gtest.h>

#include <map>

#include "game/flow/execution/stratagems.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/map_screen_recorder.h"
#include "tests/game/flow/orders_across_map.h"

namespace {

// How many parties carry each stratagem code 25..32.
std::map<int, int> StratagemsUnderWay() {
    // A code nobody carries gets no entry at all, so comparing whole maps reveals a missing
    // stratagem as well as a doubled one.
    std::map<int, int> count;
    for (int u = 0; u < kUnitCount; ++u) {
        const CUnitData* unit = GetUnitData(u);
        // Records not in use yield -1, which lies outside the range.
        const int type = IsValidData(unit) ? unit->GetOrderType() : -1;
        if (type >= kFalseReportCode && type <= kRumourCode) {
            ++count[type];
        }
    }
    return count;
}

TEST(StratagemsAcrossTheMap, EveryStratagemStartsInTheFullWorld) {
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    fixtures::FullWorld world(7);
    flowtest::SendFieldUnitsAcrossTheMap(4);
    flowtest::SendArmiesIntoBattle(2);

    EXPECT_EQ(flowtest::SendOfficersOnStratagems(), 8);

    // One party of each kind.
    const std::map<int, int> expected = {{25, 1}, {26, 1}, {27, 1}, {28, 1},
                                         {29, 1}, {30, 1}, {31, 1}, {32, 1}};
    EXPECT_EQ(StratagemsUnderWay(), expected);
}

}  // namespace
