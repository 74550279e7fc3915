/*
 * Runs map motion objects on a fake clock and checks how they wait out a delay, step frames,
 * follow a map record, pulse in brightness and go away when out of view. Make puts an object into
 * the fake map's list, TickAfter moves the clock and runs the list's Animate, and the test then
 * reads frame, flags, place or pixels. Time stands still between ticks, so the expected values
 * follow from the milliseconds added up.
 */
#include "scenes/figures/map_motion_vo.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/draw_flags.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"
#include "tests/scenes/map_fakes.h"

namespace {

class MapMotionTest : public BankTest {
protected:
    MapMotionTest() : clockUse_(clock_) {
        EXPECT_NE(AddPicture(5635, 16, 64, 16), nullptr);  // 4 cells of 16 x 16
    }

    // A map object on picture 5635 in 4 patterns, at (100, 100), in the
    // fake map's list.
    template <class T>
    T* Make(int delay) {
        auto* object = new T(0, -1);
        EXPECT_NE(object, nullptr);
        object->SetPosition(100, 100);
        EXPECT_EQ(object->SetPicture(5635, 4), 1);
        object->SetInterval(100);
        object->SetStartDelay(delay);
        // The adder's flag word replaces the object's: it carries the delay
        // flag itself.
        map_.AddVO(object, delay > 0 ? 0x20080100 : 0x20000100);
        return object;
    }

    // Moves the clock first, so that the pass sees the new time. With 0 ms the list gets a pass in
    // which no time has gone by.
    void TickAfter(std::uint32_t ms) {
        clock_.Advance(ms);
        map_.list.Animate();
    }

    // Whether the object drew anything on the black screen.
    bool Draws(CMotionVO* object) {
        // The wipe removes what an earlier call drew. The scan covers only the 16 x 16 cell at
        // Make's (100, 100), so an object placed elsewhere would count as not drawn.
        screen_.Fill(0);
        object->Draw(0, 0, kScreen, DibRect{0, 0, 0, 0});
        for (int y = 100; y < 116; ++y) {
            for (int x = 100; x < 116; ++x) {
                if (ScreenAt(x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    platform::FakeClock clock_{9000};
    // Must stay below clock_: members are built in declaration order and destroyed in reverse, so
    // the clock outlives its use.
    platform::ScopedService<platform::Clock> clockUse_;
    scenetest::FakeMapVOController map_;
};

TEST_F(MapMotionTest, AStartDelayHoldsStepsAndDrawingThenClearsItsFlag) {
    CMapMotionVO* object = Make<CMapMotionVO>(400);
    EXPECT_EQ(object->userFlags_, 0x20080100u);
    TickAfter(0);
    EXPECT_FALSE(Draws(object));
    TickAfter(399);
    EXPECT_EQ(object->GetFrame(), 0);
    EXPECT_FALSE(Draws(object));
    EXPECT_EQ(object->userFlags_ & CMapMotionVO::kDelayFlag, CMapMotionVO::kDelayFlag);
    // 399 + 1 ms reaches the delay of 400. Bit 0x80000, the only difference between the two flag
    // words, goes, and frame 1 comes a full interval of 100 ms later.
    TickAfter(1);
    EXPECT_TRUE(Draws(object));
    EXPECT_EQ(object->userFlags_, 0x20000100u);
    TickAfter(100);
    EXPECT_EQ(object->GetFrame(), 1);
}

TEST_F(MapMotionTest, WithoutDelayTheObjectStepsFromTheStart) {
    CMapMotionVO* object = Make<CMapMotionVO>(0);
    EXPECT_EQ(object->userFlags_, 0x20000100u);
    EXPECT_TRUE(Draws(object));
    TickAfter(0);
    TickAfter(100);
    EXPECT_EQ(object->GetFrame(), 1);
}

TEST_F(MapMotionTest, FollowingTakesTheRecordsPointAndLayerOrAsksForRemoval) {
    CMapMotionVO* object = Make<CMapMotionVO>(0);
    EXPECT_EQ(object->FollowAnchor(0), 0);

    scenetest::FakeMapObject unit;
    unit.point = {500, 260};
    object->Attach(&unit);
    EXPECT_EQ(object->tag_, IMapObjectDisplay::kUnitDisplay);
    EXPECT_EQ(object->userData_, static_cast<const void*>(&unit));
    // Offset and base layer: 500 - 16 = 484 and 260 - 62 = 198, while the layer is 40000 + 260. It
    // takes the record's own y, so the offset doesn't change the layer.
    object->SetAnchor({-16, -62}, 40000);
    EXPECT_EQ(object->FollowAnchor(0), 1);
    EXPECT_EQ(object->x_, 484);
    EXPECT_EQ(object->y_, 198);
    EXPECT_EQ(object->layer_, 40260);

    const scenetest::FakeMapObject building = scenetest::MakeFakeBuilding(3, {10, 20});
    object->Attach(&building);
    EXPECT_EQ(object->tag_, IMapObjectDisplay::kBuildingDisplay);
    EXPECT_EQ(building.GetDisplayKey(), 0x14003C);
    EXPECT_EQ(unit.GetDisplayKey(), 0x150000);
}

TEST(MapObjectDisplay, AUnitHasAFormationAndABuildingNone) {
    scenetest::FakeMapObject unitRecord;
    unitRecord.formation = 5;
    const scenetest::FakeMapObject buildingRecord = scenetest::MakeFakeBuilding(3, {10, 20});
    const IMapObjectDisplay& unit = unitRecord;
    const IMapObjectDisplay& building = buildingRecord;
    EXPECT_EQ(unit.GetFormation(), 5);
    EXPECT_EQ(scenetest::FakeMapObject{}.GetFormation(), 27);
    EXPECT_EQ(building.GetFormation(), -1);
    EXPECT_EQ(building.GetFacing(), -1);
    EXPECT_EQ(building.GetFigureKind(0), -1);
    EXPECT_EQ(unit.GetFigureKind(IMapObjectDisplay::kPartCount), -1);
}

TEST_F(MapMotionTest, AMissingPictureMakesNoSprite) {
    auto* object = new CMapMotionVO(0, -1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->SetPicture(5999, 4), 0);
    EXPECT_EQ(object->GetSprite(), nullptr);
    delete object;
}

// The circle has 256 phases and the sine is scaled to 256. Phase 127 mirrors phase 1 and 129
// negates it.
TEST(PulseSine, FollowsTheQuarterTableRoundTheCircle) {
    struct Case {
        int phase;
        int sine;
    };
    const Case cases[] = {{0, 0},   {1, 6},    {64, 256},   {65, 256},   {127, 6},
                          {128, 0}, {129, -6}, {192, -256}, {193, -256}, {255, -6}};
    for (const Case& c : cases) {
        EXPECT_EQ(PulseSine(c.phase), c.sine) << c.phase;
    }
}

TEST_F(MapMotionTest, TheWakePulsesBetweenItsLevels) {
    // The walking wake: period 16, levels 0 to 83, from count 4.
    CMapAddAlphaMotionVO* object = Make<CMapAddAlphaMotionVO>(0);
    // Each count is 256 / 16 = 16 phases. The level is 83 * (sine + 256) / 512, so sine 256 gives
    // 83 and sine -256 gives 0.
    object->StartPulse(16, 0, 83, 4);
    // Count 4 of 16 is phase 64: the top of the wave.
    EXPECT_EQ(object->PulseLevel(), 83);
    EXPECT_EQ(object->GetSprite()->GetDrawFlags(), (83u << 8) | kDrawAdditive);
    // The pass at 0 ms doesn't count. The one at 100 ms brings count 5 and level 83 * 493 / 512,
    // which whole numbers cut to 79.
    TickAfter(0);
    TickAfter(100);
    // Count 5: phase 80, sine 237.
    EXPECT_EQ(object->PulseLevel(), (83 * (237 + 256)) / 512);
    EXPECT_EQ(object->GetFrame(), 1);
    for (int i = 0; i < 7; ++i) {
        TickAfter(100);
    }
    // Count 12: phase 192, the bottom.
    EXPECT_EQ(object->PulseLevel(), 0);
    EXPECT_EQ(object->GetSprite()->GetDrawFlags(), kDrawAdditive);
}

TEST_F(MapMotionTest, APulseWithoutPeriodLeavesTheLevelAlone) {
    CMapAddAlphaMotionVO* object = Make<CMapAddAlphaMotionVO>(0);
    // Set before StartPulse, so that a write by StartPulse itself or by a later step would show.
    object->GetSprite()->SetDrawFlags(0x8002);
    object->StartPulse(0, 0, 83, 4);
    TickAfter(0);
    TickAfter(100);
    EXPECT_EQ(object->GetSprite()->GetDrawFlags(), 0x8002u);
}

TEST_F(MapMotionTest, ObjectsOutsideTheVisibleMapAreDeletedAtOnce) {
    auto* object = new CMapMotionVO(0, -1);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->SetPicture(5635, 4), 1);
    object->SetPosition(2000, 100);
    // The object is deleted inside this call, so the pointer mustn't be used afterwards and the
    // test has nothing to delete.
    EXPECT_EQ(map_.AddVisibleVO(object, 0x20000100), 0);
    EXPECT_EQ(map_.deletedOutside, 1);
    EXPECT_TRUE(map_.Objects().empty());
}

}  // namespace
