// The pop-up menu's nine-piece frame and the force-colour square of its
// object-pick entries.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "framework/mem_dib.h"
#include "framework/sprite.h"
#include "tests/ui/plate_pictures.h"
#include "ui/dialogs/menu_frame.h"
#include "ui/pictures/filled_rect_sprite.h"
#include "ui/text/plate_parts.h"

namespace {

// Each piece carries its own tag, so an expected value such as Numbered(5, 3, 0) names the piece,
// the column and the row inside it. A wrong tile origin then fails just as a wrong piece does. A
// test has to call AddPieces before it builds a frame from kBase.
class MenuFrameTest : public PlateTest {
protected:
    // Nine pieces from base 100 (tags 1 to 9): corners 4 x 3, top and
    // bottom edges 6 x 3, left and right edges 4 x 5, a middle of 7 x 7.
    void AddPieces() {
        // The pieces run row by row from top-left to bottom-right. The tile steps differ (6 across
        // for the top, 5 down for the sides, 7 both ways for the middle), so tiling with another
        // piece's step gives a wrong index.
        const int sizes[9][2] = {{4, 3}, {6, 3}, {4, 3}, {4, 5}, {7, 7},
                                 {4, 5}, {4, 3}, {6, 3}, {4, 3}};
        for (int i = 0; i < 9; ++i) {
            AddNumbered(kBase + i, sizes[i][0], sizes[i][1], i + 1);
        }
    }
    static constexpr std::int32_t kBase = 100;
};

struct Pixel {
    const char* what;
    int x;
    int y;
    int index;
};

TEST_F(MenuFrameTest, EachPieceLandsOnItsSideTheCornersLast) {
    AddPieces();
    // Index 0 in the top-left corner: what lies under it shows through.
    const PlatePart corner = FindPlatePart(kBase);
    ASSERT_TRUE(corner);
    // This is row 1, column 1 of the corner picture. It has to change before BuildMenuFrame runs
    // for the frame to show the effect.
    const_cast<PixelBuffer*>(corner.picture)->bits[1 * corner.picture->stride + 1] = 0;

    CMemDIB* frame = BuildMenuFrame(20, 14, kBase);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 20);
    EXPECT_EQ(frame->GetHeight(), 14);
    // Tiles count from the frame's own (0, 0), not from the inside of the corners: the middle at x
    // 10 is column 10 mod 7 = 3. The far sides start at the frame size less the piece size, so x
    // 18 on the right edge is column 18 - (20 - 4) = 2. The clear pixel shows piece 4 rather than
    // piece 2, so the left edge lies over the top edge.
    for (const Pixel& p : {
             Pixel{"middle", 10, 7, Numbered(5, 3, 0)},
             Pixel{"middle, second row of tiles", 8, 8, Numbered(5, 1, 1)},
             Pixel{"top edge", 8, 1, Numbered(2, 2, 1)},
             Pixel{"top edge, third tile", 15, 2, Numbered(2, 3, 2)},
             Pixel{"bottom edge at the bottom", 8, 12, Numbered(8, 2, 1)},
             Pixel{"left edge", 1, 6, Numbered(4, 1, 1)},
             Pixel{"right edge at the right", 18, 6, Numbered(6, 2, 1)},
             Pixel{"top-left corner", 0, 0, Numbered(1, 0, 0)},
             Pixel{"top-left corner's clear pixel", 1, 1, Numbered(4, 1, 1)},
             Pixel{"top-right corner", 19, 0, Numbered(3, 3, 0)},
             Pixel{"bottom-left corner", 0, 13, Numbered(7, 0, 2)},
             Pixel{"bottom-right corner", 19, 13, Numbered(9, 3, 2)},
         }) {
        EXPECT_EQ(At(frame, p.x, p.y), p.index) << p.what;
    }
    EXPECT_EQ(PaletteTag(frame), 9);
    frame->Release();
}

TEST_F(MenuFrameTest, NoSizeGivesNoFrameAndMissingPiecesLeaveIndexZero) {
    AddPieces();
    for (const auto& size : {std::array{0, 10}, std::array{10, 0}, std::array{-4, 10}}) {
        EXPECT_EQ(BuildMenuFrame(size[0], size[1], kBase), nullptr) << size[0] << " x " << size[1];
    }
    // No piece is added at base 5000, yet a valid size still yields a frame.
    CMemDIB* empty = BuildMenuFrame(8, 8, 5000);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(At(empty, 4, 4), 0);
    empty->Release();
}

std::uint16_t Pixel16(const CMemDIB* dib, int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, dib->GetPixelAddress(x, y), sizeof(pixel));
    return pixel;
}

// The 16-bit pixel a colour word becomes.
std::uint16_t Native(std::uint32_t colour) {
    // Filling a one-pixel bitmap and reading it back puts the expected value through the same
    // 16-bit conversion as the sprite's pixels.
    CMemDIB dot;
    dot.Create(16, 1, 1, nullptr, true);
    dot.Fill(colour);
    return Pixel16(&dot, 0, 0);
}

TEST(FilledRectSpriteTest, FramesInTheEntryAfterTheIndexAndNotPastThePalette) {
    std::array<PaletteEntry, 256> palette{};
    // Neighbouring entries differ by 8 in red, so they stay apart in the
    // 16-bit pixels.
    const auto red = [](int i) { return static_cast<std::uint8_t>(i * 8); };
    for (int i = 0; i < 256; ++i) {
        palette[i] = {red(i), 0x40, 0xC0, 128};
    }
    // The word holds 0x80 on top, then 0xC0, 0x40 and the red byte lowest: entry 10 has red 80,
    // giving 0x80C04050.
    const auto entryColour = [&](int i) {
        return 0x80000000u | 0xC0u << 16 | 0x40u << 8 | std::uint32_t{red(i)};
    };
    struct Case {
        int index;
        bool framed;
    };
    // Index 254 frames in entry 255, the last one, while 255 would need entry 256. Index -1 is
    // refused although the entry after it, 0, exists.
    for (const Case& c : {Case{9, true}, Case{0, true}, Case{254, true}, Case{255, false},
                          Case{-1, false}, Case{300, false}}) {
        SCOPED_TRACE(c.index);
        CSprite sprite;
        ASSERT_EQ(CreateFilledRectSprite(sprite, 12, 12, c.index, palette), 1);
        const CMemDIB* dib = sprite.GetMemDIB();
        ASSERT_NE(dib, nullptr);
        ASSERT_EQ(dib->GetWidth(), 12);
        ASSERT_EQ(dib->GetHeight(), 12);
        const std::uint16_t fill = Native(kFilledRectFill);
        const std::uint16_t edge = c.framed ? Native(entryColour(c.index + 1)) : fill;
        for (const auto& at : {std::array{0, 0}, std::array{11, 0}, std::array{0, 11},
                               std::array{11, 11}, std::array{5, 0}, std::array{0, 5}}) {
            EXPECT_EQ(Pixel16(dib, at[0], at[1]), edge) << at[0] << ", " << at[1];
        }
        // With the border points at row or column 0 and 11, this pixel shows that the border is
        // one pixel thick.
        EXPECT_EQ(Pixel16(dib, 1, 1), fill);
        EXPECT_EQ(Pixel16(dib, 6, 6), fill);
    }
}

TEST(FilledRectSpriteTest, AnImpossibleSizeLeavesTheSpriteAsItWas) {
    std::array<PaletteEntry, 256> palette{};
    CSprite sprite;
    EXPECT_EQ(CreateFilledRectSprite(sprite, -3, 12, 9, palette), 0);
    EXPECT_EQ(sprite.GetMemDIB(), nullptr);
}

}  // namespace
