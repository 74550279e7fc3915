// The duel scene's objects on their own: figures, gauges, the shade, the
// picture sequence and the reaction marks, under the fake clock over small
// pictures in the bank.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/visual_object.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/duel/ikki_panel.h"
#include "scenes/duel/ikki_unit_vo.h"
#include "scenes/duel/limited_sprite.h"
#include "scenes/duel/shade_vo.h"
#include "scenes/effects/dynamic_effect_vo.h"
#include "tests/framework/bank_fixture.h"
#include "ui/pictures/motion_vo.h"

namespace {

// Animates the objects by hand in one list, without a scene around them. Time moves only when a
// test advances the fake clock, so each step can be checked at its exact millisecond.
class IkkiObjectsTest : public BankTest {
protected:
    IkkiObjectsTest() : clockUse_(clock_) {
        // Duelist actions and troop actions: 8 cells of 8 x 16 pixels.
        for (std::int32_t slot = 30016; slot <= 30056; ++slot) {
            // The three slots left out here hold the reaction marks, which get pictures of half
            // the height in the next loop. These checks do not abort, since googletest's fatal
            // ones cannot be used in a constructor.
            if (slot < 30034 || slot > 30036) {
                EXPECT_NE(AddPicture(slot, 16, 64, 16), nullptr) << slot;
            }
        }
        for (std::int32_t slot = 30034; slot <= 30036; ++slot) {
            EXPECT_NE(AddPicture(slot, 16, 64, 8), nullptr) << slot;
        }
        // The gauges, 100 pixels wide.
        EXPECT_NE(AddPicture(30006, 16, 100, 4), nullptr);
        EXPECT_NE(AddPicture(30007, 16, 100, 4), nullptr);
    }
    // Empties the list while the clock and the base fixture's pictures still exist; members and
    // base are destroyed only after this body has run.
    ~IkkiObjectsTest() override { list_.RemoveAll(true); }

    // The first tick only starts the objects' clocks.
    void Start() { list_.Animate(); }
    // Advances the clock and animates once, however long the time. A tick of 1000 therefore asks
    // an object to catch up on several steps in a single call, which the panel test relies on.
    void Tick(std::uint32_t ms) {
        clock_.Advance(ms);
        list_.Animate();
    }
    template <class T>
    T* Add(T* object) {
        // Reports a null object without ending the test, because a function that returns a value
        // cannot use a fatal check. Callers that go on to use the pointer assert it themselves.
        EXPECT_NE(object, nullptr);
        if (object != nullptr) {
            list_.Add(object);
        }
        return object;
    }

    platform::FakeClock clock_{50000};
    platform::ScopedService<platform::Clock> clockUse_;
    CMotionVOList list_;
};

// ---- The shade ------------------------------------------------------------------

TEST_F(IkkiObjectsTest, ShadeFillsInSevenStepsAndClearsFromTheOtherEnd) {
    auto* shade = Add(new CShadeVO);
    shade->Init({0, 0, 1024, 768}, 3003);
    shade->SetInterval(125);
    shade->SetStep(32, true);
    EXPECT_EQ(shade->GetLevel(), 32);
    EXPECT_FALSE(shade->IsDone());
    Start();
    std::vector<int> levels;
    for (int i = 0; i < 8; ++i) {
        Tick(125);
        levels.push_back(shade->GetLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{64, 96, 128, 160, 192, 224, 255, 255}));
    EXPECT_TRUE(shade->IsDone());
    // The level sits in the second byte of the draw flags, next to the alpha flag.
    EXPECT_EQ(shade->GetSprite()->GetDrawFlags(), (255u << 8) | kDrawAlpha);

    shade->SetStep(-32, true);
    EXPECT_EQ(shade->GetLevel(), 223);
    for (int i = 0; i < 6; ++i) {
        Tick(125);
    }
    EXPECT_EQ(shade->GetLevel(), 31);
    EXPECT_FALSE(shade->IsDone());
    Tick(125);
    EXPECT_EQ(shade->GetLevel(), 0);
    EXPECT_TRUE(shade->IsDone());
}

// ---- Gauges -----------------------------------------------------------------------

struct GaugeCase {
    int from;
    int delta;
    std::vector<int> shown;  // after each 100 ms
};

TEST_F(IkkiObjectsTest, GaugeMovesAtATenthOfTheChangeAStepAtLeastOne) {
    // The step is a tenth of the change: -60 moves by 6 and 20 by 2. A change of -5 would give
    // less than one and moves by 1. The last row would end at -20 but stops at 0 after 7, 4, 1.
    // Each list repeats its final value, so one extra tick proves that the gauge stays put.
    const GaugeCase cases[] = {
        {100, -60, {94, 88, 82, 76, 70, 64, 58, 52, 46, 40, 40}},
        {100, -5, {99, 98, 97, 96, 95, 95}},
        {30, 20, {32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 50}},
        {10, -30, {7, 4, 1, 0, 0}},
    };
    for (const GaugeCase& c : cases) {
        auto* bar = Add(new CIkkiBarVO);
        ASSERT_TRUE(bar->Init(1, 10, 20, 5, 100));
        bar->SetValue(c.from);
        // Needed for each new gauge, since its clock starts with the first pass. Without it the
        // first 100 ms would show no movement and every expected value would come one tick late.
        Start();
        bar->MoveBy(c.delta);
        EXPECT_TRUE(bar->IsMoving());
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            Tick(100);
            shown.push_back(bar->GetShown());
        }
        EXPECT_EQ(shown, c.shown) << c.from << " by " << c.delta;
        EXPECT_FALSE(bar->IsMoving());
        list_.Remove(bar, true);
    }
}

// For side 0 the left edge moves: at 40 of 100 the rectangle runs from 100 - 40 = 60 to 100. For
// side 1 the right edge moves, giving 0 to 40. At value 0 the test asks only for an empty
// rectangle, so either edge may be used to close it.
TEST_F(IkkiObjectsTest, GaugeOfSideZeroShrinksTowardItsRightEdgeSideOneTowardItsLeft) {
    const struct {
        int side;
        int value;
        DibRect limit;
    } cases[] = {
        {0, 100, {0, 0, 100, 4}}, {0, 40, {60, 0, 100, 4}}, {0, 0, {100, 0, 100, 4}},
        {1, 100, {0, 0, 100, 4}}, {1, 40, {0, 0, 40, 4}},   {1, 0, {0, 0, 0, 4}},
    };
    for (const auto& c : cases) {
        auto* bar = Add(new CIkkiBarVO);
        ASSERT_TRUE(bar->Init(c.side, 0, 0, 5, 100));
        bar->SetValue(c.value);
        const DibRect limit = bar->GetLimitedSprite()->GetLimit();
        // An empty rectangle is empty wherever it lies.
        if (c.value == 0) {
            EXPECT_GE(limit.left, limit.right) << c.side;
        } else {
            EXPECT_EQ(limit.left, c.limit.left) << c.side << " at " << c.value;
            EXPECT_EQ(limit.right, c.limit.right) << c.side << " at " << c.value;
        }
        list_.Remove(bar, true);
    }
}

TEST_F(IkkiObjectsTest, LimitedSpriteDrawsOnlyItsRectangle) {
    CLimitedSprite sprite;
    ASSERT_TRUE(sprite.SetImage(30006));
    EXPECT_EQ(sprite.GetLimit().right, 100);
    sprite.SetLimit({60, 0, 100, 4});
    // The screen row is kept before anything is drawn, because the checks look for changed pixels
    // and not for particular colours.
    std::vector<std::uint16_t> before;
    for (int x = 200; x < 300; ++x) {
        before.push_back(ScreenAt(x, 1));
    }
    sprite.SetDrawFlags(kDrawHidden);
    sprite.Draw(200, 0, {0, 0, 1024, 768});
    // Column 270 is offset 70 of the picture, inside the limit of 60 to 100, so it would be a
    // place for the drawing to show if the hidden flag were ignored.
    EXPECT_EQ(ScreenAt(270, 1), before[70]) << "hidden";
    sprite.SetDrawFlags(0);
    // The clip cuts the rectangle's right end.
    sprite.Draw(200, 0, {0, 0, 290, 768});
    // Drawn at 200, the limit covers columns 260 to 299, and the clip ends it at 289. That leaves
    // 30 columns that may change; everything on either side counts as outside and must stay as it
    // was. The test asks for more than 20 changes, as a drawn pixel can happen to match the one
    // beneath it.
    int changedLeft = 0;
    int changedInside = 0;
    for (int x = 200; x < 300; ++x) {
        const bool changed = ScreenAt(x, 1) != before[static_cast<std::size_t>(x - 200)];
        (x < 260 || x >= 290 ? changedLeft : changedInside) += changed ? 1 : 0;
    }
    EXPECT_EQ(changedLeft, 0);
    EXPECT_GT(changedInside, 20);
    // A new picture shows whole again.
    ASSERT_TRUE(sprite.SetImage(30007));
    EXPECT_EQ(sprite.GetLimit().left, 0);
    EXPECT_EQ(sprite.GetLimit().right, 100);
}

// The two gauges lie over each other, and the gap between them shows the last change. Each
// expected position is written as the panel's origin plus the gauge's offset in it, so side 0 has
// 14 + 245 = 259 across.
TEST_F(IkkiObjectsTest, PanelGaugesTrailALossAndAGainFromEachEnd) {
    const struct {
        int side;
        int gaugeX;
        int gaugeY;
    } cases[] = {{0, 14 + 245, 482 + 200}, {1, 430 + 124, 0 + 116}};
    for (const auto& c : cases) {
        IkkiPanel panel;
        panel.Init(&list_, 3000, c.side);
        CIkkiBarVO* first = panel.GetGauge(0);
        CIkkiBarVO* second = panel.GetGauge(1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->x_, c.gaugeX);
        EXPECT_EQ(first->y_, c.gaugeY);
        EXPECT_EQ(first->GetSprite()->GetPictureId(), 30006 + c.side);
        EXPECT_EQ(first->GetSprite()->GetDrawFlags(), (204u << 8) | kDrawAlpha | kDrawPaletteAlpha);
        EXPECT_EQ(second->GetSprite()->GetDrawFlags(),
                  static_cast<std::uint32_t>(kDrawPaletteAlpha));
        panel.ShowDuelist("A", 3, 85, 100, true);
        EXPECT_EQ(panel.GetShownCount(), 1);
        EXPECT_EQ(panel.Stamina(), 100);
        Start();
        // A loss: the second drops at once, the translucent first follows.
        panel.ChangeStamina(-60);
        EXPECT_EQ(panel.Stamina(), 40);
        EXPECT_EQ(second->GetShown(), 40);
        EXPECT_EQ(first->GetShown(), 100);
        EXPECT_TRUE(panel.IsMoving());
        // One long tick is enough: a loss of 60 moves 6 at a time, ten steps of 100 ms.
        Tick(1000);
        EXPECT_EQ(first->GetShown(), 40);
        EXPECT_FALSE(panel.IsMoving());
        // A gain: the first rises at once, the second follows.
        panel.ChangeStamina(20);
        EXPECT_EQ(panel.Stamina(), 60);
        EXPECT_EQ(first->GetShown(), 60);
        EXPECT_EQ(second->GetShown(), 40);
        Tick(1000);
        EXPECT_EQ(second->GetShown(), 60);
        panel.ShowDuelist("B", 4, 70, 100, false);
        EXPECT_EQ(panel.GetShownCount(), 2);
        // A new duelist sets both gauges at once, with no trailing movement from the old value of
        // 60.
        EXPECT_EQ(first->GetShown(), 100);
        EXPECT_EQ(second->GetShown(), 100);
        // The panel put its gauges into the shared list, so they are cleared before the next pass
        // adds those of the other side.
        list_.RemoveAll(true);
    }
}

// ---- Figures ------------------------------------------------------------------------

TEST_F(IkkiObjectsTest, DuelistsStandAtHomeAndWalkToTheMeetingPoint) {
    const struct {
        int side;
        bool doubleSpeed;
        std::uint32_t ms;
    } cases[] = {{0, false, 2200}, {0, true, 1100}, {1, false, 2200}, {1, true, 1100}};
    for (const auto& c : cases) {
        CIkkiUnitVO* duelist = Add(MakeDuelist(c.side, 1000));
        ASSERT_NE(duelist, nullptr);
        EXPECT_EQ(IkkiPoint({duelist->x_, duelist->y_}), IkkiHome(c.side));
        EXPECT_EQ(duelist->layer_, 1000 + IkkiHome(c.side).y);
        EXPECT_EQ(duelist->GetAction(), kIkkiStand);
        Start();
        WalkToMeetingPoint(duelist, c.side);
        duelist->SetDoubleSpeed(c.doubleSpeed);
        std::uint32_t walked = 0;
        // The limit of 10000 ms ends the loop if the duelist never arrives; the check on the time
        // walked then fails instead of the test hanging.
        while (!IsAtMeetingPoint(duelist, c.side) && walked < 10000) {
            Tick(100);
            walked += 100;
        }
        EXPECT_EQ(walked, c.ms) << "side " << c.side << (c.doubleSpeed ? " double" : "");
        EXPECT_FALSE(duelist->IsGliding());
        EXPECT_EQ(duelist->layer_, 1000 + IkkiMeetingPoint(c.side).y);
        MoveHome(duelist, c.side);
        // No tick lies between the call and this check, so the way home is a jump and not a second
        // walk.
        EXPECT_EQ(IkkiPoint({duelist->x_, duelist->y_}), IkkiHome(c.side));
        list_.Remove(duelist, true);
    }
    EXPECT_EQ(IkkiHome(0), IkkiPoint({236, 352}));
    EXPECT_EQ(IkkiHome(1), IkkiPoint({576, 184}));
    EXPECT_EQ(IkkiMeetingPoint(0), IkkiPoint({368, 288}));
    EXPECT_EQ(IkkiMeetingPoint(1), IkkiPoint({444, 252}));
}

// One loop of the swing runs through cells 1 to 7, and the eighth tick, instead of returning to
// the swing's own first cell, shows cell 0 of the queued stand. The stand is queued with -1 loops
// and keeps going. The picture slot is 30037 plus the action number, so a changed action also
// changes the picture.
TEST_F(IkkiObjectsTest, ActionsPlayTheirLoopsThenTheQueuedOne) {
    CIkkiUnitVO* duelist = Add(MakeDuelist(0, 1000));
    ASSERT_NE(duelist, nullptr);
    Start();
    duelist->SetAction(kIkkiSwing, 1);
    EXPECT_EQ(duelist->GetSprite()->GetPictureId(), 30037 + kIkkiSwing);
    duelist->QueueAction(kIkkiStand, -1);
    std::vector<int> patterns;
    for (int i = 0; i < 9; ++i) {
        Tick(100);
        patterns.push_back(duelist->GetFrame());
    }
    EXPECT_EQ(patterns, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(duelist->GetAction(), kIkkiStand);
    EXPECT_EQ(duelist->GetSprite()->GetPictureId(), 30037);

    // An action outside the type's changes nothing.
    duelist->SetAction(10, 1);
    EXPECT_EQ(duelist->GetAction(), kIkkiStand);

    // Reversed, and a special sequence with its own intervals.
    duelist->SetAction(kIkkiReel, 1, true);
    // A reversed action starts at the last of its eight cells.
    EXPECT_EQ(duelist->GetFrame(), 7);
    static constexpr std::int32_t kSequence[] = {0, 3, 6, 7};
    static constexpr std::int32_t kIntervals[] = {70, 70, 70, 100};
    // The first list gives the cells to show and the second how long each one stays. Cells 0, 3
    // and 6 last 70 ms each, so cell 7 appears after 210 ms and stays 100. When its time is up the
    // loop count is 0 and the last cell remains on show.
    duelist->SetSpecial(kIkkiSpecial, 4, kSequence, kIntervals);
    EXPECT_EQ(duelist->GetInterval(), 70);
    Tick(70);
    EXPECT_EQ(duelist->GetFrame(), 3);
    Tick(70);
    Tick(70);
    EXPECT_EQ(duelist->GetFrame(), 7);
    EXPECT_EQ(duelist->GetInterval(), 100);
    Tick(100);
    EXPECT_EQ(duelist->GetLoops(), 0);
    EXPECT_EQ(duelist->GetFrame(), 7);
}

TEST_F(IkkiObjectsTest, TroopInDespairStandsUpBackwardsBeforeItCheers) {
    CIkkiUnitVO* troops[kIkkiTroopCount] = {};
    // The troops are numbered straight through all groups, in the order of group and then place.
    // The reactions below are given this flat array, so its order has to match the numbering they
    // expect. Troop 17 already belongs to the other side, which is why it stays idle when side 0
    // reacts.
    for (int g = 0, i = 0; g < kIkkiTroopGroups; ++g) {
        for (int k = 0; k < IkkiTroopGroupSize(g); ++k, ++i) {
            troops[i] = Add(MakeTroop(g, k, 1000));
        }
    }
    ASSERT_NE(troops[16], nullptr);
    ASSERT_NE(troops[17], nullptr);
    EXPECT_EQ(troops[16]->GetType(), kIkkiFirstTroopType + 2);
    EXPECT_EQ(troops[17]->GetType(), kIkkiFirstTroopType + 3);
    Start();
    TroopsReact(troops, &list_, 0, kIkkiDespair, false);
    EXPECT_EQ(troops[0]->GetAction(), kIkkiDespair);
    EXPECT_EQ(troops[17]->GetAction(), kIkkiIdle) << "the other side";
    for (int i = 0; i < 3; ++i) {
        Tick(100);
    }
    EXPECT_EQ(troops[0]->GetFrame(), 3);
    // Asked for at cell 3 of the despair, the cheer has to wait while the troop goes back through
    // cells 2, 1 and 0. It then begins at its own cell 0.
    TroopsReact(troops, &list_, 0, kIkkiCheer, false);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 5; ++i) {
        Tick(100);
        seen.emplace_back(troops[0]->GetAction(), troops[0]->GetFrame());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{kIkkiDespair, 2},
                                                      {kIkkiDespair, 1},
                                                      {kIkkiDespair, 0},
                                                      {kIkkiCheer, 0},
                                                      {kIkkiCheer, 1}}));
    EXPECT_EQ(troops[0]->GetSprite()->GetPictureId(), 30016 + kIkkiCheer);

    // A cheering troop finishes its cycle before it despairs.
    TroopsReact(troops, &list_, 0, kIkkiDespair, false);
    EXPECT_EQ(troops[0]->GetAction(), kIkkiCheer);
    EXPECT_EQ(troops[0]->GetQueuedAction(), kIkkiDespair);
    // The cheer stands at cell 1 here, so six ticks bring it to cell 7 and the seventh starts the
    // queued despair.
    for (int i = 0; i < 6; ++i) {
        Tick(100);
    }
    EXPECT_EQ(troops[0]->GetAction(), kIkkiCheer);
    EXPECT_EQ(troops[0]->GetFrame(), 7);
    Tick(100);
    EXPECT_EQ(troops[0]->GetAction(), kIkkiDespair);
    EXPECT_EQ(troops[0]->GetFrame(), 0);
}

// The level follows the elapsed share of the time, rounded down: after 250 of 1000 ms it is 255 x
// 0.75 = 191, after 750 it is 63. At the end the level gives way to a plain state: hidden after
// fading out, and no flags at all after fading in, so the figure is drawn as an ordinary opaque
// one.
TEST_F(IkkiObjectsTest, FadeRunsOnTheClockAndEndsInItsFinalState) {
    CIkkiUnitVO* duelist = Add(MakeDuelist(1, 1000));
    ASSERT_NE(duelist, nullptr);
    Start();
    duelist->FadeTo(0, 1000);
    EXPECT_TRUE(duelist->IsFading());
    Tick(250);
    EXPECT_EQ(duelist->GetLevel(), 191);
    Tick(500);
    EXPECT_EQ(duelist->GetLevel(), 63);
    Tick(250);
    EXPECT_FALSE(duelist->IsFading());
    EXPECT_NE(duelist->GetSprite()->GetDrawFlags() & kDrawHidden, 0u);
    duelist->FadeTo(255, 1000);
    Tick(500);
    EXPECT_EQ(duelist->GetLevel(), 127);
    Tick(500);
    EXPECT_EQ(duelist->GetSprite()->GetDrawFlags(), 0u);
}

// Type 1 gives each side six marks, type 2 four, and type 0 a single one at place 0 that both
// sides share. The sides otherwise use separate places, so side 1's type 2 marks are 17 to 20.
TEST_F(IkkiObjectsTest, MarksSpawnAtTheirPlacesAndPlayOnce) {
    const struct {
        int side;
        int type;
        std::vector<int> marks;
    } cases[] = {
        {0, 1, {1, 2, 3, 4, 5, 6}},
        {1, 1, {7, 8, 9, 10, 11, 12}},
        {0, 2, {13, 14, 15, 16}},
        {1, 2, {17, 18, 19, 20}},
        {0, 0, {0}},
        {1, 0, {0}},
    };
    for (const auto& c : cases) {
        CMotionVOList marks;
        SpawnMarks(&marks, c.side, c.type);
        std::vector<int> places;
        for (CMotionVO* object : marks.GetMotionObjects()) {
            auto* mark = dynamic_cast<CIkkiUnitEffectVO*>(object);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->GetSprite()->GetPictureId(), 30034 + c.type);
            EXPECT_EQ(mark->GetSprite()->GetDrawFlags(), (165u << 8) | kDrawAdditive);
            EXPECT_EQ(mark->layer_, 2000 + mark->y_);
            // Finds the number of a mark from its position, by trying all 21 places. Two places
            // with the same position would enter two numbers and fail the comparison.
            for (int m = 0; m <= 20; ++m) {
                if (IkkiMarkPlace(m) == IkkiPoint{mark->x_, mark->y_}) {
                    places.push_back(m);
                }
            }
        }
        EXPECT_EQ(places, c.marks) << c.side << " type " << c.type;
        // Starts the marks' clocks. Their eight cells last 100 ms each, so seven further passes
        // report no finished object and the eighth reports all of them together.
        marks.Animate();
        for (int i = 0; i < 7; ++i) {
            clock_.Advance(100);
            EXPECT_EQ(marks.Animate(), 0);
        }
        clock_.Advance(100);
        EXPECT_EQ(marks.Animate(), static_cast<int>(c.marks.size()));
    }
}

// ---- The picture sequence -------------------------------------------------------------

TEST_F(IkkiObjectsTest, SequenceShowsItsPicturesCentredThenFadesOut) {
    // Effect 27's four pictures load into the registered slots; without the
    // archive they stay as they are.
    RegisterImage({30000, 108}, false);
    // The pictures are 40, 60, 80 and 100 wide. Centring on 512 then has to move the left edge
    // with each picture, to 492 for the first and 482 for the second.
    for (std::int32_t slot = 30000; slot < 30004; ++slot) {
        ASSERT_NE(AddPicture(slot, 16, 40 + 20 * (slot - 30000), 20, 108), nullptr);
    }
    auto* effect = new CDynamicEffectVO;
    ASSERT_TRUE(effect->Init(27, 30000, 512, 384, 3002));
    Add(effect);
    EXPECT_EQ(effect->GetInterval(), 200);
    EXPECT_EQ(effect->x_, 512 - 20);
    Start();
    Tick(200);
    EXPECT_EQ(effect->GetSprite()->GetPictureId(), 30001);
    EXPECT_EQ(effect->x_, 512 - 30);
    Tick(400);
    EXPECT_EQ(effect->GetSprite()->GetPictureId(), 30003);
    EXPECT_TRUE(effect->IsRunning());
    Tick(200);
    // After the fourth picture has had its 200 ms, the interval drops to 25 for the fade, which
    // begins at full level. Eight such steps make 200 ms and end with the picture hidden. The
    // bound of 20 keeps a fade that never ends from looping for ever.
    EXPECT_EQ(effect->GetInterval(), 25);
    EXPECT_EQ(effect->GetSprite()->GetDrawFlags(), (255u << 8) | kDrawAlpha);
    int fadeSteps = 0;
    while (effect->IsRunning() && fadeSteps < 20) {
        Tick(25);
        ++fadeSteps;
    }
    EXPECT_EQ(fadeSteps, 8);
    EXPECT_NE(effect->GetSprite()->GetDrawFlags() & kDrawHidden, 0u);

    auto* none = new CDynamicEffectVO;
    // A number without a sequence is refused by Init. The object was never added to the list, so
    // the test deletes it itself.
    EXPECT_FALSE(none->Init(28, 30000, 512, 384, 3002));
    delete none;
}

}  // namespace
