// Blits between memory DIBs: the library fast path, the row kernels of every
// depth pair, keys, blends, stipple and the rectangle checks.

#include <gtest/gtest.h>

#include <vector>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/dib_color.h"
#include "framework/mem_dib.h"
#include "framework/row_kernels.h"
#include "tests/framework/raster_pictures.h"

namespace {

// A 16-bit DIB of varied, non-black colours.
void Make16(CMemDIB& dib, int width, int height) {
    // In a helper this assertion leaves only the helper, so the calling test goes on after a
    // failure.
    ASSERT_TRUE(dib.Create(16, width, height, nullptr, true));
    for (int y = 0; y < dib.GetHeight(); ++y) {
        for (int x = 0; x < width; ++x) {
            // Neighbouring pixels differ by 0x0C63, which changes all three channels: the first is
            // 0x8421, the next 0x9084. The cast keeps the low 16 bits when the sum grows past
            // them, and the top bit is set on some pixels.
            StoreU16(dib.GetPixelAddress(x, y),
                     static_cast<std::uint16_t>(0x8421 + (y * width + x) * 0x0C63));
        }
    }
}

// Gives the stored word as it is, including the top bit that carries no colour.
std::uint16_t Px16(const CMemDIB& dib, int x, int y) {
    return LoadU16(dib.GetPixelAddress(x, y));
}

// A plain copy must not clean up the unused top bit. The destination is made with both signs of
// height, so the rows have to be found by address, not by assuming the same order in both
// pictures.
TEST(DibBlits, SixteenBitCopyKeepsEveryBit) {
    CMemDIB src;
    Make16(src, 10, 3);
    // Black apart from the top bit: a copy that masks colours to 15 bits would turn it into 0.
    StoreU16(src.GetPixelAddress(0, 0), 0x8000);
    for (int height : {3, -3}) {
        CMemDIB dst;
        MakeBackground(dst, 16, 10, height);
        ASSERT_EQ(src.BlitTo(dst, 0, 0, 10, 3, 0, 0, -1), 1);
        EXPECT_EQ(Pixels(dst), Pixels(src));
    }
}

// At level 255 the two paths give slightly different pictures, so it matters which one is taken.
// Width 8 is a multiple of four and goes to the library; width 10 is not and goes to the row
// kernels, which copy exactly.
TEST(DibBlits, AlphaLevel255TakesTheLibraryOnlyForWidthsOfFour) {
    CMemDIB src;
    Make16(src, 10, 2);
    // White, the colour on which the library's loss shows in all three channels: each goes from 31
    // to 30, which makes 0x7BDE.
    StoreU16(src.GetPixelAddress(0, 0), 0x7FFF);
    // The level is in the second byte, here 0xFF for 255.
    src.SetDrawFlags(0xFF02);

    CMemDIB viaLibrary;
    MakeBackground(viaLibrary, 16, 10, 2);
    CMemDIB expected;
    // Copied before the blit, so both pictures start from the same background, including the two
    // columns the width of 8 leaves alone.
    ASSERT_TRUE(expected.CopyFrom(viaLibrary));
    ASSERT_EQ(src.BlitTo(viaLibrary, 0, 0, 8, 2, 0, 0, -1), 1);
    BlitSurface d;
    BlitSurface s;
    src.GetBlitDescriptors(&d, &s, expected, 0, 0, 0, 0);
    // The library is called directly to produce the expected picture, which proves that BlitTo
    // took the same path.
    BitBltAlphablend(&d, &s, 8, 2, 255, -1);
    EXPECT_EQ(Pixels(viaLibrary), Pixels(expected));
    // Bright channels drop one step.
    EXPECT_EQ(Px16(viaLibrary, 0, 0), 0x7BDE);

    CMemDIB viaKernels;
    MakeBackground(viaKernels, 16, 10, 2);
    ASSERT_EQ(src.BlitTo(viaKernels, 0, 0, 10, 2, 0, 0, -1), 1);
    EXPECT_EQ(Px16(viaKernels, 0, 0), 0x7FFF);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(Px16(viaKernels, x, y), Px16(src, x, y)) << x << "," << y;
        }
    }
}

// The pixel equal to the key leaves the destination as it was. The others arrive without their top
// bit on this path: source pixel (2, 1) is 0xCE73 and is stored as 0x4E73.
TEST(DibBlits, KeyedSixteenBitCopyThroughTheLibrary) {
    CMemDIB src;
    Make16(src, 4, 2);
    StoreU16(src.GetPixelAddress(1, 0), 0x1234);
    CMemDIB dst;
    MakeBackground(dst, 16, 4, 2);
    // Read before the blit, since it is the value that has to survive it.
    const std::uint16_t under = Px16(dst, 1, 0);
    ASSERT_EQ(src.BlitFast(dst, 0, 0, 4, 2, 0, 0, 0x1234), 1);
    EXPECT_EQ(Px16(dst, 1, 0), under);
    EXPECT_EQ(Px16(dst, 2, 1), Px16(src, 2, 1) & 0x7FFF);
    // Without a key, mode 0 is left to the kernels.
    EXPECT_EQ(src.BlitFast(dst, 0, 0, 4, 2, 0, 0, -1), 0);
}

// The blend never gives pure black, even from black over black at level 128. In 16 bits each
// channel becomes 1, which is 0x0421; in 24 bits the same single step is 8 per channel.
TEST(DibBlits, AlphaOfBlackOverBlackIsNeverBlack) {
    CMemDIB src;
    ASSERT_TRUE(src.Create(16, 3, 1, nullptr, true));
    src.Fill(0);
    src.SetDrawFlags(0x8002);
    CMemDIB dst;
    ASSERT_TRUE(dst.Create(16, 3, 1, nullptr, true));
    dst.Fill(0);
    ASSERT_EQ(src.BlitTo(dst, 0, 0, 3, 1, 0, 0, -1), 1);
    EXPECT_EQ(Px16(dst, 0, 0), 0x0421);

    CMemDIB dst24;
    ASSERT_TRUE(dst24.Create(24, 3, 1, nullptr, true));
    dst24.Fill(0);
    ASSERT_EQ(src.BlitTo(dst24, 0, 0, 3, 1, 0, 0, -1), 1);
    EXPECT_EQ(Pixels(dst24)[1], 0x080808u);
}

// The two weights add up to 255, here 96 and 159. The red channel gives (3840 + 39432) / 255 =
// 169, which is 21 once cut to five bits; green gives 87 and blue 85, and both end as 10.
TEST(DibBlits, AlphaKernelArithmetic) {
    // 24 -> 16 at a = 96: v = (s * 96 + d * 159) / 255 per channel.
    CMemDIB src;
    ASSERT_TRUE(src.Create(24, 1, 1, nullptr, true));
    std::uint8_t* p = src.GetPixelAddress(0, 0);
    p[0] = 200;  // blue
    p[1] = 100;  // green
    p[2] = 40;   // red
    src.SetDrawFlags(0x6002);
    CMemDIB dst;
    ASSERT_TRUE(dst.Create(16, 1, 1, nullptr, true));
    // The channels are multiples of 8, so they survive the trip through five bits unchanged and
    // the sums can use them directly.
    StoreU16(dst.GetPixelAddress(0, 0), PackRGB555(248, 80, 16));
    ASSERT_EQ(src.BlitTo(dst, 0, 0, 1, 1, 0, 0, -1), 1);
    const int r = (40 * 96 + 248 * 159) / 255;
    const int g = (100 * 96 + 80 * 159) / 255;
    const int b = (200 * 96 + 16 * 159) / 255;
    // The low three bits of each channel are cut off, not rounded.
    EXPECT_EQ(Px16(dst, 0, 0), (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);

    // Additive and grey levels reach the alpha kernels on other pairs.
    for (std::uint32_t word : {0x6004u, 0x6020u}) {
        // The previous blend has changed this pixel, so it is put back before the next one.
        StoreU16(dst.GetPixelAddress(0, 0), PackRGB555(248, 80, 16));
        src.SetDrawFlags(word);
        ASSERT_EQ(src.BlitTo(dst, 0, 0, 1, 1, 0, 0, -1), 1);
        EXPECT_EQ(Px16(dst, 0, 0), (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3) << word;
    }
}

// A key counts only when it is marked by its top bit. With 0x80FF00FF the first pixel is left out;
// with 0, which has no mark, the black pixel is drawn like any other.
TEST(DibBlits, TwentyFourBitKeyIsAMarkedColour) {
    CMemDIB src;
    ASSERT_TRUE(src.Create(24, 3, 1, nullptr, true));
    std::uint8_t* p = src.GetPixelAddress(0, 0);
    // Three pixels in blue, green, red order. The last differs from the first by 1 in green, so it
    // shows that the key has to match exactly.
    const std::uint8_t bytes[9] = {0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x01, 0xFF};
    std::copy(bytes, bytes + 9, p);
    for (std::int32_t key : {static_cast<std::int32_t>(0x80FF00FF), 0}) {
        CMemDIB dst;
        ASSERT_TRUE(dst.Create(24, 3, 1, nullptr, true));
        // The fill colour has red in its lowest byte, while Pixels puts red highest, so an
        // untouched pixel reads as 0x563412.
        dst.Fill(0x00123456);
        ASSERT_EQ(src.BlitTo(dst, 0, 0, 3, 1, 0, 0, key), 1);
        const std::vector<std::uint32_t> got = Pixels(dst);
        if (key == 0) {
            EXPECT_EQ(got, (std::vector<std::uint32_t>{0xFF00FF, 0x000000, 0xFF01FF}));
        } else {
            EXPECT_EQ(got, (std::vector<std::uint32_t>{0x563412, 0x000000, 0xFF01FF}));
        }
    }
}

// Two pixels share a byte, the left one in the upper half, so the bytes 12 34 56 hold the pixels 1
// to 6. Starting at column 1 means starting in the lower half of a byte.
TEST(DibBlits, FourBitSourceAtAnOddColumn) {
    CMemDIB src;
    ASSERT_TRUE(src.Create(4, 6, 1, nullptr, true));
    std::uint8_t* p = src.GetPixelAddress(0, 0);
    p[0] = 0x12;
    p[1] = 0x34;
    p[2] = 0x56;
    CMemDIB dst;
    ASSERT_TRUE(dst.Create(8, 4, 1, nullptr, true));
    dst.Fill(0xEE);
    ASSERT_EQ(src.BlitTo(dst, 0, 0, 4, 1, 1, 0, -1), 1);
    EXPECT_EQ(Pixels(dst), (std::vector<std::uint32_t>{2, 3, 4, 5}));
    // Into 4 bits at an odd destination column: the neighbours stay.
    CMemDIB dst4;
    ASSERT_TRUE(dst4.Create(4, 6, 1, nullptr, true));
    // Every pixel starts as 15, a value the source does not contain, so any half byte written by
    // mistake shows.
    dst4.Fill(0xF);
    ASSERT_EQ(src.BlitTo(dst4, 1, 0, 3, 1, 1, 0, -1), 1);
    EXPECT_EQ(Pixels(dst4), (std::vector<std::uint32_t>{15, 2, 3, 4, 15, 15}));
    ASSERT_EQ(src.BlitTo(dst4, 0, 0, 5, 1, 0, 0, -1), 1);  // aligned, odd count
    EXPECT_EQ(Pixels(dst4), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 15}));
}

// The pattern is tied to the source position: a pixel is drawn when its source x + y is even. From
// origin (1, 0) the first row draws only source (2, 0), and the second draws (1, 1) and (3, 1).
TEST(DibBlits, StipplePhaseFollowsTheSource) {
    CMemDIB src;
    Make16(src, 4, 3);
    src.SetDrawFlags(0x10002);
    CMemDIB dst;
    MakeBackground(dst, 16, 3, 2);
    // Listed row by row at a width of 3, so index 4 is the pixel (1, 1).
    const std::vector<std::uint32_t> before = Pixels(dst);
    // Source origin (1, 0): the first pixel of the first row is skipped, the
    // second drawn; the next row starts with a drawn pixel.
    ASSERT_EQ(src.BlitTo(dst, 0, 0, 3, 2, 1, 0, -1), 1);
    EXPECT_EQ(Px16(dst, 0, 0), before[0]);
    EXPECT_EQ(Px16(dst, 1, 0), Px16(src, 2, 0));
    EXPECT_EQ(Px16(dst, 2, 0), before[2]);
    EXPECT_EQ(Px16(dst, 0, 1), Px16(src, 1, 1));
    EXPECT_EQ(Px16(dst, 1, 1), before[4]);
    EXPECT_EQ(Px16(dst, 2, 1), Px16(src, 3, 1));
}

// The three pixels hold the indexes 1, 2 and 3. A key is compared with the index, not with the
// colour: key 2 leaves out the second pixel.
TEST(DibBlits, EightBitSourceKernels) {
    CMemDIB src;
    ASSERT_TRUE(src.Create(8, 3, 1, nullptr, true));
    RgbQuad* t = src.GetHeader()->colors;
    // The fourth value of an entry is its own alpha, which counts only for the drawing word that
    // blends by palette; there 128 is full cover and 0 leaves the destination.
    t[1] = {40, 100, 200, 64};  // blue 40, green 100, red 200, alpha 64
    t[2] = {255, 255, 255, 128};
    t[3] = {8, 16, 24, 0};
    std::uint8_t* p = src.GetPixelAddress(0, 0);
    p[0] = 1;
    p[1] = 2;
    p[2] = 3;
    // Each destination pixel starts as this colour, so an untouched one is recognised by it.
    const std::uint16_t under = PackRGB555(80, 160, 240);

    struct Case {
        std::uint32_t word;
        std::int32_t key;
        std::vector<std::uint32_t> expected;
    };
    // The palette's alpha is weighed against 128, so the two weights add up to 128.
    const auto mix = [](int s, int d, int a) { return (s * a + d * (128 - a)) / 128; };
    // Adding keeps the whole destination, puts the scaled source on top and stops at 255.
    const auto add = [](int s, int d, int a) { return std::min(d + a * s / 256, 255); };
    // In the blending case the first pixel becomes red (200 * 64 + 80 * 64) / 128 = 140, green 130
    // and blue 140. In the adding case at level 128 it becomes red 80 + 100 = 180, green 160 + 50
    // = 210, and blue 240 + 20, cut to 255. The words 0xF7842108 and 0x10 draw an 8-bit source as
    // a plain copy, the last with its key still in force.
    const std::vector<Case> cases = {
        {0x0, -1, {PackRGB555(200, 100, 40), 0x7FFF, PackRGB555(24, 16, 8)}},
        {0x0, 2, {PackRGB555(200, 100, 40), under, PackRGB555(24, 16, 8)}},
        {0x40,
         -1,
         {PackRGB555(mix(200, 80, 64), mix(100, 160, 64), mix(40, 240, 64)), 0x7FFF, under}},
        {0x8004,
         3,
         {PackRGB555(add(200, 80, 128), add(100, 160, 128), add(40, 240, 128)),
          PackRGB555(add(255, 80, 128), add(255, 160, 128), 255), under}},
        {0xF7842108, -1, {PackRGB555(200, 100, 40), 0x7FFF, PackRGB555(24, 16, 8)}},
        {0x10, 1, {under, 0x7FFF, PackRGB555(24, 16, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.word << " key " << c.key);
        // A new destination for each case, so that no blend works on the result of another.
        CMemDIB dst;
        ASSERT_TRUE(dst.Create(16, 3, 1, nullptr, true));
        for (int x = 0; x < 3; ++x) {
            StoreU16(dst.GetPixelAddress(x, 0), under);
        }
        src.SetDrawFlags(c.word);
        ASSERT_EQ(src.BlitTo(dst, 0, 0, 3, 1, 0, 0, c.key), 1);
        EXPECT_EQ(Pixels(dst), c.expected);
    }
}

// Widening moves five bits up by three and leaves the low bits 0, so a full channel becomes 0xF8,
// not 0xFF. Narrowing cuts: 0xFF gives 31, 0x80 gives 16 and 0x0F gives 1.
TEST(DibBlits, DepthConversions) {
    CMemDIB s16;
    ASSERT_TRUE(s16.Create(16, 2, 1, nullptr, true));
    StoreU16(s16.GetPixelAddress(0, 0), 0x7C1F);
    // Green with the top bit set: that bit must not reach any channel of the 24-bit pixel.
    StoreU16(s16.GetPixelAddress(1, 0), 0x83E0);
    CMemDIB d24;
    ASSERT_TRUE(d24.Create(24, 2, 1, nullptr, true));
    ASSERT_EQ(s16.BlitTo(d24, 0, 0, 2, 1, 0, 0, -1), 1);
    EXPECT_EQ(Pixels(d24), (std::vector<std::uint32_t>{0xF800F8, 0x00F800}));

    CMemDIB s24;
    ASSERT_TRUE(s24.Create(24, 1, 1, nullptr, true));
    std::uint8_t* p = s24.GetPixelAddress(0, 0);
    p[0] = 0x0F;  // blue
    p[1] = 0x80;
    p[2] = 0xFF;  // red
    CMemDIB d16;
    ASSERT_TRUE(d16.Create(16, 1, 1, nullptr, true));
    ASSERT_EQ(s24.BlitTo(d16, 0, 0, 1, 1, 0, 0, -1), 1);
    EXPECT_EQ(Px16(d16, 0, 0), 31 << 10 | 16 << 5 | 1);

    CMemDIB s8;
    ASSERT_TRUE(s8.Create(8, 1, 1, nullptr, true));
    s8.GetHeader()->colors[9] = {1, 2, 3, 0};
    *s8.GetPixelAddress(0, 0) = 9;
    // Goes to column 1, so the destination offset is used in a 24-bit row as well.
    ASSERT_EQ(s8.BlitTo(d24, 1, 0, 1, 1, 0, 0, -1), 1);
    EXPECT_EQ(Pixels(d24)[1], 0x030201u);
}

// For a pair of depths that cannot be drawn, BlitTo answers 0 and leaves the destination as it
// was.
TEST(DibBlits, PairsWithoutAKernelDrawNothing) {
    struct Case {
        int src;
        int dst;
    };
    const Case cases[] = {{16, 8}, {24, 8}, {16, 4}, {8, 4}, {1, 16}, {16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.src << " -> " << c.dst);
        CMemDIB src;
        MakeBackground(src, c.src, 8, 2);
        CMemDIB dst;
        ASSERT_TRUE(dst.Create(c.dst, 8, 2, nullptr, true));
        dst.Fill(0);
        EXPECT_EQ(src.BlitTo(dst, 0, 0, 8, 2, 0, 0, -1), 0);
        // Pixels gives an empty list for a 1-bit picture; for the other depths it is 8 by 2, so 16
        // zeros.
        EXPECT_EQ(Pixels(dst), std::vector<std::uint32_t>(dst.GetDepth() == 1 ? 0 : 16, 0));
    }
}

// A rectangle that reaches outside is not cut to fit; nothing at all is drawn. The answer tells
// the two sides apart: 0 when the destination is left, 1 when only the source is.
TEST(DibBlits, RectanglesAreCheckedWhole) {
    CMemDIB src;
    Make16(src, 8, 4);
    // Plain, alpha and stipple drawing, each with and without a key, since they can take different
    // paths to the pixels and all must check first.
    for (std::uint32_t word : {0x0u, 0x8002u, 0x10002u}) {
        src.SetDrawFlags(word);
        for (std::int32_t key : {-1, 0x1234}) {
            SCOPED_TRACE(::testing::Message() << std::hex << word << " key " << key);
            CMemDIB dst;
            MakeBackground(dst, 16, 8, 4);
            const std::vector<std::uint32_t> before = Pixels(dst);
            // Destination: start inside, end outside.
            EXPECT_EQ(src.BlitTo(dst, 4, 0, 8, 2, 0, 0, key), 0);
            // Rows 3 and 4 are asked for in a picture of 4 rows; row 3 would fit but is not drawn
            // either.
            EXPECT_EQ(src.BlitTo(dst, 0, 3, 4, 2, 0, 0, key), 0);
            // Source: start inside, end outside; answered 1, nothing drawn.
            EXPECT_EQ(src.BlitTo(dst, 0, 0, 8, 2, 4, 0, key), 1);
            EXPECT_EQ(src.BlitTo(dst, 0, 0, 4, 2, 0, 3, key), 1);
            EXPECT_EQ(src.BlitTo(dst, 0, 0, 4, 2, -4, 0, key), 1);
            EXPECT_EQ(Pixels(dst), before);
        }
    }
}

// The fill has to equal a one-colour picture blended over the same place by the library, at the
// same level of 100.
TEST(DibBlits, AlphaFillRectBlendsAColourLayer) {
    CMemDIB dib;
    // A negative height for this part and a positive one for the clipped part, so the fill is
    // tried with both row orders.
    MakeBackground(dib, 16, 6, -4);
    CMemDIB expected;
    ASSERT_TRUE(expected.CopyFrom(dib));
    dib.AlphaFillRect(1, 1, 3, 2, 0x00FF8000, 100);

    CMemDIB layer;
    ASSERT_TRUE(layer.Create(16, 3, 2, nullptr, true));
    layer.Fill(0x00FF8000);
    BlitSurface d;
    BlitSurface s;
    // The descriptors start at (1, 1) in the destination, the same corner the fill was given.
    layer.GetBlitDescriptors(&d, &s, expected, 1, 1, 0, 0);
    BitBltAlphablend(&d, &s, 3, 2, 100, -1);
    EXPECT_EQ(Pixels(dib), Pixels(expected));

    // Only the part inside the DIB is covered.
    CMemDIB clipped;
    MakeBackground(clipped, 16, 6, 4);
    CMemDIB inside;
    ASSERT_TRUE(inside.CopyFrom(clipped));
    // The DIB is 6 by 4, so a rectangle from (-2, 2) of size 100 by 100 covers columns 0 to 5 and
    // rows 2 and 3, just what the next call asks for directly.
    clipped.AlphaFillRect(-2, 2, 100, 100, 0x00FF8000, 100);
    inside.AlphaFillRect(0, 2, 6, 2, 0x00FF8000, 100);
    EXPECT_EQ(Pixels(clipped), Pixels(inside));
}

// The choice depends on both depths and the drawing word, and the level is written into the
// parameters on the way. An 8-bit source gets no kernel from this function, although it can be
// blitted to 16 bits.
TEST(DibBlits, KernelSelection) {
    RowKernelParams p{};
    // With -1 there is no key, so every selection below is for unkeyed drawing.
    p.key = -1;
    EXPECT_EQ(SelectRowKernelFor(8, 16, 0, &p), nullptr);
    EXPECT_EQ(SelectRowKernelFor(16, 1, 0, &p), nullptr);
    // Serves as the reference: kernels are compared by address to see which words end in a plain
    // copy.
    const RowKernel copy = SelectRowKernelFor(16, 16, 0, &p);
    ASSERT_NE(copy, nullptr);
    // Tint and screen copy; alpha 255 copies.
    EXPECT_EQ(SelectRowKernelFor(16, 16, 0xF7842108, &p), copy);
    EXPECT_EQ(p.level, 255);
    EXPECT_EQ(SelectRowKernelFor(16, 16, 0x10, &p), copy);
    EXPECT_EQ(SelectRowKernelFor(16, 16, 0xFF02, &p), copy);
    const RowKernel alpha = SelectRowKernelFor(16, 16, 0x8002, &p);
    EXPECT_NE(alpha, copy);
    EXPECT_EQ(p.level, 128);
    // A grey level uses the same kernel as alpha, taking its level from the higher bits of the
    // word.
    EXPECT_EQ(SelectRowKernelFor(16, 16, 0x123420, &p), alpha);
    EXPECT_EQ(p.level, 255);  // grey level 0x1234 cut to 255
}

}  // namespace
