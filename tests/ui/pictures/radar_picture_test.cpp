/*
 * Checks how the radar picture is cut down to a four-cornered chart: the four lengths, left, top,
 * right and bottom, say how far each corner lies from the centre, and diamond pixels beyond the
 * edge between corners turn black. The fixture writes bitmaps in which each pixel's colour tells
 * its position, so a pixel that was moved or wrongly kept shows up as well as one wrongly
 * blackened. One test compares whole pictures with a separate per-pixel model of the cut; the
 * others check full, overlong and zero lengths, the scaling of values, and files that can't be
 * used.
 */
#include "ui/pictures/radar_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/ui/archive_fixture.h"

namespace {

constexpr int kR = 25;

// Bits 0 and 23 are set whatever the position, so no source pixel can be mistaken for a blackened
// one. In the 51 x 51 picture y << 1 is at most 100 and stays below x's bits, so each pixel has
// its own colour.
std::uint32_t RadarColor(int x, int y) {
    return 0x800001u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y) << 1;
}

class RadarTest : public ArchiveTest {
protected:
    // The sides are 2 * R + 1, giving one centre row and column: 51 for R 25 and 161 for R 80. The
    // file for kind 2 is left out here because one test writes several forms of it.
    RadarTest() {
        Write("G_Radar.qv", fixtures::MakeRadarBitmap(2 * kR + 1, RadarColor));
        Write("G_RadarL.qv", fixtures::MakeRadarBitmap(161, RadarColor));
    }

    // 0 for a blackened pixel, else its colour (0xRRGGBB).
    static std::uint32_t At(const CMemDIB& dib, int x, int y) {
        const std::uint8_t* p = dib.GetPixelAddress(x, y);
        return p == nullptr ? 0xFFFFFFFFu
                            : static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    }
};

TEST(RadarLength, ValuesBecomeLengths) {
    struct Case {
        int value;
        int kind;
        int length;
    };
    // The expected lengths fit value * R / 115 rounded to nearest, with R 25, 80 and 41 for kinds
    // 0, 1 and 2: 58 * 41 / 115 is 20.7 and gives 21, while 2 * 80 / 115 is 1.4 and gives 1. A
    // result that would round to 0 is raised to 1, and the unknown kind 7 gives 1 too.
    const Case cases[] = {{1, 0, 1}, {115, 0, 25}, {115, 1, 80}, {58, 2, 21},
                          {2, 1, 1}, {114, 2, 41}, {5, 7, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(StatToRadarLength(c.value, c.kind), c.length) << c.value << " " << c.kind;
    }
}

TEST_F(RadarTest, FullLengthsLeaveThePictureAndLongerOnesAreClamped) {
    for (const auto& lengths :
         {std::vector<int>{kR, kR, kR, kR}, std::vector<int>{40, 99, 26, kR}}) {
        std::unique_ptr<CMemDIB> dib =
            BuildRadarPicture(lengths[0], lengths[1], lengths[2], lengths[3], 0);
        ASSERT_EQ(dib->GetWidth(), 2 * kR + 1);
        for (int y = 0; y <= 2 * kR; ++y) {
            for (int x = 0; x <= 2 * kR; ++x) {
                ASSERT_EQ(At(*dib, x, y), RadarColor(x, y)) << x << ", " << y;
            }
        }
    }
    // A length past R cuts as R does, not as a longer axis would.
    std::unique_ptr<CMemDIB> longer = BuildRadarPicture(10, 44, kR, kR, 0);
    std::unique_ptr<CMemDIB> full = BuildRadarPicture(10, kR, kR, kR, 0);
    EXPECT_EQ(std::memcmp(longer->GetBits(), full->GetBits(), full->GetImageSize()), 0);
}

TEST_F(RadarTest, ALengthOfZeroPutsItsCornerAtTheCentre) {
    std::unique_ptr<CMemDIB> dib = BuildRadarPicture(0, kR, kR, kR, 0);
    // Left of the centre the middle row is wholly cut, but the centre pixel and the vertical axis
    // stay, since the edge now runs along that axis.
    EXPECT_EQ(At(*dib, kR - 1, kR), 0u);
    EXPECT_EQ(At(*dib, 0, kR), 0u);
    EXPECT_EQ(At(*dib, kR, kR), RadarColor(kR, kR));
    EXPECT_EQ(At(*dib, kR + 1, kR), RadarColor(kR + 1, kR));
    EXPECT_EQ(At(*dib, kR, 0), RadarColor(kR, 0));
    std::unique_ptr<CMemDIB> point = BuildRadarPicture(0, 0, 0, 0, 0);
    for (int y = 0; y <= 2 * kR; ++y) {
        for (int x = 0; x <= 2 * kR; ++x) {
            // With all four corners at the centre, the diamond goes black except for its middle
            // pixel; the bitmap's corners outside the diamond keep their colours.
            const bool inDiamond = std::abs(x - kR) + std::abs(y - kR) <= kR;
            const bool centre = x == kR && y == kR;
            EXPECT_EQ(At(*point, x, y), inDiamond && !centre ? 0u : RadarColor(x, y))
                << x << ", " << y;
        }
    }
}

// Whether the chart (left a, top t, right r, bottom b) blackens (x, y): in
// the top-left quadrant's terms, a row y is cut from the diamond's edge up
// to the line between the axis points, rounded half up; the other
// quadrants mirror it.
bool ExpectBlack(int x, int y, int a, int t, int r, int b) {
    struct Quadrant {
        int across;
        int down;
        bool mirrorX;
        bool mirrorY;
    };
    const Quadrant quadrants[] = {
        {a, t, false, false}, {r, t, true, false}, {a, b, false, true}, {r, b, true, true}};
    for (const Quadrant& q : quadrants) {
        // Mirroring turns each quadrant into the top-left one. A pixel on an axis belongs to two
        // quadrants, and either of them can blacken it.
        const int qx = q.mirrorX ? 2 * kR - x : x;
        const int qy = q.mirrorY ? 2 * kR - y : y;
        // Passed over are pixels of another quadrant, those outside the diamond, and quadrants
        // whose two lengths are both full.
        if (qx > kR || qy > kR || qx < kR - qy || (q.across == kR && q.down == kR)) {
            continue;
        }
        double edge;
        if (qy < kR - q.down) {
            // Above the vertical corner the whole row goes, the axis column qx == kR included,
            // hence one more than kR.
            edge = kR + 1;
        } else if (qy == kR) {
            // The centre row is handled apart so that the division below never sees a down of 0:
            // with down 0, every other row has already taken the first branch.
            edge = kR - q.across;
        } else {
            // With across 10 and down 15, row 20 gives 25 - 10 * 10 / 15 + 0.5 = 18.8, so the edge
            // is 18: columns 5 to 17 are cut and 18 stays.
            edge = std::min<double>(
                kR, std::floor(kR - static_cast<double>(q.across) * (qy - (kR - q.down)) / q.down +
                               0.5));
        }
        if (qx < edge) {
            return true;
        }
    }
    return false;
}

TEST_F(RadarTest, CutQuadrantsFollowTheChartEdge) {
    struct Case {
        int left, top, right, bottom;
    };
    const Case cases[] = {{10, 15, kR, kR}, {kR, 7, 3, kR}, {1, kR, kR, 24}, {12, 13, 14, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.left << " " << c.top << " " << c.right << " " << c.bottom);
        std::unique_ptr<CMemDIB> dib = BuildRadarPicture(c.left, c.top, c.right, c.bottom, 0);
        int mismatches = 0;
        for (int y = 0; y <= 2 * kR; ++y) {
            for (int x = 0; x <= 2 * kR; ++x) {
                const bool black = ExpectBlack(x, y, c.left, c.top, c.right, c.bottom);
                if (At(*dib, x, y) != (black ? 0u : RadarColor(x, y))) {
                    ADD_FAILURE() << x << ", " << y << (black ? " should be cut" : " should stay");
                    // Five mismatches end the whole test, later cases included, so that a shifted
                    // edge doesn't flood the log.
                    if (++mismatches == 5) {
                        return;
                    }
                }
            }
        }
    }
}

TEST_F(RadarTest, AnUnreadableRadarFileGivesAnEmptyPicture) {
    Write("G_RadarM.qv", fixtures::MakeFlatBitmap(83, 83, 8, 3));
    // Failure is an object without pixels, not a null pointer, so callers look at GetBits(). An
    // 8-bit file and one that is 82 rows high are both refused.
    EXPECT_EQ(BuildRadarPicture(1, 1, 1, 1, 2)->GetBits(), nullptr);
    Write("G_RadarM.qv", fixtures::MakeFlatBitmap(83, 82, 24, 0x123456));
    EXPECT_EQ(BuildRadarPicture(1, 1, 1, 1, 2)->GetBits(), nullptr);
    Write("G_RadarM.qv", fixtures::MakeFlatBitmap(83, 83, 24, 0x123456));
    std::unique_ptr<CMemDIB> good = BuildRadarPicture(41, 41, 41, 41, 2);
    ASSERT_NE(good->GetBits(), nullptr);
    EXPECT_EQ(At(*good, 41, 41), 0x123456u);
    std::filesystem::remove(folder_ / "G_RadarM.qv");
    // The good picture built just before must not be served again once its file is gone.
    EXPECT_EQ(BuildRadarPicture(1, 1, 1, 1, 2)->GetBits(), nullptr);
    EXPECT_EQ(BuildRadarPicture(1, 1, 1, 1, 3)->GetBits(), nullptr);
    // The large kind reads its own file.
    EXPECT_EQ(BuildRadarPicture(80, 80, 80, 80, 1)->GetWidth(), 161);
}

}  // namespace
