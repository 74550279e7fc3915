// The raster dispatch: each draw-flag word must reach the blitter export (or
// the layer's own row copy) with the right arguments, and nothing may be
// drawn outside the two images.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/dib_color.h"
#include "framework/mem_dib.h"
#include "framework/pixel_buffer.h"
#include "tests/framework/raster_pictures.h"

namespace {

using LibraryCall = std::function<void(const BlitSurface*, const BlitSurface*, int, int)>;

// What a word should do.
struct Expect {
    // The copy and stipple kinds are worked out pixel by pixel in Expected. kLibrary makes
    // Expected call the blitter itself, and kNothing leaves the background as it was.
    enum Kind { kCopy, kStipple, kKeyedStipple, kLibrary, kNothing } kind;
    // Entries of another kind leave both calls empty. Calling an empty std::function throws, so
    // Expected uses these for kLibrary alone.
    LibraryCall call16;  // for a 16-bit picture
    LibraryCall call8;   // for an 8-bit picture
};

// The defaults take source columns 1 to 5 and rows 1 to 3 of the 7 x 5 picture to columns 2 to 6
// and rows 2 to 4 of the 9 x 6 background. Both images keep a border around the rectangle, so a
// shifted or oversized draw can show up as a wrong pixel.
struct Geometry {
    int dx = 2, dy = 2, w = 5, h = 3, sx = 1, sy = 1;
};

// The tests blit onto a copy of background_ and compare the outcome with Expected, which starts
// from the same background. GoogleTest builds a new fixture object per test, so drawFlags left on
// the picture by one test do not reach the next.
class DispatchTest : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    int Depth() const { return std::get<0>(GetParam()); }
    // Multiplies the DIB height: a positive height gives top-down rows, a negative one bottom-up
    // rows.
    int RowOrder() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        picture_ = std::make_unique<TestPicture>(Depth(), 7, 5);
        FillPattern(*picture_, Depth());
        // Some transparent pixels (and, at 16 bits, a black with bit 15 set).
        if (Depth() == 8) {
            picture_->Set8(2, 1, 0);
            picture_->Set8(4, 2, 0);
        } else {
            picture_->Set16(2, 1, 0);
            // (4, 2) has an even coordinate sum, so the stipple reaches it. A keyed stipple must
            // draw 0x8000, since a 16-bit pixel is clear when the whole word is zero, while the
            // 8-bit index 0 in the same place must be skipped.
            picture_->Set16(4, 2, 0x8000);
        }
        MakeBackground(background_, 16, 9, 6 * RowOrder());
    }

    // The pixels the expectation gives on a copy of the background.
    std::vector<std::uint32_t> Expected(const Expect& e, const Geometry& g) {
        CMemDIB out;
        // EXPECT rather than ASSERT, which needs a function that returns void.
        EXPECT_TRUE(out.CopyFrom(background_));
        const PixelBuffer& b = picture_->buffer;
        for (int row = 0; row < g.h; ++row) {
            for (int col = 0; col < g.w; ++col) {
                const int x = g.sx + col;
                const int y = g.sy + row;
                // The parity comes from the source position. With the default geometry, source (1,
                // 1) has sum 2 and is drawn at (2, 2), while (2, 1) has sum 3 and is left out.
                const bool even = ((x + y) & 1) == 0;
                std::uint32_t value;
                bool clear;
                if (Depth() == 8) {
                    const std::uint8_t index = *b.PixelAddress(x, y);
                    // An 8-bit pixel gets its colour from the palette, but its transparency from
                    // the index: a nonzero index whose colour is black is still drawn.
                    const PaletteEntry& p = b.Palette()[index];
                    value = PackRGB555(p.red, p.green, p.blue);
                    clear = index == 0;
                } else {
                    value = LoadU16(b.PixelAddress(x, y));
                    clear = value == 0;
                }
                // False throughout for kLibrary and kNothing, so out is still the plain background
                // when the library call below runs.
                const bool drawn = e.kind == Expect::kCopy ||
                                   (e.kind == Expect::kStipple && even) ||
                                   (e.kind == Expect::kKeyedStipple && even && !clear);
                if (drawn) {
                    StoreU16(out.GetPixelAddress(g.dx + col, g.dy + row),
                             static_cast<std::uint16_t>(value));
                }
            }
        }
        if (e.kind == Expect::kLibrary) {
            // Calling the export directly means the tests check which function and arguments the
            // dispatch picks, not the blend arithmetic. The origins go into the surfaces, so the
            // call itself passes just the size.
            const BlitSurface dst = MakeDestSurface(out, g.dx, g.dy);
            const BlitSurface src = MakeSourceSurface(b, g.sx, g.sy);
            (Depth() == 8 ? e.call8 : e.call16)(&dst, &src, g.w, g.h);
        }
        return Pixels(out);
    }

    std::unique_ptr<TestPicture> picture_;
    CMemDIB background_;
};

// Two depths times two row orders: each TEST_P body runs four times.
INSTANTIATE_TEST_SUITE_P(DepthsAndRowOrders, DispatchTest,
                         ::testing::Combine(::testing::Values(8, 16), ::testing::Values(1, -1)));

// The return value is kept apart from the drawing because one does not settle the other: 0x10004
// draws nothing in both modes, yet BlitOpaque returns 0 and BlitKeyed 1.
struct WordCase {
    std::uint32_t word;
    Expect expect;
    int result;
};

// The low byte picks the mode and the higher bits carry its parameters. 0x8002 is mode 2 with
// alpha 0x80 = 128, while 0xFF02, at full alpha, must come out as a plain copy. 0xB304 gives 0xB3
// = 179, and 0x563420 gives 0x34, then 0x56. Opaque draws hand the library -1 as the key, where
// keyed draws hand it 0.
TEST_P(DispatchTest, OpaqueWordsPickTheirBlits) {
    const WordCase cases[] = {
        {0x0, {Expect::kCopy, {}, {}}, 1},
        {0xFF02, {Expect::kCopy, {}, {}}, 1},
        {0x10002, {Expect::kStipple, {}, {}}, 1},
        {0x8002,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltAlphablend(d, s, w, h, 128, -1); },
          [](auto d, auto s, int w, int h) { BitBltVBMPAlphablend(d, s, w, h, 128, -1); }},
         1},
        {0xB304,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltAddblendAlpha(d, s, w, h, -1, 179); },
          [](auto d, auto s, int w, int h) { BitBltVBMPAddblendAlpha(d, s, w, h, -1, 179); }},
         1},
        {0xF7842108,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) {
              // From 0xF7842108, the top nibble F gives 0xF0 = 240 and the next, 7, gives 0x70 =
              // 112. The 16 bits below, 0x8421, are a 1-5-5-5 colour: bit 15 becomes 0x80 and the
              // three channels of 1 shift up to 8, hence 0x80080808.
              BitBltColorAlphablend(d, s, w, h, 0x80080808, 240, 112, -1);
          },
          [](auto d, auto s, int w, int h) {
              BitBltVBMPColorAlphablend(d, s, w, h, 0x80080808, 240, 112, -1);
          }},
         1},
        {0x10,
         {Expect::kLibrary, [](auto d, auto s, int w, int h) { BitBltScreenblend(d, s, w, h, -1); },
          [](auto d, auto s, int w, int h) { BitBltVBMPScreenblend(d, s, w, h, -1); }},
         1},
        {0x563420,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltGrayScale(d, s, w, h, 0x34, 0x56, -1); },
          [](auto d, auto s, int w, int h) { BitBltVBMPGrayScale(d, s, w, h, 0x34, 0x56, -1); }},
         1},
        {0x10004, {Expect::kNothing, {}, {}}, 0},
        {0x40, {Expect::kNothing, {}, {}}, 0},
        {0x01, {Expect::kNothing, {}, {}}, 0},
    };
    const Geometry g;
    for (const WordCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "word 0x" << c.word);
        CMemDIB dib;
        // A new copy for each word, so that what one word draws cannot mask or alter the next
        // result.
        ASSERT_TRUE(dib.CopyFrom(background_));
        picture_->buffer.drawFlags = c.word;
        EXPECT_EQ(picture_->buffer.BlitOpaque(dib, g.dx, g.dy, g.w, g.h, g.sx, g.sy), c.result);
        EXPECT_EQ(Pixels(dib), Expected(c.expect, g));
    }
}

// Word 0 is not a row copy here: a plain keyed draw goes to the HighColor exports with key 0, and
// 0xFF02 must take the same path. The order of key and alpha differs between exports: Alphablend
// takes the alpha first, AddblendAlpha the key.
TEST_P(DispatchTest, KeyedWordsPickTheirBlits) {
    const WordCase cases[] = {
        {0x0,
         {Expect::kLibrary, [](auto d, auto s, int w, int h) { BitBltHighColor(d, s, w, h, 0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPHighColor(d, s, w, h, 0); }},
         1},
        {0xFF02,
         {Expect::kLibrary, [](auto d, auto s, int w, int h) { BitBltHighColor(d, s, w, h, 0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPHighColor(d, s, w, h, 0); }},
         1},
        {0x6002,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltAlphablend(d, s, w, h, 0x60, 0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPAlphablend(d, s, w, h, 0x60, 0); }},
         1},
        {0xC004,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltAddblendAlpha(d, s, w, h, 0, 0xC0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPAddblendAlpha(d, s, w, h, 0, 0xC0); }},
         1},
        {0x10002, {Expect::kKeyedStipple, {}, {}}, 1},
        {0xF3FFFF08,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) {
              // In 0xF3FFFF08 the nibbles F and 3 give 240 and 0x30 = 48. The colour 0xFFFF has
              // its three channels at 31, and 31 shifted up by 3 is 0xF8.
              BitBltColorAlphablend(d, s, w, h, 0x80F8F8F8, 240, 48, 0);
          },
          [](auto d, auto s, int w, int h) {
              BitBltVBMPColorAlphablend(d, s, w, h, 0x80F8F8F8, 240, 48, 0);
          }},
         1},
        {0x10,
         {Expect::kLibrary, [](auto d, auto s, int w, int h) { BitBltScreenblend(d, s, w, h, 0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPScreenblend(d, s, w, h, 0); }},
         1},
        {0x20,
         {Expect::kLibrary,
          [](auto d, auto s, int w, int h) { BitBltGrayScale(d, s, w, h, 0, 0, 0); },
          [](auto d, auto s, int w, int h) { BitBltVBMPGrayScale(d, s, w, h, 0, 0, 0); }},
         1},
        {0x10004, {Expect::kNothing, {}, {}}, 1},
        {0x01, {Expect::kNothing, {}, {}}, 1},
    };
    const Geometry g;
    for (const WordCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "word 0x" << c.word);
        CMemDIB dib;
        ASSERT_TRUE(dib.CopyFrom(background_));
        picture_->buffer.drawFlags = c.word;
        EXPECT_EQ(picture_->buffer.BlitKeyed(dib, g.dx, g.dy, g.w, g.h, g.sx, g.sy), c.result);
        EXPECT_EQ(Pixels(dib), Expected(c.expect, g));
    }
}

// A 16-bit picture must leave the screen alone for word 0x40 but still return 1, as keyed draws do
// for other words without a drawing.
TEST_P(DispatchTest, PaletteAlphaNeedsAPalettePicture) {
    const Geometry g;
    CMemDIB dib;
    ASSERT_TRUE(dib.CopyFrom(background_));
    picture_->buffer.drawFlags = 0x40;
    EXPECT_EQ(picture_->buffer.BlitKeyed(dib, g.dx, g.dy, g.w, g.h, g.sx, g.sy), 1);
    // call16 can stay empty because the library expectation is chosen at 8 bits alone.
    const Expect e =
        Depth() == 8
            ? Expect{Expect::kLibrary,
                     {},
                     [](auto d, auto s, int w, int h) { BitBltVBMPPaletteAlpha(d, s, w, h, 0); }}
            : Expect{Expect::kNothing, {}, {}};
    EXPECT_EQ(Pixels(dib), Expected(e, g));
    if (Depth() == 8) {
        // Expected calls the same export, so both sides would agree even if it drew nothing. This
        // makes sure that pixels really changed.
        EXPECT_NE(Pixels(dib), Pixels(background_));
    }
}

TEST_P(DispatchTest, StippleFollowsSourceCoordinates) {
    // Source origin (3, 4): (3, 4) is skipped and (4, 4) drawn, wherever the
    // rectangle lands.
    TestPicture big(Depth(), 8, 6);
    FillPattern(big, Depth());
    big.buffer.drawFlags = 0x10002;
    // With dx = 0 the skipped pixel lands on (0, 0), whose sum is even, so a stipple that followed
    // the destination would draw it. With dx = 1 both parities agree, and the result must be the
    // same.
    for (int dx : {0, 1}) {
        CMemDIB dib;
        MakeBackground(dib, 16, 4, 2 * RowOrder());
        const std::vector<std::uint32_t> before = Pixels(dib);
        ASSERT_EQ(big.buffer.BlitOpaque(dib, dx, 0, 2, 1, 3, 4), 1);
        EXPECT_EQ(LoadU16(dib.GetPixelAddress(dx, 0)), before[dx]);
        EXPECT_NE(LoadU16(dib.GetPixelAddress(dx + 1, 0)), before[dx + 1]);
    }
}

// A rectangle that does not fit is refused whole, not clipped: source x 3 plus width 5 is 8, past
// the 7 columns. The huge height would overflow a signed int if added to the origin 1. BlitKeyed
// returns 0 here too, so its 1 for an undrawable word depends on a rectangle that fits.
TEST_P(DispatchTest, RectanglesOutsideEitherImageDrawNothing) {
    struct Case {
        const char* name;
        Geometry g;
    };
    const Case cases[] = {
        {"source past the right edge", {2, 2, 5, 3, 3, 1}},
        {"source past the bottom", {2, 2, 5, 3, 1, 3}},
        {"source before the left edge", {2, 2, 5, 3, -1, 1}},
        {"destination past the right edge", {5, 2, 5, 3, 1, 1}},
        {"destination past the bottom", {2, 4, 5, 3, 1, 1}},
        {"destination above the top", {2, -1, 5, 3, 1, 1}},
        {"destination before the left edge", {-1, 2, 5, 3, 1, 1}},
        {"negative width", {2, 2, -5, 3, 1, 1}},
        {"huge height", {2, 2, 5, 0x7FFFFFFF, 1, 1}},
    };
    // For an opaque draw these words take three paths: row copy, stipple and library blend.
    for (std::uint32_t word : {0x0u, 0x10002u, 0x8002u}) {
        picture_->buffer.drawFlags = word;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CMemDIB dib;
            ASSERT_TRUE(dib.CopyFrom(background_));
            const Geometry& g = c.g;
            EXPECT_EQ(picture_->buffer.BlitOpaque(dib, g.dx, g.dy, g.w, g.h, g.sx, g.sy), 0);
            // Both draws can share one DIB because neither may change it.
            EXPECT_EQ(picture_->buffer.BlitKeyed(dib, g.dx, g.dy, g.w, g.h, g.sx, g.sy), 0);
            EXPECT_EQ(Pixels(dib), Pixels(background_));
        }
    }
}

TEST_P(DispatchTest, DibWithoutPixelsIsRefused) {
    // A header-only DIB has a valid rectangle but nothing to write into: the
    // row copies and the library alike must leave it alone.
    CMemDIB bare;
    ASSERT_TRUE(bare.Create(16, 9, 6 * RowOrder(), nullptr, false));
    for (std::uint32_t word : {0x0u, 0x10002u, 0x8002u, 0x40u}) {
        SCOPED_TRACE(word);
        picture_->buffer.drawFlags = word;
        EXPECT_EQ(picture_->buffer.BlitOpaque(bare, 2, 2, 5, 3, 1, 1), 0);
        EXPECT_EQ(picture_->buffer.BlitKeyed(bare, 2, 2, 5, 3, 1, 1), 0);
    }
    // Neither call has a result to compare; the point is that they return without writing through
    // the null pixel pointer.
    picture_->buffer.DrawOutline(bare, 2, 2, 5, 3, 1, 1, 128, 0x7FFF, 0);
    picture_->buffer.CutOut(bare, 2, 2, 5, 3, 1, 1);
    EXPECT_EQ(bare.GetBits(), nullptr);
}

TEST(BlitDispatch, PairsWithoutADrawingAreRefused) {
    // A 16-bit picture never lands in an 8-bit DIB (its words would overrun
    // the rows), and only 8-bit copies go into non-16-bit DIBs.
    TestPicture p16(16, 6, 4);
    FillPattern(p16, 16);
    TestPicture p8(8, 6, 4);
    FillPattern(p8, 8);
    struct Case {
        TestPicture* picture;
        int dibDepth;
    };
    // An 8-bit picture with an 8-bit DIB is left out because that pair does draw. As for the
    // overrun, six 16-bit pixels take 12 bytes, while a padded 8-bit row of six holds 8.
    const Case cases[] = {{&p16, 8}, {&p16, 24}, {&p16, 4}, {&p8, 24}, {&p8, 4}, {&p8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picture->buffer.Depth() << " -> " << c.dibDepth);
        CMemDIB dib;
        // The same size as the pictures, so the rectangle fits and the depth pair is what gets
        // refused.
        MakeBackground(dib, c.dibDepth, 6, 4);
        const std::vector<std::uint8_t> before(dib.GetBits(), dib.GetBits() + dib.GetImageSize());
        for (std::uint32_t word : {0x0u, 0x10002u, 0x8002u, 0x40u}) {
            c.picture->buffer.drawFlags = word;
            EXPECT_EQ(c.picture->buffer.BlitOpaque(dib, 0, 0, 6, 4, 0, 0), 0);
            EXPECT_EQ(c.picture->buffer.BlitKeyed(dib, 0, 0, 6, 4, 0, 0), 0);
        }
        EXPECT_EQ(std::vector<std::uint8_t>(dib.GetBits(), dib.GetBits() + dib.GetImageSize()),
                  before);
    }
}

TEST(BlitDispatch, IndexPicturesIntoIndexDibs) {
    // Odd width: the picture's rows are unpadded, the DIB's are padded.
    TestPicture p(8, 5, 3);
    FillPattern(p, 8);
    p.Set8(1, 0, 0);
    p.Set8(2, 1, 0);
    CMemDIB background;
    MakeBackground(background, 8, 5, 3);

    const auto draw = [&](std::uint32_t word, bool keyed) {
        CMemDIB dib;
        EXPECT_TRUE(dib.CopyFrom(background));
        p.buffer.drawFlags = word;
        EXPECT_EQ(keyed ? p.buffer.BlitKeyed(dib, 0, 0, 5, 3, 0, 0)
                        : p.buffer.BlitOpaque(dib, 0, 0, 5, 3, 0, 0),
                  1);
        return Pixels(dib);
    };
    std::vector<std::uint32_t> copy;
    std::vector<std::uint32_t> keyedCopy;
    std::vector<std::uint32_t> keyedStipple;
    const std::vector<std::uint32_t> under = Pixels(background);
    // Indices are stored as they are, without a palette lookup. Pixels lists the image without row
    // padding, so entry y * 5 + x of under is pixel (x, y) although a DIB row takes 8 bytes.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t v = *p.buffer.PixelAddress(x, y);
            copy.push_back(v);
            keyedCopy.push_back(v != 0 ? v : under[y * 5 + x]);
            keyedStipple.push_back(v != 0 && (x + y) % 2 == 0 ? v : under[y * 5 + x]);
        }
    }
    EXPECT_EQ(draw(0x0, false), copy);
    EXPECT_EQ(draw(0x8002, false), copy);  // blends need 16 bits: a copy
    // A keyed draw is a keyed copy whatever the mode, except stipple.
    for (std::uint32_t word : {0x0u, 0x8002u, 0x8004u, 0xF7842108u, 0x10u, 0x20u, 0x40u}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(draw(word, true), keyedCopy);
    }
    EXPECT_EQ(draw(0x10002, true), keyedStipple);
}

}  // namespace
