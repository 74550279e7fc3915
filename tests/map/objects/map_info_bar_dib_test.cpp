#include "map/objects/map_info_bar_dib.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

constexpr int kGaugeWidth = 74;
constexpr int kGaugeHeight = 10;
constexpr int kFillHeight = 4;
constexpr int kBarX = 200;
constexpr int kBarY = 100;

// 5-5-5 colours of the pictures, each different from the others.
constexpr std::uint16_t kBackgroundColour = 0x1084;
constexpr std::uint16_t kFillColours[3] = {0x7C00, 0x03E0, 0x001F};
constexpr std::uint16_t kCleared = 0x4210;

class MapInfoBarTest : public BankTest {
protected:
    void SetUp() override {
        for (int kind = 0; kind < 2; ++kind) {
            Solid(CMapInfoBarDIB::kBackgroundPictures[kind], kGaugeWidth, kGaugeHeight,
                  kBackgroundColour, 0);
            for (int i = 0; i < CMapInfoBarDIB::kFillCount; ++i) {
                // The left half clear, the right half the fill: the window
                // slides right by the fill length.
                Solid(CMapInfoBarDIB::kFillPictures[kind][i], 2 * CMapInfoBarDIB::kFillLength,
                      kFillHeight, kFillColours[i], CMapInfoBarDIB::kFillLength);
            }
        }
    }

    // A 16-bit picture of |colour| from column |from| on, clear before it.
    void Solid(std::int32_t id, int width, int height, std::uint16_t colour, int from) {
        CFrmBufElement* e = AddPicture(id, 16, width, height);
        ASSERT_NE(e, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                StoreU16(e->Buffer().WritablePixelAddress(x, y), x < from ? 0 : colour);
            }
        }
    }

    // The gauge drawn at (kBarX, kBarY) over a cleared screen.
    void DrawOnCleared(CMapInfoBarDIB& gauge) {
        screen_.FillRect16(0, 0, 1024, 768, 0x808080);
        gauge.Draw(kBarX, kBarY, kScreen);
    }

    // The pixel of the fill's row |column| (0..67) pixels into the fill.
    std::uint16_t FillPixel(int column) const {
        return ScreenAt(kBarX + CMapInfoBarDIB::kFillInset + column,
                        kBarY + CMapInfoBarDIB::kFillInset + 1);
    }
};

TEST_F(MapInfoBarTest, FillLengthAndStageFollowValueOverMaximum) {
    struct Case {
        int value;
        int maximum;
        int fill;
        int stage;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {50, 0, 0, 0},
        {50, -3, 0, 0},
        {0, 100, 0, 2},
        {1, 100, 1, 2},
        {19, 100, 13, 2},
        {20, 100, 13, 1},
        {39, 100, 26, 1},
        {40, 100, 27, 0},
        {50, 100, 34, 0},
        {100, 100, 68, 0},
        {150, 100, 68, 0},
        {-5, 100, 0, 2},
        {0, 10, 0, 2},
        {3, 10, 14, 1},
        {199, 1000, 14, 2},
        {200, 1000, 14, 1},
        {1000, 1000, 68, 0},
        {0, 1, 0, 0},
        {INT_MAX, INT_MAX, 68, 0},
        {INT_MIN, INT_MAX, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << "/" << c.maximum);
        EXPECT_EQ(CMapInfoBarDIB::FillLength(c.value, c.maximum), c.fill);
        EXPECT_EQ(CMapInfoBarDIB::Stage(c.value, c.maximum), c.stage);
        CMapInfoBarDIB gauge;
        gauge.Set(c.value, c.maximum, CMapInfoBarDIB::kMorale, 0);
        EXPECT_EQ(gauge.GetFillLength(), c.fill);
        EXPECT_EQ(gauge.GetStage(), c.stage);
    }
}

TEST_F(MapInfoBarTest, SetTakesTheKindsPicturesAndPulsesFromTheDisplayKey) {
    for (int kind : {CMapInfoBarDIB::kMorale, CMapInfoBarDIB::kDurability}) {
        SCOPED_TRACE(kind);
        CMapInfoBarDIB gauge;
        gauge.Set(10, 100, kind, 0x150005);
        EXPECT_EQ(gauge.GetPictureId(), CMapInfoBarDIB::kBackgroundPictures[kind]);
        for (int i = 0; i < CMapInfoBarDIB::kFillCount; ++i) {
            EXPECT_EQ(gauge.GetFill(i).GetPictureId(), CMapInfoBarDIB::kFillPictures[kind][i]);
        }
        EXPECT_EQ(gauge.GetPulse(), 0x150005 * 11);
        gauge.AddPulse(3);
        gauge.SetFill(60, 100, false);
        EXPECT_EQ(gauge.GetPulse(), 0x150005 * 11 + 3) << "a refill keeps the pulse";
        EXPECT_EQ(gauge.GetStage(), CMapInfoBarDIB::kStageHigh);
        gauge.SetFill(30, 100, true);
        EXPECT_EQ(gauge.GetPulse(), 0);
        EXPECT_EQ(gauge.GetStage(), CMapInfoBarDIB::kStageMiddle);
    }
}

TEST_F(MapInfoBarTest, TheFillCoversItsLengthFromTheRightOfTheWindowOverTheBackground) {
    for (int value : {0, 1, 50, 100}) {
        SCOPED_TRACE(value);
        CMapInfoBarDIB gauge;
        gauge.Set(value, 100, CMapInfoBarDIB::kDurability, 0);
        DrawOnCleared(gauge);
        const int length = CMapInfoBarDIB::FillLength(value, 100);
        int filled = 0;
        for (int column = 0; column < CMapInfoBarDIB::kFillLength; ++column) {
            const std::uint16_t pixel = FillPixel(column);
            if (pixel == kFillColours[0]) {
                ++filled;
            } else {
                EXPECT_EQ(pixel, kBackgroundColour) << column;
            }
        }
        EXPECT_EQ(filled, length);
        EXPECT_EQ(ScreenAt(kBarX, kBarY), kBackgroundColour);
        EXPECT_EQ(ScreenAt(kBarX + kGaugeWidth - 1, kBarY + kGaugeHeight - 1), kBackgroundColour);
        EXPECT_EQ(ScreenAt(kBarX + kGaugeWidth, kBarY), kCleared) << "nothing beyond the gauge";
    }
}

// |over| drawn onto |under| with alpha |a| (255 opaque, 0 not drawn), each
// 5-bit field mixed in proportion.
std::uint16_t Blend(std::uint16_t under, std::uint16_t over, int a) {
    int out = 0;
    for (const int shift : {10, 5, 0}) {
        const int d = under >> shift & 0x1F;
        const int s = over >> shift & 0x1F;
        out |= (s * a + d * (255 - a) + 127) / 255 << shift;
    }
    return static_cast<std::uint16_t>(out);
}

// Each 5-bit field of |pixel| within one step of |expected|'s: the alpha
// draw rounds on its own.
::testing::AssertionResult NearColour(std::uint16_t pixel, std::uint16_t expected) {
    for (const int shift : {10, 5, 0}) {
        if (std::abs((pixel >> shift & 0x1F) - (expected >> shift & 0x1F)) > 1) {
            return ::testing::AssertionFailure()
                   << std::hex << pixel << " is not near " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// At the full fill the last pixel of the fill shows what the stage and the
// pulse phase make of the fills: the first fill with its alpha, then the
// second (middle stage) or the third (low stage) with its own.
TEST_F(MapInfoBarTest, TheStageAndThePulsePhaseChooseAndBlendTheFills) {
    struct Case {
        int value;
        int pulse;
        int firstAlpha;
        int over;  // the fill drawn after the first
        int overAlpha;
    };
    const Case cases[] = {
        // High: the first fill whatever the phase.
        {100, 0, 255, 1, 0},
        {100, 4, 255, 1, 0},
        {100, 7, 255, 2, 0},
        // Middle: the second fill pulses over the first.
        {30, 0, 255, 1, 0},
        {30, 1, 255, 1, 0},
        {30, 2, 255, 1, 55},
        {30, 3, 255, 1, 200},
        {30, 4, 255, 1, 255},
        {30, 5, 255, 1, 255},
        {30, 6, 255, 1, 200},
        {30, 7, 255, 1, 55},
        {30, 12, 255, 1, 255},
        {30, -4, 255, 1, 255},
        {30, -8, 255, 1, 0},
        // Low: the first and the third fade into each other; the second
        // never shows.
        {10, 0, 255, 2, 0},
        {10, 1, 255, 2, 0},
        {10, 2, 200, 2, 55},
        {10, 3, 55, 2, 200},
        {10, 4, 0, 2, 255},
        {10, 5, 0, 2, 255},
        {10, 6, 55, 2, 200},
        {10, 7, 200, 2, 55},
        {10, 9, 255, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " pulse " << c.pulse);
        CMapInfoBarDIB gauge;
        gauge.Set(c.value, 100, CMapInfoBarDIB::kMorale, 0);
        gauge.AddPulse(c.pulse);
        DrawOnCleared(gauge);
        const std::uint16_t first = Blend(kBackgroundColour, kFillColours[0], c.firstAlpha);
        EXPECT_TRUE(NearColour(FillPixel(CMapInfoBarDIB::kFillLength - 1),
                               Blend(first, kFillColours[c.over], c.overAlpha)));
    }
}

TEST_F(MapInfoBarTest, AGaugeWithoutItsPicturesOrOfAnUnknownKindDrawsNothing) {
    CMapInfoBarDIB unknown;
    unknown.Set(100, 100, 2, 0);
    DrawOnCleared(unknown);
    EXPECT_EQ(ScreenAt(kBarX, kBarY), kCleared);
    EXPECT_EQ(FillPixel(CMapInfoBarDIB::kFillLength - 1), kCleared);

    // The pictures gone from the bank: nothing is drawn from stale buffers.
    CMapInfoBarDIB gauge;
    gauge.Set(100, 100, CMapInfoBarDIB::kMorale, 0);
    UnregisterImage(CMapInfoBarDIB::kBackgroundPictures[0]);
    UnregisterImage(CMapInfoBarDIB::kFillPictures[0][0]);
    DrawOnCleared(gauge);
    EXPECT_EQ(ScreenAt(kBarX, kBarY), kCleared);
    EXPECT_EQ(FillPixel(CMapInfoBarDIB::kFillLength - 1), kCleared);
}

}  // namespace
