// Smoke and fire over the map's buildings, the puffs of a command shown on
// a building, and the dust and puffs of the soldier figures.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "scenes/figures/map_smoke_motion_vo.h"
#include "scenes/figures/map_spawners.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/scenes/effect_fixture.h"

namespace {

using scenetest::EffectTest;
using scenetest::FakeMapObject;

// A copy of the values a test compares, so that two batches of objects can be matched with ==. The
// comparison includes data, the pointer to the building, so equal smoke on two buildings still
// differs until data is evened out.
struct Placed {
    int x;
    int y;
    int layer;
    int frame;
    std::int32_t picture;
    std::uint32_t flags;
    int tag;
    void* data;
    friend bool operator==(const Placed&, const Placed&) = default;
};

// The cast isn't checked. It holds only for an object whose sprite is a CPhasedSprite, so
// SetPicture must have succeeded before.
std::int32_t PictureOf(const CMotionVO* object) {
    return static_cast<const CPhasedSprite*>(object->GetSprite())->GetPictureId();
}

class SmokeTest : public EffectTest {
protected:
    // SetPicture gives 0 for a picture that is missing, so the bank has to be filled before a
    // spawner runs. A width of 128 makes 8 cells of 16, a width of 64 makes 4.
    SmokeTest() {
        for (const std::int32_t id :
             {5611, 5612, 5613, 5614, 5615, 5640, 5641, 5642, 5643, 5644, 5645}) {
            EXPECT_NE(AddPicture(id, 16, 128, 16), nullptr);
        }
        for (const std::int32_t id : {5635, 5639}) {
            EXPECT_NE(AddPicture(id, 16, 64, 16), nullptr);
        }
    }

    // What the map's list holds from object |from| on.
    std::vector<Placed> PlacedFrom(std::size_t from) const {
        std::vector<Placed> placed;
        const std::vector<CMotionVO*> objects = map_.Objects();
        // New objects are expected at the end of the list, so its size before a spawn is the index
        // of the first one added. An index at or past the end gives an empty result.
        for (std::size_t i = from; i < objects.size(); ++i) {
            const CMotionVO* o = objects[i];
            placed.push_back({o->x_, o->y_, o->layer_, o->GetFrame(), PictureOf(o), o->userFlags_,
                              o->tag_, o->userData_});
        }
        return placed;
    }
};

TEST_F(SmokeTest, MapSmokeTakesItsTypesLook) {
    struct Case {
        int type;
        std::int32_t picture;
        int interval;
        std::uint32_t drawFlags;
    };
    for (const Case c :
         {Case{0, 5613, 100, 0x40}, Case{1, 5611, 100, 0x40}, Case{2, 5612, 100, 0x40},
          Case{3, 5614, 125, 0x8004}, Case{4, 5615, 125, 0x8004}}) {
        // Types 3 and 4 are built with true and have one cycle left; the others are built with
        // false and report -1.
        auto* smoke = new CMapSmokeMotionVO(c.type >= 3);
        ASSERT_EQ(smoke->SetUpMapSmoke(c.type, 30, 40, 500), 1);
        EXPECT_EQ(PictureOf(smoke), c.picture);
        EXPECT_EQ(smoke->GetInterval(), c.interval);
        EXPECT_EQ(smoke->GetSprite()->GetDrawFlags(), c.drawFlags);
        EXPECT_EQ(smoke->GetPatternCount(), 8);
        EXPECT_EQ(smoke->x_, 30);
        EXPECT_EQ(smoke->y_, 40);
        EXPECT_EQ(smoke->layer_, 500);
        EXPECT_EQ(smoke->GetCyclesLeft(), c.type >= 3 ? 1 : -1);
        delete smoke;
    }
    // Only types 0 to 4 have a look. A refused type returns 0 and the object stays with the test,
    // which deletes it.
    auto* smoke = new CMapSmokeMotionVO();
    EXPECT_EQ(smoke->SetUpMapSmoke(5, 30, 40, 500), 0);
    EXPECT_EQ(smoke->SetUpMapSmoke(-1, 30, 40, 500), 0);
    delete smoke;
}

TEST_F(SmokeTest, ABuildingShowsTheSameSmokeWithinAMonthAndTheGameDrawsAlike) {
    FakeMapObject city = scenetest::MakeFakeBuilding(0, {500, 400});
    city.effectSeed = 60 + 3 + 7;
    game_srand(4321);
    // The first draw after seed 4321, kept as a reference. The two spawns below follow the same
    // seed and the next draw must still be this number, so the smoke's own draws have to leave the
    // game's sequence where it was.
    const int withoutDraws = rnd(100000);

    game_srand(4321);
    const int first = SpawnBuildingSmoke(map_, city, 100, 200);
    const int second = SpawnBuildingSmoke(map_, city, 100, 200);
    EXPECT_EQ(rnd(100000), withoutDraws);

    ASSERT_GT(first, 0);
    ASSERT_LT(first, 20);
    ASSERT_EQ(second, first);
    const std::vector<Placed> all = PlacedFrom(0);
    const std::vector<Placed> once(all.begin(), all.begin() + first);
    // The second batch begins at index first. Equal places and frames show that asking again under
    // the same seed changes nothing.
    EXPECT_EQ(PlacedFrom(static_cast<std::size_t>(first)), once);
    for (const Placed& p : once) {
        EXPECT_EQ(p.picture, 5613);
        EXPECT_EQ(p.layer, 101);
        EXPECT_EQ(p.flags, 0x40000203u);
        EXPECT_EQ(p.tag, 20);
        EXPECT_EQ(p.data, static_cast<void*>(&city));
    }
    // Next month the seed moves on and the smoke with it.
    city.effectSeed += 1;
    // Both earlier batches are still in the list, so the new one starts at this index.
    const std::size_t before = map_.Objects().size();
    SpawnBuildingSmoke(map_, city, 100, 200);
    EXPECT_NE(PlacedFrom(before), once);
}

// The two layer arguments enclose the building: the lower roof's smoke goes to 100 + 1 = 101 and
// the upper roof's to 300 - 1 = 299. The upper smokes repeat the first of the lower ones, at the
// same place and frame.
TEST_F(SmokeTest, KindsWithASecondRoofSmokeAgainBehindIt) {
    struct Case {
        int kind;
        int seed;
        bool twoRoofs;
    };
    for (const Case c : {Case{1, 17, true}, Case{16, 17, true}, Case{6, 52, true},
                         Case{8, 40, true}, Case{0, 17, false}, Case{5, 23, false}}) {
        map_.list.RemoveAll(true);
        FakeMapObject building = scenetest::MakeFakeBuilding(c.kind, {500, 400});
        building.effectSeed = c.seed;
        const int added = SpawnBuildingSmoke(map_, building, 100, 300);
        std::vector<Placed> lower;
        std::vector<Placed> upper;
        for (const Placed& p : PlacedFrom(0)) {
            ASSERT_TRUE(p.layer == 101 || p.layer == 299) << p.layer;
            (p.layer == 101 ? lower : upper).push_back(p);
        }
        EXPECT_EQ(static_cast<int>(lower.size() + upper.size()), added);
        // The upper roof draws again, under the same seed, for the first
        // five offsets: a smoke at 25 % each, then its start pattern.
        game_srand(c.seed);
        // This replay must draw in the spawner's order. The start pattern is drawn only after a
        // hit, so an extra rnd on a miss would shift the later results.
        std::size_t again = 0;
        for (int i = 0; i < 5; ++i) {
            if (kakuritsu(25) != 0) {
                ++again;
                rnd(8);
            }
        }
        // (Seeds of the two-roof cases are chosen so that some smoke is again.)
        ASSERT_TRUE(!c.twoRoofs || again > 0) << c.kind;
        EXPECT_EQ(upper.size(), c.twoRoofs ? again : 0u) << c.kind;
        ASSERT_LE(upper.size(), lower.size());
        for (std::size_t i = 0; i < upper.size(); ++i) {
            EXPECT_EQ(upper[i].x, lower[i].x);
            EXPECT_EQ(upper[i].y, lower[i].y);
            EXPECT_EQ(upper[i].frame, lower[i].frame);
        }
    }
    // Kind 16 smokes as kind 1.
    map_.list.RemoveAll(true);
    FakeMapObject manor = scenetest::MakeFakeBuilding(1, {500, 400});
    FakeMapObject other = scenetest::MakeFakeBuilding(16, {500, 400});
    manor.effectSeed = other.effectSeed = 31;
    const int first = SpawnBuildingSmoke(map_, manor, 100, 300);
    ASSERT_EQ(SpawnBuildingSmoke(map_, other, 100, 300), first);
    std::vector<Placed> placed = PlacedFrom(0);
    for (int i = 0; i < first; ++i) {
        // The two batches belong to different buildings, so their data pointers can't match.
        // Copying the pointer over lets == compare the rest.
        Placed& p = placed[static_cast<std::size_t>(first + i)];
        p.data = placed[static_cast<std::size_t>(i)].data;
        EXPECT_EQ(p, placed[static_cast<std::size_t>(i)]) << i;
    }
    // A kind without smoke shows none.
    FakeMapObject field = scenetest::MakeFakeBuilding(17, {500, 400});
    EXPECT_EQ(SpawnBuildingSmoke(map_, field, 100, 300), 0);
}

TEST_F(SmokeTest, FireLevelFollowsTheLargerDamage) {
    struct Case {
        int damage0;
        int damage1;
        int level;
    };
    // The level rises only above 300 and above 600: 300 gives 0, 301 gives 1, 600 gives 1 and 601
    // gives 2. The case of 600 and 300 also shows that the damages aren't added, since 900 would
    // be level 2.
    for (const Case c : {Case{300, 0, 0}, Case{0, 301, 1}, Case{601, 0, 2}, Case{600, 300, 1},
                         Case{0, 0, 0}, Case{300, 601, 2}}) {
        FakeMapObject building = scenetest::MakeFakeBuilding(0, {500, 400});
        building.damage[0] = c.damage0;
        building.damage[1] = c.damage1;
        EXPECT_EQ(FireLevel(building), c.level) << c.damage0 << " " << c.damage1;
    }
}

TEST_F(SmokeTest, FireShowsOneLayerByTheSeedUntilLevelTwo) {
    struct Case {
        int damage;
        int seed;
        std::set<std::int32_t> pictures;
    };
    // Damage 300 is level 0 and 450 is level 1; both show a single picture, 5611 for seed 13 and
    // 5612 for seed 14. At 700, level 2, seed 14 brings both.
    for (const Case& c : {Case{300, 13, {5611}}, Case{450, 14, {5612}}, Case{450, 13, {5611}},
                          Case{700, 14, {5611, 5612}}}) {
        FakeMapObject city = scenetest::MakeFakeBuilding(0, {500, 400});
        city.damage[0] = c.damage;
        city.effectSeed = c.seed;
        map_.list.RemoveAll(true);
        const int added = SpawnBuildingFire(map_, city, 250);
        std::set<std::int32_t> pictures;
        for (const Placed& p : PlacedFrom(0)) {
            pictures.insert(p.picture);
            // The layer argument is used as given, without the step of 1 that the smoke adds or
            // takes off.
            EXPECT_EQ(p.layer, 250);
            EXPECT_EQ(p.flags, 0x40000204u);
        }
        EXPECT_EQ(pictures, c.pictures) << c.damage << " " << c.seed;
        EXPECT_LE(added, 8);
    }
}

TEST_F(SmokeTest, ACommandBurstPutsTheKindsPuffsWhereTheyCanBeSeen) {
    struct Case {
        int kind;
        int puffs;
    };
    for (const Case c : {Case{0, 7}, Case{1, 5}, Case{8, 5}, Case{2, 2}, Case{3, 2}, Case{4, 3},
                         Case{5, 3}, Case{12, 0}}) {
        map_.list.RemoveAll(true);
        // Cleared for each kind, so that a size of 1 below means one sound for the whole burst,
        // however many puffs it has.
        media_.sounds.clear();
        FakeMapObject building = scenetest::MakeFakeBuilding(c.kind, {500, 400});
        EXPECT_EQ(SpawnSmokeBurst(map_, building), c.puffs) << c.kind;
        for (const Placed& p : PlacedFrom(0)) {
            EXPECT_EQ(p.picture, 5614);
            // 40000 plus 400, the y of the building.
            EXPECT_EQ(p.layer, 40400);
        }
        for (const CMotionVO* o : map_.Objects()) {
            EXPECT_EQ(o->GetCyclesLeft(), 1);
        }
        if (c.puffs > 0) {
            ASSERT_EQ(media_.sounds.size(), 1u);
            EXPECT_EQ(media_.sounds[0].id, 28);
            EXPECT_EQ(media_.sounds[0].x, 500);
        }
    }
    // Out of sight nothing is kept.
    map_.list.RemoveAll(true);
    map_.visible = {0, 0, 100, 100};
    FakeMapObject far = scenetest::MakeFakeBuilding(0, {900, 700});
    EXPECT_EQ(SpawnSmokeBurst(map_, far), 0);
    // The view ends at 100, so the 7 puffs of kind 0 are built and then deleted, and the return
    // value counts only those kept. Nothing in this test resets the counter, so 7 also shows that
    // the cases above lost none.
    EXPECT_EQ(map_.deletedOutside, 7);
    EXPECT_TRUE(map_.Objects().empty());
}

TEST_F(SmokeTest, ABuildingPuffIsOneGlowWithItsSound) {
    FakeMapObject building = scenetest::MakeFakeBuilding(6, {500, 400});
    EXPECT_EQ(SpawnBuildingPuff(map_, building), 1);
    const std::vector<Placed> placed = PlacedFrom(0);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].picture, 5615);
    EXPECT_EQ(placed[0].layer, 40400);
    ASSERT_EQ(media_.sounds.size(), 1u);
    EXPECT_EQ(media_.sounds[0].id, 29);
}

class FigureEffectTest : public SmokeTest {
protected:
    // Three runs of 8 directions, 24 pictures in all, each with 8 cells of 16.
    FigureEffectTest() {
        for (const std::int32_t first : {5000, 5504, 5552}) {
            for (int direction = 0; direction < 8; ++direction) {
                EXPECT_NE(AddPicture(first + direction, 16, 128, 16), nullptr);
            }
        }
    }

    CMapUnitMotionVO* Figure(int kind) {
        // The kind goes into the shared record before a figure is built on it. A later call
        // overwrites it, so the tests empty the list before they make the next figure.
        unit_.figureKinds[0] = kind;
        auto* figure = new CMapUnitMotionVO(map_, &unit_, 0, 0);
        EXPECT_EQ(figure->SetUp(), 1);
        map_.AddVO(figure, 0x82200400);
        return figure;
    }

    FakeMapObject unit_;
};

TEST_F(FigureEffectTest, WalkingDustByFigureKind) {
    struct Case {
        int kind;
        std::int32_t picture;
        int layerStep;
        bool additive;
    };
    for (const Case c :
         {Case{0, 5635, 0, false}, Case{16, 5643, -1, true}, Case{18, 5644, -1, true}}) {
        map_.list.RemoveAll(true);
        CMapUnitMotionVO* figure = Figure(c.kind);
        ASSERT_EQ(SpawnWalkDust(map_, *figure), 1);
        // The figure went into the list first, so the dust is the last object.
        const CMotionVO* dust = map_.Objects().back();
        EXPECT_EQ(PictureOf(dust), c.picture) << c.kind;
        EXPECT_EQ(dust->layer_, figure->layer_ + c.layerStep);
        EXPECT_EQ(dust->userFlags_, 0x20000100u);
        EXPECT_EQ(dust->GetInterval(), 125);
        EXPECT_EQ(dust->GetCyclesLeft(), 1);
        int width = 0;
        int height = 0;
        dust->GetSize(&width, &height);
        if (c.additive) {
            EXPECT_EQ(dust->GetSprite()->GetDrawFlags() & 0xFF, kDrawAdditive);
            // Additive dust is centred on the foot point: at 16 wide it starts 8 to the left. The
            // plain dust below is centred in the figure's 16 x 16 cell instead, where a width of
            // 16 gives an offset of 0.
            EXPECT_EQ(dust->x_, figure->GetFootPoint().x - width / 2);
            EXPECT_EQ(dust->y_, figure->GetFootPoint().y - height / 2);
        } else {
            EXPECT_EQ(dust->x_, figure->x_ + (16 - width) / 2);
            EXPECT_EQ(dust->y_, figure->y_ + (16 - height) / 2);
        }
    }
}

TEST_F(FigureEffectTest, AFigurePuffWaitsItsDelay) {
    struct Case {
        int kind;
        int delay;
        std::int32_t picture;
        std::uint32_t drawFlags;
        std::uint32_t flags;
    };
    // A delay shows as bit 0x80000 in the flag word: 300 gives 0x20080100, while 0 gives
    // 0x20000100. Only the flag is checked here; the clock doesn't move.
    for (const Case c :
         {Case{0, 0, 5639, 0x40, 0x20000100}, Case{16, 300, 5640, 0x8004, 0x20080100},
          Case{18, 0, 5641, 0x8004, 0x20000100}}) {
        map_.list.RemoveAll(true);
        CMapUnitMotionVO* figure = Figure(c.kind);
        ASSERT_EQ(SpawnFigureEffect(map_, *figure, c.delay), 1);
        const CMotionVO* puff = map_.Objects().back();
        EXPECT_EQ(PictureOf(puff), c.picture) << c.kind;
        EXPECT_EQ(puff->GetSprite()->GetDrawFlags(), c.drawFlags);
        EXPECT_EQ(puff->userFlags_, c.flags);
        // One layer above the figure, while walking dust lies on the figure's layer or one below.
        EXPECT_EQ(puff->layer_, figure->layer_ + 1);
        EXPECT_EQ(puff->GetInterval(), 125);
    }
}

}  // namespace
