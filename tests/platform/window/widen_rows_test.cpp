// The widening of 5-5-5 rows into a window's 32-bit format: under every
// step this processor has (sixteen pixels with AVX2, eight with SSE2, the
// tables alone), for red in the high byte and in the low one, every colour
// comes out as SDL itself converts it, in rows whose lengths make each step
// hand its last pixels to the next.

#include "platform/window/widen_rows.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Every 5-5-5 colour, with the unused bit 15 set on every third.
std::vector<std::uint16_t> EveryColour() {
    std::vector<std::uint16_t> colours(0x8000);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = static_cast<std::uint16_t>(i | (i % 3 == 0 ? 0x8000 : 0));
    }
    return colours;
}

std::vector<std::uint32_t> AsSdlConverts(const std::vector<std::uint16_t>& pixels,
                                         std::uint32_t format) {
    // In rows of 256: SDL's converter fails on a single row that long.
    std::vector<std::uint32_t> texels(pixels.size());
    const int height = static_cast<int>(pixels.size() / 256);
    EXPECT_EQ(SDL_ConvertPixels(256, height, SDL_PIXELFORMAT_RGB555, pixels.data(), 256 * 2, format,
                                texels.data(), 256 * 4),
              0)
        << SDL_GetError();
    return texels;
}

// The pixels widened in rows of |rowLength| (the last one shorter).
std::vector<std::uint32_t> Widened(const std::vector<std::uint16_t>& pixels,
                                   const sys::WidenTables& tables, int rowLength) {
    std::vector<std::uint32_t> texels(pixels.size());
    const int total = static_cast<int>(pixels.size());
    for (int x = 0; x < total; x += rowLength) {
        sys::WidenRow(reinterpret_cast<const std::uint8_t*>(pixels.data() + x), texels.data() + x,
                      std::min(rowLength, total - x), tables);
    }
    return texels;
}

// The first pixel where |texels| differ from |expected|, as a message; ""
// when they agree.
std::string FirstDifference(const std::vector<std::uint32_t>& texels,
                            const std::vector<std::uint32_t>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (texels[i] != expected[i]) {
            char text[80];
            std::snprintf(text, sizeof text, "pixel %zu: %08X, not %08X", i, texels[i],
                          expected[i]);
            return text;
        }
    }
    return "";
}

const char* StepName(sys::WidenStep step) {
    switch (step) {
        case sys::WidenStep::kTable:
            return "tables";
        case sys::WidenStep::kSse2:
            return "SSE2";
        case sys::WidenStep::kAvx2:
            return "AVX2";
    }
    return "?";
}

// Restores the step the library chose when a test has forced another.
class WidenStepTest : public ::testing::Test {
protected:
    void TearDown() override { sys::SetWidenStep(chosen_); }
    const sys::WidenStep chosen_ = sys::ActiveWidenStep();
};

TEST_F(WidenStepTest, TheLibraryChoosesTheWidestStepTheProcessorHas) {
    EXPECT_TRUE(sys::WidenStepAvailable(sys::WidenStep::kTable));
    EXPECT_TRUE(sys::WidenStepAvailable(sys::WidenStep::kSse2));
    EXPECT_EQ(chosen_, sys::WidenStepAvailable(sys::WidenStep::kAvx2) ? sys::WidenStep::kAvx2
                                                                      : sys::WidenStep::kSse2);
}

TEST_F(WidenStepTest, EveryStepWidensEveryColourAsSdlConvertsIt) {
    const struct Format {
        std::uint32_t format;
        bool bytes;  // whole bytes, so the SIMD steps run
        bool redHigh;
    } formats[] = {
        {SDL_PIXELFORMAT_RGB888, true, true},
        {SDL_PIXELFORMAT_ARGB8888, true, true},  // with the alpha's constant bits
        {SDL_PIXELFORMAT_BGR888, true, false},
        {SDL_PIXELFORMAT_ABGR8888, true, false},
        {SDL_PIXELFORMAT_ARGB2101010, false, false},  // the tables alone
    };
    const std::vector<std::uint16_t> colours = EveryColour();
    for (const sys::WidenStep step :
         {sys::WidenStep::kAvx2, sys::WidenStep::kSse2, sys::WidenStep::kTable}) {
        if (!sys::WidenStepAvailable(step)) {
            continue;
        }
        sys::SetWidenStep(step);
        for (const Format& f : formats) {
            const std::string name =
                std::string(SDL_GetPixelFormatName(f.format)) + " by " + StepName(step);
            sys::WidenTables tables;
            ASSERT_TRUE(sys::MakeWidenTables(f.format, &tables)) << name;
            ASSERT_EQ(tables.bytes, f.bytes) << name;
            if (f.bytes) {
                ASSERT_EQ(tables.redHigh, f.redHigh) << name;
            }
            const std::vector<std::uint32_t> expected = AsSdlConverts(colours, f.format);
            // One long row, and rows of 16 + 8 + 3 pixels: under AVX2 each
            // row goes through all three steps, under SSE2 through two.
            for (const int rowLength : {0x8000, 27}) {
                EXPECT_EQ(FirstDifference(Widened(colours, tables, rowLength), expected), "")
                    << name << ", rows of " << rowLength;
            }
        }
    }
}

}  // namespace
