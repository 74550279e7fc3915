/*
 * Runs the casualty counter and the hit numbers through timed steps and checks where their digits
 * stand, which part of the digit picture each shows, and which sounds are logged. Each test starts
 * a number on objects_, advances it with Step, then collects the digit objects with ObjectsOf. The
 * shown digit is read from the top of the clip, at 96 pixels a digit for the counter and 28 for
 * hit numbers. Tests that hold the button release it at their end.
 */
#include "scenes/zoom_in/zoom_in_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/draw_flags.h"
#include "tests/scenes/zoom_in_scene_fixture.h"
#include "ui/pictures/clip_sprite.h"

namespace {

using ZoomInNumbers = ZoomInSceneTest;

int ClipY(const CMotionVO& digit) {
    DibRect rect{};
    EXPECT_TRUE(digit.GetSprite()->GetImageRect(&rect));
    return rect.top;
}

TEST_F(ZoomInNumbers, AOneDigitCounterStopsWithTheSoundOfTheOutcome) {
    for (const bool success : {true, false}) {
        // The second pass reuses objects_ and the log, so both are emptied for the digit count and
        // exact log to cover one counter.
        objects_.RemoveAll(true);
        sounds_.log.clear();
        StartCasualtyCounter(&objects_, 500, 300, 1420, 7, success);
        EXPECT_FALSE(IsCasualtyCounterStopped());
        // The step limit turns a counter that never stops into a failed ASSERT instead of an
        // endless loop.
        for (int i = 0; i < 200 && !IsCasualtyCounterStopped(); ++i) {
            Step(10);
        }
        ASSERT_TRUE(IsCasualtyCounterStopped());
        const auto digits = ObjectsOf<CZoomInNumberMotionVO>();
        ASSERT_EQ(digits.size(), 1u);
        EXPECT_TRUE(digits[0]->IsStopped());
        EXPECT_EQ(ClipY(*digits[0]), 7 * 96);
        const std::vector<std::string> expected{"play 2 120 1", "stop 2",
                                                success ? "play 3 119 0" : "play 3 118 0"};
        EXPECT_EQ(sounds_.log, expected) << success;
    }
}

TEST_F(ZoomInNumbers, DigitsRollIntoPlaceFromTheRight) {
    StartCasualtyCounter(&objects_, 500, 300, 1420, 347, true);
    for (int i = 0; i < 1000 && !IsCasualtyCounterStopped(); ++i) {
        Step(10);
    }
    ASSERT_TRUE(IsCasualtyCounterStopped());
    auto digits = ObjectsOf<CZoomInNumberMotionVO>();
    ASSERT_EQ(digits.size(), 3u);
    // Sorting by falling x puts the units first: 347 reads 7, 4, 3 at x 500, 452 and 404.
    std::sort(digits.begin(), digits.end(),
              [](const CMotionVO* a, const CMotionVO* b) { return a->x_ > b->x_; });
    const int places[] = {7, 4, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(digits[i]->x_, 500 - 48 * i);
        EXPECT_EQ(digits[i]->layer_, 1420);
        EXPECT_EQ(ClipY(*digits[i]), places[i] * 96);
    }
    // "play 2" comes once for each digit, while "stop 2" comes once, just before the outcome's
    // sound.
    const std::vector<std::string> expected{"play 2 120 1", "play 2 120 1", "play 3 118 0",
                                            "play 2 120 1", "play 3 118 0", "stop 2",
                                            "play 3 119 0"};
    EXPECT_EQ(sounds_.log, expected);
}

TEST_F(ZoomInNumbers, AHeldButtonSnapsEveryDigit) {
    StartCasualtyCounter(&objects_, 500, 300, 1420, 9052, false);
    Step(10);
    ASSERT_FALSE(IsCasualtyCounterStopped());
    HoldButton(true);
    Step(10);
    EXPECT_TRUE(IsCasualtyCounterStopped());
    auto digits = ObjectsOf<CZoomInNumberMotionVO>();
    ASSERT_EQ(digits.size(), 4u);
    for (const CZoomInNumberMotionVO* digit : digits) {
        EXPECT_TRUE(digit->IsStopped());
        // Only the last decimal counts: a value of 905 must show 5, with its clip at 480.
        EXPECT_EQ(ClipY(*digit), digit->GetValue() % 10 * 96);
    }
    EXPECT_EQ(sounds_.log.back(), "play 3 118 0");
    HoldButton(false);
}

TEST_F(ZoomInNumbers, ACounterThatCannotBeShownCountsAsStopped) {
    // The counter cannot be made without this image, yet must report itself stopped, or a caller
    // waiting for it would never go on.
    UnregisterImage(30012);
    StartCasualtyCounter(&objects_, 500, 300, 1420, 12, true);
    EXPECT_TRUE(IsCasualtyCounterStopped());
    EXPECT_TRUE(objects_.GetMotionObjects().empty());
}

TEST_F(ZoomInNumbers, HitNumbersAreCentredAndBobThenFade) {
    ShowHitNumber(&objects_, 100, 200, 472);
    auto digits = ObjectsOf<CZoomInNumberSmallMotionVO>();
    ASSERT_EQ(digits.size(), 3u);
    // 3 digits: 3 x 15 / 2 - 20 = 2.
    const int xs[] = {102, 87, 72};
    const int values[] = {2, 7, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(digits[i]->x_, xs[i]);
        EXPECT_EQ(digits[i]->y_, 186);
        EXPECT_EQ(digits[i]->layer_, 407);
        EXPECT_EQ(ClipY(*digits[i]), values[i] * 28);
    }
    // Measured from the starting 186, each step moves y by one less and turns round: +8, -7, +6,
    // -5 and so on to -1.
    const int bob[] = {194, 187, 193, 188, 192, 189, 191, 190};
    for (int c = 0; c < 8; ++c) {
        Step(48);
        EXPECT_EQ(digits[0]->y_, bob[c]) << c;
    }
    Step(48);
    EXPECT_EQ(digits[0]->GetSprite()->GetDrawFlags(), (128u << 8) | kDrawAlpha);
    for (int c = 9; c < 16; ++c) {
        Step(48);
    }
    EXPECT_EQ(objects_.GetMotionObjects().size(), 3u);
    // This is the 17th step; after 16 the digits are still there.
    Step(48);
    EXPECT_TRUE(objects_.GetMotionObjects().empty());

    ShowHitNumber(&objects_, 100, 200, 5);
    ASSERT_EQ(objects_.GetMotionObjects().size(), 1u);
    // The same formula with one digit: 15 / 2 is cut to 7, which gives 87.
    EXPECT_EQ(objects_.GetMotionObjects().front()->x_, 100 + 7 - 20);
    HoldButton(true);
    Step(48);
    EXPECT_TRUE(objects_.GetMotionObjects().empty());
    HoldButton(false);
}

}  // namespace
