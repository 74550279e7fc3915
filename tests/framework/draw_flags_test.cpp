/*
 * Checks how a 32-bit drawing word splits into a mode and a level, and how a tint word yields
 * colour, weight and alpha. The mode is the low byte, and it decides how the bits above it are
 * read.
 */
#include "framework/draw_flags.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeDrawFlags, LevelDependsOnTheMode) {
    struct Case {
        std::uint32_t word;
        std::uint32_t mode;
        std::uint32_t level;
    };
    // Modes 0x02 and 0x04 cap the level at 256, so 0xFFFFFF02 gives 256. Mode 0x08 keeps all 24
    // upper bits and 0x20 only the lower 16 of them. 0x0A has the bits of both 0x08 and 0x02 and
    // follows the rule of 0x02: 0xCD is 205.
    const Case cases[] = {
        {0x8002, 0x02, 128},
        {0xFF02, 0x02, 255},
        {0x10002, 0x02, 256},
        {0xFFFFFF02, 0x02, 256},
        {0xB304, 0x04, 179},
        {0x10004, 0x04, 256},
        {0xF7842108, 0x08, 0xF78421},
        {0x12345610, 0x10, 0},
        {0x12563420, 0x20, 0x5634},
        {0x20, 0x20, 0},
        {0x40, 0x40, 255},
        {0x01, 0x01, 255},
        {0x0000, 0x00, 255},
        {0xCD0A, 0x0A, 205},
    };
    for (const Case& c : cases) {
        const DecodedDrawFlags f = DecodeDrawFlags(c.word);
        EXPECT_EQ(f.mode, c.mode) << std::hex << c.word;
        EXPECT_EQ(f.level, c.level) << std::hex << c.word;
    }
}

TEST(DecodeTint, UnpacksColourWeightAndAlpha) {
    // The top digit F gives alpha 0xF0 = 240, and the next, 7, gives weight 0x70 = 112. The low 15
    // bits of 0x8421 hold 1 in each channel, which unpacks to 8.
    TintArguments t = DecodeTint(0xF7842108);
    EXPECT_EQ(t.color & 0xFFFFFF, 0x080808u);
    EXPECT_EQ(t.weight, 112);
    EXPECT_EQ(t.alpha, 240);
    t = DecodeTint(0xF3FFFF08);
    EXPECT_EQ(t.color & 0xFFFFFF, 0xF8F8F8u);
    EXPECT_EQ(t.weight, 48);
    EXPECT_EQ(t.alpha, 240);
    t = DecodeTint(0xF5FBDE08);
    EXPECT_EQ(t.color, 0x80F0F0F0u);
    EXPECT_EQ(t.weight, 80);
    EXPECT_EQ(t.alpha, 240);
}

}  // namespace
