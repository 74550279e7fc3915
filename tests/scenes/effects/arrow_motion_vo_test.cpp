/*
 * Launches arrows and stones into a fake map and follows them on a fake clock from launch to
 * removal. Time moves through TickAfter, which advances the clock and animates the map's list, so
 * positions are read between ticks and a flight's end shows as an object leaving the list. The
 * tests cover step count, drawn cell, launch delay, the side a building shoots from and what a
 * stone leaves behind. Expected positions are top left corners, hence the 4 pixels, half an 8
 * pixel cell, taken off the centres.
 */
#include "scenes/effects/arrow_motion_vo.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scenes/effect_fixture.h"

namespace {

using scenetest::EffectTest;

class ArrowTest : public EffectTest {
protected:
    // Whether the object draws anything on a black screen.
    bool Draws(CMotionVO* object) {
        // Black is the value 0, so a pixel that is not 0 must come from the object. A picture made
        // up of zeros would count as not drawn.
        screen_.Fill(0);
        object->Draw(0, 0, DibRect{0, 0, 1024, 768}, DibRect{0, 0, 0, 0});
        for (int y = 0; y < 768; y += 1) {
            for (int x = 0; x < 1024; x += 1) {
                if (ScreenAt(x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ArrowTest, TwoHundredPixelsAtSpeed32TakeSixStepsDrawnAtOneToFive) {
    auto* arrow = new CArrowMotionVO(0, -1);
    ASSERT_NE(arrow, nullptr);
    // Centres 200 pixels apart on one line; the 128 x 8 strip has 8 x 8
    // cells.
    ASSERT_EQ(arrow->SetUpPhased(5610, 104, 304, 7, 304, 304), 1);
    // 200 / 32 is 6.25, and the fraction is dropped.
    EXPECT_EQ(arrow->GetStepCount(), 6);
    EXPECT_EQ(arrow->x_, 100);
    EXPECT_EQ(arrow->layer_, 7);
    map_.list.Add(arrow);
    // The tick at zero time moves nothing; the first 64 ms after it bring step 1.
    EXPECT_EQ(TickAfter(0), 0);
    std::vector<int> xs;
    for (int step = 1; step <= 5; ++step) {
        EXPECT_EQ(TickAfter(64), 0) << step;
        xs.push_back(arrow->x_);
        if (step == 3) {
            // A horizontal shot to the right is level at mid-flight.
            EXPECT_EQ(arrow->GetFrame(), 3);
            EXPECT_LT(arrow->y_, 300);  // the arc is up
        }
    }
    // Each position is 100 + 200 * step / 6 with the fraction dropped: step 2 gives 100 + 66 =
    // 166, and step 5 gives 100 + 166 = 266.
    EXPECT_EQ(xs, (std::vector<int>{133, 166, 200, 233, 266}));
    EXPECT_EQ(TickAfter(64), 1);  // 384 ms: arrived, the end is never drawn
    EXPECT_TRUE(map_.Objects().empty());
}

TEST_F(ArrowTest, DirectionCellsFollowTheSlope) {
    struct Case {
        int dx;
        int s;
        int direction;
    };
    // The second number acts as a slope, not a height: 100 gives cell 5 with dx 100 but the
    // opposite cell, 13, with dx -100. With dx 0 its sign alone decides, and the other way round
    // than for a shot to the right: 100 gives 15, the up cell, while {100, 500} gives 7.
    const Case cases[] = {{100, 0, 3},     {100, -500, 15}, {100, 500, 7},  {-100, 0, 11},
                          {0, 100, 15},    {0, -100, 7},    {100, -100, 1}, {100, 100, 5},
                          {-100, -100, 9}, {-100, 100, 13}};
    for (const Case& c : cases) {
        EXPECT_EQ(ArrowDirection(c.dx, c.s), c.direction) << c.dx << ", " << c.s;
    }
}

TEST_F(ArrowTest, AShotStraightUpShowsTheUpCell) {
    auto* arrow = new CArrowMotionVO(0, -1);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->SetUpPhased(5610, 300, 500, 7, 300, 300), 1);
    map_.list.Add(arrow);
    TickAfter(0);
    TickAfter(64);
    EXPECT_EQ(arrow->GetFrame(), 15);
    EXPECT_LT(arrow->y_, 496);
}

TEST_F(ArrowTest, AMapArrowWithDelayIsInvisibleAndStillForItsDelay) {
    scenetest::FakeMapObject target;
    target.point = {600, 300};
    ASSERT_EQ(LaunchArrowAt(map_, {300, 300}, target, 400), 1);
    ASSERT_EQ(map_.Objects().size(), 1u);
    CMotionVO* arrow = map_.Objects()[0];
    // This differs from the value after the delay in the bit 0x00080000 alone, which stays set
    // while the arrow waits.
    EXPECT_EQ(arrow->userFlags_, 0x21080100u);
    EXPECT_EQ(arrow->layer_, 50000);
    const int x0 = arrow->x_;
    TickAfter(0);
    for (int t = 0; t < 6; ++t) {
        TickAfter(64);  // 384 ms in all
        EXPECT_EQ(arrow->x_, x0);
        EXPECT_FALSE(Draws(arrow));
    }
    // 384 + 16 reaches the 400 ms exactly. The arrow becomes visible here, and its movement is
    // checked one full step later.
    TickAfter(16);  // 400 ms: the delay is over
    EXPECT_TRUE(Draws(arrow));
    EXPECT_EQ(arrow->userFlags_, 0x21000100u);
    TickAfter(64);
    EXPECT_GT(arrow->x_, x0);
}

TEST_F(ArrowTest, AMapArrowWithoutDelayFliesFromTheFirstStep) {
    scenetest::FakeMapObject target;
    target.point = {600, 300};
    ASSERT_EQ(LaunchArrowAt(map_, {300, 300}, target, 0), 1);
    CMotionVO* arrow = map_.Objects()[0];
    EXPECT_EQ(arrow->userFlags_, 0x21000100u);
    const int x0 = arrow->x_;
    TickAfter(0);
    TickAfter(64);
    EXPECT_GT(arrow->x_, x0);
}

TEST_F(ArrowTest, AStoneLandsWithItsSoundAndTwoPuffs) {
    scenetest::FakeMapObject thrower;
    thrower.point = {300, 336};
    scenetest::FakeMapObject target;
    target.point = {500, 300};
    ASSERT_EQ(LaunchStoneAt(map_, thrower, target, 0), 1);
    CMotionVO* stone = map_.Objects()[0];
    // From 36 pixels above the thrower's point, centred.
    EXPECT_EQ(stone->x_, 296);
    // The centre starts at 336 - 36 = 300, and half a cell less gives 296.
    EXPECT_EQ(stone->y_, 296);
    TickAfter(0);
    int last = 0;
    // The stone may be gone after any tick, so its address is compared with the first object in
    // the list before it is read again. The emptiness check must come before the index, and the
    // limit of 40 ticks ends the loop if the stone never lands.
    for (int t = 0; t < 40 && !map_.Objects().empty() && map_.Objects()[0] == stone; ++t) {
        last = stone->x_;
        TickAfter(64);
    }
    ASSERT_EQ(media_.sounds.size(), 1u);
    EXPECT_EQ(media_.sounds[0].id, 71);
    const std::vector<CMotionVO*> puffs = map_.Objects();
    ASSERT_EQ(puffs.size(), 2u);
    // The puffs are measured from the point of the sound, so the test needs no exact landing
    // place. That point itself is checked loosely, within 64 pixels of the last centre seen in
    // flight.
    const int cx = media_.sounds[0].x;
    const int cy = media_.sounds[0].y;
    EXPECT_NEAR(cx, last + 4, 64);
    EXPECT_EQ(puffs[0]->x_, cx - 11);
    EXPECT_EQ(puffs[0]->y_, cy - 8);
    EXPECT_EQ(puffs[1]->x_, cx - 14);
    EXPECT_EQ(puffs[1]->y_, cy - 4);
    for (CMotionVO* puff : puffs) {
        EXPECT_EQ(puff->layer_, 50000);
        EXPECT_EQ(puff->GetSprite()->GetDrawFlags(), 0x6002u);
        EXPECT_EQ(puff->GetPatternCount(), 4);
        EXPECT_EQ(puff->GetInterval(), 100);
    }
    // One cycle of four patterns after their first tick, then gone.
    for (int t = 0; t < 5; ++t) {
        TickAfter(100);
    }
    EXPECT_TRUE(map_.Objects().empty());
}

TEST_F(ArrowTest, AnArrowLandsWithoutSoundOrPuffs) {
    // An arrow's sound and puffs belong to stones only.
    scenetest::FakeMapObject target;
    target.point = {400, 300};
    ASSERT_EQ(LaunchArrowAt(map_, {300, 300}, target, 0), 1);
    TickAfter(0);
    // Ten ticks give 640 ms, enough for this flight of 100 pixels to end.
    for (int t = 0; t < 10; ++t) {
        TickAfter(64);
    }
    EXPECT_TRUE(map_.Objects().empty());
    EXPECT_TRUE(media_.sounds.empty());
}

TEST_F(ArrowTest, BuildingArrowsLeaveFromTheSidesAroundTheTarget) {
    struct Case {
        int kind;
        int direction;
        int slot;
        platform::Point offset;
    };
    // Neighbouring sides can share a point: direction 0 with slot 4 equals direction 1 with slot
    // 0. Kinds 8, 18 and 19, and direction 8 for kind 0, give a zero offset here, which leaves the
    // arrow at the building's own point.
    const Case cases[] = {
        {0, 1, 0, {82, -90}}, {0, 1, 1, {158, -39}}, {0, 1, 2, {82, -6}}, {0, 0, 0, {0, -113}},
        {0, 0, 4, {82, -90}}, {10, 5, 1, {17, -37}}, {8, 3, 1, {0, 0}},   {18, 6, 2, {0, 0}},
        {19, 1, 1, {0, 0}},   {0, 8, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        const platform::Point p = BuildingArrowOffset(c.kind, c.direction, c.slot);
        EXPECT_EQ(p.x, c.offset.x) << c.kind << " " << c.direction << " " << c.slot;
        EXPECT_EQ(p.y, c.offset.y) << c.kind << " " << c.direction << " " << c.slot;
    }
}

TEST_F(ArrowTest, ABuildingShootsFromTheSideFacingItsTarget) {
    const scenetest::FakeMapObject castle = scenetest::MakeFakeBuilding(0, {400, 400});
    scenetest::FakeMapObject target;
    target.point = {700, 400};  // to the right: grid direction 1
    ASSERT_EQ(LaunchBuildingArrow(map_, castle, target, 1, 0), 1);
    const CMotionVO* arrow = map_.Objects()[0];
    // Direction 1 with slot 1 has the offset (158, -39) in the table above, so the corner is at
    // (554, 357).
    EXPECT_EQ(arrow->x_, 400 + 158 - 4);
    EXPECT_EQ(arrow->y_, 400 - 39 - 4);
}

TEST_F(ArrowTest, ArrowsOffTheVisibleMapAreDeletedAtOnce) {
    map_.visible = {0, 0, 200, 200};
    scenetest::FakeMapObject target;
    target.point = {900, 700};
    // The start and the target both lie outside the 200 x 200 visible area. A result of 0 means
    // that no arrow was left in the list, so a caller must not look for one there.
    EXPECT_EQ(LaunchArrowAt(map_, {800, 700}, target, 0), 0);
    EXPECT_EQ(map_.deletedOutside, 1);
    EXPECT_TRUE(map_.Objects().empty());
}

}  // namespace
