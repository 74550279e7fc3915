/*
 * Exercises the moving objects of the zoom-in scene one at a time, without the dialog. Figures are
 * made through links, put into a shared object list and driven by Step, which advances the time
 * given in milliseconds; the tests then read position, layer, frame and draw flags, or look in the
 * list for the arrows, waves, effects and dust that a figure has spawned. Helpers that choose
 * targets, shuffle links and apply actions are tested on the same lists. Sprites must be loaded
 * for a kind before a figure of it is made.
 */
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/draw_flags.h"
#include "scenes/effects/dust_motion_vo.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_figure_links.h"
#include "scenes/zoom_in/zoom_in_launchers.h"
#include "scenes/zoom_in/zoom_in_numbers.h"
#include "scenes/zoom_in/zoom_in_step_callbacks.h"
#include "tests/scenes/zoom_in_scene_fixture.h"

namespace {

class ZoomInFigures : public ZoomInSceneTest {
protected:
    ZoomInFigures() {
        // These are the kinds that most tests here use; a test that needs another one loads it
        // itself, as the dust test does. EXPECT is used because GoogleTest's fatal assertions
        // cannot stand in a constructor.
        for (int kind : {2, 11, 13, 15, 16, 17, 20, 22}) {
            EXPECT_TRUE(LoadFigureSprites(kind)) << kind;
        }
    }

    CZoomInUnitMotionVO* Make(int kind, int scene, int x, int y, int rank = 0, int group = 0) {
        // The layer is fixed at 500, which is what the later checks for 501 (the splash in front)
        // and 499 (the dust behind) build on.
        ZoomInFigureLink* link = MakeFigure(links_, &objects_, kind, scene, x, y, 500, rank, group);
        EXPECT_NE(link->figure, nullptr);
        return link->figure;
    }
    // Ticks until the figure shows |pattern|, at most 40 of its steps.
    void StepTo(CZoomInUnitMotionVO& figure, int pattern) {
        // Stepping by the figure's own interval moves the animation on by one pattern at a time.
        // The limit keeps a figure that never reaches the pattern from hanging the test.
        for (int i = 0; i < 40 && figure.GetFrame() != pattern; ++i) {
            Step(figure.GetInterval());
        }
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(figure.GetFrame(), pattern);
    }

    ZoomInFigureList links_;
};

TEST_F(ZoomInFigures, ShipsGetTheirWakeAtTheOffsetOfTheirSize) {
    struct Case {
        int kind;
        int slot;
        int dx;
        int dy;
    };
    // The offsets are added to the ship's place: kind 13 at (300, 200) has its wake at (302, 248).
    // Kinds 13 and 15 share one wake picture, 20 and 22 the other.
    for (const Case& c : {Case{13, 30026, 2, 48}, Case{20, 30027, 7, 49}, Case{15, 30026, -7, 69},
                          Case{22, 30027, -21, 91}}) {
        ZoomInFigureLink* link = MakeFigure(links_, &objects_, c.kind, 14, 300, 200, 500, 0, 0);
        ASSERT_NE(link->figure, nullptr);
        ASSERT_NE(link->companion, nullptr) << c.kind;
        EXPECT_EQ(link->figure->GetCompanion(), link->companion);
        EXPECT_EQ(link->companion->x_, 300 + c.dx);
        EXPECT_EQ(link->companion->y_, 200 + c.dy);
        EXPECT_EQ(link->companion->layer_, 1);
        EXPECT_EQ(link->companion->GetSprite()->GetPictureId(), c.slot);
        EXPECT_EQ(link->companion->GetSprite()->GetDrawFlags(), (166u << 8) | kDrawAdditive);
    }
    EXPECT_EQ(MakeFigure(links_, &objects_, 2, 0, 0, 0, 500, 0, 7)->companion, nullptr);
    // A new link becomes the head of the list, so this reads the one just made: group 7 was passed
    // in and 2 is stored.
    EXPECT_EQ(links_->group, 2);
    // A kind outside the table leaves a link without a figure, and nothing
    // in the object list.
    const std::size_t before = objects_.GetMotionObjects().size();
    // 23 is the first number past the table. The link is still added, so code that walks the list
    // has to expect a null figure.
    ZoomInFigureLink* empty = MakeFigure(links_, &objects_, 23, 0, 0, 0, 500, 0, 0);
    EXPECT_EQ(empty, links_.get());
    EXPECT_EQ(empty->figure, nullptr);
    EXPECT_EQ(objects_.GetMotionObjects().size(), before);
}

TEST_F(ZoomInFigures, AShipsWakeHidesWhileItAdvancesAttacksOrRides) {
    CZoomInUnitMotionVO* ship = Make(16, 14, 300, 200);
    // Hiding and showing actions alternate, so each entry has to change the layer and cannot pass
    // on the value left by the one before.
    const std::pair<int, int> layers[] = {{3, -1}, {0, 1}, {4, -1}, {5, 1}, {6, -1}, {1, 1}};
    for (const auto& [action, layer] : layers) {
        ship->SetAction(action);
        EXPECT_EQ(ship->GetAction(), action);
        EXPECT_EQ(ship->GetCompanion()->layer_, layer) << action;
    }
    // 7 is not taken as an action; the figure keeps 1, the last one set in the loop.
    ship->SetAction(7);
    EXPECT_EQ(ship->GetAction(), 1);
}

TEST_F(ZoomInFigures, AFigureWalksTheLineAtItsSpeed) {
    struct Case {
        int dx;
        int dy;
        int speed;
        int x;
        int y;
    };
    const Case cases[] = {
        {100, 0, 30, 30, 0},    // level: straight on
        {0, -20, 30, 0, -20},   // stops on the target
        {168, -84, 10, 9, -4},  // (9, -4) lies nearer to the speed than (10, -5)
        {20, 60, 15, 5, 14},
    };
    // A step goes to the whole-pixel point on the way whose distance is closest to the speed. For
    // speed 10, (9, -4) is 9.85 away and (10, -5) is 11.18; for speed 15, (5, 14) is 14.87 away.
    for (const Case& c : cases) {
        CZoomInUnitMotionVO* figure = Make(17, 0, 0, 0);
        figure->MoveBy(3, c.dx, c.dy, c.speed);
        Step(125);
        EXPECT_EQ(figure->x_, c.x) << c.dx << "," << c.dy;
        EXPECT_EQ(figure->y_, c.y) << c.dx << "," << c.dy;
    }
    CZoomInUnitMotionVO* held = Make(2, 0, 50, 50);
    // Holding is not standing: the place stays the same while the figure still counts as moving.
    held->Hold();
    Step(125);
    EXPECT_EQ(held->x_, 50);
    EXPECT_TRUE(held->IsMoving());
}

TEST_F(ZoomInFigures, OnArrivalAFigureStandsOrAttacks) {
    CZoomInUnitMotionVO* walker = Make(2, 0, 0, 0);
    // 20 pixels at speed 30 are covered in the first step, so one Step is enough to arrive.
    walker->MoveBy(3, 20, 0, 30);
    Step(125);
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_EQ(walker->GetAction(), 0);

    CZoomInUnitMotionVO* striker = Make(2, 0, 0, 100);
    striker->MoveBy(3, 20, 0, 30);
    striker->attackOnArrival_ = 1;
    Step(125);
    EXPECT_EQ(striker->GetAction(), 3);
    // A multiset keeps duplicates, so a second effect of the same kind would be noticed.
    std::multiset<int> kinds;
    for (CZoomInEffectMotionVO* effect : ObjectsOf<CZoomInEffectMotionVO>()) {
        kinds.insert(effect->GetKind());
    }
    EXPECT_EQ(kinds, (std::multiset<int>{1, 3}));
    // The attack runs up to pattern 7, and the step after it switches to action 4 and uses up the
    // arrival flag.
    StepTo(*striker, 7);
    Step(125);
    EXPECT_EQ(striker->GetAction(), 4);
    EXPECT_EQ(striker->attackOnArrival_, 0);
}

TEST_F(ZoomInFigures, ShootersLoosePerTargetInTheirWindowThenStand) {
    CZoomInUnitMotionVO* archer = Make(11, 9, 0, 0);
    CZoomInUnitMotionVO* a = Make(17, 9, 400, -200);
    CZoomInUnitMotionVO* b = Make(17, 9, 420, -180);
    ASSERT_TRUE(archer->SetTarget(a, 0));
    // Slots 0 to 23 can hold a target; slot 24 is refused on setting and reads as null.
    ASSERT_TRUE(archer->SetTarget(b, 23));
    EXPECT_FALSE(archer->SetTarget(a, 24));
    EXPECT_EQ(archer->GetTarget(0), a);
    EXPECT_EQ(archer->GetTarget(23), b);
    EXPECT_EQ(archer->GetTarget(24), nullptr);
    archer->SetAction(5);
    StepTo(*archer, 5);
    Step(125);
    const auto arrows = ObjectsOf<CZoomInArrowMotionVO>();
    ASSERT_EQ(arrows.size(), 2u);
    // Loosing empties the slots, so the same targets are not shot at a second time.
    EXPECT_EQ(archer->GetTarget(0), nullptr);
    EXPECT_EQ(archer->GetTarget(23), nullptr);
    StepTo(*archer, 7);
    Step(125);
    EXPECT_EQ(archer->GetAction(), 0);
    // The arrows arrive and the targets reel once.
    for (int i = 0; i < 100 && !ObjectsOf<CZoomInArrowMotionVO>().empty(); ++i) {
        Step(64);
    }
    EXPECT_TRUE(ObjectsOf<CZoomInArrowMotionVO>().empty());
    EXPECT_EQ(a->GetAction(), 1);
    EXPECT_EQ(a->standAfter_, 1);
}

TEST_F(ZoomInFigures, ArrowsSpareTheFallingAndReelingShips) {
    CZoomInUnitMotionVO* falling = Make(17, 0, 0, 0);
    falling->SetAction(2);
    OnArrowHit(*falling);
    EXPECT_EQ(falling->GetAction(), 2);
    CZoomInUnitMotionVO* ship = Make(20, 14, 0, 0);
    ship->SetAction(1);
    // Set to 0 by hand, so that the hit would show if it changed the flag of a ship that is
    // already reeling.
    ship->standAfter_ = 0;
    OnArrowHit(*ship);
    EXPECT_EQ(ship->standAfter_, 0);
    CZoomInUnitMotionVO* soldier = Make(17, 0, 0, 0);
    soldier->SetAction(1);
    // The soldier is the contrast to the ship: in the same action, the hit makes him stand
    // afterwards and cancels his pending attack.
    soldier->attackOnArrival_ = 1;
    OnArrowHit(*soldier);
    EXPECT_EQ(soldier->standAfter_, 1);
    EXPECT_EQ(soldier->attackOnArrival_, 0);
}

TEST_F(ZoomInFigures, ASinkingShipSplashesAndFadesOut) {
    CZoomInUnitMotionVO* ship = Make(20, 14, 300, 200);
    ship->SetAction(2);
    const auto splashes = ObjectsOf<CZoomInWaveMotionVO>();
    ASSERT_EQ(splashes.size(), 2u);  // the wake and the splash
    // The wake was made together with the ship and comes first in the list, which is why the
    // splash is at index 1.
    const CZoomInWaveMotionVO* splash = splashes[1];
    EXPECT_EQ(splash->GetKind(), 6);
    EXPECT_EQ(splash->x_, 300 - 46);
    EXPECT_EQ(splash->y_, 200 - 30);
    EXPECT_EQ(splash->layer_, 501);
    StepTo(*ship, 7);
    for (int i = 0; i < 10; ++i) {
        Step(125);
    }
    EXPECT_EQ(ship->GetSprite()->GetDrawFlags(), static_cast<std::uint32_t>(kDrawHidden));
    EXPECT_EQ(ship->GetCompanion()->layer_, -1);
    // The last pattern stays while the ship fades, so the sinking animation does not start over.
    EXPECT_EQ(ship->GetFrame(), 7);
}

TEST_F(ZoomInFigures, ShuffledLinksKeepEveryLinkOfTheParityOnce) {
    for (int rank = 0; rank < 6; ++rank) {
        Make(2, 0, 0, 0, rank);
    }
    int count = 0;
    // The last argument is the parity of the rank: 1 picks ranks 1, 3 and 5 out of 0 to 5, and -1
    // below takes the links of both parities.
    auto odd = ShuffleLinks(&count, links_, 1);
    ASSERT_EQ(count, 3);
    std::set<const ZoomInFigureLink*> seen;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(odd[i]->rank % 2, 1);
        seen.insert(odd[i]);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The entry after the last chosen link is null, so the array can also be walked without the
    // count.
    EXPECT_EQ(odd[3], nullptr);
    auto all = ShuffleLinks(&count, links_, -1);
    EXPECT_EQ(count, 6);
    // Six different pointers in six places mean that the shuffle neither lost nor repeated a link.
    EXPECT_EQ(std::set<const ZoomInFigureLink*>(all.get(), all.get() + 6).size(), 6u);
}

TEST_F(ZoomInFigures, PickTargetPrefersANearGroup) {
    // Starting at -1 shows that the count is written even when the list is empty.
    int count = -1;
    EXPECT_EQ(PickTarget(&count, links_, 0), nullptr);
    EXPECT_EQ(count, 0);
    CZoomInUnitMotionVO* near = Make(17, 0, 0, 0, 0, 0);
    Make(17, 0, 0, 0, 0, 2);
    Make(17, 0, 0, 0, 0, 2);
    // One right pick out of three figures could be luck, so the draw is repeated. The count still
    // covers all three, including the two in the far group.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(PickTarget(&count, links_, 0), near);
    }
    EXPECT_EQ(count, 3);
    // None near: still a figure.
    ZoomInFigureList far;
    MakeFigure(far, &objects_, 17, 0, 0, 0, 500, 0, 2);
    EXPECT_EQ(PickTarget(&count, far, 0), far->figure);
}

TEST_F(ZoomInFigures, ActionsAndCountsFollowThePredicate) {
    CZoomInUnitMotionVO* walking = Make(2, 0, 0, 0);
    walking->MoveBy(3, 100, 0, 5);
    Make(2, 0, 0, 0);
    Make(2, 0, 0, 0);
    EXPECT_EQ(CountWhere(links_, IsZoomInStanding), 2);
    EXPECT_EQ(CountWhere(links_, IsZoomInNotMoving), 2);
    // The predicate limits the action to the two standing figures, so the walker keeps action 3.
    ApplyAction(links_, 4, IsZoomInStanding);
    EXPECT_EQ(CountWhere(links_, IsZoomInStanding), 0);
    EXPECT_EQ(walking->GetAction(), 3);
    ApplyAction(links_, 9, nullptr);
    // With a null predicate the action reaches the walker too, which brings the number standing to
    // three.
    ApplyAction(links_, 0, nullptr);
    EXPECT_EQ(CountWhere(links_, IsZoomInStanding), 3);
}

TEST_F(ZoomInFigures, StepCallbacksHoldTheBackRanksAndPushTheFront) {
    CZoomInUnitMotionVO* front = Make(2, 2, 0, 0, 0);
    CZoomInUnitMotionVO* back = Make(2, 2, 0, 0, 1);
    // The result tells whether the figure was sent off: rank 0 is, while rank 1 is held, moving at
    // speed 0, until the follow-up gives it a speed.
    EXPECT_TRUE(ZoomInAdvanceFirstStep(2, *front));
    EXPECT_FALSE(ZoomInAdvanceFirstStep(2, *back));
    EXPECT_EQ(front->GetSpeed(), 12);
    EXPECT_EQ(front->GetInterval(), 32);
    EXPECT_EQ(front->trail_, 1);
    EXPECT_EQ(front->attackOnArrival_, 1);
    EXPECT_EQ(front->GetTargetX(), 168);
    EXPECT_EQ(front->GetTargetY(), -84);
    EXPECT_TRUE(back->IsMoving());
    EXPECT_EQ(back->GetSpeed(), 0);
    EXPECT_TRUE(ZoomInAdvanceFollowUp(2, *back));
    EXPECT_GE(back->GetSpeed(), 6);
    EXPECT_LE(back->GetSpeed(), 12);

    HoldButton(true);
    CZoomInUnitMotionVO* fast = Make(2, 0, 0, 0, 0);
    ZoomInAdvanceFirstStep(0, *fast);
    // A held button triples the pace here as well: 8 * 3 = 24 up to 12 * 3 = 36.
    EXPECT_EQ(fast->GetSpeed() % 3, 0);
    EXPECT_GE(fast->GetSpeed(), 24);
    EXPECT_LE(fast->GetSpeed(), 36);
    ZoomInSecondPush(15, *fast);
    EXPECT_EQ(fast->GetSpeed(), 54);
    EXPECT_EQ(fast->attackOnArrival_, 1);  // the push leaves the flag as it was
    // The button is let go so that its faster pace does not carry over to later steps or tests.
    HoldButton(false);

    CZoomInUnitMotionVO* ship = Make(16, 15, 0, 0);
    ZoomInHide(*ship);
    EXPECT_EQ(ship->GetSprite()->GetDrawFlags(), static_cast<std::uint32_t>(kDrawHidden));
    EXPECT_EQ(ship->GetCompanion()->layer_, -1);
}

TEST_F(ZoomInFigures, EffectsFadeAndEnd) {
    auto* burst = new CZoomInEffectMotionVO;
    ASSERT_TRUE(burst->InitBurst(100, 100, 305, true));
    EXPECT_EQ(burst->x_, 98);  // a 4 x 2 cell centred
    EXPECT_EQ(burst->y_, 99);
    objects_.Add(burst);
    Step(100);
    // A level of 120 after one step and an end at the sixteenth fit a start of 128 that falls by
    // 8: 128 - 15 * 8 = 8, and then 0.
    EXPECT_EQ(burst->GetSprite()->GetDrawFlags(), (120u << 8) | kDrawAdditive);
    EXPECT_EQ(burst->y_, 97);
    for (int i = 0; i < 14; ++i) {
        Step(100);
    }
    EXPECT_EQ(ObjectsOf<CZoomInEffectMotionVO>().size(), 1u);
    Step(100);
    // The list is asked and not the burst pointer, since the object may be gone after its last
    // step.
    EXPECT_TRUE(ObjectsOf<CZoomInEffectMotionVO>().empty());

    SpawnWave(&objects_, 0, 0, 305, 1);
    const auto waves = ObjectsOf<CZoomInWaveMotionVO>();
    ASSERT_EQ(waves.size(), 1u);
    Step(250);
    EXPECT_EQ(waves[0]->x_, -12);
    EXPECT_EQ(waves[0]->y_, -2);
    for (int i = 0; i < 3; ++i) {
        Step(250);
    }
    EXPECT_EQ(ObjectsOf<CZoomInWaveMotionVO>().size(), 1u);
    // The wave lives through four steps of 250 ms and ends on the fifth.
    Step(250);
    EXPECT_TRUE(ObjectsOf<CZoomInWaveMotionVO>().empty());
}

TEST_F(ZoomInFigures, DustStartsOpaqueOrHalfAndRisesBehindTheFiguresThatRaiseIt) {
    SpawnBigDust(&objects_, 5, 6, 305);
    std::vector<CFadeoutDustMotionVO*> dust = ObjectsOf<CFadeoutDustMotionVO>();
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->GetSprite()->GetPictureId(), 30024);
    EXPECT_EQ(dust[0]->GetSprite()->GetDrawFlags(), (255u << 8) | kDrawAlpha);
    EXPECT_EQ(std::pair(dust[0]->x_, dust[0]->y_), std::pair(5, 6));
    EXPECT_EQ(dust[0]->layer_, 305);
    // From 255 by 12 a step: the 22nd step reaches 0.
    for (int i = 0; i < 21; ++i) {
        Step(dust[0]->GetInterval());
    }
    ASSERT_EQ(ObjectsOf<CFadeoutDustMotionVO>().size(), 1u);
    EXPECT_EQ(dust[0]->GetSprite()->GetDrawFlags(), (3u << 8) | kDrawAlpha);
    Step(dust[0]->GetInterval());
    EXPECT_TRUE(ObjectsOf<CFadeoutDustMotionVO>().empty());

    std::set<std::uint32_t> levels;
    // The level is chosen cloud by cloud, so sixteen are made to see both of them.
    for (int i = 0; i < 16; ++i) {
        SpawnSmallDust(&objects_, 0, 0, 305);
    }
    for (CFadeoutDustMotionVO* small : ObjectsOf<CFadeoutDustMotionVO>()) {
        EXPECT_EQ(small->GetSprite()->GetPictureId(), 30025);
        levels.insert(small->GetSprite()->GetDrawFlags());
    }
    EXPECT_EQ(levels,
              (std::set<std::uint32_t>{(128u << 8) | kDrawAlpha, (255u << 8) | kDrawAlpha}));
    // The half-level clouds fade by 6 a step, the others by 12.
    Step(ObjectsOf<CFadeoutDustMotionVO>()[0]->GetInterval());
    levels.clear();
    for (CFadeoutDustMotionVO* small : ObjectsOf<CFadeoutDustMotionVO>()) {
        levels.insert(small->GetSprite()->GetDrawFlags());
    }
    EXPECT_EQ(levels,
              (std::set<std::uint32_t>{(122u << 8) | kDrawAlpha, (243u << 8) | kDrawAlpha}));
    // The small clouds must go first, because the loop below collects any fadeout dust in the
    // list.
    objects_.RemoveAll(true);

    struct Case {
        int kind;
        int action;
        std::set<std::pair<int, int>> places;
    };
    for (int kind : {7, 9}) {
        ASSERT_TRUE(LoadFigureSprites(kind)) << kind;
    }
    // The figure stands at (100, 200), so the places give the offsets: a riding kind 9 raises four
    // clouds, the first at (4, 62), kinds 2 and 11 raise one at (10, 24), and kind 17 raises none.
    const Case cases[] = {
        {9, CZoomInUnitMotionVO::kRide, {{104, 262}, {142, 262}, {122, 229}, {161, 229}}},
        {9, 0, {{127, 228}}},
        {7, CZoomInUnitMotionVO::kRide, {{127, 228}}},
        {2, 0, {{110, 224}}},
        {11, 0, {{110, 224}}},
        {17, 0, {}},
    };
    for (const Case& c : cases) {
        CZoomInUnitMotionVO* figure = Make(c.kind, 0, 100, 200);
        figure->SetAction(c.action);
        SpawnMovingBigDust(&objects_, *figure);
        std::set<std::pair<int, int>> places;
        for (CFadeoutDustMotionVO* cloud : ObjectsOf<CFadeoutDustMotionVO>()) {
            places.insert({cloud->x_, cloud->y_});
            EXPECT_EQ(cloud->layer_, 499);
        }
        EXPECT_EQ(places, c.places) << c.kind << " " << c.action;
        objects_.RemoveAll(true);
    }
}

TEST_F(ZoomInFigures, AFullPoolMakesNothing) {
    std::vector<void*> blocks;
    // Takes blocks until the pool returns null, so that the calls below run with nothing left to
    // allocate.
    while (void* block = MotionVOAlloc(kMotionVOBlockSize)) {
        blocks.push_back(block);
    }
    // As with an unknown kind, the link exists but its figure is null.
    EXPECT_EQ(MakeFigure(links_, &objects_, 2, 0, 0, 0, 500, 0, 0)->figure, nullptr);
    SpawnWave(&objects_, 0, 0, 305, 0);
    SpawnSplash(&objects_, 0, 0, 305);
    SpawnBigDust(&objects_, 0, 0, 305);
    ShowHitNumber(&objects_, 0, 0, 12);
    StartCasualtyCounter(&objects_, 0, 0, 0, 5, true);
    // The pool is reached through free functions and not through the fixture, so the blocks are
    // handed back or later tests would find it empty.
    for (void* block : blocks) {
        MotionVOFree(block);
    }
    EXPECT_TRUE(objects_.GetMotionObjects().empty());
}

}  // namespace
