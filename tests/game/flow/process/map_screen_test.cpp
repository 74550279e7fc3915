#include "game/flow/process/map_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/front_end.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(MapScreenTest, WithoutAMapScreenAnimationsCountAsPlayedAndNothingWaits) {
    IMapScreen& screen = platform::Service<IMapScreen>::Get();
    ASSERT_FALSE(platform::Service<IMapScreen>::IsInstalled());
    screen.StartMainmapAnime();
    EXPECT_TRUE(screen.IsMainmapAnimeDone());
    screen.ArmInterrupt(true);
    EXPECT_FALSE(screen.IsInterruptRequested());
    EXPECT_FALSE(screen.IsTakeOverRequested());
    EXPECT_EQ(screen.RunSlideShow(), 0);
}

TEST(MapScreenTest, OnlyAUnitWithAMilitaryOrderIsHiddenOnTheMap) {
    fixtures::SmallWorld world;
    CPersonData* ruler = world.AddPerson(1, kStatusRuler);
    CForceData* force = world.AddForce(0, ruler);
    CUnitData* marching = world.AddUnit(0, force, ruler, 1000, 3, 3);
    marching->SetOrderType(38, false);
    CUnitData* resting = world.AddUnit(1, force, nullptr, 1000, 4, 4);
    resting->SetOrderType(-1, false);
    CChiikiBuildingData* city = world.AddBuilding(0, force, -1, 8, 8, 2000);
    city->Garrison().SetOrderType(38, false);

    flowtest::MapScreenRecorder screen;
    RequestHideUnit(marching, city);
    RequestHideUnit(resting, nullptr);
    RequestHideUnit(city, nullptr);
    RequestHideUnit(nullptr, nullptr);
    EXPECT_EQ(screen.calls, (Lines{"hide " + screen.Id(marching) + " " + screen.Id(city)}));
}

TEST(MapScreenTest, ThePanelRefreshIsNoticeZero) {
    flowtest::MapScreenRecorder screen;
    QueueAnimePanelRefresh();
    EXPECT_EQ(screen.calls, (Lines{"notify 0 0"}));
}

TEST(MessageListModeGuardTest, NestedGuardsRestoreEachModeTheyFound) {
    flowtest::MapScreenRecorder frame;
    {
        CMessageListModeGuard outer(kMessageListQueued);
        EXPECT_EQ(frame.listMode, kMessageListQueued);
        {
            CMessageListModeGuard inner(kMessageListModal);
            EXPECT_EQ(frame.listMode, kMessageListModal);
        }
        EXPECT_EQ(frame.listMode, kMessageListQueued);
    }
    EXPECT_EQ(frame.listMode, kMessageListModal);
    EXPECT_EQ(frame.calls, (Lines{"list mode 1", "list mode 0", "list mode 1", "list mode 0"}));
}

TEST(MessageListModeGuardTest, AGuardOutlivingItsFrontEndRestoresOnTheOneInstalledThen) {
    std::unique_ptr<CMessageListModeGuard> guard;
    flowtest::MapScreenRecorder lasting;
    {
        flowtest::MapScreenRecorder shortLived;
        guard = std::make_unique<CMessageListModeGuard>(kMessageListQueued);
        EXPECT_EQ(shortLived.listMode, kMessageListQueued);
    }
    // The front end it was made on is gone: the restore must not reach it.
    guard.reset();
    EXPECT_EQ(lasting.calls, (Lines{"list mode 0"}));
}

TEST(MessageListModeGuardTest, WithoutAFrontEndTheModeIsRememberedAndRestored) {
    IFlowFrontEnd& frame = platform::Service<IFlowFrontEnd>::Get();
    ASSERT_FALSE(platform::Service<IFlowFrontEnd>::IsInstalled());
    {
        CMessageListModeGuard guard(kMessageListQueued);
        EXPECT_EQ(frame.SetMessageListMode(kMessageListQueued), kMessageListQueued);
    }
    EXPECT_EQ(frame.SetMessageListMode(kMessageListModal), kMessageListModal);
}

}  // namespace
