/*
 * Draws with the primitives of CMemDIB and compares the touched pixels with sets worked out by
 * hand. Most cases clear a small DIB to 0, draw in white and collect the non-zero pixels, so a
 * missing pixel and a stray one both fail. The 16-bit cases run for both row orders, and further
 * cases cover other depths, tiling with a picture, DIBs without pixel memory and extreme
 * coordinates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "framework/mem_dib.h"
#include "tests/framework/raster_pictures.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The pixels of a 16-bit DIB that are not 0.
Points Painted(const CMemDIB& dib) {
    // A set ignores the order in which a primitive visits its pixels and whether it writes one
    // twice. A colour that packs to 0 would be invisible here.
    Points points;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        for (int x = 0; x < dib.GetWidth(); ++x) {
            if (LoadU16(dib.GetPixelAddress(x, y)) != 0) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

// The image is 6 by 5 in both runs; the parameter only gives the height its sign, so one set of
// expected points serves both row orders.
class Dib16 : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Both row orders: every primitive works in image coordinates.
        ASSERT_TRUE(dib_.Create(16, 6, GetParam() * 5, nullptr, true));
        dib_.Fill(0);
    }
    CMemDIB dib_;
};

INSTANTIATE_TEST_SUITE_P(RowOrders, Dib16, ::testing::Values(1, -1));

TEST_P(Dib16, ToNativeColorPacksTo555) {
    EXPECT_EQ(dib_.ToNativeColor(0x80B4B4B4), 0x5AD6u);
    EXPECT_EQ(dib_.ToNativeColor(0x000000FF), 0x7C00u);
    // Without a colour table the colour comes back unchanged, high byte included.
    EXPECT_EQ(dib_.MatchColorIndex(0x80B4B4B4), 0x80B4B4B4u);
}

TEST_P(Dib16, SetPixelStaysInside) {
    // Columns run 0 to 5 and rows 0 to 4, so these are the first positions past each edge.
    dib_.SetPixel(6, 0, 1);
    dib_.SetPixel(0, 5, 1);
    dib_.SetPixel(-1, 0, 1);
    EXPECT_TRUE(Painted(dib_).empty());
    dib_.SetPixel(5, 4, 0x1234);
    EXPECT_EQ(LoadU16(dib_.GetPixelAddress(5, 4)), 0x1234);
}

TEST_P(Dib16, HLineAndVLineClip) {
    // Both ends are inclusive: -5 to 3 leaves columns 0 to 3.
    dib_.HLine(-5, 3, 0, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    dib_.Fill(0);
    dib_.HLine(4, 100, 2, 0x00FFFFFF);
    dib_.HLine(0, 3, 5, 0x00FFFFFF);  // row outside
    dib_.HLine(6, 8, 1, 0x00FFFFFF);  // start outside
    EXPECT_EQ(Painted(dib_), (Points{{4, 2}, {5, 2}}));
    dib_.Fill(0);
    // The arguments are the two rows and then the column: rows -2 to 1 of column 5 leave rows 0
    // and 1.
    dib_.VLine(-2, 1, 5, 0x00FFFFFF);
    dib_.VLine(3, 9, 0, 0x00FFFFFF);
    dib_.VLine(0, 4, 6, 0x00FFFFFF);  // column outside
    EXPECT_EQ(Painted(dib_), (Points{{5, 0}, {5, 1}, {0, 3}, {0, 4}}));
    EXPECT_EQ(LoadU16(dib_.GetPixelAddress(5, 0)), 0x7FFF);
}

TEST_P(Dib16, LinesStepAlongTheMajorAxis) {
    // The row rises by a third per column: 0.33 at column 1 stays on row 0, 0.67 at column 2
    // rounds to row 1. Drawn from the other end, the line must cover the same pixels.
    dib_.Line(0, 0, 3, 1, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    dib_.Fill(0);
    dib_.Line(3, 1, 0, 0, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    dib_.Fill(0);
    // The column moves a quarter per row; at row 2 it is exactly halfway, and the tie goes to the
    // step, giving column 2.
    dib_.Line(1, 0, 2, 4, 0x00FFFFFF);  // y major
    EXPECT_EQ(Painted(dib_), (Points{{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}));
    dib_.Fill(0);
    dib_.Line(4, 2, 4, 0, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{4, 0}, {4, 1}, {4, 2}}));
    dib_.Fill(0);
    dib_.Line(5, 0, 10, 4, 0x00FFFFFF);  // leaves the DIB
    EXPECT_EQ(Painted(dib_), (Points{{5, 0}}));
}

TEST_P(Dib16, Rectangles) {
    // The arguments are corner, width and height. Of the four pixels one diagonal is painted, and
    // it is the one that leaves the corner (1, 0) blank.
    dib_.StippleRect16(1, 0, 2, 2, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{2, 0}, {1, 1}}));
    dib_.Fill(0);
    dib_.FrameRect16(1, 1, 3, 3, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_),
              (Points{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    dib_.Fill(0);
    dib_.FillRect16(4, 3, 2, 2, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{4, 3}, {5, 3}, {4, 4}, {5, 4}}));
    dib_.Fill(0);
    dib_.FillRow16(3, 1, 0, 0x00FFFFFF);  // x2 < x1
    dib_.VLine16(4, 2, 0, 0x00FFFFFF);    // y2 < y1
    EXPECT_TRUE(Painted(dib_).empty());
}

TEST_P(Dib16, RectanglesReachingOutsideAreClipped) {
    dib_.FillRect16(4, 3, 100, 100, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_), (Points{{4, 3}, {5, 3}, {4, 4}, {5, 4}}));
    dib_.Fill(0);
    // The frame's edges would lie on columns -1 and 6 and rows -1 and 5, each just outside.
    // Clipping must drop them, not pull them onto the border of the image.
    dib_.FrameRect16(-1, -1, 8, 7, 0x00FFFFFF);
    EXPECT_TRUE(Painted(dib_).empty());
    // Adding such a width or height to a positive corner overflows an int, as 3 + 0x7FFFFFFF does.
    // What remains visible is rows 3 and 4, 12 pixels, of which half are painted.
    dib_.StippleRect16(-2, 3, 0x7FFFFFFF, 0x7FFFFFFF, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib_).size(), 6u);
}

TEST(DibDraw, PixelWritesByDepth) {
    CMemDIB d4;
    ASSERT_TRUE(d4.Create(4, 4, 2, nullptr, true));
    d4.Fill(0);
    // Two pixels share a byte with the left one in the high half, so a write must keep its
    // neighbour: 0xA and then 0x5 give 0xA5.
    d4.SetPixel(0, 0, 0xA);
    d4.SetPixel(1, 0, 0x5);
    d4.SetPixel(3, 0, 0xF);
    EXPECT_EQ(d4.GetPixelAddress(0, 0)[0], 0xA5);
    EXPECT_EQ(d4.GetPixelAddress(0, 0)[1], 0x0F);

    CMemDIB d24;
    ASSERT_TRUE(d24.Create(24, 2, -2, nullptr, true));
    d24.Fill(0);
    d24.HLine(0, 1, 1, 0x00332211);
    const std::uint8_t* p = d24.GetPixelAddress(1, 1);
    // Red and blue change places, so that the low byte, stored first, is blue.
    EXPECT_EQ(d24.ToNativeColor(0x00332211), 0x112233u);
    EXPECT_EQ(p[0], 0x33);  // blue
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);  // red
    EXPECT_EQ(d24.GetPixelAddress(1, 0)[0], 0);

    // Palette DIBs take the nearest colour-table entry.
    CMemDIB d8;
    ASSERT_TRUE(d8.Create(8, 3, 3, nullptr, true));
    d8.Fill(0);
    d8.GetHeader()->colors[7] = {0, 0, 250, 0};
    // Red 240 is looked up in the table and the index 7 of the red 250 entry is what gets stored.
    d8.VLine(0, 2, 1, 0x000000F0);
    EXPECT_EQ(*d8.GetPixelAddress(1, 2), 7);
    EXPECT_EQ(*d8.GetPixelAddress(0, 2), 0);

    CMemDIB d1;
    ASSERT_TRUE(d1.Create(1, 8, 1, nullptr, true));
    EXPECT_EQ(d1.ToNativeColor(0x00FFFFFF), 0u);
}

TEST(DibDraw, SixteenBitOperationsLeaveOtherDepthsAlone) {
    CMemDIB d8;
    ASSERT_TRUE(d8.Create(8, 4, 4, nullptr, true));
    d8.Fill(0);
    d8.FillRect16(0, 0, 4, 4, 0x00FFFFFF);
    d8.StippleRect16(0, 0, 4, 4, 0x00FFFFFF);
    d8.FrameRect16(0, 0, 4, 4, 0x00FFFFFF);
    // The whole buffer is scanned, since a 16-bit write into 8-bit rows could land beyond the
    // pixel it was meant for.
    for (std::size_t i = 0; i < d8.GetImageSize(); ++i) {
        EXPECT_EQ(d8.GetBits()[i], 0);
    }
}

}  // namespace

namespace {

// The 3 by 2 picture holds 0x100 to 0x105, one value per pixel, so a shifted tile shows up as a
// wrong value and 0 means not drawn.
class TileBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                picture_.Set16(x, y, static_cast<std::uint16_t>(0x100 + y * 3 + x));
            }
        }
        ASSERT_TRUE(dib_.Create(16, 8, -5, nullptr, true));
        dib_.Fill(0);
    }
    // The picture pixel that lands at (x, y) for tiles anchored at (ax, ay).
    std::uint16_t Tile(int x, int y, int ax, int ay) {
        // The remainder of a negative number is negative in C++; adding 3 and reducing again turns
        // -1 into 2, the last column of the tile.
        const int tx = ((x - ax) % 3 + 3) % 3;
        const int ty = ((y - ay) % 2 + 2) % 2;
        return static_cast<std::uint16_t>(0x100 + ty * 3 + tx);
    }
    TestPicture picture_{16, 3, 2};
    CMemDIB dib_;
};

TEST_F(TileBufferTest, RepeatsThePictureFromTheAreaCorner) {
    dib_.TileBuffer(picture_.buffer, {1, 1, 8, 5}, {0, 0, 8, 5});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint16_t expected = (x >= 1 && y >= 1) ? Tile(x, y, 1, 1) : 0;
            EXPECT_EQ(LoadU16(dib_.GetPixelAddress(x, y)), expected) << x << "," << y;
        }
    }
}

TEST_F(TileBufferTest, DrawsOnlyInsideTheClip) {
    // The clip does not move the tiles: (2, 1) shows picture pixel (2, 1), value 0x105, as it
    // would without a clip.
    dib_.TileBuffer(picture_.buffer, {0, 0, 8, 5}, {2, 1, 6, 3});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(LoadU16(dib_.GetPixelAddress(x, y)), inside ? Tile(x, y, 0, 0) : 0)
                << x << "," << y;
        }
    }
}

TEST_F(TileBufferTest, AnAreaStartingOutsideCoversTheVisiblePart) {
    // The pattern still starts at the hidden corner, so (0, 0) shows picture pixel (2, 1) and not
    // (0, 0).
    dib_.TileBuffer(picture_.buffer, {-2, -1, 8, 5}, {0, 0, 8, 5});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(LoadU16(dib_.GetPixelAddress(x, y)), Tile(x, y, -2, -1)) << x << "," << y;
        }
    }
    // An area beside the DIB draws nothing.
    CMemDIB other;
    ASSERT_TRUE(other.Create(16, 4, 4, nullptr, true));
    other.Fill(0);
    other.TileBuffer(picture_.buffer, {4, 0, 9, 4}, {0, 0, 9, 4});
    EXPECT_TRUE(Painted(other).empty());
}

}  // namespace

namespace {

TEST(DibDraw, ADibWithoutPixelsTakesNoDrawing) {
    // A DIB made over borrowed bits that are not there yet has a size but no
    // pixel memory: every primitive must leave it alone rather than write
    // through the missing rows.
    for (int depth : {4, 8, 16, 24}) {
        SCOPED_TRACE(depth);
        CMemDIB dib;
        ASSERT_TRUE(dib.Create(depth, 6, 5, nullptr, false));
        ASSERT_EQ(dib.GetBits(), nullptr);
        dib.SetPixel(1, 1, 1);
        dib.HLine(0, 5, 2, 0x00FFFFFF);
        dib.VLine(0, 4, 3, 0x00FFFFFF);
        dib.Line(0, 0, 5, 3, 0x00FFFFFF);
        dib.FillRow16(0, 5, 1, 0x00FFFFFF);
        dib.VLine16(0, 4, 1, 0x00FFFFFF);
        dib.FillRect16(0, 0, 6, 5, 0x00FFFFFF);
        dib.StippleRect16(0, 0, 6, 5, 0x00FFFFFF);
        dib.FrameRect16(0, 0, 6, 5, 0x00FFFFFF);
        dib.AlphaFillRect(0, 0, 6, 5, 0x00FFFFFF, 128);
        EXPECT_EQ(dib.GetBits(), nullptr);
    }
}

}  // namespace

namespace {

TEST(DibDraw, LinesEndingAtTheLimitsOfTheCoordinates) {
    // The walk stops on the end point; it never steps past it, so end points
    // at the ends of the coordinate range are drawn like any other.
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(16, 4, 4, nullptr, true));
    dib.Fill(0);
    // A loop that steps once more after reaching INT_MAX, or below INT_MIN on the next line, would
    // overflow.
    dib.Line(INT_MAX - 3, 0, INT_MAX, 1, 0x00FFFFFF);
    dib.Line(0, INT_MIN + 3, 3, INT_MIN, 0x00FFFFFF);
    EXPECT_TRUE(Painted(dib).empty());
    dib.Line(3, 0, 0, 3, 0x00FFFFFF);
    EXPECT_EQ(Painted(dib), (Points{{3, 0}, {2, 1}, {1, 2}, {0, 3}}));
}

}  // namespace
