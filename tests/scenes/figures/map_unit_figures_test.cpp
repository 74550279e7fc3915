// The soldier figures of the map: the trail they march along, their place,
// sway, facing, idle steps and falls, the cover test against buildings,
// and the flag a unit carries.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "game/world/records/geometry.h"
#include "scenes/figures/figure_trail.h"
#include "scenes/figures/map_unit_flag_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "scenes/figures/seeded_random.h"
#include "tests/scenes/effect_fixture.h"
#include "ui/pictures/unit_sprite.h"

namespace {

using scenetest::EffectTest;
using scenetest::FakeMapObject;
using scenetest::FakeMapVOController;

bool Same(platform::Point a, platform::Point b) {
    return a.x == b.x && a.y == b.y;
}

// A ninth push onto a full trail returns 0, yet the point is kept. The 0 reports that the oldest
// point was lost, which is why the pops give 2 to 9 and not 1 to 8.
TEST(FigureTrail, HoldsEightPointsAndDropsTheOldestForANinth) {
    FigureTrail trail;
    platform::Point out{};
    EXPECT_EQ(trail.Pop(&out), 0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(trail.Push({i, -i}), 1) << i;
    }
    EXPECT_EQ(trail.Push({9, -9}), 0);
    std::vector<int> popped;
    while (trail.Pop(&out) != 0) {
        // Each point goes in as (i, -i), so this catches a pop that pairs the x of one slot with
        // the y of another.
        EXPECT_EQ(out.y, -out.x);
        popped.push_back(out.x);
    }
    EXPECT_EQ(popped, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(trail.GetReadIndex(), -1);
    EXPECT_TRUE(trail.IsEmpty());
}

// Eleven rounds are more than the eight slots, so the last point gets popped at slots on both
// sides of the wrap. The read index must come back as -1 after each round, whatever slot was just
// emptied.
TEST(FigureTrail, PoppingTheLastPointEmptiesTheRingWhereverItStands) {
    FigureTrail trail;
    platform::Point out{};
    // Walk the ring round past its end, one point in and one out.
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(trail.Push({i, 0}), 1);
        ASSERT_EQ(trail.Pop(&out), 1);
        EXPECT_EQ(out.x, i);
        EXPECT_EQ(trail.GetReadIndex(), -1) << i;
    }
    // Two points are waiting when the trail is cleared, so the failed pop shows that Clear
    // discards points and does not merely reset an already empty ring.
    trail.Push({1, 1});
    trail.Push({2, 2});
    trail.Clear();
    EXPECT_EQ(trail.Pop(&out), 0);
}

// The stream's first draw for seed 777 is noted, the seed is set again, and two seeded draws are
// put in between. If RandomWithSeed used up or reseeded the shared stream, the following rnd(1000)
// would differ from the noted value.
TEST(RandomWithSeed, GivesTheSameDrawForASeedAndLeavesTheStreamAlone) {
    // A draw is kept as the seed to restore at the end, so that tests running later do not inherit
    // the fixed seeds set here.
    const int saved = game_grand();
    game_srand(777);
    const int expected = rnd(1000);
    game_srand(777);
    const int first = RandomWithSeed(5, 15);
    const int second = RandomWithSeed(5, 15);
    EXPECT_EQ(rnd(1000), expected);
    EXPECT_EQ(first, second);
    // Seeding the shared stream with 5 and drawing below 15 gives the same number, so the helper's
    // arguments are the seed and then the limit, and it runs on the same generator.
    game_srand(5);
    EXPECT_EQ(first, rnd(15));
    game_srand(saved);
}

// Figures are built from one shared unit record and hold a pointer to it. A test therefore sets
// the record's fields before calling Figure() to choose the starting look, and changes them
// afterwards to act as the unit moving or turning. Time passes only through Step() for a figure's
// own animation and FollowUnit() for the march.
class FigureTest : public EffectTest {
protected:
    FigureTest() {
        // Kinds 0 and 16 in poses 0-3 (those they have), every direction:
        // eight cells of 16 x 16.
        for (const std::int32_t first : {5000, 5008, 5016, 5024, 5504, 5520}) {
            for (int direction = 0; direction < 8; ++direction) {
                EXPECT_NE(AddPicture(first + direction, 16, 128, 16), nullptr);
            }
        }
        // The fake record gives parts 1 to 4 the kind -1, which means no figures. Filling in five
        // zeros lets a test ask for a figure in whichever part it needs.
        unit_.figureKinds[0] = 0;
        unit_.figureKinds[1] = 0;
        unit_.figureKinds[2] = 0;
        unit_.figureKinds[3] = 0;
        unit_.figureKinds[4] = 0;
        // The fake's default is 100, at which nothing sways. Tests that need still figures set 100
        // again themselves.
        unit_.percentage = 70;
    }

    // A set-up figure on the map's list.
    CMapUnitMotionVO* Figure(int part, int index) {
        // SetUp comes before AddVO, and the fake AddVO assigns userFlags_ outright. A flag such as
        // kMarching must therefore be set on the returned figure, since one set earlier would be
        // overwritten. From AddVO on the figure belongs to the map's list, which is emptied when
        // the fake map goes.
        auto* figure = new CMapUnitMotionVO(map_, &unit_, part, index);
        EXPECT_NE(figure, nullptr);
        // A function that returns a value cannot use ASSERT, so the null case is recorded by
        // EXPECT and left by hand.
        if (figure == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(figure->SetUp(), 1);
        map_.AddVO(figure, 0x82200400);
        return figure;
    }

    // The frame and position are handed over as local copies, and whatever Advance writes to them
    // is dropped. Tests read the outcome from the figure's own fields. The result is 1 while the
    // figure lives on and 0 once it is finished, as at the end of a fall.
    static int Step(CMapUnitMotionVO* figure) {
        int pattern = figure->GetFrame();
        int x = figure->x_;
        int y = figure->y_;
        int z = figure->layer_;
        return figure->Advance(&pattern, &x, &y, &z, 1);
    }

    FakeMapObject unit_;
};

// Worked through: place (2, 3) is (20, 18) from the unit point (400, 320), so the base is (420,
// 338). With anchor (8, 14) and land height 10 the figure is drawn at (412, 314), while its layer
// is 30338. The land raises the picture but leaves the drawing order alone.
TEST_F(FigureTest, SetUpStandsAtThePlaceWithTheRecordsLook) {
    unit_.facing = 5;
    unit_.poses[2] = 3;
    map_.landHeight = 10;
    CMapUnitMotionVO* figure = Figure(2, 3);
    const platform::Point place = FakeMapVOController::FakePlace(2, 3);
    const platform::Point base{unit_.unitPoint.x + place.x, unit_.unitPoint.y + place.y};
    EXPECT_TRUE(Same(figure->GetBasePoint(), base));
    EXPECT_EQ(figure->x_, base.x - map_.anchor.x);
    EXPECT_EQ(figure->y_, base.y - 10 - map_.anchor.y);
    EXPECT_EQ(figure->layer_, base.y + 30000);
    EXPECT_EQ(figure->GetPose(), 3);
    EXPECT_EQ(figure->GetDirection(), 5);
    EXPECT_EQ(static_cast<CPhasedSprite*>(figure->GetSprite())->GetPictureId(), 5008 + 5);
    EXPECT_EQ(figure->tag_, 21);
    EXPECT_EQ(figure->userData_, static_cast<void*>(&unit_));
    EXPECT_EQ(figure->GetPatternCount(), 8);
    // A pose the kind has no picture for makes no figure.
    unit_.poses[1] = 6;
    auto* without = new CMapUnitMotionVO(map_, &unit_, 1, 0);
    EXPECT_EQ(without->SetUp(), 0);
    // This figure was not given to the map's list, so the test has to delete it itself.
    delete without;
}

// The expected factors fit a simple rule. Part 0 gets twice the missing percentage, capped at 100,
// so 70 gives 60 and 20 gives 100. Other parts get the missing percentage itself, 30 and 80,
// except their first figure, which gets 0.
TEST_F(FigureTest, SwayFactorFollowsThePercentage) {
    struct Case {
        int percentage;
        int part;
        int index;
        int factor;
    };
    for (const Case c :
         {Case{100, 0, 0, 0}, Case{100, 3, 2, 0}, Case{70, 0, 0, 60}, Case{70, 0, 2, 60},
          Case{70, 1, 1, 30}, Case{70, 4, 3, 30}, Case{70, 1, 0, 0}, Case{70, 4, 0, 0},
          Case{20, 0, 1, 100}, Case{20, 2, 1, 80}}) {
        unit_.percentage = c.percentage;
        CMapUnitMotionVO* figure = Figure(c.part, c.index);
        EXPECT_EQ(figure->GetSwayFactor(), c.factor) << c.percentage << " " << c.part << c.index;
    }
}

// The sway is worked out here a second time from the wave, the factor and the action's amplitude,
// and compared step by step. It shifts the drawn position and the layer but must leave the base
// point untouched, or the offset would pile up from step to step.
TEST_F(FigureTest, MarchingFiguresSwayAlongTheLineToTheirPlace) {
    struct Case {
        int percentage;
        int part;
        int index;
        int actionCode;
    };
    for (const Case c : {Case{100, 1, 2, 0}, Case{70, 0, 2, 0}, Case{70, 2, 3, 7},
                         Case{70, 2, 0, 5}, Case{40, 4, 1, 8}}) {
        unit_.percentage = c.percentage;
        unit_.actionCode = c.actionCode;
        CMapUnitMotionVO* figure = Figure(c.part, c.index);
        figure->userFlags_ |= CMapUnitMotionVO::kMarching;
        const platform::Point base = figure->GetBasePoint();
        // The five amplitudes belong to action codes 4 to 8. Other codes, such as 0, take 35.
        const int amplitudes[] = {40, 50, 60, 100, 25};
        const int row = c.actionCode - 4;
        const int amplitude = row >= 0 && row < 5 ? amplitudes[row] : 35;
        const platform::Point place = figure->GetPlaceOffset();
        // The wave moves on by part / 2 + 6 of 256 a step.
        int phase = 0;
        bool swayed = false;
        for (int step = 0; step < 40; ++step) {
            ASSERT_EQ(Step(figure), 1);
            phase = (phase + c.part / 2 + 6) % 256;
            // The integer divisions must stay in this order, because each one truncates. If
            // PulseSine gives 256, part 2 index 3 under action code 7 has 256 * 30 * 100 / 25600 =
            // 30, and its place (20, 18) then yields a sway of (6, 5).
            const int b =
                (PulseSine(phase) + 256) / 2 * figure->GetSwayFactor() * amplitude / 25600;
            const platform::Point sway{b * place.x / 100, b * place.y / 100};
            EXPECT_TRUE(Same(figure->GetSwayOffset(), sway)) << c.part << c.index << " " << step;
            EXPECT_TRUE(Same(figure->GetBasePoint(), base));
            EXPECT_EQ(figure->x_, base.x + sway.x - map_.anchor.x) << c.part << c.index;
            EXPECT_EQ(figure->layer_, base.y + sway.y + 30000);
            swayed = swayed || !Same(sway, {0, 0});
        }
        // At full percentage, and for the first figure of a part other than 0, the factor is 0 and
        // no step may move the figure. The other cases must sway at least once, so that a wave
        // stuck at zero does not pass unnoticed.
        EXPECT_EQ(swayed, c.percentage < 100 && (c.part == 0 || c.index != 0)) << c.part << c.index;
    }
}

TEST_F(FigureTest, SetDirectionTakesTheDirectionRoundIntoEight) {
    CMapUnitMotionVO* figure = Figure(1, 1);
    struct Case {
        int asked;
        int faces;
        int changed;
    };
    // The rows share one figure, so their order matters: whether a row counts as a change depends
    // on the facing left by the row before. Asking for 15 reports no change because -9 has already
    // turned the figure to 7.
    for (const Case c : {Case{-1, 7, 1}, Case{9, 1, 1}, Case{1, 1, 0}, Case{16, 0, 1},
                         Case{-9, 7, 1}, Case{15, 7, 0}}) {
        EXPECT_EQ(figure->SetDirection(c.asked), c.changed) << c.asked;
        EXPECT_EQ(figure->GetDirection(), c.faces) << c.asked;
        EXPECT_EQ(static_cast<CPhasedSprite*>(figure->GetSprite())->GetPictureId(), 5000 + c.faces);
    }
}

// A result of 0 covers two situations: the look asked for is the present one, or the kind has no
// picture for it. Kind 16 in pose 3 is the second sort, and the sprite must go on showing picture
// 5012 instead of going blank.
TEST_F(FigureTest, APartsNewLookChangesTheSpriteOnlyWhenSomethingChanged) {
    unit_.facing = 2;
    CMapUnitMotionVO* figure = Figure(1, 1);
    struct Case {
        int kind;
        int pose;
        int direction;
        int changed;
        std::int32_t picture;
    };
    for (const Case c :
         {Case{0, 0, 2, 0, 5002}, Case{0, 0, 4, 1, 5004}, Case{0, 3, 4, 1, 5012},
          Case{16, 3, 4, 0, 5012}, Case{16, 0, 1, 1, 5505}, Case{16, 0, 1, 0, 5505}}) {
        EXPECT_EQ(figure->ApplyPartLook(c.kind, c.pose, c.direction), c.changed)
            << c.kind << " " << c.pose << " " << c.direction;
        EXPECT_EQ(static_cast<CPhasedSprite*>(figure->GetSprite())->GetPictureId(), c.picture);
    }
}

// The faces show both pace and sense of the jitter. {7, 7, 6, 6} turns down by one on the first
// and third step, wrapping from 0 to 7, while {1, 2, 3, 4} turns up on each step. Codes 3 and 8
// lie outside the jittering rows, although 8 does have a sway amplitude of its own.
TEST_F(FigureTest, MotionRowsJitterEachPartsFacingAndTheWalkGoesOn) {
    struct Case {
        int actionCode;  // motion row + 4
        int part;
        int index;
        std::vector<int> faces;  // after each of four steps, from facing 0
    };
    const Case cases[] = {
        {4, 1, 1, {1, 1, 2, 2}}, {5, 0, 1, {0, 0, 0, 0}}, {5, 1, 1, {7, 7, 6, 6}},
        {5, 2, 1, {1, 1, 2, 2}}, {6, 1, 1, {1, 2, 3, 4}}, {6, 2, 1, {7, 6, 5, 4}},
        {6, 0, 1, {7, 6, 5, 4}}, {6, 0, 0, {0, 0, 0, 0}}, {7, 3, 1, {7, 7, 6, 6}},
        {7, 4, 1, {1, 1, 2, 2}}, {8, 2, 1, {0, 0, 0, 0}}, {3, 2, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        unit_.actionCode = c.actionCode;
        unit_.percentage = 100;
        unit_.facing = 0;
        CMapUnitMotionVO* figure = Figure(c.part, c.index);
        std::vector<int> faces;
        for (int step = 0; step < 4; ++step) {
            const int frame = figure->GetFrame();
            ASSERT_EQ(Step(figure), 1);
            faces.push_back(figure->GetDirection());
            // A new facing keeps the walk's pattern going.
            EXPECT_EQ(figure->GetFrame(), (frame + 1) % 8)
                << c.actionCode << " part " << c.part << " step " << step;
        }
        EXPECT_EQ(faces, c.faces) << c.actionCode << " part " << c.part << " index " << c.index;
        map_.list.RemoveAll(true);
    }
}

// The exclusive limit is 100 plus the figure's sway factor: 160 for part 0 and 130 for part 2 at
// 70 percent. At full percentage the factor is 0, so 101 leaves 100 as the one possible interval.
TEST_F(FigureTest, AStandingCrowdDoesNotStepInTime) {
    struct Case {
        int percentage;
        int part;
        int maxInterval;  // exclusive
    };
    for (const Case c : {Case{70, 0, 160}, Case{70, 2, 130}, Case{100, 0, 101}}) {
        std::set<int> intervals;
        for (int index = 0; index < 4; ++index) {
            unit_.percentage = c.percentage;
            CMapUnitMotionVO* figure = Figure(c.part, index);
            const int interval = figure->GetInterval();
            intervals.insert(interval);
            if (index == 0) {
                // The leader keeps the beat, as does the first of a part
                // that does not sway.
                EXPECT_EQ(interval, 100) << c.percentage << " part " << c.part;
            } else {
                EXPECT_GE(interval, 100);
                EXPECT_LT(interval, c.maxInterval) << c.percentage << " part " << c.part;
            }
        }
        // Without sway the four intervals must be equal. With it, at least one of the three
        // followers has to draw something other than the leader's 100.
        EXPECT_EQ(intervals.size() > 1, c.percentage < 100) << c.percentage << " part " << c.part;
        map_.list.RemoveAll(true);
    }
    // Any other pose plays from its first pattern at the figure's beat.
    unit_.poses[1] = 3;
    unit_.percentage = 100;
    CMapUnitMotionVO* acting = Figure(1, 2);
    EXPECT_EQ(acting->GetFrame(), 0);
    EXPECT_EQ(acting->GetInterval(), 100);
}

// Three figures run side by side so that index and part can be told apart: the leader, another
// figure of the same part, and one of a different part. Sixty steps give the random turns time to
// show up.
TEST_F(FigureTest, TheLeaderNeverJittersNorTurnsWhileOthersDo) {
    struct Case {
        int actionCode;  // 4-7 jitter, 0 none: random turns
        int percentage;  // 100: nothing sways, so standing figures look about
    };
    for (const Case c : {Case{4, 70}, Case{6, 70}, Case{0, 100}}) {
        unit_.actionCode = c.actionCode;
        unit_.percentage = c.percentage;
        unit_.facing = 5;
        CMapUnitMotionVO* leader = Figure(0, 0);
        CMapUnitMotionVO* second = Figure(0, 2);
        CMapUnitMotionVO* other = Figure(1, 2);
        std::vector<int> otherFaces;
        std::vector<int> secondFaces;
        for (int i = 0; i < 60; ++i) {
            ASSERT_EQ(Step(leader), 1);
            ASSERT_EQ(Step(second), 1);
            ASSERT_EQ(Step(other), 1);
            EXPECT_EQ(leader->GetDirection(), 5) << c.actionCode << " step " << i;
            otherFaces.push_back(other->GetDirection());
            secondFaces.push_back(second->GetDirection());
        }
        const auto turned = [](const std::vector<int>& faces) {
            for (const int face : faces) {
                if (face != 5) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(turned(otherFaces)) << c.actionCode;
        // Part 0 jitters with its row but never looks about at random.
        EXPECT_EQ(turned(secondFaces), c.actionCode == 4 || c.actionCode == 6) << c.actionCode;
        map_.list.RemoveAll(true);
    }
}

TEST_F(FigureTest, AStandingFigureTurnsOneStepAtATimeTheShorterWay) {
    unit_.percentage = 100;
    unit_.facing = 0;
    CMapUnitMotionVO* figure = Figure(1, 2);
    const int place = figure->GetPlaceDirection();
    ASSERT_NE(place, 0);
    std::vector<int> faces{figure->GetDirection()};
    for (int i = 0; i < 40 && faces.back() != place; ++i) {
        ASSERT_EQ(Step(figure), 1);
        // Steps that leave the facing alone are skipped, so the list holds turns and not waiting
        // time, and neighbouring entries can be compared directly.
        if (figure->GetDirection() != faces.back()) {
            faces.push_back(figure->GetDirection());
        }
    }
    ASSERT_EQ(faces.back(), place);
    // The distance is taken round the circle of eight. A place direction of 3 seen from 0 is
    // turned to upwards, while 6 is more than half way round and is turned to downwards. An exact
    // half turn of 4 counts as upwards.
    const int way = (place - faces.front() + 8) % 8 <= 4 ? 1 : -1;
    for (std::size_t i = 1; i < faces.size(); ++i) {
        EXPECT_EQ((faces[i] - faces[i - 1] + 8) % 8, (way + 8) % 8) << i;
    }
}

// The prefilled points set how far a follower lags behind. None still gives a lag of one frame,
// and twelve give eight, because that is as many as the trail can hold. The leader gets the same
// prefill but must ignore it and stand on the unit point in each frame.
TEST_F(FigureTest, TheLeaderGoesStraightToItsPlaceTheOthersFollowTheirTrail) {
    struct Case {
        int prefill;
        int lag;  // frames after the leader
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{8, 8}, Case{12, 8}}) {
        // The previous case marched the unit 36 pixels on, so the start is put back before the
        // figures are built from it.
        unit_.unitPoint = {400, 320};
        CMapUnitMotionVO* leader = Figure(0, 0);
        CMapUnitMotionVO* follower = Figure(2, 3);
        leader->PrefillTrail(c.prefill);
        follower->PrefillTrail(c.prefill);
        const platform::Point place = follower->GetPlaceOffset();
        // The unit marches 3 pixels right a frame; the follower is at the
        // first frame's target |lag| frames later.
        std::vector<platform::Point> bases;
        for (int frame = 1; frame <= 12; ++frame) {
            unit_.unitPoint.x += 3;
            ASSERT_EQ(leader->FollowUnit(), 1);
            ASSERT_EQ(follower->FollowUnit(), 1);
            EXPECT_TRUE(Same(leader->GetBasePoint(), unit_.unitPoint)) << frame;
            bases.push_back(follower->GetBasePoint());
        }
        for (int frame = 1; frame <= 12; ++frame) {
            // With a lag of 5, frame 7 has to show the target of frame 2: the unit ends at 436,
            // and 436 - 3 * (12 - 2) = 406. Until the lag has passed the difference is held at 0,
            // which keeps the follower at its starting place.
            const int behind = frame - c.lag;
            const platform::Point expected{unit_.unitPoint.x - 3 * (12 - std::max(behind, 0)),
                                           unit_.unitPoint.y};
            const platform::Point at = bases[static_cast<std::size_t>(frame - 1)];
            EXPECT_TRUE(Same(at, {expected.x + place.x, expected.y + place.y}))
                << "prefill " << c.prefill << " frame " << frame << ": " << at.x;
        }
        EXPECT_NE(follower->userFlags_ & CMapUnitMotionVO::kTrailInUse, 0u);
        map_.list.RemoveAll(true);
    }
}

// FollowUnit adds a target and takes one off, so four prefilled points leave four still waiting
// when the unit stops. Step must then use them up one at a time, reach the last target and clear
// kTrailInUse.
TEST_F(FigureTest, AfterTheMoveTheFollowerWalksTheRestOfItsTrail) {
    unit_.percentage = 100;
    CMapUnitMotionVO* follower = Figure(2, 3);
    follower->PrefillTrail(4);
    for (int frame = 0; frame < 3; ++frame) {
        unit_.unitPoint.x += 3;
        ASSERT_EQ(follower->FollowUnit(), 1);
    }
    const platform::Point place = follower->GetPlaceOffset();
    const platform::Point target{unit_.unitPoint.x + place.x, unit_.unitPoint.y + place.y};
    EXPECT_FALSE(Same(follower->GetBasePoint(), target));
    for (int step = 0; step < 4; ++step) {
        ASSERT_EQ(Step(follower), 1);
    }
    EXPECT_TRUE(Same(follower->GetBasePoint(), target));
    EXPECT_EQ(follower->userFlags_ & CMapUnitMotionVO::kTrailInUse, 0u);
    // While the march is held the trail is not walked.
    follower->PrefillTrail(2);
    follower->userFlags_ |= CMapUnitMotionVO::kTrailInUse;
    unit_.unitPoint.x += 30;
    map_.marchHeld = true;
    // A held march still reports 1, so the figure is kept on the map. It merely stays where it is
    // until the hold ends.
    ASSERT_EQ(follower->FollowUnit(), 1);
    const platform::Point held = follower->GetBasePoint();
    ASSERT_EQ(Step(follower), 1);
    EXPECT_TRUE(Same(follower->GetBasePoint(), held));
}

TEST_F(FigureTest, AFigureTheUnitNoLongerHoldsIsDropped) {
    CMapUnitMotionVO* figure = Figure(1, 3);
    EXPECT_EQ(figure->FollowUnit(), 1);
    // With three figures left the valid indices are 0 to 2, so index 3 has lost its place. The 0
    // from FollowUnit tells the caller to let the figure go.
    map_.figureCount = 3;
    EXPECT_FALSE(figure->IsStillInUnit());
    EXPECT_EQ(figure->FollowUnit(), 0);
}

TEST_F(FigureTest, AFallingLeaderSoundsOnceAtTheEndOfItsFallThenFadesInTenSteps) {
    // Raised land: the sound comes from the feet as drawn, not the flat point.
    map_.landHeight = 10;
    for (const bool leader : {true, false}) {
        // The recorder is shared by both rounds, so the leader's sound has to be cleared before
        // the other figure is checked for silence.
        media_.sounds.clear();
        CMapUnitMotionVO* figure = leader ? Figure(0, 0) : Figure(3, 2);
        figure->Fall(1);
        // Equality is tested, not a single bit: falling replaces the whole flag word. The tag and
        // the unit pointer are cleared too, so the body is no longer found as one of the unit's
        // figures.
        EXPECT_EQ(figure->userFlags_, CMapUnitMotionVO::kFallenFlags);
        EXPECT_EQ(figure->tag_, 0);
        EXPECT_EQ(figure->userData_, nullptr);
        EXPECT_EQ(figure->GetPose(), kFallenPose);
        EXPECT_EQ(figure->GetFrame(), 0);
        // The fallen pose keeps its look.
        EXPECT_EQ(figure->SetPose(0), 0);
        EXPECT_EQ(figure->SetDirection(figure->GetDirection() + 1), 0);
        for (int step = 1; step <= 7; ++step) {
            ASSERT_EQ(Step(figure), 1);
            EXPECT_EQ(figure->GetFrame(), step);
        }
        EXPECT_TRUE(media_.sounds.empty());
        // The eighth step finds the last pattern already showing. It holds pattern 7, plays the
        // leader's sound and counts as the first step of the fade, which is why the loop below
        // begins at 2.
        ASSERT_EQ(Step(figure), 1);
        EXPECT_EQ(figure->GetFrame(), 7);
        if (leader) {
            ASSERT_EQ(media_.sounds.size(), 1u);
            EXPECT_EQ(media_.sounds[0].id, 92);
            EXPECT_EQ(media_.sounds[0].x, figure->GetFootPoint().x);
            EXPECT_EQ(media_.sounds[0].y, figure->GetFootPoint().y);
        } else {
            EXPECT_TRUE(media_.sounds.empty());
        }
        for (int fade = 2; fade <= 10; ++fade) {
            ASSERT_EQ(Step(figure), 1) << fade;
            // The opacity sits above the low eight bits of the draw flags. It falls from 204 at
            // fade 2 to 0 at fade 10, and the step after that returns 0 to end the figure.
            EXPECT_EQ(figure->GetSprite()->GetDrawFlags(),
                      static_cast<std::uint32_t>(255 - fade * 255 / 10) << 8 | kDrawAlpha);
        }
        EXPECT_EQ(Step(figure), 0);
        EXPECT_EQ(media_.sounds.size(), leader ? 1u : 0u);
        map_.list.Remove(figure, true);
    }
}

TEST_F(FigureTest, FallKindTwoTurnsToThePlaceDirection) {
    unit_.facing = 0;
    CMapUnitMotionVO* figure = Figure(2, 3);
    const int place = figure->GetPlaceDirection();
    ASSERT_NE(place, 0);
    figure->Fall(2);
    EXPECT_EQ(figure->GetDirection(), place);
    EXPECT_EQ(static_cast<CPhasedSprite*>(figure->GetSprite())->GetPictureId(), 5024 + place);
    // A falling figure no longer follows: it stays where it fell.
    unit_.unitPoint.x += 40;
    const platform::Point at = figure->GetBasePoint();
    // The result is 1 even though the figure does not move. A 0 would have it dropped before the
    // fall has played out.
    EXPECT_EQ(figure->FollowUnit(), 1);
    EXPECT_TRUE(Same(figure->GetBasePoint(), at));
}

TEST_F(FigureTest, IdleActionsPlayTheirPoseAndReturnToStanding) {
    for (const bool leader : {true, false}) {
        media_.sounds.clear();
        CMapUnitMotionVO* figure = leader ? Figure(0, 0) : Figure(0, 1);
        figure->StartIdleAction(2, 3, 45, 2, 2);
        EXPECT_EQ(figure->GetPose(), 3);
        EXPECT_EQ(figure->GetFrame(), 0);
        // The first play starts at once, which leaves one repeat of the two.
        EXPECT_EQ(figure->GetIdleRepeats(), 1);
        EXPECT_NE(figure->userFlags_ & CMapUnitMotionVO::kIdleRunning, 0u);
        if (leader) {
            ASSERT_EQ(media_.sounds.size(), 1u);
            EXPECT_EQ(media_.sounds[0].id, 45);
        }
        // The one-shot pose plays to its end and the figure stands again;
        // the second step comes 10 waits after the first.
        std::vector<int> poses;
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(Step(figure), 1);
            poses.push_back(figure->GetPose());
        }
        // The seven steps to the last pattern keep pose 3, and the eighth brings the figure back
        // to standing. The repeat begins on the eleventh step, and kIdleRunning is cleared then,
        // while the second play is still under way.
        EXPECT_EQ(poses, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 3, 3}));
        EXPECT_EQ(figure->GetIdleRepeats(), 0);
        EXPECT_EQ(figure->userFlags_ & CMapUnitMotionVO::kIdleRunning, 0u);
        if (leader) {
            EXPECT_EQ(media_.sounds.size(), 2u);
        }
        map_.list.RemoveAll(true);
    }
}

// The unit point (400, 320) lies on square (6, 10), so the first square tested is (7, 11), and the
// second is one step from it in direction 3. Kind 7 covers from the first square alone, kind 3
// also from the second, and kind 0 must reach beyond the square instead of starting on it.
TEST_F(FigureTest, ABuildingInFrontOutlinesTheFigure) {
    CMapUnitMotionVO* figure = Figure(0, 0);
    const platform::Point under{unit_.unitPoint.x / 64, unit_.unitPoint.y / 32};
    const CIntPoint first(under.x + 1, under.y + 1);
    CIntPoint second = first;
    StepInDirection(second, 3, 1);
    struct Case {
        const char* what;
        int kind;
        bool onSecond;
        bool shown;
        CIntRect rect;
        bool covered;
    };
    const CIntRect around(first.x - 2, first.y - 2, first.x + 3, first.y + 3);
    const CIntRect aroundSecond(second.x - 2, second.y - 2, second.x + 3, second.y + 3);
    for (const Case c : {
             Case{"kind 7 on the first square", 7, false, true, around, true},
             Case{"kind 7 hidden", 7, false, false, around, false},
             Case{"kind 7 with the square outside its rectangle", 7, false, true,
                  CIntRect(first.x + 1, first.y, first.x + 3, first.y + 2), false},
             Case{"kind 7 on the second square", 7, true, true, aroundSecond, false},
             Case{"kind 3 on the second square", 3, true, true, aroundSecond, true},
             Case{"kind 0 well inside", 0, false, true, around, true},
             Case{"kind 0 on its edge", 0, false, true,
                  CIntRect(first.x, first.y, first.x + 3, first.y + 3), false},
         }) {
        FakeMapObject building = scenetest::MakeFakeBuilding(c.kind, {0, 0});
        building.flags = c.shown ? IMapObjectDisplay::kShown : 0;
        building.gridRect = c.rect;
        const CIntPoint at = c.onSecond ? second : first;
        map_.buildings = {{platform::Point{at.x, at.y}, &building}};
        figure->UpdateCovered();
        EXPECT_EQ(static_cast<CUnitSprite*>(figure->GetSprite())->GetOverlayBits(),
                  c.covered ? 1 : 0)
            << c.what;
        // The map keeps a plain pointer to a building local to this pass of the loop, so the entry
        // has to go before the building does.
        map_.buildings.clear();
    }
    // The bit goes with the figure into a new look.
    FakeMapObject building = scenetest::MakeFakeBuilding(7, {0, 0});
    building.gridRect = around;
    map_.buildings = {{platform::Point{first.x, first.y}, &building}};
    figure->UpdateCovered();
    // The new facing brings a new look, and UpdateCovered is not called again. The outline bit
    // therefore has to be carried over by SetDirection itself.
    ASSERT_EQ(figure->SetDirection(3), 1);
    EXPECT_EQ(static_cast<CUnitSprite*>(figure->GetSprite())->GetOverlayBits(), 1);
    map_.buildings.clear();
}

// The flag starts from the record's screen point (400, 300), not from the unit point the soldiers
// use. The fake PlaceFlag adds the part to x, takes 20 from y and adds 100 layers, so part 3 gives
// (403, 280) on layer 30500.
TEST_F(FigureTest, TheFlagStandsWhereTheRecordPlacesItAndFacesTheUnitsWay) {
    // The plain cloth of colour 3 and the pole.
    ASSERT_NE(AddPicture(495, 16, 32, 64), nullptr);
    ASSERT_NE(AddPicture(491, 16, 4, 40), nullptr);
    unit_.flagLetter = -1;
    unit_.facing = 2;
    auto* flag = new CMapUnitFlagMotionVO();
    ASSERT_EQ(flag->SetUp(&unit_, 3), 1);
    map_.AddVO(flag, 0x82000400);
    EXPECT_EQ(flag->x_, unit_.point.x + 3);
    EXPECT_EQ(flag->y_, unit_.point.y - 20);
    EXPECT_EQ(flag->layer_, unit_.point.y + 30100 + 100);
    EXPECT_EQ(flag->tag_, 21);
    // Each facing owns four patterns in a row: facing 2 has 8 to 11, and facing 6 begins at 24.
    // After the turn the flag starts on the first pattern of its new group.
    EXPECT_EQ(flag->GetFrame() / 4, 2);
    unit_.facing = 6;
    unit_.point.x += 12;
    EXPECT_EQ(flag->FollowUnit(), 1);
    EXPECT_EQ(flag->GetFrame(), 24);
    EXPECT_EQ(flag->x_, unit_.point.x + 3);
    // A colour without a cloth makes no flag.
    unit_.flagColour = 40;
    auto* none = new CMapUnitFlagMotionVO();
    EXPECT_EQ(none->SetUp(&unit_, 0), 0);
    // SetUp failed before the flag reached the map's list, so it is still the test's to delete.
    delete none;
}

}  // namespace
