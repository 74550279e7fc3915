/*
 * Checks which effect a kind selects and how the slide list built for a voice number is laid out.
 */
#include "scenes/dynamic_effect_show.h"

#include <gtest/gtest.h>

#include "framework/picture_bank.h"

namespace {

TEST(DynamicEffectShow, KindTwentySixShowsEffect17AndAnyOtherKind18) {
    EXPECT_EQ(DynamicEffectOfKind(26), 17);
    EXPECT_EQ(DynamicEffectOfKind(0), 18);
    EXPECT_EQ(DynamicEffectOfKind(25), 18);
    EXPECT_EQ(DynamicEffectOfKind(-1), 18);
}

TEST(DynamicEffectShow, ThreeLongSlidesThenEightFadingOnes) {
    const auto slides = MakeDynamicEffectSlides(137);
    ASSERT_EQ(slides.size(), 11u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slides[i].pictureId, 30000 + i);
        EXPECT_EQ(slides[i].durationMs, 500u);
        EXPECT_EQ(slides[i].drawFlags, 0u);
        EXPECT_EQ(slides[i].voice, i == 0 ? 137 : -1);
    }
    const int levels[] = {223, 191, 159, 127, 95, 63, 31, 0};
    for (int i = 3; i < 11; ++i) {
        EXPECT_EQ(slides[i].pictureId, 30003);
        EXPECT_EQ(slides[i].durationMs, 125u);
        // The shift binds tighter than the or, so the level sits from bit 8 up and the low byte
        // stays 2: slide 3 gives 223 << 8 | 2, which is 0xDF02.
        EXPECT_EQ(slides[i].drawFlags, static_cast<std::uint32_t>(levels[i - 3]) << 8 | 2);
        EXPECT_EQ(slides[i].voice, -1);
    }
}

}  // namespace
