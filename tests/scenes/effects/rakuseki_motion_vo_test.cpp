/*
 * Checks falling rocks from the single step along a line to a whole run on the fake map. A spawner
 * turns the attacker's and the target's points into picture positions, shifted by (-13, -23), and
 * the rocks then move up to 16 pixels every 64 ms towards their current target. On a route,
 * reaching one target brings up the next. Landing plays a sound, adds four puffs and starts a fade
 * of eight steps, after which the rocks leave the map.
 */
#include "scenes/effects/rakuseki_motion_vo.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scenes/effect_fixture.h"

namespace {

using scenetest::EffectTest;

TEST(StepAlongLine, TakesTheLinePointNearestTheDistance) {
    struct Case {
        platform::Point from;
        platform::Point to;
        platform::Point expected;
    };
    // A target nearer than 16 is returned itself, so a step does not overshoot, and a line without
    // length stays where it is. The diagonal gives 16 / 1.414 = 11.3, rounded to 11 on both axes.
    const Case cases[] = {
        {{0, 0}, {100, 0}, {16, 0}},    {{0, 0}, {0, -100}, {0, -16}},  {{0, 0}, {10, 0}, {10, 0}},
        {{0, 0}, {16, 0}, {16, 0}},     {{0, 0}, {100, 100}, {11, 11}}, {{5, 5}, {5, 5}, {5, 5}},
        {{0, 0}, {-100, 50}, {-14, 7}},
    };
    for (const Case& c : cases) {
        const platform::Point p = StepAlongLine(c.from, c.to, 16);
        EXPECT_EQ(p.x, c.expected.x) << c.to.x << ", " << c.to.y;
        EXPECT_EQ(p.y, c.expected.y) << c.to.x << ", " << c.to.y;
    }
}

TEST_F(EffectTest, RocksRollStraightOntoTheTargetLandAndFadeInEightSteps) {
    scenetest::FakeMapObject attacker;
    attacker.point = {213, 223};
    scenetest::FakeMapObject target;
    target.point = {277, 223};
    // Without a route the rocks go straight from (200, 200) to (264, 200): 64 pixels, four steps
    // of 16.
    ASSERT_EQ(SpawnFallingRocks(map_, attacker, target, nullptr), 1);
    auto* rocks = static_cast<CMapRakusekiMotionVO*>(map_.Objects()[0]);
    EXPECT_EQ(rocks->x_, 200);
    EXPECT_EQ(rocks->y_, 200);
    EXPECT_EQ(rocks->layer_, 50000);
    EXPECT_EQ(rocks->userFlags_, 0x21000100u);
    EXPECT_EQ(rocks->GetSprite()->GetDrawFlags(), 0xFF02u);
    TickAfter(0);
    for (int step = 1; step <= 4; ++step) {
        TickAfter(64);
        EXPECT_EQ(rocks->x_, 200 + 16 * step);
        EXPECT_EQ(rocks->HasLanded(), step == 4);
    }
    ASSERT_EQ(media_.sounds.size(), 1u);
    EXPECT_EQ(media_.sounds[0].id, 75);
    const std::vector<CMotionVO*> objects = map_.Objects();
    // The rocks themselves and the four puffs added at the landing.
    ASSERT_EQ(objects.size(), 5u);
    // Puffs around the centre of the 8 x 8 picture at (264, 200).
    const int offsets[][2] = {{-39, -4}, {-24, -1}, {-9, -4}, {5, -12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(objects[static_cast<std::size_t>(i) + 1]->x_, 268 + offsets[i][0]);
        EXPECT_EQ(objects[static_cast<std::size_t>(i) + 1]->y_, 204 + offsets[i][1]);
        EXPECT_EQ(objects[static_cast<std::size_t>(i) + 1]->GetSprite()->GetPictureId(), 5637);
    }
    // The level starts at 255 and loses 32 a step, which leaves 31 after the seventh; the eighth
    // would fall below zero and removes the rocks.
    for (int step = 1; step < 8; ++step) {
        TickAfter(64);
        EXPECT_EQ(rocks->GetSprite()->GetDrawFlags(),
                  static_cast<std::uint32_t>((255 - 32 * step) << 8 | 2));
    }
    TickAfter(64);
    for (const CMotionVO* o : map_.Objects()) {
        // Only the addresses are compared, as the rocks may no longer exist here.
        EXPECT_NE(o, rocks);
    }
}

TEST_F(EffectTest, RocksFollowTheRouteDriftingOntoTheFinalPoint) {
    // Squares project to (64 x, 32 y) on the fake map; the land lifts them
    // by 10.
    map_.landHeight = 10;
    scenetest::FakeMapObject attacker;
    attacker.point = {13, 23};
    scenetest::FakeMapObject target;
    target.point = {141, 33};
    const std::vector<platform::Point> route = {{1, 0}, {2, 0}};
    // The route's squares are stops before the target's own point, so these rocks have three
    // targets in turn.
    ASSERT_EQ(SpawnFallingRocksAlong(map_, attacker, target, route), 1);
    auto* rocks = static_cast<CMapRakusekiMotionVO*>(map_.Objects()[0]);
    // Route points (64, -10) and (128, -10), shifted to (51, -33) and
    // (115, -33); the final point (128, 10) is (77, 43) from the first, half
    // of which is added to the first target, all to the second.
    EXPECT_EQ(rocks->GetTarget().x, 51 + 38);
    EXPECT_EQ(rocks->GetTarget().y, -33 + 21);
    std::vector<platform::Point> targets;
    TickAfter(0);
    // The limit of 40 ticks ends the loop if the rocks did not land.
    for (int t = 0; t < 40 && !rocks->HasLanded(); ++t) {
        const platform::Point before = rocks->GetTarget();
        TickAfter(64);
        // The first target was set at the spawn, so the first change recorded is the second
        // target, (192, 10).
        if (rocks->GetTarget().x != before.x || rocks->GetTarget().y != before.y) {
            targets.push_back(rocks->GetTarget());
        }
    }
    ASSERT_TRUE(rocks->HasLanded());
    ASSERT_GE(targets.size(), 1u);
    EXPECT_EQ(targets[0].x, 115 + 77);
    EXPECT_EQ(targets[0].y, -33 + 43);
    // However far the drift led them, the rocks end on the target's shifted point: (141 - 13, 33 -
    // 23).
    EXPECT_EQ(rocks->x_, 128);
    EXPECT_EQ(rocks->y_, 10);
}

}  // namespace
