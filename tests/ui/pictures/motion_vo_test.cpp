/*
 * Drives motion objects through their list on a clock that the tests move by hand. Animate works
 * out for each object how many intervals have passed, lets its Advance change pattern and
 * position, and removes the object when Advance answers 0. An object's first tick merely starts
 * its interval, which is why the tests tick once with 0 ms before they count steps. The list
 * deletes the objects it drops, so a pointer to one that has ended may not be followed.
 */
#include "ui/pictures/motion_vo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/phased_sprite.h"
#include "platform/clock.h"
#include "platform/service.h"

namespace {

// Bit 16 marks a delay and the low 16 bits hold the size of the offset, at most 65535. So 70000
// becomes 0x1FFFF, while -70000 loses its sign and becomes 0xFFFF. INT_MIN is listed because its
// size does not fit an int.
TEST(PackStartOffset, DelaysAndAdvancesAreCutTo16Bits) {
    struct Case {
        int offset;
        std::uint32_t packed;
    };
    const Case cases[] = {{0, 0x10000},     {65535, 0x1FFFF},   {70000, 0x1FFFF}, {-1, 1},
                          {-70000, 0xFFFF}, {INT_MAX, 0x1FFFF}, {INT_MIN, 0xFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(PackStartOffset(c.offset), c.packed) << c.offset;
    }
}

// A motion object on a sprite of |patterns| cells, in its own list, on a
// fake clock.
class MotionTest : public ::testing::Test {
protected:
    MotionTest() : clockUse_(clock_) {}
    // Deletes what a test left in the list while the fake clock is still installed.
    ~MotionTest() override { list_.RemoveAll(true); }

    // A new object from the pool, added to the list; its sprite belongs to
    // the object.
    CMotionVO* Make(int patterns, int cycles, int interval, int startOffset = 0) {
        auto* object = new CMotionVO(startOffset, cycles);
        // The class's own allocation can answer null instead of throwing, as when a class is too
        // large for a block.
        EXPECT_NE(object, nullptr);
        auto* sprite = new CPhasedSprite;
        // Ten pixels of width for each pattern, so a cell is 10 x 10 whatever the count.
        sprite->SetColorRect(10 * patterns, 10, 0x80FF0000);
        sprite->SetColumnCount(patterns);
        sprite->AddRef();
        EXPECT_EQ(object->InitSprite(sprite, patterns, 1, 0, 0), 1);
        object->SetInterval(interval);
        list_.Add(object);
        return object;
    }

    // Advances the clock by |ms| and animates; the number removed.
    int TickAfter(std::uint32_t ms) {
        clock_.Advance(ms);
        return list_.Animate();
    }

    // Compares addresses without following the pointer that is passed in.
    bool Listed(const CMotionVO* object) const {
        for (const CMotionVO* o : list_.GetMotionObjects()) {
            if (o == object) {
                return true;
            }
        }
        return false;
    }

    // The order of these members matters: the clock must exist before it is installed, and it is
    // taken out of use before it is destroyed.
    platform::FakeClock clock_{5000};
    platform::ScopedService<platform::Clock> clockUse_;
    CMotionVOList list_;
};

TEST_F(MotionTest, FourPatternsEndAtTheFirstWrapUnlessEndless) {
    for (const int cycles : {0, 1, -1}) {
        SCOPED_TRACE(cycles);
        CMotionVO* object = Make(4, cycles, 100);
        EXPECT_EQ(TickAfter(0), 0);  // the first tick starts the clock
        for (int step = 1; step < 4; ++step) {
            EXPECT_EQ(TickAfter(100), 0);
            EXPECT_EQ(object->GetFrame(), step);
        }
        if (cycles >= 0) {
            // The fourth step wraps from pattern 3 to 0, which ends the object for a cycle count
            // of 0 just as for 1.
            EXPECT_EQ(TickAfter(100), 1);
            EXPECT_TRUE(list_.GetMotionObjects().empty());
            EXPECT_TRUE(list_.GetObjects().empty());
        } else {
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(TickAfter(100), 0);
            }
            EXPECT_TRUE(Listed(object));
            // 3 steps before the loop and 20 in it; 23 mod 4 is 3.
            EXPECT_EQ(object->GetFrame(), 3);  // 23 steps
            list_.RemoveAll(true);
        }
    }
}

TEST_F(MotionTest, ALateTickTakesEveryStepAndRestartsTheInterval) {
    CMotionVO* object = Make(8, -1, 100);
    TickAfter(0);
    TickAfter(100);
    ASSERT_EQ(object->GetFrame(), 1);
    // 350 ms hold three whole intervals, so the pattern goes from 1 to 4 in one tick.
    TickAfter(350);
    EXPECT_EQ(object->GetFrame(), 4);
    // Had the rest been kept, 50 + 99 ms would have been enough for another step.
    TickAfter(99);  // the 50 ms left over were dropped
    EXPECT_EQ(object->GetFrame(), 4);
    TickAfter(1);
    EXPECT_EQ(object->GetFrame(), 5);
}

TEST_F(MotionTest, IntervalsAreAtLeastTenAndTheLargestFreezes) {
    CMotionVO* object = Make(4, 1, 100);
    EXPECT_EQ(object->SetInterval(0), 10);
    EXPECT_EQ(object->SetInterval(-5), 10);
    EXPECT_EQ(object->SetInterval(INT_MAX), INT_MAX);
    TickAfter(0);
    for (int i = 0; i < 5; ++i) {
        // Two of these ticks already pass INT_MAX ms in total, so the largest interval has to be
        // treated as no stepping at all, not as a very long wait.
        EXPECT_EQ(TickAfter(0x40000000), 0);
    }
    EXPECT_TRUE(Listed(object));
    EXPECT_EQ(object->GetFrame(), 0);
}

TEST_F(MotionTest, OnePatternWithoutTheRunFlagNeverSteps) {
    CMotionVO* object = Make(1, 0, 10);
    TickAfter(0);
    EXPECT_EQ(TickAfter(100000), 0);
    EXPECT_TRUE(Listed(object));
    EXPECT_EQ(object->SetRunning(1), 0);
    // The interval starts anew once the flag is set; the 100000 ms that passed before do not
    // count.
    TickAfter(0);
    EXPECT_EQ(TickAfter(10), 1);  // one pattern wraps at every step
}

TEST_F(MotionTest, ASequenceSkipsPatternsOutsideTheGridAndCountsPasses) {
    static const int kSequence[] = {0, 2, 7};
    CMotionVO* object = Make(4, 2, 100);
    object->SetPatternSequence(kSequence, 3);
    TickAfter(0);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(TickAfter(100), 0);
        shown.push_back(object->GetFrame());
    }
    // The steps visit entries 2, 7, 0, 2 and 7. Entry 7 lies outside the four patterns, so the 2
    // stays on show, yet it uses up a step. Returning to entry 0 completes the first pass and
    // leaves one cycle.
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 0, 2, 2}));
    EXPECT_EQ(object->GetCyclesLeft(), 1);
    EXPECT_EQ(TickAfter(100), 1);  // the second pass ends it
}

TEST_F(MotionTest, EmptyGridOrSequenceKeepsItsPattern) {
    static const int kSequence[] = {1};
    auto* bare = new CMotionVO(0, 1);
    ASSERT_NE(bare, nullptr);
    // Without a sprite there are no patterns to set an object going, so the flag is set by hand.
    // Otherwise the test would pass just because nothing stepped.
    bare->SetRunning(1);
    list_.Add(bare);
    CMotionVO* empty = Make(4, 1, 100);
    empty->SetPatternSequence(kSequence, 0);
    bare->SetInterval(100);
    TickAfter(0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(TickAfter(100), 0);
    }
    EXPECT_EQ(empty->GetFrame(), 0);
    // Both had one cycle to spend and are still listed: with nothing to step through, no wrap is
    // counted.
    EXPECT_EQ(list_.GetMotionObjects().size(), 2u);
}

TEST_F(MotionTest, StartOffsetsMoveTheFirstStepAcrossTheClocksWrap) {
    struct Case {
        std::uint32_t start;
        int offset;
        std::uint32_t firstStep;  // ms after the first tick
    };
    // The first step comes after the interval plus the offset: 100 + 500 = 600, or 100 - 30 = 70.
    // The high start values cross the clock's wrap going forward, and 10 with -30 crosses it going
    // back.
    const Case cases[] = {
        {5000, 0, 100},       {5000, 500, 600}, {5000, -30, 70},           {0xFFFFFF00, 500, 600},
        {0xFFFFFFF0, 0, 100}, {10, -30, 70},    {0xFFFFFFFF, 65535, 65635}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.offset);
        clock_.Set(c.start);
        CMotionVO* object = Make(4, -1, 100, c.offset);
        TickAfter(0);
        TickAfter(c.firstStep - 1);
        EXPECT_EQ(object->GetFrame(), 0);
        TickAfter(1);
        EXPECT_EQ(object->GetFrame(), 1);
        // The offset applies to the first step alone; the second follows after a plain interval.
        TickAfter(100);
        EXPECT_EQ(object->GetFrame(), 2);
        list_.RemoveAll(true);
    }
}

// A class that moves its object and ends on its own.
class CWalker : public CMotionVO {
public:
    // The new x and z are written even on the call that ends the object. At 20 or more the base
    // class is not asked, and 0 ends the walk.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override {
        *x += 5 * steps;
        *z = 3;
        return *x < 20 ? CMotionVO::Advance(pattern, x, y, z, steps) : 0;
    }
};
// Catches at compile time a class for which new would answer null.
static_assert(kFitsMotionVOBlock<CWalker>);

TEST_F(MotionTest, AdvanceMovesTheObjectAndEndsIt) {
    auto* walker = new CWalker;
    ASSERT_NE(walker, nullptr);
    walker->SetRunning(1);
    walker->SetInterval(50);
    list_.Add(walker);
    TickAfter(0);
    // 100 ms at an interval of 50 are two steps in one call, so x becomes 10; the next such tick
    // reaches 20 and ends the walker.
    TickAfter(100);
    EXPECT_EQ(walker->x_, 10);
    EXPECT_EQ(walker->layer_, 3);
    EXPECT_EQ(TickAfter(100), 1);
    EXPECT_TRUE(list_.GetObjects().empty());
}

// Each step moves its partner to another layer, as a ship figure hides
// its wake, or removes it.
class CPartnerMover : public CMotionVO {
public:
    int Advance(int*, int*, int*, int*, int) override {
        if (partner_ != nullptr) {
            if (removePartner_) {
                GetOwnerList()->Remove(partner_, true);
                // The object was deleted by the removal, so a later step must not reach it.
                partner_ = nullptr;
            } else {
                partner_->SetLayer(partner_->layer_ + 1);
            }
        }
        return 1;
    }
    CMotionVO* partner_ = nullptr;
    bool removePartner_ = false;
};

TEST_F(MotionTest, ATickMayMoveOrRemoveTheObjectTickedNext) {
    for (const bool remove : {false, true}) {
        list_.RemoveAll(true);
        auto* mover = new CPartnerMover;
        ASSERT_NE(mover, nullptr);
        mover->SetRunning(1);
        mover->SetInterval(50);
        list_.Add(mover);
        CMotionVO* partner = Make(4, -1, 50);
        CMotionVO* last = Make(4, -1, 50);
        mover->partner_ = partner;
        mover->removePartner_ = remove;
        TickAfter(0);
        TickAfter(50);
        // Exactly 1: the object behind the moved or removed one is neither skipped nor ticked
        // twice.
        EXPECT_EQ(last->GetFrame(), 1) << remove;
        if (!remove) {
            EXPECT_EQ(partner->layer_, 1);
            EXPECT_EQ(partner->GetFrame(), 1);
        } else {
            EXPECT_EQ(list_.GetMotionObjects(), (std::list<CMotionVO*>{mover, last}));
        }
    }
}

TEST_F(MotionTest, TheListKeepsMotionObjectsInTheOrderAdded) {
    CVisualObject plain;
    plain.layer_ = 9;
    CMotionVO* a = Make(4, -1, 100);
    a->layer_ = 5;
    // Goes into the drawing list but not among the motion objects.
    list_.Add(&plain);
    CMotionVO* b = Make(4, -1, 100);
    b->layer_ = 1;
    EXPECT_EQ(list_.GetObjects().size(), 3u);
    EXPECT_EQ(list_.GetMotionObjects(), (std::list<CMotionVO*>{a, b}));
    EXPECT_EQ(list_.Remove(a, true), a);
    EXPECT_EQ(list_.GetMotionObjects(), (std::list<CMotionVO*>{b}));
    // This object lives on the stack, so it must leave the list undeleted before the fixture
    // deletes whatever is still there.
    list_.Remove(&plain, false);
}

// Moves another object to a new layer at each of its steps, as a plate
// hides the plates it covers.
class CLayerMover : public CMotionVO {
public:
    int Advance(int* /*pattern*/, int* /*x*/, int* /*y*/, int* /*z*/, int /*steps*/) override {
        // Counts calls, not the steps passed in, so that a second visit in the same tick would
        // show.
        ++steps_;
        if (other_ != nullptr) {
            other_->SetLayer(other_->layer_ + 1);
        }
        return 1;
    }
    CMotionVO* other_ = nullptr;
    int steps_ = 0;
};

TEST_F(MotionTest, ALayerChangedWhileTheListAnimatesKeepsTheOrderOfTicks) {
    // One object ahead of every mover, moved by the last one.
    CMotionVO* first = Make(4, -1, 100);
    auto* mover = new CLayerMover;
    ASSERT_NE(mover, nullptr);
    mover->SetRunning(1);
    mover->SetInterval(100);
    list_.Add(mover);
    CMotionVO* other = Make(4, -1, 100);
    mover->other_ = other;
    auto* self = new CLayerMover;
    ASSERT_NE(self, nullptr);
    self->SetRunning(1);
    self->SetInterval(100);
    // Moves itself up a layer in its own tick. If the walk followed the drawing order, it could
    // meet the object again farther on; steps_ rules that out.
    self->other_ = self;
    list_.Add(self);
    auto* last = new CLayerMover;
    ASSERT_NE(last, nullptr);
    last->SetRunning(1);
    last->SetInterval(100);
    // The object ticked first is moved by the one ticked last, so the change touches a place that
    // the walk has already passed.
    last->other_ = first;
    list_.Add(last);
    TickAfter(0);
    for (int step = 1; step <= 3; ++step) {
        TickAfter(100);
        EXPECT_EQ(other->GetFrame(), step % 4);
        EXPECT_EQ(other->layer_, step);
        EXPECT_EQ(self->steps_, step);
        EXPECT_EQ(first->GetFrame(), step % 4);
        EXPECT_EQ(first->layer_, step);
    }
    EXPECT_EQ(list_.GetMotionObjects(), (std::list<CMotionVO*>{first, mover, other, self, last}));
    // The drawing order follows the layers.
    const auto& drawn = list_.GetObjects();
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end(),
                               [](const auto* a, const auto* b) { return a->layer_ < b->layer_; }));
    EXPECT_EQ(drawn.back()->layer_, 3);
}

TEST(MotionPool, AClassLargerThanABlockIsNotMade) {
    struct CLarge : CMotionVO {
        char extra[300];
    };
    // The allocation answers null for a size beyond one block, and new then skips the constructor
    // and yields null itself.
    CLarge* large = new CLarge;
    EXPECT_EQ(large, nullptr);
}

}  // namespace
