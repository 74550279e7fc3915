// Dust, flags, tactic effects, state markers and figure auras; and what every
// spawner does with a full motion-object pool.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/phased_sprite.h"
#include "scenes/effects/arrow_motion_vo.h"
#include "scenes/effects/dust_motion_vo.h"
#include "scenes/effects/heihou_motion_vo.h"
#include "scenes/effects/status_marker.h"
#include "scenes/figures/flag_motion_vo.h"
#include "tests/scenes/effect_fixture.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

using scenetest::EffectTest;

// The fade level sits in the second byte of the draw flags, above a low byte of 2 that stays as it
// is: 0x8002 is level 128. Each step takes 4 from the level and lifts the dust by 2 pixels, which
// gives 128 / 4 = 32 steps and 32 x 2 = 64 pixels.
TEST_F(EffectTest, FadeOutDustFromLevel128LastsThirtyTwoStepsAndRisesSixtyFour) {
    auto* dust = new CFadeoutDustMotionVO(0, -1);
    ASSERT_NE(dust, nullptr);
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(5634, 4);
    ASSERT_NE(sprite, nullptr);
    // release() on the next line gives the pointer away without destroying the sprite, so the
    // extra reference has to be added while the pointer is still at hand.
    sprite->AddRef();
    ASSERT_EQ(dust->SetUpDust(sprite.release(), 50, 200, 9), 1);
    EXPECT_EQ(dust->GetSprite()->GetDrawFlags(), 0x8002u);
    EXPECT_EQ(dust->GetPatternCount(), 4);
    EXPECT_EQ(dust->GetInterval(), 100);
    int pattern = 0;
    int x = 50;
    int y = 200;
    int z = 9;
    // Advance is called directly on the test's own pattern and position, so no clock is involved.
    // The loop makes the 31 steps that answer 1.
    for (int step = 1; step < 32; ++step) {
        ASSERT_EQ(dust->Advance(&pattern, &x, &y, &z, 1), 1) << step;
    }
    // 128 - 31 x 4 = 4 is the last level above zero.
    EXPECT_EQ(dust->GetSprite()->GetDrawFlags(), (4u << 8) | 2);
    EXPECT_EQ(pattern, 31 % 4);
    EXPECT_EQ(dust->Advance(&pattern, &x, &y, &z, 1), 0);
    // The step that ends the dust still moves it: 31 steps alone would leave y at 200 - 62 = 138.
    EXPECT_EQ(y, 200 - 64);
    EXPECT_EQ(x, 50);
    delete dust;
}

TEST_F(EffectTest, ASetFadeStepShortensTheCloudsLife) {
    struct Case {
        int step;
        int liveSteps;  // steps before the one that ends the cloud
        std::uint32_t lastFlags;
    };
    // Step 12 leaves 128 - 10 x 12 = 8, and the eleventh step would fall below zero. Step 6 leaves
    // 128 - 21 x 6 = 2 and ends at the twenty-second. Step 128 reaches exactly zero at once, which
    // shows that zero ends the cloud too.
    for (const Case c :
         {Case{12, 10, (8u << 8) | 2}, Case{6, 21, (2u << 8) | 2}, Case{128, 0, 0x8002u}}) {
        auto* dust = new CFadeoutDustMotionVO(0, -1);
        std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(5634, 4);
        ASSERT_NE(sprite, nullptr);
        sprite->AddRef();
        ASSERT_EQ(dust->SetUpDust(sprite.release(), 50, 200, 9), 1);
        dust->SetFadeStep(c.step);
        int pattern = 0;
        int x = 50;
        int y = 200;
        int z = 9;
        for (int step = 0; step < c.liveSteps; ++step) {
            ASSERT_EQ(dust->Advance(&pattern, &x, &y, &z, 1), 1) << c.step << " " << step;
        }
        // Read before the ending step, while the flags still hold the last visible level; with no
        // live steps that is the starting level.
        EXPECT_EQ(dust->GetSprite()->GetDrawFlags(), c.lastFlags) << c.step;
        EXPECT_EQ(dust->Advance(&pattern, &x, &y, &z, 1), 0) << c.step;
        delete dust;
    }
}

TEST_F(EffectTest, PlainDustLoopsForEver) {
    auto* dust = new CDustMotionVO(0, -1);
    ASSERT_NE(dust, nullptr);
    std::unique_ptr<CPhasedSprite> sprite = CreatePhasedSprite(5634, 4);
    sprite->AddRef();
    ASSERT_EQ(dust->SetUpDust(sprite.release(), 50, 200, 9), 1);
    map_.list.Add(dust);
    // A tick with no time passed starts the object's clock, so that each later 100 ms makes one
    // whole frame.
    TickAfter(0);
    // Twenty frames over four patterns are five whole rounds, so the frame is back at 0
    // afterwards. TickAfter answers 0 as long as no object ends.
    for (int t = 0; t < 20; ++t) {
        EXPECT_EQ(TickAfter(100), 0);
    }
    EXPECT_EQ(dust->GetFrame(), 0);
    EXPECT_EQ(dust->y_, 200);
    // A missing sprite is refused even on dust that is already set up.
    EXPECT_EQ(dust->SetUpDust(nullptr, 0, 0, 0), 0);
}

TEST(FlagMotion, WavesWithinItsDirection) {
    auto* flag = new CFlagMotionVO(0, -1);
    ASSERT_NE(flag, nullptr);
    struct Case {
        int from;
        int to;
    };
    // Patterns come in blocks of four, one block for each direction, and the step wraps inside its
    // block: 21 goes on to 22, while 31, the last of 28 to 31, falls back to 28 and not to 0.
    for (const Case c : {Case{0, 1}, Case{3, 0}, Case{7, 4}, Case{21, 22}, Case{31, 28}}) {
        int pattern = c.from;
        int x = 0;
        int y = 0;
        int z = 0;
        EXPECT_EQ(flag->Advance(&pattern, &x, &y, &z, 1), 1);
        EXPECT_EQ(pattern, c.to) << c.from;
    }
    // A flag of a colour without cloth is not made.
    EXPECT_EQ(flag->SetUpFlag(1, 0, 200, 0, false), 0);
    delete flag;
}

TEST_F(EffectTest, TacticEffectsTakeTheirRowOfTheTable) {
    struct Case {
        int type;
        int picture;
        int patterns;
        std::uint32_t drawFlags;
        int rise;
        int layerBase;
        int sound;
    };
    const Case cases[] = {{0, 5619, 8, 0xB204, 112, 40000, 97},
                          {2, 5629, 8, 0, 54, 20000, 99},
                          {3, 5630, 8, 0, 105, 40000, 100},
                          {16, 5625, 4, 0xB204, 86, 40000, 121}};
    scenetest::FakeMapObject unit;
    unit.point = {500, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each case, so that the size check below counts the sound of this spawn
        // alone; the effects of earlier cases stay on the map.
        media_.sounds.clear();
        ASSERT_EQ(SpawnTacticEffect(map_, c.type, unit), 1);
        // The new effect is the last object, since the spawner adds it behind those of the earlier
        // cases.
        CMotionVO* effect = map_.Objects().back();
        EXPECT_EQ(effect->GetSprite()->GetPictureId(), c.picture);
        EXPECT_EQ(effect->GetPatternCount(), c.patterns);
        EXPECT_EQ(effect->GetSprite()->GetDrawFlags(), c.drawFlags);
        EXPECT_EQ(effect->x_, 500 - 4);  // centred on the point
        EXPECT_EQ(effect->y_, 400 - c.rise);
        // The layer grows with the unit's y, so effects further down the map get higher layers:
        // type 0 at y 400 gets 40000 + 400 = 40400. The rise moves only the picture and leaves the
        // layer alone.
        EXPECT_EQ(effect->layer_, c.layerBase + 400);
        EXPECT_EQ(effect->userFlags_, 0x21000100u);
        EXPECT_EQ(effect->GetInterval(), 100);
        ASSERT_EQ(media_.sounds.size(), 1u);
        EXPECT_EQ(media_.sounds[0].id, c.sound);
        EXPECT_EQ(media_.sounds[0].x, 500);
        EXPECT_EQ(media_.sounds[0].y, 400);
    }
    media_.sounds.clear();
    const std::size_t before = map_.Objects().size();
    // Types 17 and -1 lie just outside the accepted ends 16 and 0. A refused type must leave
    // neither an object nor a sound.
    EXPECT_EQ(SpawnTacticEffect(map_, 17, unit), 0);
    EXPECT_EQ(SpawnTacticEffect(map_, -1, unit), 0);
    EXPECT_EQ(map_.Objects().size(), before);
    EXPECT_TRUE(media_.sounds.empty());
}

TEST_F(EffectTest, ATacticEffectPlaysOnePassThenEnds) {
    scenetest::FakeMapObject unit;
    // Type 16 has four patterns of 100 ms. Three ticks reach patterns 1 to 3, and the fourth,
    // where plain dust would start again, ends the effect.
    ASSERT_EQ(SpawnTacticEffect(map_, 16, unit), 1);
    TickAfter(0);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(TickAfter(100), 0);
    }
    EXPECT_EQ(TickAfter(100), 1);
}

TEST_F(EffectTest, StatusMarkerOffsetsGoByFigureOrBuildingKind) {
    struct Case {
        bool unit;
        int kind;
        platform::Point offset;
    };
    // Figure kinds 16 to 19 and building kinds 0 and 9 have offsets of their own; the other kinds
    // tried, -1 included, fall back to (-16, -62).
    const Case cases[] = {{true, 0, {-16, -62}},   {true, 15, {-16, -62}}, {true, 16, {-16, -40}},
                          {true, 17, {-16, -40}},  {true, 18, {-16, -52}}, {true, 19, {-16, -88}},
                          {true, -1, {-16, -62}},  {false, 0, {-48, -93}}, {false, 9, {-61, -70}},
                          {false, 10, {-16, -62}}, {false, -1, {-16, -62}}};
    for (const Case& c : cases) {
        // A building gets its kind when it is made, a unit through its first figure, which is why
        // the kind is written in afterwards for units only.
        scenetest::FakeMapObject record =
            c.unit ? scenetest::FakeMapObject{} : scenetest::MakeFakeBuilding(c.kind, {0, 0});
        if (c.unit) {
            record.figureKinds[0] = c.kind;
        }
        const platform::Point p = GetStatusMarkerOffset(record);
        EXPECT_EQ(p.x, c.offset.x) << c.unit << " " << c.kind;
        EXPECT_EQ(p.y, c.offset.y) << c.unit << " " << c.kind;
    }
}

TEST_F(EffectTest, StatusMarkersPlayTheirPicturesAndSequences) {
    struct Case {
        int index;
        int picture;
        std::vector<int> frames;
    };
    // The frames are those after each tick; frame 0 shows before the first. Markers 0, 1 and 4
    // hold frame 3 for three ticks and repeat after six, the other two run 0 to 3 and repeat after
    // four. Seven ticks reach past the wrap in both.
    const Case cases[] = {{0, 1246, {1, 2, 3, 3, 3, 0, 1}},
                          {1, 1250, {1, 2, 3, 3, 3, 0, 1}},
                          {2, 1248, {1, 2, 3, 0, 1, 2, 3}},
                          {3, 1249, {1, 2, 3, 0, 1, 2, 3}},
                          {4, 1247, {1, 2, 3, 3, 3, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CMapMotionVO* marker = CreateStatusMarker(c.index);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetSprite()->GetPictureId(), c.picture);
        EXPECT_EQ(marker->GetSprite()->GetDrawFlags(), 0x8004u);
        EXPECT_EQ(marker->GetSprite()->GetWidth(), 8);  // one of 8 cells
        EXPECT_EQ(marker->GetInterval(), 125);
        map_.list.Add(marker);
        TickAfter(0);
        std::vector<int> frames;
        for (std::size_t t = 0; t < c.frames.size(); ++t) {
            TickAfter(125);
            frames.push_back(marker->GetFrame());
        }
        EXPECT_EQ(frames, c.frames);
        // Takes the marker off the map before the next case adds its own.
        map_.list.Remove(marker, true);
    }
    EXPECT_EQ(CreateStatusMarker(-1), nullptr);
    EXPECT_EQ(CreateStatusMarker(5), nullptr);
}

TEST_F(EffectTest, AurasSurroundTheFigureByItsKindsClass) {
    scenetest::FakeMapObject unit;
    unit.point = {300, 300};
    CMapMotionVO figure;
    // With cells of 8 x 8 the position (296, 290) puts the figure's centre at (300, 294), the
    // point that the glints are placed around.
    ASSERT_EQ(figure.SetPicture(5634, 4), 1);  // 8 x 8 cells
    figure.SetPosition(296, 290);
    figure.layer_ = 30300;
    // The glints take their record from the figure, so it has to be attached before any aura is
    // spawned.
    figure.Attach(&unit);

    struct Case {
        int kind;
        int count;
        int behind;
        std::int32_t picture;
    };
    const Case cases[] = {{0, 1, 0, 5638},  {14, 3, 0, 5638}, {16, 2, 2, 5634},
                          {18, 5, 3, 5634}, {19, 8, 7, 5634}, {20, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        map_.list.RemoveAll(true);
        EXPECT_EQ(SpawnFigureAura(map_, figure, c.kind), c.count);
        const std::vector<CMotionVO*> glints = map_.Objects();
        ASSERT_EQ(static_cast<int>(glints.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            auto* glint = static_cast<CMapMotionVO*>(glints[static_cast<std::size_t>(i)]);
            EXPECT_EQ(glint->GetSprite()->GetPictureId(), c.picture);
            // The first glints of an aura lie one layer behind the figure's 30300 and the rest one
            // layer before it: kind 18 has three at 30299 and then two at 30301.
            EXPECT_EQ(glint->layer_, i < c.behind ? 30299 : 30301);
            EXPECT_EQ(glint->userFlags_, 0x82000203u);
            EXPECT_EQ(glint->GetRecord(), &unit);
            EXPECT_EQ(glint->tag_, IMapObjectDisplay::kUnitDisplay);
            EXPECT_GE(glint->GetInterval(), 100);
            EXPECT_LT(glint->GetInterval(), 150);
        }
    }
    // Class 4's first glint: (20, -32) from the figure's centre (300, 294);
    // it follows the unit at that offset.
    map_.list.RemoveAll(true);
    ASSERT_EQ(SpawnFigureAura(map_, figure, 19), 8);
    auto* glint = static_cast<CMapMotionVO*>(map_.Objects()[0]);
    EXPECT_EQ(glint->x_, 320);
    EXPECT_EQ(glint->y_, 262);
    EXPECT_EQ(glint->GetSprite()->GetDrawFlags(), 0x5304u);
    // The unit moves by (10, 20) and the glint moves with it, from (320, 262) to (330, 282). Its
    // layer goes up by the same 20, from 30299 to 30319.
    unit.point = {310, 320};
    EXPECT_EQ(glint->FollowAnchor(0), 1);
    EXPECT_EQ(glint->x_, 330);
    EXPECT_EQ(glint->y_, 282);
    EXPECT_EQ(glint->layer_, 30319);
}

// Takes every free block of the motion-object pool for its scope.
class FullPool {
public:
    FullPool() {
        // Asks for the smallest size until the pool answers null. The pointers go into a vector,
        // which takes its memory from the ordinary heap and so does not compete for the blocks.
        while (void* block = MotionVOAlloc(1)) {
            blocks_.push_back(block);
        }
    }
    ~FullPool() {
        for (void* block : blocks_) {
            MotionVOFree(block);
        }
    }
    // A copy would hold the same pointers and free each block a second time.
    FullPool(const FullPool&) = delete;
    FullPool& operator=(const FullPool&) = delete;

private:
    std::vector<void*> blocks_;
};

TEST_F(EffectTest, AFullPoolMakesEachSpawnerAddNothing) {
    scenetest::FakeMapObject unit;
    const scenetest::FakeMapObject castle = scenetest::MakeFakeBuilding(0, {300, 300});
    // Everything the spawners are given is made before the pool is filled, so that a refusal below
    // comes from the spawner's own allocation.
    CMapMotionVO figure;
    ASSERT_EQ(figure.SetPicture(5634, 4), 1);
    figure.Attach(&unit);
    const platform::Point offsets[] = {{0, 0}};
    {
        // The inner scope gives the blocks back before the map is checked and the fixture is torn
        // down.
        FullPool full;
        EXPECT_EQ(LaunchArrowAt(map_, {100, 100}, unit, 0), 0);
        EXPECT_EQ(LaunchStoneAt(map_, unit, unit, 0), 0);
        EXPECT_EQ(LaunchBuildingArrow(map_, castle, unit, 0, 0), 0);
        EXPECT_EQ(SpawnTacticEffect(map_, 0, unit), 0);
        EXPECT_EQ(CreateStatusMarker(0), nullptr);
        EXPECT_EQ(SpawnFigureAura(map_, figure, 19), 0);
        EXPECT_EQ(SpawnImpactPuffs(offsets, 1, map_.list, {0, 0}, 1, 5636), 0);
    }
    EXPECT_TRUE(map_.Objects().empty());
}

}  // namespace
